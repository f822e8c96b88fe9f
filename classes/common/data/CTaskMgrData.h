#pragma once

#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/CTaskData.h"

#include <map>
#include <set>
#include <vector>

class CModifierDef;

// The city's task areas: which tasks run, sorted by the task bar tab that lists them, and the tasks started in
// this run of the game (which time modifiers activated now may shorten). It starts and finishes the tasks.
class CTaskMgrData : public CGameObjectData
{
public:
    // One area: the task types it serves and its running tasks (owned by their buildings).
    class TTaskAreaData : public IStorableObject
    {
    public:
        TTaskAreaData() = default;
        TTaskAreaData(int nArea, int nCategory, std::set<int> types)
            : area(nArea), category(nCategory), taskTypes(std::move(types))
        {
        }
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;

        int area = -1;
        int category = -1;
        std::set<int> taskTypes;
        std::vector<CTaskData*> activeTasks;
    };

    static constexpr int kPremiumArea = 7;

    CTaskMgrData();
    ~CTaskMgrData() override;

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    void Unregister() override;

    // Files the task in its area and starts it; false (and nothing started) for a task already filed or a
    // non-premium start of a type no area serves. The start info is deleted in every case.
    bool StartTask(CTaskData* pTask, CTaskData::TStartInfo* pInfo);
    // Finishes a filed task; a task in no area is left alone.
    void FinishTask(CTaskData* pTask);
    CTaskData* FindTaskOfType(int nTaskType, std::vector<CTaskData*>* pOut = nullptr) const;
    CTaskData* GetAreaTasks(int nArea, std::vector<CTaskData*>* pOut = nullptr) const;
    TTaskAreaData* FindAreaOfType(int nTaskType);
    TTaskAreaData* FindAreaOfTask(const CTaskData* pTask);
    // Shortens the tasks started in this run that the modifier concerns.
    void ApplyTimeModifier(const CModifierDef& modifier, int32_t nStart, int32_t nDuration);

    const std::map<int, TTaskAreaData>& GetAreas() const { return m_areas; }
    const std::vector<CTaskData*>& GetRunningTasks() const { return m_runningTasks; }

private:
    static bool ModifierConcerns(const CModifierDef& modifier, int nTaskType);
    void BuildAreas();

    std::map<int, TTaskAreaData> m_areas;
    std::vector<CTaskData*> m_runningTasks;
};
