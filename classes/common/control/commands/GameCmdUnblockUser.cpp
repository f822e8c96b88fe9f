/*
 * Removes the user id and nick from the main record, and ends as executed even without that
 * record.
 */
#include "classes/common/control/commands/GameCmdUnblockUser.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CMainData.h"

void CGameCmdUnblockUser::Execute()
{
    if (CMainData* pMain = CommandRecords::Main())
        pMain->RemoveBlockedUser(m_strUserID, m_strNick);
    SetStatus(kExecuted, -1);
}
