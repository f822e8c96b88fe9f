/*
 * Loads the countdown layout out of the shipped bundle with the layer loader and checks that the
 * time label gets bound and shows 65 seconds as "1m 5s".
 */
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"

#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGFileUtils.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
class CTimerComponentLayoutGLTest : public framework_test::FrameworkGLTest
{
protected:
    void TearDown() override
    {
        // The bundle path is static state of SGFileUtils, so the one a test sets must not outlive
        // that test; it is changed before the base fixture is torn down.
        sg2d::SGFileUtils::setBundlePath("");
        framework_test::FrameworkGLTest::TearDown();
    }
};

TEST_F(CTimerComponentLayoutGLTest, TheShippedCountdownBindsItsTimeLabel)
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
} // namespace
