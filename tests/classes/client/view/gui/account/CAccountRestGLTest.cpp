#include "BrevCore/brevcore/BrevDiag.h"
#include "classes/client/view/gui/account/CChangePasswordPopup.h"
#include "classes/client/view/gui/account/CChangePopup.h"
#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/common/IGameSettings.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/account/AccountTestSupport.h"
#include "tests/classes/client/view/gui/account/LoopbackAccounts.h"

namespace
{
constexpr const char* kAddress = "rest.player@example.com";
constexpr const char* kPassword = "Loop#4321";

// The account popups on the REST back end against the loopback peer.
class CAccountRestGLTest : public account_test::AccountGLTest
{
protected:
    static void SetUpTestSuite()
    {
        ms_pLoopback = std::make_unique<CLoopbackServer>();
        ASSERT_TRUE(ms_pLoopback->Start()) << ms_pLoopback->Error();
    }
    static void TearDownTestSuite() { ms_pLoopback.reset(); }
    void ChooseBackEnd() override { CStartupRestGLTest::UseLoopback(Loopback(), m_config); }
    void TearDown() override
    {
        CStartupRestGLTest::LeaveLoopback();
        AccountGLTest::TearDown();
    }
    static CLoopbackServer& Loopback() { return *ms_pLoopback; }

    static std::string MailedCode(const std::string& strAddress)
    {
        return loopback_accounts::MailedCode(Loopback(), strAddress);
    }
    // The peer's answer to an e-mail login, as another device would send it: 201 with a session, 401 refused.
    static long LoginStatus(const std::string& strAddress, const std::string& strPassword)
    {
        return loopback_accounts::LoginStatus(Loopback(), CStartupRestGLTest::kAppID, "email", strAddress, strPassword);
    }
    // A fault rule for this user's requests under the given tail ("/auth/email").
    static std::string UserRule(const char* szTail, const char* szAction)
    {
        return std::string("{\"method\":\"PUT\",\"times\":0,\"path\":\"/v1/users/") + User().id + szTail + "\"," +
               szAction + "}";
    }
    // A registration on the popups up to its confirmation, the mailed code typed with the password.
    CConfirmRegisterPopup* ConfirmTyped(const std::string& strAddress)
    {
        CConfirmRegisterPopup* pConfirm = OpenConfirm(strAddress);
        if (pConfirm != nullptr)
            Type(pConfirm, MailedCode(strAddress), kPassword, kPassword);
        return pConfirm;
    }
    // The change popup on top, the nick typed and accepted.
    CChangePopup* AcceptNick(const std::string& strNick)
    {
        CChangePopup::TPopupInitInfo info;
        info.nick = Main().GetNick();
        m_pNickResult = CChangePopup::Show(info);
        Settle();
        CChangePopup* pNick = TopAs<CChangePopup>();
        if (pNick == nullptr)
            return nullptr;
        pNick->GetNickInput()->SetText(strNick);
        pNick->OnAccept();
        return pNick;
    }
    // The address registered on the peer with kPassword, through the back end's own calls.
    void RegisterOnThePeer(const std::string& strAddress)
    {
        KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
        CAwaitedCommand awaited;
        int nAnswer = -1;
        const auto note = [&nAnswer](bool bDone, CKeloLatentResult*) { nAnswer = bDone ? 1 : 0; };
        ASSERT_TRUE(awaited.Wait(pServer->SendValidationCodeToEmail(strAddress.c_str(), 0, "", "en"), note));
        Until([&nAnswer] { return nAnswer >= 0; });
        ASSERT_EQ(nAnswer, 1);
        nAnswer = -1;
        ASSERT_TRUE(awaited.Wait(
            pServer->SetUserEmailAuth(strAddress.c_str(), kPassword, MailedCode(strAddress).c_str()), note));
        Until([&nAnswer] { return nAnswer >= 0; });
        ASSERT_EQ(nAnswer, 1);
    }

    // Frames until the predicate holds, the player answering each connection-lost popup with its retry; false when
    // it never held.
    template <typename Predicate> bool RetryUntil(Predicate predicate)
    {
        for (int nRetries = 0; nRetries <= KeloServer::CKeloServer::kDefaultSendTries; ++nRetries)
        {
            if (!StepUntil([this, &predicate] { return predicate() || ConnectionLostUp(); }))
                return false;
            if (predicate())
                return true;
            m_view.CloseError();
        }
        return StepUntil(predicate);
    }
    // The last connection-lost popup of a request given up, answered.
    void CloseConnectionLost()
    {
        if (ConnectionLostUp())
            m_view.CloseError();
        Settle();
    }
    bool ConnectionLostUp() const
    {
        return !m_view.shown.empty() && m_view.shown.back() == "error:" + L("##IDS_CONNECTION_LOST##") &&
               m_view.error.GetState() == CKeloLatentObject::STATE_PENDING;
    }

    CChangePopup::TResult* m_pNickResult = nullptr;
    static inline std::unique_ptr<CLoopbackServer> ms_pLoopback;
};

struct LostCase
{
    const char* name;
    const char* action; // the fault rule's action, on every matching request; a dropped connection is retried by
                        // the player until the back end gives up
};

const LostCase kLostCases[] = {
    {"Refused", R"("action":"status","status":409)"},
    {"Dropped", R"("action":"drop")"},
};

class CRegistrationLostRestGLTest : public CAccountRestGLTest, public ::testing::WithParamInterface<LostCase>
{
};

// A confirmation the peer refuses or never answers stores nothing as registered: the popup stays with the
// registration pending, no gift, input released; the same code then goes through.
TEST_P(CRegistrationLostRestGLTest, StoresNothingAndTheSameCodeWorksAfter)
{
    CConfirmRegisterPopup* pConfirm = ConfirmTyped(kAddress);
    ASSERT_NE(pConfirm, nullptr);
    const int32_t nGems = Player().GetPremium();
    ASSERT_TRUE(Loopback().AddRule(UserRule("/auth/email", GetParam().action)));
    const int nBlocks = Blocks();
    pConfirm->OnAccept();
    ASSERT_TRUE(RetryUntil([] { return ErrorPopup() != nullptr; }));
    CloseConnectionLost();
    EXPECT_EQ(Blocks(), nBlocks);
    EXPECT_EQ(TakeError(), "Unknown Error");
    EXPECT_EQ(TopAs<CConfirmRegisterPopup>(), pConfirm);
    EXPECT_EQ(Store().GetString("emailConfirmationPending", ""), kAddress);
    EXPECT_FALSE(Store().HasKey("email"));
    EXPECT_EQ(User().authentications.count("email"), 0u);
    EXPECT_NE(User().custom["credentialsApproved"], "true");
    EXPECT_EQ(Player().GetPremium(), nGems);
    EXPECT_EQ(CConfirmRegisterPopup::GetResult()->GetState(), CKeloLatentObject::STATE_PENDING);
    EXPECT_EQ(LoginStatus(kAddress, kPassword), 401);

    ASSERT_TRUE(Loopback().ClearRules());
    Confirm(pConfirm);
    Until([] { return TopAs<CLoginBasicPopup>() != nullptr; });
    EXPECT_EQ(Text(TopAs<CLoginBasicPopup>()->GetText()), L("##IDS_VALIDATION_OK##"));
    EXPECT_EQ(Store().GetString("email", ""), kAddress);
    EXPECT_EQ(LoginStatus(kAddress, kPassword), 201);
}

INSTANTIATE_TEST_SUITE_P(Account, CRegistrationLostRestGLTest, ::testing::ValuesIn(kLostCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CNickLostRestGLTest : public CAccountRestGLTest, public ::testing::WithParamInterface<LostCase>
{
};

// A nick whose save the peer refuses or never answers keeps the old nick and says so; the popup stays, input
// released, and the next try saves it.
TEST_P(CNickLostRestGLTest, KeepsTheOldNickAndTheNextTrySaves)
{
    const std::string strOld = Main().GetNick();
    ASSERT_TRUE(
        Loopback().AddRule(std::string(R"({"method":"PUT","path":"/v1/batch","times":0,)") + GetParam().action + "}"));
    CChangePopup* pNick = AcceptNick("Loopnick");
    ASSERT_NE(pNick, nullptr);
    ASSERT_TRUE(RetryUntil([] { return TopAs<CBasicPopup>() != nullptr; }));
    CloseConnectionLost();
    CBasicPopup* pError = TopAs<CBasicPopup>();
    EXPECT_EQ(Text(pError->GetText()), L("##IDS_CHANGENICK_COMMAND_FAILED##"));
    EXPECT_EQ(Main().GetNick(), strOld);
    EXPECT_FALSE(Main().IsNickChanged());
    EXPECT_EQ(Blocks(), 0);
    std::string strStored;
    ASSERT_TRUE(Loopback().Control("GET", "entities/plain/mainData", "", &strStored));
    EXPECT_EQ(strStored.find("Loopnick"), std::string::npos);
    pError->OnAccept();
    Settle();
    EXPECT_EQ(TopAs<CChangePopup>(), pNick);
    EXPECT_EQ(m_pNickResult->GetState(), CKeloLatentObject::STATE_PENDING);

    ASSERT_TRUE(Loopback().ClearRules());
    pNick->OnAccept();
    Until([] { return TopAs<CLoginBasicPopup>() != nullptr; });
    AcceptMessage();
    EXPECT_EQ(m_pNickResult->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(Main().GetNick(), "Loopnick");
    EXPECT_EQ(Blocks(), 0);
}

INSTANTIATE_TEST_SUITE_P(Account, CNickLostRestGLTest, ::testing::ValuesIn(kLostCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PeerRefusalCase
{
    const char* name;
    bool registeredBefore; // the address already holds an account: its code is refused
    const char* code;      // typed instead of the mailed one when set
    const char* rule;      // a fault rule on the confirmation, when set
    const char* error;
};

const PeerRefusalCase kPeerRefusals[] = {
    {"AddressTaken", true, nullptr, nullptr, "##IDS_CREATEACOUNT_ERROR_EMAIL_ALREADY_USED##"},
    {"WrongCode", false, "000000", nullptr, "##IDS_CHANGEPASSWORDWITHCODE_INCORRECT_CODE##"},
    {"ExpiredCode", false, nullptr, R"("action":"status","status":404)", "##IDS_VALIDATIONCODE_EXPIRED##"},
};

class CRegistrationRefusedRestGLTest : public CAccountRestGLTest, public ::testing::WithParamInterface<PeerRefusalCase>
{
};

// The peer's own refusals read as the popups tell them, the registration left pending or never started.
TEST_P(CRegistrationRefusedRestGLTest, ThePeersRefusalShowsItsError)
{
    const PeerRefusalCase& c = GetParam();
    if (c.registeredBefore)
    {
        RegisterOnThePeer(kAddress);
        CAccountCreatePopup* pCreate = OpenCreate();
        ASSERT_NE(pCreate, nullptr);
        SendCode(pCreate, kAddress);
        EXPECT_EQ(TakeError(), L(c.error));
        EXPECT_EQ(TopAs<CAccountCreatePopup>(), pCreate);
        EXPECT_EQ(Store().GetString("emailConfirmationPending", ""), "");
        return;
    }
    CConfirmRegisterPopup* pConfirm = ConfirmTyped(kAddress);
    ASSERT_NE(pConfirm, nullptr);
    if (c.code != nullptr)
        pConfirm->GetCodeInput()->SetText(c.code);
    if (c.rule != nullptr)
    {
        ASSERT_TRUE(Loopback().AddRule(UserRule("/auth/email", c.rule)));
    }
    Confirm(pConfirm);
    EXPECT_EQ(TakeError(), L(c.error));
    EXPECT_EQ(TopAs<CConfirmRegisterPopup>(), pConfirm);
    EXPECT_EQ(Store().GetString("emailConfirmationPending", ""), kAddress);
    EXPECT_EQ(LoginStatus(kAddress, kPassword), 401);
}

INSTANTIATE_TEST_SUITE_P(Account, CRegistrationRefusedRestGLTest, ::testing::ValuesIn(kPeerRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The peer's 403 for a wrong current password reads as such and changes nothing; the right one changes it, and
// the stored login of this address follows, so the address logs in with the new password only.
TEST_F(CAccountRestGLTest, AWrongCurrentPasswordIsRefusedThenTheChangeHolds)
{
    RegisterOnThePeer(kAddress);
    Service().SetCredentials({"email", kAddress, kPassword});
    CChangePasswordPopup::TResult* pResult = CChangePasswordPopup::Show(CChangePasswordPopup::TPopupInitInfo());
    Settle();
    CChangePasswordPopup* pPopup = TopAs<CChangePasswordPopup>();
    ASSERT_NE(pPopup, nullptr);
    for (const char* szCurrent : {"Wrong#999", kPassword})
    {
        pPopup->GetEmailInput()->SetText(kAddress);
        pPopup->GetCurrentInput()->SetText(szCurrent);
        pPopup->GetPasswordInput()->SetText("Fresh#777");
        pPopup->GetRepeatInput()->SetText("Fresh#777");
        const int nBlocks = Blocks();
        pPopup->OnAccept();
        Until([] { return ErrorPopup() != nullptr || TopAs<CLoginBasicPopup>() != nullptr; });
        Settle();
        EXPECT_EQ(Blocks(), nBlocks);
        if (szCurrent != kPassword)
        {
            EXPECT_EQ(TakeError(), L("##IDS_CHANGEPASSWORD_INVALID_OLD_PASSWORD##"));
            EXPECT_EQ(TopAs<CChangePasswordPopup>(), pPopup);
            EXPECT_EQ(LoginStatus(kAddress, kPassword), 201);
            EXPECT_EQ(Service().GetCredentials().strSecret, kPassword);
        }
    }
    ASSERT_NE(TopAs<CLoginBasicPopup>(), nullptr);
    AcceptMessage();
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(LoginStatus(kAddress, "Fresh#777"), 201);
    EXPECT_EQ(LoginStatus(kAddress, kPassword), 401);
    EXPECT_EQ(Service().GetCredentials().strType, "email");
    EXPECT_EQ(Service().GetCredentials().strIdentifier, kAddress);
    EXPECT_EQ(Service().GetCredentials().strSecret, "Fresh#777");
}

// A main record that carries the gift given before (saved to the peer) registers without a second gift, and
// nothing stays blocked.
TEST_F(CAccountRestGLTest, AMainRecordWithTheGiftGivenRegistersWithoutASecond)
{
    Main().SetInitialGems(true);
    int nSaved = -1;
    CAwaitedCommand save;
    ASSERT_TRUE(save.Wait(Service().SaveGame(true), [&nSaved](bool bDone, CKeloLatentResult*) { nSaved = bDone; }));
    Until([&nSaved] { return nSaved >= 0; });
    ASSERT_EQ(nSaved, 1);
    std::string strStored;
    ASSERT_TRUE(Loopback().Control("GET", "entities/plain/mainData", "", &strStored));
    EXPECT_NE(strStored.find("\"initialGems\":true"), std::string::npos) << strStored;

    CConfirmRegisterPopup* pConfirm = ConfirmTyped(kAddress);
    ASSERT_NE(pConfirm, nullptr);
    const int32_t nGems = Player().GetPremium();
    Confirm(pConfirm);
    Until([] { return TopAs<CLoginBasicPopup>() != nullptr; });
    EXPECT_EQ(Text(TopAs<CLoginBasicPopup>()->GetText()), L("##IDS_VALIDATION_OK##"));
    EXPECT_EQ(Player().GetPremium(), nGems);
    EXPECT_EQ(Store().GetString("email", ""), kAddress);
    AcceptMessage();
    if (TopAs<CChangePopup>() != nullptr)
        TopAs<CChangePopup>()->OnBack();
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(m_pCreateResult->GetState(), CKeloLatentObject::STATE_DONE);
}

// The game's log and the transport's diagnostics, captured together.
class CRestLogCapture : public CLogCapture
{
public:
    CRestLogCapture()
    {
        {
            const std::lock_guard<std::mutex> lock(Mutex());
            DiagLines().clear();
        }
        BrevCoreLib::setDiagSink(&CRestLogCapture::Diag);
    }
    ~CRestLogCapture() { BrevCoreLib::setDiagSink(nullptr); }
    std::vector<std::string> AllLines() const
    {
        std::vector<std::string> lines = Lines();
        const std::lock_guard<std::mutex> lock(Mutex());
        lines.insert(lines.end(), DiagLines().begin(), DiagLines().end());
        return lines;
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& DiagLines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Diag(const char* szLine)
    {
        const std::lock_guard<std::mutex> lock(Mutex());
        DiagLines().emplace_back(szLine);
    }
};

// Over a registration, a nick change and a password change on the peer, neither the game's log nor the
// transport's holds a typed password, the mailed code, a token or the address.
TEST_F(CAccountRestGLTest, TheLogHoldsNoPasswordCodeOrToken)
{
    CRestLogCapture log;
    CConfirmRegisterPopup* pConfirm = ConfirmTyped(kAddress);
    ASSERT_NE(pConfirm, nullptr);
    const std::string strCode = MailedCode(kAddress);
    ASSERT_FALSE(strCode.empty());
    Confirm(pConfirm);
    Until([] { return TopAs<CLoginBasicPopup>() != nullptr; });
    AcceptMessage();
    ASSERT_NE(TopAs<CChangePopup>(), nullptr);
    TopAs<CChangePopup>()->GetNickInput()->SetText("Lognick");
    TopAs<CChangePopup>()->OnAccept();
    Until([] { return TopAs<CLoginBasicPopup>() != nullptr; });
    AcceptMessage();
    ASSERT_EQ(City()->GetStackSize(), 1u);

    (void)CChangePasswordPopup::Show(CChangePasswordPopup::TPopupInitInfo());
    Settle();
    CChangePasswordPopup* pPopup = TopAs<CChangePasswordPopup>();
    ASSERT_NE(pPopup, nullptr);
    pPopup->GetEmailInput()->SetText(kAddress);
    pPopup->GetCurrentInput()->SetText(kPassword);
    pPopup->GetPasswordInput()->SetText("Fresh#777");
    pPopup->GetRepeatInput()->SetText("Fresh#777");
    pPopup->OnAccept();
    Until([] { return TopAs<CLoginBasicPopup>() != nullptr; });
    AcceptMessage();
    EXPECT_EQ(LoginStatus(kAddress, "Fresh#777"), 201);

    const std::string strSession = KeloServer::CKeloServer::GetInstance()->GetSessionToken();
    ASSERT_FALSE(strSession.empty());
    std::vector<std::string> secrets = {kPassword, "Fresh#777", strCode, kAddress, "rest.player", strSession};
    const std::string strStored = Service().GetCredentials().strSecret;
    if (!strStored.empty())
        secrets.push_back(strStored);
    const std::vector<std::string> lines = log.AllLines();
    ASSERT_FALSE(lines.empty());
    for (const std::string& strLine : lines)
        for (const std::string& strSecret : secrets)
            EXPECT_EQ(strLine.find(strSecret), std::string::npos) << strLine;
}
} // namespace
