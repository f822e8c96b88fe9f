/*
 * Builds the live objects over a city record and takes them down again. Init makes the managers,
 * then a building object for each building record, and then listens for buildings added to or
 * removed from the record. Removed buildings move to a second list and stay allocated until
 * Release, which deletes both lists and then the managers. The lookups search the current
 * buildings only.
 */
#include "classes/common/game/CCity.h"

#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/data/quest/CHintsMgrData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CEventMgr.h"
#include "classes/common/game/CHintsMgr.h"
#include "classes/common/game/CQuestMgr.h"
#include "classes/common/game/CTaskMgr.h"
#include "classes/common/game/CTutorialMgr.h"

namespace
{
// The manager is returned whether or not its Init succeeds, and a null record is passed on as a
// null definition and record. That is why CCity::Init can use the new managers without null
// checks.
template <typename T> T* MakeManager(CGameObjectData* pRecord)
{
    T* pManager = new T();
    (void)pManager->Init(CGameObject::TInitInfoBase(pRecord ? pRecord->GetDef() : nullptr, pRecord));
    return pManager;
}
} // namespace

CCity::~CCity()
{
    CCity::Release();
    // Release returns early for a city that isn't initialised, so the listeners are disconnected
    // here as well.
    m_removedListener.Disconnect();
    m_addedListener.Disconnect();
}

bool CCity::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    m_bCollectingReward = false;
    // Without a city record the managers are still created, with null records, and no buildings
    // are added.
    const CCityData* pCity = GetCityData();
    m_pTaskMgr = MakeManager<CTaskMgr>(pCity ? pCity->GetTaskMgrData() : nullptr);
    m_pChampionshipMgr = MakeManager<CChampionshipMgr>(pCity ? pCity->GetChampionshipMgrData() : nullptr);
    m_pQuestMgr = MakeManager<CQuestMgr>(pCity ? pCity->GetQuestMgrData() : nullptr);
    m_pTutorialMgr = MakeManager<CTutorialMgr>(pCity ? pCity->GetTutorialMgrData() : nullptr);
    m_pHintsMgr = MakeManager<CHintsMgr>(pCity ? pCity->GetHintsMgrData() : nullptr);
    m_pEventMgr = MakeManager<CEventMgr>(pCity ? pCity->GetEventMgrData() : nullptr);
    if (pCity != nullptr)
        for (const auto& [nDataID, pRecord] : pCity->GetBuildings())
            AddBuildingObject(pRecord);
    // Made after the hints manager, because the next line hands it that manager's OnHintShown
    // event.
    m_pBulletinMgr = MakeManager<CBulletinMgr>(nullptr);
    m_pBulletinMgr->WatchHints(m_pHintsMgr->OnHintShown);
    if (CEventMgrData* pEvents = pCity ? pCity->GetEventMgrData() : nullptr)
        m_pBulletinMgr->WatchEvents(pEvents->OnEventsChanged);
    // Buildings already in the record come in through the loop above; from here on the events keep
    // the list in step.
    m_addedListener.Connect(CCityData::ms_events.BuildingAdded, {this, &CCity::OnBuildingAdded});
    m_removedListener.Connect(CCityData::ms_events.BuildingRemoved, {this, &CCity::OnBuildingRemoved});
    return IsInitialised();
}

void CCity::Release()
{
    if (!IsInitialised())
        return;
    // Disconnected first, so that no building event can change the lists while they are being
    // emptied.
    m_addedListener.Disconnect();
    m_removedListener.Disconnect();
    for (std::vector<CBuilding*>* pList : {&m_buildings, &m_removedBuildings})
    {
        for (CBuilding* pBuilding : *pList)
            delete pBuilding;
        pList->clear();
    }
    CGameObject::Release();
    // The managers go last, so they still exist while the buildings are deleted and the base class
    // is released.
    DeleteManagers();
}

void CCity::DeleteManagers()
{
    delete m_pTaskMgr;
    m_pTaskMgr = nullptr;
    delete m_pChampionshipMgr;
    m_pChampionshipMgr = nullptr;
    delete m_pQuestMgr;
    m_pQuestMgr = nullptr;
    delete m_pTutorialMgr;
    m_pTutorialMgr = nullptr;
    // Deleted before the hints manager, whose event it was given to watch in Init.
    delete m_pBulletinMgr;
    m_pBulletinMgr = nullptr;
    delete m_pHintsMgr;
    m_pHintsMgr = nullptr;
    delete m_pEventMgr;
    m_pEventMgr = nullptr;
}

CCityData* CCity::GetCityData() const
{
    // Gives null both when there is no record and when the record is of another type.
    return dynamic_cast<CCityData*>(GetData());
}

void CCity::AddBuildingObject(CBuildingData* pRecord)
{
    auto* pBuilding = new CBuilding();
    (void)pBuilding->Init(TInitInfoBase(pRecord ? pRecord->GetDef() : nullptr, pRecord));
    m_buildings.push_back(pBuilding);
}

void CCity::OnBuildingAdded(CBuildingData* pRecord)
{
    AddBuildingObject(pRecord);
}

void CCity::OnBuildingRemoved(CBuildingData* pRecord)
{
    for (auto it = m_buildings.begin(); it != m_buildings.end(); ++it)
    {
        if ((*it)->GetData() != pRecord)
            continue;
        // The pointer is copied first because erase invalidates the iterator; the loop must not go
        // on after it, hence the return below.
        CBuilding* pBuilding = *it;
        m_buildings.erase(it);
        pBuilding->Release();
        // The building is released but not deleted, so pointers to it held elsewhere stay valid
        // until the city's Release. Lookups no longer find it.
        m_removedBuildings.push_back(pBuilding);
        return;
    }
}

// Shared by the type and definition lookups, which differ only in the match test.
template <typename Match> bool CCity::CollectBuildings(Match match, std::vector<CBuilding*>* pOut) const
{
    std::vector<CBuilding*> local;
    // With a null pOut the matches go into a local vector, so a caller can ask just whether such a
    // building exists. Two matches then give true and the vector is discarded.
    std::vector<CBuilding*>& found = pOut ? *pOut : local;
    for (CBuilding* pBuilding : m_buildings)
    {
        const CBuildingDef* pDef = pBuilding->GetBuildingDef();
        // Buildings without a definition are skipped, since match takes a reference.
        if (pDef != nullptr && match(*pDef))
            found.push_back(pBuilding);
    }
    return !found.empty();
}

bool CCity::GetBuildingsOfType(int nBuildingType, std::vector<CBuilding*>* pOut) const
{
    return CollectBuildings([nBuildingType](const CBuildingDef& def) { return def.GetType() == nBuildingType; }, pOut);
}

bool CCity::GetBuildingsByDefId(int32_t nDefID, std::vector<CBuilding*>* pOut) const
{
    return CollectBuildings([nDefID](const CBuildingDef& def) { return def.GetID() == nDefID; }, pOut);
}

CBuilding* CCity::GetBuildingByDataId(int32_t nDataID) const
{
    for (CBuilding* pBuilding : m_buildings)
        if (pBuilding->GetData() != nullptr && pBuilding->GetData()->GetDataID() == nDataID)
            return pBuilding;
    return nullptr;
}
