#include "tests/demo/program/CEngineDemo.h"

#include "sg2d/platform/SGImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/support/TestSupport.h"

namespace
{
using GameRun::Has;

// Runs the engine demonstration with a fresh user data folder.
GameRun::SRunResult RunDemo(const std::string& strEnv, const std::string& strArgs)
{
    return GameRun::RunGame(TestSupport::MakeTempDir("home").string(), strArgs, strEnv, "DEMO_EXECUTABLE");
}

// The pixel at (x, y) from the top-left corner of a PNG file, as R, G, B, A; all -1 when it cannot be read.
std::array<int, 4> PixelOf(const std::filesystem::path& file, int x, int y)
{
    std::array<int, 4> pixel = {-1, -1, -1, -1};
    sg2d::SGImage* pImage = new sg2d::SGImage();
    if (pImage->initWithImageFileThreadSafe(file.string().c_str()) && x < pImage->getWidth() && y < pImage->getHeight())
    {
        const unsigned char* pData = pImage->getData() + (static_cast<size_t>(y) * pImage->getWidth() + x) * 4;
        pixel = {pData[0], pData[1], pData[2], pData[3]};
    }
    pImage->release();
    return pixel;
}

const std::array<int, 4> kBackground = {40, 90, 160, 255};
const std::array<int, 4> kMarker = {220, 40, 40, 255};
// The tile colours of the scene's three frames (the gold, silver and bronze league icons), which the sheet generator
// shades from lighter at the top to darker at the bottom.
const std::array<int, 3> kSpriteTiles[] = {{230, 180, 40}, {174, 184, 200}, {180, 112, 60}};

// A pixel of the tile: the colour scaled by the tile's shading, give or take a little for blending.
bool IsShadeOf(const std::array<int, 4>& pixel, const std::array<int, 3>& colour)
{
    const double fScale = double(pixel[0] + pixel[1] + pixel[2]) / double(colour[0] + colour[1] + colour[2]);
    if (pixel[3] != 255 || fScale < 0.75 || fScale > 1.3)
        return false;
    for (int i = 0; i < 3; ++i)
        if (std::abs(pixel[i] - colour[i] * fScale) > 16.0)
            return false;
    return true;
}

// Pixels inside the rectangle (from the top-left corner, right and bottom edges excluded) for which the test holds.
template <typename Test>
int CountPixels(const std::filesystem::path& file, int nLeft, int nTop, int nRight, int nBottom, Test test)
{
    int nCount = 0;
    sg2d::SGImage* pImage = new sg2d::SGImage();
    if (pImage->initWithImageFileThreadSafe(file.string().c_str()))
    {
        for (int y = nTop; y < std::min(nBottom, static_cast<int>(pImage->getHeight())); ++y)
            for (int x = nLeft; x < std::min(nRight, static_cast<int>(pImage->getWidth())); ++x)
            {
                const unsigned char* pData = pImage->getData() + (static_cast<size_t>(y) * pImage->getWidth() + x) * 4;
                nCount += test(std::array<int, 4>{pData[0], pData[1], pData[2], pData[3]});
            }
    }
    pImage->release();
    return nCount;
}

// The three sprites show their frames' tile colours, and the title (centred at (240, 100) from the top-left corner)
// draws over the background.
void ExpectSpritesAndTitle(const std::filesystem::path& file)
{
    for (const auto& tile : kSpriteTiles)
    {
        auto isTile = [&](const std::array<int, 4>& pixel) { return IsShadeOf(pixel, tile); };
        EXPECT_GT(CountPixels(file, 0, 0, 480, 320, isTile), 100)
            << file << " has too few pixels of the tile " << tile[0] << "," << tile[1] << "," << tile[2];
    }
    EXPECT_GT(
        CountPixels(file, 160, 85, 320, 115, [](const std::array<int, 4>& pixel) { return pixel != kBackground; }), 50)
        << file;
}

std::string WriteScript(const std::string& strText)
{
    const std::filesystem::path file = TestSupport::MakeTempDir("script") / "touches.txt";
    std::ofstream(file) << strText;
    return file.string();
}
} // namespace

TEST(CEngineDemoTest, HeadlessWithoutADisplayDrawsTheSceneAndScriptedTouchesMoveTheMarker)
{
    const std::filesystem::path shots = TestSupport::MakeTempDir("shots");
    const std::string strScript = WriteScript("# a tap in the middle, dragged right and down\n"
                                              "2 down 240 160\n"
                                              "4 move 300 200\n"
                                              "6 up 300 200\n");
    GameRun::SRunResult run =
        RunDemo("env -u DISPLAY -u WAYLAND_DISPLAY",
                "--frames 8 --shots 3,5 --screenshot '" + shots.string() + "' --script '" + strScript + "'");
    ASSERT_EQ(0, run.nExit) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: headless, 480 x 320, 8 frames\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: touch down at (240, 160)\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: touch move at (300, 120)\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: touch up at (300, 120)\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: 8 frames drawn, 3 screenshots\n")) << run.strOutput;

    EXPECT_EQ(kBackground, PixelOf(shots / "frame-3.png", 2, 2));
    EXPECT_EQ(kMarker, PixelOf(shots / "frame-3.png", 240, 160));
    // The drag moved the marker off the middle by frame 5.
    EXPECT_EQ(kBackground, PixelOf(shots / "frame-5.png", 240, 160));
    EXPECT_EQ(kMarker, PixelOf(shots / "frame-5.png", 300, 200));
    EXPECT_EQ(kMarker, PixelOf(shots / "frame-8.png", 300, 200));
    ExpectSpritesAndTitle(shots / "frame-3.png");
    ExpectSpritesAndTitle(shots / "frame-8.png");
}

// Taps the text field, types, deletes once and presses return.
const char* const kTyping = "2 down 380 220\n"
                            "3 up 380 220\n"
                            "4 text Hola \xC3\xB1\xC3\xBA\n"
                            "5 key backspace\n"
                            "6 key return\n";

// The field's text (white on its dark box, from the top-left corner) shows in the screenshot.
void ExpectTypedText(const std::filesystem::path& file)
{
    EXPECT_GT(CountPixels(file, 292, 207, 470, 233,
                          [](const std::array<int, 4>& pixel) { return pixel[0] > 200 && pixel[1] > 200; }),
              30)
        << file;
}

TEST(CEngineDemoTest, ScriptedTypingFillsTheTextFieldUntilReturnLetsItGo)
{
    const std::filesystem::path shots = TestSupport::MakeTempDir("shots");
    GameRun::SRunResult run =
        RunDemo("env -u DISPLAY -u WAYLAND_DISPLAY",
                "--frames 8 --screenshot '" + shots.string() + "' --script '" + WriteScript(kTyping) + "'");
    ASSERT_EQ(0, run.nExit) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: text field attached\n"
                                   "engine scene: text field detached holding \"Hola \xC3\xB1\"\n"))
        << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "engine scene: touch down")) << "the field's box keeps its tap";
    ExpectTypedText(shots / "frame-8.png");
}

// Taps the layout's button, drags its scroll view left and up, then taps the edit box, types and returns.
const char* const kControls = "2 down 330 155\n"
                              "3 up 330 155\n"
                              "4 down 40 100\n"
                              "5 move 30 95\n"
                              "6 move 20 90\n"
                              "7 up 20 90\n"
                              "8 down 400 250\n"
                              "9 up 400 250\n"
                              "10 text Hi\n"
                              "11 key return\n";

struct ControlsRun
{
    const char* name;
    const char* env;
    const char* args;
};

class CEngineDemoControlsTest : public ::testing::TestWithParam<ControlsRun>
{
};

// Headless the script feeds the view and the keyboard dispatcher; in a window the typing goes through SDL's
// event queue and the window's driver.
TEST_P(CEngineDemoControlsTest, ScriptedTapsDragsAndTypingReachTheLayoutsControls)
{
    const ControlsRun& c = GetParam();
    if (std::string(c.args).find("--window") != std::string::npos &&
        std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed: the window run needs a virtual display";
    const std::filesystem::path shots = TestSupport::MakeTempDir("shots");
    GameRun::SRunResult run = RunDemo(c.env, std::string(c.args) + "--frames 30 --shots 3 --screenshot '" +
                                                 shots.string() + "' --script '" + WriteScript(kControls) + "'");
    ASSERT_EQ(0, run.nExit) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: button tapped\n")) << run.strOutput;
    // Its click is a sound of the bundle.
    EXPECT_FALSE(Has(run.strOutput, "SGAudioEngine: the effect cannot be loaded")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: edit box editing\nengine scene: edit box returned with 2 bytes\n"))
        << run.strOutput;
    // The scroll view's content moved under its window, and stays clipped to it.
    EXPECT_NE(PixelOf(shots / "frame-3.png", 15, 80), PixelOf(shots / "frame-30.png", 15, 80));
    EXPECT_EQ(kBackground, PixelOf(shots / "frame-30.png", 100, 100));
    // The typed text shows in the edit box once editing ended.
    EXPECT_GT(CountPixels(shots / "frame-30.png", 332, 240, 470, 264,
                          [](const std::array<int, 4>& pixel) { return pixel[0] > 200 && pixel[1] > 200; }),
              20);
}

INSTANTIATE_TEST_SUITE_P(Runs, CEngineDemoControlsTest,
                         ::testing::Values(ControlsRun{"Headless", "env -u DISPLAY -u WAYLAND_DISPLAY", ""},
                                           ControlsRun{"Window",
                                                       "xvfb-run -a env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0",
                                                       "--window "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CEngineDemoTest, BadScriptLineIsRefusedNamingTheLine)
{
    const std::string strScript = WriteScript("2 down 10 10\n\n4 swipe 10 10\n");
    GameRun::SRunResult run = RunDemo("", "--frames 4 --script '" + strScript + "'");
    EXPECT_EQ(2, run.nExit) << run.strOutput;
    EXPECT_TRUE(
        Has(run.strOutput,
            "--script: " + strScript +
                ": line 3: the kind must be down, move, up, text, key, tap, drag, wait, open or idle, not 'swipe'\n"))
        << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "engine scene:")) << run.strOutput;
}

TEST(CEngineDemoTest, BadShotListIsRefused)
{
    GameRun::SRunResult run = RunDemo("", "--frames 4 --shots 2,x");
    EXPECT_EQ(2, run.nExit) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "--shots takes frame numbers separated by commas, not '2,x'")) << run.strOutput;
}

TEST(CEngineDemoTest, RunsInAWindowUnderAVirtualDisplay)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed: the window run needs a virtual display";
    const std::filesystem::path shots = TestSupport::MakeTempDir("shots");
    // SDL under X11 leaves allocations in the desktop-bus library and in the GL driver it unloads, which the leak
    // check cannot name; the headless run checks the engine's own leaks.
    // The script's typing goes through SDL's event queue and the window's driver.
    GameRun::SRunResult run =
        RunDemo("xvfb-run -a env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0",
                "--window --frames 9 --screenshot '" + shots.string() + "' --script '" + WriteScript(kTyping) + "'");
    ASSERT_EQ(0, run.nExit) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: window, 480 x 320, 9 frames\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: 9 frames drawn, 1 screenshots\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: text field detached holding \"Hola \xC3\xB1\"\n")) << run.strOutput;
    EXPECT_EQ(kBackground, PixelOf(shots / "frame-9.png", 2, 2));
    ExpectSpritesAndTitle(shots / "frame-9.png");
    ExpectTypedText(shots / "frame-9.png");
}

// The demo's screen, read from its layout, slides in on the game scene; a scripted tap on its close button pops it.
TEST(CEngineDemoTest, TheDemoScreenSlidesInAndATapOnItsButtonPopsIt)
{
    const std::filesystem::path shots = TestSupport::MakeTempDir("shots");
    GameRun::SRunResult run = RunDemo("", "--frames 120 --shots 75 --screenshot '" + shots.string() + "' --script '" +
                                              WriteScript("85 down 392 266\n86 up 392 266\n") + "'");
    ASSERT_EQ(0, run.nExit) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: demo screen shown\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "Demo: face 1-2-3-0-1-2 shown, birds flying")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: demo screen closed\n")) << run.strOutput;
    // The panel covers its corner while shown, and the background is back once it is popped.
    const std::array<int, 4> shown = PixelOf(shots / "frame-75.png", 450, 295);
    const std::array<int, 4> popped = PixelOf(shots / "frame-120.png", 450, 295);
    EXPECT_LT(shown[2], 100) << shown[0] << "," << shown[1] << "," << shown[2];
    EXPECT_GT(popped[2], 140) << popped[0] << "," << popped[1] << "," << popped[2];
}

// The effects screen comes after the demo screen: its scripted finger tears the pack wrapper in two.
TEST(CEngineDemoTest, TheEffectsScreenShowsAndItsScriptedFingerTearsThePack)
{
    GameRun::SRunResult run = RunDemo("", "--frames 220");
    ASSERT_EQ(0, run.nExit) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: effects screen shown\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: the pack is torn\n")) << run.strOutput;
}

namespace
{
// With --widgets, the widgets screen (frame 2) and its message popup (frame 10): the popup's button, a drag of the
// list, the second tab, a typed name, the check box and two taps on the badge's button.
const char* const kWidgets = "30 down 160 140\n"
                             "31 up 160 140\n"
                             "50 down 240 250\n"
                             "51 move 240 220\n"
                             "52 move 240 190\n"
                             "53 move 240 160\n"
                             "54 move 240 130\n"
                             "55 up 240 100\n"
                             "70 down 320 20\n"
                             "71 up 320 20\n"
                             "80 down 240 107\n"
                             "81 up 240 107\n"
                             "85 text Real Madrid_\n"
                             "86 key return\n"
                             "90 down 160 160\n"
                             "91 up 160 160\n"
                             "95 down 240 210\n"
                             "96 up 240 210\n"
                             "97 down 240 210\n"
                             "98 up 240 210\n";

// The pixels of the rectangle (from the top-left corner, right and bottom edges excluded), row by row; empty
// when the file cannot be read.
std::vector<unsigned char> Region(const std::filesystem::path& file, int nLeft, int nTop, int nRight, int nBottom)
{
    std::vector<unsigned char> pixels;
    sg2d::SGImage* pImage = new sg2d::SGImage();
    if (pImage->initWithImageFileThreadSafe(file.string().c_str()) && nRight <= pImage->getWidth() &&
        nBottom <= pImage->getHeight())
        for (int y = nTop; y < nBottom; ++y)
        {
            const unsigned char* pRow = pImage->getData() + (static_cast<size_t>(y) * pImage->getWidth() + nLeft) * 4;
            pixels.insert(pixels.end(), pRow, pRow + static_cast<size_t>(nRight - nLeft) * 4);
        }
    pImage->release();
    return pixels;
}

bool SameRegion(const std::filesystem::path& a, const std::filesystem::path& b, int nLeft, int nTop, int nRight,
                int nBottom)
{
    const std::vector<unsigned char> first = Region(a, nLeft, nTop, nRight, nBottom);
    return !first.empty() && first == Region(b, nLeft, nTop, nRight, nBottom);
}
} // namespace

TEST(CEngineDemoTest, TheWidgetsScreenAnswersAScriptedPopupListTabsNameCheckBoxAndBadge)
{
    const std::filesystem::path shots = TestSupport::MakeTempDir("shots");
    GameRun::SRunResult run =
        RunDemo("env -u DISPLAY -u WAYLAND_DISPLAY", "--widgets --frames 120 --shots 45,60,78 --screenshot '" +
                                                         shots.string() + "' --script '" + WriteScript(kWidgets) + "'");
    ASSERT_EQ(0, run.nExit) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: widgets shown\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: the popup answered accept\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "engine scene: tab 2\n")) << run.strOutput;
    // The name went through the filter ("_" is not a name's); the name itself is not printed.
    EXPECT_TRUE(Has(run.strOutput, "engine scene: a name of 11 characters\n"
                                   "engine scene: check box on\n"
                                   "engine scene: badge 1\n"
                                   "engine scene: badge 2\n"))
        << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "Real")) << run.strOutput;
    // The drag moved the rows; the form's name, check mark and badge show once touched.
    EXPECT_FALSE(SameRegion(shots / "frame-45.png", shots / "frame-60.png", 90, 60, 200, 300));
    EXPECT_FALSE(SameRegion(shots / "frame-78.png", shots / "frame-120.png", 150, 95, 330, 120));
    EXPECT_FALSE(SameRegion(shots / "frame-78.png", shots / "frame-120.png", 152, 152, 168, 168));
    EXPECT_FALSE(SameRegion(shots / "frame-78.png", shots / "frame-120.png", 276, 194, 290, 208));
}
