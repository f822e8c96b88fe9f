/*
 * Exercises the node helpers on small hand-built trees: finding by tag, moving between parents,
 * touch priorities, sprite tinting, colour mixing and capture to a sprite. No scene or view is set
 * up; each test builds its own nodes and reads the results straight from them.
 */
#include "classes/client/view/gui/framework/GameUtilsUI.h"

#include "extensions/GUI/SGControl.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"

using namespace sg2d;

namespace
{
// Returns the child rather than the parent, so calls can be nested to build a deeper branch in one
// expression.
SGNode* Child(SGNode* pParent, SGNode* pChild, int nTag, bool bVisible = true)
{
    pChild->setTag(nTag);
    pChild->setVisible(bVisible);
    pParent->addChild(pChild);
    return pChild;
}

TEST(GameUtilsUITest, FindVisibleChildByTagSkipsHiddenSubtrees)
{
    SGNode* pRoot = SGNode::create();
    pRoot->setTag(1);
    SGNode* pHidden = Child(pRoot, SGNode::create(), 2, false);
    Child(pHidden, SGNode::create(), 3);
    SGNode* pShown = Child(pRoot, SGNode::create(), 4);
    SGNode* pDeep = Child(pShown, SGNode::create(), 3);
    EXPECT_EQ(GameUtils::FindVisibleChildByTag(pRoot, 1), pRoot);
    // Tag 3 occurs twice, and the one under the hidden node was added first. The search must pass
    // over that whole branch to reach the visible one.
    EXPECT_EQ(GameUtils::FindVisibleChildByTag(pRoot, 3), pDeep);
    EXPECT_EQ(GameUtils::FindVisibleChildByTag(pRoot, 2), nullptr);
    EXPECT_EQ(GameUtils::FindVisibleChildByTag(pRoot, 9), nullptr);
    pRoot->setVisible(false);
    // The root itself is subject to the visibility check, even when it carries the wanted tag.
    EXPECT_EQ(GameUtils::FindVisibleChildByTag(pRoot, 1), nullptr);
}

TEST(GameUtilsUITest, ReparentNodeMovesKeepsOrDetaches)
{
    SGNode* pFirst = SGNode::create();
    SGNode* pSecond = SGNode::create();
    SGNode* pNode = Child(pFirst, SGNode::create(), 5);
    const unsigned uCount = pNode->retainCount();
    GameUtils::ReparentNode(pNode, pSecond, 7, true);
    EXPECT_EQ(pNode->getParent(), pSecond);
    EXPECT_EQ(pNode->getZOrder(), 7);
    EXPECT_EQ(pFirst->getChildrenCount(), 0u);
    // The node is already under this parent, so the call does nothing: the z order stays 7 rather
    // than becoming 9.
    GameUtils::ReparentNode(pNode, pSecond, 9, true);
    EXPECT_EQ(pNode->getZOrder(), 7);
    // The move takes and gives back its own references, leaving the count as it was.
    EXPECT_EQ(pNode->retainCount(), uCount);
    // Detaching drops the parent's reference; this one keeps the node valid for the checks that
    // follow.
    pNode->retain();
    GameUtils::ReparentNode(pNode, nullptr, 0, true);
    EXPECT_EQ(pNode->getParent(), nullptr);
    EXPECT_EQ(pSecond->getChildrenCount(), 0u);
    pNode->release();
}

TEST(GameUtilsUITest, TouchPriorityGoesToTheRootAndOneBelowToTheSubtree)
{
    SGLayer* pRoot = SGLayer::create();
    SGNode* pPlain = Child(pRoot, SGNode::create(), 1);
    auto* pControl = new extension::SGControl();
    ASSERT_TRUE(pControl->init());
    pControl->autorelease();
    Child(pPlain, pControl, 2);
    // The number passed goes to the subtree and the root gets one more: -10 gives -9 on the root.
    // Lower numbers are served first, so the control hears a touch before the layer around it. The
    // plain node between them has no priority but is still walked through.
    GameUtils::SetTouchPriority(pRoot, -10);
    EXPECT_EQ(pRoot->getTouchPriority(), -9);
    EXPECT_EQ(pControl->getTouchPriority(), -10);
    EXPECT_EQ(pControl->getDefaultTouchPriority(), -10);
}

TEST(GameUtilsUITest, SpritesTakeColourAndOpacityButNotTheirChildren)
{
    SGNode* pRoot = SGNode::create();
    auto* pSprite = static_cast<SGSprite*>(Child(Child(pRoot, SGNode::create(), 1), SGSprite::create(), 2));
    auto* pInner = static_cast<SGSprite*>(Child(pSprite, SGSprite::create(), 3));
    GameUtils::SetSpritesColorAndOpacity(pRoot, GameUtils::ColorBlue(), 100, 0);
    EXPECT_EQ(pSprite->getColor().b, 219);
    EXPECT_EQ(pSprite->getOpacity(), 100);
    // The walk goes down through plain nodes but stops at a sprite, so the sprite's own child
    // keeps full opacity.
    EXPECT_EQ(pInner->getOpacity(), 255);
    GameUtils::SetSpritesOpacity(pRoot, 40, 0);
    EXPECT_EQ(pSprite->getOpacity(), 40);
    // The opacity-only call leaves the earlier tint in place.
    EXPECT_EQ(pSprite->getColor().g, 148);
}

TEST(GameUtilsUITest, LerpColorRoundsEachChannelUp)
{
    const sgColor3B mixed = GameUtils::LerpColor(sgc3(0, 0, 0), sgc3(255, 100, 11), 0.5f);
    // Half of 255 is 127.5 and becomes 128, half of 11 is 5.5 and becomes 6, while 50 is exact and
    // stays. A factor of 0 gives the first colour.
    EXPECT_EQ(mixed.r, 128);
    EXPECT_EQ(mixed.g, 50);
    EXPECT_EQ(mixed.b, 6);
    const sgColor3B same = GameUtils::LerpColor(GameUtils::ColorOrange(), GameUtils::ColorBlue(), 0.0f);
    EXPECT_EQ(same.r, 235);
}

TEST(GameUtilsUITest, CaptureOfNothingGivesNullAndALogLine)
{
    CLogCapture log;
    SGNode* pNode = SGNode::create();
    // Zero scale makes the captured area 0 x 0 while the content size stays as it is, so the
    // failure comes from the scaled size.
    pNode->setScale(0);
    EXPECT_EQ(GameUtils::ConvertNodeToSprite(pNode), nullptr);
    EXPECT_TRUE(log.Contains("ERROR: GameUtils::ConvertNodeToSprite(): nothing to capture (0 x 0)"));
    EXPECT_EQ(pNode->getContentSize().width, 80.0f);
    EXPECT_EQ(GameUtils::ConvertNodeToSprite(nullptr), nullptr);
}
} // namespace
