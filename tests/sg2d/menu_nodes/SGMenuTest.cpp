/*
 * Drives a menu with touches sent through the director's dispatcher and checks which item is
 * highlighted, which is activated and what state the menu is left in. The fixture builds a running
 * menu and carries one touch object through a gesture, while a receiver logs the tags of activated
 * items in order. A table of touch paths covers overlap, sliding and edges. The remaining tests
 * cover refused touches, an item removed by its own callback, z orders, and the images an item
 * shows.
 */
#include "sg2d/menu_nodes/SGMenu.h"

#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGSet.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/menu_nodes/SGMenuItemImage.h"
#include "sg2d/sgMacros.h"
#include "sg2d/touch_dispatcher/SGTouch.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// Receives item activations and writes the sender's tag.
class Receiver : public SGObject
{
public:
    // The sender arrives as a plain SGObject, so this callback may only be attached to senders
    // that are nodes.
    void onItem(SGObject* pSender) { m_log.push_back(static_cast<SGNode*>(pSender)->getTag()); }
    void onItemRemoveIt(SGObject* pSender)
    {
        SGNode* pItem = static_cast<SGNode*>(pSender);
        // The tag is logged before the removal, while the item is still its menu's child.
        m_log.push_back(pItem->getTag());
        pItem->removeFromParentAndCleanup(true);
    }
    std::vector<int> m_log;
};

// A plain item of 20 x 20 points centred on (x, y) in the menu's space, tagged.
SGMenuItemSprite* itemAt(float x, float y, int nTag, Receiver* pReceiver)
{
    SGMenuItemSprite* pItem = new SGMenuItemSprite();
    // A bare node is enough as the normal sprite, since only its size is needed for hit testing.
    // The selected and disabled sprites stay null. The receiver may be null too, for items that
    // are never activated.
    SGNode* pNormal = SGNode::create();
    pNormal->setContentSize(SGSize(20, 20));
    pItem->initWithNormalSprite(pNormal, nullptr, nullptr, pReceiver, SG_MENU_SELECTOR(Receiver::onItem));
    pItem->setPosition(SGPoint(x, y));
    pItem->setTag(nTag);
    pItem->autorelease();
    return pItem;
}

class SGMenuTest : public SGEngineTest
{
protected:
    void SetUp() override
    {
        SGEngineTest::SetUp();
        m_pReceiver = new Receiver();
    }
    void TearDown() override
    {
        // The menu leaves the stage before its reference is dropped, and both happen before the
        // base class tears down the engine. The receiver goes after the menu whose items call it.
        // Tests that never make a menu leave the pointer null.
        if (m_pMenu && m_pMenu->isRunning())
            m_pMenu->onExit();
        SG_SAFE_RELEASE(m_pMenu);
        m_pReceiver->release();
        SGEngineTest::TearDown();
    }

    // A running menu at the origin holding the items.
    SGMenu* runningMenu(SGArray* pItems)
    {
        m_pMenu = SGMenu::createWithArray(pItems);
        // The fixture's own reference keeps the menu alive when a test drains the pool or removes
        // it from a parent.
        m_pMenu->retain();
        // A new menu sits at the centre of the window; at the origin, item positions and touch
        // points are the same numbers.
        m_pMenu->setPosition(SGPointZero);
        m_pMenu->onEnter();
        return m_pMenu;
    }

    // A touch at GL point (x, y) in the phase given, through the director's dispatcher.
    void touch(const char* szPhase, float x, float y)
    {
        // The same touch object is reused from began to ended, as one finger would be. It belongs
        // to the autorelease pool and is held here by a bare pointer, so a test should drain the
        // pool only after the gesture is over.
        if (!m_pTouch)
        {
            m_pTouch = new SGTouch();
            m_pTouch->autorelease();
        }
        float winHeight = SGDirector::sharedDirector()->getWinSize().height;
        // Touch input measures y down from the top, so the GL height is flipped: in a window 320
        // high, y 50 is sent as 270.
        m_pTouch->setTouchInfo(0, x, winHeight - y);
        SGSet* pSet = SGSet::create();
        pSet->addObject(m_pTouch);
        SGTouchDispatcher* pDispatcher = SGDirector::sharedDirector()->getTouchDispatcher();
        std::string strPhase = szPhase;
        if (strPhase == "began")
            pDispatcher->touchesBegan(pSet, nullptr);
        else if (strPhase == "moved")
            pDispatcher->touchesMoved(pSet, nullptr);
        else if (strPhase == "ended")
            pDispatcher->touchesEnded(pSet, nullptr);
        else
            pDispatcher->touchesCancelled(pSet, nullptr);
        // An ended or cancelled gesture drops the touch, and the next began makes a new one.
        if (strPhase != "began" && strPhase != "moved")
            m_pTouch = nullptr;
    }

    Receiver* m_pReceiver = nullptr;
    SGMenu* m_pMenu = nullptr;
    SGTouch* m_pTouch = nullptr;
};

struct TouchCase
{
    const char* name;
    // Needs at least two points, as the first and last are always sent as began and ended.
    std::vector<SGPoint> path; // began, moves..., ended
    std::vector<int> activated;
};

class MenuTouchTest : public SGMenuTest, public ::testing::WithParamInterface<TouchCase>
{
};

// Item 1 at (50, 50) and item 2 at (60, 50) overlap between x 50 and 60; item 2 was added first.
TEST_P(MenuTouchTest, TheItemUnderTheLiftedFingerIsActivated)
{
    const TouchCase& c = GetParam();
    // The variable names follow the order of adding, not the tags: pFirst carries tag 2 and
    // pSecond tag 1.
    SGMenuItemSprite* pFirst = itemAt(60, 50, 2, m_pReceiver);
    SGMenuItemSprite* pSecond = itemAt(50, 50, 1, m_pReceiver);
    runningMenu(SGArray::create(pFirst, pSecond, nullptr));

    touch("began", c.path.front().x, c.path.front().y);
    // Sends the points strictly between the first and last. Writing i + 1 < size avoids
    // subtracting from an unsigned size, and a path of two points sends no moves.
    for (size_t i = 1; i + 1 < c.path.size(); ++i)
        touch("moved", c.path[i].x, c.path[i].y);
    touch("ended", c.path.back().x, c.path.back().y);

    EXPECT_EQ(c.activated, m_pReceiver->m_log);
    // Whatever the path, lifting the finger must leave nothing highlighted and the menu ready for
    // the next touch.
    EXPECT_FALSE(pFirst->isSelected());
    EXPECT_FALSE(pSecond->isSelected());
    EXPECT_EQ(kSGMenuStateWaiting, m_pMenu->getState());
}

// Item 1 covers x 40 to 60 and item 2 covers 50 to 70, both with y 40 to 60. So x 45 and 42 hit
// only item 1, 68 only item 2, and 55 both. (40, 40) is the exact corner of item 1. In the last
// case the touch starts off every item, so the menu does not take it and lifting over an item does
// nothing.
const TouchCase kTouchCases[] = {
    {"OnOneItem", {SGPoint(45, 45), SGPoint(45, 46)}, {1}},
    {"OverlapGoesToTheEarlierChild", {SGPoint(55, 50), SGPoint(55, 50)}, {2}},
    {"SlidOffAndLiftedElsewhere", {SGPoint(45, 45), SGPoint(200, 200), SGPoint(200, 200)}, {}},
    {"SlidToTheOtherItem", {SGPoint(42, 50), SGPoint(68, 50), SGPoint(68, 50)}, {2}},
    {"EdgeIncluded", {SGPoint(40, 40), SGPoint(40, 40)}, {1}},
    {"BeganOffEveryItem", {SGPoint(5, 5), SGPoint(50, 50)}, {}},
};
INSTANTIATE_TEST_SUITE_P(Menu, MenuTouchTest, ::testing::ValuesIn(kTouchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGMenuTest, SlidingOffUnhighlightsAndBackHighlightsAgain)
{
    SGMenuItemSprite* pItem = itemAt(50, 50, 1, m_pReceiver);
    runningMenu(SGArray::create(pItem, nullptr));
    touch("began", 50, 50);
    EXPECT_TRUE(pItem->isSelected());
    // The item spans 40 to 60 on both axes, so (150, 150) is off it and (50, 52) is back on it.
    touch("moved", 150, 150);
    EXPECT_FALSE(pItem->isSelected());
    touch("moved", 50, 52);
    EXPECT_TRUE(pItem->isSelected());
    // Cancelling over the item clears the highlight but must not activate it, hence the empty log.
    touch("cancelled", 50, 52);
    EXPECT_FALSE(pItem->isSelected());
    EXPECT_TRUE(m_pReceiver->m_log.empty());
}

TEST_F(SGMenuTest, HiddenParentsDisabledMenusAndDisabledItemsRefuseTouches)
{
    SGMenuItemSprite* pItem = itemAt(50, 50, 1, m_pReceiver);
    SGNode* pParent = SGNode::create();
    runningMenu(SGArray::create(pItem, nullptr));
    pParent->addChild(m_pMenu);

    pParent->setVisible(false);
    touch("began", 50, 50);
    // Still waiting after began means the touch was not taken. Each obstacle is undone before the
    // next is tried, so each refusal has a single cause.
    EXPECT_EQ(kSGMenuStateWaiting, m_pMenu->getState());
    pParent->setVisible(true);

    m_pMenu->setEnabled(false);
    touch("began", 50, 50);
    EXPECT_EQ(kSGMenuStateWaiting, m_pMenu->getState());
    m_pMenu->setEnabled(true);

    pItem->setEnabled(false);
    touch("began", 50, 50);
    EXPECT_EQ(kSGMenuStateWaiting, m_pMenu->getState());
    pItem->setEnabled(true);
    // With every obstacle gone the same touch is accepted, which shows that the refusals above
    // were not due to a missed item.
    touch("began", 50, 50);
    EXPECT_EQ(kSGMenuStateTrackingTouch, m_pMenu->getState());
    touch("ended", 50, 50);
    EXPECT_EQ(std::vector<int>{1}, m_pReceiver->m_log);
    pParent->removeChild(m_pMenu, false);
}

TEST_F(SGMenuTest, AnItemRemovedByItsOwnHandlerStaysAliveUntilTheTouchIsDone)
{
    SGMenuItemSprite* pItem = itemAt(50, 50, 7, m_pReceiver);
    pItem->setTarget(m_pReceiver, SG_MENU_SELECTOR(Receiver::onItemRemoveIt));
    runningMenu(SGArray::create(pItem, nullptr));
    touch("began", 50, 50);
    touch("ended", 50, 50);
    // Drained only after the touch has ended, so that objects left to the pool are released before
    // the log and the child count are read.
    drainPool();
    EXPECT_EQ(std::vector<int>{7}, m_pReceiver->m_log);
    EXPECT_EQ(0u, m_pMenu->getChildrenCount());
}

TEST_F(SGMenuTest, ItemsGetZOrdersInArrayOrderAndOnlyItemsMayJoin)
{
    SGMenu* pMenu =
        SGMenu::create(itemAt(0, 0, 1, nullptr), itemAt(0, 0, 2, nullptr), itemAt(0, 0, 3, nullptr), nullptr);
    ASSERT_NE(nullptr, pMenu);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i, static_cast<SGNode*>(pMenu->getChildren()->objectAtIndex(i))->getZOrder());
    SGSize winSize = SGDirector::sharedDirector()->getWinSize();
    EXPECT_TRUE(pMenu->getPosition().equals(SGPoint(winSize.width / 2, winSize.height / 2)));
    // The expected text spells NULL as __null, the form GCC and Clang expand it to, so it depends
    // on the compiler.
    EXPECT_SG_ASSERT(pMenu->addChild(SGNode::create()), "dynamic_cast<SGMenuItem*>(child) != __null");
}

TEST_F(SGMenuTest, ImageVisibilityFollowsSelectionAndEnabling)
{
    SGMenuItemImage* pItem = SGMenuItemImage::create();
    SGNode* pNormal = SGNode::create();
    SGNode* pSelected = SGNode::create();
    SGNode* pDisabled = SGNode::create();
    pNormal->setContentSize(SGSize(30, 10));
    pItem->setNormalImage(pNormal);
    // A node already serving as the normal image is not taken as the selected one, so the getter
    // still returns null.
    pItem->setSelectedImage(pNormal);
    EXPECT_EQ(nullptr, pItem->getSelectedImage());
    pItem->setSelectedImage(pSelected);
    // The item's size is that of the normal image; the selected image has no size of its own here
    // and does not change it.
    EXPECT_TRUE(pItem->getContentSize().equals(SGSize(30, 10)));
    EXPECT_EQ(pSelected, pItem->getChildByTag(kSGSelectedTag));

    pItem->selected();
    EXPECT_FALSE(pNormal->isVisible());
    EXPECT_TRUE(pSelected->isVisible());
    pItem->unselected();
    EXPECT_TRUE(pNormal->isVisible());
    EXPECT_FALSE(pSelected->isVisible());

    pItem->setEnabled(false);
    EXPECT_TRUE(pNormal->isVisible()) << "no disabled image: the normal one shows";
    // Enabled again first, so that the later setEnabled(false) is a real change made with the
    // disabled image in place.
    pItem->setEnabled(true);
    pItem->setDisabledImage(pDisabled);
    pItem->setEnabled(false);
    EXPECT_FALSE(pNormal->isVisible());
    EXPECT_TRUE(pDisabled->isVisible());
}

TEST_F(SGMenuTest, AnImageItemWithoutANormalImageIsSafeToColourAndClear)
{
    SGMenuItemImage* pItem = SGMenuItemImage::create();
    EXPECT_TRUE(pItem->isEnabled());
    // Without a normal image there is nothing to hold colour or opacity: the setters have no
    // effect and the opacity reads as 255.
    pItem->setColor(sgc3(1, 2, 3));
    pItem->setOpacity(9);
    EXPECT_EQ(255, pItem->getOpacity());
    pItem->selected();

    // A colour layer is used because, unlike a bare node, it has an opacity that the item can pass
    // on and read back.
    SGLayerColor* pNormal = SGLayerColor::create();
    pItem->setNormalImage(pNormal);
    pItem->setOpacity(9);
    EXPECT_EQ(9, pItem->getOpacity());
    // Clearing the image also removes it from the children, and the opacity returns to the 255 of
    // an item without an image.
    pItem->setNormalImage(nullptr);
    EXPECT_EQ(0u, pItem->getChildrenCount());
    EXPECT_EQ(255, pItem->getOpacity());
}
} // namespace
