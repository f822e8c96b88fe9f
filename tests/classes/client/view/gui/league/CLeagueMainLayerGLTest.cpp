/*
 * Opens the complete league screen on top of the city and checks its behaviour around the pages:
 * the update on entry, popups, ticking, tabs, covering and closing. League results and the clock
 * have to be set before Open, because entering the screen runs the update that reacts to them.
 * Popups are counted through log lines, so they are noticed even when they are gone again by the
 * time a test looks. Several tests also expect the city's input block count to be back at 0, which
 * shows that each block was released.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/headers/CHeaderCompBackTabs.h"
#include "classes/client/view/gui/league/CLeagueMainContainer.h"
#include "classes/client/view/gui/league/CLeagueMainLayer.h"
#include "classes/client/view/gui/shop/CShopLockerLayer.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"
#include "sg2d/cocoa/SGRef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/league/LeagueScreensTestSupport.h"

namespace
{
using league_test::CLeagueScreenGLTest;

class CLeagueMainLayerGLTest : public CLeagueScreenGLTest
{
protected:
    // The half second of frames lets the entry, its update and any popup it pushes take place
    // before the test looks at the screen.
    CLeagueMainLayer* Open()
    {
        CLeagueMainLayer* pScreen = CLeagueMainLayer::Show(CLeagueMainLayer::TLayerInitInfo());
        Step(0.5f);
        return pScreen;
    }
    // Every match of the league played: nothing is due any more.
    void PlayEverything()
    {
        const int n = League().GetNumPlayers();
        // Both legs count, so i and j run over all ordered pairs: 12 matches for four clubs.
        // Results already present are left as they are.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (i != j && !League().GetResult(i, j).played)
                {
                    // A failed assertion leaves only this helper and not the calling test, which
                    // is why the caller checks afterwards that nothing is due.
                    ASSERT_TRUE(League().RecordResult(i, j, 1, 1, true, false));
                }
    }
};

TEST_F(CLeagueMainLayerGLTest, EnteringBringsTheLeagueUpToDateThenTicksOnTheTablePage)
{
    // The capture has to exist before the screen opens, or the popup's lines would be missed.
    CLogCapture log;
    CLeagueMainLayer* pScreen = Open();
    ASSERT_NE(pScreen, nullptr) << LeagueTest::LogText(log);
    EXPECT_EQ(m_pCity->GetTopLayer(), pScreen);
    // The update ran (here it answers at once) and its wait popup is gone.
    EXPECT_NE(LeagueObject().GetRefreshResult().GetState(), CKeloLatentObject::STATE_IDLE);
    // Equal counts mean that each wait popup pushed was also popped.
    EXPECT_EQ(log.Count("INFO: screen: push CWaitPopup"), log.Count("INFO: screen: pop CWaitPopup"));
    EXPECT_FALSE(pScreen->IsUpdating());
    EXPECT_TRUE(pScreen->IsTicking());
    EXPECT_EQ(pScreen->GetSelectedTab(), 0);
    ASSERT_NE(pScreen->GetPage(0), nullptr);
    EXPECT_TRUE(pScreen->GetPage(0)->IsTablePage());
    EXPECT_FALSE(pScreen->GetPage(1)->IsTablePage());
    EXPECT_EQ(m_pCity->GetInputBlockCount(), 0);
    // The badge's way in: the matchday tab.
    pScreen->SelectTab(1);
    Step(0.2f);
    EXPECT_EQ(pScreen->GetSelectedTab(), 1);
}

TEST_F(CLeagueMainLayerGLTest, AnOverLeagueOpensTheFinishedPopupAndDoesNotTick)
{
    PlayEverything();
    m_server.nTime = League().GetEndTime() + 1;
    (void)League().Refresh();
    // These two preconditions leave the update no match to play, so what follows can only come
    // from the league being over.
    ASSERT_TRUE(League().IsOver());
    ASSERT_FALSE(League().HasDueMatches());
    CLogCapture log;
    CLeagueMainLayer* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(log.Count("INFO: screen: push CFinishLeaguePopup"), 1u) << LeagueTest::LogText(log);
    EXPECT_FALSE(pScreen->IsTicking());
}

// The player's next league day against a match decided without them.
struct LateCase
{
    const char* name;
    int nextDay;
    // Passed to RecordResult as its last argument: true marks a match decided without the player.
    bool simulated;
    bool popup;
    int expectedNext; // -1: the current day + 1
};

class CLeagueLateMatchGLTest : public CLeagueMainLayerGLTest, public testing::WithParamInterface<LateCase>
{
protected:
    bool Running() const override { return false; }
};

TEST_P(CLeagueLateMatchGLTest, TellsThePlayerOnceAndMovesTheirNextDayOn)
{
    const LateCase& c = GetParam();
    const int nRival = Rival(0);
    // The player's home leg of the first matchday, lost 0-2, is in place before the screen's first
    // update runs.
    ASSERT_TRUE(League().RecordResult(0, nRival, 0, 2, true, c.simulated));
    Player().SetNextLeagueDay(c.nextDay);
    CLogCapture log;
    CLeagueMainLayer* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(log.Count("INFO: screen: push CAttentionPopup"), c.popup ? 1u : 0u) << LeagueTest::LogText(log);
    // With today at day 0, an expectation of -1 means that the next league day becomes 1.
    EXPECT_EQ(Player().GetNextLeagueDay(), c.expectedNext < 0 ? Today() + 1 : c.expectedNext);
    // A later update tells nothing more.
    pScreen->OnLeagueUpdated();
    Step(0.5f);
    // The same capture spans both updates, so an unchanged count proves that the second one pushed
    // no popup.
    EXPECT_EQ(log.Count("INFO: screen: push CAttentionPopup"), c.popup ? 1u : 0u);
}

// The first two cases differ in who decided the match: simulated tells the player and moves the
// day, played by the player does neither. In the third, day 3 lies beyond the days 0 to 2 of a
// four-club league, so it stays.
INSTANTIATE_TEST_SUITE_P(Late, CLeagueLateMatchGLTest,
                         testing::Values(LateCase{"Simulated", 0, true, true, -1},
                                         LateCase{"PlayedByThePlayer", 0, false, false, 0},
                                         LateCase{"PastTheLastMatchday", 3, true, false, 3}),
                         [](const testing::TestParamInfo<LateCase>& info) { return std::string(info.param.name); });

TEST_F(CLeagueMainLayerGLTest, ACoveredScreenComesBackWhenThePlayersMatchFallsDue)
{
    CLeagueMainLayer* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_TRUE(pScreen->IsTicking());
    CShopLockerLayer::TSLLInitInfo shop;
    CBaseSGBLayer* pCover = CityScreens::Push<CShopLockerLayer>(shop);
    ASSERT_NE(pCover, nullptr);
    Step(1.0f);
    ASSERT_EQ(m_pCity->GetTopLayer(), pCover);
    // The screen must really be hidden, otherwise its return below would prove nothing.
    ASSERT_FALSE(pScreen->isVisible());
    // Covered, no update starts however due the league is.
    EXPECT_FALSE(pScreen->IsUpdating());
    // The event is fired by hand. The covered screen first only notes that a match is due; it
    // comes back to the top during the frames that follow.
    CLeagueMgr::ms_OnLeagueMatchDue.Fire(CGameWorld::GetLeagueMgr());
    EXPECT_TRUE(pScreen->IsMatchDue());
    Step(2.0f);
    EXPECT_EQ(m_pCity->GetTopLayer(), pScreen);
    EXPECT_EQ(m_pCity->GetInputBlockCount(), 0);
}

// Taps on the bar's tabs switch the pages and its back button closes the screen; closed, the container has let go
// of the bar and given its pages back, so the bar reaches no page any more.
TEST_F(CLeagueMainLayerGLTest, TheBarsTabsSwitchThePagesAndItsBackButtonClosesTheScreen)
{
    CLeagueMainLayer* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    // The references keep the bar, the container and both pages alive after the screen closes, so
    // that their state can still be read at the end.
    const sg2d::SGRef<CHeaderCompBackTabs> pBar(pScreen->GetHeader());
    const sg2d::SGRef<CTabsContainer> pTabs(pScreen->GetContainer());
    ASSERT_NE(pBar, nullptr);
    ASSERT_NE(pTabs, nullptr);
    EXPECT_EQ(pTabs->GetHeader(), pBar.get());
    const sg2d::SGRef<CLeagueMainContainer> pages[2] = {sg2d::SGRef<CLeagueMainContainer>(pScreen->GetPage(0)),
                                                        sg2d::SGRef<CLeagueMainContainer>(pScreen->GetPage(1))};
    ASSERT_NE(pages[0], nullptr);
    ASSERT_NE(pages[1], nullptr);
    // The screen opens on tab 0, so going to 1 first makes each tap a real change.
    for (const int nTab : {1, 0})
    {
        SCOPED_TRACE(nTab);
        Tap(pBar->GetTabButton(nTab));
        Step(0.2f);
        EXPECT_EQ(pScreen->GetSelectedTab(), nTab);
        // Only the selected page is a child of the container; 1 - nTab is the index of the other
        // one.
        EXPECT_EQ(pages[static_cast<size_t>(nTab)]->getParent(), pTabs.get());
        EXPECT_NE(pages[static_cast<size_t>(1 - nTab)]->getParent(), pTabs.get());
    }

    Tap(pBar->GetBackButton());
    Step(1.0f);
    // The cast gives null for a layer of another type as well as for no layer at all.
    EXPECT_EQ(dynamic_cast<CLeagueMainLayer*>(m_pCity->GetTopLayer()), nullptr);
    EXPECT_FALSE(pTabs->IsListening());
    EXPECT_TRUE(pTabs->GetPages().empty());
    EXPECT_EQ(pBar->OnTabChanged.GetListenerCount(), 0u);
    EXPECT_FALSE(pBar->IsInitialised());
    for (const sg2d::SGRef<CLeagueMainContainer>& pPage : pages)
    {
        EXPECT_FALSE(pPage->IsInitialised());
        EXPECT_NE(pPage->getParent(), pTabs.get());
    }
    EXPECT_EQ(m_pCity->GetInputBlockCount(), 0);
}
} // namespace

namespace
{
struct ScriptCase
{
    const char* name;
    std::vector<std::string> args;
    const char* refusal; // empty: opened
    // Compared only when the screen opens; a refused case ignores it.
    int tab;
};

class CLeagueMainLayerScriptGLTest : public CLeagueMainLayerGLTest, public testing::WithParamInterface<ScriptCase>
{
};

TEST_P(CLeagueMainLayerScriptGLTest, OpensTheAskedTabOrSaysWhyNot)
{
    const ScriptCase& c = GetParam();
    EXPECT_EQ(CLeagueMainLayer::OpenFromScript(c.args), c.refusal);
    // Frames run after a refusal too, so a screen pushed in spite of it would be on top by now.
    Step(0.5f);
    auto* pScreen = dynamic_cast<CLeagueMainLayer*>(m_pCity->GetTopLayer());
    if (std::string(c.refusal).empty())
    {
        ASSERT_NE(pScreen, nullptr);
        EXPECT_EQ(pScreen->GetSelectedTab(), c.tab);
    }
    else
        EXPECT_EQ(pScreen, nullptr);
}

// No argument selects the table, tab 0. An index past the two tabs is refused with a message that
// names the valid ones.
INSTANTIATE_TEST_SUITE_P(
    Script, CLeagueMainLayerScriptGLTest,
    testing::Values(ScriptCase{"Table", {}, "", 0}, ScriptCase{"Matchdays", {"1"}, "", 1},
                    ScriptCase{"UnknownTab", {"2"}, "open takes the tab to show: 0 the table, 1 the matchdays", 0}),
    [](const testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });
} // namespace
