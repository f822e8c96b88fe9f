/*
 * These tests open a resource tooltip on a target node and check where its box and arrow land, how
 * it follows the target and how it closes. Open builds the target and the tooltip in the order
 * they depend on each other, and BaseCentre turns the box's corner into a centre that can be
 * compared with the target's. Following happens in the tooltip's update, so a moved target shows
 * its effect only after a frame.
 */
#include "classes/client/view/gui/widgets/CTooltipResources.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"

namespace
{
class CTooltipResourcesGLTest : public widgets_test::WidgetsGLTest
{
protected:
    // A 40 x 20 target centred at (x, y) and a tooltip over the whole screen pointing at it.
    CTooltipResources* Open(float x, float y, int nSide, const char* szText = "Need 100 coins")
    {
        m_pTarget = sg2d::SGLayer::create();
        m_pTarget->setContentSize(sg2d::SGSize(40, 20));
        // A layer ignores its anchor when positioned by default. Without this call (x, y) would be
        // the target's lower left corner and not its centre.
        m_pTarget->ignoreAnchorPointForPosition(false);
        m_pTarget->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
        m_pTarget->setPosition(sg2d::SGPoint(x, y));
        m_pScene->GetFirstLayer()->addChild(m_pTarget);
        CTooltipResources* pTooltip = CTooltipResources::GetOrCreate(m_pDirector, nullptr);
        EXPECT_NE(nullptr, pTooltip);
        CTooltipResources::STRInitInfo info;
        info.text = szText;
        info.arrowSide = nSide;
        info.target = m_pTarget;
        EXPECT_TRUE(pTooltip->Init(info));
        m_pScene->GetFirstLayer()->addChild(pTooltip);
        // Updates must be scheduled for the tooltip to follow a target that moves later.
        pTooltip->scheduleUpdate();
        return pTooltip;
    }
    // The box is positioned by its lower left corner, so half its size is added on each axis.
    static sg2d::SGPoint BaseCentre(CTooltipResources* pTooltip)
    {
        const sg2d::SGPoint p = pTooltip->GetBase()->getPosition();
        const sg2d::SGSize s = pTooltip->GetBase()->getContentSize();
        return sg2d::SGPoint(p.x + s.width / 2, p.y + s.height / 2);
    }

    // Not owned by the fixture: the scene, and the tooltip while it follows, hold the references.
    sg2d::SGLayer* m_pTarget = nullptr;
};

TEST_F(CTooltipResourcesGLTest, TheBoxFitsTheTextAndSitsAboveItsTargetWithItsArrow)
{
    CTooltipResources* pTooltip = Open(160, 200, CTooltipResources::kArrowDown);
    const sg2d::SGSize text = pTooltip->GetText()->getContentSize();
    EXPECT_FLOAT_EQ(text.width + 13, pTooltip->GetBase()->getContentSize().width);
    EXPECT_FLOAT_EQ(text.height + 13, pTooltip->GetBase()->getContentSize().height);
    const float fArrow = pTooltip->GetArrow(CTooltipResources::kArrowTop)->getContentSize().height;
    EXPECT_FLOAT_EQ(160.0f, BaseCentre(pTooltip).x);
    // From the target's centre it is 10 to its top edge, then the arrow's height and half the
    // text. With a text 20 high and an arrow of 12 the centre is at 232, and the box of 33 starts
    // at 215.5, overlapping the arrow by 6.5.
    EXPECT_FLOAT_EQ(200 + 10 + text.height / 2 + fArrow, BaseCentre(pTooltip).y);
    EXPECT_TRUE(pTooltip->GetArrow(CTooltipResources::kArrowDown)->isVisible());
    EXPECT_FALSE(pTooltip->GetArrow(CTooltipResources::kArrowTop)->isVisible());
    // The arrow sits on the target's top edge, 200 + 10.
    EXPECT_FLOAT_EQ(210.0f, pTooltip->GetArrow(CTooltipResources::kArrowDown)->getPosition().y);
    // It follows its target.
    m_pTarget->setPosition(sg2d::SGPoint(150, 250));
    Frame();
    EXPECT_FLOAT_EQ(150.0f, BaseCentre(pTooltip).x);
    EXPECT_FLOAT_EQ(250 + 10 + text.height / 2 + fArrow, BaseCentre(pTooltip).y);
}

TEST_F(CTooltipResourcesGLTest, ABubblePastTheLeftEdgeIsPushedBackWithItsArrow)
{
    CTooltipResources* pTooltip = Open(5, 200, CTooltipResources::kArrowDown);
    EXPECT_FLOAT_EQ(0.0f, pTooltip->GetBase()->getPosition().x);
    // A box 100 wide centred on x 5 would start at -45, so it is pushed 45 to the right. The arrow
    // takes the same shift and ends at x 50, under the middle of the box.
    const float fShift = pTooltip->GetBase()->getContentSize().width / 2 - 5;
    EXPECT_FLOAT_EQ(5 + fShift, pTooltip->GetArrow(CTooltipResources::kArrowDown)->getPosition().x);
}

TEST_F(CTooltipResourcesGLTest, AnyTouchClosesItOnceAndStillReachesWhatIsBelow)
{
    CTooltipResources* pTooltip = Open(160, 200, CTooltipResources::kArrowTop);
    struct CCounter
    {
        void On(int) { ++n; }
        int n = 0;
    } counter;
    TEventListener<int> listener;
    listener.Connect(CTooltipResources::OnTooltipClosed(), &counter, &CCounter::On);
    // Returning false leaves the touch unclaimed, so nodes below can still receive it, while the
    // closing has already happened inside the call.
    EXPECT_FALSE(pTooltip->sgTouchBegan(nullptr, nullptr));
    EXPECT_EQ(1, counter.n);
    EXPECT_FALSE(pTooltip->isVisible());
    // Not following any more.
    m_pTarget->setPosition(sg2d::SGPoint(100, 100));
    const sg2d::SGPoint before = BaseCentre(pTooltip);
    Frame();
    EXPECT_FLOAT_EQ(before.x, BaseCentre(pTooltip).x);
    // Setting a target again reopens the closed tooltip, and setting none hides it.
    pTooltip->SetTarget(m_pTarget);
    EXPECT_TRUE(pTooltip->isVisible());
    pTooltip->SetTarget(nullptr);
    EXPECT_FALSE(pTooltip->isVisible());
}

TEST_F(CTooltipResourcesGLTest, TheTargetIsKeptAliveWhileTheTooltipFollowsIt)
{
    CTooltipResources* pTooltip = Open(160, 200, CTooltipResources::kArrowLeft);
    m_pTarget->removeFromParentAndCleanup(true);
    // The frame lets pending autoreleases run, so the count below holds lasting references only.
    Frame();
    EXPECT_EQ(1u, m_pTarget->retainCount());   // the tooltip's own
    EXPECT_GT(BaseCentre(pTooltip).x, 160.0f); // to the right of the target
    pTooltip->Release();
}

TEST_F(CTooltipResourcesGLTest, WithoutACityNoTooltipOpens)
{
    sg2d::SGLayer* pTarget = sg2d::SGLayer::create();
    m_pScene->GetFirstLayer()->addChild(pTarget);
    CTooltipResources* pTooltip = nullptr;
    // The tooltip pointer is an in-out argument. A refusal must leave it null, so that the caller
    // does not take it for an open tooltip.
    EXPECT_FALSE(CTooltipResources::ShowInCity(pTooltip, pTarget, "text", CTooltipResources::kArrowDown));
    EXPECT_EQ(nullptr, pTooltip);
}
} // namespace
