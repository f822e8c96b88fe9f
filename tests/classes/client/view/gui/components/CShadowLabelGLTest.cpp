/*
 * Exercises CShadowLabel, a text with a shadow copy behind it that can also act as a link or a
 * tappable nick. Layout feeds it properties as a layout file would, and Init then builds the inner
 * labels from them. The tests cover the picture, property parsing, font size, underline, opacity
 * and layer size, and then taps sent to labels on an entered scene. A nick tap ends in a static
 * handler shared by all labels, a link tap in the label's own click event.
 */
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/client/view/gui/components/LanguageTestSupport.h"
#include "tests/extensions/GUI/GUITestSupport.h"

using namespace sg2d;
using gui_test::CLanguage;
using gui_test::CPicture;
using gui_test::Finger;

namespace
{
constexpr const char* kFont = "common/resources/fonts/DINPro-Bold.ttf";

class CShadowLabelGLTest : public sg2d_test::SGWindowGLTest
{
protected:
    // A label as a layout gives it: font, size, dimensions and alignments, then the custom properties.
    static CShadowLabel* Layout(float fWidth, float fHeight, const std::vector<const char*>& checks = {})
    {
        CShadowLabel* pLabel = new CShadowLabel();
        pLabel->autorelease();
        pLabel->OnSGBPropertyFontTTF("fontName", SGString::create(kFont));
        pLabel->OnSGBPropertyFloat("fontSize", 20.0f);
        pLabel->OnSGBPropertySize("dimensions", SGSize(fWidth, fHeight));
        pLabel->OnSGBPropertyIntegerLabeled("horizontalAlignment", 0);
        pLabel->OnSGBPropertyIntegerLabeled("verticalAlignment", 0);
        for (const char* szCheck : checks)
            pLabel->OnSGBPropertyCheck(szCheck, true);
        return pLabel;
    }
    static CShadowLabel::TShadowLabelInitInfo Text(const std::string& strText)
    {
        CShadowLabel::TShadowLabelInitInfo info;
        info.strText = strText;
        return info;
    }
};

TEST_F(CShadowLabelGLTest, TheShadowIsTheTextOnePointRightAndBelowInItsOwnColour)
{
    CShadowLabel* pLabel = Layout(0, 0);
    pLabel->OnSGBPropertyColor3("color", sgColor3B{255, 255, 255});
    pLabel->OnSGBPropertyByte("opacity", 255);
    pLabel->OnSGBPropertyString("shadowColor", SGString::create("200,0,0"));
    ASSERT_TRUE(pLabel->Init(Text("Hi")));
    pLabel->setPosition(SGPoint(10, 20));
    // The text and its shadow overlap, so each is pictured alone while the other is hidden.
    pLabel->GetShadowLabel()->setVisible(false);
    CPicture text(pLabel, 64, 64);
    pLabel->GetShadowLabel()->setVisible(true);
    pLabel->GetMainLabel()->setVisible(false);
    CPicture shadow(pLabel, 64, 64);
    int nInked = 0;
    // The border is left out because the comparison reads one pixel to the left and one above.
    for (int x = 1; x < 63; ++x)
        for (int y = 1; y < 63; ++y)
        {
            // With y growing upwards, right and below means that text at (10, 20) reappears as
            // shadow at (11, 19).
            ASSERT_EQ(text.At(x - 1, y + 1)[3], shadow.At(x, y)[3]) << "at " << x << ", " << y;
            // Partly covered edge pixels do not hold the pure colour, so the colour is checked on
            // opaque ones.
            if (shadow.At(x, y)[3] == 255)
            {
                ++nInked;
                EXPECT_EQ((gui_test::Rgba{200, 0, 0, 255}), shadow.At(x, y));
            }
        }
    // Two blank pictures would match as well; this makes sure something was drawn.
    EXPECT_GT(nInked, 10);
}

// bRead tells whether the text is accepted; if it is not, expected holds the default black.
struct ColorCase
{
    const char* name;
    const char* szText;
    bool bRead;
    sgColor3B expected;
};

class ShadowColorTest : public CShadowLabelGLTest, public ::testing::WithParamInterface<ColorCase>
{
};

TEST_P(ShadowColorTest, OnlyThreeNumbersSeparatedByCommasChangeTheShadowColour)
{
    CLogCapture log;
    CShadowLabel* pLabel = Layout(0, 0);
    // The property counts as handled even when its text cannot be read; the warning is what tells
    // the two apart.
    EXPECT_TRUE(pLabel->OnSGBPropertyString("shadowColor", SGString::create(GetParam().szText)));
    const sgColor3B& color = pLabel->GetShadowColor();
    EXPECT_EQ(GetParam().expected.r, color.r);
    EXPECT_EQ(GetParam().expected.g, color.g);
    EXPECT_EQ(GetParam().expected.b, color.b);
    EXPECT_EQ(
        !GetParam().bRead,
        log.Contains("WARN: CShadowLabel: \"shadowColor\" is not three numbers of 0 to 255: the default is kept"));
}

// A bad text is refused as a whole: "300,0,0" is not clamped to 255, and the first three of four
// numbers are not used.
const ColorCase kColorCases[] = {
    {"Commas", "10,20,30", true, {10, 20, 30}},    {"CommasAndSpaces", "10, 20, 30", true, {10, 20, 30}},
    {"TwoNumbers", "10,20", false, {0, 0, 0}},     {"FourNumbers", "10,20,30,40", false, {0, 0, 0}},
    {"Words", "red,green,blue", false, {0, 0, 0}}, {"OutOfRange", "300,0,0", false, {0, 0, 0}},
    {"Negative", "-1,0,0", false, {0, 0, 0}},      {"Empty", "", false, {0, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(CShadowLabel, ShadowColorTest, ::testing::ValuesIn(kColorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The result says whether the label took the property: any other string is swallowed, while an
// unknown check box is refused.
TEST_F(CShadowLabelGLTest, OtherStringPropertiesAreConsumedWithoutEffect)
{
    CShadowLabel* pLabel = Layout(0, 0);
    EXPECT_TRUE(pLabel->OnSGBPropertyString("soundEvent1", SGString::create("intro,0.5,FX_CLICK")));
    EXPECT_FALSE(pLabel->OnSGBPropertyCheck("unknownBox", true));
}

// fLayout is the size written in the layout and fShown the size the label reports for it.
struct FontCase
{
    const char* name;
    int nLanguage;
    float fLayout;
    float fShown;
};

class ShadowFontSizeTest : public CShadowLabelGLTest, public ::testing::WithParamInterface<FontCase>
{
};

TEST_P(ShadowFontSizeTest, ChineseRaisesSmallLayoutSizesToNine)
{
    CLanguage language(GetParam().nLanguage);
    CShadowLabel* pLabel = Layout(0, 0);
    // Replaces the 20 points set by Layout; the limit applies as the property arrives, before any
    // Init.
    pLabel->OnSGBPropertyFloat("fontSize", GetParam().fLayout);
    EXPECT_FLOAT_EQ(GetParam().fShown, pLabel->GetFontSize());
}

const FontCase kFontCases[] = {
    {"ChineseSeven", CLanguage::kChinese, 7, 9},
    {"ChineseTwelve", CLanguage::kChinese, 12, 12},
    {"EnglishSeven", CLanguage::kEnglish, 7, 7},
    {"GermanSeven", CLanguage::kGerman, 7, 7},
};
INSTANTIATE_TEST_SUITE_P(CShadowLabel, ShadowFontSizeTest, ::testing::ValuesIn(kFontCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The underline is a second text made of underscores, so the expected value is that string itself.
struct UnderlineCase
{
    const char* name;
    std::string strText;
    std::string strUnderline;
};

class UnderlineTest : public CShadowLabelGLTest, public ::testing::WithParamInterface<UnderlineCase>
{
};

TEST_P(UnderlineTest, ALinkIsUnderlinedByTheByteLengthOfItsText)
{
    CShadowLabel* pLabel = Layout(0, 0, {"link"});
    ASSERT_TRUE(pLabel->Init(Text(GetParam().strText)));
    ASSERT_NE(nullptr, pLabel->GetUnderlineLabel());
    EXPECT_EQ(GetParam().strUnderline, pLabel->GetUnderlineLabel()->getString());
    EXPECT_EQ(GetParam().strText, pLabel->GetMainLabel()->getString()) << "the bytes are shown as given";
    // The underline is made at Init and not measured again, so it does not follow the new text.
    pLabel->SetString("a much longer text than before");
    EXPECT_EQ(GetParam().strUnderline, pLabel->GetUnderlineLabel()->getString()) << "a later text keeps it";
}

const UnderlineCase kUnderlineCases[] = {
    {"FiveOneByteCharacters", "Hello", "____"},       {"Empty", "", ""}, {"Accented", "Camión", "______"}, // 7 bytes
    {"Chinese", "\xe4\xb8\xad\xe5\x9b\xbd", "_____"},                                                      // 6 bytes
    {"InvalidBytes", "a\xff\xfe\xc3", "____"}, // 4 bytes, shown with replacement characters
};
INSTANTIATE_TEST_SUITE_P(CShadowLabel, UnderlineTest, ::testing::ValuesIn(kUnderlineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CShadowLabelGLTest, OpacityReachesTheTextAndItsShadowWhateverTheShadowOpacitySaid)
{
    CShadowLabel* pLabel = Layout(0, 0);
    pLabel->OnSGBPropertyInteger("shadowOpacity", 40);
    ASSERT_TRUE(pLabel->Init(Text("x")));
    EXPECT_EQ(40, pLabel->GetShadowLabel()->getOpacity());
    EXPECT_EQ(250, pLabel->GetMainLabel()->getOpacity()) << "the layout default";
    // The separate shadow opacity holds until the first setOpacity, which overwrites both labels
    // with one value.
    pLabel->setOpacity(128);
    EXPECT_EQ(128, pLabel->GetShadowLabel()->getOpacity());
    EXPECT_EQ(128, pLabel->GetMainLabel()->getOpacity());
}

// A text laid out clear, to fade in later, casts no shadow before it does: the shadow never shows alone.
TEST_F(CShadowLabelGLTest, ATextLaidOutClearCastsNoShadowUntilItFadesIn)
{
    CShadowLabel* pLabel = Layout(0, 0);
    // No "shadowOpacity" is given, so the shadow has to take the 0 from the text's own opacity.
    pLabel->OnSGBPropertyByte("opacity", 0);
    ASSERT_TRUE(pLabel->Init(Text("Simulating")));
    EXPECT_EQ(0, pLabel->GetMainLabel()->getOpacity());
    EXPECT_EQ(0, pLabel->GetShadowLabel()->getOpacity());
    pLabel->setOpacity(255);
    EXPECT_EQ(255, pLabel->GetShadowLabel()->getOpacity());
}

TEST_F(CShadowLabelGLTest, AnEmptyTextKeepsTheLayersSize)
{
    CShadowLabel* pLabel = Layout(0, 0);
    // Set before Init, as a layout does. Measuring the empty text would shrink the layer to
    // nothing.
    pLabel->setContentSize(SGSize(100, 20));
    ASSERT_TRUE(pLabel->Init(Text("")));
    EXPECT_TRUE(pLabel->getContentSize().equals(SGSize(100, 20)));
    pLabel->SetString("grows");
    EXPECT_TRUE(pLabel->getContentSize().equals(pLabel->GetLabelSize())) << "the layer follows its text";
}

// The nick and the link, tapped through the director's touch dispatcher on a running scene.
class ShadowLabelTouchTest : public CShadowLabelGLTest
{
protected:
    void SetUp() override
    {
        CShadowLabelGLTest::SetUp();
        // The handler is static, so the current one is saved here and put back in TearDown.
        m_gameHandler = CShadowLabel::GetNickHandler();
        // The lambda captures this fixture, so it must not stay installed after the test ends.
        CShadowLabel::SetNickHandler([this](const CShadowLabel::SNickTap& tap) { m_taps.push_back(tap); });
        m_pScene = SGScene::create();
        m_pScene->onEnter();
    }
    void TearDown() override
    {
        m_pScene->onExit();
        // The game's own handler (the public profile) serves the tests after these.
        CShadowLabel::SetNickHandler(m_gameHandler);
        CShadowLabelGLTest::TearDown();
    }
    CShadowLabel::TNickHandler m_gameHandler;
    // szMode names the check box that decides how the label reacts to touches. The label sits at
    // the origin, so a finger at (4, 4) hits it and one at (60, 60) misses.
    CShadowLabel* OnStage(const char* szMode, const std::string& strText)
    {
        CShadowLabel* pLabel = Layout(0, 0, {szMode});
        m_pScene->addChild(pLabel);
        EXPECT_TRUE(pLabel->Init(Text(strText)));
        pLabel->setTouchPriority(0);
        // A scale other than 1 shows whether a release restores the old scale or merely resets it.
        pLabel->setScale(1.3f);
        pLabel->setPosition(SGPoint(0, 0));
        return pLabel;
    }

    SGScene* m_pScene = nullptr;
    std::vector<CShadowLabel::SNickTap> m_taps;
};

TEST_F(ShadowLabelTouchTest, ATapOnANickGrowsItAndLiftingTheFingerOpensTheProfileWithTheNickAndItsKeys)
{
    // The name holds a two-byte character and a byte that is not valid UTF-8, to show that the
    // handler gets the raw bytes and not the repaired text.
    CShadowLabel* pLabel = OnStage("nick", "Pl\xc3\xa4yer\xff");
    pLabel->SetProfileKeys("user-1", "world-2");
    Finger finger;
    finger.touch("began", 4, 4);
    EXPECT_TRUE(pLabel->IsPressed());
    // The press adds 0.05 to the scale of 1.3.
    EXPECT_FLOAT_EQ(1.35f, pLabel->getScale());
    finger.touch("ended", 4, 4);
    // Compared without tolerance: adding 0.05 and subtracting it again could leave a rounding
    // error, so the old value has to be remembered.
    EXPECT_EQ(1.3f, pLabel->getScale()) << "exactly the scale it found";
    ASSERT_EQ(1u, m_taps.size());
    EXPECT_EQ("Pl\xc3\xa4yer\xff", m_taps[0].strNick) << "the bytes go on unchanged";
    EXPECT_EQ("user-1", m_taps[0].strFirstKey);
    EXPECT_EQ("world-2", m_taps[0].strSecondKey);
}

// The touch phases and points that follow the first press, in order.
struct EscapeCase
{
    const char* name;
    std::vector<std::pair<std::string, SGPoint>> path; // after a press at (4, 4)
};

class NickEscapeTest : public ShadowLabelTouchTest, public ::testing::WithParamInterface<EscapeCase>
{
};

TEST_P(NickEscapeTest, ANickLeftOrCancelledRestoresTheScaleAndOpensNothing)
{
    CShadowLabel* pLabel = OnStage("nick", "Player");
    Finger finger;
    finger.touch("began", 4, 4);
    for (const auto& [strPhase, point] : GetParam().path)
        finger.touch(strPhase, point.x, point.y);
    EXPECT_EQ(1.3f, pLabel->getScale());
    EXPECT_FALSE(pLabel->IsPressed());
    EXPECT_TRUE(m_taps.empty());
}

// Coming back does not revive the press: once the finger has left the nick, lifting it at (4, 4)
// opens nothing.
const EscapeCase kEscapeCases[] = {
    {"SlidOutThenLifted", {{"moved", SGPoint(60, 60)}, {"ended", SGPoint(60, 60)}}},
    {"SlidOutAndBackThenLifted", {{"moved", SGPoint(60, 60)}, {"moved", SGPoint(4, 4)}, {"ended", SGPoint(4, 4)}}},
    {"Cancelled", {{"cancelled", SGPoint(4, 4)}}},
};
INSTANTIATE_TEST_SUITE_P(CShadowLabel, NickEscapeTest, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShadowLabelTouchTest, ALinkTellsItsListenersOnceAndANickWithoutAProfileScreenIsOnlyLogged)
{
    CShadowLabel* pLink = OnStage("link", "Terms");
    std::vector<CShadowLabel*> clicks;
    // A small receiver that notes which label raised the event, so the test sees both the count
    // and the sender.
    struct CListener
    {
        std::vector<CShadowLabel*>* pClicks;
        void OnClick(CShadowLabel* pLabel) { pClicks->push_back(pLabel); }
    } listener{&clicks};
    TEventListener<CShadowLabel*> connection;
    connection.Connect(pLink->m_clickEvent, &listener, &CListener::OnClick);
    Finger finger;
    finger.touch("began", 4, 4);
    EXPECT_FLOAT_EQ(1.3f, pLink->getScale()) << "a link does not grow";
    finger.touch("ended", 4, 4);
    EXPECT_EQ((std::vector<CShadowLabel*>{pLink}), clicks);
    EXPECT_TRUE(m_taps.empty());
    finger.touch("began", 60, 60);
    finger.touch("ended", 60, 60);
    // The count stays at 1 from the first tap.
    EXPECT_EQ(1u, clicks.size()) << "a touch outside is not claimed";

    // The nick made next takes the same place and touch priority, so the link has to go first.
    m_pScene->removeChild(pLink, true);
    // With no handler installed the tap has nowhere to go and must end in a log line; TearDown
    // puts the saved handler back.
    CShadowLabel::SetNickHandler(nullptr);
    CLogCapture log;
    OnStage("nick", "Player");
    finger.touch("began", 4, 4);
    finger.touch("ended", 4, 4);
    EXPECT_TRUE(log.Contains("INFO: CShadowLabel::sgTouchEnded(): no public profile screen to open"));
}

TEST_F(ShadowLabelTouchTest, APlainLabelTakesNoTouches)
{
    // This box sets neither link nor nick, so the label stays out of touch handling altogether.
    CShadowLabel* pLabel = OnStage("cropWithEllypsis", "Plain");
    EXPECT_FALSE(pLabel->isTouchEnabled());
    Finger finger;
    finger.touch("began", 4, 4);
    EXPECT_FALSE(pLabel->IsPressed());
    finger.touch("ended", 4, 4);
}

TEST_F(CShadowLabelGLTest, ReleaseTakesTheLabelsAwayAndAnotherInitMakesThemAgain)
{
    CShadowLabel* pLabel = Layout(0, 0, {"link", "nick"});
    EXPECT_EQ(CShadowLabel::kNick, pLabel->GetLinkMode()) << "the later box wins";
    ASSERT_TRUE(pLabel->Init(Text("one")));
    // Release drops the inner labels but keeps the properties, so the next Init can build from
    // them again.
    pLabel->Release();
    EXPECT_EQ(nullptr, pLabel->GetMainLabel());
    EXPECT_EQ(0u, pLabel->getChildrenCount());
    ASSERT_TRUE(pLabel->Init(Text("two")));
    EXPECT_STREQ("two", pLabel->GetMainLabel()->getString());
    // The text and its shadow: a nick has no underline, and nothing from the first Init may
    // remain.
    EXPECT_EQ(2u, pLabel->getChildrenCount());
}
} // namespace
