#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloSaveBatch.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/view/gui/account/CAccountAssociatePopup.h"
#include "classes/client/view/gui/account/CAccountCreateLoginPasswordPopup.h"
#include "classes/client/view/gui/account/CAccountManagePopup.h"
#include "classes/client/view/gui/account/CChangePasswordWithCodePopup.h"
#include "classes/client/view/gui/account/CForgotPasswordPopup.h"
#include "classes/client/view/gui/account/CLoginBasicPopup.h"
#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/settings/CSettingsSlot.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/common/data/CGameDataMgr.h"

#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/account/AccountTestSupport.h"

namespace
{
constexpr const char* kAddress = "player@example.com";
constexpr const char* kCurrent = "Current#1";
constexpr const char* kNew = "Renewed22"; // the code popup keeps letters and digits only

// Whether a logged line holds the text.
bool Logged(const CLogCapture& log, const std::string& strText)
{
    for (const std::string& strLine : log.Lines())
        if (strLine.find(strText) != std::string::npos)
            return true;
    return false;
}

// Logging in with an account, the forgotten password and its code, over the city of a fresh game offline.
class CAccountAssociateGLTest : public account_test::AccountGLTest
{
protected:
    bool UsesFaultyServer() const override { return true; }

    CAccountAssociatePopup* OpenAssociate()
    {
        m_pAssociate = CAccountAssociatePopup::Show(CAccountAssociatePopup::TPopupInitInfo());
        Settle();
        return TopAs<CAccountAssociatePopup>();
    }
    CChangePasswordWithCodePopup* OpenCode(const std::string& strEmail)
    {
        CChangePasswordWithCodePopup::TPopupInitInfo info;
        info.email = strEmail;
        m_pCode = CChangePasswordWithCodePopup::Show(info);
        Settle();
        return TopAs<CChangePasswordWithCodePopup>();
    }
    static void Type(CChangePasswordWithCodePopup* pCode, const std::string& strPassword,
                     const std::string& strRepeated)
    {
        pCode->GetCodeInput()->SetText("123456");
        pCode->GetPasswordInput()->SetText(strPassword);
        pCode->GetRepeatInput()->SetText(strRepeated);
    }
    // The logged user registered with the address and kCurrent on the back end.
    void RegisterEmail()
    {
        CAwaitedCommand set;
        int nAnswer = -1;
        ASSERT_TRUE(set.Wait(KeloServer::CKeloServer::GetInstance()->SetUserEmailAuth(kAddress, kCurrent, "1"),
                             [&nAnswer](bool bDone, CKeloLatentResult*) { nAnswer = bDone ? 1 : 0; }));
        Until([&nAnswer] { return nAnswer >= 0; });
        ASSERT_EQ(nAnswer, 1);
    }
    // One accept that waits for the back end, until its error or its message; the input blocks are given back.
    template <class TPopup> void AcceptAndWait(TPopup* pPopup)
    {
        const int nBlocks = Blocks();
        pPopup->OnAccept();
        Until([] { return ErrorPopup() != nullptr || TopAs<CLoginBasicPopup>() != nullptr; });
        Settle();
        EXPECT_EQ(Blocks(), nBlocks);
    }

    CAccountAssociatePopup::TResult* m_pAssociate = nullptr;
    CChangePasswordWithCodePopup::TResult* m_pCode = nullptr;
};

struct AssociateRefusal
{
    const char* name;
    const char* email;
    // Null: the field is left as it was shown.
    const char* password;
    const char* error;
};

class CAssociateRefusalGLTest : public CAccountAssociateGLTest, public ::testing::WithParamInterface<AssociateRefusal>
{
};

// A refused pair stores nothing, restarts nothing and leaves the popup open with its answer pending.
TEST_P(CAssociateRefusalGLTest, ARefusedPairStoresNothing)
{
    const AssociateRefusal& c = GetParam();
    CAccountAssociatePopup* pAssociate = OpenAssociate();
    ASSERT_NE(pAssociate, nullptr);
    const CGameService::SCredentials before = Service().GetCredentials();
    pAssociate->GetEmailInput()->SetText(c.email);
    if (c.password != nullptr)
        pAssociate->GetPasswordInput()->SetText(c.password);
    pAssociate->OnAccept();
    Settle();
    EXPECT_EQ(TakeError(), L(c.error));
    EXPECT_EQ(TopAs<CAccountAssociatePopup>(), pAssociate);
    EXPECT_EQ(m_pAssociate->GetState(), CKeloLatentObject::STATE_PENDING);
    EXPECT_EQ(Service().GetCredentials().strType, before.strType);
    EXPECT_EQ(Service().GetCredentials().strIdentifier, before.strIdentifier);
    EXPECT_EQ(m_view.nRestarts, 0);
}

const AssociateRefusal kAssociateRefusals[] = {
    {"EmptyEmail", "", "secret", "##IDS_LOGINERROR_EMAIL_INVALID##"},
    {"NoAt", "player.example.com", "secret", "##IDS_LOGINERROR_EMAIL_INVALID##"},
    {"EmptyPassword", kAddress, "", "##IDS_LOGINERROR_PASS_INVALID##"},
    // The default text is a hint: stored as the password it would end the guest account at the next start.
    {"DefaultPasswordLeftAsShown", kAddress, nullptr, "##IDS_LOGINERROR_PASS_INVALID##"},
};
INSTANTIATE_TEST_SUITE_P(Account, CAssociateRefusalGLTest, ::testing::ValuesIn(kAssociateRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The fields start with their default texts, the password masked; close answers done with false; a Show while
// the answer is pending opens nothing and fails at once; a popup let go fails its answer.
TEST_F(CAccountAssociateGLTest, CloseAnswersFalseAndEveryOtherWayOutEnds)
{
    CAccountAssociatePopup* pAssociate = OpenAssociate();
    ASSERT_NE(pAssociate, nullptr);
    EXPECT_EQ(pAssociate->GetEmailInput()->GetText(), L("##IDS_DEFAULTEMAIL##"));
    EXPECT_EQ(pAssociate->GetPasswordInput()->GetText(), L("##IDS_DEFAULTPASS##"));
    EXPECT_TRUE(pAssociate->GetPasswordInput()->HasInitialText());
    // Editing clears the default text: a password the player typed is never mistaken for it.
    CSGBTextInput* pPassword = pAssociate->GetPasswordInput();
    pPassword->editBoxEditingDidBegin(pPassword->GetEditBox());
    EXPECT_TRUE(pPassword->GetText().empty());
    EXPECT_FALSE(pPassword->HasInitialText());
    CAccountAssociatePopup::TResult* pSecond = CAccountAssociatePopup::Show(CAccountAssociatePopup::TPopupInitInfo());
    EXPECT_EQ(pSecond->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pSecond->GetError(), -1);
    Settle();
    EXPECT_EQ(TopAs<CAccountAssociatePopup>(), pAssociate);
    pAssociate->OnClose();
    Settle();
    EXPECT_EQ(TopAs<CAccountAssociatePopup>(), nullptr);
    ASSERT_EQ(m_pAssociate->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_FALSE(*m_pAssociate->GetResult());

    pAssociate = OpenAssociate();
    ASSERT_NE(pAssociate, nullptr);
    ASSERT_TRUE(CGameScene::GetRunning()->RemoveLayer(pAssociate));
    Settle();
    EXPECT_EQ(m_pAssociate->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_NE(OpenAssociate(), nullptr);
}

// The account manage popup's "I already have an account" opens the association; its forgot-password button opens
// the reset with the default text, the association staying below.
TEST_F(CAccountAssociateGLTest, TheManagePopupLeadsToTheAssociationAndOnToTheReset)
{
    (void)Screens::Open<CAccountManagePopup>({});
    Settle();
    CAccountManagePopup* pManage = TopAs<CAccountManagePopup>();
    ASSERT_NE(pManage, nullptr);
    pManage->OnHaveAccount();
    Settle();
    CAccountAssociatePopup* pAssociate = TopAs<CAccountAssociatePopup>();
    ASSERT_NE(pAssociate, nullptr);
    pAssociate->OnRemember();
    Settle();
    CForgotPasswordPopup* pForgot = TopAs<CForgotPasswordPopup>();
    ASSERT_NE(pForgot, nullptr);
    EXPECT_EQ(pForgot->GetEmailInput()->GetText(), L("##IDS_DEFAULTEMAIL##"));
    pForgot->OnBack();
    Settle();
    EXPECT_EQ(TopAs<CAccountAssociatePopup>(), pAssociate);
}

// An accepted pair becomes the credentials of the next login, the last user is forgotten and the start-up begins
// again; the answer is done with true. No password reaches the log.
TEST_F(CAccountAssociateGLTest, AnAcceptedPairIsStoredAndTheGameRestarts)
{
    Store().SetString("lastUserID", User().id);
    CAccountAssociatePopup* pAssociate = OpenAssociate();
    ASSERT_NE(pAssociate, nullptr);
    pAssociate->GetEmailInput()->SetText(kAddress);
    pAssociate->GetPasswordInput()->SetText(kCurrent);
    CLogCapture log;
    pAssociate->OnAccept();
    EXPECT_FALSE(Logged(log, kCurrent));
    ASSERT_EQ(m_pAssociate->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_TRUE(*m_pAssociate->GetResult());
    EXPECT_EQ(m_view.nRestarts, 1);
    EXPECT_EQ(Service().GetCredentials().strType, "email");
    EXPECT_EQ(Service().GetCredentials().strIdentifier, kAddress);
    EXPECT_EQ(Service().GetCredentials().strSecret, kCurrent);
    EXPECT_EQ(Store().GetString("lastUserID", "?"), "");
    EXPECT_EQ(Store().GetString("authID", ""), kAddress);
}

// Accepted inside a frame (a save batch), the running game is kept on the device before the last user is forgotten:
// the frame's end writes nothing of the old game over the store the next player starts from.
TEST_F(CAccountAssociateGLTest, AnAcceptedPairInAFrameLeavesNothingOfTheOldGameInTheStore)
{
    Store().SetString("lastUserID", User().id);
    CAccountAssociatePopup* pAssociate = OpenAssociate();
    ASSERT_NE(pAssociate, nullptr);
    pAssociate->GetEmailInput()->SetText(kAddress);
    pAssociate->GetPasswordInput()->SetText(kCurrent);
    {
        const CKeloSaveBatch frame;
        Player().AddCoins(25);
        pAssociate->OnAccept();
        ASSERT_EQ(m_view.nRestarts, 1);
    }
    EXPECT_EQ(Store().GetString("lastUserID", "?"), "");
    EXPECT_EQ(Store().GetString(CGameDataMgr::kLocalKey, "?"), "");
    EXPECT_EQ(Store().GetString("authID", ""), kAddress);
}

// The reset asks for the code, clears the pending e-mail confirmation and, once its message was read, opens the code
// popup with the address as typed; a refused address sends nothing.
TEST_F(CAccountAssociateGLTest, TheResetAsksForTheCodeAndOpensTheCodePopup)
{
    Store().SetString("emailConfirmationPending", "old@example.com");
    CForgotPasswordPopup::Show(CForgotPasswordPopup::TPopupInitInfo());
    Settle();
    CForgotPasswordPopup* pForgot = TopAs<CForgotPasswordPopup>();
    ASSERT_NE(pForgot, nullptr);
    pForgot->GetEmailInput()->SetText("nobody");
    pForgot->OnAccept();
    Settle();
    EXPECT_EQ(TakeError(), L("##IDS_LOGINERROR_EMAIL_INVALID##"));
    EXPECT_EQ(Store().GetString("emailConfirmationPending", ""), "old@example.com");
    pForgot->GetEmailInput()->SetText(kAddress);
    AcceptAndWait(pForgot);
    EXPECT_EQ(Store().GetString("emailConfirmationPending", "?"), "");
    CLoginBasicPopup* pMessage = TopAs<CLoginBasicPopup>();
    ASSERT_NE(pMessage, nullptr);
    EXPECT_EQ(Text(pMessage->GetText()), L("##IDS_FORGOTPASS_VALIDATIONCODE_SENT##"));
    pMessage->OnAccept();
    Settle();
    CChangePasswordWithCodePopup* pCode = TopAs<CChangePasswordWithCodePopup>();
    ASSERT_NE(pCode, nullptr);
    EXPECT_EQ(pCode->GetEmail(), kAddress);
    // Leaving the code popup closes the reset with it.
    pCode->OnClose();
    Settle();
    EXPECT_EQ(TopAs<CChangePasswordWithCodePopup>(), nullptr);
    EXPECT_EQ(TopAs<CForgotPasswordPopup>(), nullptr);
}

struct CodeRefusal
{
    const char* name;
    const char* password;
    const char* repeated;
    const char* error;
};

class CCodeRefusalGLTest : public CAccountAssociateGLTest, public ::testing::WithParamInterface<CodeRefusal>
{
};

// The repetition is checked before the length; nothing is sent and the popup stays.
TEST_P(CCodeRefusalGLTest, ARefusedPasswordSendsNothing)
{
    const CodeRefusal& c = GetParam();
    CChangePasswordWithCodePopup* pCode = OpenCode(kAddress);
    ASSERT_NE(pCode, nullptr);
    Type(pCode, c.password, c.repeated);
    pCode->OnAccept();
    Settle();
    EXPECT_EQ(TakeError(), L(c.error));
    EXPECT_EQ(TopAs<CChangePasswordWithCodePopup>(), pCode);
    EXPECT_FALSE(pCode->IsChanged());
    EXPECT_EQ(m_pCode->GetState(), CKeloLatentObject::STATE_PENDING);
}

const CodeRefusal kCodeRefusals[] = {
    {"SixBytesDiffering", "abcdef", "abcdeg", "##IDS_LOGINERROR_PASS_MISMATCH##"},
    {"SixBytesAlike", "abcdef", "abcdef", "##IDS_LOGINERROR_PASS_INVALID##"},
    {"Empty", "", "", "##IDS_LOGINERROR_PASS_INVALID##"},
};
INSTANTIATE_TEST_SUITE_P(Account, CCodeRefusalGLTest, ::testing::ValuesIn(kCodeRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Close keeps the pending confirmation so that the settings offer the popup again; cancel forgets it. Both fail the
// answer. Another popup's accepted message neither answers nor pops the code popup.
TEST_F(CAccountAssociateGLTest, CloseKeepsThePendingCodeCancelForgetsIt)
{
    Store().SetString("emailConfirmationPending", kAddress);
    Store().SetBool("passwordConfirmationPending", false);
    CSettingsSlot::OpenAccountPopup(true);
    Settle();
    CChangePasswordWithCodePopup* pCode = TopAs<CChangePasswordWithCodePopup>();
    ASSERT_NE(pCode, nullptr);
    EXPECT_EQ(pCode->GetEmail(), kAddress);
    m_pCode = CChangePasswordWithCodePopup::GetResult();

    CLoginBasicPopup::TBPInitInfo other;
    other.text = "another message";
    ASSERT_NE(Screens::Open<CLoginBasicPopup>(other), nullptr);
    Settle();
    TopAs<CLoginBasicPopup>()->OnAccept();
    Settle();
    EXPECT_EQ(TopAs<CChangePasswordWithCodePopup>(), pCode);
    EXPECT_EQ(m_pCode->GetState(), CKeloLatentObject::STATE_PENDING);

    pCode->OnClose();
    Settle();
    EXPECT_EQ(m_pCode->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(Store().GetString("emailConfirmationPending", ""), kAddress);

    pCode = OpenCode(kAddress);
    ASSERT_NE(pCode, nullptr);
    pCode->OnCancel();
    Settle();
    EXPECT_EQ(TopAs<CChangePasswordWithCodePopup>(), nullptr);
    EXPECT_EQ(m_pCode->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(Store().GetString("emailConfirmationPending", "?"), "");
}

// The whole reset offline: the code asked, the new password accepted, the logged user's e-mail entry and the stored
// address set; the answer is done only after the success message, then the game restarts with the e-mail and the
// new password, the old game stopped before the last user is forgotten. No password reaches the log.
TEST_F(CAccountAssociateGLTest, ASuccessfulResetRestartsWithTheNewPassword)
{
    RegisterEmail();
    Store().SetString("lastUserID", User().id);
    CForgotPasswordPopup::Show(CForgotPasswordPopup::TPopupInitInfo());
    Settle();
    CForgotPasswordPopup* pForgot = TopAs<CForgotPasswordPopup>();
    ASSERT_NE(pForgot, nullptr);
    pForgot->GetEmailInput()->SetText(kAddress);
    AcceptAndWait(pForgot);
    ASSERT_NE(TopAs<CLoginBasicPopup>(), nullptr);
    TopAs<CLoginBasicPopup>()->OnAccept();
    Settle();
    CChangePasswordWithCodePopup* pCode = TopAs<CChangePasswordWithCodePopup>();
    ASSERT_NE(pCode, nullptr);
    m_pCode = CChangePasswordWithCodePopup::GetResult();
    Type(pCode, kNew, kNew);
    CLogCapture log;
    AcceptAndWait(pCode);
    CLoginBasicPopup* pMessage = TopAs<CLoginBasicPopup>();
    ASSERT_NE(pMessage, nullptr);
    EXPECT_EQ(Text(pMessage->GetText()), L("##IDS_CHANGEPASSWORDWITHCODE_PASSWORDCHANGED##"));
    EXPECT_TRUE(pCode->IsChanged());
    EXPECT_EQ(m_pCode->GetState(), CKeloLatentObject::STATE_PENDING);
    EXPECT_EQ(User().authentications["email"].userId, kAddress);
    EXPECT_EQ(Store().GetString("email", ""), kAddress);
    EXPECT_EQ(m_view.nRestarts, 0);
    pMessage->OnAccept();
    EXPECT_EQ(m_pCode->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(m_view.nRestarts, 1);
    EXPECT_EQ(Service().GetCredentials().strType, "email");
    EXPECT_EQ(Service().GetCredentials().strIdentifier, kAddress);
    EXPECT_EQ(Service().GetCredentials().strSecret, kNew);
    EXPECT_EQ(Store().GetString("lastUserID", "?"), "");
    EXPECT_FALSE(Logged(log, kNew));
}

struct LoginRefusal
{
    const char* name;
    const char* login;
    const char* password;
    const char* repeated;
    const char* error;
};

class CLoginRefusalGLTest : public CAccountAssociateGLTest, public ::testing::WithParamInterface<LoginRefusal>
{
};

// A login that looks like an e-mail or a password refused (the repetition before the length) sends nothing.
TEST_P(CLoginRefusalGLTest, ARefusedLoginSendsNothing)
{
    const LoginRefusal& c = GetParam();
    CAccountCreateLoginPasswordPopup::TResult* pResult = CAccountCreateLoginPasswordPopup::Show();
    Settle();
    CAccountCreateLoginPasswordPopup* pLogin = TopAs<CAccountCreateLoginPasswordPopup>();
    ASSERT_NE(pLogin, nullptr);
    const CGameService::SCredentials before = Service().GetCredentials();
    pLogin->GetLoginInput()->SetText(c.login);
    pLogin->GetPasswordInput()->SetText(c.password);
    pLogin->GetRepeatInput()->SetText(c.repeated);
    pLogin->OnAccept();
    Settle();
    EXPECT_EQ(TakeError(), L(c.error));
    EXPECT_EQ(TopAs<CAccountCreateLoginPasswordPopup>(), pLogin);
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_PENDING);
    EXPECT_EQ(Service().GetCredentials().strIdentifier, before.strIdentifier);
}

const LoginRefusal kLoginRefusals[] = {
    {"AtAlone", "@", "Secret77", "Secret77", "##IDS_LOGINERROR_EMAIL_INVALID##"},
    {"SixBytesDiffering", "chosen", "abcdef", "abcdeg", "##IDS_LOGINERROR_PASS_MISMATCH##"},
    {"SixBytesAlike", "chosen", "abcdef", "abcdef", "##IDS_LOGINERROR_PASS_INVALID##"},
};
INSTANTIATE_TEST_SUITE_P(Account, CLoginRefusalGLTest, ::testing::ValuesIn(kLoginRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// An accepted login and password become the device's credentials, so that the next start logs in with them; the
// popup closes done. No password reaches the log.
TEST_F(CAccountAssociateGLTest, ANewLoginBecomesTheDevicesCredentials)
{
    CAccountCreateLoginPasswordPopup::TResult* pResult = CAccountCreateLoginPasswordPopup::Show();
    Settle();
    CAccountCreateLoginPasswordPopup* pLogin = TopAs<CAccountCreateLoginPasswordPopup>();
    ASSERT_NE(pLogin, nullptr);
    pLogin->GetLoginInput()->SetText("chosen_login");
    pLogin->GetPasswordInput()->SetText("Secret77");
    pLogin->GetRepeatInput()->SetText("Secret77");
    CLogCapture log;
    const int nBlocks = Blocks();
    pLogin->OnAccept();
    Until([] { return TopAs<CAccountCreateLoginPasswordPopup>() == nullptr || ErrorPopup() != nullptr; });
    Settle();
    EXPECT_EQ(Blocks(), nBlocks);
    EXPECT_EQ(TakeError(), "<none>");
    ASSERT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(Service().GetCredentials().strType, "internal");
    EXPECT_EQ(Service().GetCredentials().strIdentifier, "chosen_login");
    EXPECT_EQ(Service().GetCredentials().strSecret, "Secret77");
    EXPECT_EQ(User().authentications["internal"].userId, "chosen_login");
    EXPECT_FALSE(Logged(log, "Secret77"));
}
} // namespace
