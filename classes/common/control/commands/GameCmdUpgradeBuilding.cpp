/*
 * Looks the building up once in Init and keeps the pointer; CanExecute checks its construction
 * task and the cost, and Execute hands it to the city. Execute does not test the building itself,
 * so CanExecute has to pass first.
 */
#include "classes/common/control/commands/GameCmdUpgradeBuilding.h"

#include "classes/common/IGameWorldLink.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CTaskData.h"

bool CGameCmdUpgradeBuilding::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    const auto& upgradeInfo = dynamic_cast<const TInitInfo&>(info);
    m_pBuilding = CommandRecords::Own<CBuildingData>(upgradeInfo.buildingDataID);
    m_bPremium = upgradeInfo.premium;
    return IsInitialised();
}

int CGameCmdUpgradeBuilding::CanExecute()
{
    const CTaskData* pConstruction = m_pBuilding ? m_pBuilding->FindTaskOfType(CTaskDef::kConstruction) : nullptr;
    // The construction task must exist and stand idle. A null building also ends here, so the line
    // below can use the pointer.
    if (pConstruction == nullptr || pConstruction->IsRunning() || CommandRecords::City() == nullptr)
        return kCannotExecute;
    return m_pBuilding->CanPayUpgrade(m_bPremium) ? kCanExecute : kCannotExecute;
}

void CGameCmdUpgradeBuilding::Execute()
{
    if (CCityData* pCity = CommandRecords::City())
        (void)pCity->StartBuildingUpgrade(m_pBuilding, m_bPremium);
    IGameWorldLink::Get().ActivateAvailableQuests();
    SetStatus(kExecuted, -1);
}
