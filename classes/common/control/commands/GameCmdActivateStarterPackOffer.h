#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Starts the countdown of the active starter pack offer; refused without one.
class CGameCmdActivateStarterPackOffer : public CGameCommand
{
public:
    struct SCUInitInfo : public CGameCommand::TInitInfoBase
    {
    };

    int CanExecute() override;
    void Execute() override;
};
