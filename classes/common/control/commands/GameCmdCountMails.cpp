/*
 * Asks the mailbox for its mail count and copies the answer into the command's result.
 */
#include "classes/common/control/commands/GameCmdCountMails.h"

#include "classes/common/data/CMailMgrData.h"

void CGameCmdCountMails::Execute()
{
    CMailMgrData* pMailbox = Mailbox();
    SetStatus(kWaiting, -1);
    WaitFor(pMailbox ? pMailbox->CountMails() : nullptr,
            [this](CKeloLatentResult* pDone)
            {
                const auto* pCount = pDone ? static_cast<TKeloLatentResult<int>*>(pDone) : nullptr;
                // Filled in before FinishBy is called; on a failed or empty reply the count keeps
                // its value of 0.
                if (pCount != nullptr && pCount->GetState() == CKeloLatentObject::STATE_DONE && pCount->GetResult())
                    m_result.mailCount = *pCount->GetResult();
                FinishBy(pDone);
            });
}
