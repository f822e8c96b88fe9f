/*
 * Turns the outcome of a mailbox request into the command's status; only a request in STATE_DONE
 * ends as executed.
 */
#include "classes/common/control/commands/GameCmdMailCommand.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/CMainData.h"

CMailMgrData* CGameCmdMailCommand::Mailbox()
{
    const CMainData* pMain = CommandRecords::Main();
    return pMain ? pMain->GetMailMgrData() : nullptr;
}

void CGameCmdMailCommand::FinishBy(const CKeloLatentResult* pRequest)
{
    const bool bOk = pRequest != nullptr && pRequest->GetState() == CKeloLatentObject::STATE_DONE;
    SetStatus(bOk ? kExecuted : kFailed, -1);
}

void CGameCmdMailCommand::WaitForAnswer(CKeloLatentResult* pRequest)
{
    // Set before WaitFor, so that a callback run at once, as for a missing request, is not
    // overwritten by kWaiting.
    SetStatus(kWaiting, -1);
    WaitFor(pRequest, [this](CKeloLatentResult* pDone) { FinishBy(pDone); });
}
