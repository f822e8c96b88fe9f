/*
 * Checks the text field from typed input to drawn pixels. Text enters through the dispatcher or a
 * touch script, the attached field offers it to its delegate, and the result is read from the
 * field, the delegate and the view. KeyboardView and Vetoer stand in for the platform and the
 * application and record the calls they get. The fixture gives the director its view before a
 * field is made, and releases the keyboard before the base class tears down.
 */
#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGTouchScript.h"
#include "sg2d/text_input_node/SGIMEDispatcher.h"
#include "sg2d/text_input_node/SGTextFieldDelegate.h"
#include "sg2d/text_input_node/SGTextFieldTTF.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sg2d/SGGLTestSupport.h"
#include "tests/sg2d/SGViewTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// A view that notes the keyboard's state.
class KeyboardView : public NoSurfaceView
{
public:
    // Records the state without passing it on, so no keyboard notifications are sent from here.
    void setIMEKeyboardState(bool bOpen) override { states.push_back(bOpen); }
    std::vector<bool> states;
};

// A delegate that vetoes what it is told to and notes what it was offered.
class Vetoer : public SGTextFieldDelegate
{
public:
    // Returning true refuses the text, and it is noted in either case.
    bool onTextFieldInsertText(SGTextFieldTTF*, const char* text, int len) override
    {
        offered.emplace_back(text, len);
        return bVetoInsert;
    }
    bool onTextFieldDeleteBackward(SGTextFieldTTF*, const char*, int len) override
    {
        deleted.push_back(len);
        return bVetoDelete;
    }
    bool onTextFieldDetachWithIME(SGTextFieldTTF*) override { return bVetoDetach; }

    bool bVetoInsert = false;
    bool bVetoDelete = false;
    bool bVetoDetach = false;
    std::vector<std::string> offered;
    std::vector<int> deleted;
};

class SGTextFieldTTFGLTest : public SGGLTest
{
protected:
    void SetUp() override
    {
        SGGLTest::SetUp();
        m_view.setFrameSize(kGLTestWidth, kGLTestHeight);
        SGDirector::sharedDirector()->setOpenGLView(&m_view);
    }
    void TearDown() override
    {
        // The dispatcher is shared between tests, so a field still attached here would keep the
        // keyboard into the next one.
        if (SGIMEDelegate* pAttached = SGIMEDispatcher::sharedDispatcher()->getAttachedDelegate())
            pAttached->detachWithIME();
        SGGLTest::TearDown();
    }
    static SGTextFieldTTF* field() { return SGTextFieldTTF::textFieldWithPlaceHolder("Name", "DejaVu Sans", 12); }

    KeyboardView m_view;
};

struct EditCase
{
    const char* name;
    std::vector<std::string> steps; // "+text" inserts, "-" deletes backward
    bool bVetoInsert;
    bool bVetoDelete;
    // What the field must hold at the end, in bytes; charCount below counts UTF-8 characters, so
    // the two differ for non-ASCII text.
    std::string text;
    int charCount;
    bool bStillAttached;
    std::vector<std::string> offered;
};

class EditTest : public SGTextFieldTTFGLTest, public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(EditTest, InsertsDeletesAndVetoes)
{
    const EditCase& c = GetParam();
    SGTextFieldTTF* pField = field();
    Vetoer delegate;
    delegate.bVetoInsert = c.bVetoInsert;
    delegate.bVetoDelete = c.bVetoDelete;
    pField->setDelegate(&delegate);
    ASSERT_TRUE(pField->attachWithIME());
    for (const std::string& step : c.steps)
    {
        // A step such as "+ab" is sent without its plus sign, as "ab" with length 2.
        if (step == "-")
            SGIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
        else
            SGIMEDispatcher::sharedDispatcher()->dispatchInsertText(step.c_str() + 1,
                                                                    static_cast<int>(step.size() - 1));
    }
    EXPECT_EQ(c.text, pField->getString());
    EXPECT_EQ(c.charCount, pField->getCharCount());
    EXPECT_EQ(c.bStillAttached, SGIMEDispatcher::sharedDispatcher()->getAttachedDelegate() == pField);
    EXPECT_EQ(c.offered, delegate.offered);
    // The label's own getString gives the text being drawn, which is the placeholder while nothing
    // is typed.
    EXPECT_EQ(c.text.empty() ? "Name" : c.text, std::string(pField->SGLabelTTF::getString()));
    // Attaching opens the keyboard and a line feed closes it again, which gives true, then false.
    EXPECT_EQ(c.bStillAttached ? std::vector<bool>{true} : (std::vector<bool>{true, false}), m_view.states);
    // The delegate is a local that dies before TearDown, where a field still attached is asked to
    // detach and would consult it.
    pField->setDelegate(nullptr);
}

// A line feed is offered on its own after the text before it, ends the editing and drops what
// follows: "ab\ncd" leaves "ab". A refused text stops there, so its line feed is not even offered.
// Deleting removes a whole character: after "a\xC3\xB1" both bytes of the last one go. Two stray
// continuation bytes have no lead byte to stop at, so both go and the walk ends at the start.
const EditCase kEditCases[] = {
    {"TwoLettersAndReturn", {"+ab", "+\n"}, false, false, "ab", 2, false, {"ab", "\n"}},
    {"PasteWithALineFeedInTheMiddle", {"+ab\ncd"}, false, false, "ab", 2, false, {"ab", "\n"}},
    {"DeleteATwoByteCharacter", {"+a\xC3\xB1", "-"}, false, false, "a", 1, true, {"a\xC3\xB1"}},
    {"DeleteTheLastCharacter", {"+\xC3\xB1", "-", "-"}, false, false, "", 0, true, {"\xC3\xB1"}},
    {"MalformedTextNeverWalksPastTheStart", {"+\xB1\xB1", "-"}, false, false, "", 0, true, {"\xB1\xB1"}},
    {"InsertVetoAlsoKeepsTheLineFeed", {"+ab\n"}, true, false, "", 0, true, {"ab"}},
    {"DeleteVeto", {"+ab", "-"}, false, true, "ab", 2, true, {"ab"}},
};
INSTANTIATE_TEST_SUITE_P(TextField, EditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGTextFieldTTFGLTest, ASecondFieldCannotTakeTheKeyboardWhenTheFirstRefusesToLetGo)
{
    SGTextFieldTTF* pFirst = field();
    SGTextFieldTTF* pSecond = field();
    Vetoer keeper;
    keeper.bVetoDetach = true;
    pFirst->setDelegate(&keeper);
    ASSERT_TRUE(pFirst->attachWithIME());
    EXPECT_FALSE(pSecond->attachWithIME());
    // Once the first agrees, the second's attach takes the keyboard over without an explicit
    // detach of the first.
    keeper.bVetoDetach = false;
    EXPECT_TRUE(pSecond->attachWithIME());
    EXPECT_EQ(pSecond, SGIMEDispatcher::sharedDispatcher()->getAttachedDelegate());
    pFirst->setDelegate(nullptr);
}

TEST_F(SGTextFieldTTFGLTest, ScriptedTypingGoesThroughTheDispatcher)
{
    SGTextFieldTTF* pField = field();
    ASSERT_TRUE(pField->attachWithIME());
    SGTouchScript script;
    std::string strError;
    // The leading number is the one given to deliver: 1 types the text and then removes its last
    // two-byte character, and 2 sends the return that detaches the field.
    ASSERT_TRUE(script.parse("1 text Hola \xC3\xB1\xC3\xBA\n1 key backspace\n2 key return\n", strError));
    script.deliver(1, &m_view);
    EXPECT_STREQ("Hola \xC3\xB1", pField->getString());
    script.deliver(2, &m_view);
    EXPECT_EQ(nullptr, SGIMEDispatcher::sharedDispatcher()->getAttachedDelegate());
}

// Pixels of the drawable that are mostly red, and mostly white.
std::pair<int, int> redAndWhitePixels()
{
    std::vector<uint8_t> pixels;
    EXPECT_TRUE(SGEGLView::sharedOpenGLView()->readPixels(0, 0, kGLTestWidth, kGLTestHeight, pixels));
    int nRed = 0, nWhite = 0;
    // Written as i + 3 < size so that an empty buffer gives no pass; size - 3 would wrap around.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
    {
        // Each comparison adds 0 or 1. Blended edge pixels that meet neither set of limits are
        // left out of both counts.
        nRed += pixels[i] > 150 && pixels[i + 1] < 60 && pixels[i + 2] < 60;
        nWhite += pixels[i] > 150 && pixels[i + 1] > 150 && pixels[i + 2] > 150;
    }
    return {nRed, nWhite};
}

TEST_F(SGTextFieldTTFGLTest, AnEmptyFieldDrawsInThePlaceholderColour)
{
    sg2d::vmMat4 ortho;
    // One unit equals one pixel of the drawable, so the position set below is in pixels.
    sg2d::vmMat4OrthographicProjection(&ortho, 0, kGLTestWidth, 0, kGLTestHeight, -1, 1);
    sg2d::vmGLMatrixMode(sg2d::VM_GL_PROJECTION);
    sg2d::vmGLLoadMatrix(&ortho);
    sg2d::vmGLMatrixMode(sg2d::VM_GL_MODELVIEW);
    sg2d::vmGLLoadIdentity();
    SGTextFieldTTF* pField = SGTextFieldTTF::textFieldWithPlaceHolder("MMM", "DejaVu Sans", 20);
    pField->setColorSpaceHolder(sgc3(255, 0, 0));
    pField->setAnchorPoint(SGPointZero);
    pField->setPosition(SGPoint(2, 20));
    glClear(GL_COLOR_BUFFER_BIT);
    pField->visit();
    auto [nRed, nWhite] = redAndWhitePixels();
    EXPECT_GT(nRed, 20);
    EXPECT_EQ(0, nWhite);
    EXPECT_EQ(255, pField->getColor().g) << "the label's colour is back after the draw";

    // The same letters as the placeholder, now as typed text, so the colour alone tells the two
    // draws apart.
    pField->setString("MMM");
    // Without this the red pixels of the first draw could remain and be counted.
    glClear(GL_COLOR_BUFFER_BIT);
    pField->visit();
    std::tie(nRed, nWhite) = redAndWhitePixels();
    EXPECT_EQ(0, nRed);
    EXPECT_GT(nWhite, 20);
}
} // namespace
