#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/TEventListener.h"

#include <cstdint>
#include <optional>

class CGameCommand;

// The player's league match against a rival started as one operation: the match moved to a new time first when
// asked, the two teams gathered and handed to the league, the match prepared and its key given to the
// championship manager, so that the pre-match screen can open on it. One result answers the whole run: done once
// the match is ready, failed when a later step is refused, fails or is dropped, or when the run is cancelled.
class CLeagueMatchStart
{
public:
    struct TRequest
    {
        int32_t row = -1;
        int32_t rivalRow = -1;
        // The match's new time, set before the start; none keeps the time it has.
        std::optional<int32_t> newTime;
    };

    CLeagueMatchStart() = default;
    ~CLeagueMatchStart();
    CLeagueMatchStart(const CLeagueMatchStart&) = delete;
    CLeagueMatchStart& operator=(const CLeagueMatchStart&) = delete;

    // Whether the run's first step would be taken now.
    static bool CanRun(const TRequest& request);
    // The run's result (a run already going is cancelled first); null when its first step is refused, and then
    // nothing was done. The result may be complete already when it is handed back.
    CKeloLatentResult* Run(const TRequest& request);
    // Stops the run: no further step is taken and its result fails.
    void Cancel();

    bool IsRunning() const { return m_result.GetState() == CKeloLatentObject::STATE_PENDING; }
    // Whether the run moved the match to its new time.
    bool HourChanged() const { return m_bHourChanged; }

private:
    enum class EStep
    {
        kHour,
        kStart,
        kPrepare
    };

    // Issues the step's command; false when it is refused.
    bool Issue(EStep eStep, CKeloLatentResult* pPrevious);
    bool IssueStart();
    bool IssuePrepare(CKeloLatentResult* pStarted);
    void Await(CKeloLatentResult* pResult);
    void OnStepResult(CKeloLatentResult* pResult);
    void OnDropped(CGameCommand* pCommand);
    void StepEnded(bool bDone, CKeloLatentResult* pResult);
    bool Finish(CKeloLatentResult* pPrepared);
    void Complete(bool bDone);
    void StopListening();

    TRequest m_request;
    EStep m_eStep = EStep::kHour;
    bool m_bHourChanged = false;
    CKeloLatentResult* m_pAwaited = nullptr;
    CKeloLatentResult m_result;
    TEventListener<CGameCommand*> m_dropped;
};
