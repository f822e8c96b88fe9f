/*
 * Walks one node through entering, leaving and release, checking its initialised state and its
 * size.
 */
#include "classes/client/view/gui/components/CAnimableNode.h"

#include <gtest/gtest.h>

#include "tests/sg2d/SGWindowGLTestSupport.h"

namespace
{
class CAnimableNodeGLTest : public sg2d_test::SGWindowGLTest
{
};

TEST_F(CAnimableNodeGLTest, EnteringTheStageInitialisesItOnceAndReleaseUndoesIt)
{
    CAnimableNode* pNode = new CAnimableNode();
    pNode->autorelease();
    pNode->setContentSize(sg2d::SGSize(40, 30));
    // The size is set before this call, since the check is that initialising does not replace it.
    pNode->onEnter();
    EXPECT_TRUE(pNode->IsInitialised());
    EXPECT_TRUE(pNode->getContentSize().equals(sg2d::SGSize(40, 30))) << "the layout's size is kept";
    pNode->onExit();
    pNode->Release();
    EXPECT_FALSE(pNode->IsInitialised());
    pNode->Release(); // twice is harmless
}
} // namespace
