#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "classes/client/system/CTerms.h"
#include "classes/client/view/gui/account/CAccountAssociatePopup.h"
#include "classes/client/view/gui/account/CAccountCreateLoginPasswordPopup.h"
#include "classes/client/view/gui/account/CAccountCreatePopup.h"
#include "classes/client/view/gui/account/CAccountMailConfirmPopup.h"
#include "classes/client/view/gui/account/CChangePasswordWithCodePopup.h"
#include "classes/client/view/gui/account/CChangePopup.h"
#include "classes/client/view/gui/account/CConfirmRegisterPopup.h"
#include "classes/client/view/gui/account/CForgotPasswordPopup.h"
#include "classes/client/view/gui/account/CLoginBasicPopup.h"
#include "classes/client/view/gui/account/CServerSlot.h"
#include "classes/client/view/gui/account/CUniverseJoinPopup.h"
#include "classes/client/view/gui/account/CUniverseSelectPopup.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "sg2d/cocoa/SGArray.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/account/LoopbackAccounts.h"
#include "tests/classes/client/view/gui/scenes/StartupSceneTestSupport.h"

using KeloServer::CKeloServer;

namespace
{
constexpr const char* kAddress = "owner@example.com";
constexpr const char* kPassword = "Owner#2468";
constexpr const char* kWrong = "Wrong#1357";
constexpr const char* kRenewed = "Renewed246"; // the code popup keeps letters and digits only

// An age check answering as the test sets it; nothing else is asked of it here.
class CAgeTerms : public CTerms
{
public:
    void SetPauseCallback(PauseCallback) override {}
    bool Init() override { return true; }
    bool IsOk() override { return true; }
    bool IsAgeVerificationPending() override { return bPending; }
    bool IsAgeVerified() override { return bVerified; }
    bool IsNameRealSensitive() override { return false; }
    void OpenTermsOfService() override {}
    void OpenPrivacyPolicy() override {}
    void OpenEula() override {}
    bool AreOffersActive() override { return false; }
    bool IsShowingOffer() override { return false; }
    void ShowOffers(bool) override {}
    void SetNameRealSensitive() override {}
    void ShowVerifyAgePopup() override {}
    bool bPending = false;
    bool bVerified = false;
};

// The start-up with the game's own popups on the REST back end against the loopback peer: the welcome screen, the
// association, the reset, the login and password, the e-mail confirmation.
class CAccountStartupRestGLTest : public CStartupRestGLTest
{
protected:
    void SetUp() override
    {
        CStartupRestGLTest::SetUp();
        CGameServiceView::Install();
        CStartupPopups::Install();
        CStartupPopups::SetWelcomeShown(true);
    }
    void TearDown() override
    {
        CTerms::SetInstance(nullptr);
        CStartupRestGLTest::TearDown();
        CStartupPopups::Uninstall();
        CGameServiceView::Uninstall();
    }
    // The error shown, then closed; "<none>" without one.
    static std::string TakeError()
    {
        CErrorPopup* pError = ErrorPopup();
        if (pError == nullptr)
            return "<none>";
        const std::string strText = pError->GetInfo().text;
        pError->OnAccept();
        return strText;
    }
    static int Blocks() { return CGameScene::GetRunning()->GetInputBlockCount(); }
    static std::string LoggedUser()
    {
        CKeloServer* pServer = CKeloServer::GetInstance();
        return pServer != nullptr && pServer->GetLoggedUser() != nullptr ? pServer->GetLoggedUser()->id : "";
    }
    // Runs until the result completes; true when it completed done.
    bool Settled(CKeloLatentResult* pResult)
    {
        CAwaitedCommand wait;
        int nAnswer = -1;
        return wait.Wait(pResult, [&nAnswer](bool bDone, CKeloLatentResult*) { nAnswer = bDone ? 1 : 0; }) &&
               RunUntil([&nAnswer] { return nAnswer >= 0; }) && nAnswer == 1;
    }
    // The peer's record of the logged user, read anew; empty when it cannot be read.
    KeloServer::CUserInfo ReadUser()
    {
        CKeloServer* pServer = CKeloServer::GetInstance();
        KeloServer::CUserInfo user;
        CAwaitedCommand wait;
        bool bEnded = false;
        const bool bWaiting =
            wait.Wait(pServer->GetUserInfo(LoggedUser()),
                      [&user, &bEnded](bool bDone, CKeloLatentResult* pRead)
                      {
                          bEnded = true;
                          if (bDone)
                              user = *static_cast<TKeloLatentResult<KeloServer::CUserInfo>*>(pRead)->GetResult();
                      });
        EXPECT_TRUE(bWaiting && RunUntil([&bEnded] { return bEnded; }));
        return user;
    }
    // The welcome screen of this start, Play not pressed yet.
    CUniverseJoinPopup* AwaitWelcome()
    {
        EXPECT_TRUE(RunUntil([] { return TopAs<CUniverseJoinPopup>() != nullptr || ErrorPopup() != nullptr; }));
        return TopAs<CUniverseJoinPopup>();
    }
    // Where a start stands: its step and its top layer.
    static std::string Where()
    {
        auto* pScene = dynamic_cast<CStartupScene*>(CGameScene::GetRunning());
        CSceneLayer* pTop = Top();
        return std::string("step ") + (pScene != nullptr ? pScene->GetStep() : "-") + ", top " +
               (pTop != nullptr ? typeid(*pTop).name() : "-") + ", error " +
               (ErrorPopup() ? ErrorPopup()->GetInfo().text : "-");
    }
    // Frames until the city runs, noting whether the welcome screen showed on the way.
    bool CityAgain(bool& bWelcomeSeen)
    {
        bWelcomeSeen = false;
        return RunUntil(
            [&bWelcomeSeen]
            {
                bWelcomeSeen = bWelcomeSeen || TopAs<CUniverseJoinPopup>() != nullptr;
                return CityRunning();
            });
    }
    // The game ends as the application ends it (saved), and a new start-up begins on the same device, or on
    // another one (a fresh data folder) when asked.
    void StartAgain(bool bOtherDevice = false)
    {
        TKeloLatentResult<bool>* pSave = m_service.SaveGame(true);
        ASSERT_TRUE(pSave == nullptr || RunUntil([pSave] { return pSave->IsReady(); }));
        (void)m_service.Shutdown();
        if (bOtherDevice)
            TestSupport::ResetUserDataHome();
        ASSERT_TRUE(m_service.Init());
        m_config.SetKeyValueStore(m_service.GetKeyValueStore());
        CStartupScene* pScene = CStartupScene::Create(CGameScene::TInitInfo());
        m_pDirector->ReplaceScene(pScene);
        ASSERT_TRUE(RunUntil([pScene] { return pScene->isRunning(); }, 5));
    }
    // A fresh game joined through the welcome screen, saved on the peer: the city running.
    void PlayFresh()
    {
        RunStartup();
        ASSERT_NO_FATAL_FAILURE(PlayFromWelcome());
    }
    // The welcome screen of this start answered with Play, the game saved on the peer at once (the first run's
    // lessons soon hold the saving back): the city running.
    void PlayFromWelcome()
    {
        CUniverseJoinPopup* pJoin = AwaitWelcome();
        ASSERT_NE(pJoin, nullptr);
        pJoin->OnPlay();
        ASSERT_TRUE(RunUntil([] { return CityRunning(); }));
        TKeloLatentResult<bool>* pSave = m_service.SaveGame(true);
        ASSERT_NE(pSave, nullptr);
        ASSERT_TRUE(RunUntil([pSave] { return pSave->IsReady(); }));
    }
    // A player with a saved game on the peer whose user holds the address with kPassword; then a new player on
    // another device, at its welcome screen.
    void SeedAccountThenOtherDevice()
    {
        ASSERT_NO_FATAL_FAILURE(PlayFresh());
        m_strOwner = LoggedUser();
        m_strOwnerWorld = m_service.GetUniverse();
        CKeloServer* pServer = CKeloServer::GetInstance();
        ASSERT_TRUE(Settled(pServer->SendValidationCodeToEmail(kAddress, 0, "", "en")));
        ASSERT_TRUE(Settled(pServer->SetUserEmailAuth(kAddress, kPassword,
                                                      loopback_accounts::MailedCode(Loopback(), kAddress).c_str())));
        ASSERT_NO_FATAL_FAILURE(StartAgain(true));
        ASSERT_NE(AwaitWelcome(), nullptr);
        m_strGuest = LoggedUser();
        ASSERT_NE(m_strGuest, m_strOwner);
    }
    // The association opened from the welcome screen.
    CAccountAssociatePopup* OpenAssociate()
    {
        CUniverseJoinPopup* pJoin = TopAs<CUniverseJoinPopup>();
        if (pJoin == nullptr)
            return nullptr;
        pJoin->OnLogin();
        EXPECT_TRUE(RunUntil([] { return TopAs<CAccountAssociatePopup>() != nullptr; }));
        return TopAs<CAccountAssociatePopup>();
    }
    // One accept that waits for the peer, until its error or its message; the start-up's input block is taken
    // meanwhile and given back.
    template <class TPopup> void AcceptAndWait(TPopup* pPopup)
    {
        ASSERT_TRUE(RunUntil(
            [] {
                return !CGameScene::GetRunning()->HasPendingRequests() &&
                       !CGameScene::GetRunning()->IsTransitionRunning();
            }));
        const int nBlocks = Blocks();
        pPopup->OnAccept();
        EXPECT_EQ(Blocks(), nBlocks + 1);
        // A second accept while the peer answers sends nothing more.
        pPopup->OnAccept();
        EXPECT_EQ(Blocks(), nBlocks + 1);
        ASSERT_TRUE(RunUntil([] { return ErrorPopup() != nullptr || TopAs<CLoginBasicPopup>() != nullptr; }))
            << Where();
        EXPECT_EQ(Blocks(), nBlocks);
    }
    // The forgotten password's popup over the association (opened from the welcome screen when not open).
    CForgotPasswordPopup* OpenForgot()
    {
        CAccountAssociatePopup* pAssociate = TopAs<CAccountAssociatePopup>();
        if (pAssociate == nullptr)
            pAssociate = OpenAssociate();
        if (pAssociate == nullptr)
            return nullptr;
        pAssociate->OnRemember();
        EXPECT_TRUE(RunUntil([] { return TopAs<CForgotPasswordPopup>() != nullptr; }));
        return TopAs<CForgotPasswordPopup>();
    }
    static bool HasRule(CLoopbackServer& peer, const char* szMethod, const std::string& strPath, int nStatus)
    {
        return peer.AddRule(std::string("{\"method\":\"") + szMethod + "\",\"path\":\"" + strPath +
                            "\",\"times\":1,\"action\":\"status\",\"status\":" + std::to_string(nStatus) + "}");
    }
    static void ExpectNoSecret(const CLogCapture& log, const std::vector<std::string>& secrets)
    {
        ASSERT_FALSE(log.Lines().empty());
        for (const std::string& strLine : log.Lines())
            for (const std::string& strSecret : secrets)
                EXPECT_EQ(strLine.find(strSecret), std::string::npos) << strLine;
    }

    std::string m_strOwner;
    std::string m_strOwnerWorld;
    std::string m_strGuest;
};

// On the peer from fresh data: the welcome screen, a change through the list, Play: that world is joined and the
// city reached; the next start loads that game without the welcome screen.
TEST_F(CAccountStartupRestGLTest, TheChosenWorldIsJoinedAndTheNextStartShowsNoWelcome)
{
    RunStartup();
    CUniverseJoinPopup* pJoin = AwaitWelcome();
    ASSERT_NE(pJoin, nullptr);
    EXPECT_EQ(pJoin->GetUniverse(), "english00");
    pJoin->OnChangeUniverse();
    ASSERT_TRUE(RunUntil([] { return TopAs<CUniverseSelectPopup>() != nullptr; }));
    CScrollList* pRows = TopAs<CUniverseSelectPopup>()->GetList()->GetList();
    CServerSlot* pSpain = nullptr;
    for (int i = 0; i < pRows->GetSlotCount(); ++i)
        if (auto* pRow = dynamic_cast<CServerSlot*>(TopAs<CUniverseSelectPopup>()->GetList()->GetSlot(i));
            pRow != nullptr && pRow->GetWorld() == "espana00")
            pSpain = pRow;
    ASSERT_NE(pSpain, nullptr);
    pSpain->OnTapped();
    ASSERT_TRUE(RunUntil([pJoin] { return Top() == pJoin; }));
    EXPECT_EQ(pJoin->GetUniverse(), "espana00");
    ASSERT_NO_FATAL_FAILURE(PlayFromWelcome());
    EXPECT_EQ(m_service.GetUniverse(), "espana00");

    ASSERT_NO_FATAL_FAILURE(StartAgain());
    bool bWelcomeSeen = false;
    ASSERT_TRUE(CityAgain(bWelcomeSeen)) << Where();
    EXPECT_FALSE(bWelcomeSeen);
    EXPECT_EQ(m_service.GetUniverse(), "espana00");
}

// A new player logs in with another player's account from the welcome screen: a wrong password ends in the
// start-up's invalid-credentials error, whose retry logs in as the new player again; the right pair restarts as the
// account's user and loads its game without the welcome screen. The log holds neither password nor the address.
TEST_F(CAccountStartupRestGLTest, TheAssociationLogsInAsAnotherPlayer)
{
    ASSERT_NO_FATAL_FAILURE(SeedAccountThenOtherDevice());
    CLogCapture log;
    for (const char* szPassword : {kWrong, kPassword})
    {
        CAccountAssociatePopup* pAssociate = OpenAssociate();
        ASSERT_NE(pAssociate, nullptr);
        pAssociate->GetEmailInput()->SetText(kAddress);
        pAssociate->GetPasswordInput()->SetText(szPassword);
        pAssociate->OnAccept();
        if (szPassword == kWrong)
        {
            ASSERT_TRUE(RunUntil([] { return ErrorPopup() != nullptr; }));
            EXPECT_EQ(TakeError(), "##IDS_STARTUP_INVALID_CREDENTIALS##");
            ASSERT_NE(AwaitWelcome(), nullptr);
            EXPECT_EQ(LoggedUser(), m_strGuest);
            continue;
        }
        bool bWelcomeSeen = false;
        ASSERT_TRUE(RunUntil([] { return TopAs<CUniverseJoinPopup>() == nullptr; }));
        ASSERT_TRUE(CityAgain(bWelcomeSeen)) << Where();
        EXPECT_FALSE(bWelcomeSeen);
        EXPECT_EQ(ErrorPopup(), nullptr);
    }
    EXPECT_EQ(LoggedUser(), m_strOwner);
    EXPECT_EQ(m_service.GetUniverse(), m_strOwnerWorld);
    ExpectNoSecret(log, {kPassword, kWrong, kAddress});
}

// A login the peer answers with neither a session nor a refusal offers the association; closing it logs in again
// with the last credentials that worked, as the same player, without the welcome screen.
TEST_F(CAccountStartupRestGLTest, TheAssociationClosedAfterAFailedLoginLogsInAgain)
{
    ASSERT_NO_FATAL_FAILURE(PlayFresh());
    const std::string strUser = LoggedUser();
    m_service.SetCredentials({"internal2", "t2-unknown", ""});
    ASSERT_TRUE(HasRule(Loopback(), "POST", "/v1/session/internalTokenTwo", 404));
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    ASSERT_TRUE(RunUntil([] { return TopAs<CAccountAssociatePopup>() != nullptr; })) << Where();
    CAccountAssociatePopup::TResult* pResult = CAccountAssociatePopup::GetResult();
    TopAs<CAccountAssociatePopup>()->OnClose();
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_FALSE(*pResult->GetResult());
    bool bWelcomeSeen = false;
    ASSERT_TRUE(CityAgain(bWelcomeSeen)) << Where();
    EXPECT_FALSE(bWelcomeSeen);
    EXPECT_EQ(LoggedUser(), strUser);
    EXPECT_EQ(ErrorPopup(), nullptr);
}

struct CodeRequestCase
{
    const char* name;
    const char* address;
    int status; // the peer's answer to the code request by a fault rule, when not 0
};

const CodeRequestCase kCodeRefusals[] = {
    {"UnknownAddress", "nobody@example.com", 0},
    {"Refused", kAddress, 409},
    {"Forbidden", kAddress, 403},
};

struct CodeCase
{
    const char* name;
    const char* code; // typed instead of the mailed one when set
    int status;       // the peer's answer to the reset by a fault rule, when not 0
    const char* error;
};

const CodeCase kCodeRefusalsWithCode[] = {
    {"WrongCode", "000000", 0, "##IDS_CHANGEPASSWORDWITHCODE_INCORRECT_CODE##"},
    {"Expired", nullptr, 404, "##IDS_VALIDATIONCODE_EXPIRED##"},
    {"Refused", nullptr, 409, "Unknown Error"},
};

// The forgotten password from the welcome screen: every refusal of the code request reads as an unknown address;
// the code is asked with the reset's kind and the template of the player's age; with the code every refusal reads
// as its answer, and success restarts logged in with the address and the new password, as the account's user. The
// log holds neither password, code nor address.
TEST_F(CAccountStartupRestGLTest, TheResetFromTheWelcomeLogsInWithTheNewPassword)
{
    ASSERT_NO_FATAL_FAILURE(SeedAccountThenOtherDevice());
    CLogCapture log;
    CForgotPasswordPopup* pForgot = OpenForgot();
    ASSERT_NE(pForgot, nullptr);
    for (const CodeRequestCase& c : kCodeRefusals)
    {
        SCOPED_TRACE(c.name);
        if (c.status != 0)
        {
            ASSERT_TRUE(HasRule(Loopback(), "GET", "/v1/users/auth/email/token", c.status));
        }
        pForgot->GetEmailInput()->SetText(c.address);
        ASSERT_NO_FATAL_FAILURE(AcceptAndWait(pForgot));
        EXPECT_EQ(TakeError(), "##IDS_LOGINERROR_EMAIL_NOTFOUND##");
        EXPECT_EQ(TopAs<CForgotPasswordPopup>(), pForgot);
    }
    ASSERT_TRUE(Loopback().ClearRules());

    // An adult's code, then an under-age player's: the last one counts.
    CAgeTerms terms;
    CTerms::SetInstance(&terms);
    std::string strCode;
    for (const bool bAdult : {true, false})
    {
        terms.bVerified = bAdult;
        pForgot->GetEmailInput()->SetText(kAddress);
        ASSERT_NO_FATAL_FAILURE(AcceptAndWait(pForgot));
        std::string strOperation;
        std::string strTemplate;
        strCode = loopback_accounts::MailedCode(Loopback(), kAddress, &strOperation, &strTemplate);
        EXPECT_EQ(strOperation, "resetPassword");
        EXPECT_EQ(strTemplate, bAdult ? "reset_password" : "reset_password_underage");
        ASSERT_NE(TopAs<CLoginBasicPopup>(), nullptr);
        if (bAdult)
        {
            // Read, then left: the code popup opens over the reset and is closed with it.
            TopAs<CLoginBasicPopup>()->OnAccept();
            ASSERT_TRUE(RunUntil([] { return TopAs<CChangePasswordWithCodePopup>() != nullptr; }));
            TopAs<CChangePasswordWithCodePopup>()->OnClose();
            ASSERT_TRUE(RunUntil([] { return TopAs<CAccountAssociatePopup>() != nullptr; }));
            pForgot = OpenForgot();
            ASSERT_NE(pForgot, nullptr);
        }
    }
    TopAs<CLoginBasicPopup>()->OnAccept();
    ASSERT_TRUE(RunUntil([] { return TopAs<CChangePasswordWithCodePopup>() != nullptr; }));
    CChangePasswordWithCodePopup* pCode = TopAs<CChangePasswordWithCodePopup>();
    EXPECT_EQ(pCode->GetEmail(), kAddress);
    for (const CodeCase& c : kCodeRefusalsWithCode)
    {
        SCOPED_TRACE(c.name);
        if (c.status != 0)
        {
            ASSERT_TRUE(HasRule(Loopback(), "PUT", "/v1/users/auth/email/reset", c.status));
        }
        pCode->GetCodeInput()->SetText(c.code != nullptr ? c.code : strCode);
        pCode->GetPasswordInput()->SetText(kRenewed);
        pCode->GetRepeatInput()->SetText(kRenewed);
        ASSERT_NO_FATAL_FAILURE(AcceptAndWait(pCode));
        EXPECT_EQ(TakeError(), c.error);
        EXPECT_EQ(TopAs<CChangePasswordWithCodePopup>(), pCode);
        EXPECT_EQ(loopback_accounts::LoginStatus(Loopback(), kAppID, "email", kAddress, kPassword), 201);
    }
    pCode->GetCodeInput()->SetText(strCode);
    ASSERT_NO_FATAL_FAILURE(AcceptAndWait(pCode));
    ASSERT_NE(TopAs<CLoginBasicPopup>(), nullptr);
    EXPECT_EQ(m_service.GetKeyValueStore()->GetString("email", ""), kAddress);
    TopAs<CLoginBasicPopup>()->OnAccept();
    bool bWelcomeSeen = false;
    ASSERT_TRUE(RunUntil([] { return TopAs<CUniverseJoinPopup>() == nullptr; }));
    ASSERT_TRUE(CityAgain(bWelcomeSeen)) << Where();
    EXPECT_FALSE(bWelcomeSeen);
    EXPECT_EQ(LoggedUser(), m_strOwner);
    EXPECT_EQ(loopback_accounts::LoginStatus(Loopback(), kAppID, "email", kAddress, kRenewed), 201);
    ExpectNoSecret(log, {kPassword, kRenewed, strCode, kAddress});
}

struct LoginRefusal
{
    const char* name;
    const char* login;
    int status; // the peer's answer by a fault rule, when not 0
};

const LoginRefusal kLoginRefusals[] = {
    {"HeldByAnother", "taken_login", 0},
    {"Refused", "mine_login", 409},
    {"Forbidden", "mine_login", 403},
};

// The login and password on the peer: a login another player holds, or any refusal of the peer, reads as a login
// in use and changes nothing; an accepted pair closes the popup done, and the next start logs in with it. The log
// holds no password.
TEST_F(CAccountStartupRestGLTest, ALoginAndPasswordIsRefusedOrKeptForTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(PlayFresh());
    ASSERT_TRUE(Settled(CKeloServer::GetInstance()->ChangeUserInternalToken("Other#9753", "taken_login")));
    ASSERT_NO_FATAL_FAILURE(StartAgain(true));
    ASSERT_NO_FATAL_FAILURE(PlayFromWelcome());
    const std::string strUser = LoggedUser();
    const CGameService::SCredentials before = m_service.GetCredentials();

    CLogCapture log;
    CAccountCreateLoginPasswordPopup::TResult* pResult = CAccountCreateLoginPasswordPopup::Show();
    ASSERT_TRUE(RunUntil([] { return TopAs<CAccountCreateLoginPasswordPopup>() != nullptr; }));
    CAccountCreateLoginPasswordPopup* pLogin = TopAs<CAccountCreateLoginPasswordPopup>();
    for (const LoginRefusal& c : kLoginRefusals)
    {
        SCOPED_TRACE(c.name);
        if (c.status != 0)
        {
            ASSERT_TRUE(HasRule(Loopback(), "PUT", "/v1/users/" + strUser + "/auth/internalToken", c.status));
        }
        pLogin->GetLoginInput()->SetText(c.login);
        pLogin->GetPasswordInput()->SetText(kPassword);
        pLogin->GetRepeatInput()->SetText(kPassword);
        const int nBlocks = Blocks();
        pLogin->OnAccept();
        ASSERT_TRUE(RunUntil([] { return ErrorPopup() != nullptr; }));
        EXPECT_EQ(Blocks(), nBlocks);
        EXPECT_EQ(TakeError(), "##IDS_LOGIN_ALREADY_EXISTS##");
        EXPECT_EQ(TopAs<CAccountCreateLoginPasswordPopup>(), pLogin);
        EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_PENDING);
        EXPECT_EQ(m_service.GetCredentials().strIdentifier, before.strIdentifier);
        EXPECT_EQ(m_service.GetCredentials().strSecret, before.strSecret);
    }
    EXPECT_EQ(loopback_accounts::LoginStatus(Loopback(), kAppID, "internalToken", "taken_login", "Other#9753"), 201);

    pLogin->GetLoginInput()->SetText("mine_login");
    pLogin->OnAccept();
    ASSERT_TRUE(RunUntil([] { return TopAs<CAccountCreateLoginPasswordPopup>() == nullptr || ErrorPopup(); }));
    EXPECT_EQ(TakeError(), "<none>");
    ASSERT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(m_service.GetCredentials().strType, "internal");
    EXPECT_EQ(m_service.GetCredentials().strIdentifier, "mine_login");
    EXPECT_EQ(loopback_accounts::LoginStatus(Loopback(), kAppID, "internalToken", "mine_login", kPassword), 201);

    ASSERT_TRUE(Loopback().Control("DELETE", "requests", ""));
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    bool bWelcomeSeen = false;
    ASSERT_TRUE(CityAgain(bWelcomeSeen)) << Where();
    EXPECT_FALSE(bWelcomeSeen);
    EXPECT_EQ(LoggedUser(), strUser);
    std::string strRequests;
    ASSERT_TRUE(Loopback().Control("GET", "requests", "", &strRequests));
    EXPECT_NE(strRequests.find("/v1/session/internalToken"), std::string::npos);
    EXPECT_NE(strRequests.find("mine_login"), std::string::npos);
    ExpectNoSecret(log, {kPassword});
}

enum class EConfirmEnd
{
    kRegistered,
    kClosed,
    kCreateClosed
};

class CMailConfirmRestGLTest : public CAccountStartupRestGLTest, public ::testing::WithParamInterface<EConfirmEnd>
{
};

// A player whose e-mail account was removed meets the e-mail confirmation at the next start: registering through it
// marks the user approved and no longer pending on the peer; leaving it, or the registration it opened, marks only
// the second. Either way the start goes on to the city.
TEST_P(CMailConfirmRestGLTest, TheEndOfTheConfirmationIsStoredOnThePeer)
{
    ASSERT_NO_FATAL_FAILURE(PlayFresh());
    KeloServer::CUserInfo user = *CKeloServer::GetInstance()->GetLoggedUser();
    user.custom["emailDeletedPopupPending"] = "true";
    ASSERT_TRUE(Settled(CKeloServer::GetInstance()->ChangeUser(user)));
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    ASSERT_TRUE(RunUntil([] { return TopAs<CAccountMailConfirmPopup>() != nullptr; }));
    CLogCapture log;
    if (GetParam() == EConfirmEnd::kClosed)
        TopAs<CAccountMailConfirmPopup>()->OnClose();
    else
    {
        TopAs<CAccountMailConfirmPopup>()->OnAccept();
        ASSERT_TRUE(RunUntil([] { return TopAs<CAccountCreatePopup>() != nullptr; }));
        CAccountCreatePopup* pCreate = TopAs<CAccountCreatePopup>();
        if (GetParam() == EConfirmEnd::kCreateClosed)
            pCreate->OnClose();
        else
        {
            pCreate->GetEmailInput()->SetText(kAddress);
            ASSERT_NO_FATAL_FAILURE(AcceptAndWait(pCreate));
            ASSERT_NE(TopAs<CLoginBasicPopup>(), nullptr) << TakeError();
            TopAs<CLoginBasicPopup>()->OnAccept();
            ASSERT_TRUE(RunUntil([] { return TopAs<CConfirmRegisterPopup>() != nullptr; }));
            CConfirmRegisterPopup* pConfirm = TopAs<CConfirmRegisterPopup>();
            pConfirm->GetCodeInput()->SetText(loopback_accounts::MailedCode(Loopback(), kAddress));
            pConfirm->GetPasswordInput()->SetText(kPassword);
            pConfirm->GetRepeatInput()->SetText(kPassword);
            pConfirm->OnAccept();
        }
    }
    // The start-up takes down whatever the registration left above its loading screen and goes on.
    ASSERT_TRUE(RunUntil(
        []
        {
            if (CChangePopup* pNick = TopAs<CChangePopup>())
                pNick->OnBack();
            if (CLoginBasicPopup* pMessage = TopAs<CLoginBasicPopup>())
                pMessage->OnAccept();
            return CityRunning() || ErrorPopup() != nullptr;
        }))
        << Where();
    EXPECT_EQ(TakeError(), "<none>");
    const KeloServer::CUserInfo stored = ReadUser();
    ASSERT_FALSE(stored.id.empty());
    const auto pending = stored.custom.find("emailDeletedPopupPending");
    ASSERT_NE(pending, stored.custom.end());
    EXPECT_EQ(pending->second, "false");
    const auto approved = stored.custom.find("credentialsApproved");
    if (GetParam() == EConfirmEnd::kRegistered)
    {
        ASSERT_NE(approved, stored.custom.end());
        EXPECT_EQ(approved->second, "true");
        EXPECT_EQ(loopback_accounts::LoginStatus(Loopback(), kAppID, "email", kAddress, kPassword), 201);
        ExpectNoSecret(log, {kPassword, kAddress});
    }
    else
        EXPECT_EQ(approved, stored.custom.end());
}

INSTANTIATE_TEST_SUITE_P(Account, CMailConfirmRestGLTest,
                         ::testing::Values(EConfirmEnd::kRegistered, EConfirmEnd::kClosed, EConfirmEnd::kCreateClosed),
                         [](const auto& info)
                         {
                             switch (info.param)
                             {
                             case EConfirmEnd::kRegistered:
                                 return std::string("Registered");
                             case EConfirmEnd::kClosed:
                                 return std::string("Closed");
                             case EConfirmEnd::kCreateClosed:
                                 break;
                             }
                             return std::string("CreateClosed");
                         });
} // namespace
