#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/data/CChatMsgData.h"
#include "classes/common/game/CGameObject.h"

#include <deque>
#include <string>
#include <vector>

class CChatData;
class CGameCommand;
class CKeloLatentResult;

// Puts the player into one public chat room of the game world (found or created through the chat commands),
// polls it on a timer and keeps the room's lines seen since the game was loaded.
class CChatMgr : public CGameObject
{
public:
    CChatMgr() = default;
    ~CChatMgr() override;

    // The manager the game service made, or null; the chat commands reach it here.
    static CChatMgr* GetInstance() { return ms_pInstance; }

    bool Init(const TInitInfoBase& info) override;
    void Release() override;
    void Tick() override;

    // Finds an open room and joins it, or creates one.
    void JoinChat();
    void SendMessage(const std::string& strText);
    void SetChatOpen(bool bOpen);
    // Appends the current room's lines after the last one known, then tells the listeners of the log.
    void SyncMessages();

    const std::vector<CChatMsgData::TChatMsgDataInitInfo>& GetMessages() const { return m_Messages; }
    std::deque<CChatData*>& GetRoomCandidates() { return m_RoomCandidates; }
    bool IsChatOpen() const { return m_bChatOpen; }
    int GetTicksToUpdate() const { return m_iTicksToUpdate; }

    // Raised with the manager after every synchronisation of its log with the current room.
    static TEvent<CChatMgr*> ms_OnMessagesSynchronised;

private:
    template <typename T, typename Info> bool Issue(const Info& info, void (CChatMgr::*onDone)(CKeloLatentResult*));
    void ResetTimers();
    void DropFrontCandidate();
    void Join();
    void Create();
    void OnFound(CKeloLatentResult* pResult);
    void OnJoined(CKeloLatentResult* pResult);
    void OnSynced(CKeloLatentResult* pResult);
    void OnSent(CKeloLatentResult* pResult);
    // A command the manager waits for is deleted unfinished: it stops waiting for it.
    void OnCommandDropped(CGameCommand* pCommand);

    static CChatMgr* ms_pInstance;

    bool m_bChatOpen = false;
    int m_iTicksToUpdate = 0;
    int m_iTicksToRefresh = 0;
    std::vector<CChatMsgData::TChatMsgDataInitInfo> m_Messages;
    std::deque<CChatData*> m_RoomCandidates;
    std::vector<CKeloLatentResult*> m_awaited;
    TEventListener<CGameCommand*> m_droppedListener;
};
