/*
 * Carries each accepted command from its run to its deletion through two queues. Queue runs it at
 * once and parks it in m_queue; Update empties that queue, deleting failed commands, keeping
 * waiting ones and passing the rest to MoveOn, which finishes them or parks them in m_sent.
 * CheckSave then asks for a save when one is due, and OnSaveDone finishes the whole of m_sent with
 * its outcome. While m_pPendingSave is set Update does nothing, so the batch cannot grow during a
 * save.
 */
#include "classes/common/control/commands/CGameCmdMgr.h"

#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "classes/common/IGameServiceLink.h"
#include "classes/common/game/CGameWorld.h"

namespace
{
// Seconds of local play after which a save is asked for although no command needs one.
constexpr float kLocalSaveInterval = 60.0f;
} // namespace

TEvent<CGameCommand*> CGameCmdMgr::OnCommandAdded;
TEvent<CGameCommand*> CGameCmdMgr::OnCommandDone;
TEvent<CGameCommand*> CGameCmdMgr::OnCommandDropped;

CGameCmdMgr* CGameCmdMgr::GetInstance()
{
    return IGameServiceLink::Get().GetCmdMgr();
}

CGameCmdMgr::~CGameCmdMgr()
{
    CGameCmdMgr::Shutdown();
    // Shutdown empties the queues only by way of Stop, which it calls only while running; commands
    // queued before Start are deleted here.
    DeleteAll(m_queue);
    DeleteAll(m_sent);
}

bool CGameCmdMgr::Init()
{
    Shutdown();
    m_bInitialised = true;
    m_bRunning = false;
    m_nFinishedLocally = 0;
    m_pPendingSave = nullptr;
    return true;
}

bool CGameCmdMgr::Shutdown()
{
    if (m_bInitialised)
    {
        if (m_bRunning)
            Stop();
        m_bInitialised = false;
    }
    return false;
}

void CGameCmdMgr::Start()
{
    m_bRunning = true;
}

bool CGameCmdMgr::Stop()
{
    // The save can outlive this manager, so the listener comes off before the pointer is
    // forgotten; otherwise OnSaveDone could run on a stopped or deleted manager.
    if (m_pPendingSave != nullptr && m_pPendingSave->GetState() == CKeloLatentObject::STATE_PENDING)
        m_pPendingSave->RemoveListenersOf(this);
    m_pPendingSave = nullptr;
    DeleteAll(m_queue);
    DeleteAll(m_sent);
    m_bRunning = false;
    return true;
}

void CGameCmdMgr::DeleteAll(std::deque<CGameCommand*>& commands)
{
    while (!commands.empty())
    {
        CGameCommand* pCommand = commands.front();
        commands.pop_front();
        // Listeners get a command that has left its queue but still exists until they return.
        OnCommandDropped.Fire(pCommand);
        delete pCommand;
    }
}

CGameCommand::TResult* CGameCmdMgr::Queue(CGameCommand* pCommand)
{
    // Takes ownership even on refusal: the command is deleted before it has run, and no event
    // tells of it.
    if (pCommand->CanExecute() != CGameCommand::kCanExecute)
    {
        delete pCommand;
        return nullptr;
    }
    // The result is embedded in the command and dies with it. A command that fails in Run is
    // therefore still queued, not deleted here, so the caller can read the failure.
    CGameCommand::TResult* pResult = pCommand->Run();
    m_queue.push_back(pCommand);
    OnCommandAdded.Fire(pCommand);
    // What the command granted or spent is on the device when the frame that shows it ends.
    (void)IGameServiceLink::Get().KeepGameOnDevice();
    return pResult;
}

void CGameCmdMgr::Update()
{
    if (!m_bRunning || m_pPendingSave != nullptr)
        return;
    const size_t nQueued = m_queue.size();
    std::deque<CGameCommand*> kept;
    bool bSaveSoon = false;
    bool bSaveNow = false;
    while (!m_queue.empty())
    {
        CGameCommand* pCommand = m_queue.front();
        m_queue.pop_front();
        switch (pCommand->GetStatus())
        {
        case CGameCommand::kFailed:
            OnCommandDone.Fire(pCommand);
            delete pCommand;
            break;
        case CGameCommand::kWaiting:
            kept.push_back(pCommand);
            break;
        default:
            MoveOn(pCommand, bSaveSoon, bSaveNow);
            break;
        }
    }
    // A command that waited on an answer changed the game when it came.
    if (kept.size() != nQueued)
        (void)IGameServiceLink::Get().KeepGameOnDevice();
    // The loop left m_queue empty, so the assignment loses nothing and the waiting commands keep
    // their order.
    m_queue = std::move(kept);
    CheckSave(bSaveSoon, bSaveNow);
}

void CGameCmdMgr::MoveOn(CGameCommand* pCommand, bool& bSaveSoon, bool& bSaveNow)
{
    // Local commands pass through here too, so OnSendToServer comes before OnFinish in either
    // mode.
    pCommand->MarkSent();
    // While saving is not allowed, a command that asks for a save is finished locally as a success
    // as well.
    if (CGameWorld::IsSavingAllowed() && pCommand->GetMode() != CGameCommand::kModeLocal)
    {
        bSaveNow = bSaveNow || pCommand->GetMode() == CGameCommand::kModeSaveNow;
        bSaveSoon = bSaveSoon || pCommand->GetMode() == CGameCommand::kModeSaveSoon;
        m_sent.push_back(pCommand);
        return;
    }
    pCommand->Finish(true);
    ++m_nFinishedLocally;
    OnCommandDone.Fire(pCommand);
    delete pCommand;
}

void CGameCmdMgr::CheckSave(bool bSaveSoon, bool bSaveNow)
{
    IGameServiceLink& service = IGameServiceLink::Get();
    const CKeloTimeMgr* pTime = service.GetTimeMgr();
    const float fNow = pTime ? pTime->GetTime() : 0.0f;
    // With the last save at 100 s and one command finished locally, a save is due at 161 s (61 >
    // 60) but not at 160 s. Time alone, without such a command, asks for none.
    const bool bDueToTime = m_nFinishedLocally >= 1 && fNow - service.GetLastSaveTime() > kLocalSaveInterval;
    if (!bSaveSoon && !bSaveNow && !bDueToTime)
        return;
    if (!service.IsLoggedIn())
        return;
    TKeloLatentResult<bool>* pSave = service.SaveGame(bSaveNow);
    m_pPendingSave = pSave;
    // A missing or already finished save is settled here instead of waiting for a completion; null
    // counts as a failed save.
    if (pSave == nullptr || pSave->IsReady())
        OnSaveDone(pSave);
    else
        pSave->AddListener(SDelegate(this, &CGameCmdMgr::OnSaveDone));
}

void CGameCmdMgr::OnSaveDone(CKeloLatentResult* pSave)
{
    const bool bOk = pSave != nullptr && pSave->GetState() == CKeloLatentObject::STATE_DONE;
    while (!m_sent.empty())
    {
        CGameCommand* pCommand = m_sent.front();
        m_sent.pop_front();
        pCommand->Finish(bOk);
        delete pCommand;
    }
    m_nFinishedLocally = 0;
    m_pPendingSave = nullptr;
}
