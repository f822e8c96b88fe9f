/*
 * Checks the ready flag that Init() sets and Release() clears, using a subclass whose overrides do
 * nothing.
 */
#include "KeloFramework/classes/notifications/CKeloNotificationsMgr.h"

#include <gtest/gtest.h>

namespace
{
class CBareNotificationsMgr : public CKeloNotificationsMgr
{
public:
    void ScheduleNotification(const std::string&, int64_t) override {}
    void CancelAllNotifications() override {}
};
} // namespace

TEST(CKeloNotificationsMgrTest, InitAndReleaseToggleTheFlag)
{
    CBareNotificationsMgr mgr;
    EXPECT_FALSE(mgr.IsOk());
    EXPECT_TRUE(mgr.Init());
    EXPECT_TRUE(mgr.IsOk());
    mgr.Release();
    EXPECT_FALSE(mgr.IsOk());
    EXPECT_TRUE(mgr.Init());
}

TEST(CKeloNotificationsMgrTest, SecondInitWithoutReleaseIsAProgrammingError)
{
    // The threadsafe style runs the test anew in a child process, which is where the second Init()
    // dies.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CBareNotificationsMgr mgr;
    ASSERT_TRUE(mgr.Init());
    EXPECT_DEATH((void)mgr.Init(), "!m_bIsOk");
}
