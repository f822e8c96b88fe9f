#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/SeenPath.h"
#include "tests/support/TestSupport.h"

namespace
{
using GameRun::Has;

// The city hub's path through the running game: the header's strip paged, the footer's second page, the task
// drawer opened on its two tabs, the settings opened and closed, and a plot's building screen.
const char* const kPath[] = {
    "1 wait CCityLayer",
    "+30 drag headerCityComp/listaRecursos -160 0",
    "+60 tap iconsList#1/draggerBar",
    "+60 tap ProcessBtn",
    "+60 tap cityBtn",
    "+90 tap config_btn",
    "+1 wait CSettingsPopup",
    "+10 tap closeButton",
    "+30 tap ProcessBtn",
    "+60 tap slot0",
};

using SeenPath::SPicture;
using SeenPath::SShot;

// A fresh game run offline with the path cut after its first nSteps lines; its last frame written.
SShot RunPath(size_t nSteps)
{
    return SeenPath::Run(std::vector<std::string>(std::begin(kPath), std::end(kPath)), nSteps);
}

// The panel colour of the task drawer (its layout's background).
const std::array<int, 3> kDrawerPanel = {14, 22, 44};

TEST(CitySeenPathTest, TheWholePathShowsItsScreensAndEndsOnAPlotsBuildingScreen)
{
    const SShot shot = RunPath(std::size(kPath));
    const std::string& out = shot.run.strOutput;
    ASSERT_EQ(0, shot.run.nExit) << out;
    EXPECT_FALSE(Has(out, "script: ")) << out;
    EXPECT_FALSE(Has(out, SeenPath::kTextIdShown)) << out;
    const size_t nCity = out.find("screen: push CCityLayer\n");
    const size_t nSettings = out.find("screen: push CSettingsPopup\n");
    const size_t nSettingsClosed = out.find("screen: pop CSettingsPopup\n");
    const size_t nBuilding = out.find("screen: push CBuildingLayer\n");
    ASSERT_NE(std::string::npos, nCity) << out;
    ASSERT_NE(std::string::npos, nSettings) << out;
    ASSERT_NE(std::string::npos, nBuilding) << out;
    EXPECT_LT(nCity, nSettings);
    EXPECT_LT(nSettings, nSettingsClosed);
    EXPECT_LT(nSettingsClosed, nBuilding);
    // The settings, then the plot's building screen, are the only screens pushed over the city.
    EXPECT_EQ(nSettings, out.find("screen: push ", nCity + 1)) << out;
    EXPECT_EQ(nBuilding, out.find("screen: push ", nSettings + 1)) << out;
    EXPECT_EQ(std::string::npos, out.find("screen: push ", nBuilding + 1)) << out;
    EXPECT_TRUE(Has(out, "  level: 1\n")) << out;
    EXPECT_TRUE(Has(out, "  coins: 5000\n")) << out;
    const SPicture last(shot.file);
    ASSERT_GT(last.nWidth, 0) << shot.file;
    EXPECT_GT(last.Colours(), 20u);
    // The drawer is closed again: nothing of its panel above the footer.
    EXPECT_NE(kDrawerPanel, last.At(160, 350));
}

TEST(CitySeenPathTest, TheDrawerOpensOverTheMapOnTheManagementTab)
{
    const SShot shot = RunPath(4);
    ASSERT_EQ(0, shot.run.nExit) << shot.run.strOutput;
    EXPECT_FALSE(Has(shot.run.strOutput, "script: ")) << shot.run.strOutput;
    EXPECT_FALSE(Has(shot.run.strOutput, SeenPath::kTextIdShown)) << shot.run.strOutput;
    const SPicture drawer(shot.file);
    ASSERT_GT(drawer.nWidth, 0) << shot.file;
    EXPECT_GT(drawer.Colours(), 20u);
    // The panel under the row fills the part of the drawer above the footer.
    EXPECT_EQ(kDrawerPanel, drawer.At(300, 365));
}
} // namespace
