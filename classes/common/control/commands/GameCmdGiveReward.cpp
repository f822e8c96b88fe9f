/*
 * Collects one building's shop income. Init keeps only the building's ID; Execute looks the
 * building up and leaves the collected coins in the result.
 */
#include "classes/common/control/commands/GameCmdGiveReward.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CBuildingData.h"

bool CGameCmdGiveReward::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_nBuildingDataID = dynamic_cast<const TInitInfo&>(info).buildingDataID;
    return IsInitialised();
}

void CGameCmdGiveReward::Execute()
{
    CBuildingData* pBuilding = CommandRecords::Own<CBuildingData>(m_nBuildingDataID);
    // A building that is not found gives 0 coins, not a failure.
    m_result.coins = pBuilding ? pBuilding->CollectShopIncome() : 0;
    SetStatus(kExecuted, -1);
}
