#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Drops the expired timed modifiers of the player and of the selected team.
class CGameCmdPurgeModifiers : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
    };
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
    };

    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    TCmdResult m_result;
};
