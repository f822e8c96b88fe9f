/*
 * Collects the daily reward on the player record, then resets the day's counters for duels and the
 * blackboard. CanExecute tests that the reward is available.
 */
#include "classes/common/control/commands/GameCmdGiveDailyBonus.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CMPBlackBoardData.h"

int CGameCmdGiveDailyBonus::CanExecute()
{
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    return pPlayer != nullptr && pPlayer->IsDailyRewardAvailable() ? kCanExecute : kCannotExecute;
}

void CGameCmdGiveDailyBonus::Execute()
{
    SetStatus(kExecuted, -1);
    // Relies on CanExecute having found the player.
    CommandRecords::Player()->CollectDailyReward();
    const CCityData* pCity = CommandRecords::City();
    // The counters are optional: a missing city or blackboard skips its reset, and the bonus stays
    // given.
    if (CChampionshipMgrData* pChamp = pCity ? pCity->GetChampionshipMgrData() : nullptr)
        pChamp->GetDuelMgrData().ResetDailyCounters();
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    if (CMPBlackBoardData* pBoard = pData ? pData->GetBlackBoard() : nullptr)
        pBoard->ResetDay();
}
