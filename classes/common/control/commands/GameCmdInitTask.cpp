/*
 * Starts a task from start info whose ownership moves along: out of the init info in Init, into
 * the command, and on to the task manager in Execute. CanExecute only reads it.
 */
#include "classes/common/control/commands/GameCmdInitTask.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CTaskMgrData.h"

CGameCmdInitTask::~CGameCmdInitTask() = default;

bool CGameCmdInitTask::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    // This empties the caller's startInfo, so the same info cannot serve a second command.
    m_pStartInfo = std::move(dynamic_cast<const TInitInfo&>(info).startInfo);
    m_pTask = m_pStartInfo ? CommandRecords::Own<CTaskData>(m_pStartInfo->taskID) : nullptr;
    return IsInitialised();
}

int CGameCmdInitTask::CanExecute()
{
    CCityData* pCity = CommandRecords::City();
    CTaskMgrData* pTasks = pCity ? pCity->GetTaskMgrData() : nullptr;
    if (m_pTask == nullptr || pTasks == nullptr)
        return kCannotExecute;
    if (!m_pStartInfo->premium && pTasks->FindAreaOfType(m_pTask->GetTaskType()) == nullptr)
        return kCannotExecute;
    return m_pTask->CanStart(*m_pStartInfo) ? kCanExecute : kCannotExecute;
}

void CGameCmdInitTask::Execute()
{
    CCityData* pCity = CommandRecords::City();
    CTaskMgrData* pTasks = pCity ? pCity->GetTaskMgrData() : nullptr;
    // With no task manager the && stops before release(), so the command still owns the start info
    // and frees it.
    const bool bStarted = pTasks != nullptr && pTasks->StartTask(m_pTask, m_pStartInfo.release());
    SetStatus(bStarted ? kExecuted : kFailed, -1);
}
