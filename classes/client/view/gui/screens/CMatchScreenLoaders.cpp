#include "classes/client/view/gui/screens/CMatchScreenLoaders.h"

#include "classes/client/view/gui/challenge/CRewardStarsSlot.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/kit/CFinishEventSlotTitle.h"
#include "classes/client/view/gui/kit/CFinishInfoReward.h"
#include "classes/client/view/gui/kit/CFinishInfoShields.h"
#include "classes/client/view/gui/kit/CTeamCardChooser.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/league/CSelectMatchHour.h"
#include "classes/client/view/gui/match/CCardClashBoard.h"
#include "classes/client/view/gui/match/CCardClashComp.h"
#include "classes/client/view/gui/match/CCardClashTimer.h"
#include "classes/client/view/gui/match/CCardSkillIcon.h"
#include "classes/client/view/gui/match/CFinishCardXpSlot.h"
#include "classes/client/view/gui/match/CFinishEventSlot.h"
#include "classes/client/view/gui/match/CFinishEventSlotAttendance.h"
#include "classes/client/view/gui/match/CFinishInfoSimple.h"
#include "classes/client/view/gui/match/CFinishMembersSlot.h"
#include "classes/client/view/gui/match/CGoalEventSlot.h"
#include "classes/client/view/gui/match/CHistoricChart.h"
#include "classes/client/view/gui/match/CMatchCardsLayer.h"
#include "classes/client/view/gui/match/CMatchEffortSlider.h"
#include "classes/client/view/gui/match/CMatchEventSlot.h"
#include "classes/client/view/gui/match/CMatchEventTimer.h"
#include "classes/client/view/gui/match/CMatchEventTimers.h"
#include "classes/client/view/gui/match/CMatchFieldComp.h"
#include "classes/client/view/gui/match/CMatchFinish.h"
#include "classes/client/view/gui/match/CMatchMainLayer.h"
#include "classes/client/view/gui/match/CMatchPausePopup.h"
#include "classes/client/view/gui/match/CMatchPreviousInfo.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/client/view/gui/match/CMatchTeamLayer.h"
#include "classes/client/view/gui/match/CPlayerCardsPopup.h"
#include "classes/client/view/gui/match/CPlayerSlotL.h"
#include "classes/client/view/gui/match/CPlayerSlotR.h"
#include "classes/client/view/gui/match/CPowerMoveButton.h"
#include "classes/client/view/gui/match/CPowerMoveStepIcon.h"
#include "classes/client/view/gui/match/CPowerMoveSteps.h"
#include "classes/client/view/gui/match/CSanctionCardComp.h"
#include "classes/client/view/gui/match/CStreakIndicator.h"

void CMatchScreenLoaders::Register()
{
    AddGenericLoader<CFinishCardXpSlot>();
    AddGenericLoader<CFinishEventSlot>();
    AddGenericLoader<CFinishEventSlotAttendance>();
    AddGenericLoader<CFinishEventSlotTitle>();
    AddGenericLoader<CFinishInfoReward>();
    AddGenericLoader<CFinishInfoShields>();
    AddGenericLoader<CFinishInfoSimple>();
    AddGenericLoader<CFinishMembersSlot>();
    AddGenericLoader<CGoalEventSlot>();
    AddGenericLoader<CMatchFieldComp>();
    AddGenericLoader<CMatchFinish>();
    AddGenericLoader<CMatchEventSlot>();
    AddGenericLoader<CMatchMainLayer>();
    AddGenericLoader<CMatchEffortSlider>();
    AddGenericLoader<CCardClashTimer>();
    AddGenericLoader<CCardClashBoard>();
    AddGenericLoader<CCardSkillIcon>();
    AddGenericLoader<CCardClashComp>();
    AddGenericLoader<CPowerMoveSteps>();
    AddGenericLoader<CPowerMoveStepIcon>();
    AddGenericLoader<CPowerMoveButton>();
    AddGenericLoader<CMatchEventTimer>();
    AddGenericLoader<CMatchEventTimers>();
    AddGenericLoader<CPlayerCardsPopup>();
    AddGenericLoader<CMatchTeamLayer>();
    AddGenericLoader<CMatchCardsLayer>();
    AddGenericLoader<CMatchPausePopup>();
    AddGenericLoader<CRewardStarsSlot>();
    AddGenericLoader<CSanctionCardComp>();
    AddGenericLoader<CSelectMatchHour>();
    AddGenericLoader<CProfileNode>();
    AddGenericLoader<CHistoricChart>();
    AddGenericLoader<CMatchPreviousInfo>();
    AddGenericLoader<CMatchStatistics>();
    AddGenericLoader<CPlayerSlotL>();
    AddGenericLoader<CPlayerSlotR>();
    AddGenericLoader<CStreakIndicator>();
    // What other families open or show by class.
    Screens::Register<CMatchStatistics>(
        [](CChampionship* const& pChampionship)
        {
            CMatchStatistics::TMSInitInfo info;
            info.pChampionship = pChampionship;
            return CityScreens::Push<CMatchStatistics>(info);
        });
    ScreenOpeners::RegisterAsk<CMatchCardsLayer, CTeamCardChooser::TSubstitutes>(
        [](const CTeamCardChooser::TSubstitutes& substitutes) -> CKeloLatentResult*
        {
            CMatchCardsLayer::SMCInitInfo info;
            for (const auto& [nPlace, pCard] : substitutes)
                info.cards[nPlace] = pCard;
            return CMatchCardsLayer::Show(info);
        });
    // Null when the node is not the effort slider.
    ScreenOpeners::RegisterAsk<CMatchEffortSlider, TEffortDirectionArgs>(
        [](const TEffortDirectionArgs& args) -> CKeloLatentResult*
        {
            auto* pSlider = dynamic_cast<CMatchEffortSlider*>(args.slider);
            return pSlider != nullptr ? pSlider->WaitForDirection(args.attack ? CMatchEffortSlider::kAttack
                                                                              : CMatchEffortSlider::kDefence)
                                      : nullptr;
        });
    // The match's own screens, opened by their class as the city's buttons push them.
    ScreenKit::RegisterCityPush<CMatchMainLayer>();
    ScreenKit::RegisterCityPush<CMatchTeamLayer>();
    ScreenKit::RegisterCityPush<CMatchPausePopup>();
    ScreenKit::RegisterCityPush<CMatchFinish>();
}
