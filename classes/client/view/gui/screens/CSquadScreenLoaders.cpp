/*
 * Registers the card, training and team screens by class, in three forms. Plain openers fill an
 * init struct and return the screen, asks return a result that the caller can wait on, and page
 * openers build a layer for use inside a building's screen. Some classes appear in more than one
 * form, such as CTeamLayer as a page and as a screen, so a change to such a class has to suit each
 * of its entries.
 */
#include "classes/client/view/gui/screens/CSquadScreenLoaders.h"

#include "classes/client/view/gui/cards/CCardAlbum.h"
#include "classes/client/view/gui/cards/CCardsFussionLayer.h"
#include "classes/client/view/gui/cards/CCardsLevelUpPopup.h"
#include "classes/client/view/gui/cards/CCardsTrainingLayer.h"
#include "classes/client/view/gui/cards/CChangeCardNamePopup.h"
#include "classes/client/view/gui/cards/CPlayerCardsLayer.h"
#include "classes/client/view/gui/cards/CSellCardsPopup.h"
#include "classes/client/view/gui/cards/CTeamCardsLayer.h"
#include "classes/client/view/gui/kit/CTeamCardChooser.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/playerbase/CPlayerBase.h"
#include "classes/client/view/gui/team/CStrategyFormationPopup.h"
#include "classes/client/view/gui/team/CTeamLayer.h"

void CSquadScreenLoaders::Register()
{
    ScreenKit::RegisterOpener<CCardsFussionLayer>();
    ScreenKit::RegisterOpener<CChangeCardNamePopup>();
    // What other families open or show by class.
    Screens::Register<CTeamCardsLayer>(
        [](const TTeamCardsArgs& args)
        {
            // The event flag changes its name on the way, from eventTeam to bEventTeam, so a
            // search for one name does not find both ends.
            CTeamCardsLayer::SMCInitInfo info;
            info.cards = args.cards;
            info.bEventTeam = args.eventTeam;
            return ScreenKit::Open<CTeamCardsLayer>(info);
        });
    ScreenOpeners::RegisterAsk<CCardsTrainingLayer, TTrainingArgs>(
        [](const TTrainingArgs& args)
        {
            // The building and the task go together into the layer's info. The lambda states no
            // return type, so it returns whatever type Show declares, and that has to suit what
            // RegisterAsk expects.
            CCardsTrainingLayer::TCTInitInfo info;
            info.building = args.building;
            info.task = args.task;
            return CCardsTrainingLayer::Show(info);
        });
    // The popup reads the caller's cards, which outlive it.
    Screens::Register<CCardsLevelUpPopup>(
        [](const std::map<int, CCard*>& cards)
        {
            CCardsLevelUpPopup::TCLUInitInfo info;
            // This is the address of the map the opener was given by reference, not a copy. The
            // map must stay alive and in place while the popup is open: a temporary map passed by
            // a caller would be gone at the end of its statement, leaving the popup with a
            // dangling pointer.
            info.pCards = &cards;
            return ScreenKit::Open<CCardsLevelUpPopup>(info);
        });
    // The request is passed on whole, with no init struct filled in here; ShowForPlace turns it
    // into the choice of a card and returns the result to wait on.
    ScreenOpeners::RegisterAsk<CPlayerCardsLayer, CTeamCardChooser::TRequest>(
        [](const CTeamCardChooser::TRequest& request) { return CPlayerCardsLayer::ShowForPlace(request); });
    // As a page, the team layer ignores the building arguments and starts from a default info
    // under the given parent. The event's data is set only by the screen opener for the same class
    // further down.
    ScreenOpeners::RegisterPage<CTeamLayer, TBuildingPageArgs>(
        [](const TBuildingPageArgs&, sg2d::SGNode* pParent) -> CSceneLayer*
        { return ScreenKit::MakePage<CTeamLayer>(CTeamLayer::TTLInitInfo(), pParent); });
    // The player base makes its own page, laid out in code.
    ScreenOpeners::RegisterPage<CPlayerBase, TBuildingPageArgs>(
        [](const TBuildingPageArgs& args, sg2d::SGNode*) -> CSceneLayer*
        {
            // The parent is left unnamed because this opener does not use it: Create is given only
            // the building, and the page it returns is not attached to any node here.
            CPlayerBase::TPBInitInfo base;
            base.building = args.building;
            return CPlayerBase::Create(base);
        });
    Screens::Register<CTeamLayer>(
        [](CEventData* const& pEvent)
        {
            // The event pointer is what sets this opening apart from the page above, which leaves
            // pEventData at its default.
            CTeamLayer::TTLInitInfo info;
            info.pEventData = pEvent;
            return ScreenKit::Open<CTeamLayer>(info);
        });
    Screens::Register<CCardAlbum>(
        [](const TNoArgs&)
        {
            // The base struct is enough for the album, but touchEnabled is set explicitly and
            // before Open, so the album does not depend on the struct's default.
            CBaseSGBLayer::TSGBInitInfo info;
            info.touchEnabled = true;
            return ScreenKit::Open<CCardAlbum>(info);
        });

    // The squad's screens opened by their class.
    ScreenKit::RegisterOpener<CPlayerCardsLayer>();
    // This class also has an ask above that takes TTrainingArgs. The entry here serves callers
    // that open the layer by class alone, so removing either one would cut off the other kind of
    // caller.
    ScreenKit::RegisterOpener<CCardsTrainingLayer>();
    ScreenKit::RegisterOpener<CSellCardsPopup>();
    ScreenKit::RegisterOpener<CStrategyFormationPopup>();
}
