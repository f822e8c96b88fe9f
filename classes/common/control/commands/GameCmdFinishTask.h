#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Completes a task whose time has run out: its rewards, its kind's effects, then the quests that became
// available.
class CGameCmdFinishTask : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t taskDataID = -1;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused for a task that is not the player's.
    int CanExecute() override;
    void Execute() override;

private:
    int32_t m_nTaskDataID = -1;
};
