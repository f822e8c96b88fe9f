#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/control/commands/CGameCommand.h"

#include <deque>

// Owns every command from its creation to its deletion: creates, vets, runs and queues commands, and once per
// frame finishes the local ones and gathers the others into one batch finished when a save of the game ends.
class CGameCmdMgr
{
public:
    // The manager of the game service, or null.
    static CGameCmdMgr* GetInstance();

    CGameCmdMgr() = default;
    virtual ~CGameCmdMgr();
    CGameCmdMgr(const CGameCmdMgr&) = delete;
    CGameCmdMgr& operator=(const CGameCmdMgr&) = delete;

    virtual bool Init();
    virtual bool Shutdown();
    virtual void Start();
    // Deletes the queued and sent commands without completing their results (OnCommandDropped tells of each).
    virtual bool Stop();
    virtual void Update();

    // Creates, vets and runs the command and queues it; null when it refused itself.
    template <typename T, typename Info> CGameCommand::TResult* AddCommand(const Info& info)
    {
        auto* pCommand = new T();
        (void)pCommand->Init(info);
        return Queue(pCommand);
    }

    // Whether the command would run now; nothing is kept.
    template <typename T, typename Info> static int CanExecute(const Info& info)
    {
        T command;
        (void)command.Init(info);
        return command.CanExecute();
    }

    bool IsInitialised() const { return m_bInitialised; }
    bool IsRunning() const { return m_bRunning; }
    bool IsSaving() const { return m_pPendingSave != nullptr; }
    size_t GetQueuedCount() const { return m_queue.size(); }
    size_t GetSentCount() const { return m_sent.size(); }
    int32_t GetFinishedLocally() const { return m_nFinishedLocally; }

    static TEvent<CGameCommand*> OnCommandAdded;
    static TEvent<CGameCommand*> OnCommandDone;
    // A command deleted before it ended, whose result will never complete: who waits for it stops waiting.
    static TEvent<CGameCommand*> OnCommandDropped;

private:
    CGameCommand::TResult* Queue(CGameCommand* pCommand);
    // Finishes the command at once or moves it to the sent queue by its mode.
    void MoveOn(CGameCommand* pCommand, bool& bSaveSoon, bool& bSaveNow);
    void CheckSave(bool bSaveSoon, bool bSaveNow);
    void OnSaveDone(CKeloLatentResult* pSave);
    static void DeleteAll(std::deque<CGameCommand*>& commands);

    bool m_bInitialised = false;
    bool m_bRunning = false;
    std::deque<CGameCommand*> m_queue;
    std::deque<CGameCommand*> m_sent;
    int32_t m_nFinishedLocally = 0;
    CKeloLatentResult* m_pPendingSave = nullptr;
};
