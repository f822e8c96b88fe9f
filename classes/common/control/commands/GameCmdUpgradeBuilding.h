#pragma once

#include "classes/common/control/commands/CGameCommand.h"

class CBuildingData;

// Starts the next level of a building.
class CGameCmdUpgradeBuilding : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t buildingDataID = -1;
        bool premium = false;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused for a missing building, one whose construction runs, or costs the player cannot pay.
    int CanExecute() override;
    void Execute() override;

private:
    CBuildingData* m_pBuilding = nullptr;
    bool m_bPremium = false;
};
