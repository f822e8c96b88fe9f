#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Clears the "new" mark of every event record.
class CGameCmdMarkAllEventsSeen : public CGameCommand
{
public:
    struct TMAESInitInfo : public CGameCommand::TInitInfoBase
    {
        TMAESInitInfo() { mode = kModeSaveSoon; }
    };

    void Execute() override;
};
