#include "classes/client/view/gui/screens/CSquadScreenLoaders.h"

#include "classes/client/view/gui/cards/CAlbumPrizeTooltip.h"
#include "classes/client/view/gui/cards/CCardAlbum.h"
#include "classes/client/view/gui/cards/CCardAlbumPrizeSlot.h"
#include "classes/client/view/gui/cards/CCardAlbumTab.h"
#include "classes/client/view/gui/cards/CCardSlideHint.h"
#include "classes/client/view/gui/cards/CCardSliderBar.h"
#include "classes/client/view/gui/cards/CCardsFussionLayer.h"
#include "classes/client/view/gui/cards/CCardsLevelUpPopup.h"
#include "classes/client/view/gui/cards/CCardsTrainingLayer.h"
#include "classes/client/view/gui/cards/CChangeCardNamePopup.h"
#include "classes/client/view/gui/cards/CPlayerCardsLayer.h"
#include "classes/client/view/gui/cards/CSellCardsPopup.h"
#include "classes/client/view/gui/cards/CTeamCardsLayer.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/kit/CBuyCardEffect.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/CCardFlowSlotCard.h"
#include "classes/client/view/gui/kit/CCardFlowSlotGroup.h"
#include "classes/client/view/gui/kit/CCardLevel.h"
#include "classes/client/view/gui/kit/CCardStatus.h"
#include "classes/client/view/gui/kit/CField.h"
#include "classes/client/view/gui/kit/CFieldButton.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/kit/CLevelTooltip.h"
#include "classes/client/view/gui/kit/COpenCardPackLayer.h"
#include "classes/client/view/gui/kit/CPerkTooltip.h"
#include "classes/client/view/gui/kit/CTeamCardChooser.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/match/CTeamPlayerIcon.h"
#include "classes/client/view/gui/playerbase/CFindingPlayers.h"
#include "classes/client/view/gui/playerbase/CHirePlayerLayer.h"
#include "classes/client/view/gui/playerbase/CPBSearchingArrows.h"
#include "classes/client/view/gui/playerbase/CPlayerBase.h"
#include "classes/client/view/gui/playerbase/CPlayerBaseCard.h"
#include "classes/client/view/gui/playerbase/CSelectCategoryLayer.h"
#include "classes/client/view/gui/team/CStrategyFormationPopup.h"
#include "classes/client/view/gui/team/CStrategySlot.h"
#include "classes/client/view/gui/team/CTeamFormationSlot.h"
#include "classes/client/view/gui/team/CTeamLayer.h"
#include "classes/client/view/gui/team/CTeamLayerFooter.h"

void CSquadScreenLoaders::Register()
{
    AddGenericLoader<CAlbumPrizeTooltip>();
    AddGenericLoader<CBuyCardEffect>();
    AddGenericLoader<CCardAlbum>();
    AddGenericLoader<CCardAlbumPrizeSlot>();
    AddGenericLoader<CCardAlbumTab>();
    AddGenericLoader<CCardsFussionLayer>();
    ScreenKit::RegisterOpener<CCardsFussionLayer>();
    AddGenericLoader<CCardsTrainingLayer>();
    AddGenericLoader<CChangeCardNamePopup>();
    ScreenKit::RegisterOpener<CChangeCardNamePopup>();
    AddGenericLoader<CPlayerCardsLayer>();
    AddGenericLoader<COpenCardPackLayer>();
    AddGenericLoader<CSellCardsPopup>();
    AddGenericLoader<CCardsLevelUpPopup>();
    AddGenericLoader<CTeamCardsLayer>();
    AddGenericLoader<CCardFlow>();
    AddGenericLoader<CCardFlowCard>();
    AddGenericLoader<CCardFlowSlotCard>();
    AddGenericLoader<CCardFlowSlotGroup>();
    AddGenericLoader<CCardLevel>();
    AddGenericLoader<CCardSliderBar>();
    AddGenericLoader<CCardSlideHint>();
    AddGenericLoader<CCardStatus>();
    AddGenericLoader<CLevelTooltip>();
    AddGenericLoader<CPerkTooltip>();
    AddGenericLoader<CSelectCategoryLayer>();
    AddGenericLoader<CPlayerBaseCard>();
    AddGenericLoader<CFindingPlayers>();
    AddGenericLoader<CPBSearchingArrows>();
    AddGenericLoader<CHirePlayerLayer>();
    AddGenericLoader<CField>();
    AddGenericLoader<CFieldButton>();
    AddGenericLoader<CFieldPlayerSlot>();
    AddGenericLoader<CStrategyFormationPopup>();
    AddGenericLoader<CStrategySlot>();
    AddGenericLoader<CTeamFormationSlot>();
    AddGenericLoader<CTeamLayer>();
    AddGenericLoader<CTeamLayerFooter>();
    AddGenericLoader<CTeamPlayerIcon>();
    // What other families open or show by class.
    Screens::Register<CTeamCardsLayer>(
        [](const TTeamCardsArgs& args)
        {
            CTeamCardsLayer::SMCInitInfo info;
            info.cards = args.cards;
            info.bEventTeam = args.eventTeam;
            return ScreenKit::Open<CTeamCardsLayer>(info);
        });
    ScreenOpeners::RegisterAsk<CCardsTrainingLayer, TTrainingArgs>(
        [](const TTrainingArgs& args)
        {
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
            info.pCards = &cards;
            return ScreenKit::Open<CCardsLevelUpPopup>(info);
        });
    ScreenOpeners::RegisterAsk<CPlayerCardsLayer, CTeamCardChooser::TRequest>(
        [](const CTeamCardChooser::TRequest& request) { return CPlayerCardsLayer::ShowForPlace(request); });
    ScreenOpeners::RegisterPage<CTeamLayer, TBuildingPageArgs>(
        [](const TBuildingPageArgs&, sg2d::SGNode* pParent) -> CSceneLayer*
        { return ScreenKit::MakePage<CTeamLayer>(CTeamLayer::TTLInitInfo(), pParent); });
    // The player base makes its own page, laid out in code.
    ScreenOpeners::RegisterPage<CPlayerBase, TBuildingPageArgs>(
        [](const TBuildingPageArgs& args, sg2d::SGNode*) -> CSceneLayer*
        {
            CPlayerBase::TPBInitInfo base;
            base.building = args.building;
            return CPlayerBase::Create(base);
        });
    Screens::Register<CTeamLayer>(
        [](CEventData* const& pEvent)
        {
            CTeamLayer::TTLInitInfo info;
            info.pEventData = pEvent;
            return ScreenKit::Open<CTeamLayer>(info);
        });
    Screens::Register<CCardAlbum>(
        [](const TNoArgs&)
        {
            CBaseSGBLayer::TSGBInitInfo info;
            info.touchEnabled = true;
            return ScreenKit::Open<CCardAlbum>(info);
        });

    // The squad's screens opened by their class.
    ScreenKit::RegisterOpener<CPlayerCardsLayer>();
    ScreenKit::RegisterOpener<CCardsTrainingLayer>();
    ScreenKit::RegisterOpener<CSellCardsPopup>();
    ScreenKit::RegisterOpener<CStrategyFormationPopup>();
}
