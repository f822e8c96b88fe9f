#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Forgets the player's league locally.
class CGameCmdResetLeague : public CGameCommand
{
public:
    void Execute() override;
};
