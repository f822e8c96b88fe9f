#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"

#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGFileUtils.h"

#include <gtest/gtest.h>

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
        EXPECT_NE(nullptr, pGraph->GetBar(i)) << i;
        EXPECT_NE(nullptr, pGraph->GetBackBar(i)) << i;
    }
    CBarGraph::BGInitInfo info;
    info.nDefense = 3;
    info.nControl = 4;
    info.nAttack = 5;
    info.nMaxValue = 10;
    info.bSideGiven = true; // the total on the right
    ASSERT_TRUE(pGraph->Init(info));
    ASSERT_NE(nullptr, pGraph->GetRightTotalLabel());
    EXPECT_EQ("12", pGraph->GetRightTotalLabel()->GetText());
}
} // namespace
