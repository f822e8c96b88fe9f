#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/common/game/CGameObject.h"

#include <string>
#include <vector>

class CGameCommand;
class CPrivateChatData;

// The player's private chats: the list that the search command fills, and the lookup of the chat with one
// other player.
class CPrivateChatMgr : public CGameObject
{
public:
    CPrivateChatMgr() = default;
    ~CPrivateChatMgr() override;

    // The manager the game service made, or null; the search command reaches it here.
    static CPrivateChatMgr* GetInstance() { return ms_pInstance; }

    bool Init(const TInitInfoBase& info) override;
    void Release() override;

    CKeloLatentResult* RefreshPrivateChats();
    // The chat with the player of the main-data id, read afresh; a record of a pair already listed stays the
    // manager's until the next lookup.
    TKeloLatentResult<CPrivateChatData*>* OpenPrivateChat(const std::string& strPartnerID);
    CPrivateChatData* FindPrivateChat(const std::string& strMainDataID) const;
    CPrivateChatData* FindSamePair(const CPrivateChatData& chat) const;
    // Takes ownership; a record of a pair already listed is deleted.
    void AddPrivateChat(CPrivateChatData* pChat);
    // Puts the record in place of the listed one of its pair (deleting that), or appends it.
    void ReplacePrivateChat(CPrivateChatData* pChat);
    void RemovePrivateChat(CPrivateChatData* pChat);
    const std::vector<CPrivateChatData*>& GetPrivateChats() const { return m_PrivateChats; }

private:
    void OnRefreshed(CKeloLatentResult* pResult);
    void OnOpened(CKeloLatentResult* pResult);
    void EndOpen(CPrivateChatData* pChat);
    // The refresh command is deleted unfinished: the refresh fails.
    void OnCommandDropped(CGameCommand* pCommand);

    static CPrivateChatMgr* ms_pInstance;

    std::vector<CPrivateChatData*> m_PrivateChats;
    CKeloLatentResult m_RefreshResult;
    TKeloLatentResult<CPrivateChatData*> m_OpenResult;
    std::string m_sPartnerID;
    CPrivateChatData* m_pUnlisted = nullptr;
    std::vector<CKeloLatentResult*> m_awaited;
    TEventListener<CGameCommand*> m_droppedListener;
};
