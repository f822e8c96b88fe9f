#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/SeenPath.h"
#include "tests/platform/linux/SeenPaths.h"
#include "tests/support/TestSupport.h"

namespace
{
using GameRun::Has;
using SeenPath::Positions;

// A new player's first minutes, played by taps and typing: the world joined, then the first lessons.
const std::vector<std::string> kWelcome = {"1 wait CUniverseJoinPopup", "+10 tap playButton"};

TEST(TutorialSeenPathTest, ANewPlayerPlaysTheFirstChainAndTheNextStartHasNoTutorial)
{
    const std::filesystem::path dir = TestSupport::MakeTempDir("tutorial-seen");
    std::ofstream script(dir / "script.txt");
    script << SeenPaths::Script(kWelcome) << SeenPaths::FirstLessons()
           << SeenPaths::Script(SeenPaths::kNotificationQuestion);
    script.close();
    const std::string strHome = TestSupport::MakeTempDir("home").string();
    const GameRun::SRunResult run = GameRun::RunGame(strHome, "--seed 1 --script '" + (dir / "script.txt").string() +
                                                                  "' --screenshot '" + dir.string() + "'");
    const std::string& out = run.strOutput;
    ASSERT_EQ(0, run.nExit) << out;
    EXPECT_FALSE(Has(out, "script: ")) << out;
    EXPECT_FALSE(Has(out, SeenPath::kTextIdShown)) << out;
    const std::vector<std::string> expected = {
        "INFO: screen: push CCityLayer",
        "INFO: Event: Tutorial Step, w = elcome, vars = <none>, error: 0",
        "INFO: screen: push CTutorialPopup",
        "INFO: screen: pop CTutorialPopup",
        "INFO: screen: push CTutorialCityInput",
        "INFO: screen: pop CTutorialCityInput",
        "INFO: screen: push CBuildingLayer",
        "INFO: screen: push CTutorialPopup",
        "INFO: screen: pop CTutorialPopup",
        "INFO: Event: Tutorial Step, n = ameTeam, vars = <none>, error: 0",
        "INFO: screen: push CTutorialEditPopup",
        "INFO: screen: push CBasicPopup",
        "INFO: screen: pop CBasicPopup",
        "INFO: screen: pop CTutorialEditPopup",
        // The stadium's upgrade with gems: its works end behind the wait popup, at the second level.
        "INFO: Event: Tutorial Step, u = pgradeWithGems, vars = <none>, error: 0",
        "INFO: screen: push CTutorialInput",
        "INFO: screen: pop CTutorialInput",
        "INFO: screen: pop CBuildingLayer",
        "INFO: screen: push CWaitPopup",
        "INFO: Event: levelUp, levelReached = 2, vars = <none>, error: 0",
        "INFO: screen: pop CWaitPopup",
        // The free plot, its list's first building and its gems button; the works end behind the wait step.
        "INFO: screen: push CTutorialCityInput",
        "INFO: screen: pop CTutorialCityInput",
        "INFO: screen: push CBuildingLayer",
        "INFO: screen: push CTutorialInput",
        "INFO: screen: pop CTutorialInput",
        "INFO: screen: push CBuildingGeneral",
        "INFO: screen: push CTutorialInput",
        "INFO: screen: pop CTutorialInput",
        "INFO: screen: pop CBuildingGeneral",
        "INFO: screen: pop CBuildingLayer",
        "INFO: screen: push CTutorialWait",
        "INFO: Event: Tutorial Step, b = uildDone, vars = <none>, error: 0",
        "INFO: screen: pop CTutorialWait",
        "INFO: screen: push CTutorialPopup",
        "INFO: screen: pop CTutorialPopup",
        // Once the chain has ended, the level it reached is announced.
        "INFO: screen: push CLevelUpPopup",
        "INFO: screen: pop CLevelUpPopup",
        "INFO: screen: push CLevelRewardsPopup",
        "INFO: screen: pop CLevelRewardsPopup",
        "INFO: screen: push CBasicPopupImage",
        "INFO: screen: pop CBasicPopupImage",
        "game saved:",
        "  level: 2",
    };
    const std::vector<size_t> positions = Positions(out, expected);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(std::string::npos, positions[i]) << expected[i] << "\n" << out;
    EXPECT_FALSE(Has(out, "Design error")) << out;
    bool bShot = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        bShot |= entry.path().extension() == ".png";
    EXPECT_TRUE(bShot);

    // The club was named by typing a forbidden word: the saved profile holds it filtered, never as typed.
    std::ifstream saved(std::filesystem::path(strHome) / "KeloFootball" / "UserDefaults.json");
    const std::string strSaved((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(Has(strSaved, "- FC")) << strSaved.substr(0, 2000);
    EXPECT_FALSE(Has(strSaved, "idiot"));

    // The chain was recorded and saved: the next start loads the game and shows no tutorial.
    const GameRun::SRunResult next = GameRun::RunGame(strHome, "--seed 1");
    ASSERT_EQ(0, next.nExit) << next.strOutput;
    EXPECT_TRUE(Has(next.strOutput, "game loaded:\n")) << next.strOutput;
    EXPECT_TRUE(Has(next.strOutput, "  level: 2\n")) << next.strOutput;
    EXPECT_FALSE(Has(next.strOutput, "push CTutorial")) << next.strOutput;
}
} // namespace
