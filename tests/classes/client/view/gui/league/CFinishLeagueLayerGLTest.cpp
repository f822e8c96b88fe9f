/*
 * Takes today's league match of the player up to its prepared state, writes a score into it and
 * opens the finish screen on it, then compares the rewards shown with those granted. PlayToday has
 * to come before Open, because the screen gets no match handed to it and reads the one the match
 * manager holds. Whatever a test needs from the match itself must be read before the screen opens,
 * since the screen leaves the match uninitialised. Showing grants nothing; the player's values
 * change in OnFinish, so the tests take their baselines between the two.
 */
#include "classes/client/view/gui/building/CMembersLostPopup.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/CFinishInfoReward.h"
#include "classes/client/view/gui/kit/CFinishInfoShields.h"
#include "classes/client/view/gui/kit/CResourceSlot.h"
#include "classes/client/view/gui/league/CFinishLeagueLayer.h"
#include "classes/client/view/gui/league/CFinishLeagueResultRow.h"
#include "classes/client/view/gui/league/CFinishLeagueResults.h"
#include "classes/client/view/gui/league/CLeagueDayPlaySlot.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/common/control/commands/GameCmdGiveLeagueMatchRewards.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/TMatchResult.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchMgr.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/league/LeagueScreensTestSupport.h"

namespace
{
using league_test::CLeagueScreenGLTest;

// Today's league match of the player prepared through the play row, its score then written by the test.
class CFinishLeagueLayerGLTest : public CLeagueScreenGLTest
{
protected:
    // Gives back null when the play row cannot be made, the preparation does not start or no match
    // comes of it, so callers assert on the result before they open the screen. The home goals are
    // the player's.
    CMatch* PlayToday(int nHomeGoals, int nAwayGoals)
    {
        const int nRival = Rival(Today());
        // Player 0 is the player, here at home against today's rival, with the match time 120
        // seconds after the fake server's present time.
        League().SetMatchTime(0, nRival, m_server.nTime + 120);
        // The row takes both legs of the pairing: the player's home result first, then the return
        // leg at the rival's.
        auto* pRow = MakeSlot<CLeagueDayPlaySlot>(
            TLayoutClassName<CLeagueDayPlaySlot>::kName,
            CLeagueDayPlaySlot::TLSInitInfo(0, nRival, League().GetResult(0, nRival), League().GetResult(nRival, 0)));
        if (pRow == nullptr)
            return nullptr;
        // The row's chain sets the league's teams; the match is then prepared as the pre-match screen does.
        pRow->OnPlayPressed();
        Step(0.5f);
        TKeloLatentResult<CMatch*>* pPrepare =
            CGameWorld::GetMatchMgr()->PrepareMatch(&CGameWorld::GetLeagueMgr()->m_league);
        if (pPrepare == nullptr)
            return nullptr;
        // Preparation ends over several frames. The limit of 200 steps of 1/60 second, a little
        // over three seconds, turns a preparation that never ends into a failed test instead of a
        // hang.
        for (int i = 0; i < 200 && !pPrepare->IsReady(); ++i)
            Step(1.0f / 60);
        CMatch* pMatch = CGameWorld::GetMatchMgr()->GetMatch();
        if (pMatch != nullptr)
        {
            // No match is simulated: the goals go straight into the statistics, from which the
            // screen takes the outcome.
            pMatch->GetStats().homeGoals = nHomeGoals;
            pMatch->GetStats().awayGoals = nAwayGoals;
        }
        return pMatch;
    }
    CFinishLeagueLayer* Open()
    {
        // The default info names no match, so the screen has to find today's pairing by itself.
        CBaseSGBLayer::TSGBInitInfo info;
        return MakeSlot<CFinishLeagueLayer>(TLayoutClassName<CFinishLeagueLayer>::kName, info);
    }
    // A missing label gives a text that no score equals, so the comparison fails readably instead
    // of reading through null.
    static std::string Label(sg2d::SGLabelTTF* pLabel) { return pLabel != nullptr ? pLabel->getString() : "<none>"; }
    // The reward rows' texts, in the order they were added.
    static std::vector<std::string> RewardTexts(CFinishLeagueLayer* pScreen)
    {
        std::vector<std::string> texts;
        CGenericScrollList* pList = pScreen->GetRewards()->GetList();
        // The list is walked up to its first empty slot. Slots of another type are passed over, so
        // the size of the result counts resource rows only.
        for (int i = 0; pList != nullptr && pList->GetSlot(i) != nullptr; ++i)
            if (auto* pRow = dynamic_cast<CResourceSlot*>(pList->GetSlot(i)))
                texts.push_back(Text(pRow->GetTypeLabel()));
        return texts;
    }
    static bool Contains(const std::vector<std::string>& texts, const std::string& strText)
    {
        for (const std::string& strRow : texts)
            if (strRow == strText)
                return true;
        return false;
    }
};

// The prestige shown is the match's change times the win-streak factor this outcome leaves (a win adds one to the
// streak, a draw or a loss ends it); the league points follow the goals.
struct OutcomeCase
{
    const char* name;
    int homeGoals;
    int awayGoals;
    // Matches won in a row before this one.
    int32_t streak;
    // The factor expected after the outcome is counted in, not the one the old streak had.
    float factor;
    // 2 for a win, 1 for a draw, 0 for a loss.
    int32_t result;
};

class CFinishLeagueOutcomeGLTest : public CFinishLeagueLayerGLTest, public testing::WithParamInterface<OutcomeCase>
{
};

TEST_P(CFinishLeagueOutcomeGLTest, ShowsTheRewardsAndGrantsExactlyThoseShown)
{
    const OutcomeCase& c = GetParam();
    // The streak has to stand before the screen opens, because the prestige factor is worked out
    // from it there.
    Player().SetMatchesWon(c.streak);
    CMatch* pMatch = PlayToday(c.homeGoals, c.awayGoals);
    ASSERT_NE(pMatch, nullptr);
    TMatchResult finish;
    // Read now, while the match is still initialised; after Open there would be nothing left to
    // compare with.
    pMatch->FillFinishInfo(finish);
    const CLeagueDef& def = *LeagueScreens::LeagueDef();
    const int32_t nAttendance = CGameWorld::GetLeagueMgr()->m_league.GetAttendance();

    CFinishLeagueLayer* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_TRUE(pScreen->HasPairing());
    EXPECT_EQ(Text(pScreen->GetDayLabel()),
              IGameLocalization::Get().LocalizeParam("##IDS_WTT_JOR_2##", std::to_string(Today() + 1)));
    EXPECT_EQ(pScreen->GetResult(), c.result);
    EXPECT_EQ(pScreen->GetPrestigeChange(), finish.prestige);
    // The product is rounded up: with a factor of 1.10 a change of 15 makes 16.5 and shows as 17.
    // With a factor of 1.0 the change is shown as it is.
    EXPECT_EQ(pScreen->GetPrestige(), static_cast<int32_t>(std::ceil(c.factor * static_cast<float>(finish.prestige))));
    const int32_t nPoints = c.homeGoals > c.awayGoals    ? def.GetWinPoints()
                            : c.homeGoals == c.awayGoals ? def.GetDrawPoints()
                                                         : def.GetLosePoints();
    EXPECT_EQ(pScreen->GetLeaguePoints(), nPoints);
    EXPECT_EQ(pScreen->GetCoins(), CGameCmdGiveLeagueMatchRewards::GateMoney(nAttendance, def.GetMTValue()));
    const std::vector<std::string> rows = RewardTexts(pScreen);
    // The coin row explains its own sum: the amount, then in brackets the attendance text and the
    // factor it was multiplied by.
    EXPECT_TRUE(Contains(rows, GameUtils::FormatNumber(pScreen->GetCoins(), 0) + " (" +
                                   IGameLocalization::Get().LocalizeParam("##IDS_ATTENDANCES##",
                                                                          GameUtils::FormatNumber(nAttendance, 0)) +
                                   " x " + GameUtils::FormatDecimal(def.GetMTValue()) + ")"))
        << ::testing::PrintToString(rows);
    EXPECT_EQ(rows.size(), 3u);
    // The played row: the player's goals first; the return leg not played yet.
    EXPECT_EQ(Label(pScreen->GetResults()->GetHomeRow()->GetFirstScore()), std::to_string(c.homeGoals));
    EXPECT_EQ(Label(pScreen->GetResults()->GetHomeRow()->GetSecondScore()), std::to_string(c.awayGoals));
    EXPECT_EQ(Label(pScreen->GetResults()->GetAwayRow()->GetFirstScore()), "-");
    EXPECT_EQ(Label(pScreen->GetResults()->GetAwayRow()->GetSecondScore()), "-");
    EXPECT_EQ(Label(pScreen->GetResults()->GetAwayRow()->GetTitle()), L("##IDS_LAB_MATCH_RES_AWAY##"));
    // The panel was the match's last reader.
    EXPECT_FALSE(pMatch->IsInitialised());

    // Taken after the screen has opened, so that the differences below hold only what finishing
    // grants.
    const int32_t nCoins = Player().GetCoins();
    const int32_t nLeaguePoints = Player().GetLeaguePoints();
    const int32_t nPrestige = Player().GetPrestige();
    // Pressed twice on purpose: the differences must still equal the amounts shown once, so a
    // second press grants nothing more.
    pScreen->OnFinish();
    pScreen->OnFinish();
    Step(0.1f);
    EXPECT_EQ(Player().GetCoins() - nCoins, pScreen->GetCoins());
    EXPECT_EQ(Player().GetLeaguePoints() - nLeaguePoints, pScreen->GetLeaguePoints());
    EXPECT_EQ(Player().GetPrestige() - nPrestige, pScreen->GetPrestige());
    // A win on a streak of three leaves four; a draw or a loss leaves zero, whatever the streak
    // was.
    EXPECT_EQ(Player().GetMatchesWon(), c.result == 2 ? c.streak + 1 : 0);
}

// Only the win on a streak of three, which makes it four, earns more than the plain factor. The
// draw and the loss start with a streak too, to show that it is ended before the factor is chosen.
INSTANTIATE_TEST_SUITE_P(Outcomes, CFinishLeagueOutcomeGLTest,
                         testing::Values(OutcomeCase{"WinOnAStreakOfThree", 2, 1, 3, 1.10f, 2},
                                         OutcomeCase{"WinWithoutAStreak", 1, 0, 0, 1.0f, 2},
                                         OutcomeCase{"DrawEndsTheStreak", 0, 0, 3, 1.0f, 1},
                                         OutcomeCase{"LossAtOne", 0, 3, 4, 1.0f, 0}),
                         [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(CFinishLeagueLayerGLTest, APlayedReturnLegShowsTheRivalsGoalsFirst)
{
    ASSERT_NE(PlayToday(1, 1), nullptr);
    // The rival is the home side of this leg, so 3 are the rival's goals and 2 the player's. The
    // away row keeps that order, while today's 1:1 stays in the home row.
    ASSERT_TRUE(League().RecordResult(Rival(Today()), 0, 3, 2, true, false));
    CFinishLeagueLayer* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(Label(pScreen->GetResults()->GetAwayRow()->GetFirstScore()), "3");
    EXPECT_EQ(Label(pScreen->GetResults()->GetAwayRow()->GetSecondScore()), "2");
    EXPECT_EQ(Label(pScreen->GetResults()->GetHomeRow()->GetFirstScore()), "1");
    EXPECT_EQ(Text(pScreen->GetHeader()->GetLabel("rivalTeamName")), League().GetPlayers()[Rival(Today())].tN);
}

TEST_F(CFinishLeagueLayerGLTest, TheMembersLostPopupFollowsThePrestigeShown)
{
    // Gives the player members to lose; with none, the heavy defeat below could not cost any.
    Player().AddMembers(5000);
    Player().SetMatchesWon(0);
    ASSERT_NE(PlayToday(0, 4), nullptr);
    // Capturing starts after the match is prepared, so that only pushes made from opening the
    // screen onwards are counted.
    CLogCapture log;
    CFinishLeagueLayer* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    // The loss is worked out from the prestige on the screen, streak factor included, and not from
    // the match's raw change.
    const int32_t nLost = Player().GetMembersLostFor(pScreen->GetPrestige(), pScreen->GetWeakerStrength());
    // The equality checks both ways: the popup is pushed when at least one member is lost, and is
    // not pushed when none is.
    EXPECT_EQ(LeagueTest::LogText(log).find("screen: push CMembersLostPopup") != std::string::npos, nLost >= 1)
        << nLost << LeagueTest::LogText(log);
    // Entering again (the popup gone) does not show it twice.
    pScreen->onExit();
    pScreen->onEnter();
    EXPECT_EQ(log.Count("INFO: screen: push CMembersLostPopup"), nLost >= 1 ? 1u : 0u);
}

TEST_F(CFinishLeagueLayerGLTest, WithoutARowTheScreenShowsNothingToGrantAndGrantsNothing)
{
    ASSERT_NE(PlayToday(2, 0), nullptr);
    // The list is handed out read-only, hence the cast. The id is changed only after the match is
    // prepared, which needs the player's pairing; the screen then finds no entry of the player and
    // so no pairing for today.
    const_cast<CLeagueData::TLeaguePlayer&>(League().GetPlayers()[0]).pId = "someone-else";
    CLogCapture log;
    CFinishLeagueLayer* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_FALSE(pScreen->HasPairing());
    EXPECT_EQ(pScreen->GetCoins(), 0);
    EXPECT_EQ(pScreen->GetLeaguePoints(), 0);
    EXPECT_EQ(pScreen->GetPrestige(), 0);
    EXPECT_EQ(Label(pScreen->GetResults()->GetAwayRow()->GetFirstScore()), "-");
    EXPECT_EQ(Label(pScreen->GetResults()->GetAwayRow()->GetSecondScore()), "-");
    EXPECT_NE(LeagueTest::LogText(log).find("CFinishLeagueLayer::Init(): no league match of the player today"),
              std::string::npos);
    const int32_t nCoins = Player().GetCoins();
    const int32_t nPoints = Player().GetLeaguePoints();
    // Finishing must still be possible without a pairing, and must leave the player's coins and
    // league points as they were.
    pScreen->OnFinish();
    Step(0.1f);
    EXPECT_EQ(Player().GetCoins(), nCoins);
    EXPECT_EQ(Player().GetLeaguePoints(), nPoints);
}
} // namespace
