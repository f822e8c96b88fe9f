/*
 * Finishes a building's running tasks and then starts its demolition. Execute looks up the
 * building and the city's task manager afresh; without either of them it changes nothing and still
 * reports executed. The order is fixed: tasks first, then the item, then the demolition.
 */
#include "classes/common/control/commands/GameCmdDemolishBuilding.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskMgrData.h"

namespace
{
constexpr int32_t kDemolitionItem = 126;
} // namespace

bool CGameCmdDemolishBuilding::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_info = dynamic_cast<const TInitInfo&>(info);
    return IsInitialised();
}

int CGameCmdDemolishBuilding::CanExecute()
{
    const CBuildingData* pBuilding = CommandRecords::Own<CBuildingData>(m_info.buildingDataID);
    if (pBuilding == nullptr || pBuilding->GetState() == 3 || pBuilding->GetState() == 4)
        return kCannotExecute;
    return pBuilding->IsDestructible(m_info.useItem) ? kCanExecute : kCannotExecute;
}

void CGameCmdDemolishBuilding::Execute()
{
    CBuildingData* pBuilding = CommandRecords::Own<CBuildingData>(m_info.buildingDataID);
    CCityData* pCity = CommandRecords::City();
    CTaskMgrData* pTasks = pCity ? pCity->GetTaskMgrData() : nullptr;
    if (pBuilding != nullptr && pTasks != nullptr)
    {
        // Collected first so that the loop finishing the tasks does not walk the building's own
        // task map, which FinishTask might change.
        std::vector<CTaskData*> running;
        // A task counts as running when its finish time is above 0; the others are left alone.
        for (const auto& [nDefID, pTask] : pBuilding->GetTasks())
            if (pTask->GetFinishTS() > 0)
                running.push_back(pTask);
        for (CTaskData* pTask : running)
        {
            pTask->ResetTimes();
            pTasks->FinishTask(pTask);
        }
        // The item is spent past the record checks, so a run without a building costs nothing.
        if (CGamePlayerData* pPlayer = CommandRecords::Player(); pPlayer && m_info.useItem)
            pPlayer->SpendResource(kDemolitionItem, 1);
        pBuilding->StartDemolition(m_info.useItem);
    }
    SetStatus(kExecuted, -1);
}
