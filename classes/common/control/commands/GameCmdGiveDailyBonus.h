#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Gives the day's bonus with its streak, and starts the day of the duel and blackboard counters. Refused unless
// the bonus is due, so a second one grants nothing.
class CGameCmdGiveDailyBonus : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
    };

    int CanExecute() override;
    void Execute() override;
};
