#include "classes/client/system/platform/linux/CMetrics_linux.h"

#include "BrevCore/paymentsnative/SStoreTransaction.h"
#include "classes/common/SGameMetricDataEndSession.h"
#include "classes/common/SGameMetricDataInitSession.h"
#include "classes/common/SGameMetricDataLeagueFinished.h"
#include "classes/common/SGameMetricDataLeagueJoined.h"
#include "classes/common/SGameMetricDataLeagueMatchFinished.h"
#include "classes/common/SGameMetricDataLevelUp.h"
#include "classes/common/SGameMetricEvent.h"

#include <functional>
#include <memory>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/system/platform/linux/StandInFixture.h"

namespace
{
class CMetrics_linuxTest : public CStandInFixture
{
protected:
    CMetrics_linuxTest()
    {
        // The base fixture has already set the controller reference when m_metrics is built and
        // started here. EXPECT is used because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(m_metrics.Init());
        CMetrics::SetInstance(&m_metrics);
    }

    CMetrics_linux m_metrics;
};

TEST_F(CMetrics_linuxTest, EventsReachTheAnalyticsWithNullsForEmptyTexts)
{
    CLogCapture log;
    SGameMetricEvent("Ad Shown", "Zone", "match").Send();
    SGameMetricEvent plain("Tutorial Step");
    plain.AddIntParam("Step", 1);
    // Setting a parameter again replaces its value, so the event carries Step=2 and not two
    // entries.
    plain.AddIntParam("Step", 2);
    plain.Send();
    // An event goes out once: three Send() calls in this test leave two recorded events, and the
    // repeat adds no log line either.
    plain.Send();
    EXPECT_EQ(m_controller.GetCalls(),
              (std::vector<std::string>{"Event Ad Shown, Zone = match, vars = <none>",
                                        "Event Tutorial Step, <none> = <none>, vars = {Step=2}"}));
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"INFO: Event: Ad Shown, Zone = match, vars = <none>, error: 0",
                                        "INFO: Event: Tutorial Step, <none> = <none>, vars = {Step = 2}, error: 0"}));
}

// One metric record and the event text it should become. The record is built by a function because
// the cases need different derived types, and a null szEvent means that nothing may be recorded.
struct SKindCase
{
    const char* szName;
    std::function<std::unique_ptr<Metrics::SMetricData>()> make;
    const char* szEvent;
};

const SKindCase kKindCases[] = {
    {"InitSession", [] { return std::make_unique<SGameMetricDataInitSession>("u"); },
     "Event initSession, <none> = <none>, vars = {level=0,xp=0}"},
    {"EndSession", [] { return std::make_unique<SGameMetricDataEndSession>("u"); },
     "Event endSession, sessionLength = 0, vars = <none>"},
    {"LeagueJoined", [] { return std::make_unique<SGameMetricDataLeagueJoined>(false, "u"); },
     "Event leagueJoined, created = false, vars = <none>"},
    {"LeagueFinished",
     []
     {
         // With no rows there is no name and value to report, and the event shows the dashes
         // instead.
         return std::make_unique<SGameMetricDataLeagueFinished>(
             std::vector<SGameMetricDataLeagueFinished::SLeagueRow>{}, "u");
     },
     "Event leagueFinished, --- = ---, vars = <none>"},
    {"LeagueMatchFinished",
     []
     {
         // Scores and bot flags become the variables: local {2, false} gives localScore=2 and
         // localIsBot=0, visitor {1, true} gives visitorScore=1 and visitorIsBot=1. The side names
         // "a" and "" do not appear in the event.
         return std::make_unique<SGameMetricDataLeagueMatchFinished>(
             SGameMetricDataLeagueMatchFinished::SSide{"a", 2, false},
             SGameMetricDataLeagueMatchFinished::SSide{"", 1, true}, "u");
     },
     "Event matchFinished, <none> = <none>, vars = {localIsBot=0,localScore=2,visitorIsBot=1,visitorScore=1}"},
    {"LevelUp", [] { return std::make_unique<SGameMetricDataLevelUp>(4, "u"); },
     "Event levelUp, levelReached = 4, vars = <none>"},
    {"OtherKind", [] { return std::make_unique<Metrics::SMetricData>("x", "u", 11); }, nullptr},
};

class CMetricsKindTest : public CMetrics_linuxTest, public testing::WithParamInterface<SKindCase>
{
};

TEST_P(CMetricsKindTest, SendsTheEventOfTheRecordsKind)
{
    CLogCapture log;
    // The record is a temporary that is gone after this statement, so the checks below rely only
    // on what was recorded during the call.
    m_metrics.TrackMetric(*GetParam().make());
    if (GetParam().szEvent)
        EXPECT_EQ(m_controller.GetCalls(), std::vector<std::string>{GetParam().szEvent});
    else
        EXPECT_TRUE(m_controller.GetCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CMetricsKindTest, testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(CMetrics_linuxTest, APurchaseIsListedOnceAndItsAnswerReported)
{
    BrevCoreLib::SStoreTransaction transaction;
    transaction.transactionId = "tx-1";
    transaction.state = BrevCoreLib::SStoreTransaction::Purchased;
    CMetrics_linux::OnPaymentsCb(transaction);
    // The repeated callback reaches the controller again, but the pending list keeps one entry per
    // transaction id.
    CMetrics_linux::OnPaymentsCb(transaction);
    EXPECT_EQ(CMetrics_linux::GetPendingVerifications(), std::vector<std::string>{"tx-1"});
    EXPECT_EQ(m_controller.GetCalls(), (std::vector<std::string>{"InAppPurchase tx-1", "InAppPurchase tx-1"}));
    m_controller.ClearCalls();
    // An answer for an id that is not pending sends no event and leaves tx-1 waiting.
    CMetrics_linux::OnTxVerifiedCb(2, "tx-unknown", "");
    EXPECT_TRUE(m_controller.GetCalls().empty());
    // Pump() delivers the controller's own answer. Two purchases were recorded, yet one event
    // follows, because the first answer takes tx-1 off the pending list.
    m_controller.Pump();
    EXPECT_EQ(m_controller.GetCalls(),
              std::vector<std::string>{"Event IAP Verification, Unverified = tx-1, vars = <none>"});
    EXPECT_TRUE(CMetrics_linux::GetPendingVerifications().empty());
}

struct SVerdictCase
{
    int nVerified;
    const char* szVerdict;
};

TEST_F(CMetrics_linuxTest, TheVerdictFollowsTheAnswer)
{
    // Only 1 counts as valid and -1 as unverified; 0 and 2 both end as "Invalid".
    const SVerdictCase cases[] = {{-1, "Unverified"}, {0, "Invalid"}, {1, "Valid"}, {2, "Invalid"}};
    for (const SVerdictCase& c : cases)
    {
        BrevCoreLib::SStoreTransaction transaction;
        transaction.transactionId = "tx-" + std::to_string(c.nVerified);
        CMetrics_linux::OnPaymentsCb(transaction);
        // Drops the InAppPurchase entry, so that the list compared below holds the verdict alone.
        m_controller.ClearCalls();
        CMetrics_linux::OnTxVerifiedCb(c.nVerified, transaction.transactionId, "");
        EXPECT_EQ(m_controller.GetCalls(),
                  std::vector<std::string>{"Event IAP Verification, " + std::string(c.szVerdict) + " = " +
                                           transaction.transactionId + ", vars = <none>"});
    }
}

TEST_F(CMetrics_linuxTest, BalancesLevelsAndProductsGoToTheAnalytics)
{
    IGameMetrics& metrics = IGameMetrics::Get();
    metrics.SetBalance(1, 250);
    metrics.SetUserLevel(7);
    metrics.RequestProducts({"com.kelo.gems1", "com.kelo.gems2"});
    EXPECT_EQ(m_controller.GetCalls(),
              (std::vector<std::string>{"CurrencyBalance 1 250", "Level 7",
                                        "RegisterPurchaseList com.kelo.gems1 com.kelo.gems2"}));
    // Shutdown() returns false here even though it does stop the metrics, as the next check shows.
    EXPECT_FALSE(m_metrics.Shutdown());
    EXPECT_FALSE(m_metrics.IsStarted());
}
} // namespace
