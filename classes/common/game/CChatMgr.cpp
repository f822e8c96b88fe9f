/*
 * Finds, joins or creates a chat room by issuing commands and reacts to their results. JoinChat
 * starts a search whose rooms are read from m_RoomCandidates; they are tried from the front until
 * a join succeeds, and a room is created when the queue runs empty. Tick then polls the room, and
 * finished polls, joins and creations end in SyncMessages, which copies new lines into the
 * manager's own log. Results still pending are kept in m_awaited so that Release can detach from
 * them.
 */
#include "classes/common/game/CChatMgr.h"

#include "classes/common/IGameScreenState.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdChatSendMessage.h"
#include "classes/common/control/commands/GameCmdCreateChatRoom.h"
#include "classes/common/control/commands/GameCmdFindChatRoom.h"
#include "classes/common/control/commands/GameCmdJoinChatRoom.h"
#include "classes/common/control/commands/GameCmdUpdateChatRoom.h"
#include "classes/common/data/CChatData.h"
#include "classes/common/data/CGameDataMgr.h"

#include <algorithm>

CChatMgr* CChatMgr::ms_pInstance = nullptr;
TEvent<CChatMgr*> CChatMgr::ms_OnMessagesSynchronised;

namespace
{
// The cast cuts off any fraction, so a setting of 5.9 counts as 5 ticks.
int Setting(const char* szName, double fDefault)
{
    return static_cast<int>(IGameSettings::Get().GetNumber(szName, fDefault));
}

} // namespace

CChatMgr::~CChatMgr()
{
    CChatMgr::Release();
    // Clears the pointer only while it still names this object, so a manager initialised later
    // stays registered.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CChatMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return false;
    ms_pInstance = this;
    m_droppedListener.Connect(CGameCmdMgr::OnCommandDropped, this, &CChatMgr::OnCommandDropped);
    SetTickEnabled(true);
    m_bChatOpen = false;
    m_iTicksToRefresh = Setting("chat_ticksToRefresh", 60);
    m_iTicksToUpdate = Setting("chat_ticksToUpdateOutside", 20);
    return true;
}

void CChatMgr::Release()
{
    // This cleanup comes before the IsInitialised test, so it also runs for a manager whose Init
    // failed or was not called.
    m_droppedListener.Disconnect();
    for (CKeloLatentResult* pResult : m_awaited)
        pResult->RemoveListenersOf(this);
    m_awaited.clear();
    // The queue owns its rooms, except one that is already the current chat: the data manager
    // still points to that room, so it must not be deleted here.
    for (CChatData* pRoom : m_RoomCandidates)
        if (CGameDataMgr::GetInstance() == nullptr || CGameDataMgr::GetInstance()->GetCurrentChat() != pRoom)
            delete pRoom;
    m_RoomCandidates.clear();
    if (!IsInitialised())
        return;
    CGameObject::Release();
    m_Messages.clear();
}

// Returns false when the command can't be issued, and onDone is then not attached; callers use
// that to choose their fallback.
template <typename T, typename Info>
bool CChatMgr::Issue(const Info& info, void (CChatMgr::*onDone)(CKeloLatentResult*))
{
    CGameCmdMgr* pCmdMgr = CGameCmdMgr::GetInstance();
    if (pCmdMgr == nullptr || CGameCmdMgr::CanExecute<T>(info) != CGameCommand::kCanExecute)
        return false;
    CGameCommand::TResult* pResult = pCmdMgr->AddCommand<T>(info);
    if (pResult == nullptr)
        return false;
    // Recorded before the listener is attached, because the handlers erase the result from
    // m_awaited when they run.
    if (!pResult->IsReady())
        m_awaited.push_back(pResult);
    pResult->AddListener(SDelegate(this, onDone));
    return true;
}

void CChatMgr::OnCommandDropped(CGameCommand* pCommand)
{
    // Without this, Release would call RemoveListenersOf on a deleted result. Commands the manager
    // doesn't wait for match nothing and change nothing.
    std::erase(m_awaited, &pCommand->GetLatentResult());
}

void CChatMgr::JoinChat()
{
    if (!Issue<CGameCmdFindChatRoom>(CGameCommand::TInitInfoBase(), &CChatMgr::OnFound))
        Create();
}

void CChatMgr::OnFound(CKeloLatentResult* pResult)
{
    std::erase(m_awaited, pResult);
    // A search that succeeds but leaves no candidates is handled like a failed one.
    if (CKeloLatentResult::IsDone(pResult) && !m_RoomCandidates.empty())
        Join();
    else
        Create();
}

void CChatMgr::Join()
{
    if (!Issue<CGameCmdJoinChatRoom>(CGameCommand::TInitInfoBase(), &CChatMgr::OnJoined))
    {
        DropFrontCandidate();
        if (m_RoomCandidates.empty())
            Create();
    }
}

void CChatMgr::DropFrontCandidate()
{
    if (m_RoomCandidates.empty())
        return;
    CChatData* pRoom = m_RoomCandidates.front();
    m_RoomCandidates.pop_front();
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    // A room that is the current chat is detached through the data manager; any other room is
    // deleted here. In both cases it has already left the queue.
    if (pMgr != nullptr && pMgr->GetCurrentChat() == pRoom)
        pMgr->SetCurrentChat(nullptr);
    else
        delete pRoom;
}

void CChatMgr::OnJoined(CKeloLatentResult* pResult)
{
    std::erase(m_awaited, pResult);
    if (CKeloLatentResult::IsDone(pResult))
    {
        SyncMessages();
        // The joined room is the front one. It is popped without a delete because it remains in
        // use; the others are then dropped.
        if (!m_RoomCandidates.empty())
            m_RoomCandidates.pop_front();
        while (!m_RoomCandidates.empty())
            DropFrontCandidate();
        return;
    }
    DropFrontCandidate();
    if (m_RoomCandidates.empty())
        Create();
    else
        Join();
}

void CChatMgr::Create()
{
    (void)Issue<CGameCmdCreateChatRoom>(CGameCommand::TInitInfoBase(), &CChatMgr::OnSynced);
}

void CChatMgr::OnSynced(CKeloLatentResult* pResult)
{
    std::erase(m_awaited, pResult);
    if (CKeloLatentResult::IsDone(pResult))
        SyncMessages();
}

void CChatMgr::SendMessage(const std::string& strText)
{
    CGameCmdChatSendMessage::TInitInfo info;
    info.text = strText;
    (void)Issue<CGameCmdChatSendMessage>(info, &CChatMgr::OnSent);
}

void CChatMgr::OnSent(CKeloLatentResult* pResult)
{
    std::erase(m_awaited, pResult);
    if (CKeloLatentResult::IsDone(pResult))
        ResetTimers();
}

void CChatMgr::Tick()
{
    // Both counters run down even while polling is held back, so an overdue poll goes out on the
    // first tick after the city is on top or the chat is open.
    --m_iTicksToUpdate;
    --m_iTicksToRefresh;
    if (!IGameScreenState::Get().IsCityOnTop() && !m_bChatOpen)
        return;
    if (m_iTicksToUpdate > 0)
        return;
    CGameCmdUpdateChatRoom::TInitInfo info;
    // With the defaults and a closed chat, polls fall on ticks 20, 40 and 60. The refresh counter
    // then reads 40, 20 and 0, so the third poll asks for a refresh.
    info.refresh = m_iTicksToRefresh < 1;
    (void)Issue<CGameCmdUpdateChatRoom>(info, &CChatMgr::OnSynced);
    ResetTimers();
}

void CChatMgr::SetChatOpen(bool bOpen)
{
    // Repeating the same state must not restart the countdown, or frequent calls would keep
    // putting off the poll.
    if (bOpen == m_bChatOpen)
        return;
    m_bChatOpen = bOpen;
    ResetTimers();
}

void CChatMgr::ResetTimers()
{
    m_iTicksToUpdate = m_bChatOpen ? Setting("chat_ticksToUpdateInside", 5) : Setting("chat_ticksToUpdateOutside", 20);
    // A refresh countdown that is still running is left alone, so frequent polls or sent messages
    // don't push the refresh back.
    if (m_iTicksToRefresh <= 0)
        m_iTicksToRefresh = Setting("chat_ticksToRefresh", 60);
}

void CChatMgr::SyncMessages()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CChatData* pRoom = pMgr ? pMgr->GetCurrentChat() : nullptr;
    if (pRoom == nullptr)
        return;
    const CChatLineList& lines = pRoom->GetMessages();
    size_t nFirstNew = 0;
    if (!m_Messages.empty())
        for (size_t i = lines.Size(); i-- > 0;)
            if (lines.At(i).GetInfo() == m_Messages.back())
            {
                nFirstNew = i + 1;
                break;
            }
    for (size_t i = nFirstNew; i < lines.Size(); ++i)
        m_Messages.push_back(lines.At(i).GetInfo());
    // Fires even when no line was new.
    ms_OnMessagesSynchronised.Fire(this);
}
