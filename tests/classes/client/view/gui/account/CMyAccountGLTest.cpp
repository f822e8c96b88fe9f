/*
 * Drives the account popup and the password change popup against a back end that can be told to
 * refuse calls. Before each test the fixture registers an e-mail login for the user, so the later
 * changes have a known address and current password to be checked against. The password tests
 * share one path: open the popup and keep its latent result, type the four fields, accept, and
 * wait for either an error or a message. From there a refused change must leave the popup open
 * with its result pending, while an accepted one completes the result once the message is accepted
 * and may update the login stored on the device.
 */
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/view/gui/account/CChangePasswordPopup.h"
#include "classes/client/view/gui/account/CChangePopup.h"
#include "classes/client/view/gui/account/CLoginBasicPopup.h"
#include "classes/client/view/gui/account/CMyAccountPopup.h"
#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/settings/CSettingsSlot.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGArray.h"

#include <string>

#include "tests/classes/client/view/gui/account/AccountTestSupport.h"

namespace
{
constexpr const char* kAddress = "player@example.com";
// Serves both as the password registered on the back end and as the stored secret, so a stored
// login the change did not touch still reads this value.
constexpr const char* kCurrent = "Current#1";

class CMyAccountGLTest : public account_test::AccountGLTest
{
protected:
    // The refusal cases need this: they enter a status for a named call in m_faults.
    bool UsesFaultyServer() const override { return true; }

    void SetUp() override
    {
        AccountGLTest::SetUp();
        // The account registered with its address and password on the back end.
        CAwaitedCommand set;
        // -1 while waiting, 0 for a failed call, 1 for a done one. The callback writes to this
        // local, so the wait below has to end before SetUp returns.
        int nAnswer = -1;
        ASSERT_TRUE(set.Wait(KeloServer::CKeloServer::GetInstance()->SetUserEmailAuth(kAddress, kCurrent, "1"),
                             [&nAnswer](bool bDone, CKeloLatentResult*) { nAnswer = bDone ? 1 : 0; }));
        ASSERT_TRUE(StepUntil([&nAnswer] { return nAnswer >= 0; }));
        ASSERT_EQ(nAnswer, 1);
    }

    CMyAccountPopup* OpenAccount()
    {
        CSettingsSlot::OpenAccountPopup(true);
        Settle();
        return TopAs<CMyAccountPopup>();
    }
    CChangePasswordPopup* OpenChange()
    {
        // The result is kept in the fixture because the tests read its state after the popup has
        // closed.
        m_pResult = CChangePasswordPopup::Show(CChangePasswordPopup::TPopupInitInfo());
        Settle();
        return TopAs<CChangePasswordPopup>();
    }
    void Type(CChangePasswordPopup* pPopup, const std::string& strEmail, const std::string& strCurrent,
              const std::string& strNew, const std::string& strRepeated)
    {
        pPopup->GetEmailInput()->SetText(strEmail);
        pPopup->GetCurrentInput()->SetText(strCurrent);
        pPopup->GetPasswordInput()->SetText(strNew);
        pPopup->GetRepeatInput()->SetText(strRepeated);
    }
    // One accept, until its error or its message; the input block count is back where it was.
    void Accept(CChangePasswordPopup* pPopup)
    {
        const int nBlocks = Blocks();
        pPopup->OnAccept();
        // Waits for either outcome, so the same helper serves refused and accepted changes; the
        // caller checks which one came.
        ASSERT_TRUE(StepUntil([] { return ErrorPopup() != nullptr || TopAs<CLoginBasicPopup>() != nullptr; }));
        Settle();
        EXPECT_EQ(Blocks(), nBlocks);
    }

    CChangePasswordPopup::TResult* m_pResult = nullptr;
};

// The account shows its address and nick; a changed nick shows at once, a nick popup left unchanged shows the old.
TEST_F(CMyAccountGLTest, TheAccountShowsTheAddressAndTheNickAsChanged)
{
    CMyAccountPopup* pAccount = OpenAccount();
    ASSERT_NE(pAccount, nullptr);
    EXPECT_EQ(Text(pAccount->GetAccountLabel()), kAddress);
    EXPECT_EQ(Text(pAccount->GetNickLabel()), Main().GetNick());
    EXPECT_FALSE(pAccount->GetChangeEmailButton()->isVisible());
    EXPECT_TRUE(pAccount->GetLayerInfo().slideBoth);
    const std::string strOld = Main().GetNick();

    pAccount->OnChangeNick();
    Settle();
    ASSERT_NE(TopAs<CChangePopup>(), nullptr);
    TopAs<CChangePopup>()->OnBack();
    Settle();
    // Backing out must leave the label as it was, compared with the nick read before the first
    // popup opened.
    EXPECT_EQ(Text(pAccount->GetNickLabel()), strOld);

    pAccount->OnChangeNick();
    Settle();
    ASSERT_NE(TopAs<CChangePopup>(), nullptr);
    TopAs<CChangePopup>()->GetNickInput()->SetText("Renamed");
    TopAs<CChangePopup>()->OnAccept();
    // The new nick is confirmed by a message that comes only after some steps; it has to be
    // accepted before the account is on top again.
    ASSERT_TRUE(StepUntil([] { return TopAs<CLoginBasicPopup>() != nullptr; }));
    TopAs<CLoginBasicPopup>()->OnAccept();
    Settle();
    EXPECT_EQ(TopAs<CMyAccountPopup>(), pAccount);
    EXPECT_EQ(Text(pAccount->GetNickLabel()), "Renamed");
    pAccount->OnChangePassword();
    Settle();
    ASSERT_NE(TopAs<CChangePasswordPopup>(), nullptr);
    // The account is closed while the password popup still lies over it; a stack of 1 afterwards
    // shows that both have gone.
    pAccount->OnClose();
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);
}

struct PasswordCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    std::string email;
    std::string current;
    std::string password;
    std::string repeated;
    int refusal;       // the back end's status, 0 when it lets the change through
    // Kept as a key and localized in the test body, since the table is built before main runs.
    const char* error; // a text key
};

class CChangePasswordGLTest : public CMyAccountGLTest, public ::testing::WithParamInterface<PasswordCase>
{
};

// The checks run in order (address, length, repetition); any refusal reads as a wrong current password, the popup
// staying open and its result pending.
TEST_P(CChangePasswordGLTest, ARefusedChangeStaysOpen)
{
    const PasswordCase& c = GetParam();
    // Set after SetUp, so the registration is not affected. With 0 no fault is entered, and the
    // outcome comes from the popup's checks or the server's own answer.
    if (c.refusal != 0)
        m_faults.refused["changeEmailAuth"] = c.refusal;
    CChangePasswordPopup* pPopup = OpenChange();
    ASSERT_NE(pPopup, nullptr);
    Type(pPopup, c.email, c.current, c.password, c.repeated);
    Accept(pPopup);
    EXPECT_EQ(TakeError(), L(c.error));
    EXPECT_EQ(TopAs<CChangePasswordPopup>(), pPopup);
    EXPECT_EQ(m_pResult->GetState(), CKeloLatentObject::STATE_PENDING);
    // Closing without a change is what finally fails the pending result.
    pPopup->OnClose();
    Settle();
    EXPECT_EQ(m_pResult->GetState(), CKeloLatentObject::STATE_FAILED);
}

// Six characters ("abcdef") are too short and seven ("abcdefg") pass. ShortBeforeMismatch breaks
// both the length and the repetition rule and expects the length error, which pins their order.
// Forbidden and ServerError send the right current password, yet 403 and 500 must give the same
// text as a wrong one.
const PasswordCase kPasswordCases[] = {
    {"NoAt", "player.example.com", kCurrent, "abcdefg", "abcdefg", 0, "##IDS_LOGINERROR_EMAIL_INVALID##"},
    {"ShortBeforeMismatch", kAddress, kCurrent, "abcdef", "zzzzzz", 0, "##IDS_LOGINERROR_PASS_INVALID##"},
    {"Mismatch", kAddress, kCurrent, "abcdefg", "abcdefh", 0, "##IDS_LOGINERROR_PASS_MISMATCH##"},
    {"WrongCurrent", kAddress, "wrong", "abcdefg", "abcdefg", 0, "##IDS_CHANGEPASSWORD_INVALID_OLD_PASSWORD##"},
    {"EmptyCurrent", kAddress, "", "abcdefg", "abcdefg", 0, "##IDS_CHANGEPASSWORD_INVALID_OLD_PASSWORD##"},
    {"Forbidden", kAddress, kCurrent, "abcdefg", "abcdefg", 403, "##IDS_CHANGEPASSWORD_INVALID_OLD_PASSWORD##"},
    {"ServerError", kAddress, kCurrent, "abcdefg", "abcdefg", 500, "##IDS_CHANGEPASSWORD_INVALID_OLD_PASSWORD##"},
};
INSTANTIATE_TEST_SUITE_P(Account, CChangePasswordGLTest, ::testing::ValuesIn(kPasswordCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CredentialsCase
{
    const char* name;
    const char* type;
    const char* identifier;
    bool kept; // the stored secret becomes the new password
};

class CChangePasswordCredentialsGLTest : public CMyAccountGLTest, public ::testing::WithParamInterface<CredentialsCase>
{
};

// Done only once the message was read; a device that logs in with this address keeps the new password, any other
// stored login is left as it was.
TEST_P(CChangePasswordCredentialsGLTest, AChangeIsDoneOnceReadAndKeepsTheStoredLogin)
{
    const CredentialsCase& c = GetParam();
    // Replaces the device's stored login only; the back end still holds the address registered in
    // SetUp, so the change itself succeeds in every case.
    Service().SetCredentials({c.type, c.identifier, kCurrent});
    CChangePasswordPopup* pPopup = OpenChange();
    ASSERT_NE(pPopup, nullptr);
    Type(pPopup, kAddress, kCurrent, "Newpass#2", "Newpass#2");
    Accept(pPopup);
    ASSERT_NE(TopAs<CLoginBasicPopup>(), nullptr);
    EXPECT_EQ(Text(TopAs<CLoginBasicPopup>()->GetText()), L("##IDS_CHANGEPASSWORD_OK##"));
    // The back end has already accepted the change here, but the result must wait for the message
    // to be accepted.
    EXPECT_EQ(m_pResult->GetState(), CKeloLatentObject::STATE_PENDING);
    TopAs<CLoginBasicPopup>()->OnAccept();
    Settle();
    EXPECT_EQ(m_pResult->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_EQ(Service().GetCredentials().strType, c.type);
    EXPECT_EQ(Service().GetCredentials().strIdentifier, c.identifier);
    EXPECT_EQ(Service().GetCredentials().strSecret, c.kept ? "Newpass#2" : kCurrent);
}

// Type and identifier must both match for the secret to be replaced: InternalLogin has the same
// address under another type and keeps "Current#1", while ThisAddress ends with "Newpass#2".
const CredentialsCase kCredentialsCases[] = {
    {"ThisAddress", "email", kAddress, true},
    {"AnotherAddress", "email", "other@example.com", false},
    {"InternalLogin", "internal", kAddress, false},
};
INSTANTIATE_TEST_SUITE_P(Account, CChangePasswordCredentialsGLTest, ::testing::ValuesIn(kCredentialsCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
