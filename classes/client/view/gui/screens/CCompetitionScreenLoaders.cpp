#include "classes/client/view/gui/screens/CCompetitionScreenLoaders.h"

#include "classes/client/view/gui/challenge/CChallengeCompletedEffect.h"
#include "classes/client/view/gui/challenge/CChallengeEpSlot.h"
#include "classes/client/view/gui/challenge/CChallengeFinsihInfo.h"
#include "classes/client/view/gui/challenge/CChallengeSlot.h"
#include "classes/client/view/gui/challenge/CChallengeSlotTitle.h"
#include "classes/client/view/gui/challenge/CEpisodeCompletedPopup.h"
#include "classes/client/view/gui/challenge/CMainChallenge.h"
#include "classes/client/view/gui/duel/CDuelFinishLayer.h"
#include "classes/client/view/gui/duel/CDuelMainContainer.h"
#include "classes/client/view/gui/duel/CDuelMainLayer.h"
#include "classes/client/view/gui/duel/CDuelReportPopup.h"
#include "classes/client/view/gui/duel/CDuelReportPopupSlot.h"
#include "classes/client/view/gui/duel/CDuelReportSlot.h"
#include "classes/client/view/gui/duel/CDuelReportSlotInfo.h"
#include "classes/client/view/gui/duel/CDuelRivalSlot.h"
#include "classes/client/view/gui/duel/CNewsDuelosSlot.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/kit/CDuelRewardSlot.h"
#include "classes/client/view/gui/kit/CDuelRewards.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/league/CChallengeStadiumSlot.h"
#include "classes/client/view/gui/league/CDuelSlot.h"
#include "classes/client/view/gui/league/CFinishLeagueLayer.h"
#include "classes/client/view/gui/league/CFinishLeaguePointsPopup.h"
#include "classes/client/view/gui/league/CFinishLeaguePopup.h"
#include "classes/client/view/gui/league/CFinishLeagueResultRow.h"
#include "classes/client/view/gui/league/CFinishLeagueResults.h"
#include "classes/client/view/gui/league/CLeagueBoardSlot.h"
#include "classes/client/view/gui/league/CLeagueBoardSlotRow.h"
#include "classes/client/view/gui/league/CLeagueDayPlaySlot.h"
#include "classes/client/view/gui/league/CLeagueDayResultSeparatorSlot.h"
#include "classes/client/view/gui/league/CLeagueDayResultSlot.h"
#include "classes/client/view/gui/league/CLeagueDayTitleSlot.h"
#include "classes/client/view/gui/league/CLeagueIcon.h"
#include "classes/client/view/gui/league/CLeagueLastResultsSlot.h"
#include "classes/client/view/gui/league/CLeagueLastResultsSlotRow.h"
#include "classes/client/view/gui/league/CLeagueMainContainer.h"
#include "classes/client/view/gui/league/CLeagueMainLayer.h"
#include "classes/client/view/gui/league/CLeaguePointsSlot.h"
#include "classes/client/view/gui/league/CLeaguePrizesSlot.h"
#include "classes/client/view/gui/league/CLeaguePrizesSlotA.h"
#include "classes/client/view/gui/league/CLeaguePrizesSlotB.h"
#include "classes/client/view/gui/league/CLeagueSlot.h"
#include "classes/client/view/gui/league/CLeagueTitleSlot.h"
#include "classes/client/view/gui/league/CStadiumLayer.h"

void CCompetitionScreenLoaders::Register()
{
    CLoaderFactories::Add("CFinishLeaguePopup", &MakeGenericLoader<CFinishLeaguePopup>);
    CLoaderFactories::Add("CFinishLeaguePointsPopup", &MakeGenericLoader<CFinishLeaguePointsPopup>);
    CLoaderFactories::Add("CFinishLeagueLayer", &MakeGenericLoader<CFinishLeagueLayer>);
    CLoaderFactories::Add("CFinishLeagueResults", &MakeGenericLoader<CFinishLeagueResults>);
    CLoaderFactories::Add("CFinishLeagueResultRow", &MakeGenericLoader<CFinishLeagueResultRow>);
    CLoaderFactories::Add("CLeagueDayPlaySlot", &MakeGenericLoader<CLeagueDayPlaySlot>);
    CLoaderFactories::Add("CLeagueBoardSlot", &MakeGenericLoader<CLeagueBoardSlot>);
    CLoaderFactories::Add("CLeagueBoardSlotRow", &MakeGenericLoader<CLeagueBoardSlotRow>);
    CLoaderFactories::Add("CLeagueDayResultSeparatorSlot", &MakeGenericLoader<CLeagueDayResultSeparatorSlot>);
    CLoaderFactories::Add("CLeagueDayResultSlot", &MakeGenericLoader<CLeagueDayResultSlot>);
    CLoaderFactories::Add("CLeagueDayTitleSlot", &MakeGenericLoader<CLeagueDayTitleSlot>);
    CLoaderFactories::Add("CLeagueLastResultsSlot", &MakeGenericLoader<CLeagueLastResultsSlot>);
    CLoaderFactories::Add("CLeagueLastResultsSlotRow", &MakeGenericLoader<CLeagueLastResultsSlotRow>);
    CLoaderFactories::Add("CLeagueMainContainer", &MakeGenericLoader<CLeagueMainContainer>);
    CLoaderFactories::Add("CLeagueMainLayer", &MakeGenericLoader<CLeagueMainLayer>);
    CLoaderFactories::Add("CLeaguePointsSlot", &MakeGenericLoader<CLeaguePointsSlot>);
    CLoaderFactories::Add("CLeaguePrizesSlot", &MakeGenericLoader<CLeaguePrizesSlot>);
    CLoaderFactories::Add("CLeaguePrizesSlotA", &MakeGenericLoader<CLeaguePrizesSlotA>);
    CLoaderFactories::Add("CLeaguePrizesSlotB", &MakeGenericLoader<CLeaguePrizesSlotB>);
    CLoaderFactories::Add("CLeagueTitleSlot", &MakeGenericLoader<CLeagueTitleSlot>);
    CLoaderFactories::Add("CStadiumLayer", &MakeGenericLoader<CStadiumLayer>);
    CLoaderFactories::Add("CChallengeStadiumSlot", &MakeGenericLoader<CChallengeStadiumSlot>);
    CLoaderFactories::Add("CMainChallenge", &MakeGenericLoader<CMainChallenge>);
    CLoaderFactories::Add("CChallengeSlotTitle", &MakeGenericLoader<CChallengeSlotTitle>);
    CLoaderFactories::Add("CChallengeSlot", &MakeGenericLoader<CChallengeSlot>);
    CLoaderFactories::Add("CChallengeEpSlot", &MakeGenericLoader<CChallengeEpSlot>);
    CLoaderFactories::Add("CEpisodeCompletedPopup", &MakeGenericLoader<CEpisodeCompletedPopup>);
    CLoaderFactories::Add("CChallengeFinsihInfo", &MakeGenericLoader<CChallengeFinsihInfo>);
    CLoaderFactories::Add("CChallengeCompletedEffect", &MakeGenericLoader<CChallengeCompletedEffect>);
    CLoaderFactories::Add("CDuelSlot", &MakeGenericLoader<CDuelSlot>);
    CLoaderFactories::Add("CDuelMainLayer", &MakeGenericLoader<CDuelMainLayer>);
    CLoaderFactories::Add("CDuelMainContainer", &MakeGenericLoader<CDuelMainContainer>);
    CLoaderFactories::Add("CDuelRivalSlot", &MakeGenericLoader<CDuelRivalSlot>);
    CLoaderFactories::Add("CDuelReportSlot", &MakeGenericLoader<CDuelReportSlot>);
    CLoaderFactories::Add("CDuelReportSlotInfo", &MakeGenericLoader<CDuelReportSlotInfo>);
    CLoaderFactories::Add("CDuelRewards", &MakeGenericLoader<CDuelRewards>);
    CLoaderFactories::Add("CDuelRewardSlot", &MakeGenericLoader<CDuelRewardSlot>);
    CLoaderFactories::Add("CDuelFinishLayer", &MakeGenericLoader<CDuelFinishLayer>);
    CLoaderFactories::Add("CDuelReportPopup", &MakeGenericLoader<CDuelReportPopup>);
    CLoaderFactories::Add("CDuelReportPopupSlot", &MakeGenericLoader<CDuelReportPopupSlot>);
    CLoaderFactories::Add("CNewsDuelosSlot", &MakeGenericLoader<CNewsDuelosSlot>);
    CLoaderFactories::Add("CLeagueSlot", &MakeGenericLoader<CLeagueSlot>);
    CLoaderFactories::Add("CLeagueIcon", &MakeGenericLoader<CLeagueIcon>);
    // The screens other families open by their class.
    ScreenOpeners::RegisterPage<CStadiumLayer, TBuildingPageArgs>(
        [](const TBuildingPageArgs&, sg2d::SGNode* pParent) -> CSceneLayer*
        { return ScreenKit::MakePage<CStadiumLayer>(CStadiumLayer::kName, CBaseSGBLayer::TSGBInitInfo(), pParent); });
    ScreenOpeners::Register<CDuelMainLayer>([] { return CDuelMainLayer::Show() != nullptr; });
    ScreenOpeners::Register<CDuelReportPopup>([] { return CDuelReportPopup::Show() != nullptr; });
    ScreenOpeners::Register<CMainChallenge, CEventData*>(
        [](CEventData* const& pEvent)
        {
            CMainChallenge::TMCInitInfo info;
            info.event = pEvent;
            return CMainChallenge::Show(info) != nullptr;
        });
    ScreenOpeners::Register<CDuelFinishLayer, CChampionship*>(
        [](CChampionship* const& pDuel)
        {
            CDuelFinishLayer::TLayerInitInfo info;
            info.championship = pDuel;
            return CityScreens::Push(CDuelFinishLayer::kName, "CDuelFinishLayer", info) != nullptr;
        });
    ScreenOpeners::Register<CChallengeFinsihInfo, CChampionship*>(
        [](CChampionship* const& pChallenge)
        {
            CChallengeFinsihInfo::TCFInitInfo info;
            info.championship = pChallenge;
            return CityScreens::Push(CChallengeFinsihInfo::kName, "CChallengeFinsihInfo", info) != nullptr;
        });
}
