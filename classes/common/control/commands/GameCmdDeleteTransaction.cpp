/*
 * Copies the pattern's id and provider in Init and removes the matching transaction from the main
 * record in Execute.
 */
#include "classes/common/control/commands/GameCmdDeleteTransaction.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CTransactionData.h"

bool CGameCmdDeleteTransaction::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    if (const CTransactionData* pPattern = dynamic_cast<const TInitInfo&>(info).transaction)
    {
        // With the values copied, the caller may free the pattern once Init returns.
        m_bHasPattern = true;
        m_strTransactionID = pPattern->GetTransactionID();
        m_nProvider = pPattern->GetProvider();
    }
    return IsInitialised();
}

void CGameCmdDeleteTransaction::Execute()
{
    // Finding nothing to remove, or no main record, still ends as executed.
    if (CMainData* pMain = CommandRecords::Main())
        (void)pMain->RemoveRecentTransaction(m_strTransactionID, m_nProvider);
    SetStatus(kExecuted, -1);
}
