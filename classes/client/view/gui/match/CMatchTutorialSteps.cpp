/*
 * Holds the lesson table of the live match and answers two questions about it: which row belongs
 * to a step, and whether a resolved event starts that step. Seen reduces an event and the match
 * clock to plain numbers, and IsStartedBy compares those with the start condition of the row found
 * by Get. The code keeps no state; the caller tracks the current step.
 */
#include "classes/client/view/gui/match/CMatchTutorialSteps.h"

#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/game/CMatchEvent.h"

namespace
{
using EStart = CMatchTutorialSteps::EStart;
using EShows = CMatchTutorialSteps::EShows;
using TStep = CMatchTutorialSteps::TStep;

// Rows stand in enum order, but the lessons follow the next column. That gives two chains: first
// event, clash, skip; and effort, power move intro, power move, substitution.
constexpr TStep kSteps[] = {
    {CMatchTutorialSteps::kNoStep, -1, EStart::kNever, -1, EShows::kNothing, CMatchTutorialSteps::kNoStep, false},
    {CMatchTutorialSteps::kStepFirstEvent, 56100, EStart::kPlayEvent, 500, EShows::kNothing,
     CMatchTutorialSteps::kStepClash, false},
    {CMatchTutorialSteps::kStepClash, 56101, EStart::kNextClash, 501, EShows::kNothing, CMatchTutorialSteps::kStepSkip,
     false},
    {CMatchTutorialSteps::kStepSkip, 56113, EStart::kLateEvent, -1, EShows::kSkipButton, CMatchTutorialSteps::kNoStep,
     false},
    {CMatchTutorialSteps::kStepEffort, 56118, EStart::kWhistle, -1, EShows::kBottomPanel,
     CMatchTutorialSteps::kStepPowerMoveIntro, false},
    {CMatchTutorialSteps::kStepSubstitution, 56106, EStart::kInjury, 504, EShows::kChangeButton,
     CMatchTutorialSteps::kNoStep, true},
    {CMatchTutorialSteps::kStepPowerMoveIntro, 56189, EStart::kAnyEvent, -1, EShows::kNothing,
     CMatchTutorialSteps::kStepPowerMove, false},
    {CMatchTutorialSteps::kStepPowerMove, 56191, EStart::kBallCharged, -1, EShows::kNothing,
     CMatchTutorialSteps::kStepSubstitution, false},
};
constexpr int kStepCount = static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0]));

// Get finds a step's row by its number.
constexpr bool RowsInStepOrder()
{
    for (int i = 0; i < kStepCount; ++i)
        if (static_cast<int>(kSteps[i].step) != i)
            return false;
    return true;
}
// A row added or moved out of order stops the build, rather than making Get return another step's
// lesson.
static_assert(RowsInStepOrder());

} // namespace

// With 8 rows, steps 1 to 7 give their own row, while 0, a negative number or 8 gives row 0, whose
// start is kNever.
const CMatchTutorialSteps::TStep& CMatchTutorialSteps::Get(EStep step)
{
    const int nIndex = static_cast<int>(step);
    return nIndex > 0 && nIndex < kStepCount ? kSteps[nIndex] : kSteps[0];
}

CMatchTutorialSteps::TEventSeen CMatchTutorialSteps::Seen(const CMatchEvent& event, int nHalf, int nMinute)
{
    const CMatchEventDef* pDef = event.GetEventDef();
    return {pDef != nullptr ? pDef->GetCat() : -1, event.GetOutcome(), nHalf, nMinute};
}

bool CMatchTutorialSteps::IsStartedBy(EStep step, const TEventSeen& event)
{
    switch (Get(step).start)
    {
    case EStart::kPlayEvent:
        return event.nCategory == CMatchEventDef::kCategoryPlay;
    case EStart::kLateEvent:
        // Minute 15 of the first half does not start it, minute 16 does, and so does minute 3 of
        // the second half.
        return event.nMinute >= kLateMinute || event.nHalf > 1;
    case EStart::kWhistle:
        return event.nCategory == CMatchEventDef::kCategoryWhistle;
    case EStart::kInjury:
        return event.nOutcome == CMatchEvent::kOutcomeInjury;
    case EStart::kAnyEvent:
        return true;
    // kNextClash and kBallCharged land here with kNever: a resolved event never starts them, so
    // the caller has to detect those moments itself.
    default:
        return false;
    }
}
