/*
 * Moves duels from pending, keyed by the rival's user ID, to current to finished, and keeps the
 * list of reports beside them. AddPendingDuel makes or renews an entry, StartDuel takes it out of
 * the map into the current slot, and FinishDuel marks it there. The containers and the slot hold
 * raw pointers that this class must delete, so each object may stand in one place at a time.
 * Reports stand newest first, an order that adding, dropping, searching and the device cache rely
 * on.
 */
#include "classes/common/data/CDuelMgrData.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameDeviceStore.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CDuelReportData.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <memory>

TEvent<CDuelData*> CDuelMgrData::OnDuelChanged;
TEvent<CDuelData*> CDuelMgrData::OnDuelRemoved;
TEvent<CDuelData*> CDuelMgrData::OnDuelStarted;
TEvent<CDuelData*> CDuelMgrData::OnDuelFinished;

namespace
{
// Serves twice: as the key in the device store and as the name of the array inside the stored
// text.
constexpr const char* kReportsKey = "duelReports";
constexpr const char* kUntoldKey = "collectedUntold";
} // namespace

// Unregister returns early for a book that is not registered, so the two deletes run here as well;
// after a full Unregister they find empty containers and a null pointer.
CDuelMgrData::~CDuelMgrData()
{
    CDuelMgrData::Unregister();
    DeleteDuels();
    DeleteReports();
}

bool CDuelMgrData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    m_nDuelsPlayed = 0;
    delete m_pCurrentDuel;
    m_pCurrentDuel = nullptr;
    return IsRegistered();
}

// The contents go first, while the book they belong to is still registered, and the base call
// comes last.
void CDuelMgrData::Unregister()
{
    if (!IsRegistered())
        return;
    DeleteDuels();
    DeleteReports();
    DisconnectAll();
    CGameObjectData::Unregister();
}

void CDuelMgrData::DisconnectAll()
{
    // The events are static, so releasing one book also detaches listeners that were added for
    // another.
    for (TEvent<CDuelData*>* pEvent : {&OnDuelChanged, &OnDuelRemoved, &OnDuelStarted, &OnDuelFinished})
        pEvent->DetachAll();
}

void CDuelMgrData::DeleteDuels()
{
    for (auto& [strUser, pDuel] : m_pendingDuels)
        delete pDuel;
    m_pendingDuels.clear();
    delete m_pCurrentDuel;
    m_pCurrentDuel = nullptr;
}

void CDuelMgrData::DeleteReports()
{
    for (CDuelReportData* pReport : m_duelReports)
        delete pReport;
    m_duelReports.clear();
}

// Sets the owner before Init or LoadFromSnapshot runs on the duel. The caller must store the
// result, since nothing else holds it yet.
CDuelData* CDuelMgrData::NewDuel()
{
    auto* pDuel = new CDuelData();
    pDuel->SetOwner(this);
    return pDuel;
}

CDuelData* CDuelMgrData::AddPendingDuel(const CDuelData::TDDInitInfo& info)
{
    // Renewing the duel in place keeps pointers to it valid; a second object under the same key
    // would leave the first one without an owner.
    if (CDuelData* pDuel = GetPendingDuel(info.rivalUserID))
    {
        pDuel->Setup(info.type, info.rivalQuality, info.jackpot);
        return pDuel;
    }
    CDuelData* pDuel = NewDuel();
    (void)pDuel->Init(info);
    m_pendingDuels[info.rivalUserID] = pDuel;
    return pDuel;
}

bool CDuelMgrData::StartDuel(int nDataID)
{
    const auto it = std::find_if(m_pendingDuels.begin(), m_pendingDuels.end(),
                                 [nDataID](const auto& entry) { return entry.second->GetDataID() == nDataID; });
    if (it == m_pendingDuels.end())
    {
        g_pLogFunc("WARN", "CDuelMgrData::StartDuel(): no pending duel %d", nDataID);
        return false;
    }
    CDuelData* pDuel = it->second;
    // Leaving the map before becoming current gives the duel one place; from both, DeleteDuels
    // would delete it twice.
    m_pendingDuels.erase(it);
    if (m_pCurrentDuel != pDuel)
        delete m_pCurrentDuel;
    m_pCurrentDuel = pDuel;
    pDuel->SetState(CDuelData::kStateStarted);
    // Rival counts cover direct duels, while the total below counts each started duel. Two direct
    // duels against one rival and one of another type give 2 for the rival and 3 in total.
    if (pDuel->GetType() == CDuelData::kTypeDirect)
        ++m_duelUsersPlayed[pDuel->GetRivalUserID()];
    ++m_nDuelsPlayed;
    // Fired last, so listeners already see the new current duel, its state and the counters.
    OnDuelStarted.Fire(pDuel);
    return true;
}

void CDuelMgrData::FinishDuel()
{
    if (m_pCurrentDuel == nullptr)
    {
        g_pLogFunc("WARN", "CDuelMgrData::FinishDuel(): no current duel");
        return;
    }
    // The finished duel stays in the current slot, so GetCurrentDuel still returns it until a
    // later call such as StartDuel or ClearDuels removes it.
    m_pCurrentDuel->SetState(CDuelData::kStateFinished);
    OnDuelFinished.Fire(m_pCurrentDuel);
}

void CDuelMgrData::ClearDuels()
{
    OnDuelRemoved.Fire(m_pCurrentDuel);
    delete m_pCurrentDuel;
    m_pCurrentDuel = nullptr;
    for (auto& [strUser, pDuel] : m_pendingDuels)
    {
        // Fired before the delete, so listeners can still read the duel but must not keep the
        // pointer.
        OnDuelRemoved.Fire(pDuel);
        delete pDuel;
    }
    m_pendingDuels.clear();
}

void CDuelMgrData::ResetDailyCounters()
{
    m_nDuelsPlayed = 0;
    m_duelUsersPlayed.clear();
}

int CDuelMgrData::GetTimesPlayedAgainst(const std::string& strUserID) const
{
    const auto it = m_duelUsersPlayed.find(strUserID);
    return it != m_duelUsersPlayed.end() ? it->second : 0;
}

CDuelData* CDuelMgrData::GetPendingDuel(const std::string& strUserID) const
{
    const auto it = m_pendingDuels.find(strUserID);
    return it != m_pendingDuels.end() ? it->second : nullptr;
}

std::deque<CDuelReportData*> CDuelMgrData::GetPendingReports() const
{
    std::deque<CDuelReportData*> reports;
    for (CDuelReportData* pReport : m_duelReports)
        if (!pReport->collected)
            reports.push_back(pReport);
    return reports;
}

std::deque<CDuelReportData*> CDuelMgrData::GetUntoldReports() const
{
    std::deque<CDuelReportData*> reports;
    for (CDuelReportData* pReport : m_duelReports)
        if (pReport->collected && pReport->collectedUntold)
            reports.push_back(pReport);
    return reports;
}

CDuelReportData* CDuelMgrData::FindReportByUser(const std::string& strUserID) const
{
    for (auto it = m_duelReports.rbegin(); it != m_duelReports.rend(); ++it)
        if ((*it)->localID == strUserID)
            return *it;
    return nullptr;
}

void CDuelMgrData::AddReport(CDuelReportData* pReport)
{
    if (pReport == nullptr)
        return;
    m_duelReports.push_front(pReport);
    // With 20 reports held, a new one makes 21 and the last in the list goes. The log line
    // precedes the delete because it reads the report.
    while (m_duelReports.size() > kMaxReports)
    {
        LogDropped(*m_duelReports.back());
        delete m_duelReports.back();
        m_duelReports.pop_back();
    }
}

void CDuelMgrData::LogDropped(const CDuelReportData& report)
{
    g_pLogFunc("WARN", "CDuelMgrData: report \"%s\" dropped: only the %d newest reports are kept", report.id.c_str(),
               static_cast<int>(kMaxReports));
}

void CDuelMgrData::SaveReportsLocally() const
{
    CJson::Ptr root(cJSON_CreateObject());
    cJSON* pArray = cJSON_AddArrayToObject(root.get(), kReportsKey);
    for (const CDuelReportData* pReport : m_duelReports)
    {
        cJSON* pObject = cJSON_CreateObject();
        CDataSnapshot::CObjectItemHandler handler(pObject);
        (void)pReport->SaveToSnapshot(handler);
        // The entity's id, which its stored form leaves to the back end: the book needs it to collect the report
        // and to know it when a search finds it again.
        if (!pReport->id.empty())
            handler.SaveProperty("id", pReport->id.c_str());
        if (pReport->collectedUntold)
            handler.SaveProperty(kUntoldKey, true);
        cJSON_AddItemToArray(pArray, pObject);
    }
    char* szText = cJSON_PrintUnformatted(root.get());
    IGameDeviceStore::Get().SetStringAndSave(kReportsKey, szText ? szText : "");
    cJSON_free(szText);
}

// The held reports are deleted before the cache is read, so an empty or unreadable cache leaves
// the book without reports.
void CDuelMgrData::LoadReportsLocally()
{
    DeleteReports();
    const std::string strText = IGameDeviceStore::Get().GetString(kReportsKey, "");
    if (strText.empty())
        return;
    const CJson::Ptr root = CJson::Parse(strText);
    const cJSON* pArray = cJSON_GetObjectItemCaseSensitive(root.get(), kReportsKey);
    if (!cJSON_IsArray(pArray))
    {
        g_pLogFunc("WARN", "CDuelMgrData::LoadReportsLocally(): the cached reports are no list");
        return;
    }
    const int32_t nNow = IGameServerInfo::Get().GetServerTime();
    const std::string strUser = IGameServerInfo::Get().GetLoggedUserId();
    const cJSON* pElement = nullptr;
    cJSON_ArrayForEach(pElement, pArray)
    {
        if (!cJSON_IsObject(pElement))
            continue;
        auto pReport = std::make_unique<CDuelReportData>();
        CDataSnapshot::CObjectItemHandler handler(const_cast<cJSON*>(pElement));
        // The order matters: LoadReceived fills the time stamp and visitor ID that the other two
        // tests read. With duelTS 1000 and a life of 259200 seconds, a report passes the expiry
        // test at 260199 and fails it at 260200. The unique_ptr deletes whatever fails.
        if (!pReport->LoadReceived(handler) || nNow >= pReport->GetExpireTime() ||
            !pReport->CheckReceived(strUser, nNow))
            continue;
        // Tested after the checks so that a rejected entry takes up no place. The cache is stored
        // newest first, so what lies beyond the limit is the oldest.
        if (m_duelReports.size() >= kMaxReports)
        {
            LogDropped(*pReport);
            continue;
        }
        // LoadReceived does not read this flag, so it comes from the raw element; an absent key
        // gives false.
        pReport->collectedUntold = cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(pElement, kUntoldKey));
        m_duelReports.push_back(pReport.release());
    }
}

bool CDuelMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (m_pCurrentDuel != nullptr)
        handler.SaveProperty("currentDuel", *m_pCurrentDuel);
    handler.SaveProperty("duelsPlayed", m_nDuelsPlayed);
    // The map's keys are not written, because loading takes them from each duel's rival ID.
    CDataSnapshot::CArrayItemHandler pending = handler.SaveInnerArray("pendingDuels");
    for (const auto& [strUser, pDuel] : m_pendingDuels)
        pending.SaveElement(*pDuel);
    CDataSnapshot::CArrayItemHandler played = handler.SaveInnerArray("duelUsersPlayed");
    for (const auto& [strUser, nCount] : m_duelUsersPlayed)
    {
        CDataSnapshot::CArrayItemHandler pair = played.SaveInnerArray();
        pair.SaveElement(strUser.c_str());
        pair.SaveElement(nCount);
    }
    return true;
}

bool CDuelMgrData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    DeleteDuels();
    CDataSnapshot::CObjectItemHandler current = handler.LoadInnerObject("currentDuel");
    if (current.HasJSON() && cJSON_IsObject(current.GetJSON()))
    {
        m_pCurrentDuel = NewDuel();
        (void)m_pCurrentDuel->LoadFromSnapshot(current);
    }
    handler.LoadProperty("duelsPlayed", m_nDuelsPlayed, 0);
    const CDataSnapshot::CArrayItemHandler pending = handler.LoadInnerArray("pendingDuels");
    for (int i = 0; pending.HasJSON() && i < pending.Length(); ++i)
    {
        CDataSnapshot::CObjectItemHandler item = pending.LoadInnerObject(i);
        if (!item.HasJSON())
            continue;
        CDuelData* pDuel = NewDuel();
        (void)pDuel->LoadFromSnapshot(item);
        // A new rival gets a null slot, and deleting null does nothing. When two entries name the
        // same rival, the earlier duel is freed and the later one stays.
        CDuelData*& pSlot = m_pendingDuels[pDuel->GetRivalUserID()];
        delete pSlot;
        pSlot = pDuel;
    }
    m_duelUsersPlayed.clear();
    const CDataSnapshot::CArrayItemHandler played = handler.LoadInnerArray("duelUsersPlayed");
    for (int i = 0; played.HasJSON() && i < played.Length(); ++i)
    {
        const CDataSnapshot::CArrayItemHandler pair = played.LoadInnerArray(i);
        if (!pair.HasJSON() || pair.Length() < 2)
            continue;
        std::string strUser;
        int nCount = 0;
        pair.LoadElement(0, strUser, "");
        pair.LoadElement(1, nCount, 0);
        m_duelUsersPlayed[strUser] = nCount;
    }
    return IsRegistered();
}
