/*
 * Keeps the record of one game event and, when it is ranked, a matching entry on the server. Flags
 * tell which server step is due: create, find or load the entry, then save a changed amount.
 * SyncRanking has to be called repeatedly, since one call starts at most one of these steps and
 * the answer handler sets the flags for the next. The ranking position is requested separately, by
 * counting the entries above the own amount, and is cached with its request time in the key-value
 * store.
 */
#include "classes/common/data/event/CEventData.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/common/IContentSettings.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/event/CRankingEventEntityData.h"
#include "classes/common/data/event/CServerActiveEventData.h"
#include "classes/common/data/event/RankingFilters.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cstdint>

namespace
{
constexpr const char* kEntryType = "gameEventData";

std::string Universe()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    return pMain ? pMain->GetGameWorld() : std::string(CGameDataMgr::kDefaultGameWorld);
}

CKeloKeyValueStore* Store()
{
    return IContentSettings::Get().GetKeyValueStore();
}
} // namespace

CEventData::~CEventData()
{
    CEventData::Unregister();
}

const CEventDef* CEventData::GetEventDef() const
{
    return GetDef<CEventDef>();
}

bool CEventData::IsRanked() const
{
    const CEventDef* pDef = GetEventDef();
    return pDef != nullptr && pDef->IsRanked();
}

bool CEventData::Init(const TInitInfo& info)
{
    // The reference cast throws std::bad_cast for any other kind of info, so event records have to
    // be created with a TEDInitInfo.
    const auto& eventInfo = dynamic_cast<const TEDInitInfo&>(info);
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    m_bCollected = false;
    m_nAmount = 0;
    m_nStart = eventInfo.start;
    m_nEnd = eventInfo.end;
    m_strKey = eventInfo.key;
    m_bTeamSaved = false;
    m_bIsNew = true;
    const CEventDef* pDef = GetEventDef();
    // These events get an event team of their own and one star counter per stage; the number of
    // rival teams is the number of stages.
    if (pDef != nullptr && pDef->GetType() == CEventDef::kTypeRivalTeams)
    {
        CTeamData::TTeamInitInfo teamInfo;
        teamInfo.isEvent = true;
        teamInfo.owner = RecordLookup::LocalPlayer();
        m_pTeam = CGameObjectData::Create<CTeamData>(teamInfo);
        m_stars.assign(pDef->GetRivalTeams().size(), 0);
    }
    m_bEntityToCreate = IsRanked();
    return IsRegistered();
}

void CEventData::Unregister()
{
    // The waits go first, because their callbacks capture this and work on the entity deleted
    // below.
    m_waits.Drop();
    delete m_pTeam;
    m_pTeam = nullptr;
    SetEntity(nullptr);
    CGameObjectData::Unregister();
}

void CEventData::SetEntity(CRankingEventEntityData* pEntity)
{
    if (pEntity != m_pEntity)
        delete m_pEntity;
    m_pEntity = pEntity;
}

// ---- Stored form ----

bool CEventData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("collec", m_bCollected);
    handler.SaveProperty("amount", static_cast<int>(m_nAmount));
    handler.SaveProperty("start", static_cast<int>(m_nStart));
    handler.SaveProperty("end", static_cast<int>(m_nEnd));
    handler.SaveProperty("teamSaved", m_bTeamSaved);
    handler.SaveProperty("isNew", m_bIsNew);
    handler.SaveProperty("lastFindPos", m_bLastFindPos);
    handler.SaveProperty("entityID", m_strKey.c_str());
    handler.SaveProperty("rankingEntityID", m_strRankingEntityID.c_str());
    if (m_pTeam != nullptr)
    {
        CDataSnapshot::CObjectItemHandler team = handler.SaveInnerObject("teamData");
        m_pTeam->SaveToSnapshot(team);
    }
    if (!m_stars.empty())
    {
        CDataSnapshot::CArrayItemHandler stars = handler.SaveInnerArray("stars");
        for (int nStars : m_stars)
            stars.SaveElement(nStars);
    }
    return true;
}

bool CEventData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    if (!bResult)
        return bResult;
    int nValue = 0;
    handler.LoadProperty("amount", nValue, 0);
    m_nAmount = nValue;
    handler.LoadProperty("start", nValue, 0);
    m_nStart = nValue;
    handler.LoadProperty("end", nValue, 0);
    m_nEnd = nValue;
    handler.LoadProperty("collec", m_bCollected, false);
    handler.LoadProperty("teamSaved", m_bTeamSaved, false);
    handler.LoadProperty("isNew", m_bIsNew, false);
    handler.LoadProperty("lastFindPos", m_bLastFindPos, false);
    handler.LoadProperty("entityID", m_strKey, "");
    handler.LoadProperty("rankingEntityID", m_strRankingEntityID, "");
    // A ranked record without an entry ID may still have an entry on the server, as when the
    // answer to its creation was not stored, so it searches before it creates. With an ID the
    // entry is loaded directly.
    m_bEntityToFind = m_strRankingEntityID.empty() && IsRanked();
    m_bEntityToLoad = !m_strRankingEntityID.empty();
    CDataSnapshot::CObjectItemHandler team = handler.LoadInnerObject("teamData");
    if (team.HasJSON())
    {
        m_pTeam = new CTeamData();
        (void)m_pTeam->LoadFromSnapshot(team);
        if (!m_pTeam->IsRegistered())
        {
            delete m_pTeam;
            m_pTeam = nullptr;
        }
    }
    m_stars.clear();
    const cJSON* pStars = cJSON_GetObjectItemCaseSensitive(handler.GetJSON(), "stars");
    const cJSON* pStar = nullptr;
    // A null list makes the loop run zero times. An element that is not a number counts as 0
    // instead of being left out, so the stars after it keep their stage index.
    cJSON_ArrayForEach(pStar, (cJSON_IsArray(pStars) ? pStars : nullptr))
        m_stars.push_back(cJSON_IsNumber(pStar) ? CJson::IntegerOf(pStar->valuedouble) : 0);
    FitStars();
    m_bPositionDue = IsRanked();
    // Has to follow the load of "entityID", since the cache keys are built from m_strKey.
    LoadPositionCache();
    return bResult;
}

void CEventData::FitStars()
{
    // Downloaded content may add stages after the record was stored.
    const CEventDef* pDef = GetEventDef();
    // The list grows but does not shrink: 5 stored stars and 7 stages add two zeros, while 8
    // stored stars stay 8.
    if (pDef != nullptr && pDef->GetType() == CEventDef::kTypeRivalTeams &&
        m_stars.size() < pDef->GetRivalTeams().size())
        m_stars.resize(pDef->GetRivalTeams().size(), 0);
}

// ---- Times, steps and goal ----

int32_t CEventData::GetEndTime() const
{
    return CServerActiveEventData::LessModifier(m_nEnd);
}

int32_t CEventData::GetTimeLeft() const
{
    // Computed in 64 bits and limited below, so an end far in the past cannot wrap into a positive
    // time. From the end on, the result is zero or negative.
    return static_cast<int32_t>(std::max<int64_t>(int64_t{GetEndTime()} - RecordLookup::Now(), INT32_MIN));
}

bool CEventData::IsRunning() const
{
    const int32_t nNow = RecordLookup::Now();
    // The start belongs to the event and the end does not: with 100 and 200 it runs from 100 to
    // 199.
    return m_nStart <= nNow && nNow < GetEndTime();
}

bool CEventData::IsOver() const
{
    return m_bCollected || !IsRunning();
}

int32_t CEventData::GetReachedRewardStep() const
{
    const CEventDef* pDef = GetEventDef();
    if (pDef == nullptr)
        return 0;
    // Ranked events measure the position, others the amount. The highest step not above the value
    // wins: with steps 1, 11 and 51 a value of 15 gives 11, and 0 gives no step.
    const int32_t nValue = pDef->IsRanked() ? m_nPosition : m_nAmount;
    int32_t nBest = 0;
    for (const CEventDef::TRewardStep& step : pDef->GetRewardSteps())
        if (step.nStep > 0 && step.nStep <= nValue && step.nStep > nBest)
            nBest = step.nStep;
    return nBest;
}

void CEventData::GetEarnedRewards(std::map<int32_t, int32_t>& rewards) const
{
    rewards.clear();
    const CEventDef* pDef = GetEventDef();
    const int32_t nStep = GetReachedRewardStep();
    if (pDef == nullptr || nStep <= 0)
        return;
    for (const CEventDef::TRewardStep& step : pDef->GetRewardSteps())
        if (step.nStep == nStep)
        {
            rewards = step.items;
            return;
        }
}

bool CEventData::IsGoalReached() const
{
    const CEventDef* pDef = GetEventDef();
    if (pDef == nullptr)
        return false;
    if (!pDef->IsRanked())
        return m_nAmount >= pDef->GetHighestStep();
    // The position can still change while the event runs, so a ranked goal counts once the time is
    // up or the reward is collected.
    if (!HasReachedRewardStep())
        return false;
    return m_bCollected || !IsRunning();
}

// ---- Changes ----

void CEventData::AddAmount(int32_t nAmount)
{
    m_nAmount += nAmount;
    // Marks the server entry as outdated; SyncRanking sends the new amount when the entry is
    // ready. Unranked events have no entry to update.
    m_bAmountToSave = IsRanked();
    OnChanged.Fire(this);
}

int CEventData::GetStageStars(int nStage) const
{
    return nStage >= 0 && nStage < static_cast<int>(m_stars.size()) ? m_stars[static_cast<size_t>(nStage)] : 0;
}

void CEventData::SetStageStars(int nStage, int nStars)
{
    if (nStage < 0 || nStage >= static_cast<int>(m_stars.size()))
    {
        g_pLogFunc("ERROR", "CEventData::SetStageStars(): stage %d outside the %d stages of event %s", nStage,
                   static_cast<int>(m_stars.size()), m_strKey.c_str());
        return;
    }
    // The amount is rebuilt from all stages, so a stage played again replaces its share: stars 3,
    // 1, 0 changed to 3, 2, 0 give 5, not 6.
    m_stars[static_cast<size_t>(nStage)] = nStars;
    int32_t nSum = 0;
    for (int nValue : m_stars)
        nSum += nValue;
    m_nAmount = nSum;
    OnChanged.Fire(this);
}

void CEventData::MarkCollected()
{
    m_bCollected = true;
    OnChanged.Fire(this);
}

// ---- Ranking entry and position ----

int32_t CEventData::PositionPeriod() const
{
    const CEventDef* pDef = GetEventDef();
    return pDef ? pDef->GetRankingUpdatePositionTime() : 1200;
}

void CEventData::SyncRanking()
{
    // m_bBusy allows one entry step under way at a time, and m_nRetryAt holds back the next one
    // after a failure. The order below matters: an entry must exist and be known before its amount
    // can be saved.
    const bool bFree = !m_bBusy && RecordLookup::Now() >= m_nRetryAt;
    if (bFree && m_bEntityToCreate)
        CreateEntity();
    else if (bFree && m_bEntityToFind)
        FindEntity();
    else if (bFree && m_bEntityToLoad)
        LoadEntity();
    else if (bFree && IsRanked() && m_bAmountToSave && m_bEntityReady)
        SaveEntity();
    if (m_nPositionTime == 0)
        LoadPositionCache();
    // With the last request at 5000 and a period of 1200, the next is due from 6201 on. This does
    // not wait for m_bBusy, as counting does not use the own entry.
    if (int64_t{m_nPositionTime} + PositionPeriod() < RecordLookup::Now())
    {
        m_bPositionDue = true;
        if (m_nAmount > 0)
            RequestRankingPosition(false);
    }
    else
        m_bPositionDue = false;
}

void CEventData::RetryLater(const char* szStep, int nError)
{
    g_pLogFunc("WARN", "CEventData::SyncRanking(): %s of the entry of event %s failed (%d); next try in %d s", szStep,
               m_strKey.c_str(), nError, static_cast<int>(PositionPeriod()));
    m_bBusy = false;
    // Added in 64 bits and limited, so the sum cannot overflow the 32-bit field. The step flags
    // stay as the caller left them: the same step is repeated, or a search follows a failed
    // creation.
    m_nRetryAt = static_cast<int32_t>(std::min<int64_t>(int64_t{RecordLookup::Now()} + PositionPeriod(), INT32_MAX));
}

void CEventData::CreateEntity()
{
    m_bBusy = true;
    CRankingEventEntityData::TRERDInitInfo info;
    info.eventID = m_strKey;
    auto* pEntity = CGameObjectData::Create<CRankingEventEntityData>(info);
    pEntity->SetAmount(m_nAmount);
    // Stored in the record before the request starts, because the pending request is given this
    // pointer.
    SetEntity(pEntity);
    SEntityAcl acl;
    acl.read.push_back("ALL");
    acl.admin.push_back(IGameServerInfo::Get().GetLoggedUserId());
    CKeloStorageMgr* pStorage = CAnswerWaits::Storage();
    m_waits.Await(pStorage ? pStorage->CreateEntity(kEntryType, pEntity, &acl) : nullptr,
                  [this](CKeloLatentResult* pResult) { OnCreated(pResult); });
}

void CEventData::OnCreated(CKeloLatentResult* pResult)
{
    if (!CAnswerWaits::IsDone(pResult))
    {
        // The entry may exist all the same: look for it before creating another.
        m_bEntityToCreate = false;
        m_bEntityToFind = true;
        return RetryLater("creation", CAnswerWaits::ErrorOf(pResult));
    }
    // The answer carries the new entry's ID. Once the record is saved with it, a later load
    // fetches the entry by ID instead of searching.
    m_strRankingEntityID = CAnswerWaits::ValueOf<std::string>(pResult);
    if (m_pEntity != nullptr)
        m_pEntity->SetID(m_strRankingEntityID);
    m_bEntityReady = true;
    m_bEntityToCreate = false;
    m_bBusy = false;
}

void CEventData::FindEntity()
{
    m_bBusy = true;
    const std::string strFilter =
        RankingFilters::OwnEventEntry(m_strKey, IGameServerInfo::Get().GetLoggedUserProperty("mainDataID"));
    CKeloStorageMgr* pStorage = CAnswerWaits::Storage();
    m_waits.Await(pStorage ? pStorage->FindEntities(kEntryType, strFilter.c_str(), -1, -1, "", "ASC") : nullptr,
                  [this](CKeloLatentResult* pResult) { OnFound(pResult); });
}

void CEventData::OnFound(CKeloLatentResult* pResult)
{
    const int nError = CAnswerWaits::IsDone(pResult) ? 0 : CAnswerWaits::ErrorOf(pResult);
    CJson::Ptr reply = nError == 0 ? CJson::Parse(CAnswerWaits::ValueOf<std::string>(pResult)) : nullptr;
    const cJSON* pFirst = cJSON_IsArray(reply.get()) ? cJSON_GetArrayItem(reply.get(), 0) : nullptr;
    // Three answers mean that there is no entry: the no-content status, a reply that is not an
    // array, and an array whose first item is not an object. Each turns the search into a
    // creation, while other errors leave the search due.
    if (nError == KeloServer::HTTP_NO_CONTENT || (nError == 0 && !cJSON_IsObject(pFirst)))
    {
        m_bEntityToFind = false;
        m_bEntityToCreate = true;
        m_bBusy = false;
        return;
    }
    if (nError != 0)
        return RetryLater("search", nError);
    auto* pEntity = new CRankingEventEntityData();
    CDataSnapshot::CObjectItemHandler item(const_cast<cJSON*>(pFirst));
    (void)pEntity->LoadFromSnapshot(IGameServerInfo::Get().GetLoggedUserId(), item);
    SetEntity(pEntity);
    m_strRankingEntityID = pEntity->GetID();
    m_bEntityReady = true;
    m_bEntityToFind = false;
    m_bBusy = false;
}

void CEventData::LoadEntity()
{
    m_bBusy = true;
    auto* pEntity = new CRankingEventEntityData();
    SetEntity(pEntity);
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    m_waits.Await(
        pMgr ? pMgr->RequestEntity(kEntryType, IGameServerInfo::Get().GetLoggedUserId(), m_strRankingEntityID, pEntity)
             : nullptr,
        [this](CKeloLatentResult* pResult) { OnLoaded(pResult); });
}

void CEventData::OnLoaded(CKeloLatentResult* pResult)
{
    if (CAnswerWaits::IsDone(pResult))
    {
        m_bEntityReady = true;
        m_bEntityToLoad = false;
        m_bBusy = false;
        return;
    }
    // Only a not-found answer shows that the stored ID leads nowhere and allows a new entry.
    // Creating one after another error could double an entry that still exists.
    if (CAnswerWaits::ErrorOf(pResult) != KeloServer::HTTP_NOT_FOUND)
        return RetryLater("load", CAnswerWaits::ErrorOf(pResult));
    m_bEntityToLoad = false;
    m_bEntityToCreate = true;
    m_bBusy = false;
}

void CEventData::SaveEntity()
{
    m_bBusy = true;
    // The entity is in place here: SyncRanking comes this way with m_bEntityReady set, which the
    // answer handlers do after an entity was stored.
    m_pEntity->SetAmount(m_nAmount);
    CKeloStorageMgr* pStorage = CAnswerWaits::Storage();
    m_waits.Await(pStorage ? pStorage->SaveEntity(kEntryType, m_strRankingEntityID.c_str(), m_pEntity) : nullptr,
                  [this](CKeloLatentResult* pResult) { OnSaved(pResult); });
}

void CEventData::OnSaved(CKeloLatentResult* pResult)
{
    if (!CAnswerWaits::IsDone(pResult))
        return RetryLater("save", CAnswerWaits::ErrorOf(pResult));
    m_bAmountToSave = false;
    m_bBusy = false;
}

void CEventData::RequestRankingPosition(bool bFinal)
{
    m_bLastFindPos = bFinal;
    // Set when asking, not when answered, so SyncRanking does not repeat a slow or failed count
    // before a full period has passed.
    m_nPositionTime = RecordLookup::Now();
    const std::string strFilter = RankingFilters::EventEntriesAbove(Universe(), m_nAmount, m_strKey);
    CKeloStorageMgr* pStorage = CAnswerWaits::Storage();
    m_waits.Await(pStorage ? pStorage->CountEntities(kEntryType, strFilter.c_str()) : nullptr,
                  [this](CKeloLatentResult* pResult) { OnCounted(pResult); });
}

void CEventData::OnCounted(CKeloLatentResult* pResult)
{
    if (!CAnswerWaits::IsDone(pResult))
        return;
    // The count covers the entries above the own amount, so 4 of them give position 5. After a
    // failed count the old position and cache stand, as the method has already returned.
    if (m_nAmount > 0)
        m_nPosition = CAnswerWaits::ValueOf<int>(pResult) + 1;
    StorePositionCache();
}

void CEventData::LoadPositionCache()
{
    if (const CKeloKeyValueStore* pStore = Store())
    {
        // The present values serve as fallback, so a cache without these keys changes nothing.
        m_nPosition = pStore->GetInt(kPositionKey + m_strKey, m_nPosition);
        m_nPositionTime = pStore->GetInt(kPositionTimeKey + m_strKey, m_nPositionTime);
    }
}

void CEventData::StorePositionCache()
{
    CKeloKeyValueStore* pStore = Store();
    if (pStore == nullptr)
        return;
    // Time and position are stored together, so after a restart the period runs on from the last
    // request instead of starting with a new count.
    pStore->SetInt(kPositionTimeKey + m_strKey, m_nPositionTime);
    pStore->SetInt(kPositionKey + m_strKey, m_nPosition);
    if (!pStore->SaveToFile())
        g_pLogFunc("WARN", "CEventData::StorePositionCache(): the store could not be written");
}

void CEventData::ForgetPositionCache(const std::string& strKey)
{
    CKeloKeyValueStore* pStore = Store();
    if (pStore == nullptr)
        return;
    // The names are built as in StorePositionCache, so the caller has to pass the event's own key,
    // the one held in m_strKey.
    pStore->Remove(kPositionKey + strKey);
    pStore->Remove(kPositionTimeKey + strKey);
}
