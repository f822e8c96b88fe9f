#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/linux/SeenPath.h"

namespace
{
// A challenge played live on fresh data (seed 1): the empty forward place filled first, the first clash's card
// pulled up, then the power-move ball tapped once it is charged and usable (the match's 57th minute); each of the
// move's two steps offers its cards and the centred one is pulled up; the steps settle one after the other under
// the move's step strip; then the rest is skipped to the finish screen.
const std::vector<std::string> kPowerMovePath = SeenPath::Join({
    SeenPath::kChallengeToPreMatch,
    {
        "+10 tap playbtn",
        "+60 wait CMatchMainLayer",
    },
    // The first clash offers its cards once play has begun; its clock answers it, so that the move's ball is
    // charged at the 57th minute.
    {
        "+700 wait CPlayerCardsPopup",
        "+30 wait CPlayerCardsPopup",
        "+60 wait CMatchMainLayer",
    },
    {
        // The ball charged and enabled, the bottom panel in its place (frame 10151).
        "+6364 wait CMatchMainLayer",
        "+1 tap superJugadaSGB/balonBtn",
        "+30 wait CPlayerCardsPopup",
        "+30 drag cardFlow 0 -160",
        "+60 wait CMatchMainLayer",
        // The second step's picker once the first clash has settled.
        "+30 wait CPlayerCardsPopup",
        "+30 drag cardFlow 0 -160",
        "+60 wait CMatchMainLayer",
        // The second step settles and ends the move; a later clash's picker answers itself.
        "+900 wait CMatchMainLayer",
        // The skip button is back as the last clash ends; the tap waits the moment until its event has resolved
        // and the match runs again, since a held match takes no skip.
        "+650 wait CMatchMainLayer skipBtn",
        "+20 tap skipBtn",
    },
    SeenPath::kLiveSkipToFinish,
});

struct Case
{
    const char* name;
    size_t nSteps;
    std::vector<std::string> lines; // in this order in the log
    size_t nPickers;                // the card pickers opened by then (two clashes before the move answer themselves)
};

const Case kCases[] = {
    {"TheChargedBallOpensTheFirstStepsPicker",
     23,
     {"INFO: screen: push CMatchMainLayer", "INFO: screen: push CPlayerCardsPopup",
      "INFO: screen: pop CPlayerCardsPopup", "INFO: screen: push CPlayerCardsPopup"},
     4},
    {"EachStepOffersItsCardsAndIsAnsweredAlike",
     28,
     {"INFO: screen: push CPlayerCardsPopup", "INFO: screen: pop CPlayerCardsPopup",
      "INFO: screen: push CPlayerCardsPopup", "INFO: screen: pop CPlayerCardsPopup",
      "INFO: screen: push CPlayerCardsPopup", "INFO: screen: pop CPlayerCardsPopup"},
     5},
    // No pause left held by the move stops the simulation short of the end.
    {"TheSkipThenPlaysTheRestToTheFinishScreen",
     kPowerMovePath.size(),
     {"INFO: screen: pop CPlayerCardsPopup", "INFO: screen: push CMatchPausePopup",
      "INFO: screen: push CConfirmationPopup", "INFO: screen: pop CConfirmationPopup",
      "INFO: screen: pop CMatchPausePopup", "INFO: screen: pop CMatchMainLayer", "INFO: screen: push CMatchFinish"},
     6},
};

class PowerMoveSeenPathTest : public testing::TestWithParam<Case>
{
};

TEST_P(PowerMoveSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    const Case& c = GetParam();
    const SeenPath::SShot shot = SeenPath::Run(kPowerMovePath, c.nSteps);
    SeenPath::ExpectShot(shot, c.lines);
    // The move's steps each opened a picker of their own.
    EXPECT_EQ(SeenPath::Count(shot.run.strOutput, "screen: push CPlayerCardsPopup\n"), c.nPickers);
}

INSTANTIATE_TEST_SUITE_P(Paths, PowerMoveSeenPathTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
