#pragma once

#include "KeloFramework/classes/core/TKeloLatentResult.h"

#include <cstdint>
#include <functional>

// Base of every change of the game state: configured by an init info, vetted by CanExecute, run once by the
// command manager, which finishes it at once or after a save of the game; the caller follows the embedded latent
// result, whose value points to the command's result record.
class CGameCommand
{
public:
    enum EStatus : int32_t
    {
        kConstructed = -1,
        kInitialised = 0,
        kWaiting = 1,
        kExecuted = 2,
        kSent = 3,
        kDone = 4,
        kFailed = -2,
    };

    // When a command is finished: at once, or after a save of the game confirms it.
    enum ESaveMode : int32_t
    {
        kModeLocal = 0,
        kModeSaveSoon = 1,
        kModeSaveNow = 2,
    };

    // What CanExecute answers.
    enum ECanExecute : int
    {
        kCannotExecute = 0,
        kCanExecute = 1,
    };

    struct TInitInfoBase
    {
        virtual ~TInitInfoBase() = default;

        // Finished locally, after the next save, or after a forced save.
        int32_t mode = kModeLocal;
        // Touches on the running game scene are blocked from the run until the command ends.
        bool blockInput = false;
    };

    struct TCmdResultBase
    {
        virtual ~TCmdResultBase() = default;
    };

    using TResult = TKeloLatentResult<const TCmdResultBase*>;

    CGameCommand() = default;
    // Releases an input block still held and stops listening to a request still running.
    virtual ~CGameCommand();
    CGameCommand(const CGameCommand&) = delete;
    CGameCommand& operator=(const CGameCommand&) = delete;

    virtual bool Init(const TInitInfoBase& info);
    virtual void Release();
    // kCanExecute accepts the command; anything else refuses it. Changes nothing.
    virtual int CanExecute() { return kCanExecute; }
    // Leaves status 2 (done locally), 1 (waiting for a request of its own) or -2 (failed).
    virtual void Execute() { m_nStatus = kExecuted; }
    virtual void OnSendToServer() {}
    virtual void OnFinish() {}
    virtual const TCmdResultBase* GetResult() const { return nullptr; }

    // Executes the command once; the embedded result, or the shared failed result when it is already running.
    TResult* Run();
    // -2 fails the result at once (with the error) and releases the input block; other statuses only store.
    void SetStatus(int32_t nStatus, int32_t nError);
    void MarkSent();
    void Finish(bool bOk);

    int32_t GetStatus() const { return m_nStatus; }
    int32_t GetMode() const { return m_nMode; }
    bool IsBlockInput() const { return m_bBlockInput; }
    bool IsInitialised() const { return m_bInitialised; }
    TResult& GetLatentResult() { return m_result; }

protected:
    // Waits for a request of the command's own (status 1 meanwhile): the handler runs at once when the request
    // is complete, else on its completion; a command deleted before that never hears it.
    void WaitFor(CKeloLatentResult* pRequest, std::function<void(CKeloLatentResult*)> fnHandler);
    // Runs a step of the command (its run, or an answer it waited for) so that an exception it throws fails the
    // command (-2, -1) with a log line instead of leaving it. The step is taken by value: it may replace its source.
    void Guard(const char* szWhat, std::function<void()> fnStep);

private:
    void CompleteResult(bool bOk, int32_t nError);
    void UnblockInput();
    void OnRequestDone(CKeloLatentResult* pRequest);

    bool m_bInitialised = false;
    int32_t m_nMode = kModeLocal;
    bool m_bBlockInput = false;
    int32_t m_nStatus = kConstructed;
    TResult m_result;
    bool m_bInputBlocked = false;
    CKeloLatentResult* m_pRequest = nullptr;
    std::function<void(CKeloLatentResult*)> m_fnOnRequest;
};
