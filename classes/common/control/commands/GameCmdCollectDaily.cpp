/*
 * Pays the reward of a daily quest set and moves the set to kExpired, the state that keeps it from
 * being paid again. The set, the resource and the amount all come from the init info.
 */
#include "classes/common/control/commands/GameCmdCollectDaily.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/quest/CDailyQuestData.h"

bool CGameCmdCollectDaily::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_info = dynamic_cast<const SGCCDInitInfo&>(info);
    return IsInitialised();
}

int CGameCmdCollectDaily::CanExecute()
{
    const CDailyQuestData* pDaily = CommandRecords::Own<CDailyQuestData>(m_info.dailyDataId);
    if (pDaily == nullptr || CommandRecords::Player() == nullptr)
    {
        g_pLogFunc("ERROR", "CGameCmdCollectDaily::CanExecute(): no daily set %d", m_info.dailyDataId);
        return kCannotExecute;
    }
    const int nState = pDaily->GetState();
    // Both kFinished and kCollected allow the payment; after Execute the set is kExpired and is
    // refused here.
    return nState == CDailyQuestData::kFinished || nState == CDailyQuestData::kCollected ? kCanExecute : kCannotExecute;
}

void CGameCmdCollectDaily::Execute()
{
    SetStatus(kExecuted, -1);
    // Used without null tests, so CanExecute must have passed first: it checks both the daily set
    // and the player.
    CommandRecords::Own<CDailyQuestData>(m_info.dailyDataId)->SetState(CDailyQuestData::kExpired);
    CommandRecords::Player()->ChangeResource(m_info.resourceId, m_info.amount);
}
