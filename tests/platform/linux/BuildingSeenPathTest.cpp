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

// The building screen's path through the running game: the stadium's panel, its information, the boost footer
// opened and closed, the premium upgrade waited for over the city, then an empty plot's constructions.
const char* const kPath[] = {
    "1 wait CCityLayer",   "+30 tap stadium",         "+60 tap btn_info",   "+30 tap cancelButton",
    "+30 tap arrowDetail", "+30 tap arrowDetail",     "+30 tap premiumBtn", "+1 wait CCityLayer",
    "+30 tap slot0",       "+60 wait CBuildingLayer",
};

using SeenPath::Positions;

TEST(BuildingSeenPathTest, ThePanelTheUpgradeWithGemsAndAnEmptyPlotFollowInTheQueuesOrder)
{
    const std::filesystem::path dir = TestSupport::MakeTempDir("building-seen");
    std::ofstream script(dir / "script.txt");
    for (const char* szLine : kPath)
        script << szLine << "\n";
    script.close();
    const GameRun::SRunResult run =
        GameRun::RunGame(TestSupport::MakeTempDir("home").string(), "--skip-first-run --seed 1 --script '" +
                                                                        (dir / "script.txt").string() +
                                                                        "' --screenshot '" + dir.string() + "'");
    const std::string& out = run.strOutput;
    ASSERT_EQ(0, run.nExit) << out;
    EXPECT_FALSE(Has(out, "script: ")) << out;
    EXPECT_FALSE(Has(out, SeenPath::kTextIdShown)) << out;
    const std::vector<std::string> expected = {
        "INFO: screen: push CCityLayer", "INFO: screen: push CBuildingLayer", "INFO: screen: push CListPopUp",
        "INFO: screen: pop CListPopUp",  "INFO: screen: pop CBuildingLayer",  "INFO: screen: push CWaitPopup",
        "INFO: screen: pop CWaitPopup",  "INFO: screen: push CBuildingLayer",
    };
    const std::vector<size_t> positions = Positions(out, expected);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(std::string::npos, positions[i]) << expected[i] << "\n" << out;
    EXPECT_TRUE(Has(out, "  level: 1\n")) << out;
    EXPECT_TRUE(Has(out, "  coins: 5000\n")) << out;
    bool bShot = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        bShot |= entry.path().extension() == ".png";
    EXPECT_TRUE(bShot);
}
} // namespace
