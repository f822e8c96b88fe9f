/*
 * Checks the matchday row of the player's own tie: what it shows for the time left, for played
 * legs and for rows the league lacks, and how it starts a match. The tests set a match time or a
 * result in the league data first, then build the row from it, and advance the fixture's clock
 * with Step. Pressing play starts a chain of steps that shows a wait popup, blocks input and keeps
 * the row busy until it ends in the pre-match screen or an error popup. Several tests stop that
 * chain or make it fail, and check that popup, block, busy flag and hold on the row are given
 * back. One fixture adds an offline back end, which a changed match hour needs to be written.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/league/CLeagueDayPlaySlot.h"
#include "classes/client/view/gui/league/CSelectMatchHour.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/league/LeagueScreensTestSupport.h"
#include "tests/support/ScreenChecks.h"

namespace
{
using league_test::CLeagueScreenGLTest;
using ScreenChecks::Shown;

class CLeagueDayPlaySlotGLTest : public CLeagueScreenGLTest
{
protected:
    // Today's tie of the player, as the matchday page makes it.
    CLeagueDayPlaySlot* MakeToday()
    {
        // The player is row 0 in this fixture's league. Both legs are passed, first the one at the
        // player's home and then the one at the rival's; swapping them would put the scores under
        // the wrong leg.
        const int nRival = Rival(Today());
        return MakeSlot<CLeagueDayPlaySlot>(
            TLayoutClassName<CLeagueDayPlaySlot>::kName,
            CLeagueDayPlaySlot::TLSInitInfo(0, nRival, League().GetResult(0, nRival), League().GetResult(nRival, 0)));
    }
    // The player's home leg of today at so many seconds from now.
    void MatchIn(int32_t nSeconds) { League().SetMatchTime(0, Rival(Today()), m_server.nTime + nSeconds); }
    // A null button counts as disabled, so a missing button fails an expectation of true instead
    // of crashing the test.
    static bool Enabled(CCustomButton* pButton) { return pButton != nullptr && pButton->IsLayoutEnabled(); }
    // Null whenever the top layer is something else, which lets the tests use it both to wait for
    // the screen and to prove that no match began.
    CMatchStatistics* PreMatch() const { return dynamic_cast<CMatchStatistics*>(m_pCity->GetTopLayer()); }
    // Back to where the chain started: no wait popup, no block.
    void ExpectChainEnded()
    {
        EXPECT_EQ(m_pCity->GetInputBlockCount(), 0);
        EXPECT_FALSE(WaitPopupShown());
    }
};

// One moment before or after kick-off and the look the row must have then. The change and play
// flags mean that the button is both shown and enabled.
struct TimeCase
{
    const char* name;
    // Seconds from the server's present time to the match; a negative value puts the match in the
    // past.
    int32_t remaining;
    bool change;
    bool play;
    const char* hour; // null: the hour of the match
    bool countdown;
    sg2d::sgColor3B tint;
};

class CLeagueDayPlaySlotTimeGLTest : public CLeagueDayPlaySlotGLTest, public testing::WithParamInterface<TimeCase>
{
};

TEST_P(CLeagueDayPlaySlotTimeGLTest, ButtonsHourAndColourFollowTheTimeLeft)
{
    const TimeCase& c = GetParam();
    // The time goes into the league before the row is made, because the checks below run without a
    // Step and so see the row's first fill.
    MatchIn(c.remaining);
    CLeagueDayPlaySlot* pSlot = MakeToday();
    ASSERT_NE(pSlot, nullptr);
    EXPECT_TRUE(pSlot->IsTicking());
    // Visibility and enabling are joined, so an expected false is met by a hidden button as well
    // as by a disabled one.
    EXPECT_EQ(Shown(pSlot->GetChangeButton()) && Enabled(pSlot->GetChangeButton()), c.change);
    EXPECT_EQ(Shown(pSlot->GetPlayButton()) && Enabled(pSlot->GetPlayButton()), c.play);
    // Only the cases at or past kick-off name a text of their own. For the others the expected
    // hour is worked out from the match time, as it depends on the clock of the run.
    const std::string strHour = c.hour ? c.hour : LeagueScreens::HourText(m_server.nTime + c.remaining);
    // The hour label and the countdown label exclude each other, so each branch also checks that
    // the other one is hidden.
    if (c.countdown)
    {
        EXPECT_FALSE(pSlot->GetLabel("tiempo")->isVisible());
        EXPECT_TRUE(pSlot->GetLabel("tiempoAtras")->isVisible());
        EXPECT_EQ(Text(pSlot->GetLabel("tiempoAtras")), FormatSecondsDHMS(c.remaining));
    }
    else
    {
        EXPECT_TRUE(pSlot->GetLabel("tiempo")->isVisible());
        EXPECT_EQ(Text(pSlot->GetLabel("tiempo")), strHour);
        EXPECT_FALSE(pSlot->GetLabel("tiempoAtras")->isVisible());
    }
    const sg2d::sgColor3B tint = static_cast<sg2d::SGSprite*>(pSlot->GetNode("shine"))->getColor();
    EXPECT_EQ(tint.r, c.tint.r);
    EXPECT_EQ(tint.g, c.tint.g);
    EXPECT_EQ(tint.b, c.tint.b);
}

// The cases sit on both sides of each limit. At 301 s the hour can still be changed; at 300 s play
// replaces it and the countdown begins. The colour for soon still holds at 60 s and gives way at
// 59 s. At 2 s play is offered, at 1 s it is not although the countdown still runs, and from 0 s
// on the row shows dashes in the normal colour.
INSTANTIATE_TEST_SUITE_P(
    Times, CLeagueDayPlaySlotTimeGLTest,
    testing::Values(TimeCase{"AnHourAhead", 3600, true, false, nullptr, false, LeagueScreens::kNormalColour},
                    TimeCase{"At301", 301, true, false, nullptr, false, LeagueScreens::kNormalColour},
                    TimeCase{"At300", 300, false, true, nullptr, true, LeagueScreens::kSoonColour},
                    TimeCase{"At60", 60, false, true, nullptr, true, LeagueScreens::kSoonColour},
                    TimeCase{"At59", 59, false, true, nullptr, true, LeagueScreens::kLastMinuteColour},
                    TimeCase{"At2", 2, false, true, nullptr, true, LeagueScreens::kLastMinuteColour},
                    TimeCase{"At1", 1, false, false, nullptr, true, LeagueScreens::kLastMinuteColour},
                    TimeCase{"At0", 0, false, false, "--:--", false, LeagueScreens::kNormalColour},
                    TimeCase{"Past", -600, false, false, "--:--", false, LeagueScreens::kNormalColour}),
    [](const testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

TEST_F(CLeagueDayPlaySlotGLTest, TheCountdownMovesIntoThePlayWindowAsTheClockRuns)
{
    // 303 s is three seconds outside the play window, so the 3 s step below lands on 300, the
    // first second in which play is offered. The same row object has to change over by ticking,
    // without being rebuilt.
    MatchIn(303);
    CLeagueDayPlaySlot* pSlot = MakeToday();
    ASSERT_NE(pSlot, nullptr);
    EXPECT_TRUE(Shown(pSlot->GetChangeButton()));
    Step(3.0f);
    EXPECT_FALSE(Shown(pSlot->GetChangeButton()));
    EXPECT_TRUE(Shown(pSlot->GetPlayButton()) && Enabled(pSlot->GetPlayButton()));
    EXPECT_TRUE(pSlot->GetLabel("tiempoAtras")->isVisible());
}

TEST_F(CLeagueDayPlaySlotGLTest, APlayedHomeLegShowsItsScoreAndDoesNotTick)
{
    const int nRival = Rival(Today());
    // Both legs are recorded before the row is made, since MakeToday passes the results along at
    // creation. The scores differ in each leg, so a swap of sides or legs would be noticed.
    ASSERT_TRUE(League().RecordResult(0, nRival, 2, 1, true, false));
    ASSERT_TRUE(League().RecordResult(nRival, 0, 3, 0, true, false));
    CLeagueDayPlaySlot* pSlot = MakeToday();
    ASSERT_NE(pSlot, nullptr);
    EXPECT_FALSE(pSlot->IsTicking());
    // A played home leg is announced by this text, while the hour, date and countdown labels below
    // give up their place.
    EXPECT_EQ(Text(pSlot->GetLabel("FinalizacionJornada")), L("##IDS_MATCH_PLAYED_SCORE##"));
    EXPECT_EQ(Text(pSlot->GetLabel("SGLabelResultadoAIda")), "2");
    EXPECT_EQ(Text(pSlot->GetLabel("SGLabelResultadoBIda")), "1");
    // The rival's home leg: the rival's goals under the rival, the player's under the player.
    EXPECT_EQ(Text(pSlot->GetLabel("SGLabelResultadoBVuelta")), "3");
    EXPECT_EQ(Text(pSlot->GetLabel("SGLabelResultadoAVuelta")), "0");
    EXPECT_TRUE(pSlot->GetNode("resultado")->isVisible());
    // The rival's leg is played too, so its score node takes the place of its hour node.
    EXPECT_FALSE(pSlot->GetNode("horaPartido")->isVisible());
    for (const char* szHidden : {"tiempo", "fecha", "tiempoAtras"})
        EXPECT_FALSE(pSlot->GetLabel(szHidden)->isVisible()) << szHidden;
    EXPECT_FALSE(Shown(pSlot->GetPlayButton()));
    EXPECT_FALSE(Shown(pSlot->GetChangeButton()));
}

TEST_F(CLeagueDayPlaySlotGLTest, ShowsBothClubsAndTheRivalLegWithoutATime)
{
    const int nRival = Rival(Today());
    // A match time of -1 means that no hour is set. The rival's leg must then show dashes for its
    // hour while the player's own leg keeps its date.
    League().SetMatchTime(nRival, 0, -1);
    MatchIn(3600);
    CLeagueDayPlaySlot* pSlot = MakeToday();
    ASSERT_NE(pSlot, nullptr);
    const CLeagueData::TLeaguePlayer& rival = League().GetPlayers()[nRival];
    EXPECT_EQ(Text(pSlot->GetLabel("SGLabelEQUIPOA")), Player().GetProfile().teamName);
    EXPECT_EQ(Text(pSlot->GetLabel("SGLabelEQUIPOB")), rival.tN);
    EXPECT_EQ(Text(pSlot->GetLabel("SGLabelEQUIPOB2")), rival.tN);
    EXPECT_EQ(Text(pSlot->GetLabel("nickEquipoB")), rival.pNc);
    // Positions are counted from 0 in the league and from 1 on the screen, so the leader's 0
    // appears as "1".
    EXPECT_EQ(Text(pSlot->GetLabel("posicionA")), std::to_string(League().GetPlayerPosition(0) + 1));
    EXPECT_TRUE(pSlot->GetNode("horaPartido")->isVisible());
    EXPECT_EQ(Text(pSlot->GetLabel("horaPartidoLabel")), "--:--");
    EXPECT_EQ(Text(pSlot->GetLabel("SGLabelResultadoBVuelta")), "-");
    EXPECT_EQ(Text(pSlot->GetLabel("fecha")), GameUtils::FormatDate(m_server.nTime + 3600));
}

// Rows the league does not hold (no rival that day, a row past the table) read nothing from the tables.
struct NoRowCase
{
    // Names the case in the test's generated name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    int player;
    int rival;
};

class CLeagueDayPlaySlotNoRowGLTest : public CLeagueDayPlaySlotGLTest, public testing::WithParamInterface<NoRowCase>
{
};

TEST_P(CLeagueDayPlaySlotNoRowGLTest, ShowsDashesAndNoButtons)
{
    CLogCapture log;
    // A played result with four home goals is handed in on purpose: the dashes below then prove
    // that a bad pair of rows makes the row ignore even a result it was given.
    CLeagueData::TLeagueResult played;
    played.played = true;
    played.homeGoals = 4;
    CLeagueDayPlaySlot* pSlot = MakeSlot<CLeagueDayPlaySlot>(
        TLayoutClassName<CLeagueDayPlaySlot>::kName,
        CLeagueDayPlaySlot::TLSInitInfo(GetParam().player, GetParam().rival, played, played));
    ASSERT_NE(pSlot, nullptr);
    EXPECT_EQ(Text(pSlot->GetLabel("horaPartidoLabel")), "--:--");
    EXPECT_EQ(Text(pSlot->GetLabel("tiempo")), "--:--");
    EXPECT_EQ(Text(pSlot->GetLabel("SGLabelResultadoBVuelta")), "-");
    EXPECT_EQ(Text(pSlot->GetLabel("SGLabelResultadoAVuelta")), "-");
    EXPECT_FALSE(pSlot->GetNode("resultado")->isVisible());
    EXPECT_FALSE(Shown(pSlot->GetPlayButton()));
    EXPECT_FALSE(Shown(pSlot->GetChangeButton()));
    // The log must have been opened before the row was made, because the message comes from its
    // Init.
    EXPECT_NE(LeagueTest::LogText(log).find("CLeagueDayPlaySlot::Init(): rows"), std::string::npos);
    // The button is hidden, so the handler is called directly to show that it starts nothing by
    // itself when the rows are invalid.
    pSlot->OnPlayPressed();
    EXPECT_FALSE(WaitPopupShown());
}

// The pairs cover a negative rival, a negative own row, a rival index beyond the table and a club
// paired with itself. The last has two valid indices and is still refused.
INSTANTIATE_TEST_SUITE_P(Rows, CLeagueDayPlaySlotNoRowGLTest,
                         testing::Values(NoRowCase{"NoRival", 0, -1}, NoRowCase{"NoOwnRow", -1, 1},
                                         NoRowCase{"PastTheTable", 0, 9}, NoRowCase{"Itself", 0, 0}),
                         [](const testing::TestParamInfo<NoRowCase>& info) { return std::string(info.param.name); });

TEST_F(CLeagueDayPlaySlotGLTest, PlayStartsTheMatchAgainstABotAndOpensThePreMatchScreen)
{
    // 120 s lies inside the play window, so the press can start the match directly, without
    // changing the hour.
    MatchIn(120);
    CLeagueDayPlaySlot* pSlot = MakeToday();
    ASSERT_NE(pSlot, nullptr);
    CLogCapture log;
    pSlot->OnPlayPressed();
    // The chain goes on over later frames; half a second is enough here for the wait popup to
    // leave and the new screen to be on top.
    Step(0.5f);
    ASSERT_NE(PreMatch(), nullptr) << LeagueTest::LogText(log);
    // The wait popup went before the pre-match screen came.
    EXPECT_EQ(log.Count("INFO: screen: push CWaitPopup"), log.Count("INFO: screen: pop CWaitPopup"))
        << LeagueTest::LogText(log);
    // Compares addresses: the screen must work on the manager's own league object, not on a copy
    // of it.
    EXPECT_EQ(PreMatch()->GetChampionship(), &CGameWorld::GetLeagueMgr()->m_league);
    CLeague& league = CGameWorld::GetLeagueMgr()->m_league;
    EXPECT_NE(league.GetHomeTeam(), nullptr);
    EXPECT_NE(league.GetAwayTeam(), nullptr);
    // The player has the home leg, so the away profile has to carry the name of the rival's row.
    EXPECT_EQ(league.GetAwayProfile().teamName, League().GetPlayers()[Rival(Today())].tN);
    EXPECT_EQ(m_pCity->GetInputBlockCount(), 0);
}

// Each way the chain can fail ends with the error popup, the wait popup gone, the input free and no match.
struct FailureCase
{
    const char* name;
    // Selects the branch in the test that spoils the rival's row. A text that matches no branch
    // presses nothing, and the check for the error popup then fails.
    const char* breakage;
};

class CLeagueDayPlaySlotFailureGLTest : public CLeagueDayPlaySlotGLTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(CLeagueDayPlaySlotFailureGLTest, EndsWithTheErrorPopupAndNoMatch)
{
    const std::string strBreakage = GetParam().breakage;
    const int nRival = Rival(Today());
    // The league hands out its rows as const, so the cast lets the test spoil one in place. The
    // reference points into the league's own list and is used before anything rebuilds that list.
    CLeagueData::TLeaguePlayer& rival = const_cast<CLeagueData::TLeaguePlayer&>(League().GetPlayers()[nRival]);
    MatchIn(120);
    CLeagueDayPlaySlot* pSlot = MakeToday();
    ASSERT_NE(pSlot, nullptr);
    CLogCapture log;
    if (strBreakage == "bot without team")
    {
        // The start command fails inside its run: its result completes before the add returns.
        rival.pId = "424242";
        pSlot->OnPlayPressed();
    }
    else if (strBreakage == "human without team")
    {
        // Offline, the rival's published team cannot be fetched.
        rival.dId = "main-9";
        // Together with pId this turns the row into a human rival, whose team would have to be
        // fetched.
        rival.pId = "user-9";
        pSlot->OnPlayPressed();
    }
    // One wait serves both failures: the one that is complete when the press returns and the one
    // that is reported in a later frame.
    Step(0.5f);
    EXPECT_EQ(PreMatch(), nullptr) << LeagueTest::LogText(log);
    ExpectChainEnded();
    ASSERT_NE(ErrorPopup(), nullptr) << LeagueTest::LogText(log);
    // The row must be free again after a failure, or a further press would find it still busy.
    EXPECT_FALSE(pSlot->IsBusy());
}

INSTANTIATE_TEST_SUITE_P(Failures, CLeagueDayPlaySlotFailureGLTest,
                         testing::Values(FailureCase{"BotWithoutTeam", "bot without team"},
                                         FailureCase{"HumanWithoutTeam", "human without team"}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Play-now whose hour change is refused (no token left) does nothing: no wait, no error, no match.
TEST_F(CLeagueDayPlaySlotGLTest, PlayNowWhoseHourChangeIsRefusedDoesNothing)
{
    // An hour ahead is outside the play window, so PlayNow first has to move the match hour, and
    // that is the step refused here.
    MatchIn(3600);
    CLeagueDayPlaySlot* pSlot = MakeToday();
    ASSERT_NE(pSlot, nullptr);
    CLogCapture log;
    pSlot->PlayNow();
    // Checked before any Step, which shows that the refusal comes before the wait popup and the
    // input block, not that they were cleaned up later.
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_EQ(m_pCity->GetInputBlockCount(), 0);
    Step(0.5f);
    EXPECT_EQ(PreMatch(), nullptr);
    EXPECT_EQ(ErrorPopup(), nullptr);
    EXPECT_FALSE(pSlot->IsBusy());
    EXPECT_TRUE(log.Contains("WARN: CLeagueDayPlaySlot::PlayNow(): the match hour cannot be changed now"));
}

// The player's league made through the join and refresh roads on the offline back end, so that the league
// record can be written.
class CLeagueDayPlaySlotBackEndGLTest : public CLeagueDayPlaySlotGLTest
{
protected:
    // The order matters: the join creates the league, the clock is then set to its start, and only
    // the refresh at that time brings it to state 1, which the tests need.
    void BuildGame() override
    {
        BuildWorld();
        Pump(LeagueObject().JoinLeague());
        m_server.nTime = League().GetStart();
        Pump(LeagueObject().RefreshLeague());
        ASSERT_EQ(League().GetState(), 1);
    }
    // Drives frames until the result leaves its pending state. The limit of 4000 frames of 0.1 s,
    // 400 s of frame time, keeps a request that hangs from blocking the run; a null result skips
    // the loop.
    void Pump(const CKeloLatentResult* pResult)
    {
        for (int i = 0; i < 4000 && pResult != nullptr && pResult->GetState() == CKeloLatentObject::STATE_PENDING; ++i)
        {
            LeagueTest::COfflineBackEnd::Settle();
            LeagueTest::CLeagueEnvironment::Frame(0.1f);
        }
        // Settles once more so that work left over from the last frame, or from a result that was
        // never pending, is done before the caller goes on.
        LeagueTest::COfflineBackEnd::Settle();
    }

    // Built from the fixture's server and data, which belong to the base class and therefore exist
    // before this member does.
    LeagueTest::COfflineBackEnd m_backEnd{m_server, m_data};
};

TEST_F(CLeagueDayPlaySlotBackEndGLTest, PlayNowMovesTheHourSpendsTheTokenAndStartsTheMatch)
{
    // A single token is granted, the price of one hour change; without it PlayNow is refused as in
    // the test above.
    Player().ChangeResource(CGamePlayerData::kMatchTimeTokens, 1);
    MatchIn(3 * 3600);
    CLeagueDayPlaySlot* pSlot = MakeToday();
    ASSERT_NE(pSlot, nullptr);
    CLogCapture log;
    const int32_t nTokens = Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens);
    // Worked out before the call because Step moves the server clock. The match is moved from
    // three hours ahead to the edge of the play window, the earliest point at which play is
    // allowed.
    const int32_t nAsked = m_server.nTime + CLeagueDayPlaySlot::kPlayWindow;
    pSlot->PlayNow();
    // Allows up to 60 rounds, six seconds of steps, and stops as soon as the screen is there.
    // Settle lets the back end answer between frames.
    for (int i = 0; i < 60 && PreMatch() == nullptr; ++i)
    {
        LeagueTest::COfflineBackEnd::Settle();
        Step(0.1f);
    }
    // The screen's own push ends.
    Step(0.5f);
    EXPECT_EQ(League().GetMatchTime(0, Rival(Today())), nAsked) << LeagueTest::LogText(log);
    // Exactly one token is gone, so the hour change was charged once even though the chain ran
    // over many frames.
    EXPECT_EQ(Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens), nTokens - 1);
    EXPECT_NE(PreMatch(), nullptr) << LeagueTest::LogText(log);
    EXPECT_EQ(m_pCity->GetInputBlockCount(), 0) << LeagueTest::LogText(log);
    EXPECT_FALSE(pSlot->IsBusy());
}

TEST_F(CLeagueDayPlaySlotGLTest, AReleasedSlotIgnoresPlayNowAndAChainEndsWithItsSlot)
{
    Player().ChangeResource(CGamePlayerData::kMatchTimeTokens, 1);
    MatchIn(3 * 3600);
    CLeagueDayPlaySlot* pSlot = MakeToday();
    ASSERT_NE(pSlot, nullptr);
    // The token and the three-hour lead would otherwise let PlayNow go ahead, so the release is
    // the only thing that can stop it.
    pSlot->Release();
    pSlot->PlayNow();
    Step(0.5f);
    // The unspent token shows that the released row did not even ask for the hour change.
    EXPECT_EQ(Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens), 1);
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_EQ(m_pCity->GetInputBlockCount(), 0);
}

TEST_F(CLeagueDayPlaySlotGLTest, ARowReleasedWhileItsMatchStartsGivesEverythingBackAndHearsNoMore)
{
    // The start is saved at once: its answer comes with a later frame.
    MatchIn(120);
    CLeagueDayPlaySlot* pSlot = MakeToday();
    ASSERT_NE(pSlot, nullptr);
    pSlot->OnPlayPressed();
    // No frame has passed since the press, so the row is caught in the middle of its chain with
    // the input still blocked.
    EXPECT_TRUE(pSlot->IsBusy());
    EXPECT_GT(m_pCity->GetInputBlockCount(), 0);
    pSlot->Release();
    // The release frees the row at once, without waiting for the answer still on its way.
    EXPECT_FALSE(pSlot->IsBusy());
    // Gives that late answer time to arrive; it must open neither the match nor an error popup.
    Step(1.0f);
    ExpectChainEnded();
    EXPECT_EQ(ErrorPopup(), nullptr);
    EXPECT_EQ(PreMatch(), nullptr);
}

// The slot holds itself while its chain runs and gives the hold back once the chain has ended, whichever way.
TEST_F(CLeagueDayPlaySlotGLTest, AnEndedChainGivesBackItsHoldOnTheSlot)
{
    MatchIn(120);
    CLeagueDayPlaySlot* pSlot = MakeToday();
    ASSERT_NE(pSlot, nullptr);
    Step(0.1f);
    // The count is taken just before the press as the baseline. Comparing against it avoids
    // relying on how many holds the fixture and the scene keep themselves.
    const unsigned uHeld = pSlot->retainCount();
    pSlot->OnPlayPressed();
    ASSERT_TRUE(pSlot->IsBusy());
    EXPECT_GT(pSlot->retainCount(), uHeld);
    pSlot->Release();
    Step(1.0f);
    // A higher count here would mean a leaked hold, a lower one a hold given back twice.
    EXPECT_EQ(pSlot->retainCount(), uHeld);
}

TEST_F(CLeagueDayPlaySlotGLTest, TheChangeButtonOpensTheHourPopupWithThisRowAsOpener)
{
    MatchIn(3600);
    CLeagueDayPlaySlot* pSlot = MakeToday();
    ASSERT_NE(pSlot, nullptr);
    // One hour ahead is inside the time in which the hour may be changed, so the popup is allowed
    // to open.
    pSlot->OpenHourPopup();
    Step(0.5f);
    auto* pPopup = dynamic_cast<CSelectMatchHour*>(m_pCity->GetTopLayer());
    ASSERT_NE(pPopup, nullptr);
    // The popup has to know the very row that opened it, hence the comparison of pointers rather
    // than of clubs.
    EXPECT_EQ(pPopup->GetOpener(), pSlot);
}
} // namespace
