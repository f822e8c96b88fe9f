/*
 * Checks a script of timed input from its text to its effects. Parsing turns the text into a list
 * of events, or refuses all of it with an error that names the bad line. The script is then
 * delivered frame by frame with a rising frame number, and a cursor passes over the lines that
 * have come due: touches go to a view, while game lines such as tap and wait go to a handler whose
 * answer decides whether the cursor moves on. The last tests run the director under a headless
 * driver, where a frame observer delivers the touches and a scene notes their arrival.
 */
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
#include <map>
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
    // The whole message is compared, so rewording an error in the parser means rewording it here
    // too.
    const char* szError;
};

class SGTouchScriptBadLineTest : public ::testing::TestWithParam<BadLineCase>
{
};

// A good one-line script is parsed first so that there is something to lose: after the refusal its
// single event must still be there.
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
    {"UnknownKind", "1 down 1 1\n2 swipe 1 1\n",
     "line 2: the kind must be down, move, up, text, key, tap, drag, wait, open or idle, not 'swipe'"},
    {"FrameZero", "0 down 1 1\n", "line 1: the frame must be a whole number from 1, or +N, not '0'"},
    {"NegativeFrame", "-3 down 1 1\n", "line 1: the frame must be a whole number from 1, or +N, not '-3'"},
    {"HugeFrame", "99999999999 up 1 1\n", "line 1: the frame must be a whole number from 1, or +N, not '99999999999'"},
    {"BadRelativeFrame", "+x down 1 1\n", "line 1: the frame must be a whole number from 1, or +N, not '+x'"},
    {"MissingPoint", "# comment\n\n3 move 5\n", "line 3: expected FRAME KIND X Y [FINGER]"},
    {"TooManyFields", "3 move 5 5 1 extra\n", "line 1: expected FRAME KIND X Y [FINGER]"},
    {"BadCoordinate", "3 move 5 five\n", "line 1: the point must be two numbers, not '5 five'"},
    {"NotFinite", "3 move nan 1\n", "line 1: the point must be two numbers, not 'nan 1'"},
    {"BadFinger", "3 move 5 5 -1\n", "line 1: the finger must be a whole number from 0 to 1000, not '-1'"},
    {"UnknownKey", "3 key escape\n", "line 1: the key must be backspace or return"},
    {"EmptyText", "3 text \n", "line 1: a text line needs the text after 'text '"},
    {"TextFrameZero", "0 text a\n", "line 1: the frame must be a whole number from 1, or +N, not '0'"},
    {"TapWithoutName", "1 tap\n", "line 1: a tap line names one member: FRAME tap NAME"},
    {"TapWithTwoNames", "1 tap a b\n", "line 1: a tap line names one member: FRAME tap NAME"},
    {"WaitWithoutClass", "+2 wait\n",
     "line 1: a wait line names one class and may name a member on it: FRAME wait CLASSNAME [NAME]"},
    {"WaitWithTwoMembers", "+2 wait CCityLayer a b\n",
     "line 1: a wait line names one class and may name a member on it: FRAME wait CLASSNAME [NAME]"},
    {"OpenWithoutClass", "1 open\n", "line 1: an open line names a class: FRAME open CLASSNAME [ARG...]"},
    {"DragWithoutDistance", "1 drag list 5\n",
     "line 1: a drag line is FRAME drag NAME DX DY, with the distance in points (at most 10000 each way)"},
    {"DragTooFar", "1 drag list 5 20000\n",
     "line 1: a drag line is FRAME drag NAME DX DY, with the distance in points (at most 10000 each way)"},
    {"IdleWithoutSeconds", "1 idle\n", "line 1: an idle line gives the seconds, from 1 to 86400: FRAME idle SECONDS"},
    {"IdleForNoTime", "1 idle 0\n", "line 1: an idle line gives the seconds, from 1 to 86400: FRAME idle SECONDS"},
    {"IdleOverADay", "1 idle 86401\n", "line 1: an idle line gives the seconds, from 1 to 86400: FRAME idle SECONDS"},
    {"IdleNotANumber", "1 idle 5s\n", "line 1: an idle line gives the seconds, from 1 to 86400: FRAME idle SECONDS"},
};

// The generator takes each test's name from its case, and gtest accepts only unique names of
// letters, digits and underscores, so a new case must follow that.
INSTANTIATE_TEST_SUITE_P(Lines, SGTouchScriptBadLineTest, ::testing::ValuesIn(kBadLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SGTouchScriptTest, ReadsEventsSkippingCommentsAndBlankLines)
{
    SGTouchScript script;
    std::string strError;
    // Five lines give three events: the comment, which ends in a carriage return and line feed,
    // and the blank line are dropped, and the indent before the first event is ignored. Only the
    // move names a finger, so the others must fall back to finger 0.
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
    ASSERT_TRUE(script.parse("2 text Hola \xC3\xB1\xC3\xBA  !\r\n3 key backspace\n4 key return\n", strError))
        << strError;
    ASSERT_EQ(3u, script.getEvents().size());
    EXPECT_EQ(SGTouchScript::EKind::Text, script.getEvents()[0].eKind);
    // The text is kept byte for byte, with its UTF-8 sequences and both blanks before the
    // exclamation mark; only the carriage return of the line ending is gone.
    EXPECT_EQ("Hola \xC3\xB1\xC3\xBA  !", script.getEvents()[0].strText);
    EXPECT_EQ(SGTouchScript::EKind::Key, script.getEvents()[1].eKind);
    EXPECT_EQ("backspace", script.getEvents()[1].strText);
    EXPECT_EQ("return", script.getEvents()[2].strText);
}

TEST(SGTouchScriptTest, GameLinesKeepTheirKindArgumentsAndLine)
{
    SGTouchScript script;
    std::string strError;
    ASSERT_TRUE(script.parse("1 wait CCityLayer\n\n+30 tap iconsList#1/draggerBar\n+5 drag list -160 0.5\n"
                             "+1 open CTaskListShop 7 x\n+2 wait CMatchMainLayer bottomPanel/changeBtn\n+1 idle 300\n",
                             strError))
        << strError;
    const std::vector<SGTouchScript::Event>& events = script.getEvents();
    ASSERT_EQ(6u, events.size());
    // Game lines share the one kind Command; the word that tells them apart is in strText and
    // their arguments are in words.
    EXPECT_EQ(SGTouchScript::EKind::Command, events[0].eKind);
    EXPECT_EQ("wait", events[0].strText);
    EXPECT_EQ(std::vector<std::string>{"CCityLayer"}, events[0].words);
    EXPECT_FALSE(events[0].bRelative);
    EXPECT_TRUE(events[1].bRelative);
    // For a relative line uFrame holds the distance as written, 30, and not a frame of the run. It
    // can only be resolved while playing, because a held wait before it moves it on.
    EXPECT_EQ(30u, events[1].uFrame);
    EXPECT_EQ(3, events[1].nLine);
    // A drag keeps its distance in x and y, the fields that hold the point of a touch line.
    EXPECT_EQ(-160.0f, events[2].x);
    EXPECT_EQ(0.5f, events[2].y);
    EXPECT_EQ((std::vector<std::string>{"CTaskListShop", "7", "x"}), events[3].words);
    EXPECT_EQ((std::vector<std::string>{"CMatchMainLayer", "bottomPanel/changeBtn"}), events[4].words);
    EXPECT_EQ("idle", events[5].strText);
    EXPECT_EQ(std::vector<std::string>{"300"}, events[5].words);
}

// Notes every line offered and answers from a list of results per line.
class RecordingHandler : public SGTouchScript::Handler
{
public:
    // Hands out the prepared answers for the line one per offer, and Done once they run out, so a
    // line without answers plays at its first offer and no case can hold the script forever.
    EResult runLine(const SGTouchScript::Event& event, unsigned int uFrame) override
    {
        // Noted before the answer is looked up, so a held line shows up once for each frame in
        // which it was offered.
        offered.push_back(std::to_string(uFrame) + ":" + std::to_string(event.nLine));
        auto it = answers.find(event.nLine);
        if (it == answers.end() || it->second.empty())
            return EResult::Done;
        // Copied out before the erase, which would leave a reference to the front element invalid.
        const EResult eResult = it->second.front();
        it->second.erase(it->second.begin());
        return eResult;
    }
    std::vector<std::string> offered;
    // Keyed by line number in the script text, not by event index; runLine uses the lists up from
    // the front.
    std::map<int, std::vector<EResult>> answers;
};

struct PlayCase
{
    const char* name;
    const char* szScript;
    std::map<int, std::vector<SGTouchScript::Handler::EResult>> answers;
    // "frame:line" of each offer over frames 1 to 20.
    std::vector<std::string> offered;
    // The frame getLastEffectFrame must report after the run. In these cases it equals the frame
    // of the last offer.
    unsigned int uLastEffect;
};

class SGTouchScriptPlayTest : public ::testing::TestWithParam<PlayCase>
{
};

// Twenty frames are delivered although the longest case is over by frame 7, so a line played twice
// or too late would show up as an extra entry. No view is needed, since the scripts hold only tap
// and wait lines.
TEST_P(SGTouchScriptPlayTest, LinesArePlayedInOrderFromTheCursor)
{
    SGTouchScript script;
    std::string strError;
    ASSERT_TRUE(script.parse(GetParam().szScript, strError)) << strError;
    RecordingHandler handler;
    handler.answers = GetParam().answers;
    for (unsigned int uFrame = 1; uFrame <= 20; ++uFrame)
        script.deliver(uFrame, nullptr, true, &handler);
    EXPECT_EQ(GetParam().offered, handler.offered);
    // This holds for the stopped script as well, although its second line was never offered.
    EXPECT_TRUE(script.isFinished());
    EXPECT_EQ(GetParam().uLastEffect, script.getLastEffectFrame());
}

using EResult = SGTouchScript::Handler::EResult;
const PlayCase kPlayCases[] = {
    {"AbsoluteFrames", "2 tap a\n5 tap b\n5 tap c\n", {}, {"2:1", "5:2", "5:3"}, 5},
    {"RelativeToTheLineBefore", "3 tap a\n+4 tap b\n+0 tap c\n", {}, {"3:1", "7:2", "7:3"}, 7},
    {"AHeldWaitMovesTheNextLineOn",
     "2 wait X\n+3 tap b\n",
     {{1, {EResult::Hold, EResult::Hold, EResult::Done}}},
     {"2:1", "3:1", "4:1", "7:2"},
     7},
    {"ASkippedLineCountsAsPlayed", "2 tap a\n+1 tap b\n", {{1, {EResult::Skipped}}}, {"2:1", "3:2"}, 3},
    {"AStoppedScriptPlaysNothingMore", "2 wait X\n+1 tap b\n", {{1, {EResult::Stop}}}, {"2:1"}, 2},
    {"AnAbsoluteLinePastIsPlayedAtOnce",
     "2 wait X\n3 tap b\n",
     {{1, {EResult::Hold, EResult::Hold, EResult::Hold, EResult::Done}}},
     {"2:1", "3:1", "4:1", "5:1", "5:2"},
     5},
};

INSTANTIATE_TEST_SUITE_P(Scripts, SGTouchScriptPlayTest, ::testing::ValuesIn(kPlayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SGTouchScriptTest, EachFrameReadsOnFromWhereTheLastOneStopped)
{
    // Many lines, one a frame from frame 2 on: a frame reads only its own line and the one after it.
    std::string strText = "1 tap first\n";
    // Line N is due at frame N, so after 1000 frames the cursor and the number of offers must both
    // be 1000, with some 199000 lines still unread.
    for (int i = 0; i < 200000; ++i)
        strText += "+1 tap x\n";
    SGTouchScript script;
    std::string strError;
    ASSERT_TRUE(script.parse(strText, strError)) << strError;
    RecordingHandler handler;
    script.deliver(1, nullptr, true, &handler);
    // The cursor is the index of the next event to play, so it equals the number of lines already
    // passed.
    EXPECT_EQ(1u, script.getCursor());
    for (unsigned int uFrame = 2; uFrame <= 1000; ++uFrame)
        script.deliver(uFrame, nullptr, true, &handler);
    EXPECT_EQ(1000u, script.getCursor());
    EXPECT_EQ(1000u, handler.offered.size());
    EXPECT_EQ("1000:1000", handler.offered.back());
    script.rewind();
    EXPECT_EQ(0u, script.getCursor());
}

TEST(SGTouchScriptTest, GameLinesWithoutAHandlerAreSkippedWithALine)
{
    SGTouchScript script;
    std::string strError;
    ASSERT_TRUE(script.parse("1 tap a\n+1 text b\n", strError)) << strError;
    SGLogCapture log;
    // Called without a handler. The tap is logged and passed over instead of blocking the script,
    // and the cursor stops at 1 because the text line is not due until frame 2.
    script.deliver(1, nullptr);
    EXPECT_EQ(std::vector<std::string>{"SG2D: script: line 1: tap lines are not played here"}, log.Lines());
    EXPECT_EQ(1u, script.getCursor());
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
    // Registered on entering and removed in onExit, so the dispatcher knows this object only while
    // its scene is running.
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
    // Runs only if the test calls scheduleUpdate on the scene; otherwise the notes would all read
    // "after 0 updates".
    void update(float) override { ++m_uFrame; }

    std::vector<std::string> log;

private:
    // The %g format drops trailing zeros, which is why the expected notes read "(50, 300)" and not
    // "(50.000000, 300.000000)".
    void note(const char* szWhat, SGTouch* pTouch)
    {
        char szLine[96];
        std::snprintf(szLine, sizeof(szLine), "after %u updates %s (%g, %g)", m_uFrame, szWhat, pTouch->getLocation().x,
                      pTouch->getLocation().y);
        log.push_back(szLine);
    }
    // Counts updates, not the driver's frames, and so stays behind the frame numbers written in
    // the script.
    unsigned int m_uFrame = 0;
};

// Delivers the script's touches of each frame before the frame is drawn.
class ScriptPlayer : public SGFrameObserver
{
public:
    // Neither the script nor the view is owned, so both must outlive the player.
    ScriptPlayer(SGTouchScript& script, SGEGLViewProtocol* pView) : m_script(script), m_pView(pView) {}
    void willDrawFrame(unsigned int uFrame) override { m_script.deliver(uFrame, m_pView); }
    void didDrawFrame(unsigned int) override {}

private:
    SGTouchScript& m_script;
    SGEGLViewProtocol* m_pView;
};

class SGTouchScriptRunTest : public SGEngineTest
{
protected:
    // The touches are reset through a static call, so they are not tied to this fixture's view.
    // The script below leaves finger 1 down at its end, and without the reset that touch could
    // reach into the next test.
    void TearDown() override
    {
        SGEGLViewProtocol::resetTouches();
        SGEngineTest::TearDown();
    }
    // As a member of the fixture it is destroyed only after TearDown has run, so the director can
    // still hold it while the engine is being taken down.
    NoSurfaceView m_view;
};

TEST_F(SGTouchScriptRunTest, ScriptedTouchesReachAHandlerOfTheRunningSceneOnTheirFrames)
{
    // 960 by 640 pixels over 480 by 320 points is a scale of 2 both ways, leaving no border. The
    // pixel (100, 40) becomes (50, 20) from the top left, and 320 - 20 gives (50, 300) in the
    // notes.
    m_view.setFrameSize(960, 640);
    m_view.setDesignResolutionSize(480, 320, kResolutionShowAll);
    SGDirector::sharedDirector()->setOpenGLView(&m_view);
    // The test keeps its own reference until the release on the last line, so the log can still be
    // read after the loop has ended.
    TouchNoter* pScene = new TouchNoter();
    pScene->init();
    pScene->scheduleUpdate();
    SGDirector::sharedDirector()->runWithScene(pScene);

    SGTouchScript script;
    std::string strError;
    // Two lines share frame 5 to check that they arrive in script order: finger 0 is lifted before
    // finger 1 goes down.
    ASSERT_TRUE(script.parse("2 down 100 40\n4 move 200 40\n5 up 200 60\n5 down 0 0 1\n", strError)) << strError;
    SGHeadlessFrameLoopDriver driver;
    ScriptPlayer player(script, &m_view);
    driver.setFrameObserver(&player);
    // One frame more than the last scripted one. The limit makes startMainLoop return by itself,
    // so the checks can simply follow it.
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
    // The argument is the frame interval in seconds. Both intervals, 0.5 and 0.25, are exact in
    // binary, so the deltas can be compared without a tolerance.
    SGHeadlessFrameLoopDriver driver(0.5);
    SGDirector* pDirector = SGDirector::sharedDirector();
    pDirector->runWithScene(SGScene::create());
    ASSERT_TRUE(driver.stepFrame());
    EXPECT_EQ(0.5f, pDirector->getDeltaTime());
    driver.setAnimationInterval(0.25);
    ASSERT_TRUE(driver.stepFrame());
    EXPECT_EQ(0.25f, pDirector->getDeltaTime());
    // One step of 0.5 s and one of 0.25 s make 750000 microseconds: the clock adds up the
    // intervals and takes nothing from the real time.
    EXPECT_EQ(750000, driver.getNowMicroseconds());

    // Popping the last scene ends the director at the next frame; the loop stops there without making another.
    pDirector->popScene();
    driver.startMainLoop();
    // The two single steps above plus the one frame in which the director ends.
    EXPECT_EQ(3u, driver.getFramesRun());
    // pDirector must not be used from here on, as the director it pointed to has ended.
    EXPECT_EQ(nullptr, SGDirector::sharedDirectorIfAny());
}
} // namespace
