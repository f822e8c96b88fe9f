/*
 * Init stores the mail ID and Execute marks that mail read in the mailbox; without a mailbox it
 * still reports executed.
 */
#include "classes/common/control/commands/GameCmdReadMail.h"

#include "classes/common/data/CMailMgrData.h"

bool CGameCmdReadMail::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_strMailID = dynamic_cast<const TInitInfo&>(info).mailID;
    return IsInitialised();
}

void CGameCmdReadMail::Execute()
{
    SetStatus(kExecuted, -1);
    if (CMailMgrData* pMailbox = Mailbox())
        pMailbox->MarkRead(m_strMailID);
}
