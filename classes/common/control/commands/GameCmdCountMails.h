/*
 * Declares a mail command that needs no parameters of its own and hands back a single number.
 */
#pragma once

#include "classes/common/control/commands/GameCmdMailCommand.h"

// Counts the mails the inbox shows.
class CGameCmdCountMails : public CGameCmdMailCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
    };

    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        int32_t mailCount = 0;
    };

    void Execute() override;
    // Points into the command itself, so it must not be used after the command is gone.
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    TCmdResult m_result;
};
