/*
 * Checks the league badge, which shows the player's next match, its colour by the time left, and
 * the closing state of a league. Most tests make the badge alone, set match times or results,
 * activate it and read its labels; one goes through the real header and taps it. Activation
 * registers the badge with the time service, whose ticks refresh it, and deactivation or release
 * takes it out again. Some tests move the server time by hand and call Tick themselves, so an
 * exact second can be checked.
 */
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/league/CLeagueIcon.h"
#include "classes/client/view/gui/league/CLeagueMainLayer.h"
#include "classes/client/view/gui/league/LeagueNextMatch.h"
#include "classes/common/data/GameUtils.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/league/StadiumTestSupport.h"

namespace
{
using stadium_test::LinesWith;

// The badge as the header keeps it: made from its pool, initialised, activated while the player has a league.
class CLeagueIconGLTest : public stadium_test::CStadiumGLTest
{
protected:
    // Making the badge is not enough, as it starts inactive; activating it gives the tests a
    // filled badge without a Step. A failed creation is returned as null for the caller's
    // assertion.
    CLeagueIcon* MakeIcon()
    {
        CLeagueIcon* pIcon = Make<CLeagueIcon>(TLayoutClassName<CLeagueIcon>::kName, CBaseSGBLayer::TSGBInitInfo());
        if (pIcon != nullptr)
            pIcon->SetActive(true);
        return pIcon;
    }
    // A missing label gives a text that no expectation uses, so the comparison fails with a
    // readable message instead of a crash.
    static std::string Text(CShadowLabel* pLabel) { return pLabel ? pLabel->GetMainLabel()->getString() : "<none>"; }
    // The match of the next day, at a time the test sets.
    void NextDayMatchAt(int32_t nTime) { League().SetMatchTime(0, League().GetScheduleEntry(0, m_nDay + 1), nTime); }
};

struct SBadgeCase
{
    const char* name;
    int remaining; // seconds to today's match
    bool played;
    // One of the badge's colour states; the test uses it minus one as an index into its list of
    // tints.
    int state;
    bool countdown;
    bool nextDay; // the hour and date are the next day's match
};

class CLeagueIconStateGLTest : public CLeagueIconGLTest, public ::testing::WithParamInterface<SBadgeCase>
{
};

TEST_P(CLeagueIconStateGLTest, TheBadgeShowsTheNextMatchInTheColourOfTheTimeLeft)
{
    const SBadgeCase& c = GetParam();
    MatchIn(c.remaining);
    // Ten minutes beyond a full day makes the next day's hour differ from those of the cases for
    // today, so showing the wrong match is noticed.
    const int32_t nTomorrow = m_server.nTime + 86400 + 600;
    NextDayMatchAt(nTomorrow);
    // The result is stored before the badge is made, so its first fill already has to skip today's
    // match.
    if (c.played)
        SetPlayed(0, m_nRival);
    CLeagueIcon* pIcon = MakeIcon();
    ASSERT_NE(nullptr, pIcon);
    EXPECT_EQ(c.state, pIcon->GetColourState());
    EXPECT_EQ(c.countdown, Shown(pIcon->GetCountdownLabel()));
    EXPECT_EQ(!c.countdown, Shown(pIcon->GetHourLabel()));
    EXPECT_FALSE(Shown(pIcon->GetEndLabel()));
    // In the order of the states 1 to 3. The final state has no entry here and must not be used in
    // these cases.
    const sg2d::sgColor3B colours[] = {LeagueNextMatch::kNormalTint, LeagueNextMatch::kCountdownTint,
                                       LeagueNextMatch::kLastMinuteTint};
    EXPECT_TRUE(Same(colours[c.state - 1], pIcon->GetGlow()->getColor()));
    if (c.countdown)
    {
        EXPECT_EQ(FormatSecondsDHMS(c.remaining), Text(pIcon->GetCountdownLabel()));
        return;
    }
    // Once today's match has started or been played, the badge turns to the next day's match.
    const int32_t nShown = c.nextDay ? nTomorrow : m_server.nTime + c.remaining;
    EXPECT_EQ(LeagueNextMatch::HourText(nShown), Text(pIcon->GetHourLabel()));
    EXPECT_EQ(GameUtils::FormatDate(nShown), Text(pIcon->GetDateLabel()));
}

// The limits match those of the matchday row: 300 s starts the countdown and 59 s the last minute.
// At 0 s, however, the badge moves on to the next day instead of showing dashes. The early result
// at 200 s shows that a played match ends its countdown before its time is reached.
const SBadgeCase kBadgeCases[] = {
    {"ThreeHundredAndOneSeconds", 301, false, CLeagueIcon::kNormal, false, false},
    {"ThreeHundredSeconds", 300, false, CLeagueIcon::kCountdown, true, false},
    {"SixtySeconds", 60, false, CLeagueIcon::kCountdown, true, false},
    {"FiftyNineSeconds", 59, false, CLeagueIcon::kLastMinute, true, false},
    {"OneSecond", 1, false, CLeagueIcon::kLastMinute, true, false},
    {"StartTime", 0, false, CLeagueIcon::kNormal, false, true},
    {"PlayedEarly", 200, true, CLeagueIcon::kNormal, false, true},
};
INSTANTIATE_TEST_SUITE_P(Times, CLeagueIconStateGLTest, ::testing::ValuesIn(kBadgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CLeagueIconGLTest, OnTheLastDayTheBadgeSaysClosingUntilHalfAnHourAfterTheLastMatchThenEnded)
{
    // The last matchday: the clock at day 2, the player's match of it just played.
    m_server.nTime = League().GetStart() + 2 * 86400 + 1;
    ASSERT_EQ(2, League().GetCurrentDay());
    ASSERT_FALSE(League().IsOver());
    const int nRival = League().GetScheduleEntry(0, 2);
    // With the last match played there is no next match left, which is what brings the badge into
    // its final state.
    SetPlayed(0, nRival);
    CLeagueIcon* pIcon = MakeIcon();
    ASSERT_NE(nullptr, pIcon);
    EXPECT_EQ(CLeagueIcon::kFinal, pIcon->GetColourState());
    EXPECT_EQ("final", pIcon->GetCurrentTimeline());
    EXPECT_EQ(L("##IDS_LEAGUE_CLOSING##"), Text(pIcon->GetEndLabel()));
    EXPECT_TRUE(Shown(pIcon->GetEndLabel()));
    EXPECT_FALSE(Shown(pIcon->GetHourLabel()));
    EXPECT_FALSE(Shown(pIcon->GetDateLabel()));
    // Exactly 1800 s past the league's last match it still closes; a second later it has ended.
    m_server.nTime = League().GetLastMatchTime() + 1800;
    pIcon->Tick();
    EXPECT_EQ(L("##IDS_LEAGUE_CLOSING##"), Text(pIcon->GetEndLabel()));
    m_server.nTime += 1;
    pIcon->Tick();
    EXPECT_EQ(L("##IDS_LEAGUE_END##"), Text(pIcon->GetEndLabel()));
    EXPECT_EQ(CLeagueIcon::kFinal, pIcon->GetColourState());
}

TEST_F(CLeagueIconGLTest, TheBadgeOfTheDivisionTypeIsTheOnlyOneShown)
{
    CLeagueIcon* pIcon = MakeIcon();
    ASSERT_NE(nullptr, pIcon);
    // The fixture's division is of type 0.
    for (int nType = 0; nType < 5; ++nType)
        EXPECT_EQ(nType == 0, Shown(pIcon->GetBadge(nType))) << nType;
    // An index past the last badge gives null instead of reading beyond the list.
    EXPECT_EQ(nullptr, pIcon->GetBadge(5));
}

TEST_F(CLeagueIconGLTest, ActivatingTwiceRegistersOnceAndDeactivatingOrReleasingStopsTheTick)
{
    MatchIn(400);
    CLeagueIcon* pIcon = MakeIcon();
    ASSERT_NE(nullptr, pIcon);
    // The second activation must not add a second registration. The single deactivation that
    // follows would otherwise leave one behind, and the badge would still be found in the time
    // service.
    pIcon->SetActive(true);
    EXPECT_TRUE(m_service.Time().HasTickableObj(pIcon));
    pIcon->SetActive(false);
    EXPECT_FALSE(m_service.Time().HasTickableObj(pIcon));
    EXPECT_FALSE(pIcon->isVisible());
    pIcon->SetActive(true);
    // Ticking once a second: the countdown shows from 300 s on.
    Step(100.0f);
    EXPECT_TRUE(Shown(pIcon->GetCountdownLabel()));
    // Released while still active, so the release itself must end the registration.
    pIcon->Release();
    EXPECT_FALSE(m_service.Time().HasTickableObj(pIcon));
    EXPECT_FALSE(pIcon->IsActive());
}

TEST_F(CLeagueIconGLTest, ALeagueWithoutARowForTheUserShowsDashesAndSaysSoOnce)
{
    MatchIn(100);
    // The user changes after the league was made, so no row of the league belongs to them any
    // more.
    m_server.strUser = "someone-else";
    CLogCapture log;
    CLeagueIcon* pIcon = MakeIcon();
    ASSERT_NE(nullptr, pIcon);
    // A second refresh with the same missing row; the count below proves that the message is not
    // repeated on each tick.
    pIcon->Tick();
    EXPECT_EQ("--:--", Text(pIcon->GetHourLabel()));
    EXPECT_FALSE(Shown(pIcon->GetCountdownLabel()));
    EXPECT_FALSE(Shown(pIcon->GetDateLabel()));
    EXPECT_EQ(CLeagueIcon::kNormal, pIcon->GetColourState());
    // Without a row the match 100 s away is not the user's, so neither its countdown nor its
    // colour may appear.
    EXPECT_EQ(1u, LinesWith(log, "CLeagueIcon::Refresh()").size());
}

TEST_F(CLeagueIconGLTest, TheHeaderShowsTheBadgeWhileThePlayerHasALeagueAndATapOpensTheMatchdayPage)
{
    MatchIn(1000);
    CHeaderCompMain* pHeader = Header();
    ASSERT_NE(nullptr, pHeader);
    auto* pIcon = dynamic_cast<CLeagueIcon*>(pHeader->GetSideIcon(CHeaderCompMain::kLeagueIcon));
    ASSERT_NE(nullptr, pIcon);
    // The header brings the badge in by itself while frames run; the test does not activate it.
    Step(1.0f);
    ASSERT_TRUE(pIcon->IsActive());
    ASSERT_EQ(std::vector<CBaseSGBLayer*>{pIcon}, pHeader->GetSideIcons());
    EXPECT_EQ(LeagueNextMatch::HourText(League().GetMatchTime(0, m_nRival)), Text(pIcon->GetHourLabel()));
    // Opened just before the tap, so the only push it can hold comes from the tap, and a screen
    // opened twice would show up.
    CLogCapture log;
    Tap(pIcon);
    Step(0.5f);
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CLeagueMainLayer"}, LinesWith(log, "screen: push"));
    auto* pScreen = dynamic_cast<CLeagueMainLayer*>(m_pCity->GetTopLayer());
    ASSERT_NE(nullptr, pScreen);
    // Tab 1 is the matchday page; the screen must open there directly.
    EXPECT_EQ(1, pScreen->GetSelectedTab());
    (void)m_pCity->RemoveLayer(pScreen);
    Step(1.0f);
    // The league ID cleared: the badge leaves the column.
    Player().SetLeagueID("");
    // The header takes notice of the cleared ID in a later frame, so the badge is checked only
    // after a second has passed.
    Step(1.0f);
    EXPECT_FALSE(pIcon->IsActive());
    EXPECT_TRUE(pHeader->GetSideIcons().empty());
}
} // namespace
