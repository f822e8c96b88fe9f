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
#include "classes/client/view/gui/league/CSelectMatchHour.h"
#include "classes/client/view/gui/league/CStadiumLayer.h"

void CCompetitionScreenLoaders::Register()
{
    AddGenericLoader<CFinishLeaguePopup>();
    AddGenericLoader<CFinishLeaguePointsPopup>();
    AddGenericLoader<CFinishLeagueLayer>();
    AddGenericLoader<CFinishLeagueResults>();
    AddGenericLoader<CFinishLeagueResultRow>();
    AddGenericLoader<CLeagueDayPlaySlot>();
    AddGenericLoader<CLeagueBoardSlot>();
    AddGenericLoader<CLeagueBoardSlotRow>();
    AddGenericLoader<CLeagueDayResultSeparatorSlot>();
    AddGenericLoader<CLeagueDayResultSlot>();
    AddGenericLoader<CLeagueDayTitleSlot>();
    AddGenericLoader<CLeagueLastResultsSlot>();
    AddGenericLoader<CLeagueLastResultsSlotRow>();
    AddGenericLoader<CLeagueMainContainer>();
    AddGenericLoader<CLeagueMainLayer>();
    AddGenericLoader<CLeaguePointsSlot>();
    AddGenericLoader<CLeaguePrizesSlot>();
    AddGenericLoader<CLeaguePrizesSlotA>();
    AddGenericLoader<CLeaguePrizesSlotB>();
    AddGenericLoader<CLeagueTitleSlot>();
    AddGenericLoader<CStadiumLayer>();
    AddGenericLoader<CChallengeStadiumSlot>();
    AddGenericLoader<CMainChallenge>();
    AddGenericLoader<CChallengeSlotTitle>();
    AddGenericLoader<CChallengeSlot>();
    AddGenericLoader<CChallengeEpSlot>();
    AddGenericLoader<CEpisodeCompletedPopup>();
    AddGenericLoader<CChallengeFinsihInfo>();
    AddGenericLoader<CChallengeCompletedEffect>();
    AddGenericLoader<CDuelSlot>();
    AddGenericLoader<CDuelMainLayer>();
    AddGenericLoader<CDuelMainContainer>();
    AddGenericLoader<CDuelRivalSlot>();
    AddGenericLoader<CDuelReportSlot>();
    AddGenericLoader<CDuelReportSlotInfo>();
    AddGenericLoader<CDuelRewards>();
    AddGenericLoader<CDuelRewardSlot>();
    AddGenericLoader<CDuelFinishLayer>();
    AddGenericLoader<CDuelReportPopup>();
    AddGenericLoader<CDuelReportPopupSlot>();
    AddGenericLoader<CNewsDuelosSlot>();
    AddGenericLoader<CLeagueSlot>();
    AddGenericLoader<CLeagueIcon>();
    // The screens other families open by their class.
    ScreenOpeners::RegisterPage<CStadiumLayer, TBuildingPageArgs>(
        [](const TBuildingPageArgs&, sg2d::SGNode* pParent) -> CSceneLayer*
        { return ScreenKit::MakePage<CStadiumLayer>(CBaseSGBLayer::TSGBInitInfo(), pParent); });
    Screens::Register<CDuelMainLayer>([](const TNoArgs&)
                                      { return CityScreens::Push<CDuelMainLayer>(CDuelMainLayer::OpeningInfo()); });
    Screens::Register<CDuelReportPopup>(
        [](const TNoArgs&) { return CityScreens::Push<CDuelReportPopup>(CDuelReportPopup::TPopupInitInfo()); });
    Screens::Register<CMainChallenge>(
        [](CEventData* const& pEvent)
        {
            CMainChallenge::TMCInitInfo info;
            info.event = pEvent;
            return CMainChallenge::Show(info);
        });
    Screens::Register<CDuelFinishLayer>(
        [](CChampionship* const& pDuel)
        {
            CDuelFinishLayer::TLayerInitInfo info;
            info.championship = pDuel;
            return CityScreens::Push<CDuelFinishLayer>(info);
        });
    Screens::Register<CChallengeFinsihInfo>(
        [](CChampionship* const& pChallenge)
        {
            CChallengeFinsihInfo::TCFInitInfo info;
            info.championship = pChallenge;
            return CityScreens::Push<CChallengeFinsihInfo>(info);
        });
    // The league's screens and popups, opened by their class as the city's buttons push them.
    ScreenKit::RegisterCityPush<CFinishLeaguePopup>();
    ScreenKit::RegisterCityPush<CFinishLeaguePointsPopup>();
    ScreenKit::RegisterCityPush<CLeagueMainLayer>();
    ScreenKit::RegisterCityPush<CSelectMatchHour>();
    Screens::Register<CFinishLeagueLayer>(
        [](const TNoArgs&) { return CityScreens::Push<CFinishLeagueLayer>(CBaseSGBLayer::TSGBInitInfo()); });
}
