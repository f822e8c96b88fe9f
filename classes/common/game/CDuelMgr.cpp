/*
 * Runs three chains of asynchronous work: finding rivals, making or changing a duel, and fetching
 * duel reports. Each public search or update arms a result member and hands it out, and the
 * callbacks registered with m_awaited carry the chain on until one of them completes that result,
 * with failure if a step fails. Between the steps the state lives in members, which is why a
 * second call is refused while the first is pending. Rivals are cached by quality window, and the
 * live duels are owned here by rival user ID.
 */
#include "classes/common/game/CDuelMgr.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameDeviceStore.h"
#include "classes/common/IGameLifecycle.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdCreateDuel.h"
#include "classes/common/control/commands/GameCmdSearchDuelOpponents.h"
#include "classes/common/control/commands/GameCmdSearchDuelReports.h"
#include "classes/common/control/commands/GameCmdTellCollectedDuelReports.h"
#include "classes/common/control/commands/GameCmdUpdateDuel.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CDuel.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CGameWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Values already stored on a device are found again under exactly these spellings, so changing a
// key loses them.
constexpr const char* kReportsCheckedKey = "lastDuelReportsCheckedTS";
constexpr const char* kCacheKey = "chacheDuelOpponent";
constexpr const char* kCacheStampKey = "chacheDuelOpponentTS";
// Rivals are offered from windows 1 to 3. Window 0, or 4 and above, means that the rival fits none
// of them.
constexpr int kFirstWindow = 1;
constexpr int kLastWindow = 3;
constexpr int kNoWindowAbove = 4;

const CDuelDef* DuelDef()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent ? pContent->GetDuelDef() : nullptr;
}

int MaxReportsPerDay()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pDef = pContent ? pContent->GetPlayerDef() : nullptr;
    return pDef ? pDef->GetDuelParams().nMaxDuelReportsPerDay : CPlayerDef::SDuelParams().nMaxDuelReportsPerDay;
}

// Without a duel definition the window is 0, from which no rival is picked.
int Window(int nOwnQuality, const CMPBlackBoardData& blackboard)
{
    const CDuelDef* pDef = DuelDef();
    return pDef ? pDef->FindQualityRange(nOwnQuality, blackboard.GetQuality()) : 0;
}

// Accepts a number only if it fills the whole text: "12" gives 12, while "12x" and an empty text
// give the default.
int32_t StoredInt(const char* szKey, int32_t nDefault)
{
    const std::string strText = IGameDeviceStore::Get().GetString(szKey, "");
    char* pEnd = nullptr;
    const long nValue = std::strtol(strText.c_str(), &pEnd, 10);
    // The empty text needs its own test, as strtol stops at its terminator just as after a good
    // number. Where long has 64 bits, the range test keeps a value such as 3000000000 from being
    // changed by the cast.
    if (strText.empty() || *pEnd != '\0' || nValue < INT32_MIN || nValue > INT32_MAX)
        return nDefault;
    return static_cast<int32_t>(nValue);
}

// Arms the result, or hands out the shared failed result while it is busy.
template <typename Result> Result* StartOrBusy(Result& result)
{
    // Callers compare the returned pointer with their own member; if it differs they must return
    // at once and leave the running operation's state alone.
    if (result.GetState() != CKeloLatentObject::STATE_PENDING && result.Start())
        return &result;
    return static_cast<Result*>(Result::FailShared());
}

bool Done(const CKeloLatentResult* pResult)
{
    return pResult != nullptr && pResult->GetState() == CKeloLatentObject::STATE_DONE;
}

// The argument must come from a command, because the cast to the command result is unchecked. Null
// means that the command failed or that its result is of another type.
template <typename Result> const Result* CommandResult(CKeloLatentResult* pResult)
{
    if (!Done(pResult))
        return nullptr;
    return dynamic_cast<const Result*>(*static_cast<CGameCommand::TResult*>(pResult)->GetResult());
}

// Adds the command; null when there is no command manager or the command refused itself.
template <typename Command, typename Info> CKeloLatentResult* AddCommand(const Info& info)
{
    CGameCmdMgr* pCommands = CGameCmdMgr::GetInstance();
    CKeloLatentResult* pResult = pCommands ? pCommands->AddCommand<Command>(info) : nullptr;
    if (pResult == nullptr)
        g_pLogFunc("WARN", "CDuelMgr: a command could not be added");
    return pResult;
}
} // namespace

CDuelMgr::CDuelMgr() = default;

CDuelMgr::~CDuelMgr()
{
    // Release does nothing for a manager that was not initialised, so the listeners are
    // disconnected again below.
    CDuelMgr::Release();
    m_teamListener.Disconnect();
    m_startedListener.Disconnect();
    m_removedListener.Disconnect();
    m_foregroundListener.Disconnect();
}

bool CDuelMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    m_cache.clear();
    m_bReportsSearched = false;
    m_bReportsRefreshing = false;
    m_bTellingReports = false;
    m_nCacheStamp = StoredInt(kCacheStampKey, -1);
    m_nRevengeReportID = -1;
    if (TEvent<CSystemMgr*>* pForeground = IGameLifecycle::Get().GetForegroundEvent())
        m_foregroundListener.Connect(*pForeground, this, &CDuelMgr::OnEnterForeground);
    // The listener follows the team selected at this moment. Without one the cache is still
    // regrouped at the start of each opponent search.
    const CGamePlayerData* pPlayer = CityLookup::Player();
    if (CTeamData* pTeam = pPlayer ? pPlayer->GetSelectedTeam() : nullptr)
        m_teamListener.Connect(pTeam->OnChanged, this, &CDuelMgr::OnSelectedTeamChanged);
    // These two events belong to the class CDuelMgrData and not to one book, so they need no
    // record to connect to.
    m_startedListener.Connect(CDuelMgrData::OnDuelStarted, this, &CDuelMgr::OnDuelStarted);
    m_removedListener.Connect(CDuelMgrData::OnDuelRemoved, this, &CDuelMgr::OnDuelRemoved);
    return IsInitialised();
}

void CDuelMgr::Release()
{
    if (!IsInitialised())
        return;
    // Comes first, since the callbacks work on the duels, picks and cache that are torn down next.
    m_awaited.Clear();
    DeleteDuels();
    m_picks.clear();
    m_cache.clear();
    m_teamListener.Disconnect();
    m_startedListener.Disconnect();
    m_removedListener.Disconnect();
    m_foregroundListener.Disconnect();
    CGameObject::Release();
}

void CDuelMgr::DeleteDuels()
{
    for (auto& [strUser, pDuel] : m_duels)
        delete pDuel;
    m_duels.clear();
}

CDuelMgrData* CDuelMgr::GetDuelMgrData() const
{
    return dynamic_cast<CDuelMgrData*>(GetData());
}

CDuel* CDuelMgr::GetDuel(const std::string& strUserID) const
{
    const auto it = m_duels.find(strUserID);
    return it != m_duels.end() ? it->second : nullptr;
}

bool CDuelMgr::HasPendingReports() const
{
    const CDuelMgrData* pBook = GetDuelMgrData();
    return pBook != nullptr && !pBook->GetPendingReports().empty();
}

bool CDuelMgr::HasCurrentDuel() const
{
    const CDuelMgrData* pBook = GetDuelMgrData();
    return pBook != nullptr && pBook->GetCurrentDuel() != nullptr;
}

void CDuelMgr::StampOpponentCache()
{
    // The stamp is kept in memory and on the device, where Init reads it back. The rivals cached
    // in memory are not touched.
    m_nCacheStamp = IGameServerInfo::Get().GetServerTime();
    IGameDeviceStore::Get().SetStringAndSave(kCacheKey, "");
    IGameDeviceStore::Get().SetStringAndSave(kCacheStampKey, std::to_string(m_nCacheStamp));
}

// ---- Rivals ----

void CDuelMgr::Rekey()
{
    // A rival's window depends on the player's own quality too, so a change of the player's team
    // can move rivals whose own quality stayed the same.
    const int nOwn = CDuelData::OwnQuality();
    // Working from a separate map avoids inserting into the one being walked. The clear is needed
    // because a moved-from map is not guaranteed to be empty.
    auto copy = std::move(m_cache);
    m_cache.clear();
    for (auto& [nIndex, list] : copy)
        for (TCachedOpponent& opponent : list)
            m_cache[Window(nOwn, *opponent.blackboard)].push_back(std::move(opponent));
}

// Regroups the cache only; rivals already picked stay as they are.
void CDuelMgr::OnSelectedTeamChanged(CTeamData* /*pTeam*/)
{
    Rekey();
}

TKeloLatentResult<CDuelMgr::TOpponentList>* CDuelMgr::SearchDuelOpponents()
{
    TKeloLatentResult<TOpponentList>* pResult = StartOrBusy(m_opponentsResult);
    if (pResult != &m_opponentsResult)
        return pResult;
    Rekey();
    m_picks.clear();
    // True means that the teams of the picks have been asked for; OnOpponentTeamsReceived then
    // completes the result.
    if (PickCachedOpponents())
        return &m_opponentsResult;
    CKeloLatentResult* pSearch = AddCommand<CGameCmdSearchDuelOpponents>(CGameCommand::TInitInfoBase());
    // The result can thus be complete before the caller gets it, so its state has to be checked as
    // well as waited for.
    if (pSearch == nullptr)
        m_opponentsResult.Complete(false, TOpponentList(), -1);
    else
        m_awaited.Listen(pSearch, this, &CDuelMgr::OnSearchOpponentsDone);
    return &m_opponentsResult;
}

void CDuelMgr::OnSearchOpponentsDone(CKeloLatentResult* pResult)
{
    m_awaited.Answered(pResult);
    const auto* pFound = CommandResult<CGameCmdSearchDuelOpponents::TCmdResult>(pResult);
    if (pFound == nullptr)
        return m_opponentsResult.Complete(false, TOpponentList(), -1);
    const int nOwn = CDuelData::OwnQuality();
    for (const auto& [strUser, entry] : pFound->users)
    {
        // A rival found again replaces the cached copy.
        const std::string& strFound = strUser;
        // Every window is searched, because the old copy may lie in another one: a rival cached in
        // window 2 may now belong in window 3.
        for (auto& [nIndex, list] : m_cache)
            std::erase_if(list, [&](const TCachedOpponent& cached) { return cached.profile->GetUserID() == strFound; });
        m_cache[Window(nOwn, *entry.blackboard)].push_back({entry.profile, entry.blackboard});
    }
    // PickOpponent passes over rivals already in m_picks, so leftovers would block them here.
    m_picks.clear();
    // There is no second search: if the fresh rivals yield no pick either, the operation fails.
    if (!PickCachedOpponents())
        m_opponentsResult.Complete(false, TOpponentList(), -1);
}

bool CDuelMgr::PickCachedOpponents()
{
    const int32_t nNow = IGameServerInfo::Get().GetServerTime();
    const int nMaxReports = MaxReportsPerDay();
    // These rivals are removed, not just skipped, so only a later search can bring them back. A
    // shield ending at 1000 no longer protects at time 1000, one ending at 1001 still does.
    for (auto& [nIndex, list] : m_cache)
        std::erase_if(list,
                      [&](const TCachedOpponent& cached) {
                          return cached.blackboard->GetDayReports() >= nMaxReports ||
                                 cached.blackboard->GetActiveShield() > nNow;
                      });
    bool bPicked = false;
    for (int nWindow = kFirstWindow; nWindow <= kLastWindow; ++nWindow)
    {
        // Two draws per window give at most six picks. The call stands left of the || so that it
        // runs even after an earlier success; swapped round, it would be skipped.
        bPicked = PickOpponent(nWindow) || bPicked;
        bPicked = PickOpponent(nWindow) || bPicked;
    }
    CChampionshipMgr* pChampionships = CGameWorld::GetChampionshipMgr();
    if (!bPicked || pChampionships == nullptr)
        return false;
    std::map<std::string, std::string> users;
    for (const TDuelOpponent& pick : m_picks)
        users[pick.profile->GetUserID()] = pick.profile->GetEntityID();
    m_awaited.Listen(pChampionships->GetSharedTeamArray(users), this, &CDuelMgr::OnOpponentTeamsReceived);
    return true;
}

bool CDuelMgr::PickOpponent(int nConfigIndex)
{
    // Creates an empty list for a window that has none, which is harmless because the caller is
    // not walking the cache at this point.
    std::vector<TCachedOpponent>& list = m_cache[nConfigIndex];
    const CGamePlayerData* pPlayer = CityLookup::Player();
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    if (list.empty() || pPlayer == nullptr || pRandom == nullptr)
        return false;
    const float fOwn =
        static_cast<float>(CDuelDef::ComputePrestigeJackpot(pPlayer->GetPrestige(), pPlayer->GetMembers()));
    std::map<int32_t, float> weights;
    bool bAny = false;
    for (size_t i = 0; i < list.size(); ++i)
    {
        const CSharedProfileData& profile = *list[i].profile;
        // A rival already picked gets weight 0 instead of being left out, so the weights' keys
        // remain indices into the list.
        const bool bTaken =
            std::any_of(m_picks.begin(), m_picks.end(),
                        [&](const TDuelOpponent& pick) { return pick.profile->GetUserID() == profile.GetUserID(); });
        const float fRival =
            static_cast<float>(CDuelDef::ComputePrestigeJackpot(profile.GetPrestige(), profile.GetMembers()));
        // The closer the two jackpots, the likelier the rival. With 99 of one's own, a rival with
        // 99 weighs 100 / 1 = 100, one with 109 weighs 100 / 11, about 9.1, and one with 199 about
        // 0.99. The added 1 prevents a division by zero when both are equal.
        const float fWeight = bTaken ? 0.0f : (fOwn + 1.0f) / (std::fabs(fOwn - fRival) + 1.0f);
        weights[static_cast<int32_t>(i)] = fWeight;
        bAny = bAny || fWeight > 0.0f;
    }
    if (!bAny)
        return false;
    const int nDrawn = pRandom->GetWeightedRandom(weights);
    // The weight is checked again so that a drawn index cannot bring in a rival who is already
    // taken.
    if (nDrawn < 0 || static_cast<size_t>(nDrawn) >= list.size() || weights[nDrawn] <= 0.0f)
        return false;
    m_picks.push_back(
        {0, nConfigIndex, list[static_cast<size_t>(nDrawn)].profile, list[static_cast<size_t>(nDrawn)].blackboard});
    return true;
}

void CDuelMgr::OnOpponentTeamsReceived(CKeloLatentResult* pResult)
{
    m_awaited.Answered(pResult);
    if (!Done(pResult))
        return m_opponentsResult.Complete(false, TOpponentList(), -1);
    const auto& teams = *static_cast<TKeloLatentResult<CChampionshipMgr::TSharedTeamMap>*>(pResult)->GetResult();
    const int nOwn = CDuelData::OwnQuality();
    // Replaces the quality known from the search with that of the team just fetched. The
    // blackboard is shared with the cache, so the cached rival changes too, but it moves to its
    // new window only at the next Rekey. A rival whose team did not arrive keeps the old value.
    for (const TDuelOpponent& pick : m_picks)
    {
        const auto it = teams.find(pick.profile->GetUserID());
        if (it != teams.end() && it->second != nullptr)
            pick.blackboard->SetQuality(CDuel::Quality(it->second->GetTeam(), false));
    }
    // With the new quality a rival may have left the offered windows. One that moved from window 1
    // to 2 stays, still with configuration 1.
    std::erase_if(m_picks,
                  [&](const TDuelOpponent& pick)
                  {
                      const int nWindow = Window(nOwn, *pick.blackboard);
                      return nWindow == 0 || nWindow >= kNoWindowAbove;
                  });
    // Rivals of equal quality keep the order in which they were picked.
    std::stable_sort(m_picks.begin(), m_picks.end(),
                     [](const TDuelOpponent& a, const TDuelOpponent& b)
                     { return a.blackboard->GetQuality() < b.blackboard->GetQuality(); });
    // The list may be empty even on success, if the new qualities ruled out all the picks.
    m_opponentsResult.Complete(true, m_picks, -1);
}

// ---- Duels ----

TKeloLatentResult<CDuel*>* CDuelMgr::UpdateDuel(int nType, const CSharedProfileData* pRival, int nRevengeReportID)
{
    TKeloLatentResult<CDuel*>* pResult = StartOrBusy(m_duelResult);
    if (pResult != &m_duelResult)
        return pResult;
    if (pRival == nullptr || pRival->GetUserID().empty())
    {
        m_duelResult.Complete(false, nullptr, -1);
        return &m_duelResult;
    }
    m_strRivalUserID = pRival->GetUserID();
    m_nRivalJackpot = CDuelDef::ComputePrestigeJackpot(pRival->GetPrestige(), pRival->GetMembers());
    CDuel* pDuel = GetDuel(m_strRivalUserID);
    const CDuelData* pRecord = pDuel ? pDuel->GetDuelData() : nullptr;
    // A live duel of the wanted type is handed out as it is; one of another type has its record
    // updated by command; without one, the rival's team is fetched and a duel created.
    if (pRecord != nullptr && pRecord->GetType() == nType)
    {
        m_duelResult.Complete(true, pDuel, -1);
        return &m_duelResult;
    }
    if (pRecord != nullptr)
    {
        CGameCmdUpdateDuel::TInitInfo info;
        info.type = nType;
        info.duelDataID = pRecord->GetDataID();
        info.rivalQuality = CDuel::Quality(pDuel->GetAwayTeam(), false);
        info.jackpot = m_nRivalJackpot;
        CKeloLatentResult* pUpdate = AddCommand<CGameCmdUpdateDuel>(info);
        if (pUpdate == nullptr)
            m_duelResult.Complete(false, nullptr, -1);
        else
            m_awaited.Listen(pUpdate, this, &CDuelMgr::OnUpdateDuelDone);
        return &m_duelResult;
    }
    // Kept for the two callbacks that follow, which run after pRival may be gone.
    m_strRivalDataID = pRival->GetEntityID();
    m_strRivalNick = pRival->GetNick();
    m_rivalProfile = pRival->GetTeamProfile();
    m_nType = nType;
    // Matters only for a new duel; the branches above ignore the report ID.
    m_nRevengeReportID = nRevengeReportID;
    CChampionshipMgr* pChampionships = CGameWorld::GetChampionshipMgr();
    if (pChampionships == nullptr)
        m_duelResult.Complete(false, nullptr, -1);
    else
        m_awaited.Listen(pChampionships->GetSharedTeam(m_strRivalUserID, m_strRivalDataID), this,
                         &CDuelMgr::OnRivalTeamReceived);
    return &m_duelResult;
}

void CDuelMgr::OnUpdateDuelDone(CKeloLatentResult* pResult)
{
    m_awaited.Answered(pResult);
    if (!Done(pResult))
        return m_duelResult.Complete(false, nullptr, -1);
    // Looked up again by ID, because OnDuelRemoved may have deleted the duel while the command
    // ran. Success can therefore carry null.
    m_duelResult.Complete(true, GetDuel(m_strRivalUserID), -1);
}

void CDuelMgr::OnRivalTeamReceived(CKeloLatentResult* pResult)
{
    m_awaited.Answered(pResult);
    // The result is read only when done; a failure and an answer without a team both end as null.
    m_pRivalTeam =
        Done(pResult) ? *static_cast<TKeloLatentResult<const CSharedTeamData*>*>(pResult)->GetResult() : nullptr;
    if (m_pRivalTeam == nullptr)
        return m_duelResult.Complete(false, nullptr, -1);
    CGameCmdCreateDuel::TInitInfo info;
    info.rivalUserID = m_strRivalUserID;
    info.rivalUserDataID = m_strRivalDataID;
    info.rivalQuality = CDuel::Quality(m_pRivalTeam->GetTeam(), false);
    info.jackpot = m_nRivalJackpot;
    info.type = m_nType;
    info.revengeReportID = m_nRevengeReportID;
    CKeloLatentResult* pCreate = AddCommand<CGameCmdCreateDuel>(info);
    if (pCreate == nullptr)
        return m_duelResult.Complete(false, nullptr, -1);
    m_awaited.Listen(pCreate, this, &CDuelMgr::OnCreateDuelDone);
}

void CDuelMgr::OnCreateDuelDone(CKeloLatentResult* pResult)
{
    m_awaited.Answered(pResult);
    const auto* pCreated = CommandResult<CGameCmdCreateDuel::TCmdResult>(pResult);
    CDuelData* pRecord = pCreated ? pCreated->duel : nullptr;
    if (pRecord == nullptr)
        return m_duelResult.Complete(false, nullptr, -1);
    CDuel::TInitInfo info;
    info.def = pRecord->GetDef();
    info.data = pRecord;
    info.rivalTeam = m_pRivalTeam;
    info.rivalNick = m_strRivalNick;
    info.rivalProfile = m_rivalProfile;
    // A new slot starts as null, so the delete does nothing then. An older duel against the same
    // rival is destroyed here, and pointers to it held elsewhere become invalid.
    CDuel*& pSlot = m_duels[pRecord->GetRivalUserID()];
    delete pSlot;
    pSlot = CDuel::Create(info);
    m_duelResult.Complete(true, pSlot, -1);
}

void CDuelMgr::OnDuelStarted(CDuelData* pDuel)
{
    if (pDuel == nullptr)
        return;
    // Once a duel has started, its rival is no longer offered from the cache; a new search may add
    // the rival again.
    for (auto& [nIndex, list] : m_cache)
        std::erase_if(list, [&](const TCachedOpponent& cached)
                      { return cached.profile->GetUserID() == pDuel->GetRivalUserID(); });
}

void CDuelMgr::OnDuelRemoved(CDuelData* pDuel)
{
    // Matches by record, not by rival ID. The duel is deleted while the iterator is still valid,
    // and the loop ends at once because erase invalidates it.
    for (auto it = m_duels.begin(); it != m_duels.end(); ++it)
        if (it->second->GetDuelData() == pDuel)
        {
            delete it->second;
            m_duels.erase(it);
            return;
        }
}

// ---- Reports ----

CKeloLatentResult* CDuelMgr::AddReportSearch(int32_t& nSentAt)
{
    TellCollectedReports();
    CGameCmdSearchDuelReports::TInitInfo info;
    // With no stored time the search starts from 0.
    info.timeStamp = StoredInt(kReportsCheckedKey, 0);
    // Taken before the search is sent. If it leaves at 1000 and is answered at 1005, a report made
    // at 1003 may be missing from the answer, but the next search starts from 1000 and covers it.
    nSentAt = IGameServerInfo::Get().GetServerTime();
    return AddCommand<CGameCmdSearchDuelReports>(info);
}

void CDuelMgr::TellCollectedReports()
{
    const CDuelMgrData* pBook = GetDuelMgrData();
    // One message at a time; a later report search tries again while untold reports remain.
    if (m_bTellingReports || pBook == nullptr || pBook->GetUntoldReports().empty())
        return;
    CKeloLatentResult* pTell = AddCommand<CGameCmdTellCollectedDuelReports>(CGameCommand::TInitInfoBase());
    if (pTell == nullptr)
        return;
    // Set only once the command exists, since otherwise no callback would come to clear it.
    m_bTellingReports = true;
    m_awaited.Listen(pTell, this, &CDuelMgr::OnReportsTold);
}

void CDuelMgr::OnReportsTold(CKeloLatentResult* pResult)
{
    m_awaited.Answered(pResult);
    // Cleared after a failure as well, so that the next report search can send the message again.
    m_bTellingReports = false;
}

void CDuelMgr::StampReports(int32_t nSentAt)
{
    IGameDeviceStore::Get().SetStringAndSave(kReportsCheckedKey, std::to_string(nSentAt));
}

CKeloLatentResult* CDuelMgr::SearchDuelReports()
{
    CKeloLatentResult* pResult = StartOrBusy(m_reportsResult);
    if (pResult != &m_reportsResult)
        return pResult;
    if (m_bReportsSearched)
    {
        m_reportsResult.Complete(true, -1);
        return &m_reportsResult;
    }
    // Set before the outcome is known, so a failed search is not repeated by this method;
    // RefreshDuelReports still searches. Init resets the flag.
    m_bReportsSearched = true;
    CKeloLatentResult* pSearch = AddReportSearch(m_nSearchSentAt);
    if (pSearch == nullptr)
        m_reportsResult.Complete(false, -1);
    else
        m_awaited.Listen(pSearch, this, &CDuelMgr::OnSearchReportsDone);
    return &m_reportsResult;
}

void CDuelMgr::OnSearchReportsDone(CKeloLatentResult* pResult)
{
    m_awaited.Answered(pResult);
    // Only a search that succeeded moves the time from which reports are asked for.
    if (Done(pResult))
        StampReports(m_nSearchSentAt);
    m_reportsResult.Complete(Done(pResult), -1);
}

void CDuelMgr::OnEnterForeground(CSystemMgr* pSystem)
{
    (void)pSystem;
    RefreshDuelReports();
}

void CDuelMgr::RefreshDuelReports()
{
    if (m_bReportsRefreshing || !IsInitialised())
        return;
    m_bReportsRefreshing = true;
    // Uses its own send time, because the first search may still be running and would otherwise
    // stamp the wrong moment.
    CKeloLatentResult* pSearch = AddReportSearch(m_nRefreshSentAt);
    if (pSearch == nullptr)
        m_bReportsRefreshing = false;
    else
        m_awaited.Listen(pSearch, this, &CDuelMgr::OnRefreshReportsDone);
}

void CDuelMgr::OnRefreshReportsDone(CKeloLatentResult* pResult)
{
    m_awaited.Answered(pResult);
    // Cleared on failure too, or no later return to the foreground could refresh the reports.
    m_bReportsRefreshing = false;
    if (Done(pResult))
        StampReports(m_nRefreshSentAt);
}
