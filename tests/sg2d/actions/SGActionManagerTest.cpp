/*
 * Checks how the action manager starts, steps, pauses, removes and releases actions. The fixture
 * keeps one entered node, run() puts a counting probe action on a node, and frame() passes time by
 * calling the manager's update by hand. Lifetimes are observed by draining the autorelease pool,
 * so that the manager holds the last reference, and watching a destroyed flag. Hooks on a probe's
 * step change the manager's lists in the middle of a pass.
 */
#include "sg2d/actions/SGActionManager.h"

#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/cocoa/SGSet.h"

#include <gtest/gtest.h>

#include "tests/sg2d/SGTestSupport.h"
#include "tests/sg2d/actions/ActionTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGActionManagerTest : public SGEngineTest
{
protected:
    void SetUp() override
    {
        SGEngineTest::SetUp();
        m_pNode = SGNode::create();
        // The extra reference carries the node through the pool drains in the tests. Entering it
        // matters because a node that is not running gets its actions paused.
        m_pNode->retain();
        m_pNode->onEnter();
    }
    void TearDown() override
    {
        m_pNode->onExit();
        m_pNode->cleanup();
        m_pNode->release();
        SGEngineTest::TearDown();
    }

    ProbeAction* run(float fDuration, SGNode* pNode = nullptr, bool* pDestroyed = nullptr)
    {
        ProbeAction* pAction = ProbeAction::create(fDuration, pDestroyed);
        (pNode ? pNode : m_pNode)->runAction(pAction);
        return pAction;
    }
    void frame(float dt = 0.1f) { actionManager()->update(dt); }

    SGNode* m_pNode = nullptr;
};

TEST_F(SGActionManagerTest, AddedActionStartsAtOnceAndIsRemovedAfterItsLastStep)
{
    bool bDestroyed = false;
    // Two frames of 0.1 add up to the duration of 0.2, yet the action still counts as running
    // after them and goes in the third.
    ProbeAction* pAction = run(0.2f, nullptr, &bDestroyed);
    EXPECT_EQ(1, pAction->starts);
    EXPECT_EQ(m_pNode, pAction->getTarget());
    drainPool();

    frame();
    frame();
    EXPECT_EQ(1u, m_pNode->numberOfRunningActions());
    frame();
    EXPECT_TRUE(bDestroyed);
    EXPECT_EQ(0u, m_pNode->numberOfRunningActions());
}

TEST_F(SGActionManagerTest, FinishedActionIsStoppedOnceBeforeItIsReleased)
{
    ProbeAction* pAction = run(0.1f);
    // The two references at the end are this one and the pool's, so the manager's is gone.
    pAction->retain();
    frame();
    frame();
    frame();
    EXPECT_EQ(1, pAction->stops);
    EXPECT_EQ(nullptr, pAction->getTarget());
    EXPECT_EQ(m_pNode, pAction->getStartTarget());
    EXPECT_EQ(2u, pAction->retainCount());
    pAction->release();
}

TEST_F(SGActionManagerTest, ActionRemovingItselfLivesUntilItsStepReturnsAndTheNextOneStillSteps)
{
    bool bDestroyed = false;
    ProbeAction* pSelf = run(10, nullptr, &bDestroyed);
    ProbeAction* pNext = run(10);
    pSelf->onStep = [&](ProbeAction* pAction)
    {
        // The manager holds its reference until the step returns, since freeing the action here
        // would destroy the object whose code is running. Removal does not call stop either.
        actionManager()->removeAction(pAction);
        EXPECT_FALSE(bDestroyed);
        EXPECT_EQ(0, pAction->stops);
    };
    // A reference left in the pool would keep the action alive and hide when the manager lets it
    // go.
    drainPool();
    pNext->retain();
    frame();
    EXPECT_TRUE(bDestroyed);
    EXPECT_EQ(1, pNext->steps);
    EXPECT_EQ(1u, m_pNode->numberOfRunningActions());
    pNext->release();
}

TEST_F(SGActionManagerTest, StepRemovingEveryActionOfItsNodeEndsTheEntryAfterThePass)
{
    bool bDestroyed = false;
    ProbeAction* pFirst = run(10, nullptr, &bDestroyed);
    ProbeAction* pSecond = run(10);
    pSecond->retain();
    pFirst->onStep = [&](ProbeAction*)
    {
        m_pNode->stopAllActions();
        EXPECT_FALSE(bDestroyed);
    };
    drainPool();
    // The manager keeps a reference to a node while it has an entry for it, so a count one lower
    // after the frame shows that the entry has ended.
    unsigned int uNodeReferences = m_pNode->retainCount();
    frame();
    EXPECT_TRUE(bDestroyed);
    EXPECT_EQ(0, pSecond->steps);
    EXPECT_EQ(0u, m_pNode->numberOfRunningActions());
    EXPECT_EQ(uNodeReferences - 1, m_pNode->retainCount());
    pSecond->release();
}

TEST_F(SGActionManagerTest, RemovingAnEarlierActionStillStepsEachRemainingOneOnce)
{
    ProbeAction* pFirst = run(10);
    ProbeAction* pSecond = run(10);
    ProbeAction* pThird = run(10);
    // The removed action sits before the one being stepped, so second moves from place 1 to 0 and
    // third from 2 to 1. The walk has to allow for that or it would pass over third.
    pSecond->onStep = [&](ProbeAction*) { actionManager()->removeAction(pFirst); };
    pThird->retain();
    pSecond->retain();
    frame();
    EXPECT_EQ(1, pSecond->steps);
    EXPECT_EQ(1, pThird->steps);
    pSecond->onStep = nullptr;
    frame();
    EXPECT_EQ(2, pSecond->steps);
    EXPECT_EQ(2, pThird->steps);
    pThird->release();
    pSecond->release();
}

TEST_F(SGActionManagerTest, ActionsAddedDuringThePassAreSteppedInIt)
{
    SGNode* pOther = SGNode::create();
    pOther->onEnter();
    ProbeAction* pAdder = run(10);
    ProbeAction* pSameNode = ProbeAction::create(10);
    ProbeAction* pNewNode = ProbeAction::create(10);
    pAdder->onStep = [&](ProbeAction* pAction)
    {
        // One action joins the list being walked, the other needs a new entry for a second node.
        m_pNode->runAction(pSameNode);
        pOther->runAction(pNewNode);
        pAction->onStep = nullptr;
    };
    frame();
    EXPECT_EQ(1, pSameNode->steps);
    EXPECT_EQ(1, pNewNode->steps);
    pOther->onExit();
    pOther->cleanup();
}

TEST_F(SGActionManagerTest, RemovingByTagRemovesEveryMatch)
{
    run(10)->setTag(3);
    run(10)->setTag(4);
    run(10)->setTag(3);
    EXPECT_EQ(4, m_pNode->getActionByTag(4)->getTag());
    m_pNode->stopActionByTag(3);
    EXPECT_EQ(1u, m_pNode->numberOfRunningActions());
    EXPECT_EQ(nullptr, m_pNode->getActionByTag(3));
    m_pNode->stopActionByTag(4);
    EXPECT_EQ(0u, m_pNode->numberOfRunningActions());
}

TEST_F(SGActionManagerTest, PausedEntryStaysPausedWhateverLaterActionsAsk)
{
    SGNode* pSleeping = SGNode::create();
    ProbeAction* pFirst = run(10, pSleeping);
    // The node was not entered, so its entry began paused. Pausing belongs to the entry, not the
    // action: asking for an unpaused second action leaves both asleep until resumeTarget.
    actionManager()->addAction(ProbeAction::create(10), pSleeping, false);
    frame();
    EXPECT_EQ(0, pFirst->steps);
    actionManager()->resumeTarget(pSleeping);
    frame();
    EXPECT_EQ(1, pFirst->steps);
    pSleeping->stopAllActions();
}

TEST_F(SGActionManagerTest, PauseAllThenResumeRestoresOnlyTheRunningTargets)
{
    SGNode* pPausedBefore = SGNode::create();
    ProbeAction* pWasPaused = run(10, pPausedBefore);
    ProbeAction* pWasRunning = run(10);

    // The set holds the targets this call paused, so passing it back later leaves a node that was
    // paused before still asleep.
    SGSet* pPaused = actionManager()->pauseAllRunningActions();
    EXPECT_EQ(1u, pPaused->count());
    EXPECT_TRUE(pPaused->containsObject(m_pNode));
    frame();
    EXPECT_EQ(0, pWasRunning->steps);

    actionManager()->resumeTargets(pPaused);
    frame();
    EXPECT_EQ(1, pWasRunning->steps);
    EXPECT_EQ(0, pWasPaused->steps);
    pPausedBefore->stopAllActions();
}

TEST_F(SGActionManagerTest, AbsentTargetsAndActionsAreAnsweredWithoutEffect)
{
    SGNode* pIdle = SGNode::create();
    EXPECT_EQ(nullptr, actionManager()->getActionByTag(1, pIdle));
    EXPECT_EQ(0u, actionManager()->numberOfRunningActionsInTarget(pIdle));
    actionManager()->removeAction(nullptr);
    actionManager()->removeAction(ProbeAction::create(1));
    actionManager()->removeActionByTag(1, pIdle);
    actionManager()->removeAllActionsFromTarget(nullptr);
    actionManager()->pauseTarget(pIdle);
    actionManager()->resumeTarget(pIdle);
    // The single reference is the pool's: none of these calls made an entry that would retain the
    // node.
    EXPECT_EQ(1u, pIdle->retainCount());
}

TEST_F(SGActionManagerTest, MisuseStopsTheProgram)
{
    ProbeAction* pAction = run(10);
    // The expected texts are the asserted conditions after macro expansion, which is why NULL
    // appears as __null. Rewording a condition in the manager breaks the match.
    EXPECT_SG_ASSERT(m_pNode->runAction(pAction), "! sgArrayContainsObject(pElement->actions, pAction)");
    EXPECT_SG_ASSERT(actionManager()->addAction(nullptr, m_pNode, false), "pAction != __null");
    EXPECT_SG_ASSERT(actionManager()->addAction(pAction, nullptr, false), "pTarget != __null");
    EXPECT_SG_ASSERT(actionManager()->removeActionByTag(kSGActionTagInvalid, m_pNode),
                     "(int)tag != kSGActionTagInvalid");
    EXPECT_SG_ASSERT(actionManager()->removeActionByTag(1, nullptr), "pTarget != __null");
    EXPECT_SG_ASSERT(actionManager()->getActionByTag(kSGActionTagInvalid, m_pNode), "(int)tag != kSGActionTagInvalid");
}
} // namespace
