/*
 * Copies the mail ids in Init and asks the mailbox to delete them; without a mailbox WaitForAnswer
 * gets null.
 */
#include "classes/common/control/commands/GameCmdDeleteMail.h"

#include "classes/common/data/CMailMgrData.h"

bool CGameCmdDeleteMail::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_mailIDs = dynamic_cast<const TInitInfo&>(info).mailIDs;
    return IsInitialised();
}

void CGameCmdDeleteMail::Execute()
{
    CMailMgrData* pMailbox = Mailbox();
    WaitForAnswer(pMailbox ? pMailbox->DeleteMails(m_mailIDs) : nullptr);
}
