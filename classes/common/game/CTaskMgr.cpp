/*
 * Sends a finish command for running tasks whose progress has reached 1. Two paths lead to the
 * same check: the tick walks the active tasks filed under the record's areas, and the city data's
 * time event passes in a single task. The task is not altered here; the command manager receives
 * the command that ends it.
 */
#include "classes/common/game/CTaskMgr.h"

#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdFinishTask.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskMgrData.h"

CTaskMgr::~CTaskMgr()
{
    CTaskMgr::Release();
    // Release returns early on an object that is not initialised, so the listener is disconnected
    // here as well.
    m_timesListener.Disconnect();
}

bool CTaskMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    SetTickEnabled(true);
    m_timesListener.Connect(CCityData::ms_events.OnTaskTimeChanged, {this, &CTaskMgr::OnTaskTimesChanged});
    return IsInitialised();
}

void CTaskMgr::Release()
{
    if (!IsInitialised())
        return;
    m_timesListener.Disconnect();
    CGameObject::Release();
}

CTaskMgrData* CTaskMgr::GetTaskMgrData() const
{
    return dynamic_cast<CTaskMgrData*>(GetData());
}

void CTaskMgr::Tick()
{
    const CTaskMgrData* pRecord = GetTaskMgrData();
    if (pRecord == nullptr)
        return;
    for (const auto& [nArea, area] : pRecord->GetAreas())
    {
        // The finish command takes tasks out of the area while the walk goes on.
        const std::vector<CTaskData*> tasks = area.activeTasks;
        for (const CTaskData* pTask : tasks)
            FinishIfDue(pTask);
    }
}

void CTaskMgr::OnTaskTimesChanged(CTaskData* pTask)
{
    FinishIfDue(pTask);
}

void CTaskMgr::FinishIfDue(const CTaskData* pTask)
{
    CGameCmdMgr* pCmdMgr = CGameCmdMgr::GetInstance();
    // Progress is a fraction: at 0.99 the task waits for a later check, at 1.0 it gets the
    // command.
    if (pCmdMgr == nullptr || pTask == nullptr || !pTask->IsRunning() || pTask->GetProgress() < 1.0f)
        return;
    CGameCmdFinishTask::TInitInfo info;
    info.taskDataID = pTask->GetDataID();
    (void)pCmdMgr->AddCommand<CGameCmdFinishTask>(info);
}
