/*
 * Drives the wrapper against a recording view and checks what reaches that view, the log, the
 * launched commands and the notification signal. The fixture hands a recorder to the wrapper and
 * keeps a raw pointer to it, so a test calls the wrapper and then reads the field, alerts or
 * indicator from the recorder. Alerts take two steps: ShowMessage puts one up, and AnswerAlert
 * plays the user's tap, which leads back into the wrapper. A text field must be shown before its
 * text or keyboard is touched, since those calls otherwise end the process. The link path is
 * static, so wrappers share it.
 */
#include "KeloFramework/platform/linux/CKeloNativeUIMgrLinuxWrapper.h"

#include "KeloFramework/platform/linux/CKeloNativeUIRecorder.h"
#include "KeloFramework/platform/linux/CKeloNotificationCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdarg>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/platform/linux/LaunchCapture.h"

namespace
{
using SRect = CKeloNativeUIMgrLinuxWrapper::SRect;
using SButton = IKeloNativeUIView::SButton;

class NativeUIWrapperTest : public testing::Test
{
protected:
    // The raw pointer is taken before the move, because the local unique_ptr is null afterwards.
    NativeUIWrapperTest()
    {
        auto pRecorder = std::make_unique<CKeloNativeUIRecorder>();
        m_pRecorder = pRecorder.get();
        m_pWrapper = std::make_unique<CKeloNativeUIMgrLinuxWrapper>(std::move(pRecorder));
        m_notifications.Connect(CKeloNotificationCenter::GetSignal(), this, &NativeUIWrapperTest::OnNotification);
        // The path is static and outlives each wrapper, so a link left by an earlier test in the
        // same process would still be set without this reset.
        CKeloNativeUIMgrLinuxWrapper::SetPathUrl("");
    }

    void OnNotification(const CKeloNotificationCenter::SNotification& notification)
    {
        // Only the object's address is kept, to be compared with the wrapper's; it is not
        // dereferenced.
        m_posted.emplace_back(notification.strName, notification.pObject);
    }

    // Not owned: the wrapper holds the recorder, so this pointer must not be used after m_pWrapper
    // is reset or replaced.
    CKeloNativeUIRecorder* m_pRecorder = nullptr;
    std::unique_ptr<CKeloNativeUIMgrLinuxWrapper> m_pWrapper;
    CLaunchCapture m_launches;
    TEventListener<const CKeloNotificationCenter::SNotification&> m_notifications;
    std::vector<std::pair<std::string, const void*>> m_posted;
};

// Text field edits: the field holds szText, allows nMax characters, and takes (or refuses) one edit.
struct SEditCase
{
    const char* name;
    const char* szText;
    // 0 means no limit.
    uint32_t nMax;
    // Start and length count characters, not bytes: in a field of three two-byte characters, start
    // 3 is the end of the text although it holds 6 bytes.
    size_t nStart;
    size_t nLength;
    std::string strReplacement;
    bool bAccepted;
    // Null stands for "abc" followed by the replacement, which the test builds itself.
    const char* szResult;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// SEditCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SEditCase& c, std::ostream* os)
{
    *os << c.name;
}

// An edit fits when old length minus replaced length plus new length is at most the limit. Pasting
// 5 over 5 of 10 gives 10 and is taken; pasting 6 gives 11 and is refused whole, not cut short.
// The multibyte case has 3 + 1 = 4 characters in 9 bytes and fits a limit of 4. A range past the
// end is refused even without a limit. The literal before "b" is split because a hex escape would
// otherwise swallow the b as another digit.
const SEditCase kEditCases[] = {
    {"TenthCharacterTaken", "012345678", 10, 9, 0, "9", true, "0123456789"},
    {"EleventhCharacterRefused", "0123456789", 10, 10, 0, "a", false, "0123456789"},
    {"PasteOverSelectionWithinLimit", "0123456789", 10, 2, 5, "abcde", true, "01abcde789"},
    {"PasteOverSelectionBeyondLimit", "0123456789", 10, 2, 5, "abcdef", false, "0123456789"},
    {"DeleteWithinLimit", "0123456789", 10, 3, 2, "", true, "01256789"},
    {"NoLimitTakesAnyLength", "abc", 0, 3, 0, std::string(5000, 'x'), true, nullptr},
    {"LimitCountsCharactersNotBytes", "\xc3\xb1\xc3\xb1\xc3\xb1", 4, 1, 0, "\xe2\x82\xac", true,
     "\xc3\xb1\xe2\x82\xac\xc3\xb1\xc3\xb1"},
    {"MultibytePastLimitRefused", "\xc3\xb1\xc3\xb1\xc3\xb1", 4, 3, 0, "\xc3\xa9\xc3\xa9", false,
     "\xc3\xb1\xc3\xb1\xc3\xb1"},
    {"ReplacesMultibyteCharacters",
     "a\xc3\xb1"
     "b",
     0, 1, 1, "n", true, "anb"},
    {"RangePastTheEndRefused", "abc", 0, 2, 5, "x", false, "abc"},
    {"StartPastTheEndRefused", "abc", 0, 4, 0, "x", false, "abc"},
};

class TextfieldEditTest : public NativeUIWrapperTest, public testing::WithParamInterface<SEditCase>
{
};

TEST_P(TextfieldEditTest, LimitDecidesWhetherTheEditIsTaken)
{
    const SEditCase& c = GetParam();
    m_pWrapper->ShowTextfieldInRect({100, 50, 200, 40}, "Name", c.nMax);
    m_pWrapper->SetTextfieldText(c.szText);

    // The question must leave the text alone. If it applied the edit in TenthCharacterTaken, the
    // field would already hold ten characters and the replacement on the next line would be
    // refused.
    EXPECT_EQ(m_pWrapper->TextFieldShouldChangeCharacters(c.nStart, c.nLength, c.strReplacement), c.bAccepted);
    EXPECT_EQ(m_pWrapper->ReplaceTextfieldCharacters(c.nStart, c.nLength, c.strReplacement), c.bAccepted);

    const std::string strExpected = c.szResult ? c.szResult : std::string("abc") + c.strReplacement;
    EXPECT_EQ(m_pWrapper->GetTextfieldText(), strExpected);
    // Stops here when there is no field, since the next line dereferences the optional. The view's
    // copy has to match the wrapper's text after a refused edit as well as after an accepted one.
    ASSERT_TRUE(m_pRecorder->GetTextfield().has_value());
    EXPECT_EQ(m_pRecorder->GetTextfield()->strText, strExpected);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Edits, TextfieldEditTest, testing::ValuesIn(kEditCases),
                         [](const testing::TestParamInfo<SEditCase>& info) { return info.param.name; });

TEST_F(NativeUIWrapperTest, TypingOneCharacterAtATimeStopsAtTheLimit)
{
    m_pWrapper->ShowTextfieldInRect({0, 0, 100, 20}, "", 3);
    int nTaken = 0;
    // Each key goes in at the end of the text. The byte size serves as a character position only
    // because these keys are ASCII. "a", "b" and "c" are taken; "d" and "e" would each make four
    // characters and are refused.
    for (const char* szKey : {"a", "b", "c", "d", "e"})
        nTaken += m_pWrapper->ReplaceTextfieldCharacters(m_pWrapper->GetTextfieldText().size(), 0, szKey) ? 1 : 0;
    EXPECT_EQ(nTaken, 3);
    EXPECT_EQ(m_pWrapper->GetTextfieldText(), "abc");

    // Lifting the limit keeps the text, so the character refused before now goes in at position 3.
    m_pWrapper->SetTextfieldMaxCharacters(0);
    EXPECT_TRUE(m_pWrapper->ReplaceTextfieldCharacters(3, 0, "d"));
    EXPECT_EQ(m_pWrapper->GetTextfieldText(), "abcd");
}

TEST_F(NativeUIWrapperTest, TextfieldIsCentredOnTheOriginAndShown)
{
    m_pWrapper->ShowTextfieldInRect({100, 50, 200, 40}, "Nombre", 12);

    ASSERT_TRUE(m_pRecorder->GetTextfield().has_value());
    const IKeloNativeUIView::STextfield& field = *m_pRecorder->GetTextfield();
    // The given origin is the centre of the field, while the view gets its corner: x = 100 - 200 /
    // 2 = 0 and y = 50 - 40 / 2 = 30.
    EXPECT_EQ(field.frame.fX, 0.0f);
    EXPECT_EQ(field.frame.fY, 30.0f);
    EXPECT_EQ(field.frame.fWidth, 200.0f);
    EXPECT_EQ(field.frame.fHeight, 40.0f);
    EXPECT_EQ(field.strPlaceholder, "Nombre");
    EXPECT_EQ(field.strText, "");
    // Showing a field does not bring up the keyboard; that takes a separate call.
    EXPECT_FALSE(field.bKeyboardVisible);
    EXPECT_EQ(m_pWrapper->GetMaxCharacters(), 12u);
    EXPECT_EQ(m_pWrapper->GetTextfieldText(), "");

    m_pWrapper->CustomizeTextfield(18.0f, {255, 200, 0, 255});
    EXPECT_EQ(m_pRecorder->GetTextfield()->fFontSize, 18.0f);
    EXPECT_EQ(m_pRecorder->GetTextfield()->colour.nGreen, 200);
}

TEST_F(NativeUIWrapperTest, KeyboardOpensAndTheReturnKeyHidesIt)
{
    m_pWrapper->ShowTextfieldInRect({0, 0, 100, 20}, "", 0);

    m_pWrapper->OpenKeyboardOnTextfield();
    EXPECT_TRUE(m_pRecorder->GetTextfield()->bKeyboardVisible);
    EXPECT_TRUE(m_pWrapper->TextFieldShouldReturn());
    EXPECT_FALSE(m_pRecorder->GetTextfield()->bKeyboardVisible);
    // Opened again so that the explicit hide has something to hide, as the return key has already
    // closed the keyboard.
    m_pWrapper->OpenKeyboardOnTextfield();
    m_pWrapper->HideKeyboardOnTextfield();
    EXPECT_FALSE(m_pRecorder->GetTextfield()->bKeyboardVisible);
}

TEST_F(NativeUIWrapperTest, SecondTextfieldReplacesTheFirst)
{
    m_pWrapper->ShowTextfieldInRect({0, 0, 100, 20}, "first", 5);
    // The text and the open keyboard are set up so that either would show if the second field
    // inherited it.
    m_pWrapper->SetTextfieldText("old");
    m_pWrapper->OpenKeyboardOnTextfield();

    m_pWrapper->ShowTextfieldInRect({10, 10, 50, 20}, "second", 8);

    EXPECT_EQ(m_pWrapper->GetTextfieldText(), "");
    EXPECT_EQ(m_pWrapper->GetMaxCharacters(), 8u);
    EXPECT_EQ(m_pRecorder->GetTextfield()->strPlaceholder, "second");
    EXPECT_FALSE(m_pRecorder->GetTextfield()->bKeyboardVisible);
}

TEST_F(NativeUIWrapperTest, RemovedTextfieldIsGoneAndTakesNoEdits)
{
    m_pWrapper->ShowTextfieldInRect({0, 0, 100, 20}, "", 0);
    m_pWrapper->RemoveTextfield();
    // Removing twice and styling a missing field must simply return, unlike the calls in
    // kMisuseCases, which end the process.
    m_pWrapper->RemoveTextfield();
    m_pWrapper->CustomizeTextfield(10.0f, {});

    EXPECT_EQ(m_pWrapper->GetTextfield(), nullptr);
    EXPECT_FALSE(m_pRecorder->GetTextfield().has_value());
    // Capturing starts after the removals, so the exact comparison covers the edit alone. An edit
    // without a field is an error with a false result, not a fatal stop.
    CLogCapture log;
    EXPECT_FALSE(m_pWrapper->ReplaceTextfieldCharacters(0, 0, "x"));
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{
                  "ERROR: CKeloNativeUIMgrLinuxWrapper::ReplaceTextfieldCharacters(): no text field to edit"});
}

// Misuse without a text field stops the program after a FATAL line.
struct SMisuseCase
{
    const char* name;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    void (*call)(CKeloNativeUIMgrLinuxWrapper& wrapper);
    const char* szLine;
};

void PrintTo(const SMisuseCase& c, std::ostream* os)
{
    *os << c.name;
}

const SMisuseCase kMisuseCases[] = {
    {"GetText", [](CKeloNativeUIMgrLinuxWrapper& w) { (void)w.GetTextfieldText(); },
     "FATAL: CKeloNativeUIMgrIOSWrapper::getTextfieldText - Trying to obtain text from a textfield that doesn't exist"},
    {"SetText", [](CKeloNativeUIMgrLinuxWrapper& w) { w.SetTextfieldText("x"); },
     "FATAL: CKeloNativeUIMgrIOSWrapper::setTextfieldText - Trying to set text to a textfield that doesn't exist"},
    {"OpenKeyboard", [](CKeloNativeUIMgrLinuxWrapper& w) { w.OpenKeyboardOnTextfield(); },
     "FATAL: CKeloNativeUIMgrIOSWrapper::openKeyboard - There's no textfield created"},
    {"HideKeyboard", [](CKeloNativeUIMgrLinuxWrapper& w) { w.HideKeyboardOnTextfield(); },
     "FATAL: CKeloNativeUIMgrIOSWrapper::openKeyboard - There's no textfield created"},
};

// Has the printf-like form that g_pLogFunc takes. A death test matches only what the dying process
// writes to stderr, so the FATAL line has to be sent there.
void LogToStderr(const char* szLevel, const char* szFormat, ...)
{
    va_list args;
    va_start(args, szFormat);
    std::fprintf(stderr, "%s: ", szLevel);
    std::vfprintf(stderr, szFormat, args);
    std::fprintf(stderr, "\n");
    va_end(args);
}

class TextfieldMisuseTest : public NativeUIWrapperTest, public testing::WithParamInterface<SMisuseCase>
{
};

TEST_P(TextfieldMisuseTest, WithoutATextfieldStopsTheProgram)
{
    // This style runs the test binary again for the dying process instead of carrying on from a
    // bare fork, which matters when other threads exist. The fixture is therefore built anew in
    // that process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SMisuseCase& c = GetParam();
    // The log function is swapped inside the statement, so the change happens only in the child
    // process and the parent keeps its own. HasSubstr compares the line literally, so its
    // punctuation is not read as a regular expression.
    EXPECT_DEATH(
        {
            g_pLogFunc = LogToStderr;
            c.call(*m_pWrapper);
        },
        testing::HasSubstr(c.szLine));
}

INSTANTIATE_TEST_SUITE_P(Calls, TextfieldMisuseTest, testing::ValuesIn(kMisuseCases),
                         [](const testing::TestParamInfo<SMisuseCase>& info) { return info.param.name; });

TEST_F(NativeUIWrapperTest, MessageShowsTitleTextAndBothButtons)
{
    // The message text comes first and the title second; swapping them compiles just as well,
    // which is why the test checks both.
    m_pWrapper->ShowMessage("Visit the page?", "Support", "Cancel", "Open", "https://example.com/help");

    ASSERT_EQ(m_pRecorder->GetAlerts().size(), 1u);
    const IKeloNativeUIView::SAlert& alert = m_pRecorder->GetAlerts()[0].alert;
    EXPECT_EQ(alert.strTitle, "Support");
    EXPECT_EQ(alert.strMessage, "Visit the page?");
    ASSERT_EQ(alert.buttons.size(), 2u);
    EXPECT_EQ(alert.buttons[0].nIndex, 0);
    EXPECT_EQ(alert.buttons[0].strText, "Cancel");
    EXPECT_EQ(alert.buttons[1].nIndex, 1);
    EXPECT_EQ(alert.buttons[1].strText, "Open");
    // The link is stored as soon as the message is shown, before any button is answered.
    EXPECT_EQ(CKeloNativeUIMgrLinuxWrapper::PathUrl(), "https://example.com/help");
    EXPECT_EQ(m_pRecorder->GetOpenAlertCount(), 1u);
}

TEST_F(NativeUIWrapperTest, CancelOpensNothingAndPostsNothing)
{
    m_pWrapper->ShowMessage("m", "t", "Cancel", "Open", "https://example.com/help");

    ASSERT_TRUE(m_pRecorder->AnswerAlert(IKeloNativeUIView::kCancelButton));

    EXPECT_TRUE(m_launches.Commands().empty());
    EXPECT_TRUE(m_posted.empty());
    // Answering closes the alert but does not remove it: it leaves the open count and stays in the
    // list with the button index as its answer.
    EXPECT_EQ(m_pRecorder->GetOpenAlertCount(), 0u);
    EXPECT_EQ(m_pRecorder->GetAlerts()[0].nAnswer, 0);
}

TEST_F(NativeUIWrapperTest, AcceptOpensTheLinkAndPostsAlertViewClicked)
{
    m_pWrapper->ShowMessage("m", "t", "Cancel", "Open", "https://example.com/help?a=1");

    ASSERT_TRUE(m_pRecorder->AnswerAlert(IKeloNativeUIView::kAcceptButton));

    // The link is one argument of its own and keeps its query part unchanged.
    const std::vector<std::vector<std::string>> expected = {{"xdg-open", "https://example.com/help?a=1"}};
    EXPECT_EQ(m_launches.Commands(), expected);
    ASSERT_EQ(m_posted.size(), 1u);
    EXPECT_EQ(m_posted[0].first, "alertViewClicked");
    EXPECT_EQ(m_posted[0].second, m_pWrapper.get());
    // The alert is closed by now, so a second tap is refused and must not launch the link again.
    EXPECT_FALSE(m_pRecorder->AnswerAlert(IKeloNativeUIView::kAcceptButton));
    EXPECT_EQ(m_launches.Commands().size(), 1u);
}

TEST_F(NativeUIWrapperTest, EachAlertOpensItsOwnLink)
{
    m_pWrapper->ShowMessage("first", "A", "No", "Yes", "https://a.example.com");
    m_pWrapper->ShowMessage("second", "B", "No", "Yes", "https://b.example.com");
    EXPECT_EQ(CKeloNativeUIMgrLinuxWrapper::PathUrl(), "https://b.example.com");

    // Alerts are answered oldest first. The shared path already holds the second link, so the
    // first alert can open its own only if the link was tied to it when it was shown.
    ASSERT_TRUE(m_pRecorder->AnswerAlert(IKeloNativeUIView::kAcceptButton));
    ASSERT_TRUE(m_pRecorder->AnswerAlert(IKeloNativeUIView::kAcceptButton));

    const std::vector<std::vector<std::string>> expected = {{"xdg-open", "https://a.example.com"},
                                                            {"xdg-open", "https://b.example.com"}};
    EXPECT_EQ(m_launches.Commands(), expected);
    EXPECT_EQ(m_posted.size(), 2u);
}

TEST_F(NativeUIWrapperTest, AcceptWithAnUnusableLinkOpensNothingButStillPosts)
{
    CLogCapture log;
    m_pWrapper->ShowMessage("m", "t", "Cancel", "OK", "");

    ASSERT_TRUE(m_pRecorder->AnswerAlert(IKeloNativeUIView::kAcceptButton));

    // The notification reports that the button was pressed, not that a page opened, so it is
    // posted even though the empty link is rejected with a warning.
    EXPECT_TRUE(m_launches.Commands().empty());
    EXPECT_EQ(m_posted.size(), 1u);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"WARN: CKeloURLOpener::Open(): not a URL: "});
}

TEST_F(NativeUIWrapperTest, AnsweringShowsAnotherAlertFromTheCallback)
{
    struct SChain
    {
        CKeloNativeUIMgrLinuxWrapper* pWrapper;
        void OnPosted(const CKeloNotificationCenter::SNotification&)
        {
            // This runs while AnswerAlert is still working on the first alert, so the recorder's
            // list grows in the middle of an answer. The empty accept text leaves an alert with
            // just a closing button.
            pWrapper->ShowMessage("next", "Again", "Close", "", "");
        }
    } chain{m_pWrapper.get()};
    // Declared after chain, so it is destroyed first and does not outlast the object it calls.
    TEventListener<const CKeloNotificationCenter::SNotification&> chained;
    chained.ConnectOnce(CKeloNotificationCenter::GetSignal(), &chain, &SChain::OnPosted);
    m_pWrapper->ShowMessage("m", "t", "Cancel", "Open", "https://example.com");

    ASSERT_TRUE(m_pRecorder->AnswerAlert(IKeloNativeUIView::kAcceptButton));

    ASSERT_EQ(m_pRecorder->GetAlerts().size(), 2u);
    EXPECT_EQ(m_pRecorder->GetAlerts()[1].alert.strTitle, "Again");
    // The answered alert no longer counts as open and the one added by the callback does: two in
    // the list, one open.
    EXPECT_EQ(m_pRecorder->GetOpenAlertCount(), 1u);
}

TEST_F(NativeUIWrapperTest, BadAnswersAndButtonlessMessagesAreRefused)
{
    CLogCapture log;
    EXPECT_FALSE(m_pRecorder->AnswerAlert(IKeloNativeUIView::kCancelButton));
    m_pWrapper->ShowMessage("m", "Cancel only", "Close", "", "https://example.com");
    // With an empty accept text there is no button 1, so the answer is refused and the alert stays
    // open.
    EXPECT_FALSE(m_pRecorder->AnswerAlert(IKeloNativeUIView::kAcceptButton));
    // With both button texts empty the user could not close the message, so it is refused before
    // it is recorded and before its link replaces the stored one.
    m_pWrapper->ShowMessage("m", "No buttons", "", "", "https://example.com/other");

    EXPECT_EQ(m_pRecorder->GetAlerts().size(), 1u);
    EXPECT_EQ(m_pRecorder->GetOpenAlertCount(), 1u);
    EXPECT_EQ(CKeloNativeUIMgrLinuxWrapper::PathUrl(), "https://example.com");
    EXPECT_TRUE(m_launches.Commands().empty());
    const std::vector<std::string> expected = {
        "ERROR: CKeloNativeUIRecorder::AnswerAlert(): no alert is open",
        "ERROR: CKeloNativeUIRecorder::AnswerAlert(): the alert \"Cancel only\" has no button 1",
        "ERROR: CKeloNativeUIMgrLinuxWrapper::ShowMessage(): no button to close the message: No buttons"};
    EXPECT_EQ(log.Lines(), expected);
}

TEST_F(NativeUIWrapperTest, TwoShowsAndOneHideLeaveNoIndicatorAndATouchableView)
{
    CLogCapture log;
    m_pWrapper->LoadingIndicator(true, {37, 37, 0, 0}, true);
    m_pWrapper->LoadingIndicator(true, {37, 37, 0, 0}, true);
    EXPECT_TRUE(m_pRecorder->GetLoadingIndicator().bVisible);
    EXPECT_FALSE(m_pWrapper->IsRootViewInteractionEnabled());

    // One hide undoes both shows: the indicator is a plain on or off state, and callers need not
    // balance their calls. Hiding also clears the dark background and gives touch input back to
    // the root view.
    m_pWrapper->LoadingIndicator(false, {}, false);

    EXPECT_FALSE(m_pRecorder->GetLoadingIndicator().bVisible);
    EXPECT_FALSE(m_pRecorder->GetLoadingIndicator().bDarkBackground);
    EXPECT_TRUE(m_pWrapper->IsRootViewInteractionEnabled());
    const std::vector<std::string> expected = {"DEBUG: ------->loadingIndicator 1", "DEBUG: ------->loadingIndicator 1",
                                               "DEBUG: ------->loadingIndicator 0"};
    EXPECT_EQ(log.Lines(), expected);
}

TEST_F(NativeUIWrapperTest, IndicatorSizeComesFromTheRectangleOrigin)
{
    // The first two numbers, normally a position, are used as width and height, giving 40 by 30.
    // The 500s are there to show that the rectangle's own size is ignored.
    m_pWrapper->LoadingIndicator(true, {40, 30, 500, 500}, false);

    const IKeloNativeUIView::SLoadingIndicator& indicator = m_pRecorder->GetLoadingIndicator();
    EXPECT_TRUE(indicator.bVisible);
    EXPECT_FALSE(indicator.bDarkBackground);
    EXPECT_EQ(indicator.fWidth, 40.0f);
    EXPECT_EQ(indicator.fHeight, 30.0f);

    // A show while the indicator is already visible still applies the new background setting.
    m_pWrapper->LoadingIndicator(true, {40, 30, 0, 0}, true);
    EXPECT_TRUE(m_pRecorder->GetLoadingIndicator().bDarkBackground);
}
} // namespace
