/*
 * Drives the account popups through a registration, from the terms to the gift and the nick, by
 * calling their handlers directly and reading back what they leave behind. A test opens a popup,
 * types or accepts, lets frames run with Settle or Until, then checks the top popup, the stack
 * size, the latent results, the device's store, the server's user or the player's premium. A
 * registration waiting for its code lives in the store under emailConfirmationPending and
 * passwordConfirmationPending, which is how the settings can resume it. Server refusals go into
 * m_faults before the step they are meant to hit. The confirmation's result is reached through its
 * class, so it can still be read after the popup has closed.
 */
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/view/gui/account/CAccountAssociatePopup.h"
#include "classes/client/view/gui/account/CAccountCreatePopup.h"
#include "classes/client/view/gui/account/CAccountManagePopup.h"
#include "classes/client/view/gui/account/CChangePasswordPopup.h"
#include "classes/client/view/gui/account/CChangePopup.h"
#include "classes/client/view/gui/account/CConfirmRegisterPopup.h"
#include "classes/client/view/gui/account/CLoginBasicPopup.h"
#include "classes/client/view/gui/account/CTermsPopup.h"
#include "classes/client/view/gui/components/CCheckBox.h"
#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/framework/CScreenLog.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/settings/CSettingsSlot.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/common/IGameSettings.h"
#include "sg2d/cocoa/SGArray.h"

#include <string>
#include <vector>

#include "tests/classes/client/view/gui/account/AccountTestSupport.h"

namespace
{
// The log test also searches for the part before the at sign as a literal, so a change here must
// be made there too.
constexpr const char* kAddress = "new.player@example.com";

class CRegistrationGLTest : public account_test::AccountGLTest
{
protected:
    // Lets a test make a server call fail by putting a status under the call's name in
    // m_faults.refused; a call without an entry is expected to succeed.
    bool UsesFaultyServer() const override { return true; }

    // This hides the base's OpenConfirm, so a test that needs another address has to call
    // AccountGLTest::OpenConfirm by its qualified name.
    CConfirmRegisterPopup* OpenConfirm() { return AccountGLTest::OpenConfirm(kAddress); }
};

// The terms: accept is disabled until the terms are ticked and follows that box; the other box only travels to the
// create popup.
TEST_F(CRegistrationGLTest, TheTermsGateTheCreatePopup)
{
    CTermsPopup* pTerms = Open<CTermsPopup>(TLayoutClassName<CTermsPopup>::kName, CBaseSGBLayer::TSGBInitInfo());
    ASSERT_NE(pTerms, nullptr);
    EXPECT_FALSE(pTerms->GetAcceptButton()->GetControlButton()->isEnabled());
    // The handler is called directly, past the disabled button, so it has to refuse by itself
    // while the terms are not ticked.
    pTerms->OnAccept();
    Settle();
    EXPECT_EQ(TopAs<CTermsPopup>(), pTerms) << "a disabled accept opens nothing";
    // The middle step proves that accept is disabled again, not just enabled once; the last one
    // leaves the terms ticked for the accept further down.
    for (bool bTicked : {true, false, true})
    {
        // Setting the field alone tells nobody, so the signal is fired by hand as well. The button
        // is read without a Settle in between, so the popup has to react within the Fire.
        pTerms->GetTermsCheck()->m_bChecked = bTicked;
        pTerms->GetTermsCheck()->m_toggled.Fire(pTerms->GetTermsCheck());
        EXPECT_EQ(pTerms->GetAcceptButton()->GetControlButton()->isEnabled(), bTicked);
    }
    // This tick must leave accept as it was; its only visible effect comes later, as
    // IsNoCommercial on the create popup.
    pTerms->GetInfoCheck()->m_bChecked = true;
    pTerms->GetInfoCheck()->m_toggled.Fire(pTerms->GetInfoCheck());
    EXPECT_TRUE(pTerms->GetAcceptButton()->GetControlButton()->isEnabled());
    pTerms->OnAccept();
    Settle();
    CAccountCreatePopup* pCreate = TopAs<CAccountCreatePopup>();
    ASSERT_NE(pCreate, nullptr);
    EXPECT_TRUE(pCreate->IsNoCommercial());
    pCreate->OnClose();
    Settle();
    EXPECT_EQ(TopAs<CTermsPopup>(), pTerms);
    pTerms->OnClose();
    Settle();
    // A size of 1 is the scene's first layer alone, so no popup is left open.
    EXPECT_EQ(City()->GetStackSize(), 1u);
}

// The offer: the gift in both lines, the slide as asked (a reused popup takes the latest), and its ways on.
TEST_F(CRegistrationGLTest, TheManagePopupOffersTheGiftAndItsWaysOn)
{
    // Read from the same setting, with the same fallback of 50, as the expected gift elsewhere in
    // these tests, so a changed setting does not break the comparison. The cast drops any
    // fraction: 50.0 becomes "50", not "50.000000".
    const std::string strGift =
        std::to_string(static_cast<int>(IGameSettings::Get().GetNumber("accountCreationGems", 50)));
    // The pass without the slide comes second, so a value left over from the first pass would show
    // up in the layer info.
    for (bool bSlide : {true, false})
    {
        (void)Screens::Open<CAccountManagePopup>({bSlide});
        Settle();
        CAccountManagePopup* pManage = TopAs<CAccountManagePopup>();
        ASSERT_NE(pManage, nullptr);
        EXPECT_EQ(pManage->GetLayerInfo().hidesPrevious, bSlide);
        EXPECT_EQ(pManage->GetLayerInfo().transition, bSlide ? 1 : 0);
        EXPECT_EQ(Text(pManage->GetGift()),
                  IGameLocalization::Get().LocalizeParam("##IDS_PREMIUM_REGISTER_GIFT##", strGift));
        // The comparison above would also hold if the text had no place for the number; this one
        // proves that the number is really shown.
        EXPECT_NE(Text(pManage->GetGift()).find(strGift), std::string::npos);
        pManage->OnCreate();
        Settle();
        ASSERT_NE(TopAs<CAccountCreatePopup>(), nullptr);
        TopAs<CAccountCreatePopup>()->OnClose();
        Settle();
        ASSERT_EQ(TopAs<CAccountManagePopup>(), pManage);
        pManage->OnHaveAccount();
        Settle();
        ASSERT_NE(TopAs<CAccountAssociatePopup>(), nullptr);
        TopAs<CAccountAssociatePopup>()->OnClose();
        Settle();
        EXPECT_EQ(TopAs<CAccountManagePopup>(), pManage);
        // The passes leave by different buttons, and both must empty the stack, which also gives
        // the second pass a clean start.
        if (bSlide)
            pManage->OnContinue();
        else
            pManage->OnBack();
        Settle();
        EXPECT_EQ(City()->GetStackSize(), 1u);
    }
}

// The error field, not the refusal, decides which half of the test runs: a badly formed address
// has refusal 0 and still expects an error.
struct CodeCase
{
    const char* name;
    std::string address;
    int refusal;       // the back end's status, 0 when it sends the code
    const char* error; // null: the code-sent message
};

class CRegistrationCodeGLTest : public CRegistrationGLTest, public ::testing::WithParamInterface<CodeCase>
{
};

// The address is checked before anything is sent; a refused code leaves the popup open, its result pending and the
// device without a pending registration.
TEST_P(CRegistrationCodeGLTest, TheCodeRequestEndsAsTheBackEndAnswers)
{
    const CodeCase& c = GetParam();
    // Rows with a malformed address leave the server willing to send, so the error they get can
    // only come from the check made before the request.
    if (c.refusal != 0)
        m_faults.refused["sendCode"] = c.refusal;
    // The true passed here is the no-commercial choice; it must turn up again in the user's custom
    // values and in the confirmation's info.
    CAccountCreatePopup* pCreate = OpenCreate(true);
    ASSERT_NE(pCreate, nullptr);
    SendCode(pCreate, c.address);
    if (c.error != nullptr)
    {
        EXPECT_EQ(TakeError(), L(c.error));
        EXPECT_EQ(TopAs<CAccountCreatePopup>(), pCreate);
        EXPECT_EQ(m_pCreateResult->GetState(), CKeloLatentObject::STATE_PENDING);
        // With an empty default, a key that was never written and one that was cleared read the
        // same; either is right here.
        EXPECT_EQ(Store().GetString("emailConfirmationPending", ""), "");
        pCreate->OnClose();
        Settle();
        // Closing without having registered is what finally answers the create popup, as a
        // failure; the error message alone did not.
        EXPECT_EQ(m_pCreateResult->GetState(), CKeloLatentObject::STATE_FAILED);
        return;
    }
    ASSERT_NE(TopAs<CLoginBasicPopup>(), nullptr);
    EXPECT_EQ(Text(TopAs<CLoginBasicPopup>()->GetText()), L("##IDS_CREATEACOUNT_CODE_SENT##"));
    EXPECT_EQ(Store().GetString("emailConfirmationPending", ""), c.address);
    EXPECT_TRUE(Store().GetBool("passwordConfirmationPending", false));
    EXPECT_EQ(User().custom["noCommercial"], "true");
    AcceptMessage();
    CConfirmRegisterPopup* pConfirm = TopAs<CConfirmRegisterPopup>();
    ASSERT_NE(pConfirm, nullptr);
    EXPECT_EQ(pConfirm->GetInfo().email, c.address);
    EXPECT_TRUE(pConfirm->GetInfo().noCommercial);
    // Reached from the create popup, the confirmation does not have to reopen it; the settings
    // route below sets this flag to true.
    EXPECT_FALSE(pConfirm->GetInfo().reopenCreate);
    // Closing after the code was sent keeps the registration pending on the device.
    pConfirm->OnClose();
    Settle();
    // One close takes away the whole flow, with no create popup left underneath.
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_EQ(Store().GetString("emailConfirmationPending", ""), c.address);
}

// The second and third rows mark the edge of the address check: a lone at sign is enough, while a
// full domain without one is refused. The last two rows show that 403 has its own text, distinct
// from the one for a 500.
const CodeCase kCodeCases[] = {
    {"Sent", kAddress, 0, nullptr},
    {"AnAtAlonePasses", "@", 0, nullptr},
    {"NoAt", "player.example.com", 0, "##IDS_LOGINERROR_EMAIL_INVALID##"},
    {"Empty", "", 0, "##IDS_LOGINERROR_EMAIL_INVALID##"},
    {"AddressTaken", kAddress, 403, "##IDS_CREATEACOUNT_ERROR_EMAIL_ALREADY_USED##"},
    {"NotSent", kAddress, 500, "##IDS_CREATEACOUNT_ERROR_SENDING_CODE##"},
};
// The row's name becomes the end of the test's name, so gtest needs it unique within the table and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Account, CRegistrationCodeGLTest, ::testing::ValuesIn(kCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConfirmCase
{
    const char* name;
    std::string password;
    std::string repeated;
    int refusal;       // of the e-mail authentication
    const char* error; // a text key, or the fixed text
    // True when error is a key to be looked up with L; false when the popup shows the text exactly
    // as written in the row.
    bool localized;
};

class CRegistrationConfirmGLTest : public CRegistrationGLTest, public ::testing::WithParamInterface<ConfirmCase>
{
};

// Every refusal leaves the confirmation open with its inputs, the registration pending and no gift.
TEST_P(CRegistrationConfirmGLTest, ARefusedConfirmationStaysOpen)
{
    const ConfirmCase& c = GetParam();
    CConfirmRegisterPopup* pConfirm = OpenConfirm();
    ASSERT_NE(pConfirm, nullptr);
    if (c.refusal != 0)
        m_faults.refused["setEmailAuth"] = c.refusal;
    // Taken after the popup opened and before the confirmation, so any gift given by the refused
    // attempt would show as a difference.
    const int32_t nGems = Player().GetPremium();
    // The code is the same in each row; a wrong or expired code is played by the server's refusal
    // status, not by different digits.
    Type(pConfirm, "123456", c.password, c.repeated);
    Confirm(pConfirm);
    EXPECT_EQ(TakeError(), c.localized ? L(c.error) : std::string(c.error));
    EXPECT_EQ(TopAs<CConfirmRegisterPopup>(), pConfirm);
    EXPECT_EQ(pConfirm->GetPasswordInput()->GetText(), c.password);
    EXPECT_EQ(Store().GetString("emailConfirmationPending", ""), kAddress);
    // Uses count because reading with [] would insert an empty entry and so create the very thing
    // being ruled out.
    EXPECT_EQ(User().authentications.count("email"), 0u);
    EXPECT_EQ(Player().GetPremium(), nGems);
    EXPECT_EQ(CConfirmRegisterPopup::GetResult()->GetState(), CKeloLatentObject::STATE_PENDING);
}

// Six bytes typed twice are refused although they match, and seven get through to the server, so
// seven is the shortest password accepted. The second row breaks both rules, with five bytes that
// differ, and expects the mismatch text: the two inputs are compared before the length is checked.
const ConfirmCase kConfirmCases[] = {
    {"SixBytes", "123456", "123456", 0, "##IDS_LOGINERROR_PASS_INVALID##", true},
    {"MismatchFirst", "12345", "54321", 0, "##IDS_LOGINERROR_PASS_MISMATCH##", true},
    {"WrongCode", "1234567", "1234567", 401, "##IDS_CHANGEPASSWORDWITHCODE_INCORRECT_CODE##", true},
    {"ExpiredCode", "1234567", "1234567", 404, "##IDS_VALIDATIONCODE_EXPIRED##", true},
    {"OtherRefusal", "1234567", "1234567", 500, "Unknown Error", false},
};
INSTANTIATE_TEST_SUITE_P(Account, CRegistrationConfirmGLTest, ::testing::ValuesIn(kConfirmCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A 7-byte password registers: the keys cleared, the address kept, the user approved, the gift given once, the
// nick offered to a player who never changed it; the create popup's result ends done, and every popup closes.
TEST_F(CRegistrationGLTest, ARegistrationGivesTheGiftOnceAndOffersTheNick)
{
    CConfirmRegisterPopup* pConfirm = OpenConfirm();
    ASSERT_NE(pConfirm, nullptr);
    // The nick popup expected later is offered only to a player whose nick was never changed, so
    // the test stops here if that does not hold.
    ASSERT_FALSE(Main().IsNickChanged());
    const int32_t nGems = Player().GetPremium();
    Type(pConfirm, "123456", "1234567", "1234567");
    Confirm(pConfirm);
    Until([] { return TopAs<CLoginBasicPopup>() != nullptr; });
    EXPECT_EQ(Text(TopAs<CLoginBasicPopup>()->GetText()), L("##IDS_VALIDATION_OK##"));
    // The defaults here are the opposite of what is expected: a missing key would read as "x", or
    // true on the next line, and fail. The keys must therefore be present and hold the cleared
    // values.
    EXPECT_EQ(Store().GetString("emailConfirmationPending", "x"), "");
    EXPECT_FALSE(Store().GetBool("passwordConfirmationPending", true));
    EXPECT_EQ(Store().GetString("email", ""), kAddress);
    EXPECT_EQ(User().authentications["email"].userId, kAddress);
    EXPECT_EQ(User().custom["credentialsApproved"], "true");
    // The gift is added to what the player had: with 10 gems and the fallback of 50, the expected
    // total is 60.
    EXPECT_EQ(Player().GetPremium(),
              nGems + static_cast<int32_t>(IGameSettings::Get().GetNumber("accountCreationGems", 50)));
    // This flag records that the gift was given; a test below sets it beforehand to show that it
    // prevents a second one.
    EXPECT_TRUE(Main().GetInitialGems());

    // The message read reaches the confirmation only: the create popup below does not register again.
    AcceptMessage();
    CChangePopup* pNick = TopAs<CChangePopup>();
    ASSERT_NE(pNick, nullptr);
    EXPECT_EQ(pNick->GetNickInput()->GetText(), Main().GetNick());
    // The account is registered by now, but the create popup's result waits until the nick popup
    // has been left too.
    EXPECT_EQ(m_pCreateResult->GetState(), CKeloLatentObject::STATE_PENDING);
    // Going back declines the new nick, and the registration must still end as done.
    pNick->OnBack();
    Settle();
    EXPECT_EQ(m_pCreateResult->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(CConfirmRegisterPopup::GetResult()->GetState(), CKeloLatentObject::STATE_DONE);
    // The outer GetResult gives the latent result and the inner one a pointer to its bool, so the
    // star reads the answer itself.
    EXPECT_TRUE(*CConfirmRegisterPopup::GetResult()->GetResult());
    EXPECT_EQ(City()->GetStackSize(), 1u);
    // Checked again once everything has closed, since a second gift could also come from the
    // message, the nick popup or the create popup's end.
    EXPECT_EQ(Player().GetPremium(),
              nGems + static_cast<int32_t>(IGameSettings::Get().GetNumber("accountCreationGems", 50)));
}

// Over a whole registration and a nick change the game's log holds no typed password, code or address.
TEST_F(CRegistrationGLTest, TheLogHoldsNoSecretOrAddress)
{
    // Capturing starts before the first popup opens, so the request for the code, which carries
    // the address, is covered as well.
    CLogCapture log;
    CConfirmRegisterPopup* pConfirm = OpenConfirm();
    ASSERT_NE(pConfirm, nullptr);
    // These values differ from the plain digit runs typed in the other tests, so a match in the
    // log points to a leak and not to an unrelated number.
    Type(pConfirm, "918273", "Secret#77", "Secret#77");
    Confirm(pConfirm);
    Until([] { return TopAs<CLoginBasicPopup>() != nullptr; });
    AcceptMessage();
    ASSERT_NE(TopAs<CChangePopup>(), nullptr);
    TopAs<CChangePopup>()->GetNickInput()->SetText("Nickname9");
    TopAs<CChangePopup>()->OnAccept();
    Until([] { return TopAs<CLoginBasicPopup>() != nullptr; });
    AcceptMessage();
    ASSERT_EQ(City()->GetStackSize(), 1u);
    // With no lines captured, the loop below would pass without having checked anything.
    ASSERT_FALSE(log.Lines().empty());
    // The part before the at sign is searched for on its own, to catch an address that was logged
    // cut short.
    for (const std::string& strLine : log.Lines())
        for (const char* szSecret : {"Secret#77", "918273", kAddress, "new.player"})
            EXPECT_EQ(strLine.find(szSecret), std::string::npos) << strLine;
}

struct PrivacyCase
{
    const char* name;
    const char* address;
    const char* line; // the line logged
};

class CPrivacyGLTest : public CRegistrationGLTest, public ::testing::WithParamInterface<PrivacyCase>
{
};

// The privacy note opens the configured address only when it is https.
TEST_P(CPrivacyGLTest, ThePrivacyNoteOpensOnlyAnHttpsAddress)
{
    const PrivacyCase& c = GetParam();
    m_config.m_appConfig.game_settings.QZPrivacyURL = c.address;
    CAccountCreatePopup* pCreate = OpenCreate();
    ASSERT_NE(pCreate, nullptr);
    // Started only after the popup has opened, because the whole capture is compared and lines
    // from the opening would break the match.
    CLogCapture log;
    pCreate->OnPrivacy(pCreate->GetMessageLabel());
    // Exactly one line is allowed, and it does not repeat the refused address.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
}

const PrivacyCase kPrivacyCases[] = {
    {"Empty", "", "WARN: CAccountCreatePopup::OnPrivacy(): not an https address: nothing opened"},
    {"Plain", "http://privacy.example.com",
     "WARN: CAccountCreatePopup::OnPrivacy(): not an https address: nothing opened"},
    {"Script", "javascript:alert(1)", "WARN: CAccountCreatePopup::OnPrivacy(): not an https address: nothing opened"},
};
INSTANTIATE_TEST_SUITE_P(Account, CPrivacyGLTest, ::testing::ValuesIn(kPrivacyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A player given the gift before (an address removed, registered again): the registration goes on without a second
// gift, and nothing stays blocked.
TEST_F(CRegistrationGLTest, AGiftGivenBeforeIsNotGivenAgainAndTheRegistrationGoesOn)
{
    // Puts the player in the state a first registration leaves behind: the gift flag set and, on
    // the next line, the nick marked as changed while its text stays the same.
    Main().SetInitialGems(true);
    Main().SetNick(Main().GetNick(), true);
    CConfirmRegisterPopup* pConfirm = OpenConfirm();
    ASSERT_NE(pConfirm, nullptr);
    const int32_t nGems = Player().GetPremium();
    Type(pConfirm, "123456", "1234567", "1234567");
    Confirm(pConfirm);
    Until([] { return TopAs<CLoginBasicPopup>() != nullptr; });
    EXPECT_EQ(Player().GetPremium(), nGems);
    // With the gift and the nick both settled, this message is the last popup, so accepting it
    // must bring the stack straight back to 1.
    AcceptMessage();
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(m_pCreateResult->GetState(), CKeloLatentObject::STATE_DONE);
}

// Another address clears the pending registration; a new code keeps it; from the settings both open the create
// popup again with the player's choice.
TEST_F(CRegistrationGLTest, AnotherAddressAndANewCodeFromTheSettings)
{
    // Written straight into the store, these values match what a sent code leaves behind, so the
    // test can start at the confirmation without a request.
    Store().SetString("emailConfirmationPending", kAddress);
    Store().SetBool("passwordConfirmationPending", true);
    User().custom["noCommercial"] = "true";
    // The order matters: the resend pass keeps the address in the store, so the second pass finds
    // a pending registration again. The other way round, the first pass would clear it.
    for (bool bAnother : {false, true})
    {
        CSettingsSlot::OpenAccountPopup(true);
        Settle();
        CConfirmRegisterPopup* pConfirm = TopAs<CConfirmRegisterPopup>();
        ASSERT_NE(pConfirm, nullptr);
        EXPECT_TRUE(pConfirm->GetInfo().reopenCreate);
        EXPECT_TRUE(pConfirm->GetLayerInfo().slideBoth);
        if (bAnother)
            pConfirm->OnAnotherEmail();
        else
            pConfirm->OnResendCode();
        Settle();
        // Leaving for another address answers true and asking for a new code answers false. The
        // popup has already closed here, so the answer is read through the class.
        EXPECT_EQ(*CConfirmRegisterPopup::GetResult()->GetResult(), bAnother);
        CAccountCreatePopup* pCreate = TopAs<CAccountCreatePopup>();
        ASSERT_NE(pCreate, nullptr);
        // The choice was never made in this create popup; it comes from the user's custom value
        // set at the top of the test.
        EXPECT_TRUE(pCreate->IsNoCommercial());
        EXPECT_EQ(Store().GetString("emailConfirmationPending", ""), bAnother ? "" : kAddress);
        pCreate->OnClose();
        Settle();
        EXPECT_EQ(City()->GetStackSize(), 1u);
    }
}

// Leaving the confirmation by its close or its other-address button pops what it closes (and reopens the create
// popup) before it answers, so that a popup the answer's listener opens stays on top.
struct LeaveCase
{
    const char* name;
    bool another;
    size_t stack;      // layers on the scene afterwards
    const char* below; // the class under the listener's popup, when not the scene's first layer
};

class CRegistrationLeaveGLTest : public CRegistrationGLTest, public ::testing::WithParamInterface<LeaveCase>
{
};

TEST_P(CRegistrationLeaveGLTest, APopupTheAnswerOpensStaysOnTop)
{
    const LeaveCase& c = GetParam();
    Store().SetString("emailConfirmationPending", kAddress);
    Store().SetBool("passwordConfirmationPending", true);
    CSettingsSlot::OpenAccountPopup(true);
    Settle();
    CConfirmRegisterPopup* pConfirm = TopAs<CConfirmRegisterPopup>();
    ASSERT_NE(pConfirm, nullptr);
    CAwaitedCommand listener;
    // The listener is attached before the popup is left, so its message opens as part of the
    // answer. If the confirmation were popped after answering, the pop would hit that message
    // instead.
    ASSERT_TRUE(listener.Wait(CConfirmRegisterPopup::GetResult(),
                              [](bool, CKeloLatentResult*)
                              {
                                  CLoginBasicPopup::TBPInitInfo message;
                                  message.text = "answered";
                                  (void)Screens::Open<CLoginBasicPopup>(message);
                              }));
    if (c.another)
        pConfirm->OnAnotherEmail();
    else
        pConfirm->OnClose();
    Settle();
    EXPECT_EQ(CConfirmRegisterPopup::GetResult()->GetState(), CKeloLatentObject::STATE_DONE);
    CLoginBasicPopup* pMessage = TopAs<CLoginBasicPopup>();
    ASSERT_NE(pMessage, nullptr) << "the listener's popup was popped with the confirmation";
    // Compared as well as the top popup, because a confirmation left open underneath would not
    // show in TopAs.
    EXPECT_EQ(City()->GetStackSize(), c.stack);
    if (c.below != nullptr)
    {
        EXPECT_EQ(CScreenLog::ClassName(City()->GetLayerBelow(pMessage)), c.below);
    }
}

// Closing leaves the first layer and the listener's message, which makes 2; asking for another
// address puts the reopened create popup between them, which makes 3.
const LeaveCase kLeaveCases[] = {
    {"Close", false, 2, nullptr},
    {"AnotherAddress", true, 3, "CAccountCreatePopup"},
};
INSTANTIATE_TEST_SUITE_P(Leave, CRegistrationLeaveGLTest, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A popup let go with its result pending (the scene replaced) fails it, so that a later Show is not refused.
TEST_F(CRegistrationGLTest, APopupLetGoFailsItsPendingResult)
{
    // This one call leaves two results pending, the create popup's and the confirmation's; the two
    // Show calls below add the others.
    CConfirmRegisterPopup* pConfirm = OpenConfirm();
    ASSERT_NE(pConfirm, nullptr);
    CChangePopup::TPopupInitInfo nick;
    nick.nick = "Someone";
    CChangePopup::TResult* pNickResult = CChangePopup::Show(nick);
    Settle();
    ASSERT_NE(TopAs<CChangePopup>(), nullptr);
    CChangePasswordPopup::TResult* pPasswordResult = CChangePasswordPopup::Show(CChangePasswordPopup::TPopupInitInfo());
    Settle();
    ASSERT_NE(TopAs<CChangePasswordPopup>(), nullptr);
    // The pointers are collected while the popups still exist and read after they are gone, so a
    // result has to outlive its popup.
    const std::vector<CKeloLatentResult*> results = {m_pCreateResult, CConfirmRegisterPopup::GetResult(), pNickResult,
                                                     pPasswordResult};
    // A result that had already failed would meet the final check without the scene change having
    // done anything.
    for (CKeloLatentResult* pResult : results)
        ASSERT_EQ(pResult->GetState(), CKeloLatentObject::STATE_PENDING);
    m_pDirector->ReplaceScene(CGameScene::create());
    // The old scene and its popups are let go while these frames run, so the results are not read
    // straight after the replacement.
    Frames(3);
    for (CKeloLatentResult* pResult : results)
    {
        EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_FAILED);
        EXPECT_EQ(pResult->GetError(), -1);
    }
}

// A Show while the result is pending opens nothing and answers failed (-1) at once.
TEST_F(CRegistrationGLTest, ASecondShowWhilePendingAnswersFailed)
{
    ASSERT_NE(OpenCreate(), nullptr);
    const size_t nStack = City()->GetStackSize();
    // The refused call gets a result object of its own, so its failure cannot reach whoever is
    // waiting on the first one.
    CAccountCreatePopup::TResult* pSecond = CAccountCreatePopup::Show(CAccountCreatePopup::TPopupInitInfo());
    Settle();
    EXPECT_NE(pSecond, m_pCreateResult);
    EXPECT_EQ(pSecond->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pSecond->GetError(), -1);
    EXPECT_EQ(City()->GetStackSize(), nStack);
    // The first popup is still open and must be able to give its own answer later.
    EXPECT_EQ(m_pCreateResult->GetState(), CKeloLatentObject::STATE_PENDING);
}
} // namespace
