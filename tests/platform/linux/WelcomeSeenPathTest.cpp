#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/SeenPath.h"
#include "tests/support/TestSupport.h"

namespace
{
using GameRun::Has;

// Fresh data in English, the first run not skipped: the welcome screen proposes the English world.
const char* const kEnglish = "LANGUAGE=en";

// The welcome screen's path: the world list from its change button (the shipped list holds five visible worlds and a
// hidden one), the third row, then Play, which joins that world and reaches the city (where the first lesson
// starts).
const std::vector<std::string> kWelcomePath = {
    "1 wait CUniverseJoinPopup", "+30 tap ButtonservidorCambiar", "+1 wait CUniverseSelectPopup",
    "+30 tap vlist#3",           "+1 wait CUniverseJoinPopup",    "+30 tap playButton",
};

// A run stopped on a screen before the city ends after this many frames (else it fails for not reaching the city).
const char* const kStopBeforeTheCity = "--frames 900";

struct SWelcomeStep
{
    SeenPath::SStep step;
    const char* options;
};

const SWelcomeStep kSteps[] = {
    {{"TheWelcomeScreenOverTheLoadingScreen",
      1,
      {"INFO: screen: push CSplashScreen", "INFO: screen: push CUniverseJoinPopup"},
      {"INFO: screen: push CCityLayer"}},
     kStopBeforeTheCity},
    {{"TheWorldList", 3, {"INFO: screen: push CUniverseJoinPopup", "INFO: screen: push CUniverseSelectPopup"}, {}},
     kStopBeforeTheCity},
    {{"ARowClosesTheList",
      5,
      {"INFO: screen: push CUniverseSelectPopup", "INFO: screen: pop CUniverseSelectPopup"},
      {"INFO: screen: pop CUniverseJoinPopup", "INFO: screen: push CCityLayer"}},
     kStopBeforeTheCity},
    {{"PlayJoinsTheChosenWorld",
      kWelcomePath.size(),
      {"INFO: screen: pop CUniverseSelectPopup", "INFO: screen: pop CUniverseJoinPopup",
       "INFO: screen: push CCityLayer", "  world: espana00"},
      {}},
     ""},
};

class WelcomeSeenPathTest : public testing::TestWithParam<SWelcomeStep>
{
};

TEST_P(WelcomeSeenPathTest, ShowsItsScreensInOrderAndEndsOnADrawnFrame)
{
    SeenPath::Expect(kWelcomePath, GetParam().step, GetParam().options, kEnglish);
}

INSTANTIATE_TEST_SUITE_P(Welcome, WelcomeSeenPathTest, testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.step.name); });

// The list holds the five visible worlds in stored order: a sixth row is refused, the fifth is the last visible world.
TEST(WelcomeListTest, ListsTheFiveVisibleWorlds)
{
    const std::vector<std::string> path = {
        "1 wait CUniverseJoinPopup", "+30 tap ButtonservidorCambiar", "+1 wait CUniverseSelectPopup", "+30 tap vlist#6",
        "+30 tap vlist#5",           "+1 wait CUniverseJoinPopup",    "+30 tap playButton",
    };
    const SeenPath::SShot shot = SeenPath::Run(path, path.size(), "", kEnglish);
    const std::string& out = shot.run.strOutput;
    ASSERT_EQ(0, shot.run.nExit) << out;
    EXPECT_TRUE(Has(out, "script: line 4: ")) << out;
    EXPECT_FALSE(Has(out, "script: line 5: ")) << out;
    EXPECT_TRUE(Has(out, "  world: deutsch00\n")) << out;
}

// From the first frame, the maker's splash (60 frames of its timeline), the loading screen's preload and the start-up
// chain with its own waits show the welcome screen within this many frames (2.5 s at 60 frames a second), also when
// every preload entry takes a whole frame: a preload paced by a timer or a longer splash ends past it.
const char* const kWelcomeFrameBound = "--frames 150";

// A player starting a new game sees the welcome screen over the loading screen within the bound, its art drawn.
TEST(WelcomeStartTest, TheWelcomeScreenShowsWithinTheStartFrameBound)
{
    const std::vector<std::string> path = {"1 wait CUniverseJoinPopup"};
    const SeenPath::SShot shot = SeenPath::Run(path, path.size(), kWelcomeFrameBound, kEnglish);
    const std::string& out = shot.run.strOutput;
    ASSERT_EQ(0, shot.run.nExit) << out;
    EXPECT_TRUE(Has(out, "frames: 150\n")) << out;
    const std::vector<size_t> positions =
        SeenPath::Positions(out, {"INFO: screen: push CSplashScreen", "INFO: screen: push CUniverseJoinPopup"});
    EXPECT_NE(positions[0], std::string::npos) << out;
    EXPECT_NE(positions[1], std::string::npos) << "no welcome screen within 150 frames\n" << out;
    EXPECT_GT(SeenPath::SPicture(shot.file).Colours(), 20u);
}

struct SAnswer
{
    const char* name;
    const char* options;
};

const SAnswer kAnswers[] = {
    {"WithoutAScript", ""},
    {"SkippingTheFirstRun", "--skip-first-run"},
};

class WelcomeAnswerTest : public testing::TestWithParam<SAnswer>
{
};

// A headless run without a script answers the welcome screen as Play would, and one that skips the first run joins
// the proposal without it: both reach the city in the proposed world.
TEST_P(WelcomeAnswerTest, JoinsTheProposedWorld)
{
    const GameRun::SRunResult run =
        GameRun::RunGame(TestSupport::MakeTempDir("home").string(), GetParam().options, kEnglish);
    ASSERT_EQ(run.nExit, 0) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "city scene reached\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "  world: english00\n")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "screen: push CUniverseJoinPopup")) << run.strOutput;
}

INSTANTIATE_TEST_SUITE_P(Welcome, WelcomeAnswerTest, testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
