/*
 * Drives the director frame by frame and compares event logs, retain counts, time steps and
 * matrices with expected values. Scene requests take effect in the next mainLoop() call, so the
 * tests put a frame between a request and its check. Scene tests advance a headless driver's clock
 * before the loop, which gives frames of known length, and their scenes write into a log that
 * TakeLog() empties between checks. The director is a shared singleton that the fixture purges at
 * tear-down, so the views and logs it can still reach are kept as fixture members.
 */
#include "sg2d/SGDirector.h"

#include "sg2d/SGDirectorDelegate.h"
#include "sg2d/SGDisplayLinkDirector.h"
#include "sg2d/actions/SGActionInterval.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/platform/SGEGLViewProtocol.h"
#include "sg2d/platform/SGHeadlessFrameLoopDriver.h"
#include "sg2d/platform/SGTime.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGAnimationCache.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGDirectorTest : public SGEngineTest
{
protected:
    // Fetches the director anew each time, because a purge ends the current one and the next
    // sharedDirector() call makes another. The static cast relies on the shared object being an
    // SGDisplayLinkDirector.
    static SGDisplayLinkDirector* director()
    {
        return static_cast<SGDisplayLinkDirector*>(SGDirector::sharedDirector());
    }
};

// Counts the per-frame updates it gets.
class FrameCounter : public SGObject
{
public:
    void update(float) override { ++m_nFrames; }
    int frames() const { return m_nFrames; }

private:
    int m_nFrames = 0;
};

// An action that notes when it is stepped, to compare with the other per-frame updates.
class NotingAction : public SGActionInterval
{
public:
    explicit NotingAction(std::vector<std::string>* pLog) : m_pLog(pLog) { initWithDuration(10); }
    void step(float) override { m_pLog->push_back("action"); }

private:
    // Not owned: the log must live until the action can no longer be stepped.
    std::vector<std::string>* m_pLog;
};

class NotingTarget : public SGObject
{
public:
    explicit NotingTarget(std::vector<std::string>* pLog) : m_pLog(pLog) {}
    void update(float) override { m_pLog->push_back("update"); }

private:
    std::vector<std::string>* m_pLog;
};

TEST_F(SGDirectorTest, IsMadeOnceWithItsSchedulerAndActionManager)
{
    SGDirector* pDirector = SGDirector::sharedDirector();
    EXPECT_EQ(pDirector, SGDirector::sharedDirector());
    EXPECT_NE(nullptr, pDirector->getScheduler());
    EXPECT_NE(nullptr, pDirector->getActionManager());
    EXPECT_DOUBLE_EQ(1.0 / 60, pDirector->getAnimationInterval());
    EXPECT_EQ(kSGDirectorProjection3D, pDirector->getProjection());
    EXPECT_EQ(1.0f, pDirector->getContentScaleFactor());
    // The id is hashed from the name of SGDirector, although the object is of the derived class.
    EXPECT_EQ(static_cast<int>(TypeInfo::getHashCodeByString(typeid(SGDirector).name())),
              pDirector->getClassTypeInfo());
}

TEST_F(SGDirectorTest, ActionsRunBeforeEveryOtherUpdate)
{
    std::vector<std::string> log;
    NotingTarget* pTarget = new NotingTarget(&log);
    // The target is scheduled before the action exists and with a very low priority number, so the
    // expected order can only come from the action manager being stepped ahead of it.
    scheduler()->scheduleUpdateForTarget(pTarget, -1000000, false);
    SGNode* pNode = SGNode::create();
    // The node is in no scene, so the test itself has to call onEnter(), and later onExit() and
    // cleanup().
    pNode->onEnter();
    NotingAction* pAction = new NotingAction(&log);
    pNode->runAction(pAction);
    // Gives up the reference from new; the running action is kept alive by the engine.
    pAction->release();

    scheduler()->update(0.1f);
    EXPECT_EQ((std::vector<std::string>{"action", "update"}), log);
    pNode->onExit();
    pNode->cleanup();
    scheduler()->unscheduleUpdateForTarget(pTarget);
    pTarget->release();
}

TEST_F(SGDirectorTest, EachFrameStepsTheSchedulerAndDrainsThePool)
{
    director()->startAnimation();
    FrameCounter* pCounter = new FrameCounter();
    scheduler()->scheduleUpdateForTarget(pCounter, 0, false);
    bool bDestroyed = false;
    (new TrackedObject(&bDestroyed))->autorelease();

    director()->mainLoop();
    EXPECT_TRUE(bDestroyed);
    EXPECT_EQ(1, pCounter->frames());
    EXPECT_EQ(1u, director()->getTotalFrames());
    // The clock is not controlled in this test, so only the sign of the step can be checked.
    EXPECT_GE(director()->getDeltaTime(), 0.0f);

    director()->stopAnimation();
    EXPECT_TRUE(director()->isInvalid());
    (new TrackedObject(&bDestroyed))->autorelease();
    // A stopped director neither steps the scheduler nor drains the pool, so the second object
    // stays alive. The flag was already true from the first object, which means that making a
    // TrackedObject sets it back to false.
    director()->mainLoop();
    EXPECT_FALSE(bDestroyed);
    EXPECT_EQ(1, pCounter->frames());

    // The object left in the pool goes with the first frame after the restart.
    director()->startAnimation();
    director()->mainLoop();
    EXPECT_TRUE(bDestroyed);
    scheduler()->unscheduleUpdateForTarget(pCounter);
    pCounter->release();
}

TEST_F(SGDirectorTest, PausingSlowsTheFramesAndFreezesTheScheduler)
{
    director()->startAnimation();
    FrameCounter* pCounter = new FrameCounter();
    scheduler()->scheduleUpdateForTarget(pCounter, 0, false);

    director()->pause();
    EXPECT_TRUE(director()->isPaused());
    EXPECT_DOUBLE_EQ(0.25, director()->getAnimationInterval());
    // A second pause must not save the slow 0.25 interval as the one to restore, or the 1/60
    // expected after resume() would be lost.
    director()->pause();
    bool bDestroyed = false;
    (new TrackedObject(&bDestroyed))->autorelease();
    // Unlike a stopped director, a paused one still drains the pool; only the scheduler stands
    // still.
    director()->mainLoop();
    EXPECT_EQ(0, pCounter->frames());
    EXPECT_TRUE(bDestroyed);

    director()->resume();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_DOUBLE_EQ(1.0 / 60, director()->getAnimationInterval());
    EXPECT_EQ(0.0f, director()->getDeltaTime());
    director()->mainLoop();
    EXPECT_EQ(1, pCounter->frames());
    scheduler()->unscheduleUpdateForTarget(pCounter);
    pCounter->release();
}

TEST_F(SGDirectorTest, ContentScaleConvertsPointsToPixels)
{
    SGDirector* pDirector = SGDirector::sharedDirector();
    pDirector->setContentScaleFactor(2.0f);
    EXPECT_EQ(2.0f, pDirector->getContentScaleFactor());
    // No view is set, so the window is 0 x 0. The y flip then gives 0 - 4 = -4, and the scale
    // factor does not change the point.
    EXPECT_TRUE(pDirector->getWinSizeInPixels().equals(SGSize(0, 0)));
    EXPECT_TRUE(pDirector->convertToGL(SGPoint(3, 4)).equals(SGPoint(3, -4)));
}

TEST_F(SGDirectorTest, ReplacedSchedulerAndActionManagerAreRetainedAndReleased)
{
    SGDirector* pDirector = SGDirector::sharedDirector();
    SGScheduler* pScheduler = new SGScheduler();
    SGActionManager* pActionManager = new SGActionManager();
    SGScheduler* pOldScheduler = pDirector->getScheduler();
    // Keeps the old scheduler alive once the director lets go of it, so that its count can be read
    // and it can be put back.
    pOldScheduler->retain();

    pDirector->setScheduler(pScheduler);
    pDirector->setActionManager(pActionManager);
    // One reference comes from new and one from the director.
    EXPECT_EQ(2u, pScheduler->retainCount());
    EXPECT_EQ(2u, pActionManager->retainCount());
    EXPECT_EQ(1u, pOldScheduler->retainCount());
    // Setting the scheduler that is already in place must leave its count unchanged.
    pDirector->setScheduler(pScheduler);
    EXPECT_EQ(2u, pScheduler->retainCount());

    pDirector->setScheduler(pOldScheduler);
    pOldScheduler->release();
    pScheduler->release();
    // This manager stays installed, so only the test's own reference is dropped here.
    pActionManager->release();
}

TEST_F(SGDirectorTest, PurgeEndsTheDirectorAndReleasesWhatItsSchedulerHeld)
{
    SGDirector* pDirector = SGDirector::sharedDirector();
    FrameCounter* pCounter = new FrameCounter();
    pDirector->getScheduler()->scheduleUpdateForTarget(pCounter, 0, false);
    bool bDestroyed = false;
    (new TrackedObject(&bDestroyed))->autorelease();

    pDirector->purgeDirector();
    EXPECT_TRUE(bDestroyed);
    // The scheduler's reference is gone and only the one from new is left.
    EXPECT_EQ(1u, pCounter->retainCount());
    pCounter->release();
    // The fixture's tear-down purges the new one.
    EXPECT_NE(nullptr, SGDirector::sharedDirector()->getScheduler());
}

TEST_F(SGDirectorTest, PurgeReleasesTheSpriteFrameAndAnimationCaches)
{
    SGSpriteFrameCache* pFrames = SGSpriteFrameCache::sharedSpriteFrameCache();
    SGAnimationCache* pAnimations = SGAnimationCache::sharedAnimationCache();
    // The extra references keep both caches valid after the purge. They also keep the old
    // addresses in use, so the new caches cannot get the same ones and the inequality checks below
    // mean something.
    pFrames->retain();
    pAnimations->retain();

    SGDirector::sharedDirector()->purgeDirector();
    EXPECT_EQ(1u, pFrames->retainCount());
    EXPECT_EQ(1u, pAnimations->retainCount());
    SGDirector::sharedDirector();
    EXPECT_NE(pFrames, SGSpriteFrameCache::sharedSpriteFrameCache());
    EXPECT_NE(pAnimations, SGAnimationCache::sharedAnimationCache());
    pFrames->release();
    pAnimations->release();
}

// A scene that writes what happens to it into a shared log ("A enter", "A exit", "A cleanup", "A gone").
class LoggingScene : public SGScene
{
public:
    LoggingScene(const char* szName, std::vector<std::string>* pLog) : m_strName(szName), m_pLog(pLog) {}
    // The destructor writes too, so the log has to outlive the scene, even one that dies only when
    // the director is purged.
    ~LoggingScene() override { m_pLog->push_back(m_strName + " gone"); }
    void onEnter() override
    {
        // The base class enters first and the entry is logged afterwards; onExit() and cleanup()
        // log before they call the base.
        SGScene::onEnter();
        m_pLog->push_back(m_strName + " enter");
    }
    void onExit() override
    {
        m_pLog->push_back(m_strName + " exit");
        SGScene::onExit();
    }
    void cleanup() override
    {
        m_pLog->push_back(m_strName + " cleanup");
        SGScene::cleanup();
    }
    // Does not call the base class, so nothing is really drawn and children are not visited.
    void visit() override { m_pLog->push_back(m_strName + " drawn"); }

    static LoggingScene* create(const char* szName, std::vector<std::string>* pLog)
    {
        LoggingScene* pScene = new LoggingScene(szName, pLog);
        // The pool holds the only reference at first, so the scene must be handed to the director
        // before a frame drains the pool.
        pScene->autorelease();
        return pScene;
    }

private:
    std::string m_strName;
    std::vector<std::string>* m_pLog;
};

// A view without a surface: the director draws "through" it and the test sees what it was told.
class FakeView : public SGEGLViewProtocol
{
public:
    // Only counts the call: the view is a fixture member and must not delete itself.
    void end() override { ++nEnded; }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { ++nSwaps; }
    void setIMEKeyboardState(bool) override {}

    int nEnded = 0;
    int nSwaps = 0;
};

// Frames stepped by hand on the headless driver's clock, so time steps are exact.
class SGDirectorSceneTest : public SGDirectorTest
{
protected:
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> taken;
        // The swap leaves m_log empty, so the next check sees only events that came after this
        // call.
        taken.swap(m_log);
        return taken;
    }
    void frame()
    {
        // The clock moves before the loop reads it, which makes the frame exactly one driver step
        // long.
        m_driver.advanceClock(m_driver.getStep());
        director()->mainLoop();
    }

    SGHeadlessFrameLoopDriver m_driver;
    std::vector<std::string> m_log;
    // Outlives the fixture's purge, which ends the view.
    FakeView m_view;
};

using Log = std::vector<std::string>;

TEST_F(SGDirectorSceneTest, PushedSceneCoversTheRunningOneWithoutCleanupAndPopBringsItBack)
{
    director()->runWithScene(LoggingScene::create("A", &m_log));
    frame();
    EXPECT_EQ((Log{"A enter", "A drawn"}), TakeLog());

    director()->pushScene(LoggingScene::create("B", &m_log));
    // The count changes at once, while the exit and enter calls wait for the frame.
    EXPECT_EQ(2u, director()->getSceneCount());
    frame();
    // There is no "A cleanup" or "A gone", because the covered scene stays on the stack and can be
    // entered again.
    EXPECT_EQ((Log{"A exit", "B enter", "B drawn"}), TakeLog());

    director()->popScene();
    frame();
    EXPECT_EQ((Log{"B exit", "B cleanup", "B gone", "A enter", "A drawn"}), TakeLog());
    EXPECT_EQ(1u, director()->getSceneCount());
}

TEST_F(SGDirectorSceneTest, ReplacedSceneIsCleanedUpAndDestroyedInTheSameFrameAsTheNewOneIsDrawn)
{
    director()->runWithScene(LoggingScene::create("A", &m_log));
    frame();
    TakeLog();
    director()->replaceScene(LoggingScene::create("B", &m_log));
    EXPECT_EQ(1u, director()->getSceneCount());
    frame();
    // The old scene is destroyed before the new one enters, so a scene's onEnter() cannot use the
    // scene it replaces.
    EXPECT_EQ((Log{"A exit", "A cleanup", "A gone", "B enter", "B drawn"}), TakeLog());
}

// Replaces the running scene from the scheduler's step, before the switch and the drawing.
class Replacer : public SGObject
{
public:
    explicit Replacer(SGScene* pNext) : m_pNext(pNext) {}
    void update(float) override
    {
        if (m_pNext)
            SGDirector::sharedDirector()->replaceScene(m_pNext);
        // Makes the replacement happen once, however often update() runs later.
        m_pNext = nullptr;
    }

private:
    // Not retained: the pointer is good only because the scene is used in the frame after its
    // creation, before the pool is drained.
    SGScene* m_pNext;
};

TEST_F(SGDirectorSceneTest, SceneReplacedFromAnUpdateIsDrawnInThatFrame)
{
    director()->runWithScene(LoggingScene::create("A", &m_log));
    frame();
    TakeLog();
    Replacer* pReplacer = new Replacer(LoggingScene::create("B", &m_log));
    scheduler()->scheduleUpdateForTarget(pReplacer, 0, false);
    frame();
    EXPECT_EQ((Log{"A exit", "A cleanup", "A gone", "B enter", "B drawn"}), TakeLog());
    scheduler()->unscheduleUpdateForTarget(pReplacer);
    pReplacer->release();
}

TEST_F(SGDirectorSceneTest, PoppingTheLastSceneEndsTheDirectorAtTheNextFrameWithoutDrawing)
{
    FakeView& view = m_view;
    view.setFrameSize(320, 480);
    director()->setOpenGLView(&view);
    director()->runWithScene(LoggingScene::create("A", &m_log));
    frame();
    TakeLog();
    EXPECT_EQ(1, view.nSwaps);

    director()->popScene();
    EXPECT_EQ(0u, director()->getSceneCount());
    frame();
    EXPECT_EQ((Log{"A exit", "A cleanup", "A gone"}), TakeLog());
    // Still the single swap of the first frame, so the ending frame showed nothing.
    EXPECT_EQ(1, view.nSwaps);
    EXPECT_EQ(1, view.nEnded);
    EXPECT_EQ(nullptr, view.getTouchDelegate());
    // sharedDirector() would make a new director here, so the check has to use the call that does
    // not.
    EXPECT_EQ(nullptr, SGDirector::sharedDirectorIfAny());
}

TEST_F(SGDirectorSceneTest, SceneMisuseStopsAtTheEngineAssertions)
{
    // This style runs the death test in a freshly started process instead of a plain fork, which
    // matters when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected text is the asserted expression after macro expansion, where NULL reads __null.
    EXPECT_SG_ASSERT(director()->runWithScene(nullptr), "pScene != __null");
    EXPECT_SG_ASSERT(director()->pushScene(nullptr), "pScene");
    EXPECT_SG_ASSERT(director()->popScene(), "m_pRunningScene != __null");
    director()->runWithScene(SGScene::create());
    // The frame makes the scene the running one, which the next assertion needs.
    frame();
    EXPECT_SG_ASSERT(director()->runWithScene(SGScene::create()), "m_pRunningScene == __null");
    EXPECT_SG_ASSERT(director()->setOpenGLView(nullptr), "pobOpenGLView");
}

TEST_F(SGDirectorSceneTest, TimeStepsFollowTheClockWithoutAClampAndNeverGoBack)
{
    director()->startAnimation();
    // A long gap has to come through whole as a step of 1.5 seconds.
    m_driver.advanceClock(1.5);
    director()->mainLoop();
    EXPECT_FLOAT_EQ(1.5f, director()->getDeltaTime());

    // A clock that went back gives a zero step.
    struct SBackwards
    {
        static void Read(struct timeval* tp, void*)
        {
            // Reports time zero on each call, which is earlier than the last frame, so the plain
            // difference would be negative.
            tp->tv_sec = 0;
            tp->tv_usec = 0;
        }
    };
    SGTime::setClock(&SBackwards::Read, nullptr);
    director()->mainLoop();
    EXPECT_EQ(0.0f, director()->getDeltaTime());
}

TEST_F(SGDirectorSceneTest, WhilePausedActionsAndTimersStandStillButTheSceneIsDrawn)
{
    director()->runWithScene(LoggingScene::create("A", &m_log));
    SGNode* pNode = new SGNode();
    pNode->onEnter();
    // Moves at 100 points a second, which makes the position below easy to work out.
    pNode->runAction(SGMoveBy::create(1.0f, SGPoint(100, 0)));
    // An action's first step starts its clock at zero.
    frame();
    TakeLog();

    director()->pause();
    frame();
    frame();
    EXPECT_EQ(0.0f, pNode->getPositionX());
    EXPECT_EQ((Log{"A drawn", "A drawn"}), TakeLog());

    // These three seconds pass during the pause and must not count. Only the half second after
    // resume() does, and it moves the node 0.5 * 100 = 50 points.
    m_driver.advanceClock(3.0);
    director()->resume();
    m_driver.advanceClock(0.5);
    director()->mainLoop();
    // The first frame after resume steps only the time since resume.
    EXPECT_FLOAT_EQ(0.5f, director()->getDeltaTime());
    EXPECT_NEAR(50.0f, pNode->getPositionX(), 0.01f);
    pNode->onExit();
    pNode->cleanup();
    pNode->release();
}

TEST_F(SGDirectorSceneTest, ANotificationNodeIsDrawnOverTheScene)
{
    director()->runWithScene(LoggingScene::create("A", &m_log));
    director()->setNotificationNode(LoggingScene::create("N", &m_log));
    frame();
    // There is no "N enter": the director draws the notification node without entering it.
    EXPECT_EQ((Log{"A enter", "A drawn", "N drawn"}), TakeLog());
    director()->setNotificationNode(nullptr);
    // Removing the node drops the last reference at once, with neither an exit nor a cleanup call.
    EXPECT_EQ((Log{"N gone"}), TakeLog());
}

TEST_F(SGDirectorSceneTest, TheViewGivesTheWindowSizeAndGetsTheTouchDispatcher)
{
    FakeView& view = m_view;
    view.setFrameSize(1136, 640);
    director()->setOpenGLView(&view);
    // Without a design resolution the window size is the frame size.
    EXPECT_TRUE(director()->getWinSize().equals(SGSize(1136, 640)));
    EXPECT_EQ(director()->getTouchDispatcher(), view.getTouchDelegate());

    view.setDesignResolutionSize(480, 320, kResolutionShowAll);
    EXPECT_TRUE(director()->getWinSize().equals(SGSize(480, 320)));
    // Only y is flipped, against the design height: 320 - 20 = 300.
    EXPECT_TRUE(director()->convertToGL(SGPoint(10, 20)).equals(SGPoint(10, 300)));

    // A view the director does not draw through leaves its window alone.
    FakeView other;
    other.setFrameSize(100, 100);
    other.setDesignResolutionSize(50, 50, kResolutionExactFit);
    EXPECT_TRUE(director()->getWinSize().equals(SGSize(480, 320)));
}

struct StatsCase
{
    const char* name;
    float fWidth, fHeight;
    int nFontSize;
};

class SGDirectorStatsTest : public SGDirectorTest, public ::testing::WithParamInterface<StatsCase>
{
protected:
    FakeView m_view;
};

TEST_P(SGDirectorStatsTest, LabelFontSizeFollowsTheSmallerWindowSide)
{
    FakeView& view = m_view;
    view.setFrameSize(GetParam().fWidth, GetParam().fHeight);
    director()->setOpenGLView(&view);
    EXPECT_EQ(GetParam().nFontSize, director()->getStatsFontSize());
}

const StatsCase kStatsCases[] = {
    {"Phone", 320, 480, 24},
    {"Pad", 768, 1024, 57},
    {"Landscape", 1136, 640, 48},
};

INSTANTIATE_TEST_SUITE_P(Windows, SGDirectorStatsTest, ::testing::ValuesIn(kStatsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGDirectorSceneTest, StatisticsCountFramesAndResetTheDrawCounter)
{
    FakeView& view = m_view;
    view.setFrameSize(320, 480);
    director()->setOpenGLView(&view);
    director()->setDisplayStats(true);
    director()->runWithScene(SGScene::create());
    // A leftover value that the frame has to clear.
    g_uNumberOfDraws = 7;
    frame();
    EXPECT_EQ(0u, g_uNumberOfDraws);
    EXPECT_GE(director()->getSecondsPerFrame(), 0.0f);
}

// Projection matrices on the engine's stacks for a 480 x 1024 window.
class SGDirectorProjectionTest : public SGDirectorTest
{
protected:
    void SetUp() override
    {
        SGDirectorTest::SetUp();
        // The size is set before the view is handed over, because the director takes its window
        // size from the view.
        m_view.setFrameSize(480, 1024);
        director()->setOpenGLView(&m_view);
    }
    static vmMat4 Top(unsigned int uMode)
    {
        vmMat4 matrix;
        vmGLGetMatrix(uMode, &matrix);
        return matrix;
    }

    FakeView m_view;
};

TEST_F(SGDirectorProjectionTest, TwoDimensionalIsAnOrthographicWindowWithIdentityModelView)
{
    director()->setProjection(kSGDirectorProjection2D);
    EXPECT_EQ(kSGDirectorProjection2D, director()->getProjection());
    const vmMat4 projection = Top(VM_GL_PROJECTION);
    // The matrix is stored by columns: 0, 5 and 10 are the scales, 12 and 13 the shifts. So x = 0
    // maps to -1 and x = 480 to 480 * 2 / 480 - 1 = 1. The depth range is 2048 units.
    EXPECT_FLOAT_EQ(2.0f / 480, projection.mat[0]);
    EXPECT_FLOAT_EQ(2.0f / 1024, projection.mat[5]);
    EXPECT_FLOAT_EQ(-2.0f / 2048, projection.mat[10]);
    EXPECT_FLOAT_EQ(-1.0f, projection.mat[12]);
    EXPECT_FLOAT_EQ(-1.0f, projection.mat[13]);
    const vmMat4 modelView = Top(VM_GL_MODELVIEW);
    // Indices 0, 5, 10 and 15 form the diagonal.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ((i % 5 == 0) ? 1.0f : 0.0f, modelView.mat[i]) << i;
}

TEST_F(SGDirectorProjectionTest, ThreeDimensionalLooksAtTheWindowCentreFromItsHeightOver1_1566)
{
    director()->setProjection(kSGDirectorProjection3D);
    const float fZEye = 1024 / 1.1566f;
    const vmMat4 modelView = Top(VM_GL_MODELVIEW);
    // The eye stands over the window's centre (240, 512) at height 1024 / 1.1566 = 885.35, and the
    // view matrix shifts the world by the negative of that.
    EXPECT_NEAR(-240.0f, modelView.mat[12], 0.001f);
    EXPECT_NEAR(-512.0f, modelView.mat[13], 0.001f);
    EXPECT_NEAR(-fZEye, modelView.mat[14], 0.01f);
    EXPECT_NEAR(885.35f, fZEye, 0.01f);
    const vmMat4 projection = Top(VM_GL_PROJECTION);
    // The far plane lies at twice the eye's height, so the window plane is halfway to it.
    const float fNear = 0.1f, fFar = fZEye * 2;
    EXPECT_NEAR(-(fFar + fNear) / (fFar - fNear), projection.mat[10], 1e-5f);
    // 0.5235988 radians is 30 degrees, half of a 60-degree vertical field of view, giving about
    // 1.732. The x scale divides this by the aspect ratio 480 / 1024, giving about 3.695.
    EXPECT_NEAR(1.0f / std::tan(0.5235988f), projection.mat[5], 1e-4f);
    EXPECT_NEAR(1.0f / std::tan(0.5235988f) / (480.0f / 1024), projection.mat[0], 1e-4f);
}

class CountingProjection : public SGDirectorDelegate
{
public:
    void updateProjection() override { ++nCalls; }
    int nCalls = 0;
};

TEST_F(SGDirectorProjectionTest, CustomProjectionAsksTheDelegate)
{
    CountingProjection delegate;
    director()->setDelegate(&delegate);
    director()->setProjection(kSGDirectorProjectionCustom);
    EXPECT_EQ(1, delegate.nCalls);
    EXPECT_EQ(kSGDirectorProjectionCustom, director()->getProjection());
    // The delegate is a local object, so the director must forget it before the test ends. A
    // custom projection without a delegate is then accepted and calls nobody.
    director()->setDelegate(nullptr);
    director()->setProjection(kSGDirectorProjectionCustom);
    EXPECT_EQ(1, delegate.nCalls);
}
} // namespace
