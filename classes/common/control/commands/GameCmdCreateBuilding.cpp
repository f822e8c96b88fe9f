/*
 * Adds a building to the city once its plot, its build task and its costs have been checked. The
 * costs are judged by the first task definition found for the building and the given type, then
 * Execute passes the plot, the building and the premium choice on to the city.
 */
#include "classes/common/control/commands/GameCmdCreateBuilding.h"

#include "classes/common/IGameWorldLink.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameContentMgr.h"

bool CGameCmdCreateBuilding::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_info = dynamic_cast<const TInitInfo&>(info);
    return IsInitialised();
}

int CGameCmdCreateBuilding::CanExecute()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    if (m_info.slotID <= 0 || pContent == nullptr || pPlayer == nullptr || CommandRecords::City() == nullptr)
        return kCannotExecute;
    const auto tasks = pContent->GetTaskDefsOfBuildingAndType(m_info.buildingDefID, m_info.taskType);
    // The test for an empty list must stay first, as front() on an empty container is undefined.
    // With several matching tasks only the first one decides.
    return !tasks.empty() && pPlayer->CanPayTaskCosts(tasks.front(), 0, m_info.premium, nullptr) ? kCanExecute
                                                                                                 : kCannotExecute;
}

void CGameCmdCreateBuilding::Execute()
{
    if (CCityData* pCity = CommandRecords::City())
        (void)pCity->AddBuilding(m_info.slotID, m_info.buildingDefID, m_info.premium);
    // Called after the building is added, so that quests are judged against a city that already
    // has it.
    IGameWorldLink::Get().ActivateAvailableQuests();
    SetStatus(kExecuted, -1);
}
