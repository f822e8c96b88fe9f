#pragma once

#include "KeloFramework/classes/core/TEventListener.h"

#include <functional>

class CGameCommand;
class CKeloLatentResult;

// One result a screen waits for (a command's, the store's): its handler runs once, with the result when it
// completes, or failed (null result) when the command manager drops the command; Cancel, and the destructor, stop
// the wait. The result is forgotten before the handler runs, so a handler may start the next wait.
class CAwaitedCommand
{
public:
    // Done: the result completed done. The result is null for a dropped command.
    using THandler = std::function<void(bool bDone, CKeloLatentResult* pResult)>;

    CAwaitedCommand() = default;
    ~CAwaitedCommand() { Cancel(); }
    CAwaitedCommand(const CAwaitedCommand&) = delete;
    CAwaitedCommand& operator=(const CAwaitedCommand&) = delete;

    // Runs the handler at once when the result is already complete. A wait already running is cancelled first; a
    // null result is refused (false) and the handler is not called.
    bool Wait(CKeloLatentResult* pResult, THandler handler);
    void Cancel();

    bool IsWaiting() const { return m_pResult != nullptr; }

private:
    void OnResult(CKeloLatentResult* pResult);
    void OnDropped(CGameCommand* pCommand);
    void Finish(bool bDone, CKeloLatentResult* pResult);

    CKeloLatentResult* m_pResult = nullptr;
    THandler m_handler;
    TEventListener<CGameCommand*> m_dropped;
};
