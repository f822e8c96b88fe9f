#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Moves the player's next league day to the league's current day + 1.
class CGameCmdUpdateNextDayLeague : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
    };

    int CanExecute() override;
    void Execute() override;
};
