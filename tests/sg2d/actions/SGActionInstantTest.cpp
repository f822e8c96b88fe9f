/*
 * Checks the actions that take no time: callbacks with and without a node argument, show and hide.
 * The fixture owns a callee that records its calls and a running node that records its visibility
 * changes, and a frame is one update of the action manager, so the pool is not drained between
 * frames. The tests look at when such an action acts, how it reverses and copies, what it does
 * without a target or function, and who keeps the callback's target alive.
 */
#include "sg2d/actions/SGActionInstant.h"

#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGCallFuncN.h"
#include "sg2d/actions/SGHide.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/actions/SGShow.h"
#include "sg2d/base_nodes/SGNode.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class Callee : public SGObject
{
public:
    void call() { ++calls; }
    void callWithNode(SGNode* pNode) { nodes.push_back(pNode); }
    // Needs target to be set first; it empties the node's action list from inside a callback.
    void stopEverything() { target->stopAllActions(); }

    int calls = 0;
    // Plain pointers, not retained: they serve for comparison with a node the fixture keeps alive.
    std::vector<SGNode*> nodes;
    SGNode* target = nullptr;
};

class HookNode : public SGNode
{
public:
    void onVisibilityChanged(bool hidden) override
    {
        // The argument is the hidden state, so a hide records true and a show false.
        changes.push_back(hidden);
        SGNode::onVisibilityChanged(hidden);
    }
    std::vector<bool> changes;
};

class SGActionInstantTest : public SGEngineTest
{
protected:
    void SetUp() override
    {
        SGEngineTest::SetUp();
        // Both objects are made with new, so the fixture holds a reference to each and they
        // outlive a drainPool() in the middle of a test.
        m_pCallee = new Callee();
        m_pNode = new HookNode();
        m_pNode->onEnter();
    }
    void TearDown() override
    {
        // The node and callee go before the base class purges the director, the reverse order of
        // SetUp.
        m_pNode->onExit();
        m_pNode->cleanup();
        m_pNode->release();
        m_pCallee->release();
        SGEngineTest::TearDown();
    }
    void frame() { actionManager()->update(0.1f); }

    Callee* m_pCallee = nullptr;
    HookNode* m_pNode = nullptr;
};

TEST_F(SGActionInstantTest, ActsOnceInTheFirstUpdateAndIsRemoved)
{
    m_pNode->runAction(SGCallFunc::create(m_pCallee, SG_CALLFUNC_SELECTOR(Callee::call)));
    // runAction just queues the action; the callback waits for the next update of the action
    // manager.
    EXPECT_EQ(0, m_pCallee->calls);
    frame();
    EXPECT_EQ(1, m_pCallee->calls);
    EXPECT_EQ(0u, m_pNode->numberOfRunningActions());
    frame();
    EXPECT_EQ(1, m_pCallee->calls);
}

TEST_F(SGActionInstantTest, ShowAndHideGoThroughTheVisibilityHook)
{
    m_pNode->runAction(SGHide::create());
    frame();
    EXPECT_FALSE(m_pNode->isVisible());
    m_pNode->runAction(SGShow::create());
    frame();
    EXPECT_TRUE(m_pNode->isVisible());
    EXPECT_EQ((std::vector<bool>{true, false}), m_pNode->changes);
}

TEST_F(SGActionInstantTest, ReversesSwapShowAndHideAndCopyTheRest)
{
    EXPECT_EQ(typeid(SGHide), typeid(*SGShow::create()->reverse()));
    EXPECT_EQ(typeid(SGShow), typeid(*SGHide::create()->reverse()));

    // A callback has no opposite, so its reverse is an action with the same target and function.
    SGFiniteTimeAction* pReversed = SGCallFunc::create(m_pCallee, SG_CALLFUNC_SELECTOR(Callee::call))->reverse();
    ASSERT_EQ(typeid(SGCallFunc), typeid(*pReversed));
    EXPECT_EQ(m_pCallee, static_cast<SGCallFunc*>(pReversed)->getTargetCallback());
    // Updated directly, without having been started on a node: the plain callback needs no node of
    // its own.
    pReversed->update(1);
    EXPECT_EQ(1, m_pCallee->calls);
    EXPECT_EQ(0.0f, pReversed->getDuration());
}

TEST_F(SGActionInstantTest, CallFuncNInsideASequencePassesTheNodeItRunsOn)
{
    m_pNode->runAction(SGSequence::create(SGMoveBy::create(0.1f, SGPoint(1, 0)),
                                          SGCallFuncN::create(m_pCallee, SG_CALLFUNCN_SELECTOR(Callee::callWithNode)),
                                          nullptr));
    // The first frame counts no time and the second brings the sequence to its full 0.1 seconds,
    // where the callback is due. The node reaches it because the sequence starts its parts on its
    // own target.
    frame();
    frame();
    EXPECT_EQ((std::vector<SGNode*>{m_pNode}), m_pCallee->nodes);
}

TEST_F(SGActionInstantTest, CopiedCallFuncNCallsTheSameFunction)
{
    SGCallFuncN* pAction = SGCallFuncN::create(m_pCallee, SG_CALLFUNCN_SELECTOR(Callee::callWithNode));
    SGCallFuncN* pCopy = static_cast<SGCallFuncN*>(pAction->copy()->autorelease());
    // The original is not run, so the recorded node can come from the copy alone.
    m_pNode->runAction(pCopy);
    frame();
    EXPECT_EQ((std::vector<SGNode*>{m_pNode}), m_pCallee->nodes);
    EXPECT_EQ(static_cast<int>(TypeInfo::getHashCodeByString(typeid(SGCallFunc).name())), pCopy->getClassTypeInfo());
}

TEST_F(SGActionInstantTest, CallbackWithoutFunctionOrTargetDoesNothingAndFinishes)
{
    // One action has a target but no function, the other two a function but no target. They must
    // still count as finished, or they would stay on the node for good.
    m_pNode->runAction(SGCallFunc::create(m_pCallee, nullptr));
    m_pNode->runAction(SGCallFunc::create(nullptr, SG_CALLFUNC_SELECTOR(Callee::call)));
    m_pNode->runAction(SGCallFuncN::create(nullptr, SG_CALLFUNCN_SELECTOR(Callee::callWithNode)));
    frame();
    EXPECT_EQ(0, m_pCallee->calls);
    EXPECT_EQ(0u, m_pNode->numberOfRunningActions());
}

TEST_F(SGActionInstantTest, CallFuncKeepsItsTargetAlive)
{
    bool bDestroyed = false;
    TrackedObject* pTarget = new TrackedObject(&bDestroyed);
    SGCallFunc* pAction = SGCallFunc::create(pTarget, nullptr);
    // The action's own reference now holds the object. Setting the target to null below gives that
    // reference up, and the object is destroyed at once.
    pTarget->release();
    EXPECT_FALSE(bDestroyed);
    pAction->initWithTarget(nullptr);
    EXPECT_TRUE(bDestroyed);
}

TEST_F(SGActionInstantTest, CallbackThatStopsItsNodesActionsIsSafe)
{
    m_pCallee->target = m_pNode;
    m_pNode->runAction(SGCallFunc::create(m_pCallee, SG_CALLFUNC_SELECTOR(Callee::stopEverything)));
    m_pNode->runAction(SGMoveBy::create(1, SGPoint(1, 1)));
    // Without the pool's references the actions are no longer kept alive from outside the action
    // manager, so stopping them from within a callback really tests whether the running one
    // survives its own removal.
    drainPool();
    frame();
    EXPECT_EQ(0u, m_pNode->numberOfRunningActions());
    EXPECT_EQ(0.0f, m_pNode->getPositionX());
}
} // namespace
