#include "classes/client/system/AdsMgr.h"

#include "KeloFramework/classes/core/TEventListener.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"
#include "classes/client/system/platform/linux/Ads_linux.h"

#include <gtest/gtest.h>

#include "tests/classes/client/system/platform/linux/StandInFixture.h"
#include "tests/classes/common/data/RecordTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
// Global because the pause hook is a lambda without captures; the fixture sets it back to zero for
// each test.
int g_nPauses = 0;

struct SCounter
{
    int n = 0;
    void On(AdsMgr*) { ++n; }
};

// The ads manager over the stand-in ad service, the clock, level and sessions driven by the test.
class AdsMgrTest : public CStandInFixture
{
protected:
    AdsMgrTest()
    {
        // The folder is reset before the user defaults are created, so no shown time from an
        // earlier test is read.
        TestSupport::ResetUserDataHome();
        m_pDefaults = CKeloUserDefaults_linux::Create();
        g_nPauses = 0;
        Ads::SetPauseHook([] { ++g_nPauses; });
        AdsMgr::SetInstance(&m_mgr);
        m_mgr.SetUserDefaults(m_pDefaults.get());
        // The lambdas read the members when called, so a test can change the level or the sessions
        // after the manager is initialised.
        m_mgr.SetPlayerProgress([this] { return m_nLevel; }, [this] { return m_nSessions; });
        EXPECT_TRUE(m_mgr.Init(&m_ads));
    }
    ~AdsMgrTest() override
    {
        // Runs before the members are destroyed, so the global instance no longer points at m_mgr
        // when it goes.
        Ads::SetPauseHook(nullptr);
        AdsMgr::SetInstance(nullptr);
    }

    // A rewarded zone whose ad the service has reported available.
    void MakeAvailable()
    {
        m_controller.CheckAdAvailable(AdsMgr::kSecondZoneId);
        // The answer to the request arrives only here; until Pump runs, the rewarded zone has no
        // ad.
        m_controller.Pump();
    }
    void Enable(int nZone, int nKind)
    {
        m_mgr.SetRuleKind(nZone, nKind);
        m_mgr.SetZoneEnabled(nZone, true);
    }

    RecordTest::CFakeServerInfo m_time;
    RecordTest::CFakeMetrics m_metrics;
    std::unique_ptr<CKeloUserDefaults_linux> m_pDefaults;
    Ads_linux m_ads;
    // Declared after the clock, the user defaults and the ads object it works with, so it is
    // destroyed before them.
    AdsMgr m_mgr;
    int m_nLevel = 1;
    int m_nSessions = 1;
};

TEST_F(AdsMgrTest, NoRuleNoAd)
{
    // Neither counting a hit nor showing an ad creates a rule for the zone, as the null FindRule
    // below confirms.
    m_mgr.CountHit(AdsMgr::ZONE_MATCH);
    EXPECT_FALSE(m_mgr.CanShowAd(AdsMgr::ZONE_MATCH));
    m_mgr.ShowAd(AdsMgr::ZONE_MATCH);
    EXPECT_EQ(m_mgr.FindRule(AdsMgr::ZONE_MATCH), nullptr);
    EXPECT_TRUE(m_controller.GetCalls().empty());
}

TEST_F(AdsMgrTest, TheGlobalPauseHoldsEveryZone)
{
    Enable(AdsMgr::ZONE_MATCH, 0);
    m_mgr.SetGlobalTimeInterval(120.0f);
    // 119 seconds are one short of the pause; the next second reaches 120 exactly, which is
    // enough. Showing the ad starts the pause again.
    m_mgr.Update(119.0f);
    EXPECT_FALSE(m_mgr.CanShowAd(AdsMgr::ZONE_MATCH));
    m_mgr.Update(1.0f);
    EXPECT_TRUE(m_mgr.CanShowAd(AdsMgr::ZONE_MATCH));
    m_mgr.ShowAd(AdsMgr::ZONE_MATCH);
    EXPECT_FALSE(m_mgr.CanShowAd(AdsMgr::ZONE_MATCH));
}

TEST_F(AdsMgrTest, TheThirdCountedMatchShowsTheAdAndTheCountRestarts)
{
    Enable(AdsMgr::ZONE_MATCH, 0);
    m_mgr.SetHitsBeforeAd(AdsMgr::ZONE_MATCH, 3);
    // With three hits needed, counts 1 and 2 refuse and count 3 allows.
    for (int i = 0; i < 2; ++i)
    {
        m_mgr.CountHit(AdsMgr::ZONE_MATCH);
        EXPECT_FALSE(m_mgr.CanShowAd(AdsMgr::ZONE_MATCH));
    }
    m_mgr.CountHit(AdsMgr::ZONE_MATCH);
    ASSERT_TRUE(m_mgr.CanShowAd(AdsMgr::ZONE_MATCH));
    m_mgr.ShowAd(AdsMgr::ZONE_MATCH);
    EXPECT_EQ(g_nPauses, 1);
    // The whole list is compared, so an ad of kind 0 must not be followed by a request for a new
    // one.
    EXPECT_EQ(m_controller.GetCalls(), std::vector<std::string>{"ShowAd 4f2c9a1e"});
    EXPECT_EQ(m_mgr.FindRule(AdsMgr::ZONE_MATCH)->nHitsCounted, 0);
    EXPECT_FALSE(m_mgr.CanShowAd(AdsMgr::ZONE_MATCH));
    ASSERT_EQ(m_metrics.events.size(), 1u);
    EXPECT_EQ(m_metrics.events[0].strName, "Ad Shown");
    EXPECT_EQ(m_metrics.events[0].strParamName, "Zone");
    EXPECT_EQ(m_metrics.events[0].strParamValue, "match");
}

TEST_F(AdsMgrTest, ARewardedZoneNeedsAnAvailableAdAndAsksAgainAfterShowing)
{
    Enable(AdsMgr::ZONE_TICKETS, 1);
    EXPECT_FALSE(m_mgr.CanShowAd(AdsMgr::ZONE_TICKETS));
    MakeAvailable();
    ASSERT_TRUE(m_mgr.CanShowAd(AdsMgr::ZONE_TICKETS));
    // Drops the request made by MakeAvailable, so that the list below holds only what ShowAd
    // causes.
    m_controller.ClearCalls();
    SCounter rewards;
    TEventListener<AdsMgr*> reward;
    // ConnectOnce drops the connection with the first reward, which is why the listener is no
    // longer connected at the end.
    reward.ConnectOnce(m_mgr.OnAdRewarded, &rewards, &SCounter::On);
    m_mgr.ShowAd(AdsMgr::ZONE_TICKETS);
    EXPECT_EQ(m_controller.GetCalls(), (std::vector<std::string>{"ShowAd b83d05c7", "CheckAdAvailable b83d05c7"}));
    m_controller.Pump();
    EXPECT_EQ(rewards.n, 1);
    EXPECT_FALSE(reward.IsConnected());
}

struct SRuleCase
{
    const char* szName;
    // Chooses which limits the test sets at all; a level or session count without its flag must
    // not matter.
    int nFlagsToSet; // of AdsMgr::ERuleFlag
    int nLevel;
    int nSessions;
    int32_t nLastShownAgo; // seconds, or -1 for no stored time
    bool bCanShow;
};

// The limits set by the test are level 5, 3 sessions and 300 seconds. Level 4 fails and 5 passes,
// 2 sessions fail and 3 pass, and an ad shown 100 seconds ago blocks while one from 600 seconds
// ago does not. In the last case the level passes but 2 sessions are too few, so one failing limit
// is enough to refuse.
const SRuleCase kRuleCases[] = {
    {"NoFlagsPass", 0, 1, 1, -1, true},
    {"LevelTooLow", AdsMgr::FLAG_LEVEL, 4, 1, -1, false},
    {"LevelReached", AdsMgr::FLAG_LEVEL, 5, 1, -1, true},
    {"TooFewSessions", AdsMgr::FLAG_SESSIONS, 1, 2, -1, false},
    {"EnoughSessions", AdsMgr::FLAG_SESSIONS, 1, 3, -1, true},
    {"ZoneShownRecently", AdsMgr::FLAG_SECONDS, 1, 1, 100, false},
    {"ZoneShownLongAgo", AdsMgr::FLAG_SECONDS, 1, 1, 600, true},
    {"MissingTimeCountsAsZero", AdsMgr::FLAG_SECONDS, 1, 1, -1, true},
    {"EveryFlagMustPass", AdsMgr::FLAG_LEVEL | AdsMgr::FLAG_SESSIONS, 5, 2, -1, false},
};

class AdsMgrRuleTest : public AdsMgrTest, public testing::WithParamInterface<SRuleCase>
{
};

TEST_P(AdsMgrRuleTest, AppliesTheZoneRule)
{
    const SRuleCase& c = GetParam();
    Enable(AdsMgr::ZONE_MATCH, 0);
    if (c.nFlagsToSet & AdsMgr::FLAG_LEVEL)
        m_mgr.SetMinLevel(AdsMgr::ZONE_MATCH, 5);
    if (c.nFlagsToSet & AdsMgr::FLAG_SESSIONS)
        m_mgr.SetMinSessions(AdsMgr::ZONE_MATCH, 3);
    if (c.nFlagsToSet & AdsMgr::FLAG_SECONDS)
        m_mgr.SetTimeInterval(AdsMgr::ZONE_MATCH, 300.0f);
    // Without a stored time the key stays missing and counts as zero, which lies far more than 300
    // seconds back. The key is "timeShownAd" followed by the zone's name.
    if (c.nLastShownAgo >= 0)
        m_pDefaults->SetInt("timeShownAdmatch", m_time.nTime - c.nLastShownAgo);
    m_nLevel = c.nLevel;
    m_nSessions = c.nSessions;
    EXPECT_EQ(m_mgr.CanShowAd(AdsMgr::ZONE_MATCH), c.bCanShow);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsMgrRuleTest, testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(AdsMgrTest, OnlyARuleWithAPauseStoresItsTime)
{
    Enable(AdsMgr::ZONE_MATCH, 0);
    m_mgr.ShowAd(AdsMgr::ZONE_MATCH);
    // -5 is a default that no stored time would equal, so getting it back shows that nothing was
    // written.
    EXPECT_EQ(m_pDefaults->GetInt("timeShownAdmatch", -5), -5);
    m_mgr.SetTimeInterval(AdsMgr::ZONE_MATCH, 10.0f);
    m_mgr.ShowAd(AdsMgr::ZONE_MATCH);
    EXPECT_EQ(m_pDefaults->GetInt("timeShownAdmatch", -5), m_time.nTime);
}

TEST_F(AdsMgrTest, ZonesFromFourOnShareOneRule)
{
    EXPECT_EQ(AdsMgr::GetZoneName(4), "");
    EXPECT_EQ(AdsMgr::GetZoneName(7), "");
    EXPECT_EQ(AdsMgr::GetZoneName(2), "tickets");
    m_mgr.SetHitsBeforeAd(4, 2);
    // Both numbers must lead to the same rule object, so a limit set through zone 4 also holds for
    // zone 5.
    EXPECT_EQ(m_mgr.FindRule(5), m_mgr.FindRule(4));
    EXPECT_EQ(m_mgr.FindRule(5)->nHitsBeforeAd, 2);
}

TEST_F(AdsMgrTest, PollsForAnAdEverySixtySeconds)
{
    m_mgr.Update(59.0f);
    EXPECT_TRUE(m_controller.GetCalls().empty());
    m_mgr.Update(1.0f);
    EXPECT_EQ(m_controller.GetCalls(), std::vector<std::string>{"CheckAdAvailable b83d05c7"});
    SCounter available;
    TEventListener<AdsMgr*> listener;
    // Connecting after the request is early enough, because the answer is delivered by the Pump
    // below.
    listener.Connect(m_mgr.OnAdAvailable, &available, &SCounter::On);
    m_controller.Pump();
    EXPECT_EQ(available.n, 1);
}

TEST(AdsMgrInitTest, WithoutAnAdsObjectItIsNotOk)
{
    AdsMgr mgr;
    mgr.SetRuleKind(AdsMgr::ZONE_MATCH, 0);
    // Init refuses a null ads object, and the rule set before it cannot be found afterwards.
    EXPECT_FALSE(mgr.Init(nullptr));
    EXPECT_FALSE(mgr.IsOk());
    EXPECT_EQ(mgr.FindRule(AdsMgr::ZONE_MATCH), nullptr);
}
} // namespace

namespace
{
TEST(AdsMgrProgressTest, WithoutAGameTheLevelRuleWaits)
{
    RecordTest::CFakeServerInfo time;
    Ads_linux ads;
    AdsMgr mgr;
    ASSERT_TRUE(mgr.Init(&ads));
    mgr.SetRuleKind(AdsMgr::ZONE_MATCH, 0);
    mgr.SetZoneEnabled(AdsMgr::ZONE_MATCH, true);
    // No player progress was set, so the level stays below a minimum of 1 but satisfies a minimum
    // of 0.
    mgr.SetMinLevel(AdsMgr::ZONE_MATCH, 1);
    EXPECT_FALSE(mgr.CanShowAd(AdsMgr::ZONE_MATCH));
    mgr.SetMinLevel(AdsMgr::ZONE_MATCH, 0);
    EXPECT_TRUE(mgr.CanShowAd(AdsMgr::ZONE_MATCH));
}
} // namespace
