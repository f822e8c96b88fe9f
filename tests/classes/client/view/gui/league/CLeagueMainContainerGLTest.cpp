/*
 * Builds a single league page from the league that the shared fixture sets up, then reads the
 * page's slots back and compares them with the schedule. MakePage chooses between the table and
 * the matchday form, Slots puts the list's slots in top-down order, and Ties reduces them to pairs
 * of league rows. The parameterised tests repeat the matchday checks for three league sizes, the
 * others use the fixture's default league. Time is the server clock in m_server.nTime: a test
 * moves it and then calls setVisible(true) again, which is what makes the page catch up.
 */
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/league/CLeagueBoardSlot.h"
#include "classes/client/view/gui/league/CLeagueDayPlaySlot.h"
#include "classes/client/view/gui/league/CLeagueDayResultSeparatorSlot.h"
#include "classes/client/view/gui/league/CLeagueDayResultSlot.h"
#include "classes/client/view/gui/league/CLeagueDayTitleSlot.h"
#include "classes/client/view/gui/league/CLeagueLastResultsSlot.h"
#include "classes/client/view/gui/league/CLeagueMainContainer.h"
#include "classes/client/view/gui/league/CLeaguePointsSlot.h"
#include "classes/client/view/gui/league/CLeaguePrizesSlot.h"
#include "classes/client/view/gui/league/CLeagueTitleSlot.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/classes/client/view/gui/league/LeagueScreensTestSupport.h"

namespace
{
using league_test::CLeagueScreenGLTest;

class CLeagueMainContainerGLTest : public CLeagueScreenGLTest
{
protected:
    // The result may be null, so each test asserts on it before use. Showing the page is part of
    // building it here, because tests that move the clock later repeat the same setVisible call to
    // refresh it.
    CLeagueMainContainer* MakePage(bool bTable)
    {
        CLeagueMainContainer::TInitInfo page;
        page.tablePage = bTable;
        CLeagueMainContainer* pPage =
            MakeSlot<CLeagueMainContainer>(TLayoutClassName<CLeagueMainContainer>::kName, page);
        if (pPage != nullptr)
            pPage->setVisible(true);
        return pPage;
    }
    // The list's slots in the order shown, top first.
    static std::vector<CBaseSGBSlot*> Slots(CLeagueMainContainer* pPage)
    {
        std::vector<CBaseSGBSlot*> slots;
        // Without a list the loop does not run and the result is empty, which the callers catch
        // with their checks on emptiness or size.
        CScrollList* pList = pPage->GetList() != nullptr ? pPage->GetList()->GetList() : nullptr;
        for (int i = 0; pList != nullptr && i < pList->GetSlotCount(); ++i)
            slots.push_back(pList->GetSlot(i));
        // Y grows upwards, so the larger position is nearer the top. The order of the list's
        // indexes is not relied on; slots at equal heights keep it because the sort is stable.
        std::stable_sort(slots.begin(), slots.end(),
                         [](CBaseSGBSlot* pA, CBaseSGBSlot* pB) { return pA->getPositionY() > pB->getPositionY(); });
        return slots;
    }
    // The ties of the page's result rows, as (home, away) in order.
    static std::vector<std::pair<int, int>> Ties(const std::vector<CBaseSGBSlot*>& slots)
    {
        std::vector<std::pair<int, int>> ties;
        // Slots of other kinds, such as separators and the play row, fail the cast and add
        // nothing. A page with a play row therefore yields two ties fewer than the matchday has.
        for (CBaseSGBSlot* pSlot : slots)
            if (auto* pResult = dynamic_cast<CLeagueDayResultSlot*>(pSlot))
                ties.emplace_back(pResult->GetHomeRow(), pResult->GetAwayRow());
        return ties;
    }
    // Moves the clock past the league's end.
    void EndLeague() { m_server.nTime = League().GetEndTime() + 1; }
};

// Pages of leagues of 4, 6 and 8 clubs.
struct SizeCase
{
    const char* name;
    int32_t division;
};

// Hands the parameter's division to the base fixture, so the same checks run on each league size.
class CLeagueDayPageGLTest : public CLeagueMainContainerGLTest, public testing::WithParamInterface<SizeCase>
{
protected:
    bool Running() const override { return false; }
    int32_t Division() const override { return GetParam().division; }
};

TEST_P(CLeagueDayPageGLTest, ListsThePlayersTieFirstThenEveryOtherTieOnceWithBothLegs)
{
    CLeagueMainContainer* pPage = MakePage(false);
    ASSERT_NE(pPage, nullptr);
    const int n = League().GetNumPlayers();
    const int nToday = Today();
    // With n clubs, n - 1 matchdays let everyone meet everyone, and both legs of a tie fall on the
    // same day. Four clubs give the days 0, 1 and 2.
    for (int nDay = 0; nDay <= n - 2; ++nDay)
    {
        // The page may open on a day other than 0, so it is walked in whichever direction is
        // needed, through the same calls the arrows use.
        while (pPage->GetShownDay() < nDay)
            pPage->ShowNextDay();
        while (pPage->GetShownDay() > nDay)
            pPage->ShowPreviousDay();
        ASSERT_EQ(pPage->GetShownDay(), nDay);
        const std::vector<CBaseSGBSlot*> slots = Slots(pPage);
        ASSERT_FALSE(slots.empty());
        std::vector<std::pair<int, int>> ties = Ties(slots);
        const int nRival = Rival(nDay);
        if (nDay == nToday)
        {
            auto* pPlay = dynamic_cast<CLeagueDayPlaySlot*>(slots.front());
            ASSERT_NE(pPlay, nullptr) << "day " << nDay;
            EXPECT_EQ(pPlay->GetRivalRow(), nRival);
            EXPECT_EQ(pPage->GetDayPlaySlot(), pPlay);
            // Today's play row stands in for the player's two result rows. Putting both legs in
            // front by hand lets the checks below treat today like the other days.
            ties.insert(ties.begin(), {{0, nRival}, {nRival, 0}});
        }
        else
        {
            EXPECT_NE(dynamic_cast<CLeagueDayResultSeparatorSlot*>(slots.front()), nullptr) << "day " << nDay;
            ASSERT_GE(ties.size(), 2u);
            EXPECT_EQ(ties[0], std::make_pair(0, nRival));
            EXPECT_EQ(ties[1], std::make_pair(nRival, 0));
        }
        // Every club once, both legs, each pair led by its lower row.
        ASSERT_EQ(static_cast<int>(ties.size()), n) << "day " << nDay;
        std::set<int> seen;
        // Row 0 leads the player's own pair, so the leads that follow must start above 0 and keep
        // rising.
        int nLastLead = 0;
        // Entries k and k + 1 are the two legs of one pair. If the rival is row 2 of four clubs,
        // the list reads (0,2), (2,0), (1,3), (3,1), and the only lead compared is 1.
        for (size_t k = 0; k < ties.size(); k += 2)
        {
            EXPECT_EQ(ties[k].first, ties[k + 1].second);
            EXPECT_EQ(ties[k].second, ties[k + 1].first);
            EXPECT_EQ(League().GetScheduleEntry(ties[k].first, nDay), ties[k].second);
            seen.insert(ties[k].first);
            seen.insert(ties[k].second);
            // The first pair is placed by whose it is and not by its row, and was checked above.
            if (k >= 2)
            {
                EXPECT_LT(ties[k].first, ties[k].second);
                EXPECT_GT(ties[k].first, nLastLead);
                nLastLead = ties[k].first;
            }
        }
        // n entries in mirrored pairs name n rows only if no club appears in two pairs.
        EXPECT_EQ(static_cast<int>(seen.size()), n);
    }
}

TEST_P(CLeagueDayPageGLTest, TheArrowsStopAtTheFirstAndLastMatchday)
{
    CLeagueMainContainer* pPage = MakePage(false);
    ASSERT_NE(pPage, nullptr);
    const int n = League().GetNumPlayers();
    // n + 2 presses exceed the n - 1 days, so the end is reached and pressed against from
    // whichever day the page opened on.
    for (int i = 0; i < n + 2; ++i)
        pPage->ShowPreviousDay();
    EXPECT_EQ(pPage->GetShownDay(), 0);
    for (int i = 0; i < n + 2; ++i)
        pPage->ShowNextDay();
    EXPECT_EQ(pPage->GetShownDay(), n - 2);
    CLeagueDayTitleSlot* pTitle = pPage->GetDayTitle();
    ASSERT_NE(pTitle, nullptr);
    // The title counts days from 1 and the page from 0: for four clubs the last day is 3 in the
    // title and 2 on the page.
    EXPECT_EQ(pTitle->GetLastDay(), n - 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CLeagueDayPageGLTest,
                         testing::Values(SizeCase{"FourClubs", LeagueTest::kDivision},
                                         SizeCase{"SixClubs", league_test::kSixClubs},
                                         SizeCase{"EightClubs", league_test::kTopDivision}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(CLeagueMainContainerGLTest, TheTitleArrowsStepThePageAndStopAtTheEnds)
{
    CLeagueMainContainer* pPage = MakePage(false);
    ASSERT_NE(pPage, nullptr);
    CLeagueDayTitleSlot* pTitle = pPage->GetDayTitle();
    ASSERT_NE(pTitle, nullptr);
    EXPECT_TRUE(pTitle->isVisible());
    // Day 1 of the title is day 0 of the page.
    while (pTitle->GetDay() > 1)
        pTitle->OnPreviousDay();
    EXPECT_EQ(pPage->GetShownDay(), 0);
    EXPECT_FALSE(pTitle->GetPreviousButton()->isEnabled());
    EXPECT_TRUE(pTitle->GetLeftGrey()->isVisible());
    EXPECT_EQ(Text(pTitle->GetLabel()), L("##IDS_LIG_JORNADA##") + " 1");
    // Calling the handler directly bypasses the disabled button, so this shows that the handler
    // itself also stops at the first day.
    pTitle->OnPreviousDay();
    EXPECT_EQ(pPage->GetShownDay(), 0);
    while (pTitle->GetDay() < pTitle->GetLastDay())
        pTitle->OnNextDay();
    EXPECT_EQ(pPage->GetShownDay(), League().GetNumPlayers() - 2);
    EXPECT_FALSE(pTitle->GetNextButton()->isEnabled());
    EXPECT_TRUE(pTitle->GetRightGrey()->isVisible());
    EXPECT_FALSE(pTitle->GetLeftGrey()->isVisible());
}

TEST_F(CLeagueMainContainerGLTest, TodaysPageShowsResultsOnceTheLeagueIsOver)
{
    CLeagueMainContainer* pPage = MakePage(false);
    ASSERT_NE(pPage, nullptr);
    ASSERT_NE(pPage->GetDayPlaySlot(), nullptr);
    EndLeague();
    // The page is already visible; the repeated call makes it look at the clock again and swap the
    // play row for results.
    pPage->setVisible(true);
    EXPECT_EQ(pPage->GetDayPlaySlot(), nullptr);
    const std::vector<CBaseSGBSlot*> slots = Slots(pPage);
    ASSERT_FALSE(slots.empty());
    EXPECT_NE(dynamic_cast<CLeagueDayResultSeparatorSlot*>(slots.front()), nullptr);
}

TEST_F(CLeagueMainContainerGLTest, ALaterDaysPageThatBecomesTodayGetsThePlayRow)
{
    CLeagueMainContainer* pPage = MakePage(false);
    ASSERT_NE(pPage, nullptr);
    pPage->ShowNextDay();
    const int nLater = pPage->GetShownDay();
    // Holds only if the page opened on today, which the rest of the test builds on.
    ASSERT_EQ(nLater, Today() + 1);
    EXPECT_EQ(pPage->GetDayPlaySlot(), nullptr);
    // The first second of that day, before any of its matches.
    m_server.nTime = League().GetStart() + nLater * 86400 + 1;
    // Together with the next check this makes sure the clock landed inside the wanted day and
    // before the league's end, since after the end no play row would appear.
    ASSERT_EQ(Today(), nLater);
    ASSERT_FALSE(League().IsOver());
    pPage->setVisible(true);
    ASSERT_NE(pPage->GetDayPlaySlot(), nullptr);
    EXPECT_EQ(pPage->GetDayPlaySlot()->GetRivalRow(), Rival(nLater));
}

TEST_F(CLeagueMainContainerGLTest, TheTablePageListsItsRowsInOrderAndRebuildsOnAFinishedMatch)
{
    CLeagueMainContainer* pPage = MakePage(true);
    ASSERT_NE(pPage, nullptr);
    EXPECT_FALSE(pPage->GetDayTitle()->isVisible());
    std::vector<CBaseSGBSlot*> slots = Slots(pPage);
    // Slots does not filter by visibility, so a hidden slot such as the day title counts too.
    ASSERT_EQ(slots.size(), 7u);
    EXPECT_NE(dynamic_cast<CLeagueLastResultsSlot*>(slots[0]), nullptr);
    EXPECT_NE(dynamic_cast<CLeagueDayTitleSlot*>(slots[1]), nullptr);
    EXPECT_NE(dynamic_cast<CLeagueBoardSlot*>(slots[2]), nullptr);
    EXPECT_NE(dynamic_cast<CLeagueTitleSlot*>(slots[3]), nullptr);
    EXPECT_NE(dynamic_cast<CLeaguePointsSlot*>(slots[4]), nullptr);
    EXPECT_NE(dynamic_cast<CLeagueTitleSlot*>(slots[5]), nullptr);
    EXPECT_NE(dynamic_cast<CLeaguePrizesSlot*>(slots[6]), nullptr);
    EXPECT_EQ(pPage->GetBoardSlot(), slots[2]);
    EXPECT_EQ(Text(static_cast<CLeagueTitleSlot*>(slots[5])->GetTitle()), L("##IDS_LIGA_PREMIOS##"));
    // A match that ends brings the table up to date.
    const int nRival = Rival(Today());
    ASSERT_TRUE(League().RecordResult(0, nRival, 3, 0, true, false));
    // Fired by hand, because recording a result straight into the league data does not go through
    // a played match.
    CChampionship::ms_OnMatchFinished.Fire(&CGameWorld::GetLeagueMgr()->m_league);
    // The slots are fetched again since a rebuild may replace them; the pointers taken before the
    // event must not be used after it.
    slots = Slots(pPage);
    ASSERT_EQ(slots.size(), 7u);
    ASSERT_NE(pPage->GetBoardSlot(), nullptr);
    EXPECT_EQ(pPage->GetBoardSlot(), slots[2]);
}

TEST_F(CLeagueMainContainerGLTest, ShowsTheDivisionsBadgeAlone)
{
    CLeagueMainContainer* pPage = MakePage(true);
    ASSERT_NE(pPage, nullptr);
    // Exactly one of the badge types 0 to 4 may show, and for the fixture's default division it is
    // type 0.
    for (int nType = 0; nType < 5; ++nType)
    {
        ASSERT_NE(pPage->GetBadge(nType), nullptr);
        EXPECT_EQ(pPage->GetBadge(nType)->isVisible(), nType == 0) << nType;
    }
}
} // namespace
