/*
 * Checks the rules that move the match tutorial from step to step, without opening a screen or
 * playing a match. A parameterised test hands IsStartedBy one step and one resolved event at a
 * time and compares the answer with a table of cases. A separate test walks the chain of next
 * steps from each starting lesson until kNoStep, then looks up kNoStep and a value outside the
 * enum.
 */
#include "classes/client/view/gui/match/CMatchTutorialSteps.h"

#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/game/CMatchEvent.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
using Steps = CMatchTutorialSteps;

// One row of the start table: the step that is waiting, the event that was just resolved, and
// whether that event must start the step.
struct StartCase
{
    const char* name;
    Steps::EStep step;
    // Filled by position: category (-1 when the event has no definition), outcome, half, then
    // minute within that half.
    Steps::TEventSeen event;
    bool starts;
};

class CMatchTutorialStartTest : public ::testing::TestWithParam<StartCase>
{
};

TEST_P(CMatchTutorialStartTest, AResolvedEventStartsOnlyTheStepThatWaitsForIt)
{
    const StartCase& c = GetParam();
    EXPECT_EQ(Steps::IsStartedBy(c.step, c.event), c.starts);
}

// Short names keep the rows below readable; kInjuryCategory carries the suffix so that it is not
// mistaken for kOutcomeInjury.
constexpr int kPlay = CMatchEventDef::kCategoryPlay;
constexpr int kComment = CMatchEventDef::kCategoryComment;
constexpr int kInjuryCategory = CMatchEventDef::kCategoryInjury;
constexpr int kWhistle = CMatchEventDef::kCategoryWhistle;

// The minute restarts with each half, so the skip step needs both numbers: {1, 15} is too early,
// {1, 16} starts it, and {2, 1} starts it too although 1 is below 16.
const StartCase kStartCases[] = {
    {"FirstEventOnAPlay", Steps::kStepFirstEvent, {kPlay, CMatchEvent::kOutcomeMove, 1, 3}, true},
    {"FirstEventNotOnAComment", Steps::kStepFirstEvent, {kComment, CMatchEvent::kOutcomeNone, 1, 3}, false},
    {"FirstEventNotWithoutADefinition", Steps::kStepFirstEvent, {-1, CMatchEvent::kOutcomeMove, 1, 3}, false},
    {"SkipNotBeforeMinute16", Steps::kStepSkip, {kPlay, CMatchEvent::kOutcomeMove, 1, 15}, false},
    {"SkipFromMinute16", Steps::kStepSkip, {kComment, CMatchEvent::kOutcomeNone, 1, 16}, true},
    {"SkipInTheSecondHalf", Steps::kStepSkip, {kPlay, CMatchEvent::kOutcomeMove, 2, 1}, true},
    {"EffortOnAWhistle", Steps::kStepEffort, {kWhistle, CMatchEvent::kOutcomeNone, 1, 0}, true},
    {"EffortNotOnAPlay", Steps::kStepEffort, {kPlay, CMatchEvent::kOutcomeMove, 1, 20}, false},
    {"SubstitutionOnAnInjury", Steps::kStepSubstitution, {kPlay, CMatchEvent::kOutcomeInjury, 1, 20}, true},
    {"SubstitutionNotOnAGoal", Steps::kStepSubstitution, {kPlay, CMatchEvent::kOutcomeGoal, 1, 20}, false},
    // The injury category is not the injury outcome: an injury event that ends otherwise injures nobody.
    {"SubstitutionNotOnTheInjuryCategoryAlone",
     Steps::kStepSubstitution,
     {kInjuryCategory, CMatchEvent::kOutcomeSaved, 1, 20},
     false},
    {"PowerMoveIntroOnAnyEvent", Steps::kStepPowerMoveIntro, {-1, CMatchEvent::kOutcomeNone, 1, 1}, true},
    // These two start elsewhere: on the next clash and on the charged ball.
    {"ClashNotOnAResolvedEvent", Steps::kStepClash, {kPlay, CMatchEvent::kOutcomeMove, 2, 30}, false},
    {"PowerMoveNotOnAResolvedEvent", Steps::kStepPowerMove, {kPlay, CMatchEvent::kOutcomeMove, 2, 30}, false},
    {"NoStepNeverStarts", Steps::kNoStep, {kPlay, CMatchEvent::kOutcomeInjury, 2, 30}, false},
    {"AStepOutOfTheTableNeverStarts", static_cast<Steps::EStep>(42), {kPlay, CMatchEvent::kOutcomeMove, 2, 30}, false},
};
// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lessons, CMatchTutorialStartTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CMatchTutorialStepsTest, EachLessonRunFollowsItsNextStepsToTheEndWithoutComingBack)
{
    // A first match starts at the first event; a later match at the effort lesson or the power-move intro.
    for (Steps::EStep first : {Steps::kStepFirstEvent, Steps::kStepEffort, Steps::kStepPowerMoveIntro})
    {
        // Emptied for each starting lesson, since two runs may share steps; only a repeat within
        // one run is an error.
        std::set<int> seen;
        for (Steps::EStep step = first; step != Steps::kNoStep; step = Steps::Get(step).next)
        {
            // Must be an ASSERT: a chain that loops back would never reach kNoStep, and this is
            // what ends the walk.
            ASSERT_TRUE(seen.insert(step).second) << "step " << step << " comes twice after " << first;
            // Catches an entry that is filed under another step's value.
            EXPECT_EQ(Steps::Get(step).step, step);
            EXPECT_GT(Steps::Get(step).nAction, 0) << "step " << step;
        }
    }
    // kNoStep leads to itself, and a value outside the enum, such as -1, gets the kNoStep entry.
    EXPECT_EQ(Steps::Get(Steps::kNoStep).next, Steps::kNoStep);
    EXPECT_EQ(Steps::Get(static_cast<Steps::EStep>(-1)).step, Steps::kNoStep);
}
} // namespace
