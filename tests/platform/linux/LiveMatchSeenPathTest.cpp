#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/SeenPath.h"

namespace
{
// A challenge watched live on fresh data: the empty forward place filled first, play on the pre-match screen, the
// kick-off, the effort handle dragged towards attack, the skip button at a frame where the match runs, the rest
// simulated on screen to "FINAL", then continue to the finish screen.
const std::vector<std::string> kLivePath = SeenPath::Join({
    SeenPath::kChallengeToPreMatch,
    {
        "+10 tap playbtn",
        "+60 wait CMatchMainLayer",
        // The intro, the line-ups and the kick-off eleven seconds after the screen came.
        "+690 wait CMatchMainLayer",
        "+10 drag controlEsfuerzo/controlEsfMarca 60 0",
        "+30 wait CMatchMainLayer",
        // Before the first clash: the match runs and the skip button is in its place.
        "+60 tap skipBtn",
    },
    // The confirmation's second button goes on with the simulation.
    SeenPath::kLiveSkipToFinish,
});

// A point of the last frame (design points from the top-left) and the colour it must have there.
struct SProbe
{
    float x;
    float y;
    std::array<int, 3> colour;
};

struct Case
{
    const char* name;
    size_t nSteps;
    std::vector<std::string> lines; // in this order in the log
    std::vector<std::string> absent;
    std::vector<SProbe> probes;
};

// The effort handle's orange, to the right of its rest place once dragged towards attack; the blue of the continue
// button's face, which only a finished match shows there.
constexpr std::array<int, 3> kHandle = {222, 116, 69};
constexpr std::array<int, 3> kContinue = {43, 92, 184};

const Case kCases[] = {
    {"PlayHandsTheMatchToTheLiveScreen",
     18,
     {"INFO: screen: push CMatchPreviousInfo", "INFO: screen: pop CMatchPreviousInfo",
      "INFO: screen: pop CMatchStatistics", "INFO: screen: push CMatchMainLayer"},
     {"screen: push CMatchPausePopup", "screen: pop CMatchMainLayer"},
     {}},
    {"TheEffortHandleFollowsTheDrag", 20, {"INFO: screen: push CMatchMainLayer"}, {}, {{130, 435, kHandle}}},
    {"SkipSimulatesTheRestOnScreenToFinal",
     27,
     {"INFO: screen: push CMatchMainLayer", "INFO: screen: push CMatchPausePopup",
      "INFO: screen: push CConfirmationPopup", "INFO: screen: pop CConfirmationPopup",
      "INFO: screen: pop CMatchPausePopup"},
     {"screen: pop CMatchMainLayer"},
     {{160, 140, kContinue}}},
    {"ContinueOpensTheFinishScreen",
     kLivePath.size(),
     {"INFO: screen: pop CMatchPausePopup", "INFO: screen: pop CMatchMainLayer", "INFO: screen: push CMatchFinish"},
     {},
     {}},
};

class LiveMatchSeenPathTest : public testing::TestWithParam<Case>
{
};

TEST_P(LiveMatchSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    const Case& c = GetParam();
    const SeenPath::SShot shot = SeenPath::Run(kLivePath, c.nSteps);
    SeenPath::ExpectShot(shot, c.lines, c.absent);
    const SeenPath::SPicture last(shot.file);
    if (last.nWidth == 0)
        return;
    for (const SProbe& probe : c.probes)
    {
        const std::array<int, 3> at = last.At(probe.x, probe.y);
        for (size_t i = 0; i < at.size(); ++i)
            EXPECT_NEAR(probe.colour[i], at[i], 12) << "(" << probe.x << ", " << probe.y << ") channel " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, LiveMatchSeenPathTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
