/*
 * Keeps the player's event records, brings in new ones from the server and sorts them for display.
 * m_events owns the records; the active, completed and past lists hold borrowed pointers that
 * SortEvents rebuilds from it. RefreshActiveEvents starts a query whose answer adds records, sorts
 * them, completes the shared result and then fires the signal. The first refresh that finds a time
 * manager also registers the object for Tick, which re-sorts when an event changes state and keeps
 * rankings up to date. Snapshots store the records, not the lists.
 */
#include "classes/common/data/CEventMgrData.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/common/IGameServiceLink.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/data/event/CServerActiveEventData.h"
#include "classes/common/data/event/RankingFilters.h"

#include <cjson/cJSON.h>

namespace
{
} // namespace

CEventMgrData::~CEventMgrData()
{
    // Unregister already deletes the records and empties the map, so the call after it finds
    // nothing to delete twice.
    CEventMgrData::Unregister();
    DeleteEvents();
}

void CEventMgrData::Unregister()
{
    // The waiting callbacks hold this object's address, so they are dropped before anything else
    // is taken down.
    m_waits.Drop();
    // The service's time manager may be gone before the record: ask for it now.
    CKeloTimeMgr* pTimeMgr = m_bTicking ? IGameServiceLink::Get().GetTimeMgr() : nullptr;
    if (pTimeMgr != nullptr)
        pTimeMgr->RemoveTickableObj(this);
    m_bTicking = false;
    // A refresh still under way is ended as failed, so whoever waits on it gets an answer.
    if (m_refreshResult.GetState() == CKeloLatentObject::STATE_PENDING)
        m_refreshResult.Complete(false, -1);
    DeleteEvents();
    CGameObjectData::Unregister();
}

void CEventMgrData::DeleteEvents()
{
    // The lists go first because they point to the records deleted below.
    m_active.clear();
    m_completed.clear();
    m_past.clear();
    for (auto& [strKey, pRecord] : m_events)
        delete pRecord;
    m_events.clear();
}

CEventData* CEventMgrData::GetEventData(const std::string& strEventID) const
{
    auto it = m_events.find(strEventID);
    return it == m_events.end() ? nullptr : it->second;
}

bool CEventMgrData::HasActiveEvent() const
{
    // Asks the records themselves through IsNew, whichever list they are in; m_active plays no
    // part.
    for (const auto& [strKey, pRecord] : m_events)
        if (pRecord->IsNew())
            return true;
    return false;
}

void CEventMgrData::CollectEvent(const std::string& strEventID)
{
    CEventData* pRecord = GetEventData(strEventID);
    if (pRecord == nullptr)
        return;
    // The mark must be set before sorting: a collected record no longer counts as collectable and
    // moves to the past or active list. An unknown ID changes nothing and fires no signal.
    pRecord->MarkCollected();
    SortEvents();
    OnEventsChanged.Fire(this);
}

void CEventMgrData::MarkAllSeen()
{
    for (auto& [strKey, pRecord] : m_events)
        pRecord->SetSeen();
}

// ---- Refresh ----

CKeloLatentResult* CEventMgrData::RefreshActiveEvents()
{
    // Callers during a running refresh share its result, and no second query is sent.
    if (m_refreshResult.GetState() == CKeloLatentObject::STATE_PENDING)
        return &m_refreshResult;
    (void)m_refreshResult.Start();
    QueryActiveEvents();
    // The flag prevents a second registration. Without a time manager it stays false, and the next
    // refresh tries again.
    if (CKeloTimeMgr* pTimeMgr = m_bTicking ? nullptr : IGameServiceLink::Get().GetTimeMgr())
    {
        pTimeMgr->AddTickableObj(this);
        m_bTicking = true;
    }
    return &m_refreshResult;
}

void CEventMgrData::QueryActiveEvents()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    // Without main data the filter is built with an empty game world.
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    const std::string strFilter =
        RankingFilters::ActiveEvents(pMain ? pMain->GetGameWorld() : std::string(), RecordLookup::Now());
    CKeloStorageMgr* pStorage = CAnswerWaits::Storage();
    m_waits.Await(pStorage ? pStorage->FindEntities("gameEvent", strFilter.c_str(), -1, -1, "", "ASC") : nullptr,
                  [this](CKeloLatentResult* pResult) { OnActiveEventsFound(pResult); });
}

void CEventMgrData::OnActiveEventsFound(CKeloLatentResult* pResult)
{
    const bool bDone = CAnswerWaits::IsDone(pResult);
    // "No content" is an ordinary answer meaning no events: it goes on with a null reply and ends
    // as a success. Other errors leave the records and lists as they were.
    if (!bDone && CAnswerWaits::ErrorOf(pResult) != KeloServer::HTTP_NO_CONTENT)
    {
        g_pLogFunc("WARN", "CEventMgrData::OnActiveEventsFound(): the event query failed (%d)",
                   CAnswerWaits::ErrorOf(pResult));
        m_refreshResult.Complete(false, -1);
        return;
    }
    CJson::Ptr reply = bDone ? CJson::Parse(CAnswerWaits::ValueOf<std::string>(pResult)) : nullptr;
    const cJSON* pElement = nullptr;
    // Anything but an array is replaced by null, over which the loop runs zero times.
    cJSON_ArrayForEach(pElement, (cJSON_IsArray(reply.get()) ? reply.get() : nullptr))
    {
        if (!cJSON_IsObject(pElement))
        {
            g_pLogFunc("WARN", "CEventMgrData::OnActiveEventsFound(): an event that is no object skipped");
            continue;
        }
        CServerActiveEventData active;
        CDataSnapshot::CObjectItemHandler item(const_cast<cJSON*>(pElement));
        (void)active.LoadFromSnapshot(CGameDataMgr::kTransientUniverse, item);
        AddActiveEvent(active);
    }
    // Sorted before completing and firing, so that listeners find the new lists. Held records that
    // the reply doesn't name are kept.
    SortEvents();
    m_refreshResult.Complete(true, -1);
    OnEventsRefreshed.Fire(this);
}

void CEventMgrData::AddActiveEvent(const CServerActiveEventData& active)
{
    const std::string& strKey = active.GetID();
    // A known event keeps its record, so the player's progress isn't overwritten by a refresh.
    if (m_events.count(strKey) != 0)
        return;
    if (RecordLookup::FindDef<CEventDef>(active.GetEventDefID()) == nullptr)
    {
        g_pLogFunc("WARN", "CEventMgrData::AddActiveEvent(): event %s names no definition %d; skipped", strKey.c_str(),
                   static_cast<int>(active.GetEventDefID()));
        return;
    }
    CEventData::TEDInitInfo info;
    info.defID = active.GetEventDefID();
    info.transient = false;
    // The record takes the player's event modifier off the end itself.
    info.start = active.GetStartTime();
    info.end = active.GetServerEndTime();
    info.key = strKey;
    m_events[strKey] = CGameObjectData::Create<CEventData>(info);
}

void CEventMgrData::SortEvents()
{
    m_active.clear();
    m_completed.clear();
    m_past.clear();
    for (auto& [strKey, pRecord] : m_events)
    {
        // An uncollected record is collectable once its goal is reached, or when it isn't running
        // and reached at least one reward step. So a finished event short of its goal goes to
        // completed with a step and to past without one; a running one short of its goal stays
        // active.
        const bool bCollectable =
            !pRecord->IsCollected() &&
            (pRecord->IsGoalReached() || (!pRecord->IsRunning() && pRecord->HasReachedRewardStep()));
        if (bCollectable)
            m_completed.push_back(pRecord);
        else if (pRecord->IsOver())
            m_past.push_back(pRecord);
        else
            m_active.push_back(pRecord);
    }
}

void CEventMgrData::Tick()
{
    for (CEventData* pRecord : m_active)
        if (pRecord->IsGoalReached() || pRecord->IsOver())
        {
            SortEvents();
            OnEventsChanged.Fire(this);
            // SortEvents has just rebuilt the list this loop walks, so going on would use invalid
            // iterators. One sort covers the other records too.
            break;
        }
    // Walks a copy, so a change to m_active during the calls can't break the loop.
    for (CEventData* pRecord : std::vector<CEventData*>(m_active))
        pRecord->SyncRanking();
    // Covers the whole map, since records that stopped running may be in any list. The second test
    // holds back repeated requests on later ticks.
    for (auto& [strKey, pRecord] : m_events)
        if (!pRecord->IsRunning() && !pRecord->IsFinalPositionAsked())
            pRecord->RequestRankingPosition(true);
}

// ---- Stored form ----

bool CEventMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    CDataSnapshot::CArrayItemHandler events = handler.SaveInnerArray("eventDatas");
    for (const auto& [strKey, pRecord] : m_events)
    {
        // Each element pairs the map key with its record, the two names LoadFromSnapshot looks
        // for.
        CDataSnapshot::CObjectItemHandler item = events.SaveInnerObject();
        item.SaveProperty("eventID", strKey.c_str());
        CDataSnapshot::CObjectItemHandler record = item.SaveInnerObject("eventData");
        pRecord->SaveToSnapshot(record);
    }
    return true;
}

bool CEventMgrData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    if (!bResult)
        return bResult;
    const int32_t nLifetime = static_cast<int32_t>(IGameSettings::Get().GetNumber("eventsMaxLifetime", 1209600.0));
    const cJSON* pEvents = cJSON_GetObjectItemCaseSensitive(handler.GetJSON(), "eventDatas");
    const cJSON* pElement = nullptr;
    cJSON_ArrayForEach(pElement, (cJSON_IsArray(pEvents) ? pEvents : nullptr))
    {
        const cJSON* pKey = cJSON_GetObjectItemCaseSensitive(pElement, "eventID");
        const std::string strKey = cJSON_IsString(pKey) && pKey->valuestring ? pKey->valuestring : "";
        CDataSnapshot::CObjectItemHandler item(cJSON_GetObjectItemCaseSensitive(pElement, "eventData"),
                                               handler.GetSnapshot());
        // From here the record must end in Keep, which takes ownership, or be deleted.
        auto* pRecord = new CEventData();
        if (!item.HasJSON() || !pRecord->LoadFromSnapshot(item))
        {
            g_pLogFunc("WARN", "CEventMgrData::LoadFromSnapshot(): event %s could not be read; dropped",
                       strKey.c_str());
            delete pRecord;
            continue;
        }
        // The sum is made in 64 bits so that a late end time can't overflow. With end 1000000 and
        // the default lifetime, the record is kept while the time is below 2209600 and dropped
        // from then on.
        if (RecordLookup::Now() < int64_t{pRecord->GetEndTime()} + nLifetime)
            Keep(strKey, pRecord);
        else
        {
            // The cache entry is found by the record's key, so it must be cleared before the
            // record is deleted.
            CEventData::ForgetPositionCache(pRecord->GetKey());
            delete pRecord;
        }
    }
    return bResult;
}

void CEventMgrData::Keep(const std::string& strEventID, CEventData* pRecord)
{
    // A new key yields a null pointer, which delete ignores. An older record under the same key is
    // replaced and deleted, unless it is the very same object.
    CEventData*& pHeld = m_events[strEventID];
    if (pHeld != pRecord)
        delete pHeld;
    pHeld = pRecord;
}
