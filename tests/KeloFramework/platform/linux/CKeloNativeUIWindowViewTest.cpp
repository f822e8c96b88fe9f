#include "KeloFramework/platform/linux/CKeloNativeUIWindowView.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/platform/linux/ScopedEnv.h"

// Without a display the message box cannot show: the failure is logged and no button is answered.
TEST(CKeloNativeUIWindowViewTest, MessageBoxThatCannotShowAnswersNothing)
{
    CScopedEnv noDisplay("DISPLAY", nullptr);
    CScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    CLogCapture log;
    CKeloNativeUIWindowView view;
    int nAnswers = 0;

    view.ShowAlert({"Support", "Open the page?", {{0, "Cancel"}, {1, "Open"}}}, [&](int) { ++nAnswers; });

    EXPECT_EQ(nAnswers, 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("ERROR: CKeloNativeUIWindowView::ShowAlert(): cannot show \"Support\": ", 0), 0u)
        << log.Lines()[0];
}
