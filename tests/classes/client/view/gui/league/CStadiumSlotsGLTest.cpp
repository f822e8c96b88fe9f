/*
 * Checks the rows of the stadium page on a running city scene: what the league row shows for the
 * time left to the match, how its sign-in ends, when the duel row is locked or shielded, and which
 * screens the page's rows open. A test normally sets the server clock, the player and the league
 * first and makes the row afterwards, so the row is built from that state. Later changes reach it
 * through Step, which runs the ticks and the queued screen pushes. The base fixture holds what was
 * made until teardown and releases it there, so a test may also release a row itself.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/league/CChallengeStadiumSlot.h"
#include "classes/client/view/gui/league/CDuelSlot.h"
#include "classes/client/view/gui/league/CLeagueMainLayer.h"
#include "classes/client/view/gui/league/CLeagueSlot.h"
#include "classes/client/view/gui/league/CStadiumLayer.h"
#include "classes/client/view/gui/league/LeagueNextMatch.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CLeague.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/classes/client/view/gui/league/StadiumTestSupport.h"

namespace
{
using LeagueNextMatch::kCountdownTint;
using LeagueNextMatch::kLastMinuteTint;
using LeagueNextMatch::kNormalTint;
using stadium_test::CStadiumGLTest;
using stadium_test::LinesWith;

// Adds to the stadium fixture the helpers for reading a league row's labels and the popups around
// it. The fixture has already put the player in a running league, so tests of the sign-in view
// must clear the league ID themselves.
class CLeagueSlotGLTest : public CStadiumGLTest
{
protected:
    // Can be called several times in one test: each slot is retained by Make and stays in the
    // overlay until teardown.
    CLeagueSlot* MakeSlot()
    {
        return Make<CLeagueSlot>(TLayoutClassName<CLeagueSlot>::kName, CLeagueSlot::TLSInitInfo());
    }
    // A missing label gives a marker text, so the comparison fails with a readable message instead
    // of dereferencing null.
    static std::string Text(CShadowLabel* pLabel) { return pLabel ? pLabel->GetMainLabel()->getString() : "<none>"; }
    // Wait popups on the stack once the scene has run its queued pushes and pops.
    int WaitPopups()
    {
        // Pushes and pops are queued, so counting without this step could miss them. It also moves
        // the scene on by a tenth of a second.
        Step(0.1f);
        int nCount = 0;
        // Walks from the top layer down until no layer is left, so a wait popup covered by another
        // screen is counted too.
        for (CSceneLayer* pLayer = m_pCity->GetTopLayer(); pLayer != nullptr; pLayer = m_pCity->GetLayerBelow(pLayer))
            nCount += dynamic_cast<CWaitPopup*>(pLayer) != nullptr ? 1 : 0;
        return nCount;
    }
    // Error popups sit in the overlay node and not on the layer stack. The slots under test are
    // children of the same node, hence the cast to filter them out. An overlay without a child
    // array gives an empty list.
    std::vector<CErrorPopup*> ErrorPopups() const
    {
        std::vector<CErrorPopup*> popups;
        sg2d::SGArray* pChildren = m_pCity->GetOverlayNode()->getChildren();
        for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
            if (auto* pPopup = dynamic_cast<CErrorPopup*>(pChildren->objectAtIndex(i)))
                popups.push_back(pPopup);
        return popups;
    }
};

// One situation of the league row and all that it should show. The hour and the countdown exclude
// each other, so a single flag covers both; hourIsTime has a meaning only while hourShown is true.
struct SMatchCase
{
    // Becomes the end of the generated test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // Negative once the match time has passed.
    int remaining;         // seconds to today's match
    bool played;           // today's match has a result
    bool over;             // the clock is past the league's end
    const char* day;       // "jornada_num"
    const char* playedKey; // "jugado_lbl", empty for none
    bool hourShown;        // the hour, else the countdown
    bool hourIsTime;       // the hour shows the match's time, else "--:--"
    bool dateShown;
    sg2d::sgColor3B tint;
};

class CLeagueSlotMatchGLTest : public CLeagueSlotGLTest, public ::testing::WithParamInterface<SMatchCase>
{
};

// Prepares the match time, the result and the clock in that order, then makes the row and reads it
// without a step, so the checks cover what initialisation alone shows.
TEST_P(CLeagueSlotMatchGLTest, TheRowShowsTheMatchOfTheDayByTheTimeLeft)
{
    const SMatchCase& c = GetParam();
    MatchIn(c.remaining);
    // Taken before the clock may jump below, so it stays the time that MatchIn gave to the match.
    const int32_t nMatch = m_server.nTime + c.remaining;
    if (c.played)
        SetPlayed(0, m_nRival);
    // The league runs over days 0 to 2, so ten days more put the clock well past its end.
    if (c.over)
        m_server.nTime += 10 * 86400;
    CLeagueSlot* pSlot = MakeSlot();
    ASSERT_NE(nullptr, pSlot);
    ASSERT_TRUE(pSlot->IsEnrolledView());
    EXPECT_EQ(c.day, Text(pSlot->GetDayLabel()));
    EXPECT_EQ(c.playedKey[0] != '\0' ? L(c.playedKey) : "", Text(pSlot->GetPlayedLabel()));
    // Exactly one of the two labels may be visible; the second check is the negation of the first.
    EXPECT_EQ(c.hourShown, Shown(pSlot->GetHourLabel()));
    EXPECT_EQ(!c.hourShown, Shown(pSlot->GetCountdownLabel()));
    if (c.hourShown)
    {
        EXPECT_EQ(c.hourIsTime ? LeagueNextMatch::HourText(nMatch) : "--:--", Text(pSlot->GetHourLabel()));
    }
    else
    {
        EXPECT_EQ(FormatSecondsDHMS(c.remaining), Text(pSlot->GetCountdownLabel()));
    }
    EXPECT_EQ(c.dateShown, Shown(pSlot->GetDateLabel()));
    if (c.dateShown)
    {
        EXPECT_EQ(GameUtils::FormatDate(nMatch), Text(pSlot->GetDateLabel()));
    }
    EXPECT_TRUE(Same(c.tint, pSlot->GetTimeBackground()->getColor()));
}

// The first four cases stand on both sides of the limits: 301 seconds still shows the hour and 300
// the countdown, 60 keeps the countdown tint and 59 takes the last-minute one. Played and
// LeagueOver use 120 seconds, which would give a countdown if the result or the end of the league
// did not come first. The day reads "2" because the fixture's current day is 1, counted from 0.
const SMatchCase kMatchCases[] = {
    {"ThreeHundredAndOneSeconds", 301, false, false, "2", "##IDS_COMPLIST_LEAGUE_NOTPLAYED##", true, true, true,
     kNormalTint},
    {"ThreeHundredSeconds", 300, false, false, "2", "##IDS_COMPLIST_LEAGUE_NOTPLAYED##", false, false, false,
     kCountdownTint},
    {"SixtySeconds", 60, false, false, "2", "##IDS_COMPLIST_LEAGUE_NOTPLAYED##", false, false, false, kCountdownTint},
    {"FiftyNineSeconds", 59, false, false, "2", "##IDS_COMPLIST_LEAGUE_NOTPLAYED##", false, false, false,
     kLastMinuteTint},
    {"Past", -1, false, false, "2", "##IDS_COMPLIST_LEAGUE_PLAYED##", true, false, false, kNormalTint},
    {"Played", 120, true, false, "2", "##IDS_COMPLIST_LEAGUE_PLAYED##", true, false, false, kNormalTint},
    {"LeagueOver", 120, false, true, "-", "", true, false, false, kNormalTint},
};
INSTANTIATE_TEST_SUITE_P(Times, CLeagueSlotMatchGLTest, ::testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The offset is added to the server's time of day and wraps at midnight: 18:30 with offset 5 gives
// 23:30, while 01:00 with offset 23 gives 24:00, shown as 00:00. Seconds are dropped, so 59
// seconds after midnight is still 00:00.
TEST_F(CLeagueSlotGLTest, TheHourIsTheMatchsLocalTimeOfDayWithTheHourOffset)
{
    const struct
    {
        int offset;
        int secondsOfDay; // of the match on the server clock, tomorrow
        const char* hour;
    } cases[] = {
        {2, 7 * 3600 + 5 * 60, "09:05"}, {5, 18 * 3600 + 30 * 60, "23:30"}, {23, 3600, "00:00"}, {0, 59, "00:00"}};
    for (const auto& c : cases)
    {
        m_server.nHourOffset = c.offset;
        // The start of today plus 86400 is the start of tomorrow, which keeps the match ahead of
        // the clock in each case.
        League().SetMatchTime(0, m_nRival, GameUtils::DayStart(m_server.nTime) + 86400 + c.secondsOfDay);
        CLeagueSlot* pSlot = MakeSlot();
        ASSERT_NE(nullptr, pSlot);
        EXPECT_EQ(c.hour, Text(pSlot->GetHourLabel())) << c.hour << " at offset " << c.offset;
    }
    // A time the record does not have reads as dashes.
    EXPECT_EQ("--:--", LeagueNextMatch::HourText(-1));
}

// Starts at 302 seconds so that a step of 2 lands on 300, where the countdown replaces the hour
// without the row being made again.
TEST_F(CLeagueSlotGLTest, TheTickFollowsTheCountdownAndTheLeagueIdGoingAway)
{
    MatchIn(302);
    CLeagueSlot* pSlot = MakeSlot();
    ASSERT_NE(nullptr, pSlot);
    EXPECT_TRUE(pSlot->IsTicking());
    EXPECT_TRUE(Shown(pSlot->GetHourLabel()));
    Step(2.0f);
    EXPECT_TRUE(Shown(pSlot->GetCountdownLabel()));
    EXPECT_FALSE(Shown(pSlot->GetHourLabel()));
    // The league ID cleared: the sign-in view on the next tick, which then leaves the row alone.
    Player().SetLeagueID("");
    Step(1.0f);
    EXPECT_FALSE(pSlot->IsEnrolledView());
    EXPECT_FALSE(Shown(pSlot->GetCountdownLabel()));
    EXPECT_EQ(L("##IDS_COMPETITION_SIGN_IN##"), pSlot->GetPlayButton()->GetTitle());
    // Releasing must stop the tick. Teardown calls Release on the same slot once more, so a second
    // call has to be harmless.
    pSlot->Release();
    EXPECT_FALSE(pSlot->IsTicking());
}

TEST_F(CLeagueSlotGLTest, ALeagueWithoutARowForTheUserShowsDashesAndSaysSoOnce)
{
    MatchIn(1000);
    // The league's row was stored under the fixture's user, so after this change the lookup for
    // the current user finds none.
    m_server.strUser = "someone-else";
    CLogCapture log;
    CLeagueSlot* pSlot = MakeSlot();
    ASSERT_NE(nullptr, pSlot);
    Step(2.0f);
    EXPECT_EQ("-", Text(pSlot->GetDayLabel()));
    EXPECT_EQ("--:--", Text(pSlot->GetHourLabel()));
    EXPECT_EQ("", Text(pSlot->GetPlayedLabel()));
    EXPECT_FALSE(Shown(pSlot->GetDateLabel()));
    // The capture began before the slot was made, so the single line covers both the
    // initialisation and the ticks of the two seconds: a repeated refresh must not log again.
    EXPECT_EQ(1u, LinesWith(log, "CLeagueSlot::RefreshMatchInfo()").size());
}

TEST_F(CLeagueSlotGLTest, WithoutALeagueTheRowOffersTheSignIn)
{
    Player().SetLeagueID("");
    CLeagueSlot* pSlot = MakeSlot();
    ASSERT_NE(nullptr, pSlot);
    EXPECT_FALSE(pSlot->IsEnrolledView());
    EXPECT_EQ(L("##IDS_COMPETITION_SIGN_IN##"), pSlot->GetPlayButton()->GetTitle());
    EXPECT_FALSE(Shown(pSlot->GetDayLabel()));
    EXPECT_FALSE(Shown(pSlot->GetHourLabel()));
}

// The slot is made while the ID is empty and the league is set afterwards with no step between, so
// the row still offers the sign-in when the button is pressed.
TEST_F(CLeagueSlotGLTest, ASuccessfulSignInShowsTheMatchReportsOnceAndOpensTheLeagueScreen)
{
    // Installs itself as the tracking instance and removes itself when the test's scope ends.
    stadium_test::CTrackingCount tracking;
    Player().SetLeagueID("");
    CLeagueSlot* pSlot = MakeSlot();
    ASSERT_NE(nullptr, pSlot);
    // A player already in a league: the join road answers at once.
    Player().SetLeagueState(1);
    Player().SetLeagueID("league-1");
    CLogCapture log;
    pSlot->OnSignInPressed();
    // Checked before any step: the answer came inside the press, so the busy state must already be
    // over.
    EXPECT_FALSE(pSlot->IsBusy());
    EXPECT_TRUE(pSlot->IsEnrolledView());
    EXPECT_EQ(1, tracking.nLeagueEntered);
    EXPECT_EQ(0, WaitPopups());
    EXPECT_EQ(0, m_pCity->GetInputBlockCount());
    EXPECT_TRUE(ErrorPopups().empty());
    Step(0.5f);
    // Comparing the whole list also rules out a second push of any screen or popup.
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CLeagueMainLayer"}, LinesWith(log, "screen: push"));
    auto* pScreen = dynamic_cast<CLeagueMainLayer*>(m_pCity->GetTopLayer());
    ASSERT_NE(nullptr, pScreen);
    EXPECT_EQ(0, pScreen->GetSelectedTab());
}

// A failed join differs from a successful one only in the view: the row stays on the sign-in,
// while the tracking and the league screen follow as before.
TEST_F(CLeagueSlotGLTest, AFailedSignInKeepsTheSignInYetReportsTheEntryAndOpensTheLeagueScreen)
{
    stadium_test::CTrackingCount tracking;
    Player().SetLeagueID("");
    CLeagueSlot* pSlot = MakeSlot();
    ASSERT_NE(nullptr, pSlot);
    // A join already under way: the league hands out the shared failed result.
    CLeague& league = LeagueObject();
    ASSERT_TRUE(league.GetJoinResult().Start());
    CLogCapture log;
    pSlot->OnSignInPressed();
    EXPECT_FALSE(pSlot->IsBusy());
    EXPECT_FALSE(pSlot->IsEnrolledView());
    EXPECT_EQ(1, tracking.nLeagueEntered);
    EXPECT_EQ(0, WaitPopups());
    EXPECT_TRUE(ErrorPopups().empty());
    Step(0.5f);
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CLeagueMainLayer"}, LinesWith(log, "screen: push C"));
    EXPECT_NE(nullptr, dynamic_cast<CLeagueMainLayer*>(m_pCity->GetTopLayer()));
    // Completes the join that the test started by hand, so it is not left pending.
    league.CompleteRequests(false, -1);
}

class CDuelSlotGLTest : public CStadiumGLTest
{
protected:
    CDuelSlot* MakeSlot() { return Make<CDuelSlot>(TLayoutClassName<CDuelSlot>::kName, CDuelSlot::TDSInitInfo()); }
    static int MinLevel() { return CGameContentMgr::GetInstance()->GetPlayerDef()->GetMinDuelsLvl(); }
    // Experience up to the level of the fixture's level table (100 for level 2, 300 for 3).
    void ReachLevel(int nLevel)
    {
        const int kXP[] = {0, 0, 100, 300, 600, 1000};
        Player().AddXP(kXP[nLevel] - Player().GetItemCountById(CGamePlayerData::kXP));
        ASSERT_EQ(nLevel, Player().GetLevel());
    }
};

TEST_F(CDuelSlotGLTest, BelowTheDuelLevelTheRowIsLockedAtItOpen)
{
    // Keeps the level below the limit at 1 or more, the lowest level ReachLevel can set.
    ASSERT_GE(MinLevel(), 2);
    ReachLevel(MinLevel() - 1);
    CDuelSlot* pLocked = MakeSlot();
    ASSERT_NE(nullptr, pLocked);
    EXPECT_EQ(CDuelSlot::kLocked, pLocked->GetState());
    EXPECT_FALSE(pLocked->GetPlayButton()->GetControlButton()->isEnabled());
    EXPECT_EQ(IGameLocalization::Get().LocalizeParam("##IDS_DUELS_LOCK##", std::to_string(MinLevel())),
              pLocked->GetLockLabel()->GetMainLabel()->getString());
    EXPECT_FALSE(pLocked->IsTicking());
    ReachLevel(MinLevel());
    CDuelSlot* pOpen = MakeSlot();
    ASSERT_NE(nullptr, pOpen);
    EXPECT_EQ(CDuelSlot::kAvailable, pOpen->GetState());
    EXPECT_TRUE(pOpen->GetPlayButton()->GetControlButton()->isEnabled());
}

// The end time is exclusive: a shield ending at the current second leaves the row available and
// without a tick, while one ending 100 seconds later shields it and reads 97 after three seconds.
TEST_F(CDuelSlotGLTest, AShieldCountsDownUntilItsEndAndOneEndingNowIsNoShield)
{
    ReachLevel(MinLevel());
    CMPBlackBoardData* pBoard = m_data.CreateBlackBoard(true);
    ASSERT_NE(nullptr, pBoard);
    pBoard->SetActiveShield(m_server.nTime);
    CDuelSlot* pNone = MakeSlot();
    ASSERT_NE(nullptr, pNone);
    EXPECT_EQ(CDuelSlot::kAvailable, pNone->GetState());
    EXPECT_FALSE(pNone->IsTicking());
    pBoard->SetActiveShield(m_server.nTime + 100);
    CDuelSlot* pShielded = MakeSlot();
    ASSERT_NE(nullptr, pShielded);
    EXPECT_EQ(CDuelSlot::kShielded, pShielded->GetState());
    EXPECT_TRUE(pShielded->IsTicking());
    EXPECT_EQ(100, pShielded->GetTimer()->GetRemainingSeconds());
    Step(3.0f);
    EXPECT_EQ(97, pShielded->GetTimer()->GetRemainingSeconds());
    pShielded->Release();
    EXPECT_FALSE(pShielded->IsTicking());
}

TEST_F(CStadiumGLTest, ThePageListsChallengeDuelAndLeagueRowsWhoseButtonsOpenTheirScreens)
{
    auto* pPage = Make<CStadiumLayer>(TLayoutClassName<CStadiumLayer>::kName, CBaseSGBLayer::TSGBInitInfo());
    ASSERT_NE(nullptr, pPage);
    EXPECT_EQ(L("##IDS_STADIUM_COMP##"), pPage->GetCaption()->GetMainLabel()->getString());
    CScrollList* pList = pPage->GetList()->GetList();
    ASSERT_EQ(3, pList->GetSlotCount());
    std::vector<CBaseSGBSlot*> rows;
    for (int i = 0; i < pList->GetSlotCount(); ++i)
        rows.push_back(pList->GetSlot(i));
    // Orders the rows from top to bottom, as Y grows upwards, so the checks below do not depend on
    // the order in which the list stores its slots.
    std::stable_sort(rows.begin(), rows.end(),
                     [](CBaseSGBSlot* pA, CBaseSGBSlot* pB) { return pA->getPositionY() > pB->getPositionY(); });
    auto* pChallenge = dynamic_cast<CChallengeStadiumSlot*>(rows[0]);
    auto* pDuel = dynamic_cast<CDuelSlot*>(rows[1]);
    auto* pLeague = dynamic_cast<CLeagueSlot*>(rows[2]);
    ASSERT_NE(nullptr, pChallenge);
    ASSERT_NE(nullptr, pDuel);
    ASSERT_NE(nullptr, pLeague);
    EXPECT_TRUE(pLeague->IsTicking());
    CLogCapture log;
    pChallenge->OpenChallengeScreen();
    pDuel->OpenDuelScreen();
    pLeague->OpenLeagueScreen();
    EXPECT_TRUE(LinesWith(log, "screen: stand-in").empty());
    Step(0.5f);
    std::vector<std::string> screens;
    // Opening a screen may push popups as well; lines naming one are left out, so just the screens
    // are compared, in the order of the three calls.
    for (const std::string& strLine : LinesWith(log, "screen: push C"))
        if (strLine.find("Popup") == std::string::npos)
            screens.push_back(strLine);
    EXPECT_EQ((std::vector<std::string>{"INFO: screen: push CMainChallenge", "INFO: screen: push CDuelMainLayer",
                                        "INFO: screen: push CLeagueMainLayer"}),
              screens);
    // Taking the page down lets its rows go, with their timers.
    pPage->Release();
    EXPECT_FALSE(pLeague->IsTicking());
    EXPECT_FALSE(pPage->IsInitialised());
    // A second release of a page that is already down must do no harm; teardown releases it yet
    // again.
    pPage->Release();
}
} // namespace
