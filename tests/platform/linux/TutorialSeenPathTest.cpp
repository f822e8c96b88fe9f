#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/SeenPath.h"
#include "tests/support/TestSupport.h"

namespace
{
using GameRun::Has;
using SeenPath::Positions;

// A new player's first minutes, played by taps and typing: the world joined, the welcome, the stadium on the map,
// its screen under the next message, then the club named with a forbidden word.
const char* const kPath[] = {
    "1 wait CUniverseJoinPopup",
    "+10 tap playButton",
    "+1 wait CTutorialPopup",
    "+30 tap continuar",
    "+1 wait CTutorialCityInput",
    "+90 tap stadium",
    "+1 wait CTutorialPopup",
    "+30 tap continuar",
    "+1 wait CTutorialEditPopup",
    "+20 tap cityName",
    "+5 text idiot FC",
    "+5 key return",
    "+10 tap btnContinuar",
    "+60 wait CBuildingLayer",
};

TEST(TutorialSeenPathTest, ANewPlayerPlaysTheFirstChainAndTheNextStartHasNoTutorial)
{
    const std::filesystem::path dir = TestSupport::MakeTempDir("tutorial-seen");
    std::ofstream script(dir / "script.txt");
    for (const char* szLine : kPath)
        script << szLine << "\n";
    script.close();
    const std::string strHome = TestSupport::MakeTempDir("home").string();
    const GameRun::SRunResult run = GameRun::RunGame(
        strHome, "--seed 1 --script '" + (dir / "script.txt").string() + "' --screenshot '" + dir.string() + "'");
    const std::string& out = run.strOutput;
    ASSERT_EQ(0, run.nExit) << out;
    EXPECT_FALSE(Has(out, "script: ")) << out;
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
        "INFO: screen: pop CTutorialEditPopup",
        "game saved:",
    };
    const std::vector<size_t> positions = Positions(out, expected);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(std::string::npos, positions[i]) << expected[i] << "\n" << out;
    EXPECT_FALSE(Has(out, "Design error")) << out;

    // The chain was recorded and saved: the next start loads the game and shows no tutorial.
    const GameRun::SRunResult next = GameRun::RunGame(strHome, "--seed 1");
    ASSERT_EQ(0, next.nExit) << next.strOutput;
    EXPECT_TRUE(Has(next.strOutput, "game loaded:\n")) << next.strOutput;
    EXPECT_FALSE(Has(next.strOutput, "push CTutorial")) << next.strOutput;
}
} // namespace
