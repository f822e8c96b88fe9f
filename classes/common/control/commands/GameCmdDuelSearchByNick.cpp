/*
 * Searches shared profiles by nick and then fetches a blackboard for each user found. Execute
 * sends the filter from MakeFilter, OnProfiles files the reply in m_result.users and requests the
 * blackboards in one batch, and OnBlackBoards ends the command. A failed reply in either callback
 * ends it as failed. The callbacks capture this, so the command must live until its last answer.
 */
#include "classes/common/control/commands/GameCmdDuelSearchByNick.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CMainData.h"

#include <cjson/cJSON.h>

#include <cstring>

namespace
{
bool Done(const CKeloLatentResult* pResult)
{
    return pResult != nullptr && pResult->GetState() == CKeloLatentObject::STATE_DONE;
}

// The text as a pattern that matches it literally.
std::string EscapePattern(const std::string& strText)
{
    // Typing a.b gives a\.b, which matches a real dot and not just any character.
    std::string strPattern;
    for (const char c : strText)
    {
        // strchr also finds the terminating zero of its list, so a NUL character needs its own
        // test or it would be escaped.
        if (c != '\0' && std::strchr("\\^$.|?*+()[]{}", c) != nullptr)
            strPattern += '\\';
        strPattern += c;
    }
    return strPattern;
}
} // namespace

bool CGameCmdDuelSearchByNick::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
    {
        m_strNick = dynamic_cast<const TInitInfo&>(info).nick;
        // Drops the hits of an earlier run, so users holds just this search.
        m_result.users.clear();
    }
    return IsInitialised();
}

std::string CGameCmdDuelSearchByNick::MakeFilter(const std::string& strUniverse, const std::string& strNick)
{
    std::string strFilter = "{\"universe\":";
    CJsonPrinter::AppendString(strFilter, strUniverse);
    strFilter += ",\"nick\":{$regex:";
    CJsonPrinter::AppendString(strFilter, EscapePattern(strNick));
    return strFilter + ",$options: \"i\"}}";
}

void CGameCmdDuelSearchByNick::Execute()
{
    SetStatus(kWaiting, -1);
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    const CMainData* pMain = CommandRecords::Main();
    if (pStorage == nullptr || pMain == nullptr)
        return SetStatus(kFailed, -1);
    const std::string strFilter = MakeFilter(pMain->GetGameWorld(), m_strNick);
    WaitFor(pStorage->FindEntities("sharedProfile", strFilter.c_str(), -1, -1, "", "ASC"),
            [this](CKeloLatentResult* pResult) { OnProfiles(pResult); });
}

bool CGameCmdDuelSearchByNick::ReadProfiles(const std::string& strReply, const std::string& strSelf,
                                            TDuelOpponents& users)
{
    // Should two records name the same owner, the later profile replaces the earlier one.
    return ReadOwnedRecords<CSharedProfileData>(
        strReply, strSelf, "userID", [](const CSharedProfileData& profile) { return profile.GetUserID(); },
        [&users](const std::string& strOwner, std::shared_ptr<CSharedProfileData> pProfile)
        { users[strOwner].profile = std::move(pProfile); });
}

void CGameCmdDuelSearchByNick::OnProfiles(CKeloLatentResult* pResult)
{
    if (!Done(pResult) || !ReadProfiles(*static_cast<TKeloLatentResult<std::string>*>(pResult)->GetResult(),
                                        CGameDataMgr::GetLoggedUserId(), m_result.users))
        return SetStatus(kFailed, -1);
    // Both services are checked before BeginBatch, so no failure return leaves a batch open.
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    if (pServer == nullptr || pMgr == nullptr)
        return SetStatus(kFailed, -1);
    (void)pServer->BeginBatch();
    for (auto& [strUser, entry] : m_result.users)
    {
        // The request gets a raw pointer to this record, so the entry in m_result must stay until
        // the batch has answered.
        entry.blackboard = std::make_shared<CMPBlackBoardData>();
        entry.blackboard->SetQuality(0);
        (void)pMgr->RequestEntity("mpBlackBoard", strUser, entry.profile->GetEntityID(), entry.blackboard.get());
    }
    WaitFor(pServer->CommitBatch(), [this](CKeloLatentResult* pResult) { OnBlackBoards(pResult); });
}

void CGameCmdDuelSearchByNick::OnBlackBoards(CKeloLatentResult* pResult)
{
    // A failed batch fails the command, though the profiles stay in m_result.
    SetStatus(Done(pResult) ? kExecuted : kFailed, -1);
}
