#pragma once

#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/kit/CCityInputBlock.h"
#include "classes/client/view/gui/kit/CScreenWait.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "sg2d/cocoa/SGRef.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// A command a screen runs and waits for, or a chain of them run one after another: the wait popup (with its input
// block) while it runs, the city's input block when asked, and the error popup when a step is refused, fails or is
// dropped. The input block is the city's or, when asked, the running scene's. Everything it took is given back before
// the last handler runs, on every path, and at the latest when the holder goes.
class CScreenCommand
{
public:
    using THandler = CAwaitedCommand::THandler;
    // Issues a step's command from the result of the step before (null for the first step) and gives the result to
    // wait for; null refuses the step.
    using TIssue = std::function<CKeloLatentResult*(CKeloLatentResult* pPrevious)>;

    struct TOptions
    {
        bool waitPopup = true;
        bool waitBlocksInput = true; // the wait popup's own block on the running scene
        std::string waitText;        // already localized; empty shows the popup's own
        bool blockCity = false;
        // The running game scene's block instead of the city's: for the popups that also open during start-up,
        // when there is no city.
        bool blockScene = false;
        bool savingIndicator = false;
        bool showError = true;
        // Held from the start to the end (given up at the end of that frame), for a holder that must outlive its wait
        // whatever its owner does with it meanwhile.
        sg2d::SGObject* keepAlive = nullptr;
        // What the wait holds is taken before the first step is issued, for a command whose adding must already find
        // the input blocked; a refused first step gives it back.
        bool holdBeforeIssue = false;
    };
    // Neither the wait popup nor the error popup: for a screen that shows the wait and the outcome in its own way.
    static TOptions Quiet()
    {
        TOptions options;
        options.waitPopup = false;
        options.showError = false;
        return options;
    }

    // Steps run one after another under one wait, each once the step before it is done. A step's handler runs once
    // its step ends: done with a step to follow, while the wait is still held and before that step's info is made;
    // otherwise (the last step done, or a step failed or dropped) after everything is given back and the error popup
    // is shown, and the chain ends there. A refused step ends the chain as a failure without a handler: whatever
    // refused it says why.
    struct TChain
    {
        struct TStep
        {
            TIssue issue;
            THandler handler;
        };

        // The command with its info, or with the info a function makes from the previous step's result (an empty
        // std::optional refuses the step). It is issued only when it would run now.
        template <class TCommand, class TInfoOrMaker> TChain& Then(TInfoOrMaker info, THandler handler = nullptr)
        {
            if constexpr (std::is_invocable_v<TInfoOrMaker&, CKeloLatentResult*>)
                steps.push_back({[make = std::move(info)](CKeloLatentResult* pPrevious) mutable -> CKeloLatentResult*
                                 {
                                     const auto made = make(pPrevious);
                                     return made ? ScreenCommands::IssueIfAllowed<TCommand>(*made) : nullptr;
                                 },
                                 std::move(handler)});
            else
                steps.push_back({[info = std::move(info)](CKeloLatentResult*) -> CKeloLatentResult*
                                 { return ScreenCommands::IssueIfAllowed<TCommand>(info); },
                                 std::move(handler)});
            return *this;
        }
        // A step whose result is had elsewhere (a command's, the store's, a refresh's).
        TChain& ThenFollow(TIssue issue, THandler handler = nullptr)
        {
            steps.push_back({std::move(issue), std::move(handler)});
            return *this;
        }

        std::vector<TStep> steps;
    };

    CScreenCommand() = default;
    CScreenCommand(const CScreenCommand&) = delete;
    CScreenCommand& operator=(const CScreenCommand&) = delete;

    // Starts the chain when its first step is issued (a chain already running is cancelled first). False when the
    // first step is refused (or there is none): nothing is held, the error popup is shown (when asked) and no handler
    // is called.
    bool Run(TChain chain, TOptions options);
    // One command, issued when it would run now.
    template <class TCommand, class TInfo> bool Run(const TInfo& info, THandler handler, TOptions options)
    {
        return Run(TChain().Then<TCommand>(info, std::move(handler)), std::move(options));
    }
    // With the wait popup's own text, no city block and the error popup.
    template <class TCommand, class TInfo> bool Run(const TInfo& info, THandler handler)
    {
        return Run<TCommand>(info, std::move(handler), TOptions());
    }
    // Follows a result had elsewhere (a command's, the store's); a null result is refused as Run refuses.
    bool Follow(CKeloLatentResult* pResult, THandler handler, TOptions options);
    // Stops waiting and gives everything back; no handler is called.
    void Cancel();

    bool IsRunning() const { return !m_steps.empty(); }
    bool IsWaitShown() const { return m_wait.IsShown(); }
    bool IsCityBlocked() const { return m_block.IsHeld(); }
    bool IsSceneBlocked() const { return m_sceneBlock.IsHeld(); }
    // The wait popup while it is shown, else null.
    CWaitPopup* GetWaitPopup() const { return m_wait.GetPopup(); }

private:
    void Take();
    void Give();
    void Await(CKeloLatentResult* pResult);
    void OnStepEnded(bool bDone, CKeloLatentResult* pResult);
    // Ends a chain whose next step was refused.
    void Refused();

    TOptions m_options;
    std::vector<TChain::TStep> m_steps; // the running chain; empty when none runs
    size_t m_nStep = 0;
    uint32_t m_nRun = 0; // counts the chains started and stopped, so that a callback knows its own chain still runs
    std::shared_ptr<char> m_pLife = std::make_shared<char>(); // gone with the holder, which a handler may end
    CAwaitedCommand m_awaited;
    CScreenWait m_wait;
    CCityInputBlock m_block;
    CCityInputBlock m_sceneBlock{CCityInputBlock::EScene::Running};
    sg2d::SGRef<sg2d::SGObject> m_pKeepAlive;
};
