/*
 * Drives a live main header through its configurations and checks what they do to its nodes,
 * buttons, footer and way home. The fixture creates the header, initialises it with default info,
 * adds it to a running scene and draws a frame, so a test starts in the main mode with the footer
 * down. Tests then call Configure, SetShown, the button switches or the home calls and read the
 * result back from named nodes, events or the scene's stack. The mode cases and the table of node
 * names are matched by index, and results that take time need Frames before they are read.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"

#include "extensions/GUI/SGControlButton.h"
#include "sg2d/SGDirector.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"

using namespace sg2d;

namespace
{
// The order is shared with the flag lists in kModeCases: entry i here is judged by flag i there. A
// node added, removed or moved here needs the same change in each row.
const char* const kModeNodes[] = {"homeBtn",     "iconHome",       "contextLabel", "profileBtn",   "profileNode",
                                  "headerCityComp", "premiumBtnNode", "premiumBtn", "iconContainer"};

struct SModeCase
{
    const char* name;
    int mode;
    // One flag per entry of kModeNodes.
    std::vector<bool> shown;
    // What GetMode must report afterwards. It differs from the requested mode when that one is
    // unknown: 7 requested from the title mode leaves 3.
    int modeAfter;
};

class CHeaderCompMainGLTest : public framework_test::BundleFrameworkGLTest
{
protected:
    void SetUp() override
    {
        BundleFrameworkGLTest::SetUp();
        m_pScene = RunScene();
        m_pHeader = GetOrCreateLayer<CHeaderCompMain>(m_pDirector, CHeaderCompMain::kName, nullptr);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use m_pHeader
        // without a null check. TearDown still runs then, and it works without the header.
        ASSERT_NE(nullptr, m_pHeader);
        ASSERT_TRUE(m_pHeader->Init(CBaseSGBLayer::TSGBInitInfo()));
        m_pScene->AddToLayers(m_pHeader);
        Frame();
    }
    void TearDown() override
    {
        // The scene is swapped for an empty one and the main loop turns once before the base
        // fixture takes its own setup down, so the swap is handled while that setup still stands.
        m_pDirector->ReplaceScene(CGameScene::create());
        sg2d::SGDirector::sharedDirector()->mainLoop();
        BundleFrameworkGLTest::TearDown();
    }

    // The name must be bound in the layout, because the member is dereferenced unchecked. The
    // first test covers the names passed here and reports a missing one by name.
    bool Shown(const char* szName) const { return m_pHeader->GetMember(szName)->isVisible(); }
    // The footer rests at y = 0 when shown and at minus its own height when hidden, so a value
    // between the two means a slide is under way.
    float FooterY() const { return m_pHeader->GetMember("footer")->getPositionY(); }
    float FooterHeight() const { return m_pHeader->GetMember("footer")->getContentSize().height; }
    static std::string Text(CShadowLabel* pLabel) { return pLabel->GetMainLabel()->getString(); }
    static bool Enabled(CCustomButton* pButton) { return pButton->GetControlButton()->isEnabled(); }

    // The other fields keep their defaults, and tests rely on them: such a configuration makes the
    // header visible, takes the footer and the event badge away and, having no city name, leaves
    // the shown one alone.
    static THeaderConfig Config(int nMode)
    {
        THeaderConfig config;
        config.mode = nMode;
        return config;
    }

    CGameScene* m_pScene = nullptr;
    CHeaderCompMain* m_pHeader = nullptr;
};

TEST_F(CHeaderCompMainGLTest, TheLayoutBindsEveryNodeTheModesAndTheFooterUse)
{
    // EXPECT instead of ASSERT lets one run report each missing node, and the streamed name tells
    // which one it was.
    for (const char* szName : kModeNodes)
        EXPECT_NE(nullptr, m_pHeader->GetMember(szName)) << szName;
    for (const char* szName : {"header", "footer", "cityName_v2", "eventoCompeticion"})
        EXPECT_NE(nullptr, m_pHeader->GetMember(szName)) << szName;
    // After Init: the main mode, the footer hidden below its parent, the bar and the city header's height.
    EXPECT_EQ(CHeaderCompMain::kModeMain, m_pHeader->GetMode());
    EXPECT_FALSE(m_pHeader->IsFooterShown());
    EXPECT_FLOAT_EQ(-FooterHeight(), FooterY());
    // The height is the sum of two nodes: a bar of 80 and a city header of 40 would have to give
    // 120.
    EXPECT_FLOAT_EQ(m_pHeader->GetMember("header")->getContentSize().height +
                        m_pHeader->GetMember("headerCityComp")->getContentSize().height,
                    m_pHeader->GetHeaderHeight());
    // Two nodes without a size would satisfy the sum above as 0 = 0, so a real height is asked for
    // as well.
    EXPECT_GT(m_pHeader->GetHeaderHeight(), 0.0f);
    // The event badge waits for a screen that asks for it.
    EXPECT_FALSE(Shown("eventoCompeticion"));
}

class CHeaderModeGLTest : public CHeaderCompMainGLTest, public ::testing::WithParamInterface<SModeCase>
{
};

TEST_P(CHeaderModeGLTest, EachModeShowsItsNodes)
{
    const SModeCase& mode = GetParam();
    // From the title mode, so that every node the case shows has to change to be right.
    THeaderConfig title = Config(CHeaderCompMain::kModeTitle);
    title.title = "Before";
    m_pHeader->Configure(title);
    THeaderConfig config = Config(mode.mode);
    config.title = "Tienda";
    m_pHeader->Configure(config);
    EXPECT_EQ(mode.modeAfter, m_pHeader->GetMode());
    // The loop is bounded by the flags, not by the names: a row with eight flags would leave
    // iconContainer unchecked, and one with ten would read past kModeNodes.
    for (size_t i = 0; i < mode.shown.size(); ++i)
        EXPECT_EQ(mode.shown[i], Shown(kModeNodes[i])) << kModeNodes[i];
    // These two branches check what the flags cannot: homeBtn is shown in both modes, yet only the
    // reduced one lets it be pressed. Coming from the title mode, the button must have been
    // enabled again.
    if (mode.mode == CHeaderCompMain::kModeReduced)
    {
        EXPECT_TRUE(Enabled(m_pHeader->GetHomeButton()));
    }
    if (mode.mode == CHeaderCompMain::kModeTitle)
    {
        EXPECT_FALSE(Enabled(m_pHeader->GetHomeButton()));
        // Reading the new text and not "Before" shows that configuring the title mode twice in a
        // row still replaces the title.
        EXPECT_EQ("Tienda", Text(m_pHeader->GetContextLabel()));
    }
}

// Read the flags against kModeNodes: Reduced sets the first, second, seventh and eighth, so
// homeBtn, iconHome, premiumBtnNode and premiumBtn show and the rest hide.
const SModeCase kModeCases[] = {
    {"Main", 1, {false, false, false, true, true, true, true, true, true}, 1},
    {"Reduced", 2, {true, true, false, false, false, false, true, true, false}, 2},
    {"Title", 3, {true, false, true, false, false, false, true, true, false}, 3},
    // Any other mode leaves the title mode's nodes as they were.
    {"Unknown", 7, {true, false, true, false, false, false, true, true, false}, 3},
};
// The row's name becomes part of the test's name, so it must be unique and consist of letters,
// digits or underscores, or gtest rejects it.
INSTANTIATE_TEST_SUITE_P(Modes, CHeaderModeGLTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CHeaderCompMainGLTest, AnInvisibleConfigurationHidesTheHeaderAndAppliesNothingElse)
{
    THeaderConfig reduced = Config(CHeaderCompMain::kModeReduced);
    // Each value set here differs from what the hidden configuration asks for, so one that is
    // applied by mistake changes a check below.
    reduced.cityName = "Real Brevia";
    reduced.boostFooterShown = true;
    reduced.eventBadgeVisible = true;
    m_pHeader->Configure(reduced);
    ASSERT_TRUE(m_pHeader->IsFooterShown());

    THeaderConfig hidden = Config(CHeaderCompMain::kModeTitle);
    // boostFooterShown keeps its default, which would take the footer down if it were applied, as
    // the last configuration of this test shows.
    hidden.visible = false;
    hidden.cityName = "Other";
    hidden.eventBadgeVisible = false;
    m_pHeader->Configure(hidden);
    EXPECT_FALSE(m_pHeader->isVisible());
    EXPECT_EQ(CHeaderCompMain::kModeReduced, m_pHeader->GetMode());
    EXPECT_TRUE(m_pHeader->IsFooterShown());
    EXPECT_TRUE(Shown("eventoCompeticion"));
    EXPECT_EQ("Real Brevia", Text(m_pHeader->GetCityNameLabel()));

    // An empty name keeps the one shown; visible again, the rest applies.
    m_pHeader->Configure(Config(CHeaderCompMain::kModeMain));
    EXPECT_TRUE(m_pHeader->isVisible());
    EXPECT_EQ("Real Brevia", Text(m_pHeader->GetCityNameLabel()));
    EXPECT_FALSE(m_pHeader->IsFooterShown());
    EXPECT_FALSE(Shown("eventoCompeticion"));
}

TEST_F(CHeaderCompMainGLTest, TheFooterSlidesOnceOverItsTimeOrJumpsAtOnce)
{
    // Asking twice for the same state must not start a second slide, hence exactly one running
    // action.
    m_pHeader->SetShown(true, true);
    m_pHeader->SetShown(true, true);
    EXPECT_EQ(1u, m_pHeader->GetMember("footer")->numberOfRunningActions());
    // After 0.2 seconds the footer must still be on its way, and after 0.2 + 0.3 = 0.5 seconds it
    // must have arrived. A change of the slide's duration has to stay between these two marks.
    Frames(0.2f);
    EXPECT_GT(FooterY(), -FooterHeight());
    EXPECT_LT(FooterY(), 0.0f);
    Frames(0.3f);
    EXPECT_FLOAT_EQ(0.0f, FooterY());

    // Sliding out at once stops nothing that is not running and lands below the parent.
    m_pHeader->SetShown(true, true);
    m_pHeader->SetShown(false, true);
    Frames(0.1f);
    m_pHeader->SetShown(false, false);
    // Any place below 0 passes, because the jump was asked for in the middle of a slide to the
    // same state. The exact resting place is checked at the end, starting from a footer at rest.
    EXPECT_LT(FooterY(), 0.0f);
    m_pHeader->SetShown(true, false);
    EXPECT_FLOAT_EQ(0.0f, FooterY());
    // A slide that survived the jump would pull the footer away again in later frames.
    EXPECT_EQ(0u, m_pHeader->GetMember("footer")->numberOfRunningActions());
    m_pHeader->SetShown(false, false);
    EXPECT_FLOAT_EQ(-FooterHeight(), FooterY());
}

TEST_F(CHeaderCompMainGLTest, BlockedButtonsStayOffUntilEnabledAndTitleModeKeepsHomeOff)
{
    m_pHeader->Configure(Config(CHeaderCompMain::kModeReduced));
    m_pHeader->DisableButtons();
    EXPECT_FALSE(Enabled(m_pHeader->GetHomeButton()));
    EXPECT_FALSE(Enabled(m_pHeader->GetPremiumButton()));
    EXPECT_FALSE(m_pHeader->GetProfileButton()->isEnabled());
    // A screen that asks for the reduced header while the buttons are blocked does not free the way home.
    m_pHeader->Configure(Config(CHeaderCompMain::kModeReduced));
    EXPECT_FALSE(Enabled(m_pHeader->GetHomeButton()));
    m_pHeader->Configure(Config(CHeaderCompMain::kModeTitle));
    // Home has two independent reasons to be off, the block and the title mode. Lifting the block
    // frees the premium and profile buttons but must not undo what the mode decided.
    m_pHeader->EnableButtons();
    EXPECT_TRUE(Enabled(m_pHeader->GetPremiumButton()));
    EXPECT_TRUE(m_pHeader->GetProfileButton()->isEnabled());
    EXPECT_FALSE(Enabled(m_pHeader->GetHomeButton()));
}

// Both handlers write into one list, so the order of the two events is checked along with their
// number.
struct SHomeListener
{
    void Tapped(CHeaderCompMain*) { events.push_back("tapped"); }
    void Returned(CHeaderCompMain*) { events.push_back("returned"); }
    std::vector<std::string> events;
};

TEST_F(CHeaderCompMainGLTest, HomePopsBackToTheCityUnlessTheScreenKeepsIt)
{
    // Declared before the two connections that point to it, so it is destroyed after them.
    SHomeListener listener;
    TEventListener<CHeaderCompMain*> tapped;
    TEventListener<CHeaderCompMain*> returned;
    tapped.Connect(m_pHeader->OnHomeTapped, &listener, &SHomeListener::Tapped);
    returned.Connect(m_pHeader->OnReturnedHome, &listener, &SHomeListener::Returned);
    m_pScene->PushLayer(framework_test::CProbeLayer::Make());
    m_pScene->PushLayer(framework_test::CProbeLayer::Make());
    Frames(0.5f);
    ASSERT_EQ(3u, m_pScene->GetStackSize());

    // With popping turned off a press still raises the tapped event, but the stack stays at 3 and
    // nothing reports a return.
    m_pHeader->SetHomePopsToCity(false);
    m_pHeader->OnHomePressed(nullptr, 0);
    Frames(0.5f);
    EXPECT_EQ(3u, m_pScene->GetStackSize());
    EXPECT_EQ(std::vector<std::string>{"tapped"}, listener.events);

    // GoHome pops although popping was turned off: the stack falls from 3 to 1 and the setting is
    // on again afterwards. It raises the returned event without another tapped one.
    m_pHeader->GoHome();
    Frames(1.0f);
    EXPECT_EQ(1u, m_pScene->GetStackSize());
    EXPECT_TRUE(m_pHeader->IsHomePopsToCity());
    EXPECT_EQ((std::vector<std::string>{"tapped", "returned"}), listener.events);
}

TEST_F(CHeaderCompMainGLTest, TouchesCountOnTheBarWhileVisibleElseOnTheShownFooter)
{
    SGNode* pBar = m_pHeader->GetMember("header");
    SGNode* pFooter = m_pHeader->GetMember("footer");
    auto touchAt = [](SGNode* pNode)
    {
        // Touches come in window coordinates, y down.
        const SGPoint world = pNode->convertToWorldSpace(SGPoint(5, 5));
        auto* pTouch = new SGTouch();
        pTouch->autorelease();
        // The y axis is flipped: in a window 640 high, a world y of 600 becomes 640 - 600 = 40
        // from the top.
        pTouch->setTouchInfo(0, world.x, SGDirector::sharedDirector()->getWinSize().height - world.y);
        return pTouch;
    };
    EXPECT_TRUE(m_pHeader->IsTouchInside(touchAt(pBar)));
    // The icons belong to the header but lie outside its bar, and the footer is still down, so
    // this touch must not count.
    EXPECT_FALSE(m_pHeader->IsTouchInside(touchAt(m_pHeader->GetMember("iconContainer"))));
    m_pHeader->SetShown(true, false);
    EXPECT_TRUE(m_pHeader->IsTouchInside(touchAt(pFooter)));
    THeaderConfig hidden;
    hidden.visible = false;
    m_pHeader->Configure(hidden);
    // Hiding the header gives up the bar, while the footer keeps taking touches as long as it is
    // shown.
    EXPECT_FALSE(m_pHeader->IsTouchInside(touchAt(pBar)));
    EXPECT_TRUE(m_pHeader->IsTouchInside(touchAt(pFooter)));
    m_pHeader->SetShown(false, false);
    // touchAt reads the node's place at the time of the call, so this touch follows the footer
    // down. It is refused because the footer is not shown, not because it missed.
    EXPECT_FALSE(m_pHeader->IsTouchInside(touchAt(pFooter)));
}
} // namespace
