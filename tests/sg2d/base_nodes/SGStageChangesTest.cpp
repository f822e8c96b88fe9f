/*
 * Checks which changes to the stage make the director draw a frame and which let it leave the last
 * picture standing. A test changes nodes between frames, then frame() moves a hand-driven clock on
 * by one step, runs the main loop once and compares the director's count of drawn frames before
 * and after. Two tables run through single changes and through moves of a parent with its child;
 * the other tests follow several frames in a row. The last two ask how long the director may sleep
 * until something is due. Tracking is switched by a static call, so the fixture turns it on before
 * the scene runs and off again at the end.
 */
#include "sg2d/base_nodes/SGStageChanges.h"

#include "sg2d/SGDirector.h"
#include "sg2d/SGScheduler.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/particle_nodes/SGParticleSystemQuad.h"
#include "sg2d/platform/SGHeadlessFrameLoopDriver.h"
#include "sg2d/sgMacros.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "tests/sg2d/SGTestSupport.h"
#include "tests/sg2d/SGViewTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// A node with a timer it counts.
class Ticking : public SGNode
{
public:
    static Ticking* create()
    {
        // The node comes back autoreleased, so a test adds it to the scene before running frames
        // and never releases it itself.
        auto* pNode = new Ticking();
        pNode->autorelease();
        return pNode;
    }
    // The elapsed time is ignored; the tests care whether the timer fired, not by how much it was
    // late.
    void tick(float) { ++nTicks; }
    int nTicks = 0;
};

// A 480 x 320 window whose scene holds a 50-point square on the screen and one far off it; frames are stepped by
// hand on the headless driver's clock with the window's tracking on.
class SGStageChangesTest : public SGEngineTest
{
protected:
    void SetUp() override
    {
        SGEngineTest::SetUp();
        m_view.setFrameSize(480, 320);
        director()->setOpenGLView(&m_view);
        // Tracking is on before the scene runs, and the frame at the end of this method uses up
        // the changes made by building the stage. Each test therefore starts with nothing waiting
        // to be drawn.
        SGStageChanges::setTracking(true);
        m_pScene = SGScene::create();
        director()->runWithScene(m_pScene);
        m_pOn = square(SGPoint(10, 10));
        m_pOff = square(SGPoint(1000, 1000));
        // The first frame draws whatever is there.
        EXPECT_TRUE(frame());
    }
    void TearDown() override
    {
        // The switch outlives the fixture object, so it is put back before the engine is torn
        // down, and a later test does not inherit it.
        SGStageChanges::setTracking(false);
        SGEngineTest::TearDown();
    }

    static SGDirector* director() { return SGDirector::sharedDirector(); }
    // The node draws nothing itself; its content size and position are what place it on the screen
    // or off it.
    SGNode* square(const SGPoint& at)
    {
        SGNode* pNode = SGNode::create();
        pNode->setContentSize(SGSize(50, 50));
        pNode->setPosition(at);
        m_pScene->addChild(pNode);
        return pNode;
    }
    // Runs one frame; true when it was drawn.
    bool frame()
    {
        // The count is read before the loop runs, since an undrawn frame shows only as a count
        // that did not grow. The clock moves first so that the loop sees one whole step gone by.
        const unsigned int uDrawn = director()->getDrawnFrames();
        m_driver.advanceClock(m_driver.getStep());
        director()->mainLoop();
        return director()->getDrawnFrames() > uDrawn;
    }

    SGHeadlessFrameLoopDriver m_driver;
    // Outlives the fixture's purge, which ends the view.
    NoSurfaceView m_view;
    // Plain pointers without a reference of the fixture's own: the squares live as long as the
    // stage holds them, so a case that removes one must not use it afterwards.
    SGScene* m_pScene = nullptr;
    SGNode* m_pOn = nullptr;
    SGNode* m_pOff = nullptr;
};

struct ChangeCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // Changes the stage between two frames: the square on the screen, the one off it, the scene.
    std::function<void(SGNode* pOn, SGNode* pOff, SGScene* pScene)> change;
    // Whether the frame right after the change is drawn. A false here does not rule out a later
    // one: a move of under a pixel is still drawn once the node rests.
    bool bDraws;
};

// The window covers 0 to 480 by 0 to 320. In MovedUnderAPixelOnTheScreen the square goes 0.9 along
// each axis, about 1.27 along the diagonal, and no frame is due, so each axis is measured by
// itself. JustOverTheEdge puts a 50-point square at -49, leaving one point of it in view.
// ScaledOffTheScreenOverIt mirrors and stretches the square from 1000 back to 1000 - 50 * 30 =
// -500, right across the window.
const ChangeCase kChangeCases[] = {
    {"Nothing", [](SGNode*, SGNode*, SGScene*) {}, false},
    {"MovedOnTheScreen", [](SGNode* pOn, SGNode*, SGScene*) { pOn->setPosition(SGPoint(20, 10)); }, true},
    {"SetToWhereItIs", [](SGNode* pOn, SGNode*, SGScene*) { pOn->setPosition(SGPoint(10, 10)); }, false},
    {"MovedAWholePixelOnTheScreen", [](SGNode* pOn, SGNode*, SGScene*) { pOn->setPosition(SGPoint(10, 9)); }, true},
    {"MovedUnderAPixelOnTheScreen", [](SGNode* pOn, SGNode*, SGScene*) { pOn->setPosition(SGPoint(10.9f, 9.1f)); },
     false},
    {"MovedUnderAPixelAndScaled",
     [](SGNode* pOn, SGNode*, SGScene*)
     {
         pOn->setPosition(SGPoint(10.5f, 10));
         // The square grows by just half a point, from 50 to 50.5, yet the frame is due: the
         // allowance of a pixel is for moves, not for scaling.
         pOn->setScale(1.01f);
     },
     true},
    {"MovedOffTheScreenAndStaysOff", [](SGNode*, SGNode* pOff, SGScene*) { pOff->setPosition(SGPoint(900, 900)); },
     false},
    {"MovedOntoTheScreen", [](SGNode*, SGNode* pOff, SGScene*) { pOff->setPosition(SGPoint(400, 200)); }, true},
    {"MovedOffTheScreen", [](SGNode* pOn, SGNode*, SGScene*) { pOn->setPosition(SGPoint(2000, 10)); }, true},
    {"MovedOnAndBackOffBeforeTheFrame",
     [](SGNode*, SGNode* pOff, SGScene*)
     {
         // Where the node stands when the frame comes is what counts. It was off the screen when
         // last drawn and is off again, so the stop at 100 leaves no trace.
         pOff->setPosition(SGPoint(100, 100));
         pOff->setPosition(SGPoint(900, 900));
     },
     false},
    {"JustOverTheEdge", [](SGNode*, SGNode* pOff, SGScene*) { pOff->setPosition(SGPoint(-49, 0)); }, true},
    {"Hidden", [](SGNode* pOn, SGNode*, SGScene*) { pOn->setVisible(false); }, true},
    {"HiddenOffTheScreen", [](SGNode*, SGNode* pOff, SGScene*) { pOff->setVisible(false); }, false},
    {"ScaledOffTheScreenOverIt", [](SGNode*, SGNode* pOff, SGScene*) { pOff->setScale(-30.0f); }, true},
    {"ChildAddedOnTheScreen", [](SGNode* pOn, SGNode*, SGScene*) { pOn->addChild(SGNode::create()); }, true},
    {"ChildAddedOffTheScreen", [](SGNode*, SGNode* pOff, SGScene*) { pOff->addChild(SGNode::create()); }, false},
    {"RemovedFromTheScreen", [](SGNode* pOn, SGNode*, SGScene*) { pOn->removeFromParentAndCleanup(true); }, true},
    {"ReorderedOnTheScreen", [](SGNode* pOn, SGNode*, SGScene* pScene) { pScene->reorderChild(pOn, 5); }, true},
    {"ChildOfAnOffScreenSquareMovedOntoTheScreen",
     [](SGNode*, SGNode* pOff, SGScene*)
     {
         SGNode* pChild = SGNode::create();
         pChild->setContentSize(SGSize(10, 10));
         pOff->addChild(pChild);
         // The parent stands at 1000, so the child lands at 1000 - 900 = 100 on both axes, inside
         // the window although its parent is not.
         pChild->setPosition(SGPoint(-900, -900));
     },
     true},
    {"GivenADepthOffTheScreen", [](SGNode*, SGNode* pOff, SGScene*) { pOff->setVertexZ(1.0f); }, true},
    {"NotOnTheStage",
     [](SGNode*, SGNode*, SGScene*)
     {
         SGNode* pLoose = SGNode::create();
         pLoose->setContentSize(SGSize(100, 100));
         // The position would be inside the window, but the node has no parent, so nothing of it
         // can be seen.
         pLoose->setPosition(SGPoint(5, 5));
     },
     false},
    {"InputOrTheWindow", [](SGNode*, SGNode*, SGScene*) { SGStageChanges::markAll(); }, true},
    {"ActionOffTheScreen", [](SGNode*, SGNode* pOff, SGScene*) { pOff->runAction(SGDelayTime::create(5.0f)); }, false},
    {"ActionOnTheScreen", [](SGNode* pOn, SGNode*, SGScene*) { pOn->runAction(SGDelayTime::create(5.0f)); }, true},
    {"ParticlesAnywhere",
     [](SGNode*, SGNode* pOff, SGScene*)
     {
         SGParticleSystemQuad* pParticles = SGParticleSystemQuad::createWithTotalParticles(1);
         pParticles->stopSystem();
         pOff->addChild(pParticles);
         // The system is restarted while it hangs under the square at 1000. The frame is expected
         // all the same, so being off the screen does not excuse particles from drawing.
         pParticles->resetSystem();
     },
     true},
};

// Joins the prepared stage with one row of the table; SetUp runs anew for each row, so rows cannot
// affect one another.
class SGStageChangeCaseTest : public SGStageChangesTest, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(SGStageChangeCaseTest, TheNextFrameDrawsOnlyWhenTheScreenMayShowTheChange)
{
    GetParam().change(m_pOn, m_pOff, m_pScene);
    // The scheduler's step (actions, updates) comes first, then the frame draws or not.
    EXPECT_EQ(GetParam().bDraws, frame());
}

INSTANTIATE_TEST_SUITE_P(Changes, SGStageChangeCaseTest, ::testing::ValuesIn(kChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST_F(SGStageChangesTest, AFrameDrawnLeavesTheNextOneUndrawnUntilTheNextChange)
{
    // Of the five frames, SetUp's, the one after this move and the one after the turn are drawn,
    // which gives the three counted at the end.
    m_pOn->setPosition(SGPoint(30, 30));
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());
    m_pOn->setRotation(10.0f);
    EXPECT_TRUE(frame());
    // Every frame counts, drawn or not.
    EXPECT_EQ(5u, director()->getTotalFrames());
    EXPECT_EQ(3u, director()->getDrawnFrames());
}

TEST_F(SGStageChangesTest, AMovingActionDrawsEveryFrameItRunsAndNoneAfter)
{
    // A duration of three steps takes four drawn frames. The square ends at 10 + 30 = 40, and the
    // fifth frame finds no action running and nothing changed.
    m_pOn->runAction(SGMoveBy::create(3 * m_driver.getStep(), SGPoint(30, 0)));
    EXPECT_TRUE(frame());
    EXPECT_TRUE(frame());
    EXPECT_TRUE(frame());
    EXPECT_TRUE(frame());
    EXPECT_FLOAT_EQ(40.0f, m_pOn->getPositionX());
    EXPECT_EQ(0u, m_pOn->numberOfRunningActions());
    EXPECT_FALSE(frame());
}

TEST_F(SGStageChangesTest, AnOffScreenNodeThatKeepsMovingIsCheckedEachFrameUntilItComesOn)
{
    // A cloud drifting across the map: off the screen for frames, then on it.
    float x = 600.0f;
    // The positions run 600, 580, 560, 540, 520, all beyond the right edge at 480.
    for (int i = 0; i < 5; ++i)
    {
        m_pOff->setPosition(SGPoint(x, 100));
        EXPECT_FALSE(frame()) << "at x " << x;
        x -= 20.0f;
    }
    // From 470 the square reaches 10 points into the window.
    m_pOff->setPosition(SGPoint(470, 100));
    EXPECT_TRUE(frame());
    // Leaving the screen needs one more frame, to clear away the square that was last drawn there.
    m_pOff->setPosition(SGPoint(600, 100));
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
}

// Steps of 0.3 pixels a frame: a frame each time the node is a whole pixel or more from where it was last drawn,
// and one where it comes to rest.
TEST_F(SGStageChangesTest, ADriftDrawsAFrameAPixelAndOneWhereItStops)
{
    std::string strDrawn;
    for (int nStep = 1; nStep <= 9; ++nStep)
    {
        // After three steps the node is 0.9 from its drawn place, after four 1.2, so step 4 draws
        // and 11.2 becomes the new base. Step 8 is again 1.2 on, at 12.4. Measuring from the
        // previous step instead would never reach a pixel.
        m_pOn->setPosition(SGPoint(10.0f + 0.3f * static_cast<float>(nStep), 10.0f));
        strDrawn += frame() ? 'D' : '-';
    }
    strDrawn += ' ';
    // No move is made here. Step 9 left the node 0.3 past its drawn place, so the first still
    // frame draws it where it rests and the second has nothing left to show.
    for (int nStill = 0; nStill < 2; ++nStill)
        strDrawn += frame() ? 'D' : '-';
    EXPECT_EQ("---D---D- D-", strDrawn);
}

struct NestedMoveCase
{
    const char* name;
    // Pixels of the view in a point, the parent's scale, and the moves of the parent and its child in points.
    float fPixelsPerPoint;
    float fParentScale;
    float fParentMove;
    float fChildMove;
    bool bDraws;
};

const NestedMoveCase kNestedMoveCases[] = {
    {"ChildUnderAPixel", 1.0f, 1.0f, 0.0f, 0.9f, false},
    {"ParentAndChildAddUpToAPixel", 1.0f, 1.0f, 0.6f, 0.6f, true},
    {"ParentAndChildCancelOut", 1.0f, 1.0f, 0.6f, -0.6f, false},
    {"ChildInAParentScaledUp", 1.0f, 2.0f, 0.0f, 0.6f, true},
    {"ChildInAParentScaledDown", 1.0f, 0.5f, 0.0f, 1.5f, false},
    {"ChildInAViewOfTwoPixelsAPoint", 2.0f, 1.0f, 0.0f, 0.6f, true},
};

class SGStageNestedMoveTest : public SGStageChangesTest, public ::testing::WithParamInterface<NestedMoveCase>
{
};

TEST_P(SGStageNestedMoveTest, AChildIsCarriedByItsOwnMoveAndItsParentsOnTheScreen)
{
    const NestedMoveCase& c = GetParam();
    // Two pixels a point make the design size 240 x 160 in the same 480 x 320 window.
    m_view.setDesignResolutionSize(480 / c.fPixelsPerPoint, 320 / c.fPixelsPerPoint, kResolutionExactFit);
    m_pOn->setScale(c.fParentScale);
    SGNode* pChild = SGNode::create();
    pChild->setContentSize(SGSize(10, 10));
    m_pOn->addChild(pChild);
    // This frame uses up the scaling and the new child, so that the moves below are the sole
    // change the next one judges.
    EXPECT_TRUE(frame());
    m_pOn->setPosition(SGPoint(10.0f + c.fParentMove, 10.0f));
    pChild->setPosition(SGPoint(c.fChildMove, 0.0f));
    EXPECT_EQ(c.bDraws, frame());
}

INSTANTIATE_TEST_SUITE_P(Moves, SGStageNestedMoveTest, ::testing::ValuesIn(kNestedMoveCases),
                         [](const ::testing::TestParamInfo<NestedMoveCase>& info) { return info.param.name; });

TEST_F(SGStageChangesTest, WhatTheDrawingSetsForItselfIsNoChange)
{
    // Between these two calls the stage counts as being drawn. Neither a move of 30 points on the
    // screen nor markAll() may ask for another frame, or drawing could keep itself going for ever.
    SGStageChanges::setDrawing(true);
    m_pOn->setPosition(SGPoint(40, 40));
    SGStageChanges::markAll();
    SGStageChanges::setDrawing(false);
    EXPECT_FALSE(frame());
}

TEST_F(SGStageChangesTest, ASceneSwitchAndANotificationNodeDraw)
{
    director()->replaceScene(SGScene::create());
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    director()->setNotificationNode(SGNode::create());
    EXPECT_TRUE(frame());
    // Nothing changed since the frame before, yet this one draws too: while a notification node is
    // set, an unchanged stage is no reason to skip.
    EXPECT_TRUE(frame());
    director()->setNotificationNode(nullptr);
}

TEST_F(SGStageChangesTest, WithoutTrackingEveryFrameDraws)
{
    SGStageChanges::setTracking(false);
    EXPECT_TRUE(frame());
    EXPECT_TRUE(frame());
    // With tracking on, this same move from one place off the screen to another is left undrawn.
    m_pOff->setPosition(SGPoint(900, 900));
    EXPECT_TRUE(frame());
}

TEST_F(SGStageChangesTest, IdleSecondsRunToTheNextTimerAndAreZeroWhileAnythingRunsEachFrame)
{
    // Infinity means that nothing is due: no timer, no action and no change waiting.
    EXPECT_TRUE(std::isinf(director()->getIdleSeconds()));

    Ticking* pTicking = Ticking::create();
    m_pScene->addChild(pTicking);
    pTicking->schedule(SG_SCHEDULE_SELECTOR(Ticking::tick), 1.0f);
    // The change waits to be drawn, and the timer's first step only starts its clock.
    EXPECT_EQ(0.0, director()->getIdleSeconds());
    EXPECT_TRUE(frame());
    EXPECT_NEAR(1.0, director()->getIdleSeconds(), 1e-6);
    // frame() adds a step of its own, so that step is taken off here and exactly 0.25 seconds
    // pass. Of the timer's second 0.75 is then left.
    m_driver.advanceClock(0.25 - m_driver.getStep());
    EXPECT_FALSE(frame());
    EXPECT_NEAR(0.75, director()->getIdleSeconds(), 1e-5);
    // A faster clock brings it nearer.
    director()->getScheduler()->setTimeScale(5.0f);
    // The remaining 0.75 scheduler seconds pass in 0.75 / 5 = 0.15 real ones.
    EXPECT_NEAR(0.15, director()->getIdleSeconds(), 1e-5);
    director()->getScheduler()->setTimeScale(1.0f);

    // Anything stepped every frame brings the frames back to the animation interval.
    m_pOff->runAction(SGDelayTime::create(5.0f));
    EXPECT_EQ(0.0, director()->getIdleSeconds());
    m_pOff->stopAllActions();
    // No frame ran while the action was there, so the timer still has the same 0.75 seconds to go.
    EXPECT_NEAR(0.75, director()->getIdleSeconds(), 1e-5);
    pTicking->scheduleUpdate();
    EXPECT_EQ(0.0, director()->getIdleSeconds());
    pTicking->unscheduleUpdate();
    m_pOn->setPosition(SGPoint(11, 11));
    // A change waiting to be drawn allows no sleep, even though the timer is not due yet.
    EXPECT_EQ(0.0, director()->getIdleSeconds());
    EXPECT_TRUE(frame());

    // A paused target's timers wait with it.
    pTicking->pauseSchedulerAndActions();
    EXPECT_TRUE(std::isinf(director()->getIdleSeconds()));
    pTicking->resumeSchedulerAndActions();

    // Woken when it is due (the window's wait rounds up to a whole millisecond), the timer fires.
    EXPECT_EQ(0, pTicking->nTicks);
    // The remaining time is asked for, not written as a number, because the frame above took a
    // step off it. The step that frame() adds is taken off again.
    m_driver.advanceClock(director()->getIdleSeconds() + 0.001 - m_driver.getStep());
    frame();
    EXPECT_EQ(1, pTicking->nTicks);
}

TEST_F(SGStageChangesTest, ATimerWithADelayIsDueWhenItsDelayEnds)
{
    Ticking* pTicking = Ticking::create();
    m_pScene->addChild(pTicking);
    // Interval 0, no repeats and a delay of 3 seconds: the wait must follow the delay, since the
    // interval alone would make the timer due at once.
    pTicking->schedule(SG_SCHEDULE_SELECTOR(Ticking::tick), 0.0f, 0, 3.0f);
    frame();
    EXPECT_NEAR(3.0, director()->getIdleSeconds(), 1e-6);
    // Together with the step in frame(), 2 of the 3 seconds pass and 1 is left.
    m_driver.advanceClock(2.0 - m_driver.getStep());
    frame();
    EXPECT_NEAR(1.0, director()->getIdleSeconds(), 1e-5);
}
} // namespace
