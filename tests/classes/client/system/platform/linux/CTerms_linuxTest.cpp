#include "classes/client/system/platform/linux/CTerms_linux.h"

#include "classes/common/IGameAgeCheck.h"

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/classes/client/system/platform/linux/StandInFixture.h"

namespace
{
class CTerms_linuxTest : public CStandInFixture
{
protected:
    // The base class is built first, so m_pNativeUI already exists when the terms take its raw
    // pointer.
    CTerms_linuxTest() : m_terms(m_pNativeUI.get())
    {
        m_controller.GetStandInConfig().termsOfServiceUrl = "https://legal.example/terms";
        // A plain http address, which gives the https rule something to refuse.
        m_controller.GetStandInConfig().privacyPolicyUrl = "http://legal.example/privacy";
        CTerms::SetInstance(&m_terms);
    }

    CTerms_linux m_terms;
};

TEST_F(CTerms_linuxTest, TwoChecksBeforeTheAnswerShareOneResult)
{
    EXPECT_TRUE(m_terms.IsOk());
    EXPECT_TRUE(m_terms.IsAgeVerificationPending());
    CResultCapture first;
    CResultCapture second;
    CKeloLatentResult* pFirst = m_terms.VerifyAge();
    first.Listen(pFirst);
    CKeloLatentResult* pSecond = m_terms.VerifyAge();
    second.Listen(pSecond);
    // A check that is still open is joined, not replaced: the popup is requested twice, but both
    // callers wait on one result and one Pump() finishes both.
    EXPECT_EQ(pFirst, pSecond);
    EXPECT_EQ(m_controller.GetCalls(), (std::vector<std::string>{"ShowVerifyAgePopup", "ShowVerifyAgePopup"}));
    m_controller.Pump();
    EXPECT_TRUE(first.Done());
    EXPECT_TRUE(second.Done());
    EXPECT_FALSE(m_terms.IsAgeVerificationPending());
    EXPECT_TRUE(m_terms.IsAgeVerified());
    EXPECT_FALSE(IGameAgeCheck::Get().IsAgeVerificationPending());
}

TEST_F(CTerms_linuxTest, AnUnmetAgeFailsTheResult)
{
    m_controller.GetStandInConfig().ageGate = "notMet";
    CResultCapture verified;
    verified.Listen(m_terms.VerifyAge());
    m_controller.Pump();
    // An unmet age is an answer too: the result fails with -1 and the check is no longer pending,
    // but the age stays unverified.
    EXPECT_TRUE(verified.Failed(-1));
    EXPECT_FALSE(m_terms.IsAgeVerificationPending());
    EXPECT_FALSE(IGameAgeCheck::Get().IsAgeVerified());
}

TEST_F(CTerms_linuxTest, AnAnswerWithoutACheckLeavesTheResultDone)
{
    m_controller.OnAgeCriteria(true);
    CResultCapture verified;
    // With the "silent" gate no answer follows the popup, so the check stays open until the direct
    // call below. The answer given before the check must not finish it early.
    m_controller.GetStandInConfig().ageGate = "silent";
    verified.Listen(m_terms.VerifyAge());
    EXPECT_EQ(verified.nCalls, 0);
    m_controller.OnAgeCriteria(true);
    EXPECT_TRUE(verified.Done());
}

TEST_F(CTerms_linuxTest, TheRealNameFlagOnlyTurnsOn)
{
    EXPECT_FALSE(m_terms.IsNameRealSensitive());
    m_controller.GetStandInConfig().nameIsRealSensitive = true;
    m_controller.ShowVerifyAgePopup();
    m_controller.Pump();
    EXPECT_TRUE(m_terms.IsNameRealSensitive());
    m_controller.ShowVerifyAgePopup();
    // The setting is false again when the second answer is delivered, yet a flag once set stays
    // set.
    m_controller.GetStandInConfig().nameIsRealSensitive = false;
    m_controller.Pump();
    EXPECT_TRUE(m_terms.IsNameRealSensitive());
}

TEST_F(CTerms_linuxTest, LegalPagesOpenInTheBrowserOnlyOverHttps)
{
    CLogCapture log;
    m_terms.OpenTermsOfService();
    m_terms.OpenPrivacyPolicy();
    m_terms.OpenEula();
    EXPECT_EQ(m_opened, std::vector<std::string>{"https://legal.example/terms"});
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"WARN: CTerms_linux::OpenPrivacyPolicy(): not an https address: nothing opened",
                                        "WARN: CTerms_linux::OpenEula(): not an https address: nothing opened"}));
}

TEST_F(CTerms_linuxTest, TheOffersWallPausesTheGameThroughTheCallback)
{
    // The list is static so that the callback can reach it without a capture. It outlives the test
    // body, hence the clear() before use.
    static std::vector<bool> s_pauses;
    s_pauses.clear();
    m_terms.SetPauseCallback([](bool bPause) { s_pauses.push_back(bPause); });
    m_terms.ShowOffers(true);
    // The offers already count as active before the pump; showing them, and the pause, is checked
    // once the controller has answered.
    EXPECT_TRUE(m_terms.AreOffersActive());
    m_controller.Pump();
    EXPECT_TRUE(m_terms.IsShowingOffer());
    m_terms.ShowOffers(false);
    m_controller.Pump();
    EXPECT_FALSE(m_terms.IsShowingOffer());
    EXPECT_EQ(s_pauses, (std::vector<bool>{true, false}));
}

TEST(CTermsWithoutControllerTest, ACallbackWithoutTermsIsIgnored)
{
    // Without a terms object the static callbacks have nowhere to store an answer, so they must
    // return quietly and the age must still read as unverified.
    CTerms::SetInstance(nullptr);
    CTerms_linux::OnAgeVerificationCallback(true);
    CTerms_linux::OnNameIsRealSensitiveCallback();
    EXPECT_FALSE(IGameAgeCheck::Get().IsAgeVerified());
}
} // namespace
