/*
 * Loads the countdown and the bar graph from the shipped bundle and checks that their layouts bind
 * what the classes need. For the graph it goes on to the sparkle: which side it lands on, how it
 * covers its effect node, how long it stays and when it is given back. Each test points the bundle
 * path at the shipped files first, and the fixture's tear-down moves it away again.
 */
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CPowerupSpark.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGFileUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
class ShippedComponentLayoutsGLTest : public framework_test::FrameworkGLTest
{
protected:
    void TearDown() override
    {
        sg2d::SGFileUtils::setBundlePath("");
        framework_test::FrameworkGLTest::TearDown();
    }
};

TEST_F(ShippedComponentLayoutsGLTest, TheShippedCountdownBindsItsTimeLabel)
{
    sg2d::SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
    CTimerComponent* pTimer = GetOrCreateLayer<CTimerComponent>(m_pDirector, "timerComponent", nullptr);
    ASSERT_NE(nullptr, pTimer);
    ASSERT_NE(nullptr, pTimer->GetTimeLabel());
    CTimerComponent::STCInitInfo info;
    info.nSeconds = 65;
    ASSERT_TRUE(pTimer->Init(info));
    EXPECT_STREQ("1m 5s", pTimer->GetTimeLabel()->getString());
}
TEST_F(ShippedComponentLayoutsGLTest, TheShippedBarGraphHasItsThreeBarsAndTotals)
{
    sg2d::SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
    CBarGraph* pGraph = GetOrCreateLayer<CBarGraph>(m_pDirector, "bargraph", nullptr);
    ASSERT_NE(nullptr, pGraph);
    for (int i = 0; i < CBarGraph::kLineCount; ++i)
    {
        // The bar and the one behind it are bound separately, so either can be missing for a
        // single line; the index in the message tells which.
        EXPECT_NE(nullptr, pGraph->GetBar(i)) << i;
        EXPECT_NE(nullptr, pGraph->GetBackBar(i)) << i;
    }
    CBarGraph::BGInitInfo info;
    // The total is the sum of the three: 3 + 4 + 5 = 12, the text expected below.
    info.nDefense = 3;
    info.nControl = 4;
    info.nAttack = 5;
    info.nMaxValue = 10;
    info.bSideGiven = true; // the total on the right
    ASSERT_TRUE(pGraph->Init(info));
    ASSERT_NE(nullptr, pGraph->GetRightTotalLabel());
    EXPECT_EQ("12", pGraph->GetRightTotalLabel()->GetText());
}
struct SparkSideCase
{
    const char* name;
    // As the cases below have it, 0 puts the total on the right and 1 on the left.
    int nSide;
    bool bLeft; // the sparkle plays on the left effect node, else on the right one
};

class ShippedBarGraphSparkGLTest : public ShippedComponentLayoutsGLTest,
                                   public ::testing::WithParamInterface<SparkSideCase>
{
};

// Boosted values bring the sparkle over the total's side of the shipped graph: one sparkle, covering its effect
// node, kept by later values with or without a boost, and given back when the graph is released.
TEST_P(ShippedBarGraphSparkGLTest, BoostedValuesSparkleBesideTheTotalUntilTheGraphIsReleased)
{
    const SparkSideCase& c = GetParam();
    sg2d::SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
    CBarGraph* pGraph = GetOrCreateLayer<CBarGraph>(m_pDirector, "bargraph", nullptr);
    ASSERT_NE(nullptr, pGraph);
    // Keeps the graph alive past its Release, so that the sparkle and the effect node can still be
    // looked at; the release in the last line gives this reference back.
    pGraph->retain();
    CBarGraph::BGInitInfo info;
    info.nSide = c.nSide;
    info.bSideGiven = true;
    info.nMaxValue = 10;
    ASSERT_TRUE(pGraph->Init(info));
    // The sparkle is expected on the one node, and the other serves to show that nothing was added
    // to the wrong side.
    sg2d::SGNode* pEffect = c.bLeft ? pGraph->GetLeftEffectNode() : pGraph->GetRightEffectNode();
    sg2d::SGNode* pOther = c.bLeft ? pGraph->GetRightEffectNode() : pGraph->GetLeftEffectNode();
    ASSERT_NE(nullptr, pEffect);
    ASSERT_NE(nullptr, pOther);
    ASSERT_GT(pEffect->getContentSize().width, 0.0f) << "the sparkle takes its node's size";

    pGraph->SetValues(3, 4, 5, false, false);
    EXPECT_EQ(nullptr, pGraph->GetSpark()) << "no boost, no sparkle";
    pGraph->SetValues(3, 4, 6, true, true);
    CPowerupSpark* pSpark = pGraph->GetSpark();
    ASSERT_NE(nullptr, pSpark);
    EXPECT_EQ(pEffect, pSpark->getParent());
    EXPECT_EQ(0u, pOther->getChildrenCount());
    EXPECT_TRUE(pEffect->isVisible());
    EXPECT_TRUE(pSpark->isVisible());
    // The bounding box is in the parent's coordinates, so an origin of 0, 0 with the parent's own
    // size means the sparkle covers the effect node exactly.
    const sg2d::SGRect covered = pSpark->boundingBox();
    EXPECT_FLOAT_EQ(pEffect->getContentSize().width, covered.size.width);
    EXPECT_FLOAT_EQ(pEffect->getContentSize().height, covered.size.height);
    EXPECT_FLOAT_EQ(0.0f, covered.origin.x);
    EXPECT_FLOAT_EQ(0.0f, covered.origin.y);

    // A second boost, a new maximum and values without a boost: none of them may add another
    // sparkle, replace the first or remove it.
    pGraph->SetValues(3, 4, 7, true, true);
    pGraph->SetMaxValue(20, true);
    pGraph->SetValues(3, 4, 7, false, false);
    EXPECT_EQ(pSpark, pGraph->GetSpark()) << "one sparkle, kept until the graph is released";
    EXPECT_EQ(1u, pEffect->getChildrenCount());

    // Release with a capital gives the graph's contents back; the lower-case call after the checks
    // only drops the reference taken above.
    pGraph->Release();
    EXPECT_EQ(nullptr, pGraph->GetSpark());
    EXPECT_EQ(0u, pEffect->getChildrenCount()) << "the sparkle went back";
    pGraph->release();
}

const SparkSideCase kSparkSideCases[] = {
    {"TotalOnTheRight", 0, false},
    {"TotalOnTheLeft", 1, true},
};
INSTANTIATE_TEST_SUITE_P(CBarGraph, ShippedBarGraphSparkGLTest, ::testing::ValuesIn(kSparkSideCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
