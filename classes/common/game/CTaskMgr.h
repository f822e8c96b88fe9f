#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/game/CGameObject.h"

class CTaskData;
class CTaskMgrData;

// Finishes the city's tasks when they are due: every second it looks at every filed task, and when a task's
// times change it looks at that task at once; a due task gets the finish command.
class CTaskMgr : public CGameObject
{
public:
    ~CTaskMgr() override;

    bool Init(const TInitInfoBase& info) override;
    void Release() override;
    void Tick() override;

    CTaskMgrData* GetTaskMgrData() const;
    void OnTaskTimesChanged(CTaskData* pTask);

private:
    static void FinishIfDue(const CTaskData* pTask);

    TEventListener<CTaskData*> m_timesListener;
};
