/*
 * Loads the smaller header widgets from their layouts and checks how clicks, selections, a running
 * tutorial and their init settings change what they show and report. A test initialises a layer,
 * sends the touch event to its control button and counts the raised events with a small listener.
 * The tab tests go further and connect a header to a container or a scene, so that a selection
 * travels from the button through the header to the page. Two similar calls differ throughout:
 * Release() undoes a layer's Init, while release() gives up a reference.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCheckBox.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/headers/CHeaderCompFilter.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/headers/CHeaderCompThreeTabs.h"
#include "classes/client/view/gui/headers/CHeaderRed.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/common/IGameSound.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/client/view/gui/components/SoundTestSupport.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/classes/common/game/GameTestSupport.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;
using namespace sg2d::extension;
using ScreenChecks::Enabled;

namespace
{
// A tab page that counts its activations, so a test can tell a selection that activates the page
// again from one that does nothing.
class CPage : public CBaseSGBLayer
{
public:
    // The page comes back autoreleased: something else must hold a reference before the pool is
    // drained, or it is gone.
    static CPage* Make()
    {
        CPage* pPage = new CPage();
        pPage->autorelease();
        (void)pPage->Init(CSceneLayer::TInitInfo(true, true));
        return pPage;
    }
    void OnActivated() override { ++m_nActivations; }
    int m_nActivations = 0;
};

// A listener for events of different widgets: T is the type of the event's argument, which is
// ignored, since just the number of calls matters.
template <class T> struct TCounter
{
    void On(T) { ++n; }
    int n = 0;
};

class HeaderWidgetsGLTest : public framework_test::BundleFrameworkGLTest
{
protected:
    // May return null after a non-fatal failure, because gtest's ASSERT macros cannot be used in a
    // function that returns a value. Callers therefore repeat the check with ASSERT_NE to stop the
    // test.
    template <class T> T* Load(const char* szName)
    {
        T* pLayer = GetOrCreateLayer<T>(m_pDirector, szName, nullptr);
        EXPECT_NE(nullptr, pLayer) << szName;
        return pLayer;
    }
    // Sends the event directly to the control without a touch or a position, so a test can also
    // click a hidden or disabled button and see that nothing comes of it.
    static void Click(CCustomButton* pButton)
    {
        pButton->GetControlButton()->sendActionsForControlEvents(SGControlEventTouchUpInside);
    }

    // gtest builds a new fixture for each test, and a new log with it, which lets the filter test
    // compare the whole list of sounds with a single entry.
    gui_test::CSoundLog m_sound;
};

TEST_F(HeaderWidgetsGLTest, AFilterClickMovesTheCurrentFilterAndRaisesItsEventOnce)
{
    CHeaderCompFilter* pHeader = Load<CHeaderCompFilter>("headerCompFilters");
    ASSERT_NE(nullptr, pHeader);
    CHeaderCompFilter::THFTInitInfo info;
    info.initialFilter = CHeaderCompFilter::kFilterDF;
    ASSERT_TRUE(pHeader->Init(info));
    // The current filter is marked by being the one disabled button, so the loop expects each
    // index except kFilterDF to be enabled.
    for (int i = 0; i < CHeaderCompFilter::kFilterCount; ++i)
        EXPECT_EQ(i != CHeaderCompFilter::kFilterDF, Enabled(pHeader->GetFilterButton(i))) << i;
    EXPECT_STREQ("DF", pHeader->GetFilterButton(2)->GetTitleLabel()->getString());

    TCounter<CHeaderCompFilter*> gk, back;
    TEventListener<CHeaderCompFilter*> gkListener, backListener;
    gkListener.Connect(pHeader->OnFilterGK, &gk, &TCounter<CHeaderCompFilter*>::On);
    backListener.Connect(pHeader->OnBack, &back, &TCounter<CHeaderCompFilter*>::On);
    Click(pHeader->GetFilterButton(CHeaderCompFilter::kFilterGK));
    EXPECT_EQ(1, gk.n);
    EXPECT_FALSE(Enabled(pHeader->GetFilterButton(CHeaderCompFilter::kFilterGK)));
    EXPECT_TRUE(Enabled(pHeader->GetFilterButton(CHeaderCompFilter::kFilterDF)));
    // The whole list is compared, so a second sound for the same click would fail as well as a
    // missing one.
    EXPECT_EQ(std::vector<std::string>{"FX_BUTTON_001"}, m_sound.m_played);
    // A disabled filter is the current one: its click does nothing.
    Click(pHeader->GetFilterButton(CHeaderCompFilter::kFilterGK));
    EXPECT_EQ(1, gk.n);
    Click(pHeader->GetBackButton());
    EXPECT_EQ(1, back.n);

    // An index that names no filter leaves none current: GK, disabled until now, is freed too. The
    // value is neither ignored nor clamped to the last filter.
    pHeader->SelectFilter(9);
    for (int i = 0; i < CHeaderCompFilter::kFilterCount; ++i)
        EXPECT_TRUE(Enabled(pHeader->GetFilterButton(i))) << i;
}

// The filter header's buttons while a tutorial step runs (over a world whose tutorial has one pointing step).
struct TutorialFilterCase
{
    const char* name;
    bool bStart; // a tutorial sequence is started before the header's Init
    bool bAbort; // and ended again before it
    bool bEnabledBack;
    bool bEnabledAll; // the filter buttons but the current one (DF) are enabled
};

// The last row shows that a sequence must be running to block the buttons; one that was started
// and has ended no longer counts.
const TutorialFilterCase kTutorialFilterCases[] = {
    {"noTutorial", false, false, true, true},
    {"tutorialRunning", true, false, false, false},
    {"tutorialEnded", true, true, true, true},
};

class TutorialFilterHeaderGLTest : public HeaderWidgetsGLTest, public ::testing::WithParamInterface<TutorialFilterCase>
{
};

TEST_P(TutorialFilterHeaderGLTest, EverySixButtonsAreDisabledOnlyWhileATutorialActionRuns)
{
    const TutorialFilterCase& c = GetParam();
    // The ID in this JSON must agree with the one given to StartAction and AbortSequence below.
    const std::map<std::string, std::string> tutorial = {
        {"TutorialActions.json", R"([{"ID":57100,"label":"filter","type":1,"text":"t","tags":[10,3]}])"}};
    // Declared before the header is loaded, because the tutorial's state has to be in place when
    // the header's Init runs.
    GameTest::CGameEnvironment game(tutorial);
    game.NewGame();
    game.MakeWorld();
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    ASSERT_NE(nullptr, pTutorial);
    if (c.bStart)
    {
        ASSERT_EQ(57100, pTutorial->StartAction(57100, false));
    }
    if (c.bAbort)
        pTutorial->AbortSequence(57100);
    // Guards the setup itself: the three rows give false, true and false here, so a tutorial that
    // failed to start or end is not mistaken for a fault of the header.
    ASSERT_EQ(c.bStart && !c.bAbort, pTutorial->IsSequenceRunning());

    CHeaderCompFilter* pHeader = Load<CHeaderCompFilter>("headerCompFilters");
    ASSERT_NE(nullptr, pHeader);
    CHeaderCompFilter::THFTInitInfo info;
    info.initialFilter = CHeaderCompFilter::kFilterDF;
    ASSERT_TRUE(pHeader->Init(info));
    EXPECT_EQ(c.bEnabledBack, Enabled(pHeader->GetBackButton()));
    // With bEnabledAll false each index is expected to be disabled, DF included. With it true, DF
    // alone is disabled, as it is the current filter.
    for (int i = 0; i < CHeaderCompFilter::kFilterCount; ++i)
        EXPECT_EQ(c.bEnabledAll && i != CHeaderCompFilter::kFilterDF, Enabled(pHeader->GetFilterButton(i))) << i;
    // The header lets go of its state while the game environment, a local of this test, still
    // exists.
    pHeader->Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialFilterHeaderGLTest, ::testing::ValuesIn(kTutorialFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeaderWidgetsGLTest, TheBackHeaderPopsAndTellsUnlessBlockedHiddenOrToldNotToPop)
{
    CGameScene* pScene = RunScene();
    framework_test::CProbeLayer* pScreen = framework_test::CProbeLayer::Make();
    pScene->PushLayer(pScreen);
    Frames(1.0f);
    // Taken after the screen was pushed, so uStack - 1 at the end means that exactly one layer was
    // popped.
    const size_t uStack = pScene->GetStackSize();

    CHeaderCompBack* pHeader = Load<CHeaderCompBack>("headerCompBack");
    ASSERT_NE(nullptr, pHeader);
    // The header has no parent while the first frames run, and its screen is popped at the end.
    // This reference keeps it usable until the last line of the test.
    pHeader->retain();
    CHeaderCompBack::THCBInitInfo info;
    info.popOnBack = false;
    ASSERT_TRUE(pHeader->Init(info));
    TCounter<CHeaderCompBack*> backs;
    TEventListener<CHeaderCompBack*> listener;
    listener.Connect(pHeader->OnBack, &backs, &TCounter<CHeaderCompBack*>::On);

    Click(pHeader->GetBackButton());
    Frames(1.0f);
    // Not popping does not silence the header: the event is raised while the stack keeps its size.
    EXPECT_EQ(1, backs.n);
    EXPECT_EQ(uStack, pScene->GetStackSize());

    // The block is lifted before the header is hidden, so each of the two must stop a click on its
    // own. The count stays at 1 after both.
    pHeader->m_bBackBlocked = true;
    Click(pHeader->GetBackButton());
    pHeader->m_bBackBlocked = false;
    pHeader->setVisible(false);
    Click(pHeader->GetBackButton());
    EXPECT_EQ(1, backs.n);

    // Never initialised by a screen: it initialises itself on entering and pops.
    pHeader->Release();
    pHeader->setVisible(true);
    // The screen is already running, so adding the child makes the header enter at once, and that
    // is where it initialises itself. The earlier Release() had undone the Init with popOnBack
    // off, so the default, popping, applies now.
    pScreen->addChild(pHeader);
    EXPECT_TRUE(pHeader->IsInitialised());
    EXPECT_TRUE(pHeader->IsPopOnBack());
    Click(pHeader->GetBackButton());
    Frames(1.0f);
    EXPECT_EQ(2, backs.n);
    EXPECT_EQ(uStack - 1, pScene->GetStackSize());
    pHeader->release();
}

TEST_F(HeaderWidgetsGLTest, TwoTabsDriveTheContainerWhosePagesWaitUnderTheRootScene)
{
    CHeaderCompTabs* pHeader = Load<CHeaderCompTabs>("headerCompTabs");
    CTabsContainer* pContainer = new CTabsContainer();
    pContainer->autorelease();
    ASSERT_NE(nullptr, pHeader);
    // Both objects are held by the test because it drops the header and drains the pool before it
    // is done with the container.
    pHeader->retain();
    pContainer->retain();
    CHeaderCompTabs::THTInitInfo headerInfo;
    headerInfo.counterLook = CCounterNotifier::kLookColoured;
    ASSERT_TRUE(pHeader->Init(headerInfo));
    CTabsContainer::TTCInfo info;
    info.header = pHeader;
    ASSERT_TRUE(pContainer->Init(info));
    // Set before the pages are added, since the selected page's priority is derived from it: -10 +
    // 2 = -8 is expected below.
    pContainer->setTouchPriority(-10);

    CPage* pages[2] = {CPage::Make(), CPage::Make()};
    // AddTab returns the index of the new tab. The last value is the count for its badge: 0 keeps
    // the badge of tab 0 hidden, 3 shows the one of tab 1.
    EXPECT_EQ(0, pContainer->AddTab({pages[0], "##IDS_TAB_A##", 0}));
    EXPECT_EQ(1, pContainer->AddTab({pages[1], "##IDS_TAB_B##", 3}));
    EXPECT_EQ(3, pHeader->GetNotifier(1)->GetCount());
    EXPECT_TRUE(pHeader->GetNotifier(1)->GetColouredBadge()->isVisible());
    EXPECT_FALSE(pHeader->GetNotifier(0)->GetColouredBadge()->isVisible());

    pContainer->SelectTab(1);
    // Only the selected page is a child of the container. The other one is not left without a
    // parent but waits, invisible, under the root scene.
    EXPECT_EQ(CGameViewDirector::RootScene(), pages[0]->getParent());
    EXPECT_FALSE(pages[0]->isVisible());
    EXPECT_EQ(pContainer, pages[1]->getParent());
    EXPECT_TRUE(pages[1]->isVisible());
    EXPECT_EQ(-8, pages[1]->getTouchPriority());
    EXPECT_EQ(1, pages[1]->m_nActivations);
    EXPECT_FALSE(Enabled(pHeader->GetTabButton(1)));
    // Selecting the current tab again is not a no-op: the page is activated a second time.
    pContainer->SelectTab(1);
    EXPECT_EQ(2, pages[1]->m_nActivations);

    {
        // With two pages the valid indices are 0 and 1, so 2 is the first one out of range. The
        // inner block ends the capture right after the check.
        CLogCapture capture;
        pContainer->SelectTab(2);
        EXPECT_TRUE(capture.Contains("WARN: CTabsContainer::SelectTab(): tab 2 of 2 pages: nothing changed"));
    }
    EXPECT_EQ(pContainer, pages[1]->getParent());

    // The header's own selection: the states, then the container follows.
    Click(pHeader->GetTabButton(0));
    EXPECT_EQ(0, pHeader->GetSelectedTab());
    EXPECT_FALSE(Enabled(pHeader->GetTabButton(0)));
    EXPECT_TRUE(Enabled(pHeader->GetTabButton(1)));
    EXPECT_EQ(pContainer, pages[0]->getParent());
    EXPECT_EQ(CGameViewDirector::RootScene(), pages[1]->getParent());

    // The badge of tab 1 sits 20 points right of its title.
    CCustomButton* pTab = pHeader->GetTabButton(1);
    CCounterNotifier* pBadge = pHeader->GetNotifier(1);
    SGLabelTTF* pTitle = pTab->GetTitleLabel();
    // The title's right edge is x + width * (1 - anchor x): at x 100, width 60 and anchor 0.5 that
    // is 100 + 30 = 130. The point is in the space of the title's parent, so it goes through world
    // space into the header's, where the badge is placed.
    const SGPoint right = pHeader->convertToNodeSpace(pTitle->getParent()->convertToWorldSpace(
        SGPoint(pTitle->getPosition().x + pTitle->getContentSize().width * (1 - pTitle->getAnchorPoint().x), 0)));
    // The badge is placed by its centre, hence half its width: from an edge at 130, a badge 30
    // wide stands at 130 + 20 + 15 = 165.
    EXPECT_NEAR(right.x + 20 + pBadge->getContentSize().width / 2, pBadge->getPosition().x, 0.01);

    // The container's Release() takes the pages off their parents, which may hold the last
    // references. These extra ones keep the pages readable for the checks that follow.
    for (CPage* pPage : pages)
        pPage->retain();
    // Undoes the container's Init but leaves the object alive: it stops listening to the header,
    // removes both pages, the waiting one included, and releases them. It can be initialised again
    // afterwards, as happens below.
    pContainer->Release();
    EXPECT_EQ(0u, pHeader->OnTabChanged.GetListenerCount());
    EXPECT_EQ(nullptr, pages[0]->getParent());
    EXPECT_EQ(nullptr, pages[1]->getParent());
    EXPECT_FALSE(pages[0]->IsInitialised());
    for (CPage* pPage : pages)
        pPage->release();

    // A header that dies first leaves the container's listener detached.
    ASSERT_TRUE(pContainer->Init(info));
    EXPECT_TRUE(pContainer->IsListening());
    // Giving up the test's reference may not be enough, as the pool can still hold one; draining
    // it lets the header really die.
    pHeader->release();
    drainPool();
    EXPECT_FALSE(pContainer->IsListening());
    pContainer->Release();
    pContainer->release();
}

TEST_F(HeaderWidgetsGLTest, ThreeTabsMarkTheSelectedTabAndTitleTheirLabels)
{
    CHeaderCompThreeTabs* pHeader = Load<CHeaderCompThreeTabs>("headerThreeTabs");
    ASSERT_NE(nullptr, pHeader);
    ASSERT_TRUE(pHeader->Init(CTabsHeaderBase::THTInitInfo()));
    pHeader->SetTabTitle(1, "##IDS_TAB_B##");
    // The caption goes to a label of its own and the button's title stays empty, so the text is
    // not shown twice.
    EXPECT_STREQ("##IDS_TAB_B##", pHeader->GetTabLabel(1)->GetMainLabel()->getString());
    EXPECT_STREQ("", pHeader->GetTabButton(1)->GetTitleLabel()->getString());
    // Tab 2 is selected first so that choosing tab 0 has something to undo. Without this step the
    // check that tab 2 is enabled would pass even if deselecting did nothing.
    pHeader->SelectTab(2);
    pHeader->SelectTab(0);
    EXPECT_FALSE(Enabled(pHeader->GetTabButton(0)));
    EXPECT_TRUE(Enabled(pHeader->GetTabButton(1)));
    EXPECT_TRUE(Enabled(pHeader->GetTabButton(2)));
}

// Both the selected tab's caption and the other tab's read on their own backgrounds: the caption's colour against
// the tab's drawn background, beside the caption, keeps a contrast of at least 4.5 to 1.
double Luminance(const std::array<int, 4>& rgba)
{
    // Turns a channel of 0 to 255 into linear light: 0 gives 0, 255 gives 1, and the values
    // between follow a curve with a straight piece near black.
    auto linear = [](int n)
    {
        const double f = n / 255.0;
        return f <= 0.03928 ? f / 12.92 : std::pow((f + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white has luminance 1 and black 0. The fourth value, alpha,
    // plays no part.
    return 0.2126 * linear(rgba[0]) + 0.7152 * linear(rgba[1]) + 0.0722 * linear(rgba[2]);
}

// The brighter colour is put on top, so the order of the arguments does not matter and the result
// is at least 1. White and black give 1.05 / 0.05 = 21, equal colours give 1. The added 0.05 also
// keeps the divisor above zero.
double Contrast(const std::array<int, 4>& a, const std::array<int, 4>& b)
{
    const double fA = Luminance(a) + 0.05;
    const double fB = Luminance(b) + 0.05;
    return fA > fB ? fA / fB : fB / fA;
}

TEST_F(HeaderWidgetsGLTest, TheSelectedAndTheOtherTabCaptionsReadOnTheirTabs)
{
    CHeaderCompTabs* pHeader = Load<CHeaderCompTabs>("headerCompTabs");
    ASSERT_NE(nullptr, pHeader);
    ASSERT_TRUE(pHeader->Init(CHeaderCompTabs::THTInitInfo()));
    pHeader->SetTabTitle(0, "##IDS_TAB_A##");
    pHeader->SetTabTitle(1, "##IDS_TAB_B##");
    // Each tab is measured once selected and once not, which makes four contrasts.
    for (int nSelected = 0; nSelected < 2; ++nSelected)
    {
        pHeader->SelectTab(nSelected);
        // At the origin the header's own coordinates match the picture's, so a point in header
        // space can be handed to picture.At unchanged.
        pHeader->setPosition(SGPointZero);
        const SGSize size = pHeader->getContentSize();
        // Drawn anew for each selection, since selecting a tab changes the backgrounds.
        const gui_test::CPicture picture(pHeader, int(size.width), int(size.height));
        for (int nTab = 0; nTab < 2; ++nTab)
        {
            CCustomButton* pTab = pHeader->GetTabButton(nTab);
            ASSERT_NE(nullptr, pTab);
            const SGPoint centre = pHeader->convertToNodeSpace(pTab->convertToWorldSpace(SGPointZero));
            // Beside the caption, inside the tab's left end.
            const std::array<int, 4> background = picture.At(int(centre.x - 60), int(centre.y));
            // Taken from the label and not from the picture, where the edges of the letters blend
            // with the background.
            const sgColor3B colour = pTab->GetTitleLabel()->getColor();
            const double fContrast = Contrast({colour.r, colour.g, colour.b, 255}, background);
            EXPECT_GE(fContrast, 4.5) << "tab " << nTab << (nTab == nSelected ? " (selected)" : "") << ": caption "
                                      << int(colour.r) << "," << int(colour.g) << "," << int(colour.b) << " on "
                                      << background[0] << "," << background[1] << "," << background[2];
        }
    }
}

TEST_F(HeaderWidgetsGLTest, BadgesByLook)
{
    CCounterNotifier* pBadge = Load<CCounterNotifier>("counterNotifier");
    ASSERT_NE(nullptr, pBadge);
    CCounterNotifier::SCNInitInfo info;
    info.look = CCounterNotifier::kLookColoured;
    ASSERT_TRUE(pBadge->Init(info));
    EXPECT_FALSE(pBadge->GetColouredBadge()->isVisible());
    pBadge->SetCount(3);
    EXPECT_TRUE(pBadge->GetColouredBadge()->isVisible());
    EXPECT_STREQ("3", pBadge->GetCounterLabel()->getString());
    pBadge->SetCount(0);
    EXPECT_FALSE(pBadge->GetColouredBadge()->isVisible());

    // The same count does not redraw, but a released badge always does.
    pBadge->GetCounterLabel()->setString("x");
    pBadge->SetCount(0);
    EXPECT_STREQ("x", pBadge->GetCounterLabel()->getString());
    // Init over a badge already in use starts it afresh, so the marker is replaced although the
    // count is still 0.
    ASSERT_TRUE(pBadge->Init(info));
    EXPECT_STREQ("0", pBadge->GetCounterLabel()->getString());

    // Unlike the coloured look, the grey one stays visible at 0. It also writes its number to a
    // label of its own, so GetCounterLabel is not the one to read here.
    info.look = CCounterNotifier::kLookGrey;
    ASSERT_TRUE(pBadge->Init(info));
    EXPECT_TRUE(pBadge->GetGreyBadge()->isVisible());
    EXPECT_FALSE(pBadge->GetColouredBadge()->isVisible());
    EXPECT_STREQ("0", pBadge->GetGreyNumber()->GetMainLabel()->getString());
    pBadge->SetCount(7);
    EXPECT_STREQ("7", pBadge->GetGreyNumber()->GetMainLabel()->getString());
}

TEST_F(HeaderWidgetsGLTest, ACheckBoxFlipsOnEveryTouchEndAndTells)
{
    CCheckBox* pBox = Load<CCheckBox>("checkbox");
    ASSERT_NE(nullptr, pBox);
    CCheckBox::SCBInitInfo info;
    // Starts checked, so a single flip has to end with the mark hidden and the flag cleared.
    info.checked = true;
    ASSERT_TRUE(pBox->Init(info));
    EXPECT_TRUE(pBox->GetCheckMark()->isVisible());
    TCounter<CCheckBox*> toggles;
    TEventListener<CCheckBox*> listener;
    listener.Connect(pBox->m_toggled, &toggles, &TCounter<CCheckBox*>::On);
    // The handler is called directly with no touch and no event, so the box must flip without
    // looking at where the touch ended.
    pBox->sgTouchEnded(nullptr, nullptr);
    EXPECT_FALSE(pBox->m_bChecked);
    EXPECT_FALSE(pBox->GetCheckMark()->isVisible());
    EXPECT_EQ(1, toggles.n);
}

TEST_F(HeaderWidgetsGLTest, TitleHeadersShowTheirText)
{
    CHeaderRed* pHeader = Load<CHeaderRed>("headerCompRed");
    ASSERT_NE(nullptr, pHeader);
    CHeaderRed::THRInitInfo info;
    info.title = "Liga";
    // The title is passed in with Init, so the label must carry it without a further call.
    ASSERT_TRUE(pHeader->Init(info));
    EXPECT_STREQ("Liga", pHeader->GetTitleLabel()->GetMainLabel()->getString());
}
} // namespace

namespace
{
TEST_F(HeaderWidgetsGLTest, ATabSelectionBringsItsPageLayerBackOnTop)
{
    CGameScene* pScene = RunScene();
    framework_test::CProbeLayer* pScreen = framework_test::CProbeLayer::Make();
    pScene->PushLayer(pScreen);
    Frames(1.0f);
    pScene->PushLayer(framework_test::CProbeLayer::Make());
    // The screen now lies beneath two layers, one of them a popup, so bringing it back has to deal
    // with both kinds.
    pScene->PushLayer(framework_test::CProbeLayer::Make(framework_test::Info(false, CSceneLayer::kKindPopup, 0)));
    Frames(1.0f);
    // If the screen were still on top, the final check would prove nothing.
    ASSERT_NE(pScreen, pScene->GetTopLayer());

    CHeaderCompTabs* pHeader = Load<CHeaderCompTabs>("headerCompTabs");
    ASSERT_NE(nullptr, pHeader);
    CHeaderCompTabs::THTInitInfo info;
    // Names the layer the tabs belong to; selecting a tab has to bring this one back to the top of
    // the scene.
    info.pageLayer = pScreen;
    // The header is never added to a parent here, so the test's own reference carries it through
    // the frames below.
    pHeader->retain();
    ASSERT_TRUE(pHeader->Init(info));
    TCounter<CTabsController*> changes;
    TEventListener<CTabsController*> listener;
    listener.Connect(pHeader->OnTabChanged, &changes, &TCounter<CTabsController*>::On);
    Click(pHeader->GetTabButton(1));
    // The layers above need time to go; the scene's top layer is read only after that.
    Frames(1.5f);
    EXPECT_EQ(1, changes.n);
    EXPECT_EQ(1, pHeader->GetSelectedTab());
    EXPECT_TRUE(Enabled(pHeader->GetTabButton(0)));
    EXPECT_FALSE(Enabled(pHeader->GetTabButton(1)));
    EXPECT_EQ(pScreen, pScene->GetTopLayer());
    pHeader->release();
}
} // namespace
