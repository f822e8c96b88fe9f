/*
 * Answers requests for other players' records from memory where it can, and through a game command
 * or a storage search where it cannot. A lookup claims the latent result of its kind, tries the
 * cached data ID against the data manager's registry, and on a miss starts a request whose
 * callback takes over the record, completes the result and updates the cache. The caches hold IDs,
 * not pointers, so a hit counts only while the registry still knows the record. Profile lookups by
 * ID and by nick share one result and so exclude each other.
 */
#include "classes/common/game/CSharedRecordLookups.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdGetMPBlackBoard.h"
#include "classes/common/control/commands/GameCmdGetSharedProfile.h"
#include "classes/common/control/commands/GameCmdGetSharedTeam.h"
#include "classes/common/control/commands/GameCmdGetSharedTeamArray.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"

#include <cjson/cJSON.h>

namespace
{
// The result record of a finished command, as its class.
template <typename Result> const Result* CommandResult(CKeloLatentResult* pCommand)
{
    // The cast is unchecked, so pCommand must be a game command's result or null. A record of
    // another class becomes null in the dynamic_cast, which leaves callers a single test.
    const auto* pResult = static_cast<CGameCommand::TResult*>(pCommand);
    const CGameCommand::TCmdResultBase* const* ppValue = pResult ? pResult->GetResult() : nullptr;
    return ppValue ? dynamic_cast<const Result*>(*ppValue) : nullptr;
}

// Turns a cached data ID back into the live record; null when there is no data manager or it does
// not have the record. Despite the parameter's name, callers here pass a player's key, not the
// game world.
template <typename T> T* Registered(const std::string& strUniverse, int32_t nDataID)
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    return pMgr ? pMgr->GetObjData<T>(strUniverse, nDataID) : nullptr;
}
} // namespace

// Requests still unanswered would otherwise call a method of a destroyed object later.
CSharedRecordLookups::~CSharedRecordLookups()
{
    for (const auto& [pRequest, bListening] : m_listening)
        pRequest->RemoveListenersOf(this);
}

// Claims a result for a new lookup. On false a pending result is left untouched for the caller
// already waiting on it; otherwise the former answer is wiped, so it must be read before the next
// lookup of that kind.
template <typename T> bool CSharedRecordLookups::Begin(TKeloLatentResult<T>& result)
{
    if (result.GetState() == CKeloLatentObject::STATE_PENDING)
        return false;
    result.Reset();
    return result.Start();
}

template <typename T> TKeloLatentResult<T>* CSharedRecordLookups::Failed()
{
    return TKeloLatentResult<T>::FailShared();
}

// Each callback calls this first, before any early return, so that the destructor does not touch a
// request that has answered. Erasing one that was never noted does nothing.
void CSharedRecordLookups::Forget(CKeloLatentResult* pRequest)
{
    m_listening.erase(pRequest);
}

// Takes ownership for the rest of this object's life, as nothing here removes a record earlier. A
// record must be passed only once, or it would be freed twice.
void CSharedRecordLookups::Keep(const CGameObjectData* pRecord)
{
    m_records.emplace_back(pRecord);
}

// Starts the read of one record; "method" must complete the same "result" that is passed in. When
// the command cannot be executed or added, the result is failed here, so the callers can drop the
// return value and hand out the result either way.
template <typename Command, typename T>
bool CSharedRecordLookups::AddRead(const std::string& strKey, const std::string& strEntityID,
                                   TKeloLatentResult<T>& result,
                                   void (CSharedRecordLookups::*method)(CKeloLatentResult*))
{
    typename Command::TInitInfo info;
    info.owner = strKey;
    info.id = strEntityID;
    CGameCmdMgr* pCmdMgr = CGameCmdMgr::GetInstance();
    CGameCommand::TResult* pCommand = nullptr;
    if (pCmdMgr != nullptr && CGameCmdMgr::CanExecute<Command>(info) == CGameCommand::kCanExecute)
        pCommand = pCmdMgr->AddCommand<Command>(info);
    if (pCommand == nullptr)
    {
        result.Complete(false, T(), -1);
        return false;
    }
    // Noted before AddListener, so that a callback made from inside that call would find its entry
    // and erase it.
    if (!pCommand->IsReady())
        m_listening[pCommand] = true;
    AddListener(pCommand, this, method);
    return true;
}

// ---- Profiles ----

TKeloLatentResult<const CSharedProfileData*>* CSharedRecordLookups::GetSharedProfile(const std::string& strUserID,
                                                                                     const std::string& strEntityID)
{
    if (!Begin(m_profileResult))
        return Failed<const CSharedProfileData*>();
    const std::string strKey = strUserID.empty() ? strEntityID : strUserID;
    // The ID may have come through RememberProfile from a read made elsewhere, whose record is not
    // owned here. If the registry does not have it, the lookup falls through to a fresh read
    // instead of failing.
    if (const auto it = m_profiles.find(strKey); it != m_profiles.end())
        if (const auto* pProfile = Registered<CSharedProfileData>(strKey, it->second))
        {
            m_profileResult.Complete(true, pProfile, 0);
            return &m_profileResult;
        }
    (void)AddRead<CGameCmdGetSharedProfile>(strKey, strEntityID, m_profileResult, &CSharedRecordLookups::OnProfileRead);
    return &m_profileResult;
}

void CSharedRecordLookups::OnProfileRead(CKeloLatentResult* pCommand)
{
    Forget(pCommand);
    const auto* pResult = CommandResult<SGetSharedProfileResult>(pCommand);
    if (!CKeloLatentResult::IsDone(pCommand) || pResult == nullptr || pResult->profile == nullptr)
        return m_profileResult.Complete(false, nullptr, -1);
    // Keep comes before Complete, so that the pointer has its owner before anyone receives it and
    // is still valid for RememberProfile afterwards.
    const CSharedProfileData* pProfile = pResult->Take();
    Keep(pProfile);
    m_profileResult.Complete(true, pProfile, 0);
    RememberProfile(*pProfile);
}

// Files the record under both user ID and nick, so that a profile fetched one way also answers the
// other lookup. The nick entry carries the user ID because the registry needs it together with the
// data ID.
void CSharedRecordLookups::RememberProfile(const CSharedProfileData& profile)
{
    m_profiles[profile.GetUserID()] = profile.GetDataID();
    m_nicks[profile.GetNick()] = {profile.GetUserID(), profile.GetNick(), profile.GetDataID()};
}

// AppendString supplies the quotes and escapes around the values. Universe w1 and nick A"b give
// {"universe":"w1","nick":"A\"b"}; plain joining would let the quote in the nick end the string
// early.
std::string CSharedRecordLookups::BuildNickFilter(const std::string& strUniverse, const std::string& strNick)
{
    std::string strFilter = "{\"universe\":";
    CJsonPrinter::AppendString(strFilter, strUniverse);
    strFilter += ",\"nick\":";
    CJsonPrinter::AppendString(strFilter, strNick);
    return strFilter + "}";
}

TKeloLatentResult<const CSharedProfileData*>* CSharedRecordLookups::GetSharedProfileByNick(const std::string& strNick)
{
    if (!Begin(m_profileResult))
        return Failed<const CSharedProfileData*>();
    if (const auto it = m_nicks.find(strNick); it != m_nicks.end())
        if (const auto* pProfile = Registered<CSharedProfileData>(it->second.userID, it->second.dataID))
        {
            m_profileResult.Complete(true, pProfile, 0);
            return &m_profileResult;
        }
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    if (pStorage == nullptr)
    {
        m_profileResult.Complete(false, nullptr, -1);
        return &m_profileResult;
    }
    const std::string strFilter = BuildNickFilter(pMain ? pMain->GetGameWorld() : std::string(), strNick);
    CKeloLatentResult* pFind = pStorage->FindEntities("sharedProfile", strFilter.c_str(), -1, -1, "", "ASC");
    if (!pFind->IsReady())
        m_listening[pFind] = true;
    AddListener(pFind, this, &CSharedRecordLookups::OnNickFound);
    return &m_profileResult;
}

void CSharedRecordLookups::OnNickFound(CKeloLatentResult* pFound)
{
    Forget(pFound);
    const auto* pReply = static_cast<TKeloLatentResult<std::string>*>(pFound);
    // A failed request, a missing value and unreadable text all leave json null, which the cJSON
    // checks accept, and an empty list has no first item. All of them end in the failure below;
    // matches after the first are ignored.
    const CJson::Ptr json =
        CKeloLatentResult::IsDone(pFound) && pReply->GetResult() ? CJson::Parse(*pReply->GetResult()) : nullptr;
    cJSON* pFirst = cJSON_IsArray(json.get()) ? cJSON_GetArrayItem(json.get(), 0) : nullptr;
    if (!cJSON_IsObject(pFirst))
    {
        g_pLogFunc("WARN", "CSharedRecordLookups: no profile found by nick");
        return m_profileResult.Complete(false, nullptr, -1);
    }
    const cJSON* pUser = cJSON_GetObjectItemCaseSensitive(pFirst, "userID");
    const std::string strUserID = cJSON_IsString(pUser) ? pUser->valuestring : "";
    // The handler reads from pFirst, which lies inside json, so json must outlive the load. Until
    // Keep is called nobody else owns the record, hence the delete on the failure path.
    auto* pProfile = new CSharedProfileData();
    CDataSnapshot::CObjectItemHandler handler(pFirst);
    if (!pProfile->LoadFromSnapshot(strUserID, handler))
    {
        g_pLogFunc("WARN", "CSharedRecordLookups: the profile found by nick was not read");
        delete pProfile;
        return m_profileResult.Complete(false, nullptr, -1);
    }
    Keep(pProfile);
    m_profileResult.Complete(true, pProfile, 0);
    RememberProfile(*pProfile);
}

// ---- Published teams ----

TKeloLatentResult<const CSharedTeamData*>* CSharedRecordLookups::GetSharedTeam(const std::string& strUserID,
                                                                               const std::string& strEntityID)
{
    if (!Begin(m_teamResult))
        return Failed<const CSharedTeamData*>();
    const std::string strKey = strUserID.empty() ? strEntityID : strUserID;
    if (const auto it = m_teams.find(strKey); it != m_teams.end())
        if (const auto* pTeam = Registered<CSharedTeamData>(strKey, it->second))
        {
            m_teamResult.Complete(true, pTeam, 0);
            return &m_teamResult;
        }
    (void)AddRead<CGameCmdGetSharedTeam>(strKey, strEntityID, m_teamResult, &CSharedRecordLookups::OnTeamRead);
    return &m_teamResult;
}

void CSharedRecordLookups::OnTeamRead(CKeloLatentResult* pCommand)
{
    Forget(pCommand);
    const auto* pResult = CommandResult<SGetSharedTeamResult>(pCommand);
    if (!CKeloLatentResult::IsDone(pCommand) || pResult == nullptr || pResult->team == nullptr)
        return m_teamResult.Complete(false, nullptr, -1);
    const CSharedTeamData* pTeam = pResult->Take();
    // Copied so that the cache entry written after Complete does not depend on the command's
    // result. Teams are filed under the owner the command reports, while profiles and blackboards
    // use the user ID in the record.
    const std::string strKey = pResult->owner;
    Keep(pTeam);
    m_teamResult.Complete(true, pTeam, 0);
    m_teams[strKey] = pTeam->GetDataID();
}

// Splits the request into cached teams and teams still to read. With A cached and B not, A goes
// into m_arrayResults now, only B is sent, and OnTeamArrayRead adds B and completes with both.
TKeloLatentResult<CSharedRecordLookups::TTeamMap>*
CSharedRecordLookups::GetSharedTeamArray(const std::map<std::string, std::string>& requests)
{
    if (!Begin(m_teamArrayResult))
        return Failed<TTeamMap>();
    // The map is a member because the cached part must last until the callback. It may be cleared
    // only after Begin succeeds, since a pending lookup still needs its part.
    m_arrayResults.clear();
    CGameCmdGetSharedTeamArray::TInitInfo info;
    for (const auto& [strUserID, strEntityID] : requests)
    {
        const auto it = m_teams.find(strUserID);
        const auto* pTeam = it != m_teams.end() ? Registered<CSharedTeamData>(strUserID, it->second) : nullptr;
        if (pTeam != nullptr)
            m_arrayResults[strUserID] = pTeam;
        else
            info.requests[strUserID] = strEntityID;
    }
    if (info.requests.empty())
    {
        m_teamArrayResult.Complete(true, m_arrayResults, 0);
        return &m_teamArrayResult;
    }
    CGameCmdMgr* pCmdMgr = CGameCmdMgr::GetInstance();
    CGameCommand::TResult* pCommand = nullptr;
    if (pCmdMgr != nullptr && CGameCmdMgr::CanExecute<CGameCmdGetSharedTeamArray>(info) == CGameCommand::kCanExecute)
        pCommand = pCmdMgr->AddCommand<CGameCmdGetSharedTeamArray>(info);
    if (pCommand == nullptr)
    {
        // A failure carries an empty map, even when some of the teams were found in the cache.
        m_teamArrayResult.Complete(false, TTeamMap(), -1);
        return &m_teamArrayResult;
    }
    if (!pCommand->IsReady())
        m_listening[pCommand] = true;
    AddListener(pCommand, this, &CSharedRecordLookups::OnTeamArrayRead);
    return &m_teamArrayResult;
}

void CSharedRecordLookups::OnTeamArrayRead(CKeloLatentResult* pCommand)
{
    Forget(pCommand);
    const auto* pResult = CommandResult<CGameCmdGetSharedTeamArray::TCmdResult>(pCommand);
    if (!CKeloLatentResult::IsDone(pCommand) || pResult == nullptr)
        return m_teamArrayResult.Complete(false, TTeamMap(), -1);
    // The reply is not compared with the request: a team missing from it is just absent from the
    // final map, so success does not promise an entry for each user asked.
    for (const auto& [strUserID, pTeam] : pResult->teams)
    {
        Keep(pTeam);
        m_teams[strUserID] = pTeam->GetDataID();
        m_arrayResults[strUserID] = pTeam;
    }
    m_teamArrayResult.Complete(true, m_arrayResults, 0);
}

// ---- Blackboards ----

TKeloLatentResult<const CMPBlackBoardData*>* CSharedRecordLookups::GetMPBlackBoard(const std::string& strUserID,
                                                                                   const std::string& strEntityID)
{
    if (!Begin(m_blackboardResult))
        return Failed<const CMPBlackBoardData*>();
    const std::string strKey = strUserID.empty() ? strEntityID : strUserID;
    if (const auto it = m_blackboards.find(strKey); it != m_blackboards.end())
        if (const auto* pBoard = Registered<CMPBlackBoardData>(strKey, it->second))
        {
            m_blackboardResult.Complete(true, pBoard, 0);
            return &m_blackboardResult;
        }
    (void)AddRead<CGameCmdGetMPBlackBoard>(strKey, strEntityID, m_blackboardResult,
                                           &CSharedRecordLookups::OnBlackBoardRead);
    return &m_blackboardResult;
}

void CSharedRecordLookups::OnBlackBoardRead(CKeloLatentResult* pCommand)
{
    Forget(pCommand);
    const auto* pResult = CommandResult<SGetMPBlackBoardResult>(pCommand);
    // Unlike the other reads, which report -1, this one passes on the command's own error code and
    // keeps -1 for a null command.
    if (!CKeloLatentResult::IsDone(pCommand) || pResult == nullptr || pResult->blackboard == nullptr)
        return m_blackboardResult.Complete(false, nullptr, pCommand ? pCommand->GetError() : -1);
    const CMPBlackBoardData* pBoard = pResult->Take();
    Keep(pBoard);
    m_blackboardResult.Complete(true, pBoard, 0);
    RememberBlackBoard(*pBoard);
}

void CSharedRecordLookups::RememberBlackBoard(const CMPBlackBoardData& blackboard)
{
    m_blackboards[blackboard.GetUserId()] = blackboard.GetDataID();
}
