/*
 * Covers the rating prompt, the permission to notify and the desktop notifier. Time is a plain
 * number held by the test, so days pass without waiting. Launch() starts a new notifications
 * object over the same stored defaults, which is how a test plays several runs of the game and
 * lets the counters carry over.
 */
#include "classes/client/system/platform/linux/Notifications_linux.h"

#include "KeloFramework/platform/linux/CKeloNotificationsMgr_linux.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"
#include "classes/client/system/platform/linux/CDesktopNotifier.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace
{
const int64_t kDay = 86400;

class Notifications_linuxTest : public testing::Test
{
protected:
    Notifications_linuxTest()
    {
        // The stored data is cleared before the defaults are created, so no counters from an
        // earlier test are read.
        TestSupport::ResetUserDataHome();
        m_pDefaults = CKeloUserDefaults_linux::Create();
    }
    std::unique_ptr<Notifications_linux> Launch()
    {
        // The clock reads m_nNow through the fixture on each call, so changing the field moves
        // time for objects already launched.
        auto pNotifications = std::make_unique<Notifications_linux>(m_pDefaults.get(), [this] { return m_nNow; });
        EXPECT_TRUE(pNotifications->Init());
        return pNotifications;
    }

    std::unique_ptr<CKeloUserDefaults_linux> m_pDefaults;
    int64_t m_nNow = 1700000000;
};

TEST_F(Notifications_linuxTest, AppliesTheRatingSettings)
{
    const auto pNotifications = Launch();
    const Notifications_linux::SRatingSettings& settings = pNotifications->GetRatingSettings();
    EXPECT_EQ(settings.nDaysUntilPrompt, 1);
    EXPECT_EQ(settings.nUsesUntilPrompt, 2);
    EXPECT_EQ(settings.nEventsUntilPrompt, 5);
    EXPECT_EQ(settings.nRemindDays, 2);
    EXPECT_EQ(settings.strTitle, "##IDS_RATEUS_TITLE##");
    EXPECT_FALSE(settings.bPromptAtLaunch);
    EXPECT_FALSE(settings.bPreview);
    EXPECT_TRUE(settings.bUseAlertController);
}

TEST_F(Notifications_linuxTest, ThePromptWaitsForEveryThresholdAndComesOnce)
{
    auto pFirst = Launch();
    for (int i = 0; i < 5; ++i)
        pFirst->LogRateEvent();
    // Five events meet the event threshold, but this is use 1 of 2 and no day has passed, so no
    // prompt comes.
    EXPECT_TRUE(pFirst->GetShown().empty()); // one use, same day
    m_nNow += kDay;
    auto pSecond = Launch();
    // The second launch meets the day and use thresholds too, but bPromptAtLaunch is false, so the
    // prompt waits for the next event.
    EXPECT_TRUE(pSecond->GetShown().empty());
    pSecond->LogRateEvent();
    EXPECT_EQ(pSecond->GetShown(), std::vector<std::string>{"RatingPrompt ##IDS_RATEUS_TITLE##"});
    pSecond->LogRateEvent();
    EXPECT_EQ(pSecond->GetShown().size(), 1u);
}

TEST_F(Notifications_linuxTest, SettingsAreSupportedAndAServiceAllowsThem)
{
    auto pNotifications = Launch();
    EXPECT_TRUE(pNotifications->IsUserNotificationSettingsSupported());
    // Permission follows the probe's current answer and does not depend on registration, which is
    // still false when the probe says yes.
    pNotifications->SetServiceProbe([] { return false; });
    EXPECT_FALSE(pNotifications->AreNotificationsAllowed());
    pNotifications->SetServiceProbe([] { return true; });
    EXPECT_TRUE(pNotifications->AreNotificationsAllowed());
    EXPECT_FALSE(pNotifications->IsRegistered());
    pNotifications->RegisterForNotifications();
    EXPECT_TRUE(pNotifications->IsRegistered());
}

TEST_F(Notifications_linuxTest, DueNotificationsAreShownOnceAndWithdrawn)
{
    auto pScheduler = CKeloNotificationsMgr_linux::Create();
    pScheduler->ScheduleNotification("Training done", static_cast<int32_t>(m_nNow + 10));
    pScheduler->ScheduleNotification("Stadium built", static_cast<int32_t>(m_nNow + 100));
    CDesktopNotifier notifier(pScheduler.get(), false);
    notifier.Update(m_nNow);
    EXPECT_TRUE(notifier.GetShown().empty());
    // At +10 the first entry is due and is shown. At +50 it is not shown again, because it was
    // withdrawn from the scheduler, and the entry for +100 stays scheduled.
    notifier.Update(m_nNow + 10);
    notifier.Update(m_nNow + 50);
    EXPECT_EQ(notifier.GetShown(), std::vector<std::string>{"Training done"});
    ASSERT_EQ(pScheduler->GetScheduledNotifications().size(), 1u);
    EXPECT_EQ(pScheduler->GetScheduledNotifications()[0].strText, "Stadium built");
}
} // namespace
