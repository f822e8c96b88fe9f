/*
 * Keeps the player's city as a set of owned records: buildings in a map by data ID and six
 * managers behind raw pointers. A city is filled either by Init, which builds a stadium and new
 * managers, or by LoadFromSnapshot, after which AfterLoad must fit the buildings to the current
 * content. Buildings then come and go through AddBuilding and RemoveBuilding, which tell listeners
 * through the static ms_events, while construction runs are handed to the task manager. Unregister
 * frees the buildings and managers of a registered city.
 */
#include "classes/common/data/CCityData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/quest/CHintsMgrData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"

// Shared by all city records, so the DetachAll calls in one city's Unregister drop the listeners
// for every city.
CCityData::TCityEvents CCityData::ms_events;

namespace
{
// The order must match the manager arrays in SaveToSnapshot and LoadManagers, which pair key and
// record by index: index 2 joins "questMgr" to m_pQuestMgr. A new manager needs an entry in all
// three places.
const char* const kManagerKeys[] = {"taskMgr", "champMgr", "questMgr", "tutoMgr", "hintsMgr", "eventMgr"};
} // namespace

CCityData::~CCityData()
{
    // Has to run here, while the maps and manager pointers still exist; by the time the base
    // destructor runs, these members are gone.
    CCityData::Unregister();
}

bool CCityData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    auto* pStadium = CGameObjectData::Create<CBuildingData>(
        CBuildingData::TBuildingInitInfo(kFirstBuildingDef, false, kFirstBuildingSlot));
    // Brings the stadium to the state a finished construction leaves (see
    // CConstructionTaskData::OnFinish) without running one. Raising the task as well keeps its
    // level equal to the building's.
    pStadium->LevelUp();
    pStadium->SetState(1);
    if (CTaskData* pConstruction = pStadium->FindTaskOfType(CTaskDef::kConstruction))
        pConstruction->RaiseLevel();
    m_buildings[pStadium->GetDataID()] = pStadium;
    CreateManagers();
    return IsRegistered();
}

void CCityData::CreateManagers()
{
    const TInitInfo info(-1, false);
    m_pTaskMgr = CGameObjectData::Create<CTaskMgrData>(info);
    m_pChampMgr = CGameObjectData::Create<CChampionshipMgrData>(info);
    m_pQuestMgr = CGameObjectData::Create<CQuestMgrData>(CQuestMgrData::QMDInitInfo(-1, false, false));
    m_pTutoMgr = CGameObjectData::Create<CTutorialMgrData>(info);
    m_pHintsMgr = CGameObjectData::Create<CHintsMgrData>(info);
    m_pEventMgr = CGameObjectData::Create<CEventMgrData>(info);
}

bool CCityData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    // Only m_buildings is written; buildings in the removed and disabled sets do not enter the
    // array.
    CDataSnapshot::CArrayItemHandler buildings = handler.SaveInnerArray("buildings");
    for (const auto& [nDataID, pBuilding] : m_buildings)
        buildings.SaveElement(*pBuilding);
    const CGameObjectData* const managers[] = {m_pTaskMgr, m_pChampMgr, m_pQuestMgr,
                                               m_pTutoMgr, m_pHintsMgr, m_pEventMgr};
    for (size_t i = 0; i < std::size(kManagerKeys); ++i)
        if (managers[i] != nullptr)
            handler.SaveProperty(kManagerKeys[i], *managers[i]);
    return true;
}

bool CCityData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    // LoadManagers overwrites the six pointers without looking at them, so managers from an
    // earlier Init or load must be freed first.
    DeleteManagers();
    LoadBuildings(handler);
    LoadManagers(handler);
    return IsRegistered();
}

void CCityData::LoadBuildings(const CDataSnapshot::CObjectItemHandler& handler)
{
    const CDataSnapshot::CDataItemHandler item = handler["buildings"];
    // A save without the key simply brings no buildings and logs nothing.
    if (!item.HasJSON())
        return;
    const CDataSnapshot::CArrayItemHandler buildings(item.GetJSON(), handler.GetSnapshot());
    if (!buildings.HasJSON())
    {
        g_pLogFunc("ERROR", "CCityData::LoadFromSnapshot(): \"buildings\" is not an array");
        return;
    }
    for (int i = 0; i < buildings.Length(); ++i)
    {
        auto* pBuilding = new CBuildingData();
        CDataSnapshot::CObjectItemHandler element = buildings.LoadInnerObject(i);
        // The order matters: the data ID is known only after the load, so the duplicate test comes
        // last. If two elements carry ID 5, the first stays in the map and the second is logged
        // and deleted.
        if (!element.HasJSON() || !pBuilding->LoadFromSnapshot(element) ||
            m_buildings.count(pBuilding->GetDataID()) != 0)
        {
            g_pLogFunc("ERROR", "CCityData::LoadFromSnapshot(): building %d dropped", i);
            delete pBuilding;
            continue;
        }
        m_buildings[pBuilding->GetDataID()] = pBuilding;
    }
}

void CCityData::LoadManagers(const CDataSnapshot::CObjectItemHandler& handler)
{
    // Made with plain new, not Create, because each record is filled either by its own load or,
    // failing that, by Init below.
    m_pTaskMgr = new CTaskMgrData();
    m_pChampMgr = new CChampionshipMgrData();
    m_pQuestMgr = new CQuestMgrData();
    m_pTutoMgr = new CTutorialMgrData();
    m_pHintsMgr = new CHintsMgrData();
    m_pEventMgr = new CEventMgrData();
    CGameObjectData* const managers[] = {m_pTaskMgr, m_pChampMgr, m_pQuestMgr, m_pTutoMgr, m_pHintsMgr, m_pEventMgr};
    for (size_t i = 0; i < std::size(kManagerKeys); ++i)
    {
        CDataSnapshot::CObjectItemHandler manager = handler.LoadInnerObject(kManagerKeys[i]);
        if (manager.HasJSON() && managers[i]->LoadFromSnapshot(manager))
            continue;
        g_pLogFunc("ERROR", "CCityData::LoadFromSnapshot(): \"%s\" missing or unreadable, a new record takes its place",
                   kManagerKeys[i]);
        // The quest manager is initialised with its own info type, as in CreateManagers; the other
        // five take the plain one.
        if (managers[i] == m_pQuestMgr)
            (void)managers[i]->Init(CQuestMgrData::QMDInitInfo(-1, false, false));
        else
            (void)managers[i]->Init(TInitInfo(-1, false));
    }
}

void CCityData::AfterLoad()
{
    if (m_pQuestMgr != nullptr)
        m_pQuestMgr->AfterLoad();
    for (auto it = m_buildings.begin(); it != m_buildings.end();)
    {
        CBuildingData* pBuilding = it->second;
        const CBuildingDef* pDef = pBuilding->GetBuildingDef();
        if (pDef != nullptr && pDef->IsEnabled())
        {
            pBuilding->AddMissingTasks();
            ++it;
            continue;
        }
        if (pDef == nullptr)
            g_pLogFunc("ERROR", "CCityData::AfterLoad(): building %d has no definition %d, set aside",
                       static_cast<int>(pBuilding->GetDataID()), static_cast<int>(pBuilding->GetDefID()));
        // The building leaves the map but stays owned through this set until Unregister deletes
        // it. The iterator continues from what erase returns, since the erased one is no longer
        // valid; only kept buildings use ++it.
        m_disabledBuildings.insert(pBuilding);
        it = m_buildings.erase(it);
    }
}

void CCityData::Unregister()
{
    if (IsRegistered())
    {
        for (auto& [nDataID, pBuilding] : m_buildings)
            delete pBuilding;
        m_buildings.clear();
        for (std::set<CBuildingData*>* pSet : {&m_removedBuildings, &m_disabledBuildings})
        {
            for (CBuildingData* pBuilding : *pSet)
                delete pBuilding;
            pSet->clear();
        }
        // The listeners of the buildings and of the task finishes are let go with the city.
        ms_events.BuildingAdded.DetachAll();
        ms_events.BuildingRemoved.DetachAll();
        ms_events.BuildingStateChanged.DetachAll();
        ms_events.BuildingLevelUp.DetachAll();
        ms_events.TaskFinished.DetachAll();
        DeleteManagers();
    }
    CGameObjectData::Unregister();
}

void CCityData::DeleteManagers()
{
    delete m_pTaskMgr;
    m_pTaskMgr = nullptr;
    delete m_pChampMgr;
    m_pChampMgr = nullptr;
    delete m_pQuestMgr;
    m_pQuestMgr = nullptr;
    delete m_pTutoMgr;
    m_pTutoMgr = nullptr;
    delete m_pHintsMgr;
    m_pHintsMgr = nullptr;
    delete m_pEventMgr;
    m_pEventMgr = nullptr;
}

CBuildingData* CCityData::AddBuilding(int32_t nSlot, int32_t nDefID, bool bPremium)
{
    auto* pBuilding = CGameObjectData::Create<CBuildingData>(CBuildingData::TBuildingInitInfo(nDefID, false, nSlot));
    // The construction starts before the city holds the building: who hears the start sees the city without it.
    if (CTaskData* pConstruction = pBuilding->FindTaskOfType(CTaskDef::kConstruction); pConstruction && m_pTaskMgr)
        (void)m_pTaskMgr->StartTask(pConstruction, new CTaskData::TStartInfo(pConstruction->GetDataID(), bPremium));
    // Reached even when the construction could not start, so the building is added in either case.
    // It enters the map before the event so that listeners can already find it with FindBuilding.
    m_buildings[pBuilding->GetDataID()] = pBuilding;
    ms_events.BuildingAdded.Fire(pBuilding);
    return pBuilding;
}

void CCityData::RemoveBuilding(CBuildingData* pBuilding)
{
    if (pBuilding == nullptr || m_buildings.erase(pBuilding->GetDataID()) == 0)
        return;
    // Listeners get a live object that the city no longer lists. It is parked, not deleted, so
    // pointers to it held elsewhere stay usable until Unregister.
    ms_events.BuildingRemoved.Fire(pBuilding);
    m_removedBuildings.insert(pBuilding);
}

bool CCityData::StartBuildingUpgrade(CBuildingData* pBuilding, bool bPremium)
{
    CTaskData* pConstruction = pBuilding ? pBuilding->FindTaskOfType(CTaskDef::kConstruction) : nullptr;
    // Also covers a null building, for which no task was looked up.
    if (pConstruction == nullptr || m_pTaskMgr == nullptr)
        return false;
    return m_pTaskMgr->StartTask(pConstruction, new CTaskData::TStartInfo(pConstruction->GetDataID(), bPremium));
}

CBuildingData* CCityData::GetHighestBuildingOfType(int nBuildingType) const
{
    CBuildingData* pHighest = nullptr;
    for (const auto& [nDataID, pBuilding] : m_buildings)
    {
        const CBuildingDef* pDef = pBuilding->GetBuildingDef();
        // The strict comparison lets the lowest data ID win a tie: levels 2, 3 and 3 under IDs 4,
        // 7 and 9 give building 7. Null comes back when no building has the type.
        if (pDef && pDef->GetType() == nBuildingType && (!pHighest || pBuilding->GetLevel() > pHighest->GetLevel()))
            pHighest = pBuilding;
    }
    return pHighest;
}

bool CCityData::GetBuildingsByDefId(int32_t nDefID, std::set<CBuildingData*>* pOut) const
{
    std::set<CBuildingData*> local;
    // A caller's set is added to, not cleared, and the result tells whether it ends up non-empty.
    // Pass an empty set if the answer is to concern nDefID alone.
    std::set<CBuildingData*>& found = pOut ? *pOut : local;
    for (const auto& [nDataID, pBuilding] : m_buildings)
        if (pBuilding->GetDefID() == nDefID)
            found.insert(pBuilding);
    return !found.empty();
}

CBuildingData* CCityData::FindBuilding(int32_t nDataID) const
{
    const auto it = m_buildings.find(nDataID);
    return it == m_buildings.end() ? nullptr : it->second;
}

int32_t CCityData::GetTechLevel(int32_t nTechID) const
{
    const CTaskDef* pTaskDef = CGameContentMgr::FindTaskDefByTech(nTechID);
    if (pTaskDef == nullptr)
        return 0;
    std::set<CBuildingData*> buildings;
    GetBuildingsByDefId(pTaskDef->GetBuildingID(), &buildings);
    int32_t nLevel = 0;
    // The best building counts, not the sum: tasks at levels 1 and 3 give 3. With no such building
    // the level stays 0, as for an unknown tech.
    for (const CBuildingData* pBuilding : buildings)
        if (const CTaskData* pTask = pBuilding->GetTaskForDef(pTaskDef->GetID()))
            nLevel = std::max(nLevel, pTask->GetLevel());
    return nLevel;
}

void CCityData::SkipFirstRun()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent == nullptr)
        return;
    // Needs the managers, so call it after Init or a load; a missing manager is passed over.
    if (m_pTutoMgr != nullptr)
        for (const CQuestTutorialActionDef* pAction : pContent->GetTutorialActionDefs())
            m_pTutoMgr->SetActionDone(pAction->GetID());
    if (m_pHintsMgr != nullptr)
        for (const CHintDef* pHint : pContent->GetHintDefs())
            m_pHintsMgr->CompleteHint(pHint->GetID());
}
