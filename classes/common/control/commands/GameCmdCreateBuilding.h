#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Puts a new building on a city plot and starts its construction.
class CGameCmdCreateBuilding : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t slotID = -1;
        int32_t buildingDefID = -1;
        bool premium = false;
        // The task type whose first definition gives the build costs.
        int32_t taskType = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused for a plot of 0 or less, a building without a task of the type, or costs the player cannot pay.
    int CanExecute() override;
    void Execute() override;

private:
    TInitInfo m_info;
};
