/*
 * Checks the popup that counts a season's league points onto a bar between the relegation line and
 * the next division, and then leaves the league through its button. The player's points must be
 * set before the popup is made, because it takes its starting number and its bar from them. The
 * counting tests call update by hand, so they set the frame length themselves, while the exit
 * tests step the whole scene. The count is a preview that leaves the player's points alone;
 * granting them belongs to the exit that OnPlay starts.
 */
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/league/CFinishLeaguePointsPopup.h"
#include "classes/client/view/gui/league/CFinishLeaguePopup.h"
#include "classes/client/view/gui/league/LeaguePointsBar.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/league/LeagueScreensTestSupport.h"

namespace
{
using league_test::CLeagueScreenGLTest;

// The count run to its end by frames of the given length, the pause first.
void RunCount(CFinishLeaguePointsPopup* pPopup, float fDt)
{
    // Progress counts only once the pause is over, so both conditions are needed to stop. The
    // limit of 400 frames, about 13 seconds at 1/30, ends the loop for a popup that never gets
    // there, and the caller's checks then fail.
    for (int i = 0; i < 400 && !(pPopup->IsCounting() && pPopup->GetProgress() >= 1.0f); ++i)
        pPopup->update(fDt);
}

// The six-club (bronze) division: its bar runs from 400 to 1000, the diamond's threshold; places give 30, 20, 10,
// 0, -10 and -20. The basic division has no relegation and no division above in the fixture; the diamond one has
// no ranking entry ahead.
struct CountCase
{
    const char* name;
    int32_t division;
    // Counted from zero: 0 is the champion, and 5 the last of six clubs.
    int position;
    // The player's league points before the season's reward.
    int32_t points;
    // Points plus the reward of the place, never below zero.
    int32_t shownAtEnd;
    // Name of the timeline played for a change of division; empty, not null, when the division
    // stays.
    const char* change;
    const char* division_name; // the division label after the count
    const char* message;       // the up or down message; null: the caption stays
};

class CFinishLeaguePointsCountGLTest : public CLeagueScreenGLTest, public testing::WithParamInterface<CountCase>
{
protected:
    // Both overrides follow the case's division, so one fixture serves the basic, the six-club and
    // the top division.
    bool Running() const override { return GetParam().division == LeagueTest::kDivision; }
    int32_t Division() const override { return GetParam().division; }
};

TEST_P(CFinishLeaguePointsCountGLTest, CountsTheSeasonOntoTheBar)
{
    const CountCase& c = GetParam();
    // Points can only be added, so the difference to the present number is added to land exactly
    // on the case's value.
    Player().AddLeaguePoints(c.points - Player().GetLeaguePoints());
    CLogCapture log;
    CFinishLeaguePointsPopup::TFLPInitInfo info;
    info.position = c.position;
    auto* pPopup = MakeSlot<CFinishLeaguePointsPopup>(TLayoutClassName<CFinishLeaguePointsPopup>::kName, info);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Text(pPopup->GetLabel("SGLabelPuntos")), std::to_string(c.points));
    RunCount(pPopup, 1.0f / 30);
    EXPECT_EQ(pPopup->GetShownPoints(), c.shownAtEnd);
    EXPECT_EQ(Text(pPopup->GetLabel("SGLabelPuntos")), std::to_string(c.shownAtEnd));
    // Compared as text, so a null pointer would fail against the empty name: the popup has to
    // return an empty string when nothing changes.
    EXPECT_STREQ(pPopup->GetChangeTimeline(), c.change);
    EXPECT_EQ(pPopup->IsDivisionChanged(), std::string(c.change) != "");
    EXPECT_EQ(Text(pPopup->GetLabel("SGLabeLigaActual")), L(c.division_name));
    // The message and the reward caption take turns: exactly one of them is visible after the
    // count.
    EXPECT_EQ(pPopup->GetLabel("SGLabelEnhorabuena")->isVisible(), c.message != nullptr);
    EXPECT_EQ(pPopup->GetLabel("SGLabelRecompensa")->isVisible(), c.message == nullptr);
    if (c.message != nullptr)
    {
        EXPECT_EQ(Text(pPopup->GetLabel("SGLabelEnhorabuena")), L(c.message));
    }
    // Counting ends the update and previews only: the points are granted by the exit.
    EXPECT_EQ(Player().GetLeaguePoints(), c.points);
}

// With the bar from 400 to 1000, 990 + 30 = 1020 passes the upper end and promotes, while 410 - 20
// = 390 drops under the lower one and relegates. 10 - 20 would be negative and is held at 0. The
// last two cases reach the ends of the ladder, where the points still move, 1 to 0 and 1000 to
// 1050, but no timeline plays and the caption stays.
INSTANTIATE_TEST_SUITE_P(
    Seasons, CFinishLeaguePointsCountGLTest,
    testing::Values(CountCase{"RewardZeroLeavesThePoints", league_test::kSixClubs, 3, 700, 700, "",
                              "##IDS_LEAGUE_RESULTS_LEAGUE_BRONZE##", nullptr},
                    CountCase{"ChampionsArePromoted", league_test::kSixClubs, 0, 990, 1020, "ligaSubir",
                              "##IDS_LEAGUE_RESULTS_LEAGUE_SILVER##", "##IDS_LEAGUE_RESULTS_UP##"},
                    CountCase{"LastPlaceFallsToTheRelegationLine", league_test::kSixClubs, 5, 410, 390, "ligaBajar",
                              "##IDS_LEAGUE_RESULTS_LEAGUE_BASIC##", "##IDS_LEAGUE_RESULTS_DOWN##"},
                    CountCase{"APenaltyBeyondThePointsStopsAtZero", league_test::kSixClubs, 5, 10, 0, "ligaBajar",
                              "##IDS_LEAGUE_RESULTS_LEAGUE_BASIC##", "##IDS_LEAGUE_RESULTS_DOWN##"},
                    CountCase{"TheBasicDivisionHasNoRelegation", LeagueTest::kDivision, 3, 1, 0, "",
                              "##IDS_LEAGUE_RESULTS_LEAGUE_BASIC##", nullptr},
                    CountCase{"TheTopDivisionHasNoPromotion", league_test::kTopDivision, 0, 1000, 1050, "",
                              "##IDS_LEAGUE_RESULTS_LEAGUE_DIAMOND##", nullptr}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

class CFinishLeaguePointsPopupGLTest : public CLeagueScreenGLTest
{
protected:
    int32_t Division() const override { return m_nDivision; }
    bool Running() const override { return m_nDivision == LeagueTest::kDivision; }
    CFinishLeaguePointsPopup* Make(int nPosition)
    {
        CFinishLeaguePointsPopup::TFLPInitInfo info;
        info.position = nPosition;
        return MakeSlot<CFinishLeaguePointsPopup>(TLayoutClassName<CFinishLeaguePointsPopup>::kName, info);
    }
    // Read by both overrides above; the six-club division is used unless a derived fixture
    // overrides them.
    int32_t m_nDivision = league_test::kSixClubs;
};

TEST_F(CFinishLeaguePointsPopupGLTest, TheBarRunsFromTheRelegationLineToTheNextDivisionWithItsRedShareCapped)
{
    // 700 lies half way between 400 and 1000, which is why the marker is expected at half the
    // bar's length.
    Player().AddLeaguePoints(700 - Player().GetLeaguePoints());
    CFinishLeaguePointsPopup* pPopup = Make(2);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetMinimum(), 400);
    EXPECT_EQ(pPopup->GetMaximum(), 1000);
    EXPECT_EQ(Text(pPopup->GetLabel("SGLabelPuntosMin")), "400");
    EXPECT_EQ(Text(pPopup->GetLabel("SGLabelPuntosMax")), "1000");
    const CLeagueDef* pBasic = CGameContentMgr::GetInstance()->GetLeagueDef(LeagueTest::kDivision);
    ASSERT_NE(pBasic, nullptr);
    EXPECT_EQ(Text(pPopup->GetLabel("SGLabelCopaIzq")), L(pBasic->GetName().c_str()));
    // Place 2 belongs to the upper half of six clubs, so the node for the first places shows and
    // the one for the last places is hidden.
    EXPECT_TRUE(pPopup->GetNode("SGNodePrimeros")->isVisible());
    EXPECT_FALSE(pPopup->GetNode("SGNodeUltimos")->isVisible());
    // 100 relegation points of a 600-point bar: a sixth of it, under the cap; the marker half way along.
    auto* pRed = static_cast<sg2d::extension::SGScale9Sprite*>(pPopup->GetNode("SGSpriteRedScale"));
    auto* pGreen = static_cast<sg2d::extension::SGScale9Sprite*>(pPopup->GetNode("SGSpriteGreenScale"));
    float fLeft = 0.0f;
    float fLength = 0.0f;
    // The left edge and the length are measured from the two sprites, so the expected widths are
    // shares of the real layout and not fixed numbers.
    LeaguePointsBar::Measure(pRed, pGreen, fLeft, fLength);
    // With a length of zero the width checks below would compare zero with zero and prove nothing.
    ASSERT_GT(fLength, 0.0f);
    EXPECT_NEAR(pPopup->GetRedWidth(), fLength / 6.0f, 0.01f);
    EXPECT_NEAR(pGreen->getContentSize().width, fLength * 5.0f / 6.0f, 0.01f);
    EXPECT_NEAR(pPopup->GetMarkerX(), fLeft + fLength * 0.5f, 0.01f);
    // Icons by type: the basic division below, bronze, then silver and gold above.
    EXPECT_EQ(pPopup->GetNode("nodeIzqNueva")->getChildrenCount(), 0u);
    for (const char* szNode : {"nodeIzq", "nodeTop", "nodeDer", "nodeDerNueva"})
        EXPECT_EQ(pPopup->GetNode(szNode)->getChildrenCount(), 1u) << szNode;
}

TEST_F(CFinishLeaguePointsPopupGLTest, ALongFrameAdvancesTheCountByAFixedStep)
{
    CFinishLeaguePointsPopup* pPopup = Make(0);
    ASSERT_NE(pPopup, nullptr);
    // Gets through the pause before the count; ten updates are the limit, so a pause that never
    // ends fails the next assertion.
    for (int i = 0; i < 10 && !pPopup->IsCounting(); ++i)
        pPopup->update(0.5f);
    ASSERT_TRUE(pPopup->IsCounting());
    // The frame that ends the pause does not pass its remaining time on: the count starts at zero.
    EXPECT_FLOAT_EQ(pPopup->GetProgress(), 0.0f);
    pPopup->update(0.5f);
    EXPECT_FLOAT_EQ(pPopup->GetProgress(), CFinishLeaguePointsPopup::kLongFrameStep);
    // A short frame advances by its time: 0.1 seconds make 0.05, so the full count takes two
    // seconds. At that rate the half-second frame before would have made 0.25; it gets the fixed
    // step instead.
    pPopup->update(0.1f);
    EXPECT_FLOAT_EQ(pPopup->GetProgress(), CFinishLeaguePointsPopup::kLongFrameStep + 0.05f);
}

// Puts the inherited helpers into the top division, ignoring m_nDivision.
class CFinishLeagueTopDivisionGLTest : public CFinishLeaguePointsPopupGLTest
{
protected:
    int32_t Division() const override { return league_test::kTopDivision; }
    bool Running() const override { return false; }
};

TEST_F(CFinishLeagueTopDivisionGLTest, WithoutARankingTheBarEndsAtThePointsWithItsRedCapAndNoCrest)
{
    Player().AddLeaguePoints(1200 - Player().GetLeaguePoints());
    CLogCapture log;
    CFinishLeaguePointsPopup* pPopup = Make(7);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetMinimum(), 100);
    // With nobody ahead in a ranking there is no target to run to, so the player's own 1200 points
    // become the end of the bar.
    EXPECT_EQ(pPopup->GetMaximum(), 1200);
    EXPECT_EQ(Text(pPopup->GetLabel("SGLabelCopaDer")), GameUtils::ToUpper(L("##IDS_RANK_HEADER##")));
    EXPECT_EQ(pPopup->GetNode("nodeDer")->getChildrenCount(), 0u);
    EXPECT_EQ(pPopup->GetNode("nodeTop")->getChildrenCount(), 1u);
    EXPECT_NE(LeagueTest::LogText(log).find("no ranking entry ahead of 1200 points"), std::string::npos);
    // The relegation zone of 900 points takes its cap of the bar.
    auto* pRed = static_cast<sg2d::extension::SGScale9Sprite*>(pPopup->GetNode("SGSpriteRedScale"));
    auto* pGreen = static_cast<sg2d::extension::SGScale9Sprite*>(pPopup->GetNode("SGSpriteGreenScale"));
    float fLeft = 0.0f;
    float fLength = 0.0f;
    LeaguePointsBar::Measure(pRed, pGreen, fLeft, fLength);
    // 900 of the bar's 1100 points, from 100 to 1200, would be about 82 percent; the red part is
    // held at the largest share allowed.
    EXPECT_NEAR(pPopup->GetRedWidth(), fLength * LeaguePointsBar::kMaxRedShare, 0.01f);
}

TEST_F(CFinishLeaguePointsPopupGLTest, AFailedExitShowsTheErrorAndLetsThePlayerTryAgain)
{
    // Show puts the popup on the city's stack, unlike Make, so the test can see whether it is
    // still the top layer after a failed exit.
    CFinishLeaguePointsPopup* pPopup = CFinishLeaguePointsPopup::Show(3);
    ASSERT_NE(pPopup, nullptr);
    Step(0.2f);
    ASSERT_EQ(m_pCity->GetTopLayer(), pPopup);
    // Without a league ID the exit is refused.
    Player().SetLeagueID("");
    CLogCapture log;
    pPopup->OnPlay();
    Step(0.1f);
    ASSERT_NE(ErrorPopup(), nullptr);
    EXPECT_TRUE(pPopup->GetAcceptButton()->isEnabled());
    EXPECT_EQ(m_pCity->GetTopLayer(), pPopup);
    // The button works again: a second press runs the exit again (the offline record cannot be written, so it
    // fails once more and the popup stays with the button enabled).
    Player().SetLeagueID("league-1");
    pPopup->OnPlay();
    Step(0.5f);
    // One message for each press: the second shows that the button really ran the exit again and
    // was not merely enabled.
    EXPECT_EQ(log.CountContaining("CFinishLeaguePointsPopup::OnExited(): the league could not be left"), 2u)
        << LeagueTest::LogText(log);
    EXPECT_EQ(m_pCity->GetTopLayer(), pPopup);
    EXPECT_TRUE(pPopup->GetAcceptButton()->isEnabled());
}

TEST_F(CFinishLeaguePointsPopupGLTest, AnExitAlreadyRunningFailsAtOnceWithTheError)
{
    CFinishLeaguePointsPopup* pPopup = Make(3);
    ASSERT_NE(pPopup, nullptr);
    // An exit still running (the offline one ends at once: its road is held open by hand).
    CKeloLatentResult& exit = CGameWorld::GetLeagueMgr()->m_league.GetExitResult();
    // The exit result belongs to the league and is shared by its callers. Reset and then started,
    // it stays pending, which is what an exit under way looks like to OnPlay.
    exit.Reset();
    ASSERT_TRUE(exit.Start());
    pPopup->OnPlay();
    // No step lies between the press and this check: the refusal has to show its error within
    // OnPlay itself.
    EXPECT_NE(ErrorPopup(), nullptr);
    EXPECT_TRUE(pPopup->GetAcceptButton()->isEnabled());
    // Ends the result started by hand, so that it is not left pending when the fixture is torn
    // down.
    exit.Complete(false, 0);
}

TEST_F(CFinishLeaguePointsPopupGLTest, TheFinishedPopupOpensItWithTheSamePlace)
{
    CFinishLeaguePopup::TLPInitInfo info;
    info.position = 4;
    auto* pEnd = MakeSlot<CFinishLeaguePopup>(TLayoutClassName<CFinishLeaguePopup>::kName, info);
    ASSERT_NE(pEnd, nullptr);
    CLogCapture log;
    // Pressing play on the first popup has to hand its place on to the points popup, which becomes
    // the top layer.
    pEnd->OnPlay();
    Step(0.2f);
    auto* pPoints = dynamic_cast<CFinishLeaguePointsPopup*>(m_pCity->GetTopLayer());
    ASSERT_NE(pPoints, nullptr) << LeagueTest::LogText(log);
    // Place 4 is the fifth of six, and the fifth reward in 30, 20, 10, 0, -10, -20 is -10. A place
    // lost on the way would read as 0 and give 30.
    EXPECT_EQ(pPoints->GetReward(), -10);
    EXPECT_TRUE(pPoints->GetNode("SGNodeUltimos")->isVisible());
}
} // namespace
