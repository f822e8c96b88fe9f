#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Starts the demolition of a building: its running tasks finish first with their rewards; with the demolition
// item the demolition is a premium start that ends at once.
class CGameCmdDemolishBuilding : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t buildingDataID = -1;
        bool useItem = false;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused for a missing building, one that may not be demolished (or without the item when asked), and one
    // already being demolished or gone.
    int CanExecute() override;
    void Execute() override;

private:
    TInitInfo m_info;
};
