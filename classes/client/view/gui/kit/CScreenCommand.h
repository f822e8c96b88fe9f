#pragma once

#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/kit/CCityInputBlock.h"
#include "classes/client/view/gui/kit/CScreenWait.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"

#include <string>
#include <utility>

// One command a screen runs and waits for: the wait popup (with its input block) while it runs, the city's input
// block when asked, and the error popup when it is refused, fails or is dropped. Everything it took is given back
// before the handler runs, on every path, and at the latest when the holder goes.
class CScreenCommand
{
public:
    using THandler = CAwaitedCommand::THandler;

    struct TOptions
    {
        bool waitPopup = true;
        std::string waitText; // already localized; empty shows the popup's own
        bool blockCity = false;
        bool savingIndicator = false;
        bool showError = true;
    };

    CScreenCommand() = default;
    CScreenCommand(const CScreenCommand&) = delete;
    CScreenCommand& operator=(const CScreenCommand&) = delete;

    // Issues the command when it would run now and follows its result. False when it is refused: the error
    // popup is shown (when asked) and the handler is not called.
    template <class TCommand, class TInfo> bool Run(const TInfo& info, THandler handler, TOptions options)
    {
        return Follow(ScreenCommands::IssueIfAllowed<TCommand>(info), std::move(handler), std::move(options));
    }
    // With the wait popup's own text, no city block and the error popup.
    template <class TCommand, class TInfo> bool Run(const TInfo& info, THandler handler)
    {
        return Run<TCommand>(info, std::move(handler), TOptions());
    }
    // Follows a result had elsewhere (a command's, the store's); a null result is refused as Run refuses.
    bool Follow(CKeloLatentResult* pResult, THandler handler, TOptions options);
    // Stops waiting and gives everything back; the handler is not called.
    void Cancel();

    bool IsRunning() const { return m_awaited.IsWaiting(); }
    bool IsWaitShown() const { return m_wait.IsShown(); }
    bool IsCityBlocked() const { return m_block.IsHeld(); }

private:
    void Take();
    void Give();
    void OnFinished(bool bDone, CKeloLatentResult* pResult, const THandler& handler);

    TOptions m_options;
    CAwaitedCommand m_awaited;
    CScreenWait m_wait;
    CCityInputBlock m_block;
};
