/*
 * Loads the player's private chats and the profiles of the people they talk to. Execute searches
 * by the player's main-data id; OnFound puts each chat into the chat manager and requests the
 * other player's profile, all profiles in one batch. The batch's answer ends the command. Chats
 * are listed before their profiles arrive, so a failed batch reports failed with the chats already
 * in place.
 */
#include "classes/common/control/commands/GameCmdFindPrivateChats.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CPrivateChatData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/game/CPrivateChatMgr.h"

#include <cjson/cJSON.h>

// The player can be either user of a chat, hence the $or: id 7 in universe U finds U's chats with
// 7 as user1 or as user2.
std::string CGameCmdFindPrivateChats::MakeFilter(const std::string& strUniverse, const std::string& strMainDataID)
{
    std::string strUniverseText;
    CJsonPrinter::AppendString(strUniverseText, strUniverse);
    std::string strID;
    CJsonPrinter::AppendString(strID, strMainDataID);
    return "{ $and : [ { \"universe\":" + strUniverseText + "},{ $or : [ { \"user1MaindataID\" : " + strID +
           "}, { \"user2MaindataID\" : " + strID + " } ] }]}";
}

void CGameCmdFindPrivateChats::Execute()
{
    SetStatus(kWaiting, -1);
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    const std::string strFilter = MakeFilter(pMgr ? pMgr->GetGameWorld() : std::string(),
                                             IGameServerInfo::Get().GetLoggedUserProperty("mainDataID"));
    WaitFor(pStorage ? pStorage->FindEntities("privateChat", strFilter.c_str(), -1, -1, "", "ASC") : nullptr,
            [this](CKeloLatentResult* pFound) { OnFound(pFound); });
}

void CGameCmdFindPrivateChats::OnFound(CKeloLatentResult* pFound)
{
    const auto* pReply = static_cast<TKeloLatentResult<std::string>*>(pFound);
    // No content means the player has no chats, which counts as executed and not as a failure.
    if (pReply == nullptr || pReply->GetState() != CKeloLatentObject::STATE_DONE)
        return SetStatus(pReply && pReply->GetError() == KeloServer::HTTP_NO_CONTENT ? kExecuted : kFailed, -1);
    CJson::Ptr json = pReply->GetResult() ? CJson::Parse(*pReply->GetResult()) : nullptr;
    CPrivateChatMgr* pChats = CPrivateChatMgr::GetInstance();
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    CKeloStorageMgr* pStorage = CGameDataMgr::GetInstance() ? CGameDataMgr::GetInstance()->GetStorageMgr() : nullptr;
    if (!cJSON_IsArray(json.get()) || pChats == nullptr || pServer == nullptr || pStorage == nullptr)
        return SetStatus(kFailed, -1);
    // An empty list ends here, so no empty batch is sent.
    if (json->child == nullptr)
        return SetStatus(kExecuted, -1);
    const std::string strOwn = IGameServerInfo::Get().GetLoggedUserProperty("mainDataID");
    (void)pServer->BeginBatch();
    for (cJSON* pElement = json->child; pElement != nullptr; pElement = pElement->next)
    {
        if (!cJSON_IsObject(pElement))
            continue;
        auto* pChat = new CPrivateChatData();
        CDataSnapshot::CObjectItemHandler handler(pElement);
        (void)pChat->LoadFromSnapshot(CGameDataMgr::kTransientUniverse, handler);
        // pChat is still used after the hand-over, so the manager must keep this very object.
        pChats->ReplacePrivateChat(pChat);
        // For own id 7, the pairs 7 and 9 or 9 and 7 both give 9.
        const std::string& strOther = pChat->GetFirstUser() == strOwn ? pChat->GetSecondUser() : pChat->GetFirstUser();
        auto* pProfile = new CSharedProfileData();
        // The profile is attached before its data arrives and LoadEntity gets the same object, so
        // it must outlive the batch.
        pChat->SetOtherProfile(pProfile);
        (void)pStorage->LoadEntity("sharedProfile", CGameDataMgr::kTransientUniverse, strOther.c_str(), pProfile,
                                   CKeloStorageMgr::ELoad::kLenient);
    }
    WaitFor(pServer->CommitBatch(), [this](CKeloLatentResult* pBatch)
            { SetStatus(pBatch && pBatch->GetState() == CKeloLatentObject::STATE_DONE ? kExecuted : kFailed, -1); });
}
