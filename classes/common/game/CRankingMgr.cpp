/*
 * Keeps the player's league leaderboard and one leaderboard per game event, shared by clients
 * through the entity storage, and works out the player's own league place. A refresh runs as a
 * chain of awaited answers: find the stored ranking, accept it or recompute it from the top
 * players or event entries, store it, and read it back if the store fails. League chains build
 * into m_pNextRanking and finish in EndLeague; event chains work on the map entry named by
 * m_sEventDataID and finish in EndEvent. Each family has one result object, so only one refresh of
 * a family runs at a time. A league copy and the place are also kept in the local key-value store.
 */
#include "classes/common/game/CRankingMgr.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/common/IContentSettings.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/data/event/CRankingData.h"
#include "classes/common/data/event/CRankingEntity.h"
#include "classes/common/data/event/CRankingEventData.h"
#include "classes/common/data/event/CRankingEventEntityData.h"
#include "classes/common/data/event/RankingFilters.h"
#include "classes/common/game/CEventMgr.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CGameWorld.h"

#include <cjson/cJSON.h>

#include <vector>

namespace
{
// Seconds, counted from the ranking's own update time and not from when it was cached. A copy
// updated at 1,000,000 is used up to 1,086,399 and ignored from 1,086,400.
constexpr int32_t kLocalCopyLifetime = 86400;
constexpr const char* kRankingJson = "rankingJson";
constexpr const char* kPosRanking = "posRanking";

// The cast cuts fractions towards zero, so 3800.9 becomes 3800. A setting read here must fit in 32
// bits.
int32_t Setting(const char* szName, double fDefault)
{
    return static_cast<int32_t>(IGameSettings::Get().GetNumber(szName, fDefault));
}

// Yields an empty string while the data manager or its main data does not exist; the filters are
// then built with that empty name.
std::string Universe()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    return pMain ? pMain->GetGameWorld() : std::string();
}

// May be null, so callers test it before reading or writing.
CKeloKeyValueStore* Store()
{
    return IContentSettings::Get().GetKeyValueStore();
}

// Does nothing without a store. A failed write is only logged, because the local copies are a
// convenience and a refresh can end well without them.
void SaveStore()
{
    if (CKeloKeyValueStore* pStore = Store(); pStore != nullptr && !pStore->SaveToFile())
        g_pLogFunc("WARN", "CRankingMgr: the store could not be written");
}

// Passed when a ranking is created. Any client may find it stale later and save a recomputed one
// over it, which needs write access for all.
SEntityAcl EveryoneReadsAndWrites()
{
    SEntityAcl acl;
    acl.rw.push_back("ALL");
    return acl;
}

// The objects of a reply array, at most nMax of them (the rest dropped with a log line).
std::vector<const cJSON*> ReplyObjects(const cJSON* pReply, int32_t nMax, const char* szWhat)
{
    // The pointers are borrowed from the parsed reply, so the caller has to keep that reply alive
    // until it has finished with them.
    std::vector<const cJSON*> objects;
    const cJSON* pElement = nullptr;
    // A null array makes the loop run zero times, so a missing reply or one that is no array gives
    // an empty list.
    cJSON_ArrayForEach(pElement, (cJSON_IsArray(pReply) ? pReply : nullptr))
    {
        // Counts only the objects kept: skipped elements do not use up the limit.
        if (static_cast<int32_t>(objects.size()) >= nMax)
        {
            g_pLogFunc("WARN", "CRankingMgr: %s beyond %d dropped", szWhat, static_cast<int>(nMax));
            break;
        }
        if (cJSON_IsObject(pElement))
            objects.push_back(pElement);
        else
            g_pLogFunc("WARN", "CRankingMgr: one of the %s is no object; skipped", szWhat);
    }
    return objects;
}

// The new entity's id and the version its creation answer gave, so that the next store of the record is no
// conflict.
template <typename T> void TakeCreated(CKeloLatentResult* pResult, T& record)
{
    // The id has to be taken over, since a later save of the same record addresses the entity by
    // it.
    record.SetID(CAnswerWaits::ValueOf<std::string>(pResult));
    if (const auto* pCreated = dynamic_cast<const CCreatedEntityResult*>(pResult);
        pCreated && pCreated->GetVersion() >= 0)
        record.SetVersion(pCreated->GetVersion());
}

// A new record of T loaded into "TRANSIENT" from the reply element.
template <typename T> T* LoadTransient(const cJSON* pElement)
{
    // The caller receives a bare owning pointer, never null; what the load reports does not change
    // that.
    auto* pRecord = new T();
    CDataSnapshot::CObjectItemHandler item(const_cast<cJSON*>(pElement));
    (void)pRecord->LoadFromSnapshot(CGameDataMgr::kTransientUniverse, item);
    return pRecord;
}
} // namespace

CRankingMgr::~CRankingMgr()
{
    // The qualified name spells out that this class's Release runs: virtual dispatch in a
    // destructor does not reach a derived override.
    CRankingMgr::Release();
}

bool CRankingMgr::Init(const TInitInfoBase& info)
{
    // If the base refuses, the fields stay untouched and the current state is reported, so a
    // ranking already held is not lost by a repeated call.
    if (!CGameObject::Init(info))
        return IsInitialised();
    m_pRanking = nullptr;
    m_iPlayerPosition = 0;
    m_bCreateLeague = false;
    m_bCreateEvent = false;
    m_bRankingRecomputed = false;
    return IsInitialised();
}

// The part before the IsInitialised() check runs on each call, also on a manager never
// initialised, and so must stay harmless when repeated: pointers are nulled and the map cleared.
void CRankingMgr::Release()
{
    // Comes before the deletions, because the awaiting callbacks use the records freed below.
    m_waits.Drop();
    // A refresh cut short is completed as failed, so that its holder is not left with a result
    // that stays pending.
    for (CKeloLatentResult* pResult : {&m_RankingResult, &m_EventRankingResult})
        if (pResult->GetState() == CKeloLatentObject::STATE_PENDING)
            pResult->Complete(false, -1);
    delete m_pNextRanking;
    m_pNextRanking = nullptr;
    // Only cleared, not deleted: the map owns this record too, and the loop below frees it.
    m_pNewEventRanking = nullptr;
    for (auto& [strID, pRanking] : m_EventRankings)
        delete pRanking;
    m_EventRankings.clear();
    if (!IsInitialised())
        return;
    CGameObject::Release();
    delete m_pRanking;
    m_pRanking = nullptr;
}

// Null for an event that was not refreshed, or whose first refresh failed. While a first refresh
// is pending, the record returned may still be unfilled.
CRankingEventData* CRankingMgr::GetEventRanking(const std::string& strEventDataID) const
{
    auto it = m_EventRankings.find(strEventDataID);
    return it == m_EventRankings.end() ? nullptr : it->second;
}

// Guards against a client with a fast clock: its ranking would otherwise look fresh for as long as
// its clock was ahead. With the default 3800 and a clock at 1,000,000, an update at 1,003,800
// passes and one at 1,003,801 does not. The sum is 64-bit so that it cannot overflow.
bool CRankingMgr::IsUpdateBelievable(int32_t nUpdate)
{
    const int64_t nLimit = int64_t{RecordLookup::Now()} + Setting("maxServerTimeDiscrepancy", 3800);
    if (nUpdate <= nLimit)
        return true;
    g_pLogFunc("WARN", "CRankingMgr: a ranking updated at %d, ahead of the server clock, counts as stale",
               static_cast<int>(nUpdate));
    return false;
}

// Uses the first element alone. An empty array, a reply that is no array or a first element that
// is no object gives false before the record is touched.
bool CRankingMgr::LoadFirst(CKeloLatentResult* pResult, CGameObjectData& record)
{
    CJson::Ptr reply = CJson::Parse(CAnswerWaits::ValueOf<std::string>(pResult));
    const cJSON* pFirst = cJSON_IsArray(reply.get()) ? cJSON_GetArrayItem(reply.get(), 0) : nullptr;
    if (!cJSON_IsObject(pFirst))
        return false;
    CDataSnapshot::CObjectItemHandler item(const_cast<cJSON*>(pFirst));
    return record.LoadFromSnapshot(CGameDataMgr::kTransientUniverse, item);
}

// ---- League ranking ----

CKeloLatentResult* CRankingMgr::RefreshRanking()
{
    // Callers arriving during a refresh share its result instead of starting a second chain over
    // the same m_pNextRanking.
    if (m_RankingResult.GetState() == CKeloLatentObject::STATE_PENDING)
        return &m_RankingResult;
    (void)m_RankingResult.Start();
    m_bCreateLeague = false;
    delete m_pNextRanking;
    // The new ranking is built apart from m_pRanking, which stays readable until EndLeague swaps
    // them.
    m_pNextRanking = new CRankingData();
    const std::string strCopy = Store() ? Store()->GetString(kRankingJson, "") : std::string();
    if (!strCopy.empty())
    {
        CJson::Ptr copy = CJson::Parse(strCopy);
        CDataSnapshot::CObjectItemHandler item(copy.get());
        // The copy must load, carry a believable update time and be less than a day old; otherwise
        // the storage is asked.
        if (item.HasJSON() && m_pNextRanking->LoadFromSnapshot(CGameDataMgr::kTransientUniverse, item) &&
            IsUpdateBelievable(m_pNextRanking->GetUpdateTime()) &&
            RecordLookup::Now() < int64_t{m_pNextRanking->GetUpdateTime()} + kLocalCopyLifetime)
        {
            // This path can run through to EndLeague at once, so the result may already be
            // complete when the caller gets it.
            FindPosition();
            return &m_RankingResult;
        }
    }
    QueryLeague(&CRankingMgr::OnLeagueFound);
    return &m_RankingResult;
}

// The handler is a parameter because the same query serves the first lookup and the read-back
// after a failed store, which treat the answer differently.
void CRankingMgr::QueryLeague(void (CRankingMgr::*fnAnswer)(CKeloLatentResult*))
{
    const std::string strFilter = RankingFilters::LeagueRanking(Universe());
    CKeloStorageMgr* pStorage = CAnswerWaits::Storage();
    m_waits.Await(pStorage ? pStorage->FindEntities("ranking", strFilter.c_str(), -1, -1, "", "ASC") : nullptr,
                  [this, fnAnswer](CKeloLatentResult* pResult) { (this->*fnAnswer)(pResult); });
}

void CRankingMgr::OnLeagueFound(CKeloLatentResult* pResult)
{
    const bool bDone = CAnswerWaits::IsDone(pResult);
    if (bDone && LoadFirst(pResult, *m_pNextRanking))
    {
        const int32_t nUpdate = m_pNextRanking->GetUpdateTime();
        // With the default of 86400, a ranking updated at 1,000,000 is still used at 1,086,400 and
        // recomputed from 1,086,401.
        if (!IsUpdateBelievable(nUpdate) ||
            int64_t{nUpdate} + Setting("ranking_updateTime", 86400) < RecordLookup::Now())
        {
            // Makes FindPosition pass over the locally stored place, which belongs to the older
            // list. The loaded record is kept, since its id is needed to save over the same
            // entity.
            m_bRankingRecomputed = true;
            return RecomputeLeague();
        }
        return CacheLeague();
    }
    // "No content" is the normal answer when nothing is stored yet and leads on to creation. Other
    // errors end the refresh, so a passing fault does not create a second leaderboard.
    if (!bDone && CAnswerWaits::ErrorOf(pResult) != KeloServer::HTTP_NO_CONTENT)
        return EndLeague(false);
    // No leaderboard yet (or none readable): build one and create it.
    delete m_pNextRanking;
    m_pNextRanking = CGameObjectData::Create<CRankingData>(CGameObjectData::TInitInfo(-1, true));
    // Makes StoreLeague create an entity instead of saving over one, as this record has no stored
    // id yet.
    m_bCreateLeague = true;
    RecomputeLeague();
}

// The storage sorts and limits, so only the best GetMaxUsers() players travel. The entity type
// chosen here must match the type OnTopFound loads, which is why both ask UsesRankingEntities().
void CRankingMgr::RecomputeLeague()
{
    const char* szType = CRankingData::UsesRankingEntities() ? "rankingEntity" : "sharedProfile";
    const std::string strFilter = RankingFilters::LeaguePointsAbove(Universe(), 0);
    CKeloStorageMgr* pStorage = CAnswerWaits::Storage();
    m_waits.Await(pStorage ? pStorage->FindEntities(szType, strFilter.c_str(), 0, CRankingData::GetMaxUsers(),
                                                    "leaguePoints", "DESC")
                           : nullptr,
                  [this](CKeloLatentResult* pResult) { OnTopFound(pResult); });
}

void CRankingMgr::OnTopFound(CKeloLatentResult* pResult)
{
    // "No content" means no player matched the filter. That is a success: m_pNextRanking is taken
    // as it stands, with nothing stored or cached.
    if (!CAnswerWaits::IsDone(pResult))
        return EndLeague(CAnswerWaits::ErrorOf(pResult) == KeloServer::HTTP_NO_CONTENT);
    CJson::Ptr reply = CJson::Parse(CAnswerWaits::ValueOf<std::string>(pResult));
    const std::vector<const cJSON*> objects = ReplyObjects(reply.get(), CRankingData::GetMaxUsers(), "top players");
    if (!CRankingData::UsesRankingEntities())
    {
        std::vector<CSharedProfileData*> profiles;
        for (const cJSON* pElement : objects)
            profiles.push_back(LoadTransient<CSharedProfileData>(pElement));
        // Profiles are built into rows directly, so the store follows at once; the entity branch
        // below has to await its build first.
        m_pNextRanking->BuildFromProfiles(std::move(profiles));
        return StoreLeague();
    }
    std::vector<CRankingEntity*> entities;
    for (const cJSON* pElement : objects)
        entities.push_back(LoadTransient<CRankingEntity>(pElement));
    m_waits.Await(m_pNextRanking->BuildFromEntities(std::move(entities)),
                  [this](CKeloLatentResult* pBuilt)
                  {
                      if (CAnswerWaits::IsDone(pBuilt))
                          StoreLeague();
                      else
                          EndLeague(false);
                  });
}

// The access list goes only with a creation; a save names the existing entity by its id.
void CRankingMgr::StoreLeague()
{
    CKeloStorageMgr* pStorage = CAnswerWaits::Storage();
    const SEntityAcl acl = EveryoneReadsAndWrites();
    CKeloLatentResult* pStore = nullptr;
    if (pStorage != nullptr && m_bCreateLeague)
        pStore = pStorage->CreateEntity("ranking", m_pNextRanking, &acl);
    else if (pStorage != nullptr)
        pStore = pStorage->SaveEntity("ranking", m_pNextRanking->GetID().c_str(), m_pNextRanking);
    m_waits.Await(pStore, [this](CKeloLatentResult* pResult) { OnLeagueStored(pResult); });
}

void CRankingMgr::OnLeagueStored(CKeloLatentResult* pResult)
{
    if (CAnswerWaits::IsDone(pResult))
    {
        if (m_bCreateLeague)
            TakeCreated(pResult, *m_pNextRanking);
        // Reset once the entity exists, so that the flag speaks only for the store just made.
        m_bCreateLeague = false;
        return CacheLeague();
    }
    // Another client stored its leaderboard first: use that one.
    g_pLogFunc("INFO", "CRankingMgr::OnLeagueStored(): the store failed (%d); reading the ranking back",
               CAnswerWaits::ErrorOf(pResult));
    QueryLeague(&CRankingMgr::OnLeagueReadBack);
}

// Takes whatever ranking is found without checking its age. Going back to a recompute here could
// loop through failing stores without end.
void CRankingMgr::OnLeagueReadBack(CKeloLatentResult* pResult)
{
    if (CAnswerWaits::IsDone(pResult) && LoadFirst(pResult, *m_pNextRanking))
        return CacheLeague();
    EndLeague(false);
}

// Reached with a ranking that agrees with the storage: just loaded, just stored or read back. The
// text written here is what RefreshRanking tries first next time.
void CRankingMgr::CacheLeague()
{
    if (CKeloKeyValueStore* pStore = Store())
    {
        CDataSnapshot::CObjectItemHandler item(*m_pNextRanking);
        std::string strText;
        item.ToString(strText, false);
        pStore->SetString(kRankingJson, strText);
        SaveStore();
    }
    FindPosition();
}

// Tries the cheapest source first: the row in the list, then the place kept locally, then a count
// by the storage. Places start at 1, so a match at index 0 gives 1.
void CRankingMgr::FindPosition()
{
    const std::string strMainDataID = IGameServerInfo::Get().GetLoggedUserProperty("mainDataID");
    const auto& rows = m_pNextRanking->GetRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].first != nullptr && rows[i].first->GetEntityID() == strMainDataID)
        {
            m_iPlayerPosition = static_cast<int>(i) + 1;
            return EndLeague(true);
        }
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CSharedProfileData* pShared = pMgr ? pMgr->GetSharedProfile() : nullptr;
    // A player without league points has no place to look for, so the refresh ends well without a
    // count.
    if (pShared == nullptr || pShared->GetLeaguePoints() < 1)
        return EndLeague(true);
    // -1 stands for "no place stored" and is also the answer without a store. The Store() call in
    // the branch below therefore relies on this value not being -1.
    m_iPlayerPosition = Store() ? Store()->GetInt(kPosRanking, -1) : -1;
    if (!m_bRankingRecomputed && m_iPlayerPosition != -1)
    {
        Store()->SetInt(kPosRanking, m_iPlayerPosition);
        SaveStore();
        return EndLeague(true);
    }
    // The count uses the local player's points, while the check above used the shared profile's.
    // Without a local player the filter falls back to 0.
    const CGamePlayerData* pPlayer = RecordLookup::LocalPlayer();
    const std::string strFilter =
        RankingFilters::LeaguePointsAbove(Universe(), pPlayer ? pPlayer->GetLeaguePoints() : 0);
    CKeloStorageMgr* pStorage = CAnswerWaits::Storage();
    m_waits.Await(pStorage ? pStorage->CountEntities("sharedProfile", strFilter.c_str()) : nullptr,
                  [this](CKeloLatentResult* pResult) { OnPlayersAhead(pResult); });
}

// A failed count fails the whole refresh, so EndLeague drops the new list and the previous one
// stays.
void CRankingMgr::OnPlayersAhead(CKeloLatentResult* pResult)
{
    if (!CAnswerWaits::IsDone(pResult))
        return EndLeague(false);
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CSharedProfileData* pShared = pMgr ? pMgr->GetSharedProfile() : nullptr;
    if (pShared != nullptr && pShared->GetLeaguePoints() >= 1)
    {
        // Suppose the list holds 100. With 250 players counted the place is 251. With 40 counted,
        // the player should have been in the list, so the place becomes 100 plus a small random
        // step, or 103 without a randomizer.
        const int nCount = CAnswerWaits::ValueOf<int>(pResult);
        const int nMaxUsers = CRankingData::GetMaxUsers();
        CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
        // A player missing from an old list is placed just below it.
        m_iPlayerPosition = nCount > nMaxUsers ? nCount + 1 : nMaxUsers + (pRandom ? pRandom->GetRandomInt(3, 9) : 3);
    }
    if (CKeloKeyValueStore* pStore = Store())
    {
        // Kept so that later refreshes can skip the count as long as the ranking has not been
        // recomputed.
        pStore->SetInt(kPosRanking, m_iPlayerPosition);
        SaveStore();
    }
    EndLeague(true);
}

// The single exit of the league chain. Success frees the old ranking, so pointers taken from it
// earlier become invalid; failure frees only the new one. Ownership is settled before Complete, so
// whoever is told of the end finds m_pRanking in its final state.
void CRankingMgr::EndLeague(bool bOk)
{
    if (bOk)
    {
        delete m_pRanking;
        m_pRanking = m_pNextRanking;
    }
    else
        delete m_pNextRanking;
    m_pNextRanking = nullptr;
    m_RankingResult.Complete(bOk, -1);
}

// ---- Event rankings ----

CEventData* CRankingMgr::FindEvent() const
{
    const CEventMgr* pEvents = CGameWorld::GetEventMgr();
    const CEventMgrData* pRecord = pEvents ? pEvents->GetEventMgrData() : nullptr;
    return pRecord ? pRecord->GetEventData(m_sEventDataID) : nullptr;
}

// Looks the record up afresh at each step of the chain. It relies on m_sEventDataID staying the
// same from the start of a refresh to EndEvent.
CRankingEventData* CRankingMgr::CurrentEventRanking() const
{
    return GetEventRanking(m_sEventDataID);
}

CKeloLatentResult* CRankingMgr::RefreshEventRanking(const std::string& strEventDataID)
{
    if (m_EventRankingResult.GetState() == CKeloLatentObject::STATE_PENDING)
        return &m_EventRankingResult;
    (void)m_EventRankingResult.Start();
    // The later steps take no event argument and read this member, so it may change only when no
    // event refresh is pending.
    m_sEventDataID = strEventDataID;
    m_bCreateEvent = false;
    // Stays null when the record existed before this refresh; EndEvent uses that to tell which
    // record it may delete on failure.
    m_pNewEventRanking = nullptr;
    if (CurrentEventRanking() != nullptr)
    {
        CheckEventFreshness();
        return &m_EventRankingResult;
    }
    m_pNewEventRanking = new CRankingEventData();
    const CEventData* pEvent = FindEvent();
    const CEventDef* pDef = pEvent ? pEvent->GetEventDef() : nullptr;
    // Without a positive limit in the definition, the record keeps its own row limit.
    if (pDef != nullptr && pDef->GetRankingMaxEntities() > 0)
        m_pNewEventRanking->SetMaxRows(pDef->GetRankingMaxEntities());
    // Entered before the query, because the answer handlers reach the record through the map.
    m_EventRankings[strEventDataID] = m_pNewEventRanking;
    QueryEvent(&CRankingMgr::OnEventRankingFound);
    return &m_EventRankingResult;
}

void CRankingMgr::QueryEvent(void (CRankingMgr::*fnAnswer)(CKeloLatentResult*))
{
    const std::string strFilter = RankingFilters::EventRanking(Universe(), m_sEventDataID);
    CKeloStorageMgr* pStorage = CAnswerWaits::Storage();
    m_waits.Await(pStorage ? pStorage->FindEntities("rankingEvent", strFilter.c_str(), -1, -1, "", "ASC") : nullptr,
                  [this, fnAnswer](CKeloLatentResult* pResult) { (this->*fnAnswer)(pResult); });
}

// Needs the record to be in the map already. With an update time of 3600 in the definition, a
// ranking from 1,000,000 is recomputed from 1,003,601. An event without a definition is treated
// like a finished one: what is held is accepted.
void CRankingMgr::CheckEventFreshness()
{
    const CEventData* pEvent = FindEvent();
    const CEventDef* pDef = pEvent ? pEvent->GetEventDef() : nullptr;
    const int32_t nUpdate = CurrentEventRanking()->GetUpdateTime();
    // The ranking of a finished event is never recomputed.
    if (pDef != nullptr && !pEvent->IsOver() &&
        (!IsUpdateBelievable(nUpdate) || int64_t{nUpdate} + pDef->GetRankingUpdateTime() < RecordLookup::Now()))
        return RecomputeEvent();
    EndEvent(true);
}

void CRankingMgr::OnEventRankingFound(CKeloLatentResult* pResult)
{
    const bool bDone = CAnswerWaits::IsDone(pResult);
    // A stored ranking still has to pass the same age check as one already in memory.
    if (bDone && LoadFirst(pResult, *CurrentEventRanking()))
        return CheckEventFreshness();
    if (!bDone && CAnswerWaits::ErrorOf(pResult) != KeloServer::HTTP_NO_CONTENT)
        return EndEvent(false);
    CRankingEventData::TREDInitInfo info;
    // Reached when nothing is stored or the answer could not be loaded: the record is set up for
    // this event and later created, not saved.
    info.eventID = m_sEventDataID;
    (void)CurrentEventRanking()->Init(info);
    m_bCreateEvent = true;
    RecomputeEvent();
}

// The clock is synchronised before the entries are asked for, with the same allowance
// IsUpdateBelievable uses. If that fails, no ranking is built.
void CRankingMgr::RecomputeEvent()
{
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    m_waits.Await(pServer ? pServer->SynchronizeTimestamp(Setting("maxServerTimeDiscrepancy", 3800)) : nullptr,
                  [this](CKeloLatentResult* pResult) { OnTimeSynced(pResult); });
}

void CRankingMgr::OnTimeSynced(CKeloLatentResult* pResult)
{
    // Looked up again because an answer may arrive much later than the request, and the event may
    // be gone by then; that ends the refresh as failed.
    const CEventData* pEvent = FindEvent();
    const CEventDef* pDef = pEvent ? pEvent->GetEventDef() : nullptr;
    if (!CAnswerWaits::IsDone(pResult) || pDef == nullptr)
        return EndEvent(false);
    const std::string strFilter = RankingFilters::EventEntriesAbove(Universe(), 0, m_sEventDataID);
    CKeloStorageMgr* pStorage = CAnswerWaits::Storage();
    m_waits.Await(pStorage ? pStorage->FindEntities("gameEventData", strFilter.c_str(), 0,
                                                    pDef->GetRankingMaxEntities(), "amount", "DESC")
                           : nullptr,
                  [this](CKeloLatentResult* pFound) { OnEntriesFound(pFound); });
}

void CRankingMgr::OnEntriesFound(CKeloLatentResult* pResult)
{
    const bool bDone = CAnswerWaits::IsDone(pResult);
    // Unlike the league, "no content" does not end the chain here: the reply stays null, the entry
    // list is empty, and a ranking without entries is built and stored.
    if (!bDone && CAnswerWaits::ErrorOf(pResult) != KeloServer::HTTP_NO_CONTENT)
        return EndEvent(false);
    CJson::Ptr reply = bDone ? CJson::Parse(CAnswerWaits::ValueOf<std::string>(pResult)) : nullptr;
    const CEventData* pEvent = FindEvent();
    const CEventDef* pDef = pEvent ? pEvent->GetEventDef() : nullptr;
    // Falls back to the default row count if the definition is missing or has no positive limit,
    // as a limit of 0 would drop every entry.
    const int32_t nMax =
        pDef && pDef->GetRankingMaxEntities() > 0 ? pDef->GetRankingMaxEntities() : CRankingEventData::kDefaultMaxRows;
    std::vector<CRankingEventEntityData*> entries;
    for (const cJSON* pElement : ReplyObjects(reply.get(), nMax, "event entries"))
        entries.push_back(LoadTransient<CRankingEventEntityData>(pElement));
    m_waits.Await(CurrentEventRanking()->BuildRanking(std::move(entries)),
                  [this](CKeloLatentResult* pBuilt)
                  {
                      if (CAnswerWaits::IsDone(pBuilt))
                          StoreEvent();
                      else
                          EndEvent(false);
                  });
}

// m_bCreateEvent decides between a new entity and a save under the loaded id, as in StoreLeague.
void CRankingMgr::StoreEvent()
{
    CRankingEventData* pRanking = CurrentEventRanking();
    CKeloStorageMgr* pStorage = CAnswerWaits::Storage();
    const SEntityAcl acl = EveryoneReadsAndWrites();
    CKeloLatentResult* pStore = nullptr;
    if (pStorage != nullptr && m_bCreateEvent)
        pStore = pStorage->CreateEntity("rankingEvent", pRanking, &acl);
    else if (pStorage != nullptr)
        pStore = pStorage->SaveEntity("rankingEvent", pRanking->GetID().c_str(), pRanking);
    m_waits.Await(pStore, [this](CKeloLatentResult* pResult) { OnEventStored(pResult); });
}

void CRankingMgr::OnEventStored(CKeloLatentResult* pResult)
{
    if (CAnswerWaits::IsDone(pResult))
    {
        if (m_bCreateEvent)
            TakeCreated(pResult, *CurrentEventRanking());
        m_bCreateEvent = false;
        return EndEvent(true);
    }
    g_pLogFunc("INFO", "CRankingMgr::OnEventStored(): the store failed (%d); reading the ranking back",
               CAnswerWaits::ErrorOf(pResult));
    // The store may have failed because another client stored its ranking first, so the stored one
    // is fetched over the record built here.
    QueryEvent(&CRankingMgr::OnEventReadBack);
}

// Ends the refresh either way, without an age check, so a failing store cannot start another
// round.
void CRankingMgr::OnEventReadBack(CKeloLatentResult* pResult)
{
    EndEvent(CAnswerWaits::IsDone(pResult) && LoadFirst(pResult, *CurrentEventRanking()));
}

// The single exit of the event chain. A record made by this refresh is removed on failure, so the
// next call starts again with a query; one that was there before stays in the map. Erasing and
// deleting go together, or the map would keep a dangling pointer.
void CRankingMgr::EndEvent(bool bOk)
{
    if (!bOk && m_pNewEventRanking != nullptr)
    {
        m_EventRankings.erase(m_sEventDataID);
        delete m_pNewEventRanking;
    }
    m_pNewEventRanking = nullptr;
    m_EventRankingResult.Complete(bOk, -1);
}
