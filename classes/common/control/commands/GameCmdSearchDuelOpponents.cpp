/*
 * Searches duel rivals in asynchronous steps that share the window counter and the user map.
 * Execute starts QueryNextWindow, whose reply arrives in OnPage; OnPage files the blackboards and
 * either queries the next window or goes on to LoadProfiles, and OnProfiles drops users without a
 * loaded profile and ends the command. Init must run before each search, since it resets the
 * counter and the map. A failing step ends the whole search as failed.
 */
#include "classes/common/control/commands/GameCmdSearchDuelOpponents.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPlayerDef.h"

#include <cjson/cJSON.h>

namespace
{
constexpr int kLastWindow = 3;

// Null counts as not done, so the callbacks can pass on a missing result.
bool Done(const CKeloLatentResult* pResult)
{
    return pResult != nullptr && pResult->GetState() == CKeloLatentObject::STATE_DONE;
}
} // namespace

bool CGameCmdSearchDuelOpponents::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
    {
        // The counter is raised before use, so 0 makes configuration 1 the first one queried.
        m_nWindow = 0;
        m_result.users.clear();
    }
    return IsInitialised();
}

std::string CGameCmdSearchDuelOpponents::MakeFilter(const std::string& strUniverse, int32_t nLow, int32_t nHigh,
                                                    int32_t nMaxReports, int32_t nNow)
{
    std::string strFilter = "{\"universe\":";
    CJsonPrinter::AppendString(strFilter, strUniverse);
    // The window leaves out its low bound and includes its high one: for 50 and 80, a quality of
    // 50 is not found and 80 is. Windows that share a bound therefore do not overlap.
    return strFilter + ",\"quality\":{$gt:" + std::to_string(nLow) + ",$lte:" + std::to_string(nHigh) +
           "},\"dayReports\":{$lt:" + std::to_string(nMaxReports) + "},\"activeShield\":{$lt:" + std::to_string(nNow) +
           "}}";
}

void CGameCmdSearchDuelOpponents::Execute()
{
    SetStatus(kWaiting, -1);
    QueryNextWindow();
}

void CGameCmdSearchDuelOpponents::QueryNextWindow()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CDuelDef* pDuels = pContent ? pContent->GetDuelDef() : nullptr;
    const CPlayerDef* pPlayerDef = pContent ? pContent->GetPlayerDef() : nullptr;
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    const CMainData* pMain = CommandRecords::Main();
    if (pDuels == nullptr || pPlayerDef == nullptr || pStorage == nullptr || pMain == nullptr)
        return SetStatus(kFailed, -1);
    // Moves on before the configuration is read, so index 0 is not used here and the configuration
    // list needs at least four entries.
    ++m_nWindow;
    const auto [nLow, nHigh] =
        pDuels->GetConfigs()[static_cast<size_t>(m_nWindow)].GetQualityWindow(CDuelData::OwnQuality());
    const std::string strFilter =
        MakeFilter(pMain->GetGameWorld(), nLow, nHigh, pPlayerDef->GetDuelParams().nMaxDuelReportsPerDay,
                   IGameServerInfo::Get().GetServerTime());
    const int nPage = static_cast<int>(IGameSettings::Get().GetNumber("duelMaxUsersToFind", 16));
    WaitFor(pStorage->FindEntities("mpBlackBoard", strFilter.c_str(), 0, nPage, "quality", "DESC"),
            [this](CKeloLatentResult* pResult) { OnPage(pResult); });
}

void CGameCmdSearchDuelOpponents::OnPage(CKeloLatentResult* pResult)
{
    // A no-content reply counts as a window without rivals, so the search goes on; other failures
    // end it.
    const bool bEmpty = pResult != nullptr && !Done(pResult) && pResult->GetError() == KeloServer::HTTP_NO_CONTENT;
    if (!Done(pResult) && !bEmpty)
        return SetStatus(kFailed, -1);
    if (!bEmpty && !ReadBlackBoards(*static_cast<TKeloLatentResult<std::string>*>(pResult)->GetResult(),
                                    CGameDataMgr::GetLoggedUserId(), m_result.users))
    {
        g_pLogFunc("WARN", "CGameCmdSearchDuelOpponents: the blackboards are no list");
        return SetStatus(kFailed, -1);
    }
    if (m_nWindow < kLastWindow)
        return QueryNextWindow();
    LoadProfiles();
}

// LoadProfiles requests each profile by the blackboard's entity ID, so a record without one yields
// an empty owner name instead of its user ID.
bool CGameCmdSearchDuelOpponents::ReadBlackBoards(const std::string& strReply, const std::string& strSelf,
                                                  TDuelOpponents& users)
{
    // A blackboard names its owner "userId", as every client writes it.
    return ReadOwnedRecords<CMPBlackBoardData>(
        strReply, strSelf, "userId",
        [](const CMPBlackBoardData& blackboard)
        { return blackboard.GetEntityID().empty() ? std::string() : blackboard.GetUserId(); },
        [&users](const std::string& strOwner, std::shared_ptr<CMPBlackBoardData> pBlackBoard)
        { users[strOwner].blackboard = std::move(pBlackBoard); });
}

void CGameCmdSearchDuelOpponents::LoadProfiles()
{
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    if (pServer == nullptr || pMgr == nullptr)
        return SetStatus(kFailed, -1);
    (void)pServer->BeginBatch();
    // The requests are gathered in one batch, so a single wait covers them. Each gets a raw
    // pointer to a profile owned by the user's entry, so the entries must stay in the map until
    // OnProfiles runs.
    for (auto& [strUser, entry] : m_result.users)
    {
        entry.profile = std::make_shared<CSharedProfileData>();
        (void)pMgr->RequestEntity("sharedProfile", strUser, entry.blackboard->GetEntityID(), entry.profile.get());
    }
    WaitFor(pServer->CommitBatch(), [this](CKeloLatentResult* pResult) { OnProfiles(pResult); });
}

// Compares each profile's user ID with its map key, since a finished batch alone does not show
// that each profile was filled.
void CGameCmdSearchDuelOpponents::OnProfiles(CKeloLatentResult* pResult)
{
    if (!Done(pResult))
        return SetStatus(kFailed, -1);
    // A user whose profile did not load cannot be offered.
    std::erase_if(m_result.users, [](const auto& entry) { return entry.second.profile->GetUserID() != entry.first; });
    SetStatus(kExecuted, -1);
}
