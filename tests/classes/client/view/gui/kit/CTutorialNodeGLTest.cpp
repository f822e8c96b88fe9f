#include "classes/client/view/gui/kit/CTutorialNode.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"

using city_test::CCityGLTest;

// Read from a layout the node initialises itself on entering, and it never claims a touch.
TEST_F(CCityGLTest, ATutorialNodeInitialisesItselfAndTakesNoTouch)
{
    auto* pNode = new CTutorialNode();
    City()->GetOverlayNode()->addChild(pNode);
    pNode->release();
    EXPECT_TRUE(pNode->IsInitialised());
    EXPECT_FALSE(pNode->isTouchEnabled());
    sg2d::SGTouch touch;
    EXPECT_FALSE(pNode->sgTouchBegan(&touch, nullptr));
    pNode->Release();
    pNode->removeFromParentAndCleanup(true);
}
