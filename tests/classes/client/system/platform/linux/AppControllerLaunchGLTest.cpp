#include "classes/client/system/platform/linux/AppController.h"
#include "sg2d/SGDirector.h"
#include "sg2d/SGScheduler.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/platform/SGApplication.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/sg2d/SGGLTestSupport.h"
#include "tests/sg2d/SGViewTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
// Calls its function once per frame with the frame's number.
class CTicker : public sg2d::SGObject
{
public:
    std::function<void(int)> onFrame;
    int nFrame = 0;
    void update(float) override
    {
        ++nFrame;
        if (onFrame)
            onFrame(nFrame);
    }
};

// An application whose frames do what the case asks and that counts its trips to the background.
class CTestApp : public sg2d::SGApplication
{
public:
    bool bLaunches = true;
    int nBackground = 0;
    CTicker ticker;
    // The trips to the background and back, in order; with bStopsFrames the director's animation stops in the
    // background and starts again in the foreground, as the system manager does.
    std::vector<std::string> trips;
    bool bStopsFrames = false;

    bool applicationDidFinishLaunching() override
    {
        if (!bLaunches)
        {
            AppController::Ref()->RequestStop(1);
            return false;
        }
        sg2d::SGDirector::sharedDirector()->runWithScene(sg2d::SGScene::create());
        sg2d::SGDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(&ticker, 0, false);
        return true;
    }
    void applicationDidEnterBackground() override
    {
        ++nBackground;
        trips.push_back("background");
        if (bStopsFrames)
            sg2d::SGDirector::sharedDirector()->stopAnimation();
    }
    void applicationWillEnterForeground() override
    {
        trips.push_back("foreground");
        if (bStopsFrames)
            sg2d::SGDirector::sharedDirector()->startAnimation();
    }
    void applicationDidReceiveMemoryWarning() override {}
};

struct SEndCase
{
    const char* szName;
    unsigned int uFrames;
    // What happens on frame 2 (after it was drawn for the city test).
    std::function<void()> action;
    bool bLaunches;
    bool bCityOnFrame2;
    int nExit;
    int nBackground;
};

// A launch on the shared GL view's surface with the test's application.
class AppControllerLaunchFixture : public sg2d_test::SGGLTest
{
protected:
    void TearDown() override
    {
        sg2d::SGDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(&m_app.ticker);
        // The shared view outlives the director: the purge must not end it.
        sg2d::SGDirector::sharedDirector()->setOpenGLView(&m_stand);
        sg2d_test::SGGLTest::TearDown();
    }

    CTestApp m_app;
    AppController m_controller;
    sg2d_test::NoSurfaceView m_stand;
};

class AppControllerLaunchGLTest : public AppControllerLaunchFixture, public testing::WithParamInterface<SEndCase>
{
};

const SEndCase kEndCases[] = {
    {"frames_reached", 3, {}, true, false, 0, 1},
    {"sigterm", 10, []() { std::raise(SIGTERM); }, true, false, 0, 1},
    {"sigint", 10, []() { std::raise(SIGINT); }, true, false, 0, 1},
    {"stop_requested", 10, []() { AppController::Ref()->RequestStop(0); }, true, false, 0, 1},
    {"city_reached", 0, {}, true, true, 0, 1},
    {"launch_failed", 10, {}, false, false, 1, 1},
};
} // namespace

TEST_P(AppControllerLaunchGLTest, EveryNormalEndTakesTheBackgroundPath)
{
    const SEndCase& c = GetParam();
    m_app.bLaunches = c.bLaunches;
    m_app.ticker.onFrame = [&c](int nFrame)
    {
        if (nFrame == 2 && c.action)
            c.action();
    };
    if (c.bCityOnFrame2)
        m_controller.SetCityTest([this]() { return m_app.ticker.nFrame >= 2; });
    AppController::SLaunchOptions options;
    options.uFrames = c.uFrames;
    options.bKeepSurface = true;
    EXPECT_EQ(m_controller.Launch(options, m_app), c.nExit);
    EXPECT_EQ(m_app.nBackground, c.nBackground);
    if (c.bCityOnFrame2)
    {
        EXPECT_EQ(m_app.ticker.nFrame, 3) << "the city shows for one frame";
    }
    EXPECT_EQ(AppController::Ref(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ends, AppControllerLaunchGLTest, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<SEndCase>& info) { return std::string(info.param.szName); });

struct SStartLimitCase
{
    const char* szName;
    // The director's frame interval from the first frame on (0 keeps the game's 60 a second).
    double fInterval;
    unsigned int uFrames;
};

class AppControllerStartLimitGLTest : public AppControllerLaunchFixture,
                                      public testing::WithParamInterface<SStartLimitCase>
{
};

// A headless run that never reaches the city fails naming the step it stopped at, after 30 seconds on the frame
// loop's own clock: 1800 frames at 60 a second, 901 when the director runs at 30 a second from its first frame on
// (1/60 s, then 900 steps of 1/30 s).
TEST_P(AppControllerStartLimitGLTest, AHeadlessRunThatNeverReachesTheCityFailsNamingTheStep)
{
    const SStartLimitCase& c = GetParam();
    m_app.ticker.onFrame = [&c](int nFrame)
    {
        if (nFrame == 1 && c.fInterval > 0)
            sg2d::SGDirector::sharedDirector()->setAnimationInterval(c.fInterval);
    };
    m_controller.SetStepSource([]() { return std::string("login"); });
    AppController::SLaunchOptions options;
    options.bKeepSurface = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(m_controller.Launch(options, m_app), 1);
    const std::string strErr = testing::internal::GetCapturedStderr();
    sg2d::SGDirector::sharedDirector()->setAnimationInterval(1.0 / 60);
    EXPECT_NE(strErr.find("the city scene was not reached within 30 seconds (" + std::to_string(c.uFrames) +
                          " frames); last step: login"),
              std::string::npos)
        << strErr;
    EXPECT_EQ(m_app.ticker.nFrame, static_cast<int>(c.uFrames));
    EXPECT_EQ(m_app.nBackground, 1);
}

const SStartLimitCase kStartLimitCases[] = {{"SixtyFramesASecond", 0, 1800}, {"ThirtyFramesASecond", 1.0 / 30, 901}};

INSTANTIATE_TEST_SUITE_P(Clocks, AppControllerStartLimitGLTest, testing::ValuesIn(kStartLimitCases),
                         [](const auto& info) { return std::string(info.param.szName); });

namespace
{
void PushWindowEvent(Uint8 uEvent)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = uEvent;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}
} // namespace

// In a window, focus lost and gained pause and resume the director (the gain measures a session); minimised and
// restored are the application's background and foreground. The window driver keeps taking window events while
// the director's frames are stopped in the background, so the restore is heard.
TEST_F(AppControllerLaunchGLTest, WindowEventsReachTheApplicationAlsoWhileItsFramesAreStopped)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirector();
    m_app.bStopsFrames = true;
    std::vector<bool> paused;
    int nTicksInBackground = -1;
    int nIteration = 0;
    // Called after every frame the driver runs, drawn or not.
    m_controller.SetCityTest(
        [&]()
        {
            switch (++nIteration)
            {
            case 2:
                PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                break;
            case 3:
                paused.push_back(pDirector->isPaused());
                PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                break;
            case 4:
                paused.push_back(pDirector->isPaused());
                PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
                break;
            case 5:
                nTicksInBackground = m_app.ticker.nFrame;
                break;
            case 8:
                EXPECT_EQ(m_app.ticker.nFrame, nTicksInBackground) << "no frame is drawn in the background";
                PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
                break;
            default:
                break;
            }
            return false;
        });
    AppController::SLaunchOptions options;
    options.bWindow = true;
    options.uFrames = 12;
    options.bKeepSurface = true;
    EXPECT_EQ(m_controller.Launch(options, m_app), 0);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
    const std::vector<std::string>& calls = m_controller.GetCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "MeasureAction session"), 1);
    // The restore, then the run's own end through the background path.
    EXPECT_EQ(m_app.trips, (std::vector<std::string>{"background", "foreground", "background"}));
    EXPECT_GT(m_app.ticker.nFrame, nTicksInBackground) << "frames run again after the restore";
}

namespace
{
struct SShotCase
{
    const char* szName;
    // What is planted as the last frame's file: nothing, a file, or a link to a file elsewhere.
    const char* szPlanted;
    int nExit;
};

class AppControllerShotGLTest : public AppControllerLaunchFixture, public testing::WithParamInterface<SShotCase>
{
};

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

const SShotCase kShotCases[] = {{"Nothing", "", 0}, {"PlantedFile", "file", 1}, {"PlantedLink", "link", 1}};
} // namespace

// Screenshots are made new: a file or a link already in the folder (another user may plant one in a shared folder)
// is neither replaced nor written through, and the run fails naming it.
TEST_P(AppControllerShotGLTest, TheLastFrameIsWrittenOnlyAsANewFile)
{
    const SShotCase& c = GetParam();
    const std::filesystem::path dir = TestSupport::MakeTempDir("shots");
    const std::filesystem::path shot = dir / "frame-3.png";
    const std::filesystem::path outside = TestSupport::MakeTempDir("outside") / "victim.txt";
    std::ofstream(outside) << "mine";
    if (std::string(c.szPlanted) == "file")
        std::ofstream(shot) << "planted";
    if (std::string(c.szPlanted) == "link")
        std::filesystem::create_symlink(outside, shot);
    AppController::SLaunchOptions options;
    options.uFrames = 3;
    options.strScreenshotDir = dir.string();
    options.bKeepSurface = true;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(m_controller.Launch(options, m_app), c.nExit);
    const std::string strErr = testing::internal::GetCapturedStderr();
    const std::string strOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFile(outside), "mine");
    if (c.nExit == 0)
    {
        EXPECT_NE(strOut.find("screenshot " + shot.string()), std::string::npos) << strOut;
        EXPECT_EQ(ReadFile(shot).substr(1, 3), "PNG");
        return;
    }
    EXPECT_NE(strErr.find("cannot write the screenshot " + shot.string() + ": File exists"), std::string::npos)
        << strErr;
    const bool bLink = std::string(c.szPlanted) == "link";
    EXPECT_EQ(std::filesystem::is_symlink(shot), bLink);
    EXPECT_EQ(ReadFile(shot), bLink ? "mine" : "planted");
}

INSTANTIATE_TEST_SUITE_P(Planted, AppControllerShotGLTest, testing::ValuesIn(kShotCases),
                         [](const testing::TestParamInfo<SShotCase>& info) { return std::string(info.param.szName); });
