#pragma once

class CMatchEvent;

// The lessons of the live match screen, one row per step: the tutorial action it runs, what starts it, the tag its
// event bar takes for the lesson to find, what the screen brings in as it starts and the step that follows it.
class CMatchTutorialSteps
{
public:
    enum EStep : int
    {
        kNoStep = 0,
        kStepFirstEvent = 1,
        kStepClash = 2,
        kStepSkip = 3,
        kStepEffort = 4,
        kStepSubstitution = 5,
        kStepPowerMoveIntro = 6,
        kStepPowerMove = 7,
    };

    // What the screen waits for before it holds the match for the step.
    enum class EStart
    {
        kNever,
        kPlayEvent,
        kNextClash,
        kLateEvent,
        kWhistle,
        kInjury,
        kAnyEvent,
        kBallCharged,
    };

    // What the screen brings in as the step starts.
    enum class EShows
    {
        kNothing,
        kSkipButton,
        kBottomPanel,
        kChangeButton,
    };

    struct TStep
    {
        EStep step = kNoStep;
        int nAction = -1;
        EStart start = EStart::kNever;
        int nBarTag = -1;
        EShows shows = EShows::kNothing;
        EStep next = kNoStep;
        // The skip button comes back as the step ends.
        bool bSkipAtEnd = false;
    };

    // A resolved event as the lessons see it: its definition's category (-1 without one), its outcome and the match
    // clock as it came.
    struct TEventSeen
    {
        int nCategory = -1;
        int nOutcome = 0;
        int nHalf = 0;
        int nMinute = 0;
    };

    // The first minute of a half whose event starts the skip lesson.
    static constexpr int kLateMinute = 16;

    // The step's row; kNoStep (or a value out of the table) gives a row that never starts.
    static const TStep& Get(EStep step);
    static TEventSeen Seen(const CMatchEvent& event, int nHalf, int nMinute);
    // Whether a resolved event starts the step.
    static bool IsStartedBy(EStep step, const TEventSeen& event);
};
