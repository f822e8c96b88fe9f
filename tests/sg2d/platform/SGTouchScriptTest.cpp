#include "sg2d/platform/SGTouchScript.h"

#include "sg2d/SGDirector.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/platform/SGEGLViewProtocol.h"
#include "sg2d/platform/SGHeadlessFrameLoopDriver.h"
#include "sg2d/touch_dispatcher/SGTouch.h"
#include "sg2d/touch_dispatcher/SGTouchDelegate.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"
#include "tests/sg2d/SGViewTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
struct BadLineCase
{
    const char* name;
    const char* szText;
    const char* szError;
};

class SGTouchScriptBadLineTest : public ::testing::TestWithParam<BadLineCase>
{
};

TEST_P(SGTouchScriptBadLineTest, IsRefusedNamingTheLineAndKeepsNothing)
{
    SGTouchScript script;
    std::string strError;
    ASSERT_TRUE(script.parse("1 down 1 1\n", strError));
    EXPECT_FALSE(script.parse(GetParam().szText, strError));
    EXPECT_EQ(GetParam().szError, strError);
    EXPECT_EQ(1u, script.getEvents().size()) << "a refused script leaves the previous one";
}

const BadLineCase kBadLines[] = {
    {"UnknownKind", "1 down 1 1\n2 tap 1 1\n", "line 2: the kind must be down, move, up, text or key, not 'tap'"},
    {"FrameZero", "0 down 1 1\n", "line 1: the frame must be a whole number from 1, not '0'"},
    {"NegativeFrame", "-3 down 1 1\n", "line 1: the frame must be a whole number from 1, not '-3'"},
    {"HugeFrame", "99999999999 up 1 1\n", "line 1: the frame must be a whole number from 1, not '99999999999'"},
    {"MissingPoint", "# comment\n\n3 move 5\n", "line 3: expected FRAME KIND X Y [FINGER]"},
    {"TooManyFields", "3 move 5 5 1 extra\n", "line 1: expected FRAME KIND X Y [FINGER]"},
    {"BadCoordinate", "3 move 5 five\n", "line 1: the point must be two numbers, not '5 five'"},
    {"NotFinite", "3 move nan 1\n", "line 1: the point must be two numbers, not 'nan 1'"},
    {"BadFinger", "3 move 5 5 -1\n", "line 1: the finger must be a whole number from 0 to 1000, not '-1'"},
    {"UnknownKey", "3 key escape\n", "line 1: the key must be backspace or return"},
    {"EmptyText", "3 text \n", "line 1: a text line needs the text after 'text '"},
    {"TextFrameZero", "0 text a\n", "line 1: the frame must be a whole number from 1, not '0'"},
};

INSTANTIATE_TEST_SUITE_P(Lines, SGTouchScriptBadLineTest, ::testing::ValuesIn(kBadLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SGTouchScriptTest, ReadsEventsSkippingCommentsAndBlankLines)
{
    SGTouchScript script;
    std::string strError;
    ASSERT_TRUE(script.parse("# taps\r\n\n  2 down 10.5 20\n3 move 11 21 4\n5 up 11 21\n", strError)) << strError;
    ASSERT_EQ(3u, script.getEvents().size());
    const SGTouchScript::Event& move = script.getEvents()[1];
    EXPECT_EQ(3u, move.uFrame);
    EXPECT_EQ(SGTouchScript::EKind::Move, move.eKind);
    EXPECT_EQ(11.0f, move.x);
    EXPECT_EQ(21.0f, move.y);
    EXPECT_EQ(4, move.nFinger);
    EXPECT_EQ(10.5f, script.getEvents()[0].x);
    EXPECT_EQ(0, script.getEvents()[0].nFinger);
}

TEST(SGTouchScriptTest, TextLinesKeepTheRestOfTheLineAndKeyLinesTheirKey)
{
    SGTouchScript script;
    std::string strError;
    ASSERT_TRUE(script.parse("2 text Hola \xC3\xB1\xC3\xBA  !\r\n3 key backspace\n4 key return\n", strError)) << strError;
    ASSERT_EQ(3u, script.getEvents().size());
    EXPECT_EQ(SGTouchScript::EKind::Text, script.getEvents()[0].eKind);
    EXPECT_EQ("Hola \xC3\xB1\xC3\xBA  !", script.getEvents()[0].strText);
    EXPECT_EQ(SGTouchScript::EKind::Key, script.getEvents()[1].eKind);
    EXPECT_EQ("backspace", script.getEvents()[1].strText);
    EXPECT_EQ("return", script.getEvents()[2].strText);
}

TEST(SGTouchScriptTest, AMissingFileIsNamed)
{
    SGTouchScript script;
    std::string strError;
    EXPECT_FALSE(script.loadFile("/nonexistent/touches.txt", strError));
    EXPECT_EQ("cannot read '/nonexistent/touches.txt'", strError);
}

// A layer-like node that claims every touch and notes where it goes, in GL coordinates.
class TouchNoter : public SGScene, public SGTouchDelegate
{
public:
    void onEnter() override
    {
        SGDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
        SGScene::onEnter();
    }
    void onExit() override
    {
        SGDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        SGScene::onExit();
    }
    bool sgTouchBegan(SGTouch* pTouch, SGEvent*) override
    {
        note("began", pTouch);
        return true;
    }
    void sgTouchMoved(SGTouch* pTouch, SGEvent*) override { note("moved", pTouch); }
    void sgTouchEnded(SGTouch* pTouch, SGEvent*) override { note("ended", pTouch); }
    void update(float) override { ++m_uFrame; }

    std::vector<std::string> log;

private:
    void note(const char* szWhat, SGTouch* pTouch)
    {
        char szLine[96];
        std::snprintf(szLine, sizeof(szLine), "after %u updates %s (%g, %g)", m_uFrame, szWhat, pTouch->getLocation().x,
                      pTouch->getLocation().y);
        log.push_back(szLine);
    }
    unsigned int m_uFrame = 0;
};

// Delivers the script's touches of each frame before the frame is drawn.
class ScriptPlayer : public SGFrameObserver
{
public:
    ScriptPlayer(const SGTouchScript& script, SGEGLViewProtocol* pView) : m_script(script), m_pView(pView) {}
    void willDrawFrame(unsigned int uFrame) override { m_script.deliver(uFrame, m_pView); }
    void didDrawFrame(unsigned int) override {}

private:
    const SGTouchScript& m_script;
    SGEGLViewProtocol* m_pView;
};

class SGTouchScriptRunTest : public SGEngineTest
{
protected:
    void TearDown() override
    {
        SGEGLViewProtocol::resetTouches();
        SGEngineTest::TearDown();
    }
    NoSurfaceView m_view;
};

TEST_F(SGTouchScriptRunTest, ScriptedTouchesReachAHandlerOfTheRunningSceneOnTheirFrames)
{
    m_view.setFrameSize(960, 640);
    m_view.setDesignResolutionSize(480, 320, kResolutionShowAll);
    SGDirector::sharedDirector()->setOpenGLView(&m_view);
    TouchNoter* pScene = new TouchNoter();
    pScene->init();
    pScene->scheduleUpdate();
    SGDirector::sharedDirector()->runWithScene(pScene);

    SGTouchScript script;
    std::string strError;
    ASSERT_TRUE(script.parse("2 down 100 40\n4 move 200 40\n5 up 200 60\n5 down 0 0 1\n", strError)) << strError;
    SGHeadlessFrameLoopDriver driver;
    ScriptPlayer player(script, &m_view);
    driver.setFrameObserver(&player);
    driver.setFrameLimit(6);
    driver.startMainLoop();

    EXPECT_EQ(6u, driver.getFramesRun());
    EXPECT_FALSE(driver.isRunning());
    // Pixels of a 2x screen become design points; the view's top-left origin becomes the engine's bottom-left.
    // The scene enters after the first frame's scheduler step, so a frame-N touch follows N - 2 updates.
    EXPECT_EQ((std::vector<std::string>{"after 0 updates began (50, 300)", "after 2 updates moved (100, 300)",
                                        "after 3 updates ended (100, 290)", "after 3 updates began (0, 320)"}),
              pScene->log);
    pScene->release();
}

TEST_F(SGTouchScriptRunTest, TheHeadlessDriverStepsItsOwnClockAndStopsWhenTheDirectorEnds)
{
    SGHeadlessFrameLoopDriver driver(0.5);
    SGDirector* pDirector = SGDirector::sharedDirector();
    pDirector->runWithScene(SGScene::create());
    ASSERT_TRUE(driver.stepFrame());
    EXPECT_EQ(0.5f, pDirector->getDeltaTime());
    driver.setAnimationInterval(0.25);
    ASSERT_TRUE(driver.stepFrame());
    EXPECT_EQ(0.25f, pDirector->getDeltaTime());
    EXPECT_EQ(750000, driver.getNowMicroseconds());

    // Popping the last scene ends the director at the next frame; the loop stops there without making another.
    pDirector->popScene();
    driver.startMainLoop();
    EXPECT_EQ(3u, driver.getFramesRun());
    EXPECT_EQ(nullptr, SGDirector::sharedDirectorIfAny());
}
} // namespace
