#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Gives the player's healthy cards the energy recovered since the last update.
class CGameCmdUpdateEnergyLevels : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
    };

    void Execute() override;
};
