/*
 * Drives one edit box through touches, typed text and keyboard notices, then checks its text, its
 * labels and the calls its delegate hears. The fixture puts a single running box on stage; a test
 * opens it with a touch action, types through the shared IME dispatcher and reads the results from
 * the box or its Linux implementation. The box must be editing before typed text can reach it,
 * because the dispatcher passes text to the delegate attached at that moment. The dispatcher and
 * the shared GL view outlive a test, so the tests that hook touches into the view unhook them at
 * the end.
 */
#include "extensions/GUI/SGEditBox.h"
#include "extensions/GUI/SGEditBoxDelegate.h"
#include "extensions/GUI/SGEditBoxImplLinux.h"
#include "extensions/GUI/SGEditBoxTextView.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/SGDirector.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/text_input_node/SGIMEDispatcher.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sg2d/SGGLTestSupport.h"
#include "tests/sg2d/SGViewTestSupport.h"

using namespace sg2d;
using namespace sg2d::extension;
using namespace sg2d_test;

namespace
{
// Puts the different callbacks into one list, so that a test can compare their order and not just
// their number. A text change also records the new text, for example "text ab".
class DelegateLog : public SGEditBoxDelegate
{
public:
    void editBoxEditingDidBegin(SGEditBox*) override { m_calls.push_back("begin"); }
    void editBoxEditingDidEnd(SGEditBox*) override { m_calls.push_back("end"); }
    void editBoxTextChanged(SGEditBox*, const std::string& strText) override { m_calls.push_back("text " + strText); }
    void editBoxReturn(SGEditBox*) override { m_calls.push_back("return"); }
    std::vector<std::string> m_calls;
};

// A running 40 x 20 box with its bottom-left corner at (10, 10).
class SGEditBoxGLTest : public SGGLTest
{
protected:
    void SetUp() override
    {
        SGGLTest::SetUp();
        m_pBox = SGEditBox::create(SGSize(40, 20), SGScale9Sprite::create());
        ASSERT_NE(nullptr, m_pBox);
        // This reference belongs to the fixture and is given back in TearDown, so the pointer
        // stays good even after a test takes the box off stage.
        m_pBox->retain();
        // With the anchor at zero the position is the bottom-left corner, so the box covers (10,
        // 10) to (50, 30). The keyboard and touch tests below count on these numbers.
        m_pBox->setAnchorPoint(SGPointZero);
        m_pBox->setPosition(SGPoint(10, 10));
        m_pBox->setDelegate(&m_log);
        // The box has no parent to bring it on stage, so the fixture enters it by hand and
        // TearDown must undo that.
        m_pBox->onEnter();
    }
    void TearDown() override
    {
        // One test calls onExit() itself; without this check the box would leave the stage twice.
        if (m_pBox->isRunning())
            m_pBox->onExit();
        m_pBox->release();
        SGGLTest::TearDown();
    }
    // The cast is unchecked, so this helper holds only where the box is built on the Linux
    // implementation.
    SGEditBoxImplLinux* Impl() { return static_cast<SGEditBoxImplLinux*>(m_pBox->getImpl()); }
    // Sends the whole string as one insertion. The length is in bytes, so "a\xC3\xA9" goes out as
    // a single insertion of 3, though it shows two characters.
    static void Type(const std::string& strText)
    {
        SGIMEDispatcher::sharedDispatcher()->dispatchInsertText(strText.c_str(), static_cast<int>(strText.size()));
    }

    SGEditBox* m_pBox = nullptr;
    // The box is given a pointer to this log. TearDown releases the box first, as members are
    // destroyed only after it has run.
    DelegateLog m_log;
};
} // namespace

TEST_F(SGEditBoxGLTest, TypingThenReturnEndsASingleLineBoxInTheDelegatesOrder)
{
    m_pBox->touchDownAction(nullptr, 0);
    EXPECT_TRUE(Impl()->isEditing());
    EXPECT_TRUE(Impl()->getTextView()->isVisible());
    EXPECT_FALSE(Impl()->getPlaceholderLabel()->isVisible());
    Type("a");
    Type("b");
    // Takes back the "b", which is why "text a" appears a second time in the expected calls.
    SGIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    Type("c");
    // In a box left in its default mode a lone line feed is the Return key: it ends the editing,
    // adds nothing to the text and so leaves no "text" entry in the log.
    Type("\n");
    const std::vector<std::string> expected{"begin", "text a", "text ab", "text a", "text ac", "end", "return"};
    EXPECT_EQ(expected, m_log.m_calls);
    EXPECT_STREQ("ac", m_pBox->getText());
    EXPECT_FALSE(Impl()->isEditing());
    EXPECT_FALSE(Impl()->getTextView()->isVisible());
    EXPECT_TRUE(Impl()->getTextLabel()->isVisible());
    EXPECT_STREQ("ac", Impl()->getTextLabel()->getString());
    // A box that stayed attached would go on receiving text typed for something else.
    EXPECT_EQ(nullptr, SGIMEDispatcher::sharedDispatcher()->getAttachedDelegate());
}

// One edit and its outcome: the last "replaced" units of the initial text give way to the
// replacement. When the change is refused, the result is the initial text, untouched.
struct ChangeCase
{
    const char* name;
    int mode;
    // Counted in UTF-16 units, not bytes or characters; a negative value means no limit.
    int maxLength;
    const char* initial;
    const char* replacement;
    // Counted back from the end of the text, in the same units as the limit.
    int replaced;
    bool accepted;
    const char* result;
};

class EditBoxChangeTest : public SGEditBoxGLTest, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(EditBoxChangeTest, TheBoxRulesDecideEachChange)
{
    const ChangeCase& c = GetParam();
    m_pBox->setInputMode(c.mode);
    m_pBox->setMaxLength(c.maxLength);
    // The initial texts of the table all fit their limits, so a refusal can come only from the
    // change that follows.
    m_pBox->setText(c.initial);
    m_pBox->touchDownAction(nullptr, 0);
    EXPECT_EQ(c.accepted, Impl()->changeText(c.replacement, c.replaced));
    EXPECT_STREQ(c.result, m_pBox->getText());
}

// The limit applies to the length after the change. In the first row 8 - 2 + 4 = 10 just fits; in
// the second 8 + 3 = 11 is over, and the replacement is refused whole instead of being cut. The
// astral character takes two units, so 1 + 2 = 3 breaks a limit of 2, which a count by characters
// would have let pass. In mode 6 a line feed is refused only when it is the whole replacement;
// inside pasted text it is kept.
const ChangeCase kChangeCases[] = {
    {"ReplacingTwoWithFourReachesTheLimit", 6, 10, "abcdefgh", "wxyz", 2, true, "abcdefwxyz"},
    {"OneUnitOverTheLimit", 6, 10, "abcdefgh", "xyz", 0, false, "abcdefgh"},
    {"AnAstralCharacterCountsTwoUnits", 6, 2, "a", "\xF0\x9F\x98\x80", 0, false, "a"},
    {"NoLimitBelowZero", 6, -1, "abc", "defghijkl", 0, true, "abcdefghijkl"},
    {"APastedLineFeedInsideTheTextIsText", 6, -1, "a", "b\nc", 0, true, "ab\nc"},
    {"LineFeedsAreTextInOtherModes", 0, -1, "a", "\n", 0, true, "a\n"},
    {"ReturnInSingleLineIsRefused", 6, -1, "a", "\n", 0, false, "a"},
    {"DeletingAnAstralCharacterTakesItsTwoUnits", 6, -1, "a\xF0\x9F\x98\x80", "", 2, true, "a"},
};
// The row's name becomes the end of the test's name, so GoogleTest needs names that are unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(EditBox, EditBoxChangeTest, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGEditBoxGLTest, APasswordIsMaskedWhileTypingAndAfter)
{
    m_pBox->setInputFlag(kEditBoxInputFlagPassword);
    m_pBox->touchDownAction(nullptr, 0);
    Type("a\xC3\xA9");
    Type("b");
    // The mask has one bullet per byte of UTF-8 text, not per character: "a" and "b" give one each
    // and the two-byte letter between them gives two, four in all.
    EXPECT_STREQ("\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F", Impl()->getTextView()->getString());
    m_pBox->closeKeyboard();
    EXPECT_STREQ("\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F", Impl()->getTextLabel()->getString());
    // The literal is split because a hex escape takes in as many hex digits as follow it: written
    // together, "\xA9b" would be read as one escape.
    EXPECT_STREQ("a\xC3\xA9"
                 "b",
                 m_pBox->getText());
}

TEST_F(SGEditBoxGLTest, TextSetWhileEditingReachesTheLabelsOnlyWhenEditingEnds)
{
    m_pBox->setText("old");
    m_pBox->touchDownAction(nullptr, 0);
    // During editing the new text goes to the text view alone. The label is hidden and keeps "old"
    // until the editing ends, when it takes over the text and is shown again.
    m_pBox->setText("new");
    EXPECT_STREQ("new", Impl()->getTextView()->getString());
    EXPECT_STREQ("old", Impl()->getTextLabel()->getString());
    EXPECT_FALSE(Impl()->getTextLabel()->isVisible());
    m_pBox->closeKeyboard();
    EXPECT_STREQ("new", Impl()->getTextLabel()->getString());
    EXPECT_TRUE(Impl()->getTextLabel()->isVisible());
}

// The director's view notes in the delegate's log when it is asked to show the keyboard.
class SGEditBoxKeyboardGLTest : public SGEditBoxGLTest
{
protected:
    // Writes into the same list as the delegate, so calls on the view and calls on the delegate
    // can be compared in one order.
    class KeyboardView : public NoSurfaceView
    {
    public:
        void setIMEKeyboardState(bool bOpen) override { pCalls->push_back(bOpen ? "keyboard" : "no keyboard"); }
        std::vector<std::string>* pCalls = nullptr;
    };
    void SetUp() override
    {
        SGEditBoxGLTest::SetUp();
        // Must be set before the director gets the view, because setIMEKeyboardState() uses the
        // pointer without checking it.
        m_view.pCalls = &m_log.m_calls;
        m_view.setFrameSize(kGLTestWidth, kGLTestHeight);
        SGDirector::sharedDirector()->setOpenGLView(&m_view);
    }
    KeyboardView m_view;
};

TEST_F(SGEditBoxKeyboardGLTest, EditingBeginsBeforeTheKeyboardShows)
{
    m_pBox->touchDownAction(nullptr, 0);
    // Closing runs in the order the list expects: the delegate hears "end" and "return" before the
    // view is asked to hide the keyboard.
    m_pBox->closeKeyboard();
    const std::vector<std::string> expected{"begin", "keyboard", "end", "return", "no keyboard"};
    EXPECT_EQ(expected, m_log.m_calls);
}

TEST_F(SGEditBoxGLTest, AKeyboardThatCoversTheBoxMovesTheViewUpAndBack)
{
    m_pBox->touchDownAction(nullptr, 0);
    // The second rectangle is where the keyboard ends up: 25 points high along the bottom, so it
    // reaches above the box's lower edge at 10.
    SGIMEKeyboardNotificationInfo covering{SGRectZero, SGRect(0, 0, 64, 25), 0};
    SGIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(covering);
    EXPECT_FLOAT_EQ(19.0f, m_pBox->getAdjustHeight()); // 25 - (10 - 4)
    EXPECT_FLOAT_EQ(19.0f, Impl()->getViewShift());

    // Neither of the next two notices may change the result. A keyboard of 3 points stays below
    // the box, and one of no height covers nothing, so the 19 from the first notice has to stand.
    SGIMEKeyboardNotificationInfo low{SGRectZero, SGRect(0, 0, 64, 3), 0};
    SGIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(low);
    SGIMEKeyboardNotificationInfo empty{SGRectZero, SGRect(0, 0, 64, 0), 0};
    SGIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(empty);
    EXPECT_FLOAT_EQ(19.0f, m_pBox->getAdjustHeight());

    SGIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillHide(covering);
    EXPECT_FLOAT_EQ(0.0f, Impl()->getViewShift());
}

TEST_F(SGEditBoxGLTest, LeavingTheSceneWhileEditingClosesTheKeyboard)
{
    m_pBox->touchDownAction(nullptr, 0);
    // Nobody closes the keyboard here: leaving the stage must do it, with the same "end" and
    // "return" for the delegate as an ordinary close.
    m_pBox->onExit();
    EXPECT_FALSE(Impl()->isEditing());
    EXPECT_EQ(nullptr, SGIMEDispatcher::sharedDispatcher()->getAttachedDelegate());
    const std::vector<std::string> expected{"begin", "end", "return"};
    EXPECT_EQ(expected, m_log.m_calls);
}

TEST_F(SGEditBoxGLTest, ALongTextIsClippedTenPointsShortOfTheBox)
{
    m_pBox->setText("a text far wider than forty points");
    // The box is 40 wide and the text is far wider, so the width of the label's texture rectangle
    // is set by the clip: 40 - 10 = 30.
    EXPECT_FLOAT_EQ(30.0f, Impl()->getTextLabel()->getTextureRect().size.width);
}

TEST_F(SGEditBoxGLTest, ATouchEndingAnywhereWhileEditingEndsTheEditingFirst)
{
    SGEGLView* pView = SGEGLView::sharedOpenGLView();
    // Routes the view's touches through the director's dispatcher, as in a running game. The view
    // is shared, so the hook is removed at the end of the test.
    pView->setTouchDelegate(SGDirector::sharedDirector()->getTouchDispatcher());
    m_pBox->touchDownAction(nullptr, 0);
    int nId = 3;
    // An x of 60 is already right of the box's edge at 50, so the touch misses the box whatever
    // its height.
    float x = 60, y = 2;
    pView->handleTouchesBegin(1, &nId, &x, &y);
    // The start of the touch must leave the editing alone; only its end closes it.
    EXPECT_TRUE(Impl()->isEditing());
    pView->handleTouchesEnd(1, &nId, &x, &y);
    EXPECT_FALSE(Impl()->isEditing());
    pView->setTouchDelegate(nullptr);
}

namespace
{
// A touch while editing, with the window's keyboard shown or not: one on the box being edited keeps the keyboard
// (typing goes on), one elsewhere closes it when it ends.
struct STouchWhileEditingCase
{
    const char* name;
    // Handed to the view with the start of the touch only. The outcome is the same for both
    // values.
    bool keyboardShown;
    // Also the expected outcome: the box is still editing after the touch exactly when this is
    // true.
    bool onTheBox;
};

class EditBoxTouchWhileEditingTest : public SGEditBoxGLTest,
                                     public ::testing::WithParamInterface<STouchWhileEditingCase>
{
};
} // namespace

TEST_P(EditBoxTouchWhileEditingTest, OnlyATouchAwayFromTheBoxClosesTheKeyboard)
{
    const STouchWhileEditingCase& c = GetParam();
    SGEGLView* pView = SGEGLView::sharedOpenGLView();
    pView->setTouchDelegate(SGDirector::sharedDirector()->getTouchDispatcher());
    m_pBox->touchDownAction(nullptr, 0);
    ASSERT_TRUE(Impl()->isEditing());
    Type("ab");
    // The box spans (10, 10) to (50, 30) in the scene; the window's Y points down.
    const SGPoint target = c.onTheBox ? SGPoint(30, 20) : SGPoint(60, 60);
    // The window's top edge in scene coordinates, which is the scene's height. Taking the target's
    // y from it turns a scene point into a window point.
    const float fTop = SGDirector::sharedDirector()->convertToGL(SGPoint(0, 0)).y;
    int nId = 4;
    float x = target.x, y = fTop - target.y;
    // Checks the turned point before it is used; otherwise a wrong conversion could make an "on
    // the box" case miss the box and fail for another reason.
    ASSERT_FLOAT_EQ(target.y, SGDirector::sharedDirector()->convertToGL(SGPoint(x, y)).y);
    pView->handleTouchesBegin(1, &nId, &x, &y, c.keyboardShown);
    pView->handleTouchesEnd(1, &nId, &x, &y);
    EXPECT_EQ(c.onTheBox, Impl()->isEditing());
    // A second proof besides isEditing(): after a close no delegate takes the "c", so the text
    // stays "ab".
    Type("c");
    EXPECT_EQ(std::string(c.onTheBox ? "abc" : "ab"), std::string(m_pBox->getText()));
    pView->setTouchDelegate(nullptr);
}

INSTANTIATE_TEST_SUITE_P(EditBox, EditBoxTouchWhileEditingTest,
                         ::testing::Values(STouchWhileEditingCase{"awayKeyboardShown", true, false},
                                           STouchWhileEditingCase{"awayNoKeyboardFlag", false, false},
                                           STouchWhileEditingCase{"onBoxKeyboardShown", true, true},
                                           STouchWhileEditingCase{"onBoxNoKeyboardFlag", false, true}),
                         [](const ::testing::TestParamInfo<STouchWhileEditingCase>& info) { return info.param.name; });
