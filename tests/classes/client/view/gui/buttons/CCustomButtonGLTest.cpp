/*
 * Checks the layout-built buttons from property reading to click: which title, colours, sound and
 * handlers a button ends up with, and what a repeated Init or a Release leaves behind. The fixture
 * feeds a button its properties and name by hand, as a layout loader would, then the tests call
 * Init and send control events straight to the inner control. Results are read from the labels,
 * from a recorder of handler calls and from a log of played sounds. Related pieces are covered as
 * well: the filter header's tints, the counter badge, the items button's event listeners and the
 * skill and mood texts.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CItemsButton.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CSlideButton.h"
#include "classes/client/view/gui/framework/GameUtilsLabels.h"
#include "classes/client/view/gui/headers/CHeaderCompFilter.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGFileUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/client/view/gui/components/LanguageTestSupport.h"
#include "tests/classes/client/view/gui/components/SoundTestSupport.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;
using namespace sg2d::extension;

namespace
{
// Records what the click handlers receive. The two handlers keep their senders in separate lists,
// so a test can tell which one was called, while both append to the same event list. It derives
// from SGObject because control targets are SGObject pointers.
struct CClicks : public SGObject
{
    void OnClick(SGObject* pSender, unsigned int uEvent)
    {
        senders.push_back(pSender);
        events.push_back(uEvent);
    }
    void OnOther(SGObject* pSender, unsigned int uEvent)
    {
        others.push_back(pSender);
        events.push_back(uEvent);
    }
    std::vector<SGObject*> others;
    std::vector<SGObject*> senders;
    std::vector<unsigned int> events;
};

bool Same(const sgColor3B& a, const sgColor3B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class CCustomButtonGLTest : public framework_test::BundleFrameworkGLTest
{
protected:
    // A button as the loader makes one: properties first, then its name.
    CCustomButton* MakeButton(const std::map<std::string, std::string>& strings = {})
    {
        // The autorelease pool takes over the reference from new, so a test that keeps the button
        // past a pool drain needs a parent node to hold it.
        CCustomButton* pButton = new CCustomButton();
        pButton->autorelease();
        // The button is expected to accept these strings even when the name is unknown to it or
        // the value is malformed, so true does not mean that the value took effect.
        for (const auto& [strName, strValue] : strings)
            EXPECT_TRUE(pButton->OnSGBPropertyString(strName.c_str(), SGString::create(strValue)));
        pButton->OnSGBPropertySize("preferedSize", SGSize(80, 30));
        pButton->OnSGBPropertyColor3("titleColor|3", sgColor3B{90, 90, 90});
        // Setting the name builds the inner control button, so GetControlButton() is used after
        // this point.
        pButton->SetSGBName("customButton");
        return pButton;
    }
    static void Click(CCustomButton* pButton)
    {
        // The event goes directly to the control, with no touch position involved. A disabled
        // button therefore receives it too and has to ignore it by itself.
        pButton->GetControlButton()->sendActionsForControlEvents(SGControlEventTouchUpInside);
    }

    gui_test::CSoundLog m_sound;
    // With this language a localized key is shown in square brackets, as in "[##IDS_BT_ACCEPT##]".
    // A key without brackets was shown as given.
    gui_test::CLanguage m_language{gui_test::CLanguage::kEnglish};
};

TEST_F(CCustomButtonGLTest, ALayoutWithoutEnabledGivesADisabledButtonInItsDisabledColours)
{
    CCustomButton* pButton = MakeButton({{"shadowColor", "255,0,0"}, {"shadowColorDisabled", "0,0,255"}});
    CClicks clicks;
    ASSERT_TRUE(pButton->Init(CCustomButton::TCustomButtonInitInfo(
        "##IDS_BT_ACCEPT##", true, sgcontrol_selector(CClicks::OnClick), &clicks, nullptr)));
    EXPECT_STREQ("[##IDS_BT_ACCEPT##]", pButton->GetTitleLabel()->getString());
    EXPECT_FALSE(pButton->GetControlButton()->isEnabled());
    // The grey comes from the "titleColor|3" property that MakeButton sets, the blue below from
    // "shadowColorDisabled".
    EXPECT_TRUE(Same(sgColor3B{90, 90, 90}, pButton->GetTitleLabel()->getColor()));
    EXPECT_TRUE(Same(sgColor3B{0, 0, 255}, pButton->GetShadowLabel()->getColor()));
    Click(pButton);
    EXPECT_TRUE(clicks.senders.empty());
    EXPECT_TRUE(m_sound.m_played.empty());

    // Enabling must recolour both labels at once, without another Init: the title turns from
    // 90,90,90 to white and the shadow from blue to the layout's red.
    pButton->SetEnabled(true);
    EXPECT_TRUE(Same(sgColor3B{255, 255, 255}, pButton->GetTitleLabel()->getColor()));
    EXPECT_TRUE(Same(sgColor3B{255, 0, 0}, pButton->GetShadowLabel()->getColor()));
    Click(pButton);
    // The sender is the custom button itself, not the inner control that raised the event.
    EXPECT_EQ((std::vector<SGObject*>{pButton}), clicks.senders);
    EXPECT_EQ((std::vector<unsigned int>{SGControlEventTouchUpInside}), clicks.events);
    // One sound for two clicks: the click on the disabled button was silent. The name is the
    // default, as this layout gives no "soundRelease".
    EXPECT_EQ((std::vector<std::string>{"FX_BUTTON_001"}), m_sound.m_played);
}

TEST_F(CCustomButtonGLTest, StringPropertiesTakeEffectOnlyUnderTheButtonsOwnNames)
{
    CLogCapture capture;
    CCustomButton* pButton = MakeButton({{"shadowColor", "1,2"}, {"soundRelease", ""}, {"other", "x"}});
    EXPECT_TRUE(capture.Contains("WARN: CCustomButton: \"shadowColor\" is not three numbers of 0 to 255: the default "
                                 "is kept"));
    // "1,2" has two numbers where three are needed, so the shadow colour stays at its default of
    // 24,24,24.
    EXPECT_TRUE(Same(sgColor3B{24, 24, 24}, pButton->GetShadowColor()));
    // False tells the caller that the button does not take a property of this name and type.
    EXPECT_FALSE(pButton->OnSGBPropertyCheck("selected", true));
    EXPECT_FALSE(pButton->OnSGBPropertyInteger("tag", 3));
    // The button has to be enabled here. A disabled one is silent anyway, and the check for the
    // empty sound below would then prove nothing.
    EXPECT_TRUE(pButton->OnSGBPropertyCheck("enabled", true));

    // Without a handler a click only sounds; an empty sound is silence.
    ASSERT_TRUE(pButton->Init(CCustomButton::TCustomButtonInitInfo()));
    Click(pButton);
    EXPECT_TRUE(m_sound.m_played.empty());
}

TEST_F(CCustomButtonGLTest, ATitleBeforeInitInitialisesAndLocalizesAfterwardsItIsShownAsGiven)
{
    CCustomButton* pButton = MakeButton();
    // The first SetTitle runs the initialisation itself and localizes the key, hence the brackets.
    // The second call finds the button initialised and shows the same key unchanged.
    pButton->SetTitle("##IDS_BT_ACCEPT##");
    EXPECT_TRUE(pButton->IsInitialised());
    EXPECT_STREQ("[##IDS_BT_ACCEPT##]", pButton->GetTitleLabel()->getString());
    pButton->SetTitle(std::string("##IDS_BT_ACCEPT##"));
    EXPECT_STREQ("##IDS_BT_ACCEPT##", pButton->GetShadowLabel()->getString());
    // A re-Init replaces the labels rather than adding more.
    const unsigned int uChildren = pButton->GetControlButton()->getChildrenCount();
    ASSERT_TRUE(pButton->Init(CCustomButton::TCustomButtonInitInfo()));
    EXPECT_EQ(uChildren, pButton->GetControlButton()->getChildrenCount());
}

// The title a button shows: the caller's when it gives one, else the one its layout gives (as a title string or
// as its text), localized as the caller asks.
struct STitleCase
{
    const char* name;
    const char* szProperty; // "title|1" (string property), "string" (text property) or null: no layout title
    const char* szLayoutTitle;
    // An empty string stands for a caller that gives no title, which lets the layout's title
    // through.
    const char* szCallerTitle;
    // Applies to whichever title wins, the layout's as well as the caller's.
    bool bLocalize;
    // Expected in the title label, in the shadow label and from GetTitle() alike.
    const char* szShown;
};

const STitleCase kTitleCases[] = {
    {"LayoutTitleUnderAnEmptyCallerTitle", "title|1", "##IDS_BT_ACCEPT##", "", true, "[##IDS_BT_ACCEPT##]"},
    {"LayoutTextUnderAnEmptyCallerTitle", "string", "##IDS_BT_PLAY##", "", true, "[##IDS_BT_PLAY##]"},
    {"LayoutTitleUnlocalized", "title|1", ">", "", false, ">"},
    {"CallerTitleWinsOverTheLayouts", "title|1", "##IDS_BT_ACCEPT##", "##IDS_BT_PLAY##", true, "[##IDS_BT_PLAY##]"},
    {"CallerTitleUnlocalized", "string", "##IDS_BT_ACCEPT##", "Go", false, "Go"},
    {"NoTitleAnywhere", nullptr, "", "", false, ""},
};

class CCustomButtonTitleGLTest : public CCustomButtonGLTest, public ::testing::WithParamInterface<STitleCase>
{
};

TEST_P(CCustomButtonTitleGLTest, ShowsTheCallersTitleElseTheLayouts)
{
    const STitleCase& c = GetParam();
    CCustomButton* pButton = MakeButton();
    if (c.szProperty != nullptr)
    {
        SGString* pValue = SGString::create(c.szLayoutTitle);
        // The "string" property arrives through the text callback, the other title property
        // through the string callback, so the name decides which one is called.
        const bool bText = std::string(c.szProperty) == "string";
        EXPECT_TRUE(bText ? pButton->OnSGBPropertyText(c.szProperty, pValue)
                          : pButton->OnSGBPropertyString(c.szProperty, pValue));
    }
    // A pooled button is initialised again and again: a title an earlier caller gave does not stick.
    for (const char* szEarlier : {"##IDS_EARLIER##", ""})
    {
        // The first Init plays the earlier caller. In the first round it leaves "##IDS_EARLIER##",
        // which must be gone after the second Init: for LayoutTitleUnlocalized the button then
        // shows ">" again. The second round starts from an empty title and must give the same
        // result.
        ASSERT_TRUE(pButton->Init(CCustomButton::TCustomButtonInitInfo(szEarlier, true, nullptr, nullptr, nullptr)));
        ASSERT_TRUE(pButton->Init(
            CCustomButton::TCustomButtonInitInfo(c.szCallerTitle, c.bLocalize, nullptr, nullptr, nullptr)));
        // The labels must exist even when no title is given anywhere; they then hold an empty
        // string.
        ASSERT_NE(nullptr, pButton->GetTitleLabel());
        EXPECT_STREQ(c.szShown, pButton->GetTitleLabel()->getString()) << szEarlier;
        EXPECT_STREQ(c.szShown, pButton->GetShadowLabel()->getString()) << szEarlier;
        // GetTitle() returns the text as shown, after localization, and not the key it was made
        // from.
        EXPECT_EQ(c.szShown, pButton->GetTitle()) << szEarlier;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, CCustomButtonTitleGLTest, ::testing::ValuesIn(kTitleCases),
                         [](const ::testing::TestParamInfo<STitleCase>& info) { return info.param.name; });

TEST_F(CCustomButtonGLTest, TheFilterHeadersButtonsAreTintedByPosition)
{
    CHeaderCompFilter* pHeader = GetOrCreateLayer<CHeaderCompFilter>(m_pDirector, "headerCompFilters", nullptr);
    ASSERT_NE(nullptr, pHeader);
    ASSERT_TRUE(pHeader->Init(CHeaderCompFilter::THFTInitInfo()));
    // Indexed by filter position, so kFilterCount must not exceed these five entries. The first
    // entry is not compared, since the loop over the filters starts at 1.
    const sgColor3B tints[] = {{66, 148, 219}, {217, 221, 221}, {103, 193, 37}, {235, 146, 19}, {196, 48, 1}};
    // This picture has to be taken before the backgrounds are set to white below, because that
    // replaces the tints under test.
    const gui_test::CPicture tinted(pHeader, 320, 40);
    for (int i = 0; i < CHeaderCompFilter::kFilterCount; ++i)
        pHeader->GetFilterButton(i)->SetBackgroundColor(sgColor3B{255, 255, 255});
    const gui_test::CPicture plain(pHeader, 320, 40);
    for (int i = 1; i < CHeaderCompFilter::kFilterCount; ++i)
    {
        // The enabled filters' backgrounds, away from the titles: each pixel is the plain one times the tint.
        const int x0 = 74 + i * 50 - 20, y0 = 8;
        // The sampled patch is 6 by 3 pixels. For filter 1 it starts at x = 74 + 50 - 20 = 104 and
        // covers x 104 to 109, y 8 to 10.
        int nChecked = 0;
        for (int x = x0; x < x0 + 6; ++x)
            for (int y = y0; y < y0 + 3; ++y)
            {
                const gui_test::Rgba p = plain.At(x, y), t = tinted.At(x, y);
                // For example, a plain red value of 200 under filter 1's tint of 217 should come
                // out near 200 * 217 / 255 = 170.2. The tolerance of 2.5 leaves room for rounding.
                const int channels[3] = {tints[i].r, tints[i].g, tints[i].b};
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(p[c] * channels[c] / 255.0, t[c], 2.5) << i << " " << x << "," << y << " " << c;
                ++nChecked;
            }
        EXPECT_EQ(18, nChecked);
    }
}

TEST_F(CCustomButtonGLTest, ABadgeIsDrawnOnlyWithACount)
{
    CCounterNotifier* pBadge = GetOrCreateLayer<CCounterNotifier>(m_pDirector, "counterNotifier", nullptr);
    ASSERT_NE(nullptr, pBadge);
    CCounterNotifier::SCNInitInfo info;
    info.look = CCounterNotifier::kLookColoured;
    ASSERT_TRUE(pBadge->Init(info));
    // Draws the badge anew on each call and counts the pixels with an alpha above zero, out of 16
    // * 16 = 256. The first call must find none, the one after SetCount(3) more than 100.
    auto drawn = [pBadge]()
    {
        const gui_test::CPicture picture(pBadge, 16, 16);
        int nOpaque = 0;
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y)
                nOpaque += picture.At(x, y)[3] > 0;
        return nOpaque;
    };
    EXPECT_EQ(0, drawn());
    pBadge->SetCount(3);
    EXPECT_GT(drawn(), 100);
}

TEST_F(CCustomButtonGLTest, AnItemsButtonCountsGainsAndLossesAndTakesItsIconAwayAtRelease)
{
    CItemsButton* pItems = new CItemsButton();
    pItems->autorelease();
    CShadowLabel* pQuantity = new CShadowLabel();
    pQuantity->autorelease();
    SGNode* pIcons = SGNode::create();
    pItems->addChild(pQuantity);
    pItems->addChild(pIcons);
    // The members are assigned by name, as a layout loader does it. Both nodes are already
    // children of the button, so the parent keeps them alive.
    EXPECT_TRUE(pItems->onAssignSGBMemberVariable(pItems, SGString::create("quantity"), pQuantity));
    EXPECT_TRUE(pItems->onAssignSGBMemberVariable(pItems, SGString::create("iconContainer"), pIcons));
    CItemsButton::SBTInitInfo info(nullptr, "##IDS_ITEM_1##", nullptr);
    info.itemId = 999999;
    {
        // The capture lives in its own block, so that it covers Init and nothing after it.
        CLogCapture capture;
        ASSERT_TRUE(pItems->Init(info));
        EXPECT_TRUE(capture.Contains("WARN: CItemsButton::Init(): no item 999999: no icon"));
    }
    EXPECT_STREQ("[##IDS_REQ_HAVE##]: 0", pQuantity->GetMainLabel()->getString());
    EXPECT_EQ(0u, pIcons->getChildrenCount());
    for (auto* pEvent : {&CPlayerDataEvents::Get().OnResourceGained, &CPlayerDataEvents::Get().OnResourceLost})
    {
        // The placeholder makes a refresh visible. The expected text is the same before and after
        // the event, so without it a button that ignored the event would pass.
        pQuantity->SetString("stale");
        pEvent->Fire(CPlayerDataEvents::SResourceEvent{nullptr, 999999, 1});
        EXPECT_STREQ("[##IDS_REQ_HAVE##]: 0", pQuantity->GetMainLabel()->getString());
    }
    // The events are global and outlive the button. A listener left behind would be called on a
    // dead button by a later test, so both lists must be empty after Release.
    pItems->Release();
    EXPECT_EQ(0u, CPlayerDataEvents::Get().OnResourceGained.GetListenerCount());
    EXPECT_EQ(0u, CPlayerDataEvents::Get().OnResourceLost.GetListenerCount());
}

// Runs without the fixture and so sets up its own language. Skill -1 gives a dash, while an index
// past the known ones gives an empty string: 5 for skills, 4 for moods. Skill names come back
// localized, mood texts as the bare key.
TEST(GameUtilsLabelsTest, SkillsAndMoods)
{
    gui_test::CLanguage language(gui_test::CLanguage::kEnglish);
    EXPECT_EQ("-", GameUtils::GetCardSkillName(-1));
    EXPECT_EQ("[##IDS_CARD_SKILL_ATACK##]", GameUtils::GetCardSkillName(2));
    EXPECT_EQ("", GameUtils::GetCardSkillName(5));
    EXPECT_EQ("##IDS_SUPPORTERS_STATE_BAD##", GameUtils::GetSupportersMoodText(2));
    EXPECT_EQ("", GameUtils::GetSupportersMoodText(4));
    EXPECT_TRUE(Same(sgColor3B{90, 250, 13}, GameUtils::GetSupportersMoodColor(0)));
    EXPECT_TRUE(Same(sgColor3B{236, 59, 1}, GameUtils::GetSupportersMoodColor(3)));
}
} // namespace

namespace
{
TEST_F(CCustomButtonGLTest, AButtonInAClippedAreaGetsOneTouchProxyPerInit)
{
    SGNode* pHolder = SGNode::create();
    SGNode* pClip = SGNode::create();
    pClip->setContentSize(SGSize(200, 200));
    CCustomButton* pButton = MakeButton();
    pHolder->addChild(pButton);
    // The last argument is the clipping node. Passing it makes Init create a slide proxy, which
    // becomes a child of the button and is listed among its components.
    ASSERT_TRUE(pButton->Init(CCustomButton::TCustomButtonInitInfo("", false, nullptr, nullptr, pClip)));
    ASSERT_NE(nullptr, pButton->GetSlideProxy());
    EXPECT_EQ(pButton, pButton->GetSlideProxy()->getParent());
    ASSERT_TRUE(pButton->Init(CCustomButton::TCustomButtonInitInfo("", false, nullptr, nullptr, pClip)));
    // The second Init must replace the proxy of the first. If it added another one, the list would
    // hold two.
    EXPECT_EQ(1u, pButton->GetComponents().size());
    pButton->Release();
    EXPECT_EQ(nullptr, pButton->GetSlideProxy());
    EXPECT_TRUE(pButton->GetComponents().empty());
}

// A handler the layout's control block names answers as the code's does, with the button as sender; when code gives
// the same handler and target, the click calls it once.
struct LayoutHandlerCase
{
    const char* name;
    bool bBlockAfterName; // the block read after the control button is built
    // The control events the layout's block registers its handler for.
    int nBlockEvents;
    enum ECode
    {
        kNoCode,
        // The same handler and target as in the block, passed to Init for the click.
        kSameInCode,
        kOtherInCode
    } eCode;
    bool bEnabled;
    // The event the test raises on the control, which may differ from the one the block names.
    int nSentEvent;
    size_t uLayoutCalls;
    size_t uOtherCalls;
};

class CCustomButtonLayoutHandlerGLTest : public CCustomButtonGLTest,
                                         public ::testing::WithParamInterface<LayoutHandlerCase>
{
};

TEST_P(CCustomButtonLayoutHandlerGLTest, AnswersOnceForEachHandler)
{
    const LayoutHandlerCase& c = GetParam();
    CClicks clicks;
    BlockSGControlData block{sgcontrol_selector(CClicks::OnClick), &clicks, c.nBlockEvents};
    CCustomButton* pButton = new CCustomButton();
    pButton->autorelease();
    pButton->OnSGBPropertySize("preferedSize", SGSize(80, 30));
    pButton->OnSGBPropertyCheck("enabled", c.bEnabled);
    // Before the name is set there is no control button, so the block has to be remembered until
    // it is built. Read afterwards, it has to reach the control that already exists. Both orders
    // must give the same calls.
    if (!c.bBlockAfterName)
    {
        EXPECT_TRUE(pButton->OnSGBPropertyBlockSGControl("sgControl", &block));
    }
    pButton->SetSGBName("customButton");
    if (c.bBlockAfterName)
    {
        EXPECT_TRUE(pButton->OnSGBPropertyBlockSGControl("sgControl", &block));
    }
    SEL_SGControlHandler codeHandler = nullptr;
    if (c.eCode == LayoutHandlerCase::kSameInCode)
        codeHandler = sgcontrol_selector(CClicks::OnClick);
    else if (c.eCode == LayoutHandlerCase::kOtherInCode)
        codeHandler = sgcontrol_selector(CClicks::OnOther);
    // The target is passed even when the code handler is null, so a target alone must not add a
    // call.
    ASSERT_TRUE(pButton->Init(CCustomButton::TCustomButtonInitInfo("", false, codeHandler, &clicks, nullptr)));
    pButton->GetControlButton()->sendActionsForControlEvents(c.nSentEvent);
    // The expected list holds the button as many times as calls are due, so one comparison checks
    // both the number of calls and the sender.
    EXPECT_EQ(std::vector<SGObject*>(c.uLayoutCalls, pButton), clicks.senders);
    EXPECT_EQ(std::vector<SGObject*>(c.uOtherCalls, pButton), clicks.others);
    // With no calls expected the list is empty and this loop checks nothing; the two comparisons
    // above cover that case.
    for (unsigned int uEvent : clicks.events)
        EXPECT_EQ(static_cast<unsigned int>(c.nSentEvent), uEvent);
}

// Expected calls follow from which registrations match the sent event. In AnotherHandlerInCode
// both do, giving 1 and 1. In SameHandlerInCode both match but count once. In
// TouchDownInTheLayoutClickInCode the touch down reaches the layout's registration alone, giving
// 1.
const LayoutHandlerCase kLayoutHandlerCases[] = {
    {"OnlyInTheLayout", false, SGControlEventTouchUpInside, LayoutHandlerCase::kNoCode, true,
     SGControlEventTouchUpInside, 1, 0},
    {"BlockReadAfterTheName", true, SGControlEventTouchUpInside, LayoutHandlerCase::kNoCode, true,
     SGControlEventTouchUpInside, 1, 0},
    {"SameHandlerInCode", false, SGControlEventTouchUpInside, LayoutHandlerCase::kSameInCode, true,
     SGControlEventTouchUpInside, 1, 0},
    {"AnotherHandlerInCode", false, SGControlEventTouchUpInside, LayoutHandlerCase::kOtherInCode, true,
     SGControlEventTouchUpInside, 1, 1},
    {"Disabled", false, SGControlEventTouchUpInside, LayoutHandlerCase::kNoCode, false, SGControlEventTouchUpInside, 0,
     0},
    {"TouchDownInTheLayoutClickInCode", false, SGControlEventTouchDown, LayoutHandlerCase::kSameInCode, true,
     SGControlEventTouchDown, 1, 0},
    {"AnEventTheBlockDoesNotName", false, SGControlEventTouchDown, LayoutHandlerCase::kNoCode, true,
     SGControlEventTouchUpInside, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Buttons, CCustomButtonLayoutHandlerGLTest, ::testing::ValuesIn(kLayoutHandlerCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
