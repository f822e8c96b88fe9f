/*
 * Drives the text inputs the way a keyboard and a finger do. Typed text and backspaces go through
 * the shared SGIMEDispatcher to the attached text field, taps go through the GL view, and the
 * tests read back the text, the logged events and the popup's latent result. The fixtures build on
 * each other: the first makes fields and the name popup, and the next puts in a view that
 * announces its keyboard like a phone. Since the dispatcher and director are shared, tests take
 * their fields off the scene and the fixture restores the view. A last test taps the tabs of a
 * header.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/textinput/CTextInput.h"
#include "classes/client/view/gui/widgets/CBasicInputPopup.h"
#include "classes/common/IGameServiceLink.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGEditBox.h"
#include "extensions/GUI/SGEditBoxImplLinux.h"
#include "sg2d/SGDirector.h"
#include "sg2d/text_input_node/SGIMEDelegate.h"
#include "sg2d/text_input_node/SGIMEDispatcher.h"
#include "sg2d/text_input_node/SGTextFieldTTF.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"
#include "tests/sg2d/SGViewTestSupport.h"

using namespace sg2d;
using widgets_test::CListener;

namespace
{
// Sends the whole string in one insert, with its length in bytes, so one call can carry several
// characters. With no editing open the text reaches no field.
void Type(const std::string& strText)
{
    SGIMEDispatcher::sharedDispatcher()->dispatchInsertText(strText.c_str(), static_cast<int>(strText.size()));
}

// The dispatcher knows the inner text field, not the CTextInput around it, so that is what has to
// be compared.
bool Attached(CTextInput* pInput)
{
    return SGIMEDispatcher::sharedDispatcher()->getAttachedDelegate() == pInput->GetTextField();
}

void Backspace()
{
    SGIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

// Target for text events. It stores copies, so a test can compare the full sequence of events
// after the strings that were passed are gone.
struct CTextLog
{
    void On(const std::string& strText) { texts.push_back(strText); }
    std::vector<std::string> texts;
};

class CTextInputGLTest : public widgets_test::WidgetsGLTest
{
protected:
    void TearDown() override
    {
        // The popup's result is reached through a static call rather than a popup, so a test must
        // not end with it still waiting. A test that opens the popup has to accept it or pop it
        // before it returns.
        EXPECT_NE(CKeloLatentObject::STATE_PENDING, CBasicInputPopup::GetResult()->GetState());
        widgets_test::WidgetsGLTest::TearDown();
    }

    // A field over (0, 0)-(200, 40) on the scene, its keyboard attached.
    CTextInput* MakeField(CTextInput::STIInitInfo info)
    {
        // The size is fixed here whatever the caller set; the other settings in info are the
        // caller's.
        info.size = SGSize(200, 40);
        CTextInput* pInput = CTextInput::Create(info);
        m_pScene->addChild(pInput);
        pInput->GetTextField()->attachWithIME();
        // Connected last, so the log starts empty and holds what changes once the field is ready.
        m_listener.Connect(pInput->m_textChanged, &m_log, &CTextLog::On);
        return pInput;
    }

    // Hands the latent result back through pResult and the popup as return value. The return is
    // null when the top layer is some other type, so callers assert on it before use.
    CBasicInputPopup* ShowPopup(CListener& listener, TKeloLatentResult<std::string>*& pResult)
    {
        CBasicInputPopup::TBIPInitInfo info;
        info.title = "Your team";
        pResult = CBasicInputPopup::Show(info);
        // Listening starts before the frames run, so a state change during the opening would be
        // logged too.
        listener.Listen(pResult);
        Frames(0.2f);
        return dynamic_cast<CBasicInputPopup*>(m_pScene->GetTopLayer());
    }

    CTextLog m_log;
    // Declared after m_log and so destroyed before it: the listener never outlives the log it
    // points to.
    TEventListener<const std::string&> m_listener;
};

TEST_F(CTextInputGLTest, TheFieldLimitsBytesAndKeepsTheKeyboardOpenWhenFull)
{
    CTextInput::STIInitInfo info;
    // The limit counts bytes. After "ab" one byte is left, so of "cd" the c goes in and the d is
    // refused.
    info.maxLength = 3;
    CTextInput* pInput = MakeField(info);
    Type("ab");
    Type("cd");
    EXPECT_EQ("abc", pInput->GetText());
    Type("\xC3\xB1");
    // With the field full, a return changes nothing and leaves the keyboard attached. In a field
    // with room it detaches the keyboard, as the next test shows.
    Type("\n");
    EXPECT_EQ("abc", pInput->GetText());
    EXPECT_STREQ("abc", pInput->GetTextField()->getString());
    EXPECT_TRUE(Attached(pInput));
    // Two events for four inserts: the refused ñ and the return report no change.
    EXPECT_EQ((std::vector<std::string>{"ab", "abc"}), m_log.texts);
    pInput->removeFromParentAndCleanup(true);
}

TEST_F(CTextInputGLTest, TypedCharactersAreFilteredOneByOneAndDeletedWhole)
{
    CTextInput::STIInitInfo info;
    CTextInput* pInput = MakeField(info);
    // Nothing has been kept yet, so this space is a leading one and is dropped.
    Type(" ");
    // The underscore, the four-byte character and the stray continuation byte are dropped, while
    // a, ñ and b stay. The literal is split because a b right after \x80 would be read as another
    // hex digit.
    Type("a_\xC3\xB1\xF0\x9F\x98\x80\x80"
         "b");
    EXPECT_EQ("a\xC3\xB1"
              "b",
              pInput->GetText());
    // The first backspace takes the b, the second both bytes of the ñ. Removing a single byte
    // would leave a broken sequence behind the a.
    Backspace();
    Backspace();
    EXPECT_EQ("a", pInput->GetText());
    EXPECT_STREQ("a", pInput->GetTextField()->getString());
    Type("\n");
    EXPECT_EQ("a", m_log.texts.back());
    EXPECT_FALSE(Attached(pInput));
    pInput->removeFromParentAndCleanup(true);
}

TEST_F(CTextInputGLTest, APasswordShowsOneStarPerCharacter)
{
    CTextInput::STIInitInfo info;
    info.password = true;
    CTextInput* pInput = MakeField(info);
    Type("ab\xC3\xB1");
    EXPECT_EQ("ab\xC3\xB1", pInput->GetText());
    // Four bytes but three characters, so three stars. The stars exist in the inner text field,
    // while GetText keeps returning what was typed.
    EXPECT_STREQ("***", pInput->GetTextField()->getString());
    Backspace();
    EXPECT_EQ("ab", pInput->GetText());
    EXPECT_STREQ("**", pInput->GetTextField()->getString());
    pInput->removeFromParentAndCleanup(true);
}

TEST_F(CTextInputGLTest, ATouchInsideClearsTheFieldAndOneOutsideClosesTheKeyboard)
{
    CTextInput::STIInitInfo info;
    info.text = "Old";
    info.placeholder = "Name";
    CTextInput* pInput = MakeField(info);
    // MakeField leaves the keyboard attached. Detached here, the field must get it back from the
    // tap itself.
    pInput->GetTextField()->detachWithIME();
    // The point lies inside the 200 by 40 field. The touch empties "Old", and the change is
    // reported as an empty text.
    Tap(100, 20);
    EXPECT_EQ("", pInput->GetText());
    EXPECT_TRUE(Attached(pInput));
    EXPECT_EQ("", m_log.texts.back());
    Tap(100, 300);
    EXPECT_FALSE(Attached(pInput));
    EXPECT_STREQ("Name", pInput->GetTextField()->getPlaceHolder());
    pInput->removeFromParentAndCleanup(true);
}

TEST_F(CTextInputGLTest, TheInputPopupDeliversNewTeamUntouched)
{
    CListener listener;
    TKeloLatentResult<std::string>* pResult = nullptr;
    CBasicInputPopup* pPopup = ShowPopup(listener, pResult);
    ASSERT_NE(nullptr, pPopup);
    ASSERT_NE(nullptr, pPopup->GetTextInput());
    EXPECT_STREQ("Your team", pPopup->GetTitle()->GetMainLabel()->getString());
    // The popup opens with this name already filled in, so accepting without typing delivers it.
    EXPECT_EQ("New Team", pPopup->GetTextInput()->GetText());
    pPopup->GetAcceptButton()->sendActionsForControlEvents(sg2d::extension::SGControlEventTouchUpInside);
    EXPECT_EQ((std::vector<int>{CKeloLatentObject::STATE_DONE}), listener.states);
    EXPECT_EQ("New Team", *pResult->GetResult());
    // Gives the accepted popup time to leave the stack; the result is already done before these
    // frames run.
    Frames(0.3f);
    EXPECT_EQ(1u, m_pScene->GetStackSize());

    // Shown without its Show, nothing waits: accepting only closes.
    pPopup = GetOrCreateLayer<CBasicInputPopup>(m_pDirector, nullptr);
    ASSERT_NE(nullptr, pPopup);
    ASSERT_TRUE(pPopup->Init(CBasicInputPopup::TBIPInitInfo()));
    m_pScene->PushLayer(pPopup);
    Frames(0.3f);
    EXPECT_EQ(2u, m_pScene->GetStackSize());
    pPopup->OnAccept();
    Frames(0.3f);
    EXPECT_EQ(1u, m_pScene->GetStackSize());
    // The listener is still on the first result, so a count of one shows that the second accept
    // didn't settle it again.
    EXPECT_EQ(1u, listener.states.size());
    EXPECT_EQ(CKeloLatentObject::STATE_DONE, pResult->GetState());
}

struct LimitCase
{
    const char* name;
    std::string typed;
    std::string expected;
};

// The base is already a gtest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in testing::Test a second time.
class CInputPopupLimitTest : public CTextInputGLTest, public testing::WithParamInterface<LimitCase>
{
};

TEST_P(CInputPopupLimitTest, TheNameTakesTwentyEditBoxUnits)
{
    CListener listener;
    TKeloLatentResult<std::string>* pResult = nullptr;
    CBasicInputPopup* pPopup = ShowPopup(listener, pResult);
    ASSERT_NE(nullptr, pPopup);
    CSGBTextInput* pInput = pPopup->GetTextInput();
    std::string strReturned;
    TEventListener<const std::string&> returned;
    CTextLog log;
    returned.Connect(pInput->m_returnEvent, &log, &CTextLog::On);
    // Editing must be open before the typing loop, or the characters would reach no field.
    pInput->SetKeyboardVisible(true);
    EXPECT_EQ("", pInput->GetText()); // cleared as editing begins
    EXPECT_EQ("", pInput->GetBeginText());
    // Types one character per insert, as a keyboard would, so the limit is met between characters
    // and not in the middle of a long string.
    for (size_t i = 0; i < GetParam().typed.size();)
    {
        size_t uLength = 1;
        // Continuation bytes have 10 as their top two bits. For ñ, C3 B1, the B1 matches and the
        // length becomes 2; an ASCII letter stays at 1. The mask also removes the sign extension
        // where char is signed.
        while (i + uLength < GetParam().typed.size() && (GetParam().typed[i + uLength] & 0xC0) == 0x80)
            ++uLength;
        Type(GetParam().typed.substr(i, uLength));
        i += uLength;
    }
    EXPECT_EQ(GetParam().expected, pInput->GetText());
    Type("\n");
    EXPECT_EQ((std::vector<std::string>{GetParam().expected}), log.texts);
    // The accept button must deliver the same text that the return event reported.
    pPopup->GetAcceptButton()->sendActionsForControlEvents(sg2d::extension::SGControlEventTouchUpInside);
    EXPECT_EQ(GetParam().expected, *pResult->GetResult());
    Frames(0.3f);
}

// The first row keeps a to t. The second types 21 two-byte letters and keeps 20, or 40 bytes, so
// the limit is in characters. In the third, the leading space and the underscore are dropped
// without using up the limit, and the remaining text is exactly 20 long.
const LimitCase kLimits[] = {
    {"TwentyLetters", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
    {"AccentedLettersCountOneEach",
     "\xC3\xB1\xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3\xC3\xBA\xC3\xBC\xC3\xA7\xC3\x91\xC3\x81"
     "\xC3\x89\xC3\x8D\xC3\x93\xC3\x9A\xC3\x9C\xC3\x87\xC3\xA0\xC3\xA8\xC3\xAC\xC3\xB2\xC3\xB9",
     "\xC3\xB1\xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3\xC3\xBA\xC3\xBC\xC3\xA7\xC3\x91\xC3\x81"
     "\xC3\x89\xC3\x8D\xC3\x93\xC3\x9A\xC3\x9C\xC3\x87\xC3\xA0\xC3\xA8\xC3\xAC\xC3\xB2"},
    {"FilteredOnTheWay", " Real_Madrid C.F. 1902!", "RealMadrid C.F. 1902"},
};

INSTANTIATE_TEST_SUITE_P(Names, CInputPopupLimitTest, testing::ValuesIn(kLimits),
                         [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(CTextInputGLTest, ThePopupClosedWithoutAcceptFailsTheName)
{
    CListener listener;
    TKeloLatentResult<std::string>* pResult = nullptr;
    ASSERT_NE(nullptr, ShowPopup(listener, pResult));
    // Leaving the stack without an accept must still settle the result, or whoever listens would
    // wait forever. It fails with error -1.
    m_pScene->PopTopLayer();
    Frames(0.3f);
    EXPECT_EQ((std::vector<int>{CKeloLatentObject::STATE_FAILED}), listener.states);
    EXPECT_EQ(-1, pResult->GetError());
}

TEST_F(CTextInputGLTest, TheGameServicesPopupClosesTheKeyboard)
{
    CListener listener;
    TKeloLatentResult<std::string>* pResult = nullptr;
    CBasicInputPopup* pPopup = ShowPopup(listener, pResult);
    ASSERT_NE(nullptr, pPopup);
    pPopup->GetTextInput()->SetKeyboardVisible(true);
    // The cast relies on the edit box using its Linux implementation in this build; isEditing is
    // asked of that class.
    auto* pImpl = static_cast<sg2d::extension::SGEditBoxImplLinux*>(pPopup->GetTextInput()->GetEditBox()->getImpl());
    EXPECT_TRUE(pImpl->isEditing());
    // Raises the event by hand, with no real service popup behind it. The input must end its
    // editing in response.
    IGameServiceLink::OnPopupShown().Fire(0);
    EXPECT_FALSE(pImpl->isEditing());
    // The event closed the keyboard but left the name popup open. Popping it settles the result
    // that TearDown checks.
    m_pScene->PopTopLayer();
    Frames(0.3f);
}

// A view whose keyboard is a phone's: opening and closing it tells every text input, with the keyboard's frame.
class CPhoneKeyboardView : public sg2d_test::NoSurfaceView
{
public:
    static constexpr float kWidth = 320;
    static constexpr float kHeight = 216;
    // Sends the notifications within the call, Will before Did, so a test can check the outcome
    // right after a tap or a return without running frames.
    void setIMEKeyboardState(bool bOpen) override
    {
        bShown = bOpen;
        // The begin and end frames are the same, so either one gives a listener the 320 by 216
        // size.
        SGIMEKeyboardNotificationInfo info{SGRect(0, 0, kWidth, kHeight), SGRect(0, 0, kWidth, kHeight), 0.25f};
        SGIMEDispatcher* pDispatcher = SGIMEDispatcher::sharedDispatcher();
        if (bOpen)
        {
            pDispatcher->dispatchKeyboardWillShow(info);
            pDispatcher->dispatchKeyboardDidShow(info);
        }
        else
        {
            pDispatcher->dispatchKeyboardWillHide(info);
            pDispatcher->dispatchKeyboardDidHide(info);
        }
    }
    bool bShown = false;
};

struct CSizeLog
{
    void On(const SGSize& size) { sizes.push_back(size); }
    std::vector<SGSize> sizes;
};

class CKeyboardGLTest : public CTextInputGLTest
{
protected:
    void SetUp() override
    {
        CTextInputGLTest::SetUp();
        // KeyboardTap flips y against this height of 480, so the two have to change together.
        m_keyboard.setFrameSize(320, 480);
        m_keyboard.setTouchDelegate(SGDirector::sharedDirector()->getTouchDispatcher());
        // From here the director asks this view to open and close the keyboard. The base SetUp
        // runs first because it prepares the scene and the view being replaced.
        SGDirector::sharedDirector()->setOpenGLView(&m_keyboard);
    }
    void TearDown() override
    {
        m_keyboard.setTouchDelegate(nullptr);
        // Puts the base's view back before the base tears down. m_keyboard is a member of the
        // fixture, and the director must not keep a pointer to it once the test is over.
        SGDirector::sharedDirector()->setOpenGLView(&m_view);
        CTextInputGLTest::TearDown();
    }
    // A field over (0, 0)-(200, 40) whose keyboard events are logged; the keyboard starts closed.
    CTextInput* MakeLoggedField()
    {
        CTextInput::STIInitInfo info;
        info.size = SGSize(200, 40);
        CTextInput* pInput = CTextInput::Create(info);
        m_pScene->addChild(pInput);
        m_showListener.Connect(pInput->m_keyboardWillShow, &m_shown, &CSizeLog::On);
        m_hideListener.Connect(pInput->m_keyboardWillHide, &m_hidden, &CSizeLog::On);
        return pInput;
    }

public:
    // Public because the close functions in the table are lambdas outside the class. Takes scene
    // coordinates with y upwards and turns them into view coordinates with y downwards: (100, 20)
    // is sent as (100, 460).
    void KeyboardTap(float x, float y)
    {
        int nId = 1;
        float fx = x, fy = 480.0f - y;
        m_keyboard.handleTouchesBegin(1, &nId, &fx, &fy);
        m_keyboard.handleTouchesEnd(1, &nId, &fx, &fy);
    }

protected:
    CPhoneKeyboardView m_keyboard;
    CSizeLog m_shown;
    CSizeLog m_hidden;
    TEventListener<const SGSize&> m_showListener;
    TEventListener<const SGSize&> m_hideListener;
};

// Each way the keyboard closes: a touch outside, the return key, the field leaving the scene.
struct KeyboardCloseCase
{
    const char* name;
    std::function<void(CKeyboardGLTest*, CTextInput*)> close;
};

class CTextInputKeyboardTest : public CKeyboardGLTest, public testing::WithParamInterface<KeyboardCloseCase>
{
};

TEST_P(CTextInputKeyboardTest, TheFieldTellsTheKeyboardsSizeOnceAsItOpensAndOnceAsItCloses)
{
    CTextInput* pInput = MakeLoggedField();
    // One of the ways to close takes the field off the scene, which drops the parent's reference.
    // This one keeps the field alive for the checks that follow, until the release below.
    pInput->retain();
    KeyboardTap(100, 20);
    ASSERT_TRUE(m_keyboard.bShown);
    ASSERT_EQ(1u, m_shown.sizes.size());
    EXPECT_FLOAT_EQ(CPhoneKeyboardView::kWidth, m_shown.sizes[0].width);
    EXPECT_FLOAT_EQ(CPhoneKeyboardView::kHeight, m_shown.sizes[0].height);
    EXPECT_TRUE(m_hidden.sizes.empty());
    Type("Ana");
    GetParam().close(this, pInput);
    EXPECT_FALSE(m_keyboard.bShown);
    EXPECT_FALSE(Attached(pInput));
    // Exactly one event per closing, even where detaching and leaving the scene could each report
    // it.
    ASSERT_EQ(1u, m_hidden.sizes.size());
    EXPECT_FLOAT_EQ(CPhoneKeyboardView::kHeight, m_hidden.sizes[0].height);
    EXPECT_EQ(1u, m_shown.sizes.size());
    // Closing the keyboard must not lose the text, whichever way it happens.
    EXPECT_EQ("Ana", pInput->GetText());
    pInput->removeFromParentAndCleanup(true);
    pInput->release();
    Frame();
    // Gone, it hears nothing more.
    m_keyboard.setIMEKeyboardState(true);
    m_keyboard.setIMEKeyboardState(false);
    // Both listeners are still connected, so an input still registered with the dispatcher would
    // have raised this count to two.
    EXPECT_EQ(1u, m_shown.sizes.size());
}

// The tap at (100, 300) is far above the field, which ends at y 40. The lambdas without captures
// take the fixture and the field as arguments, so the table can be built before either exists.
const KeyboardCloseCase kKeyboardCloses[] = {
    {"TouchOutside", [](CKeyboardGLTest* pTest, CTextInput*) { pTest->KeyboardTap(100, 300); }},
    {"ReturnKey", [](CKeyboardGLTest*, CTextInput*) { Type("\n"); }},
    {"LeavesTheScene", [](CKeyboardGLTest*, CTextInput* pInput) { pInput->removeFromParentAndCleanup(true); }},
};

INSTANTIATE_TEST_SUITE_P(Ways, CTextInputKeyboardTest, testing::ValuesIn(kKeyboardCloses),
                         [](const auto& info) { return std::string(info.param.name); });

// The screens' input over the edit box: shown and hidden on request, typed into, returned.
TEST_F(CKeyboardGLTest, TheLayoutInputShowsAndHidesTheKeyboardAndReturnsWhatWasTyped)
{
    CSGBTextInput* pInput = GetOrCreateLayer<CSGBTextInput>(m_pDirector, "textInput", nullptr);
    ASSERT_NE(nullptr, pInput);
    CSGBTextInput::STIInitInfo info;
    info.maxLength = 10;
    info.text = "Old";
    ASSERT_TRUE(pInput->Init(info));
    m_pScene->addChild(pInput);
    CTextLog returned;
    TEventListener<const std::string&> listener;
    listener.Connect(pInput->m_returnEvent, &returned, &CTextLog::On);
    auto* pImpl = static_cast<sg2d::extension::SGEditBoxImplLinux*>(pInput->GetEditBox()->getImpl());

    pInput->SetKeyboardVisible(true);
    EXPECT_TRUE(m_keyboard.bShown);
    EXPECT_TRUE(pImpl->isEditing());
    // The begin text is what the box held when editing opened. Here "Old" stays in the box,
    // whereas the popup's input is emptied at that point.
    EXPECT_EQ("Old", pInput->GetBeginText());
    // The underscore is filtered out and "er" is added to "Old".
    Type("_er");
    EXPECT_EQ("Older", pInput->GetText());
    Type("\n");
    EXPECT_FALSE(m_keyboard.bShown);
    EXPECT_FALSE(pImpl->isEditing());
    EXPECT_EQ((std::vector<std::string>{"Older"}), returned.texts);
    EXPECT_EQ("Older", pInput->GetReturnText());

    // Hidden on request, the editing ends: nothing typed reaches the box until the next request opens it again.
    pInput->SetKeyboardVisible(true);
    EXPECT_EQ("Older", pInput->GetBeginText());
    // Hiding ends the editing just as a return does, so the return event fires again with the
    // unchanged text.
    pInput->SetKeyboardVisible(false);
    EXPECT_FALSE(m_keyboard.bShown);
    EXPECT_FALSE(pImpl->isEditing());
    EXPECT_EQ((std::vector<std::string>{"Older", "Older"}), returned.texts) << "the editing ends as on return";
    Type("x");
    EXPECT_EQ("Older", pInput->GetText()) << "nothing is typed into a hidden keyboard";
    pInput->SetKeyboardVisible(true);
    EXPECT_TRUE(m_keyboard.bShown);
    EXPECT_TRUE(pImpl->isEditing());
    // Typing goes on behind the text that was kept, and the x typed while hidden doesn't turn up
    // later.
    Type("s");
    EXPECT_EQ("Olders", pInput->GetText());
    pInput->SetKeyboardVisible(false);
    pInput->removeFromParentAndCleanup(true);
}

} // namespace

namespace
{
class CHeaderTouchGLTest : public widgets_test::WidgetsGLTest
{
};

struct CTabLog
{
    // Reads the selection from the header during the event, so the header must have switched tabs
    // before it fires.
    void On(CTabsController* pHeader) { tabs.push_back(pHeader->GetSelectedTab()); }
    std::vector<int> tabs;
};

// Real touches through the GL view: a tapped tab button selects its tab.
TEST_F(CHeaderTouchGLTest, ATappedTabSelectsIt)
{
    CHeaderCompTabs* pHeader = GetOrCreateLayer<CHeaderCompTabs>(m_pDirector, "headerCompTabs", nullptr);
    ASSERT_NE(nullptr, pHeader);
    ASSERT_TRUE(pHeader->Init(CHeaderCompTabs::THTInitInfo()));
    // Raises the header so that the taps at y 300 land 20 above its origin.
    pHeader->setPosition(sg2d::SGPoint(0, 280));
    m_pScene->GetFirstLayer()->addChild(pHeader);
    CTabLog log;
    TEventListener<CTabsController*> listener;
    // Connected after Init, so the log holds the changes made by the taps and not the initial
    // selection.
    listener.Connect(pHeader->OnTabChanged, &log, &CTabLog::On);
    // x 240 falls on the tab with index 1, and x 80 below on index 0. Going there and back shows
    // that both buttons react.
    Tap(240, 300);
    EXPECT_EQ((std::vector<int>{1}), log.tabs);
    Tap(80, 300);
    EXPECT_EQ((std::vector<int>{1, 0}), log.tabs);
    pHeader->removeFromParentAndCleanup(true);
}
} // namespace
