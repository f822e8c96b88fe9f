#pragma once

#include "classes/common/control/commands/CGameCommand.h"

class CMailMgrData;

// Base of the mail commands: the player's mailbox and the wait for one of its answers.
class CGameCmdMailCommand : public CGameCommand
{
protected:
    // The main record's mailbox, or null.
    static CMailMgrData* Mailbox();
    // Status 1 until the request answers, then 2 when it was done, else -2; a missing request fails at once.
    void WaitForAnswer(CKeloLatentResult* pRequest);
    // Ends the command by the request's outcome.
    void FinishBy(const CKeloLatentResult* pRequest);
};
