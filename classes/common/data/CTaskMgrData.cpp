/*
 * Keeps the running city tasks filed by area, and starts, finishes and shortens them. StartTask
 * picks the area by task type, or kPremiumArea for a premium start, files the task and then starts
 * it; FinishTask takes it out again before finishing it. A non-premium start also enters
 * m_runningTasks, the list ApplyTimeModifier walks. Snapshots hold just area numbers and task data
 * IDs, so a load looks the tasks up by ID and leaves m_runningTasks empty.
 */
#include "classes/common/data/CTaskMgrData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CTaskDef.h"

#include <algorithm>
#include <memory>

namespace
{
// Drops the pointer wherever it occurs and does nothing when it is absent, so FinishTask can also
// call it on m_runningTasks for a premium task.
void Erase(std::vector<CTaskData*>& tasks, const CTaskData* pTask)
{
    tasks.erase(std::remove(tasks.begin(), tasks.end(), pTask), tasks.end());
}
} // namespace

bool CTaskMgrData::TTaskAreaData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!handler.HasJSON())
        return false;
    handler.SaveProperty("area", area);
    if (!activeTasks.empty())
    {
        CDataSnapshot::CArrayItemHandler active = handler.SaveInnerArray("active");
        for (const CTaskData* pTask : activeTasks)
            active.SaveElement(static_cast<int>(pTask->GetDataID()));
    }
    return true;
}

bool CTaskMgrData::TTaskAreaData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!handler.HasJSON())
        return false;
    handler.LoadProperty("area", area, -1);
    activeTasks.clear();
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CDataSnapshot::CArrayItemHandler active = handler.LoadInnerArray("active");
    for (int i = 0; i < active.Length(); ++i)
    {
        int nDataID = -1;
        if (!active.LoadElement(i, nDataID, -1))
            continue;
        // Tasks are saved by ID alone, so their records must already be findable in the universe
        // being loaded; an ID without a record is logged and dropped, and the rest of the area
        // still loads.
        CTaskData* pTask = pMgr ? pMgr->GetObjData<CTaskData>(pMgr->GetLoadingUniverse(), nDataID) : nullptr;
        if (pTask == nullptr)
        {
            g_pLogFunc("ERROR", "CTaskMgrData::TTaskAreaData::LoadFromSnapshot(): no task record %d", nDataID);
            continue;
        }
        activeTasks.push_back(pTask);
    }
    return true;
}

CTaskMgrData::CTaskMgrData()
{
    BuildAreas();
}

CTaskMgrData::~CTaskMgrData()
{
    CTaskMgrData::Unregister();
}

void CTaskMgrData::BuildAreas()
{
    // Each row is area, category and served task types. No type stands in two rows, so a lookup by
    // type has one answer. kFreeDemolition (2) and kTravel (11) are in no row, and the premium
    // area lists no types: it is reached by its number alone.
    const TTaskAreaData areas[] = {{0, 0, {0, 1}}, {1, 1, {4}},    {2, 1, {9, 10}}, {3, 1, {5}},
                                   {4, 2, {8}},    {5, 2, {6, 7}}, {6, -1, {3}},    {kPremiumArea, -1, {}}};
    m_areas.clear();
    for (const TTaskAreaData& area : areas)
        m_areas[area.area] = area;
}

// BuildAreas runs in the constructor alone, so once the areas are cleared here FindAreaOfType
// finds nothing and a non-premium StartTask is refused.
void CTaskMgrData::Unregister()
{
    if (IsRegistered())
    {
        m_areas.clear();
        m_runningTasks.clear();
    }
    CGameObjectData::Unregister();
}

bool CTaskMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    CDataSnapshot::CArrayItemHandler areas = handler.SaveInnerArray("taskAreas");
    for (const auto& [nArea, area] : m_areas)
        if (!area.activeTasks.empty())
            areas.SaveElement(area);
    return true;
}

bool CTaskMgrData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    m_runningTasks.clear();
    const CDataSnapshot::CArrayItemHandler areas = handler.LoadInnerArray("taskAreas");
    for (int i = 0; i < areas.Length(); ++i)
    {
        TTaskAreaData loaded;
        CDataSnapshot::CObjectItemHandler element = areas.LoadInnerObject(i);
        if (!loaded.LoadFromSnapshot(element))
            continue;
        // Takes over just the task list: category and taskTypes are not in the snapshot and must
        // stay as BuildAreas set them, or FindAreaOfType would no longer find the area.
        TTaskAreaData& area = m_areas[loaded.area];
        area.area = loaded.area;
        area.activeTasks = std::move(loaded.activeTasks);
    }
    return IsRegistered();
}

bool CTaskMgrData::StartTask(CTaskData* pTask, CTaskData::TStartInfo* pInfo)
{
    // Owns the start info from here on, so each early return deletes it; callers must pass one
    // made with new.
    std::unique_ptr<CTaskData::TStartInfo> info(pInfo);
    if (pTask == nullptr || info == nullptr)
        return false;
    if (FindAreaOfTask(pTask) != nullptr)
    {
        g_pLogFunc("ERROR", "CTaskMgrData::StartTask(): task %d is already running", pTask->GetDataID());
        return false;
    }
    const int nType = pTask->GetTaskType();
    TTaskAreaData* pArea = info->premium ? &m_areas[kPremiumArea] : FindAreaOfType(nType);
    if (pArea == nullptr)
    {
        g_pLogFunc("ERROR", "CTaskMgrData::StartTask(): no area serves task type %d", nType);
        return false;
    }
    if (nType == CTaskDef::kConstruction || nType == CTaskDef::kDemolition)
        (void)IGameSound::Get().PlayEffect(nType == CTaskDef::kConstruction ? "FX_CONSTRUCTION" : "FX_DEMOLITION",
                                           false);
    pArea->activeTasks.push_back(pTask);
    pTask->Start(*info);
    if (!info->premium)
        m_runningTasks.push_back(pTask);
    return true;
}

void CTaskMgrData::FinishTask(CTaskData* pTask)
{
    TTaskAreaData* pArea = FindAreaOfTask(pTask);
    if (pArea == nullptr)
        return;
    // Out of the lists first: the finish may demolish the building, and listeners may start the task again.
    Erase(pArea->activeTasks, pTask);
    Erase(m_runningTasks, pTask);
    pTask->Finish();
}

// Searches the regular area that serves the type, then the premium area, which can hold tasks of
// any type: for type 9, area 2 and then area 7. The first match is returned, so a regular task
// wins over a premium one; pOut is added to, not cleared.
CTaskData* CTaskMgrData::FindTaskOfType(int nTaskType, std::vector<CTaskData*>* pOut) const
{
    CTaskData* pFirst = nullptr;
    auto collect = [&](const TTaskAreaData& area)
    {
        for (CTaskData* pTask : area.activeTasks)
        {
            if (pTask->GetTaskType() != nTaskType)
                continue;
            if (pFirst == nullptr)
                pFirst = pTask;
            if (pOut != nullptr)
                pOut->push_back(pTask);
        }
    };
    for (const auto& [nArea, area] : m_areas)
        if (nArea != kPremiumArea && area.taskTypes.count(nTaskType) != 0)
        {
            collect(area);
            break;
        }
    const auto premium = m_areas.find(kPremiumArea);
    if (premium != m_areas.end())
        collect(premium->second);
    return pFirst;
}

CTaskData* CTaskMgrData::GetAreaTasks(int nArea, std::vector<CTaskData*>* pOut) const
{
    const auto it = m_areas.find(nArea);
    if (it == m_areas.end() || it->second.activeTasks.empty())
        return nullptr;
    if (pOut != nullptr)
        pOut->insert(pOut->end(), it->second.activeTasks.begin(), it->second.activeTasks.end());
    return it->second.activeTasks.front();
}

CTaskMgrData::TTaskAreaData* CTaskMgrData::FindAreaOfType(int nTaskType)
{
    for (auto& [nArea, area] : m_areas)
        if (area.taskTypes.count(nTaskType) != 0)
            return &area;
    return nullptr;
}

CTaskMgrData::TTaskAreaData* CTaskMgrData::FindAreaOfTask(const CTaskData* pTask)
{
    for (auto& [nArea, area] : m_areas)
        if (std::find(area.activeTasks.begin(), area.activeTasks.end(), pTask) != area.activeTasks.end())
            return &area;
    return nullptr;
}

// Property 23 concerns every task type whatever the ambit. Otherwise the ambit picks one type, and
// its numbers are not those of EType: ambit 5 means kCardTraining, whose value is 8, while type 5
// is kShopTask.
bool CTaskMgrData::ModifierConcerns(const CModifierDef& modifier, int nTaskType)
{
    if (modifier.GetProp() == 23)
        return true;
    switch (modifier.GetAmbit())
    {
    case 3:
        return nTaskType == CTaskDef::kConstruction;
    case 4:
        return nTaskType == CTaskDef::kResearch;
    case 6:
        return nTaskType == CTaskDef::kPlayerSearch;
    case 5:
        return nTaskType == CTaskDef::kCardTraining;
    default:
        return false;
    }
}

void CTaskMgrData::ApplyTimeModifier(const CModifierDef& modifier, int32_t nStart, int32_t nDuration)
{
    // Walks a copy, so that a change to m_runningTasks while a task handles the modifier, such as
    // FinishTask erasing from it, cannot invalidate the loop.
    const std::vector<CTaskData*> running = m_runningTasks;
    for (CTaskData* pTask : running)
        if (ModifierConcerns(modifier, pTask->GetTaskType()))
            pTask->ApplyTimeModifier(modifier, nStart, nDuration);
}
