/*
 * Runs CScreenTabs against tab bars loaded from layouts and a real CTabsContainer, checking how it
 * claims widgets by name, shows its pages and lets go of everything again. Both tests follow the
 * same order: Bind for the bar and the container, Init, AddPage, SelectFirst, then Release. The
 * widgets hang under one screen node that the fixture makes before each test and drops afterwards.
 * One test walks a table of bar kinds and clicks from page to page; the other offers a bar of the
 * wrong class.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/headers/CHeaderCompThreeTabs.h"
#include "classes/client/view/gui/kit/CScreenTabs.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGRef.h"
#include "sg2d/cocoa/SGString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/support/ScreenChecks.h"

namespace
{
using framework_test::CProbeLayer;
using sg2d::SGString;

// A screen's bar and container as its layout gives them: children of the screen, which keeps them alive.
class CScreenTabsGLTest : public framework_test::BundleFrameworkGLTest
{
protected:
    void SetUp() override
    {
        BundleFrameworkGLTest::SetUp();
        m_pScreen.reset(sg2d::SGNode::create());
        // The reference from new goes to the autorelease pool, so addChild leaves the screen as
        // the owner and m_pContainer stays valid only while m_pScreen does.
        m_pContainer = new CTabsContainer();
        m_pContainer->autorelease();
        m_pScreen->addChild(m_pContainer);
    }
    void TearDown() override
    {
        // The screen goes first, so the widgets under it are let go while the base fixture is
        // still up.
        m_pScreen.reset();
        BundleFrameworkGLTest::TearDown();
    }
    // Answers null when the layout gives no bar, so callers must check before using it.
    CTabsHeaderBase* LoadBar(const char* szName)
    {
        auto* pBar = GetOrCreateLayer<CTabsHeaderBase>(m_pDirector, szName, nullptr);
        if (pBar != nullptr)
            m_pScreen->addChild(pBar);
        return pBar;
    }
    static void Click(CCustomButton* pButton)
    {
        // The event goes straight to the inner control, so no touch or screen position is needed.
        pButton->GetControlButton()->sendActionsForControlEvents(sg2d::extension::SGControlEventTouchUpInside);
    }

    sg2d::SGRef<sg2d::SGNode> m_pScreen;
    CTabsContainer* m_pContainer = nullptr;
};

struct STabBarCase
{
    const char* szName;
    CScreenTabs (*make)();
    const char* szLayout;
    const char* szBarName;
    const char* szOtherName;
    // Whether the bar is the two-tab kind with badges that GetHeader() answers.
    bool bBadgeBar;
};

// The last two rows load the same layout with the names swapped, which shows that the name given
// to Of decides the claim, not the layout.
const STabBarCase kTabBars[] = {
    {"TheBadgeBarByDefault", [] { return CScreenTabs(); }, "headerCompTabs", "cabeceraTabs", "header", true},
    {"AThreeTabBar", [] { return CScreenTabs::Of<CHeaderCompThreeTabs>("cabeceraTabs"); }, "headerThreeTabs",
     "cabeceraTabs", "header", false},
    {"ABarUnderItsOwnName", [] { return CScreenTabs::Of<CHeaderCompThreeTabs>("header"); }, "headerThreeTabs", "header",
     "cabeceraTabs", false},
};

// Each kind of bar is claimed under its own name only, set up by its own Init and drives the pages; released, the
// container lets go of the bar's event and gives its pages back, so a later click on the bar reaches no page.
TEST_F(CScreenTabsGLTest, EachKindOfBarBindsUnderItsNameAndDrivesThePagesUntilReleased)
{
    for (const STabBarCase& c : kTabBars)
    {
        SCOPED_TRACE(c.szName);
        CScreenTabs tabs = c.make();
        CTabsHeaderBase* pBar = LoadBar(c.szLayout);
        ASSERT_NE(pBar, nullptr);
        // The wrong name is tried first, while no bar is held, so a false claim would show in
        // GetHeaderAs.
        EXPECT_FALSE(tabs.Bind(SGString::create(c.szOtherName), pBar));
        EXPECT_EQ(tabs.GetHeaderAs<CTabsHeaderBase>(), nullptr);
        EXPECT_TRUE(tabs.Bind(SGString::create(c.szBarName), pBar));
        EXPECT_TRUE(tabs.Bind(SGString::create("tabsContainer"), m_pContainer));
        EXPECT_EQ(tabs.GetHeaderAs<CTabsHeaderBase>(), pBar);
        EXPECT_EQ(tabs.GetHeader() == static_cast<sg2d::SGNode*>(pBar), c.bBadgeBar);
        EXPECT_EQ(tabs.GetContainer(), m_pContainer);

        ASSERT_TRUE(tabs.Init());
        EXPECT_TRUE(pBar->IsInitialised());
        EXPECT_EQ(m_pContainer->GetHeader(), pBar);
        EXPECT_TRUE(m_pContainer->IsListening());
        CProbeLayer* pages[2] = {CProbeLayer::Make(), CProbeLayer::Make()};
        tabs.AddPage(pages[0], "##IDS_TAB_A##");
        tabs.AddPage(pages[1], "##IDS_TAB_B##");
        tabs.SelectFirst();
        EXPECT_EQ(pages[0]->getParent(), m_pContainer);
        // The button of the selected tab is disabled, here tab 0 after SelectFirst.
        EXPECT_FALSE(ScreenChecks::Enabled(pBar->GetTabButton(0)));
        Click(pBar->GetTabButton(1));
        EXPECT_EQ(pBar->GetSelectedTab(), 1);
        EXPECT_EQ(pages[1]->getParent(), m_pContainer);
        EXPECT_NE(pages[0]->getParent(), m_pContainer);

        // The extra reference keeps the pages readable after tabs.Release(); the loop below gives
        // it back.
        for (CProbeLayer* pPage : pages)
            pPage->retain();
        tabs.Release();
        EXPECT_FALSE(m_pContainer->IsListening());
        EXPECT_EQ(pBar->OnTabChanged.GetListenerCount(), 0u);
        EXPECT_FALSE(m_pContainer->IsInitialised());
        EXPECT_FALSE(pBar->IsInitialised());
        // Page 1 was showing, so a container still listening would attach page 0 again and fail
        // the parent check below.
        Click(pBar->GetTabButton(0));
        for (CProbeLayer* pPage : pages)
        {
            EXPECT_EQ(pPage->getParent(), nullptr);
            EXPECT_EQ(pPage->m_nReleases, 1);
            pPage->release();
        }
        // The container serves every row but each row loads its own bar, so the old one must leave
        // the screen.
        pBar->removeFromParentAndCleanup(true);
    }
}

// A layout whose bar is of another kind than the screen's: the bar is left out with a log line and the pages still
// come, over no bar.
TEST_F(CScreenTabsGLTest, ABarOfAnotherKindIsLeftOutAndThePagesStillCome)
{
    CScreenTabs tabs = CScreenTabs::Of<CHeaderCompThreeTabs>("cabeceraTabs");
    CTabsHeaderBase* pBar = LoadBar("headerCompTabs");
    ASSERT_NE(pBar, nullptr);
    {
        CLogCapture log;
        // Bind still answers true because the name matched; only the class check failed.
        EXPECT_TRUE(tabs.Bind(SGString::create("cabeceraTabs"), pBar));
        EXPECT_EQ(log.Lines(),
                  std::vector<std::string>{
                      "WARN: WidgetBinding::Bind(): member \"cabeceraTabs\" is not of its class: left out"});
    }
    EXPECT_EQ(tabs.GetHeaderAs<CTabsHeaderBase>(), nullptr);
    EXPECT_TRUE(tabs.Bind(SGString::create("tabsContainer"), m_pContainer));
    ASSERT_TRUE(tabs.Init());
    EXPECT_FALSE(pBar->IsInitialised());
    // Init succeeds without a bar, but there is no tab event to listen to, so SelectFirst alone
    // brings the page up.
    EXPECT_FALSE(m_pContainer->IsListening());
    CProbeLayer* pPage = CProbeLayer::Make();
    tabs.AddPage(pPage, "##IDS_TAB_A##");
    tabs.SelectFirst();
    EXPECT_EQ(pPage->getParent(), m_pContainer);
    EXPECT_TRUE(pPage->isVisible());
    tabs.Release();
    EXPECT_FALSE(m_pContainer->IsInitialised());
}
} // namespace
