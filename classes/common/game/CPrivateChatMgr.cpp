/*
 * Owns the records of the player's private chats and runs two requests about them.
 * RefreshPrivateChats queues the search command and OnRefreshed passes on its outcome;
 * OpenPrivateChat searches the storage for the chat with one partner, and OnOpened turns the reply
 * into a record. Results still to come are kept in m_awaited, so that Release can detach from
 * them. The list holds one record for a pair of users, and a second one read by an open waits in
 * m_pUnlisted until the next open or Release deletes it.
 */
#include "classes/common/game/CPrivateChatMgr.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdFindPrivateChats.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CPrivateChatData.h"

#include <cjson/cJSON.h>

#include <algorithm>

CPrivateChatMgr* CPrivateChatMgr::ms_pInstance = nullptr;

CPrivateChatMgr::~CPrivateChatMgr()
{
    CPrivateChatMgr::Release();
    // Cleared only if it still points here, so destroying an older manager does not hide one
    // initialised after it.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CPrivateChatMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    ms_pInstance = this;
    m_droppedListener.Connect(CGameCmdMgr::OnCommandDropped, this, &CPrivateChatMgr::OnCommandDropped);
    return true;
}

void CPrivateChatMgr::Release()
{
    m_droppedListener.Disconnect();
    // Without this a result finishing later would call into a released manager.
    for (CKeloLatentResult* pResult : m_awaited)
        pResult->RemoveListenersOf(this);
    m_awaited.clear();
    delete m_pUnlisted;
    m_pUnlisted = nullptr;
    // The steps above also run without a successful Init, because neither request checks for it
    // and both can leave something to undo.
    if (!IsInitialised())
        return;
    CGameObject::Release();
    for (CPrivateChatData* pChat : m_PrivateChats)
        delete pChat;
    m_PrivateChats.clear();
}

CKeloLatentResult* CPrivateChatMgr::RefreshPrivateChats()
{
    // Callers during a running refresh share its result, and no second command is queued.
    if (m_RefreshResult.GetState() == CKeloLatentObject::STATE_PENDING)
        return &m_RefreshResult;
    (void)m_RefreshResult.Start();
    CGameCmdMgr* pCmdMgr = CGameCmdMgr::GetInstance();
    const CGameCommand::TInitInfoBase info;
    CGameCommand::TResult* pResult =
        pCmdMgr && CGameCmdMgr::CanExecute<CGameCmdFindPrivateChats>(info) == CGameCommand::kCanExecute
            ? pCmdMgr->AddCommand<CGameCmdFindPrivateChats>(info)
            : nullptr;
    // No command manager, a command that may not run and one that was not accepted all end as a
    // failed refresh.
    if (pResult == nullptr)
    {
        m_RefreshResult.Complete(false, -1);
        return &m_RefreshResult;
    }
    // Recorded before the listener is attached, since OnRefreshed takes it out again. A finished
    // result is left out, as it can no longer be dropped.
    if (!pResult->IsReady())
        m_awaited.push_back(pResult);
    pResult->AddListener(SDelegate(this, &CPrivateChatMgr::OnRefreshed));
    return &m_RefreshResult;
}

void CPrivateChatMgr::OnCommandDropped(CGameCommand* pCommand)
{
    CKeloLatentResult* pResult = &pCommand->GetLatentResult();
    // Drops of other commands are told apart by the address of their result.
    if (std::find(m_awaited.begin(), m_awaited.end(), pResult) == m_awaited.end())
        return;
    // The result goes away with its command, so Release must not find it in the list.
    std::erase(m_awaited, pResult);
    m_RefreshResult.Complete(false, -1);
}

void CPrivateChatMgr::OnRefreshed(CKeloLatentResult* pResult)
{
    std::erase(m_awaited, pResult);
    m_RefreshResult.Complete(pResult->GetState() == CKeloLatentObject::STATE_DONE, -1);
}

TKeloLatentResult<CPrivateChatData*>* CPrivateChatMgr::OpenPrivateChat(const std::string& strPartnerID)
{
    // Unlike a refresh, a second open gets a failure and not the pending result: m_sPartnerID and
    // m_OpenResult serve one partner at a time.
    if (m_OpenResult.GetState() == CKeloLatentObject::STATE_PENDING || !m_OpenResult.Start())
        return TKeloLatentResult<CPrivateChatData*>::FailShared();
    // A pointer to an unlisted record handed out by the previous open is invalid from here on.
    delete m_pUnlisted;
    m_pUnlisted = nullptr;
    m_sPartnerID = strPartnerID;
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    if (pStorage == nullptr)
    {
        EndOpen(nullptr);
        return &m_OpenResult;
    }
    const std::string strFilter = CPrivateChatData::MakeFindFilter(
        pMgr->GetGameWorld(), IGameServerInfo::Get().GetLoggedUserProperty("mainDataID"), strPartnerID);
    CKeloLatentResult* pFind = pStorage->FindEntities("privateChat", strFilter.c_str(), -1, -1, "", "ASC");
    if (!pFind->IsReady())
        m_awaited.push_back(pFind);
    pFind->AddListener(SDelegate(this, &CPrivateChatMgr::OnOpened));
    return &m_OpenResult;
}

void CPrivateChatMgr::OnOpened(CKeloLatentResult* pResult)
{
    std::erase(m_awaited, pResult);
    const auto* pReply = static_cast<TKeloLatentResult<std::string>*>(pResult);
    if (pReply->GetState() != CKeloLatentObject::STATE_DONE)
    {
        // No content means that the storage has no chat with this partner, so a listed one is
        // removed and deleted. Other errors leave the list alone.
        if (pReply->GetError() == KeloServer::HTTP_NO_CONTENT)
            if (CPrivateChatData* pListed = FindPrivateChat(m_sPartnerID))
                RemovePrivateChat(pListed);
        return EndOpen(nullptr);
    }
    CJson::Ptr json = pReply->GetResult() ? CJson::Parse(*pReply->GetResult()) : nullptr;
    // Exactly one record is expected: an empty array or two entries fail the open.
    if (!cJSON_IsArray(json.get()) || cJSON_GetArraySize(json.get()) != 1 || !cJSON_IsObject(json->child))
        return EndOpen(nullptr);
    auto* pChat = new CPrivateChatData();
    CDataSnapshot::CObjectItemHandler handler(json->child);
    (void)pChat->LoadFromSnapshot(CGameDataMgr::kTransientUniverse, handler);
    // When the pair is listed, the listed record stays in place, so pointers to it remain valid.
    // The manager owns the new record in both cases.
    if (FindSamePair(*pChat) != nullptr)
        m_pUnlisted = pChat;
    else
        m_PrivateChats.push_back(pChat);
    EndOpen(pChat);
}

void CPrivateChatMgr::EndOpen(CPrivateChatData* pChat)
{
    // Set before Complete, so that listeners called by it can read the chat.
    m_OpenResult.SetResult(pChat);
    m_OpenResult.Complete(pChat != nullptr, -1);
}

// Either user of the pair may match, so the id has to be the partner's; the player's own would fit
// the first chat in the list.
CPrivateChatData* CPrivateChatMgr::FindPrivateChat(const std::string& strMainDataID) const
{
    for (CPrivateChatData* pChat : m_PrivateChats)
        if (pChat->GetFirstUser() == strMainDataID || pChat->GetSecondUser() == strMainDataID)
            return pChat;
    return nullptr;
}

// The order of the users counts: a chat of A and B does not match one of B and A.
CPrivateChatData* CPrivateChatMgr::FindSamePair(const CPrivateChatData& chat) const
{
    for (CPrivateChatData* pChat : m_PrivateChats)
        if (pChat->GetFirstUser() == chat.GetFirstUser() && pChat->GetSecondUser() == chat.GetSecondUser())
            return pChat;
    return nullptr;
}

// After a duplicate the pointer passed in is dead; FindSamePair gives the listed record.
void CPrivateChatMgr::AddPrivateChat(CPrivateChatData* pChat)
{
    if (FindSamePair(*pChat) != nullptr)
        delete pChat;
    else
        m_PrivateChats.push_back(pChat);
}

void CPrivateChatMgr::ReplacePrivateChat(CPrivateChatData* pChat)
{
    // For an unlisted pair the search is for null, which the list does not hold, so it ends at
    // end() and the record is appended.
    auto it = std::find(m_PrivateChats.begin(), m_PrivateChats.end(), FindSamePair(*pChat));
    if (it == m_PrivateChats.end())
        return m_PrivateChats.push_back(pChat);
    delete *it;
    *it = pChat;
}

// A record that is not listed, such as the one in m_pUnlisted, is neither removed nor deleted.
void CPrivateChatMgr::RemovePrivateChat(CPrivateChatData* pChat)
{
    auto it = std::find(m_PrivateChats.begin(), m_PrivateChats.end(), pChat);
    if (it == m_PrivateChats.end())
        return;
    m_PrivateChats.erase(it);
    delete pChat;
}
