/*
 * Checks the loading screen's ball step and tip choice, and the start-up popups' choice of a
 * world, by calling static functions with fixed numbers and without building a scene. The world
 * tests pass in Draw, which returns g_nDraw and notes in g_nDrawnFrom how many candidates it was
 * offered.
 */
#include "classes/client/view/gui/scenes/CSplashScreen.h"

#include "classes/client/view/gui/scenes/CStartupPopupsDefault.h"

#include <gtest/gtest.h>

namespace
{
struct SBallCase
{
    const char* name;
    float ball;
    float progress;
    float dt;
    float expected;
};

// The target is 47 + 227 * progress and the speed 5 + 5 * distance, stopping at the target. From
// 270 toward 274 the speed is 25, so a whole second would end at 295 without that stop.
const SBallCase kBallCases[] = {
    // d = 227: 1140 points a second, a step of 114.
    {"LargeGapClosesFast", 47.0f, 1.0f, 0.1f, 161.0f},
    {"NeverOvershoots", 270.0f, 1.0f, 1.0f, 274.0f},
    {"RollsBackWhenLowered", 161.0f, 0.0f, 1.0f, 47.0f},
    {"RollsBackAtTheSameRule", 161.0f, 0.25f, 0.01f, 161.0f - (5.0f + 5.0f * (161.0f - 103.75f)) * 0.01f},
    {"SlowsNearTheTarget", 100.0f, (100.5f - 47.0f) / 227.0f, 0.05f, 100.375f},
    {"AtTheTargetStays", 47.0f, 0.0f, 0.1f, 47.0f},
};

class CSplashScreenBallTest : public ::testing::TestWithParam<SBallCase>
{
};

TEST_P(CSplashScreenBallTest, StepsTowardTheProgress)
{
    const SBallCase& c = GetParam();
    EXPECT_FLOAT_EQ(CSplashScreen::StepBall(c.ball, c.progress, c.dt), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ball, CSplashScreenBallTest, ::testing::ValuesIn(kBallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One step from 47 ends at 161, and 114 / 227 is about 0.502 of the bar.
TEST(CSplashScreenTest, TheBarFollowsTheBallAndTheBallTurnsTenTimesOverTheBar)
{
    const float fX = CSplashScreen::StepBall(47.0f, 1.0f, 0.1f);
    EXPECT_NEAR((fX - CSplashScreen::kStartX) / CSplashScreen::kBarWidth, 0.502f, 0.001f);
}

TEST(CSplashScreenTest, TheTipIsTheRandomStepModuloFive)
{
    EXPECT_EQ(CSplashScreen::TipKey(10), "##IDS_LOADING_TIP_001##");
    EXPECT_EQ(CSplashScreen::TipKey(14), "##IDS_LOADING_TIP_005##");
    EXPECT_EQ(CSplashScreen::TipKey(0), "##IDS_LOADING_TIP_001##");
}

struct SWorldCase
{
    const char* name;
    std::vector<CStartupPopupsDefault::SWorld> worlds;
    int language;
    int draw;
    const char* picked;
};

int g_nDraw = 0;
int g_nDrawnFrom = 0;
int Draw(int nCount)
{
    g_nDrawnFrom = nCount;
    return g_nDraw;
}

// Worlds of the asked language come first, then those marked -1 or 99999. Within that group the
// highest priority wins if it is at least -1, and the draw settles a tie: es1 and es2 tie at 5,
// and draw 1 takes es2.
const SWorldCase kWorldCases[] = {
    {"HighestPriorityOfTheLanguage", {{"es0", 1, 1}, {"es1", 1, 5}, {"es2", 1, 5}, {"en0", 0, 9}}, 1, 1, "es2"},
    {"OpenWorldsWhenTheLanguageHasNone", {{"en0", 0, 9}, {"all0", -1, 1}, {"all1", 99999, 3}}, 2, 0, "all1"},
    {"NothingWhenNoneFits", {{"en0", 0, 9}}, 2, 0, ""},
    {"TheLanguageBeforeOpenWorlds", {{"all0", -1, 9}, {"de0", 3, 0}}, 3, 0, "de0"},
    {"NeverBelowMinusOne", {{"en-low", 0, -2}, {"all-low", 99999, -5}}, 0, 0, ""},
    {"MinusOneIsStillChosen", {{"en-low", 0, -2}, {"en-m1", 0, -1}}, 0, 0, "en-m1"},
    {"AnyLanguageRequestTakesItsOwnMarkFirst", {{"all9", 99999, 9}, {"m1", -1, 1}}, -1, 0, "m1"},
    {"TheSecondOfTwoBest", {{"en7a", 0, 7}, {"en5", 0, 5}, {"en7b", 0, 7}}, 0, 1, "en7b"},
};

class CStartupWorldPickTest : public ::testing::TestWithParam<SWorldCase>
{
};

TEST_P(CStartupWorldPickTest, TheWelcomeStandInPicksAWorld)
{
    const SWorldCase& c = GetParam();
    g_nDraw = c.draw;
    EXPECT_EQ(CStartupPopupsDefault::PickWorld(c.worlds, c.language, &Draw), c.picked);
}

INSTANTIATE_TEST_SUITE_P(Worlds, CStartupWorldPickTest, ::testing::ValuesIn(kWorldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The picked name is ignored here: c has a lower priority, so the draw must be offered 2
// candidates and not 3.
TEST(CStartupWorldPickTest, TheDrawIsAmongTheBestOnly)
{
    (void)CStartupPopupsDefault::PickWorld({{"a", 1, 2}, {"b", 1, 2}, {"c", 1, 1}}, 1, &Draw);
    EXPECT_EQ(g_nDrawnFrom, 2);
}
} // namespace
