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
#include "classes/client/view/gui/framework/CLoaderFactories.h"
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
    CLoaderFactories::Add("CAlbumPrizeTooltip", &MakeGenericLoader<CAlbumPrizeTooltip>);
    CLoaderFactories::Add("CBuyCardEffect", &MakeGenericLoader<CBuyCardEffect>);
    CLoaderFactories::Add("CCardAlbum", &MakeGenericLoader<CCardAlbum>);
    CLoaderFactories::Add("CCardAlbumPrizeSlot", &MakeGenericLoader<CCardAlbumPrizeSlot>);
    CLoaderFactories::Add("CCardAlbumTab", &MakeGenericLoader<CCardAlbumTab>);
    CLoaderFactories::Add("CCardsFussionLayer", &MakeGenericLoader<CCardsFussionLayer>);
    CLoaderFactories::Add("CCardsTrainingLayer", &MakeGenericLoader<CCardsTrainingLayer>);
    CLoaderFactories::Add("CChangeCardNamePopup", &MakeGenericLoader<CChangeCardNamePopup>);
    CLoaderFactories::Add("CPlayerCardsLayer", &MakeGenericLoader<CPlayerCardsLayer>);
    CLoaderFactories::Add("COpenCardPackLayer", &MakeGenericLoader<COpenCardPackLayer>);
    CLoaderFactories::Add("CSellCardsPopup", &MakeGenericLoader<CSellCardsPopup>);
    CLoaderFactories::Add("CCardsLevelUpPopup", &MakeGenericLoader<CCardsLevelUpPopup>);
    CLoaderFactories::Add("CTeamCardsLayer", &MakeGenericLoader<CTeamCardsLayer>);
    CLoaderFactories::Add("CCardFlow", &MakeGenericLoader<CCardFlow>);
    CLoaderFactories::Add("CCardFlowCard", &MakeGenericLoader<CCardFlowCard>);
    CLoaderFactories::Add("CCardFlowSlotCard", &MakeGenericLoader<CCardFlowSlotCard>);
    CLoaderFactories::Add("CCardFlowSlotGroup", &MakeGenericLoader<CCardFlowSlotGroup>);
    CLoaderFactories::Add("CCardLevel", &MakeGenericLoader<CCardLevel>);
    CLoaderFactories::Add("CCardSliderBar", &MakeGenericLoader<CCardSliderBar>);
    CLoaderFactories::Add("CCardSlideHint", &MakeGenericLoader<CCardSlideHint>);
    CLoaderFactories::Add("CCardStatus", &MakeGenericLoader<CCardStatus>);
    CLoaderFactories::Add("CLevelTooltip", &MakeGenericLoader<CLevelTooltip>);
    CLoaderFactories::Add("CPerkTooltip", &MakeGenericLoader<CPerkTooltip>);
    CLoaderFactories::Add("CSelectCategoryLayer", &MakeGenericLoader<CSelectCategoryLayer>);
    CLoaderFactories::Add("CPlayerBaseCard", &MakeGenericLoader<CPlayerBaseCard>);
    CLoaderFactories::Add("CFindingPlayers", &MakeGenericLoader<CFindingPlayers>);
    CLoaderFactories::Add("CPBSearchingArrows", &MakeGenericLoader<CPBSearchingArrows>);
    CLoaderFactories::Add("CHirePlayerLayer", &MakeGenericLoader<CHirePlayerLayer>);
    CLoaderFactories::Add("CField", &MakeGenericLoader<CField>);
    CLoaderFactories::Add("CFieldButton", &MakeGenericLoader<CFieldButton>);
    CLoaderFactories::Add("CFieldPlayerSlot", &MakeGenericLoader<CFieldPlayerSlot>);
    CLoaderFactories::Add("CStrategyFormationPopup", &MakeGenericLoader<CStrategyFormationPopup>);
    CLoaderFactories::Add("CStrategySlot", &MakeGenericLoader<CStrategySlot>);
    CLoaderFactories::Add("CTeamFormationSlot", &MakeGenericLoader<CTeamFormationSlot>);
    CLoaderFactories::Add("CTeamLayer", &MakeGenericLoader<CTeamLayer>);
    CLoaderFactories::Add("CTeamLayerFooter", &MakeGenericLoader<CTeamLayerFooter>);
    CLoaderFactories::Add("CTeamPlayerIcon", &MakeGenericLoader<CTeamPlayerIcon>);
    // What other families open or show by class.
    ScreenOpeners::Register<CTeamCardsLayer, TTeamCardsArgs>(
        [](const TTeamCardsArgs& args)
        {
            CTeamCardsLayer::SMCInitInfo info;
            info.cards = args.cards;
            info.bEventTeam = args.eventTeam;
            return CTeamCardsLayer::Show(info) != nullptr;
        });
    ScreenOpeners::RegisterAsk<CCardsTrainingLayer, TTrainingArgs>(
        [](const TTrainingArgs& args)
        {
            CCardsTrainingLayer::TCTInitInfo info;
            info.building = args.building;
            info.task = args.task;
            return CCardsTrainingLayer::Show(info);
        });
    ScreenOpeners::Register<CCardsLevelUpPopup, std::map<int, CCard*>>(
        [](const std::map<int, CCard*>& cards) { return CCardsLevelUpPopup::Show(&cards) != nullptr; });
    ScreenOpeners::RegisterAsk<CPlayerCardsLayer, CTeamCardChooser::TRequest>(
        [](const CTeamCardChooser::TRequest& request) { return CPlayerCardsLayer::ShowForPlace(request); });
    ScreenOpeners::RegisterPage<CTeamLayer, TBuildingPageArgs>(
        [](const TBuildingPageArgs&, sg2d::SGNode* pParent) -> CSceneLayer*
        { return ScreenKit::MakePage<CTeamLayer>(CTeamLayer::kName, CTeamLayer::TTLInitInfo(), pParent); });
    // The player base makes its own page, laid out in code.
    ScreenOpeners::RegisterPage<CPlayerBase, TBuildingPageArgs>(
        [](const TBuildingPageArgs& args, sg2d::SGNode*) -> CSceneLayer*
        {
            CPlayerBase::TPBInitInfo base;
            base.building = args.building;
            return CPlayerBase::Create(base);
        });
    ScreenOpeners::Register<CTeamLayer, CEventData*>([](CEventData* const& pEvent)
                                                     { return CTeamLayer::Show(pEvent) != nullptr; });
}
