#include "classes/client/system/platform/linux/AppController.h"

#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/support/TestSupport.h"

namespace
{
// A global, so that the callbacks can reach it without capturing anything. It outlives each test's
// fixture.
std::vector<std::string> g_reports;

void Record(const std::string& strReport)
{
    g_reports.push_back(strReport);
}

class AppControllerTest : public testing::Test
{
protected:
    AppControllerTest()
    {
        // GoogleTest builds a new fixture for each test, but the list is shared: without this,
        // reports of an earlier test would show up here.
        g_reports.clear();
        m_controller.SetSessionStartedCallback([] { Record("session"); });
        m_controller.SetGameConfigurationReceivedCallback([] { Record("configuration"); });
        m_controller.SetAdAvailableCallback([] { Record("available"); });
        m_controller.SetAdWillCloseCallback([] { Record("close"); });
        m_controller.SetAdRewardedCallback([] { Record("reward"); });
        m_controller.SetPauseCallback([](bool bPause) { Record(bPause ? "pause" : "resume"); });
        m_controller.SetAgeVerificationCallback([](bool bMet) { Record(bMet ? "age met" : "age not met"); });
        // The last argument is left out of the report, so a purchase reads as its first id and its
        // result, such as "tx tx-2 2".
        m_controller.SetTxVerificationCallback([](int nVerified, const std::string& strTx, const std::string&)
                                               { Record("tx " + strTx + " " + std::to_string(nVerified)); });
    }

    AppController m_controller;
};

TEST_F(AppControllerTest, RefIsNullBeforeLaunch)
{
    EXPECT_EQ(AppController::Ref(), nullptr);
    AppController::SetRef(&m_controller);
    EXPECT_EQ(AppController::Ref(), &m_controller);
    // The reference is static while m_controller dies with the fixture; left set, it would dangle
    // into the next test.
    AppController::SetRef(nullptr);
}

TEST_F(AppControllerTest, ReportsArriveOnThePumpInOrder)
{
    EXPECT_TRUE(m_controller.AgeVerificationPending());
    m_controller.ShowVerifyAgePopup();
    m_controller.CheckAdAvailable("b83d05c7");
    m_controller.ShowAd("b83d05c7");
    EXPECT_TRUE(g_reports.empty());
    EXPECT_FALSE(m_controller.IsThereAvailableAd());
    m_controller.Pump();
    // ShowAd alone gives the last two reports, and the reward comes before the close.
    EXPECT_EQ(g_reports, (std::vector<std::string>{"age met", "available", "reward", "close"}));
    EXPECT_FALSE(m_controller.AgeVerificationPending());
    EXPECT_TRUE(m_controller.AgeVerified());
    EXPECT_TRUE(m_controller.IsThereAvailableAd());
    EXPECT_EQ(m_controller.GetCalls(),
              (std::vector<std::string>{"ShowVerifyAgePopup", "CheckAdAvailable b83d05c7", "ShowAd b83d05c7"}));
}

TEST_F(AppControllerTest, WithoutAnAdTheShowStillCloses)
{
    m_controller.GetStandInConfig().adAvailable = false;
    m_controller.CheckAdAvailable("b83d05c7");
    m_controller.ShowAd("b83d05c7");
    m_controller.Pump();
    // Neither "available" nor "reward" is reported, but the close is, so a caller that waits for
    // the ad to end still goes on.
    EXPECT_EQ(g_reports, std::vector<std::string>{"close"});
    EXPECT_FALSE(m_controller.IsThereAvailableAd());
}

TEST_F(AppControllerTest, AnAvailabilityAnswerWithAnErrorChangesNothing)
{
    // The second argument is the error: with 3, even a true answer leaves the ad unavailable.
    m_controller.OnAdAvailability(true, 3);
    m_controller.OnAdAvailability(false, 0);
    EXPECT_TRUE(g_reports.empty());
    EXPECT_FALSE(m_controller.IsThereAvailableAd());
}

TEST_F(AppControllerTest, OnlyExactlyOneActivatesTheOffersWall)
{
    CLogCapture log;
    m_controller.ShowOffers(1);
    m_controller.Pump();
    EXPECT_TRUE(m_controller.AreOffersActive());
    EXPECT_TRUE(m_controller.IsShowingOffer());
    // A value other than 1 does more than fail to open the wall: it closes the one opened above
    // and resumes the game.
    m_controller.ShowOffers(2);
    m_controller.Pump();
    EXPECT_FALSE(m_controller.AreOffersActive());
    EXPECT_FALSE(m_controller.IsShowingOffer());
    EXPECT_EQ(g_reports, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"INFO: pauseDrawing", "INFO: restartDrawing"}));
}

TEST_F(AppControllerTest, TheRemoteConfigurationIsNoneByDefault)
{
    m_controller.InitAdMediation();
    m_controller.Pump();
    // Without a remote configuration the session is reported alone; "configuration" follows only
    // when one was loaded.
    EXPECT_EQ(g_reports, std::vector<std::string>{"session"});
    EXPECT_FALSE(m_controller.HasGameConfiguration());
    std::string strValue;
    EXPECT_FALSE(m_controller.GetConfigValue("Ad_Global_Seconds_Between_Ads", strValue));
}

TEST_F(AppControllerTest, PurchasesAreAnsweredWithTheScriptedVerification)
{
    m_controller.RegisterInAppPurchase("tx-1", "tx-0");
    // Set after tx-1 is registered but before the pump. As tx-1 still reports -1, the result is
    // fixed at registration, not when it is delivered.
    m_controller.GetStandInConfig().txVerification = 2;
    m_controller.RegisterInAppPurchase("tx-2", "tx-2");
    m_controller.Pump();
    EXPECT_EQ(g_reports, (std::vector<std::string>{"tx tx-1 -1", "tx tx-2 2"}));
}

TEST_F(AppControllerTest, ReadsItsFileAndSkipsBadValues)
{
    const std::filesystem::path bundle = TestSupport::MakeTempDir("standins");
    std::filesystem::create_directories(bundle / "server");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load. Two values have the wrong type: a number given as text and a remote value given as a
    // number.
    std::ofstream(bundle / AppController::kConfigPath)
        << R"({"ageGate":"notMet","adAvailable":false,"txVerification":"1",
              "remoteConfiguration":{"Ad_Global_Seconds_Between_Ads":"120","bad":3}})";
    CKeloPlatformPaths::SetBundleDir(bundle);
    CLogCapture log;
    EXPECT_TRUE(m_controller.LoadStandInConfig());
    // The directory is static state, so it is reset at once to keep later tests from reading this
    // folder.
    CKeloPlatformPaths::SetBundleDir({});
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "WARN: AppController::LoadStandInConfig(): \"txVerification\" is not a number: its default is used",
                  "WARN: AppController::LoadStandInConfig(): a remote value that is not text is skipped"}));
    const AppController::SStandInConfig& config = m_controller.GetStandInConfig();
    // The text "1" is not converted: the default -1 stays, while the good values beside it are
    // still taken.
    EXPECT_EQ(config.txVerification, -1);
    EXPECT_FALSE(config.adAvailable);
    m_controller.ShowVerifyAgePopup();
    m_controller.InitAdMediation();
    m_controller.Pump();
    EXPECT_EQ(g_reports, (std::vector<std::string>{"age not met", "session", "configuration"}));
    std::string strValue;
    EXPECT_TRUE(m_controller.GetConfigValue("Ad_Global_Seconds_Between_Ads", strValue));
    EXPECT_EQ(strValue, "120");
    EXPECT_EQ(m_controller.GetConfigKeys(), std::vector<std::string>{"Ad_Global_Seconds_Between_Ads"});
}

TEST_F(AppControllerTest, AMissingFileKeepsTheDefaults)
{
    CKeloPlatformPaths::SetBundleDir(TestSupport::MakeTempDir("nostandins"));
    CLogCapture log;
    EXPECT_FALSE(m_controller.LoadStandInConfig());
    CKeloPlatformPaths::SetBundleDir({});
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"ERROR: AppController::LoadStandInConfig(): no JSON object in "
                                                    "server/StandInServices.json: defaults used"});
    EXPECT_EQ(m_controller.GetStandInConfig().ageGate, "met");
}

TEST_F(AppControllerTest, TheShippedFileHasSecureLegalPages)
{
    CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
    EXPECT_TRUE(m_controller.LoadStandInConfig());
    CKeloPlatformPaths::SetBundleDir({});
    for (const std::string& strUrl :
         {m_controller.TermsOfServiceUrl(), m_controller.PrivacyPolicyUrl(), m_controller.EulaUrl()})
        EXPECT_EQ(strUrl.rfind("https://", 0), 0u) << strUrl;
    EXPECT_FALSE(m_controller.GetStandInConfig().hasRemoteConfiguration);
}
} // namespace
