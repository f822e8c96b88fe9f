/*
 * Asks the mailbox for the page kept in Init and leaves the final status to WaitForAnswer, which
 * also takes the null passed when there is no mailbox.
 */
#include "classes/common/control/commands/GameCmdMailPageRead.h"

#include "classes/common/data/CMailMgrData.h"

bool CGameCmdMailPageRead::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_nPageIndex = dynamic_cast<const TInitInfo&>(info).pageIndex;
    return IsInitialised();
}

void CGameCmdMailPageRead::Execute()
{
    CMailMgrData* pMailbox = Mailbox();
    WaitForAnswer(pMailbox ? pMailbox->RequestPage(m_nPageIndex) : nullptr);
}
