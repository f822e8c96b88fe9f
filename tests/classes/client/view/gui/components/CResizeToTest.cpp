/*
 * Checks that CResizeTo moves a node's content size in a straight line from the size found at
 * startWithTarget to the end size. Two tests pass update a fraction by hand; the third lets the
 * action manager turn seconds into that fraction.
 */
#include "classes/client/view/gui/components/CResizeTo.h"

#include "sg2d/base_nodes/SGNode.h"

#include <gtest/gtest.h>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;

namespace
{
using CResizeToTest = sg2d_test::SGEngineTest;

TEST_F(CResizeToTest, TheContentSizeMovesFromWhereItStoodToTheEndSize)
{
    SGNode* pNode = SGNode::create();
    pNode->setContentSize(SGSize(100, 100));
    CResizeTo* pAction = CResizeTo::create(0.5f, SGSize(200, 50));
    pAction->startWithTarget(pNode);
    // This 0.5 is half the way, not the duration: 100 to 200 gives 150, and 100 to 50 gives 75.
    pAction->update(0.5f);
    EXPECT_TRUE(pNode->getContentSize().equals(SGSize(150, 75)));
    pAction->update(1.0f);
    EXPECT_TRUE(pNode->getContentSize().equals(SGSize(200, 50)));
}

TEST_F(CResizeToTest, ACopyHasTheSameDurationAndEndSizeAndStartsFromItsOwnTarget)
{
    SGNode* pNode = SGNode::create();
    pNode->setContentSize(SGSize(10, 20));
    CResizeTo* pCopy = static_cast<CResizeTo*>(CResizeTo::create(0.5f, SGSize(30, 40))->copy());
    EXPECT_FLOAT_EQ(0.5f, pCopy->getDuration());
    pCopy->startWithTarget(pNode);
    pCopy->update(0.5f);
    // Halfway from the target's own (10, 20) to (30, 40).
    EXPECT_TRUE(pNode->getContentSize().equals(SGSize(20, 30)));
    pCopy->release();
}

TEST_F(CResizeToTest, RunningOnTheActionManagerEndsAtTheSize)
{
    SGNode* pNode = SGNode::create();
    pNode->setContentSize(SGSize(100, 100));
    actionManager()->addAction(CResizeTo::create(0.5f, SGSize(200, 100)), pNode, false);
    // A step of no length starts the action, so the two steps of 0.25 s afterwards add up to
    // exactly its 0.5 s.
    actionManager()->update(0.0f);
    actionManager()->update(0.25f);
    EXPECT_FLOAT_EQ(150.0f, pNode->getContentSize().width);
    actionManager()->update(0.25f);
    EXPECT_FLOAT_EQ(200.0f, pNode->getContentSize().width);
}
} // namespace
