/*
 * Takes a transaction pointer in Init and hands it to the main record in Execute, or fails and
 * keeps it when there is no main record.
 */
#include "classes/common/control/commands/GameCmdCreateTransaction.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CTransactionData.h"

bool CGameCmdCreateTransaction::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_pTransaction = dynamic_cast<const TInitInfo&>(info).transaction;
    return IsInitialised();
}

void CGameCmdCreateTransaction::Execute()
{
    CMainData* pMain = CommandRecords::Main();
    if (pMain == nullptr)
        return SetStatus(kFailed, -1);
    pMain->AddRecentTransaction(m_pTransaction);
    // Clearing the pointer makes CanExecute refuse a second run.
    m_pTransaction = nullptr;
    SetStatus(kExecuted, -1);
}
