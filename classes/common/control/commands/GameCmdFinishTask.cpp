/*
 * Finishes one of the player's tasks through the city's task manager. The command keeps the data
 * ID, not a pointer, so CanExecute and Execute each look the records up anew.
 */
#include "classes/common/control/commands/GameCmdFinishTask.h"

#include "classes/common/IGameWorldLink.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskMgrData.h"

bool CGameCmdFinishTask::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_nTaskDataID = dynamic_cast<const TInitInfo&>(info).taskDataID;
    return IsInitialised();
}

int CGameCmdFinishTask::CanExecute()
{
    return CommandRecords::Own<CTaskData>(m_nTaskDataID) != nullptr && CommandRecords::City() != nullptr
               ? kCanExecute
               : kCannotExecute;
}

void CGameCmdFinishTask::Execute()
{
    CTaskData* pTask = CommandRecords::Own<CTaskData>(m_nTaskDataID);
    CCityData* pCity = CommandRecords::City();
    if (pTask != nullptr && pCity != nullptr && pCity->GetTaskMgrData() != nullptr)
        pCity->GetTaskMgrData()->FinishTask(pTask);
    // Comes after FinishTask, so that the quest check sees the task already finished.
    IGameWorldLink::Get().ActivateAvailableQuests();
    SetStatus(kExecuted, -1);
}
