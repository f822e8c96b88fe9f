/*
 * Checks the screen shown after a match: its report list, best and worst players, experience
 * cards, and what Continue opens, reports and counts. The fixture derives from a shared one that
 * prepares a challenge match. A test first shapes that match with incidents, ratings, experience
 * or members, then opens the screen with Open or OpenOver and reads it back through layout member
 * names and the Report text. OpenOver puts another championship over the same match, so the
 * league, event stage and duel variants reuse the preparation. Tests of leaving call OnPlay, run a
 * few frames, then look at the log, the top layer and the recorded metrics.
 */
#include "classes/client/system/AdsMgr.h"
#include "classes/client/system/Notifications.h"
#include "classes/client/view/gui/cards/CCardsLevelUpPopup.h"
#include "classes/client/view/gui/challenge/CChallengeFinsihInfo.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/kit/CFinishEventSlotTitle.h"
#include "classes/client/view/gui/league/CFinishLeagueLayer.h"
#include "classes/client/view/gui/match/CFinishCardXpSlot.h"
#include "classes/client/view/gui/match/CFinishEventSlot.h"
#include "classes/client/view/gui/match/CFinishEventSlotAttendance.h"
#include "classes/client/view/gui/match/CFinishMembersSlot.h"
#include "classes/client/view/gui/match/CMatchFinish.h"
#include "classes/client/view/gui/match/CMatchMainLayer.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/MetricAttributes.h"
#include "classes/common/control/commands/GameCmdFinishDuelMatch.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CDuel.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CEventChallenge.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CLeagueMgr.h"
#include "extensions/GUI/SGControlButton.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/duel/DuelTestSupport.h"
#include "tests/classes/client/view/gui/match/MatchTestSupport.h"

namespace
{
// Counted in frames, at 60 frames a second.
constexpr int kHalfSecond = 30;

// Adds ways to open the screen and to read its list as plain strings. A whole report can then be
// compared in one expectation, order included, instead of row by row.
class CMatchFinishGLTest : public match_test::CMatchGLTest
{
protected:
    // Push gets no championship here, so it has to find one itself; it returns null when there is
    // none. The two frames let the new screen settle. EXPECT is used because gtest's ASSERT needs
    // a void function, so callers must test the pointer again before using it.
    CMatchFinish* Open()
    {
        auto* pScreen = dynamic_cast<CMatchFinish*>(CMatchFinish::Push());
        EXPECT_NE(pScreen, nullptr);
        Frames(2);
        return pScreen;
    }
    // Names the championship outright, which makes the prepared challenge match show as a league,
    // event stage or duel match. It also opens the screen when there is no current match, where
    // Open gets null.
    CMatchFinish* OpenOver(CChampionship* pChampionship)
    {
        CMatchFinish::TMFInitInfo info;
        info.championship = pChampionship;
        auto* pScreen = CityScreens::Push<CMatchFinish>(info);
        EXPECT_NE(pScreen, nullptr);
        Frames(2);
        return pScreen;
    }
    // The report list as text: "# title", "left | right" for an event line, "xp name" for a card.
    static std::vector<std::string> Report(CMatchFinish* pScreen)
    {
        // Rows come out in list order. A row of some other slot type adds no string, so an exact
        // comparison would not notice it.
        std::vector<std::string> rows;
        for (CBaseSGBSlot* pRow : Rows(pScreen->GetList()))
        {
            if (auto* pTitle = dynamic_cast<CFinishEventSlotTitle*>(pRow))
                rows.push_back("# " + Text(pTitle->GetTitle()));
            else if (auto* pLine = dynamic_cast<CFinishEventSlot*>(pRow))
                rows.push_back((pLine->GetLeft()->isVisible() ? Text(pLine->GetLeftLabel()) : "") + " | " +
                               (pLine->GetRight()->isVisible() ? Text(pLine->GetRightLabel()) : ""));
            else if (dynamic_cast<CFinishEventSlotAttendance*>(pRow))
                rows.push_back("attendance");
            else if (dynamic_cast<CFinishMembersSlot*>(pRow))
                rows.push_back("members");
            else if (auto* pCard = dynamic_cast<CFinishCardXpSlot*>(pRow))
                rows.push_back("xp " + Text(pCard->GetNameLabel()));
        }
        return rows;
    }
    // The short name is what the report's event lines print, so expected rows are built from it.
    static std::string Name(const CTeamPlayer* pPlayer) { return pPlayer->GetCardData()->GetShortName(); }
};

// Goals are paired by their order on each side, not by time: the first home goal (12') shares a
// line with the only away goal (45'+2), and the two later home goals stand alone. That makes three
// lines for four goals.
TEST_F(CMatchFinishGLTest, AThreeToOneChallengeListsThreeGoalLinesAndItsIncidents)
{
    const std::vector<CTeamPlayer*> home = Players(true);
    const std::vector<CTeamPlayer*> away = Players(false);
    // Arguments are the kind (0 goal, 1 yellow card, 3 injury), home side or not, the player, the
    // half and the minute within that half. The report turns half and minute into match time: half
    // 2, minute 3 reads 48', half 2, minute 20 reads 65', and minute 47 reads 45'+2 in the first
    // half and 90'+2 in the second.
    AddIncident(0, true, home[9], 1, 12);
    AddIncident(1, false, away[3], 1, 30);
    AddIncident(0, false, away[9], 1, 47);
    AddIncident(0, true, home[8], 2, 3);
    AddIncident(3, true, home[2], 2, 20);
    AddIncident(0, true, home[9], 2, 47);
    // Takes away exactly what the player has, leaving zero members, so the report must come
    // without its members row.
    Player()->AddMembers(-Player()->GetMembers());
    CMatchFinish* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_TRUE(m_log.Contains("INFO: screen: push CMatchFinish"));
    EXPECT_EQ(pScreen->GetKind(), CMatchFinish::kChallenge);
    EXPECT_EQ(Text(pScreen->GetLabel("teamName")), m_pChallenge->GetHomeProfile().teamName);
    EXPECT_EQ(Text(pScreen->GetLabel("rivalName")), m_pChallenge->GetAwayProfile().teamName);
    EXPECT_EQ(std::string(static_cast<sg2d::SGLabelTTF*>(pScreen->GetMember("resultado1_lbl"))->getString()), "3");
    EXPECT_EQ(std::string(static_cast<sg2d::SGLabelTTF*>(pScreen->GetMember("resultado2_lbl"))->getString()), "1");
    // Members 0: no mood row. Goals keep match order on each side; the injury is the only home incident.
    EXPECT_EQ(Report(pScreen), (std::vector<std::string>{"# " + L("##IDS_PARTIDO_ASISTENCIA##"), "attendance",
                                                         "# " + L("##IDS_PARTIDO_GOLES##"),
                                                         Name(home[9]) + " (12') | (45'+2) " + Name(away[9]),
                                                         Name(home[8]) + " (48') | ", Name(home[9]) + " (90'+2) | ",
                                                         "# " + L("##IDS_PARTIDO_INCIDENCIAS##"),
                                                         Name(home[2]) + " (65') | (30') " + Name(away[3])}));
    // Incidents close the report, so the last row is the line that pairs the home injury with the
    // away yellow card.
    auto* pIncident = dynamic_cast<CFinishEventSlot*>(Rows(pScreen->GetList()).back());
    ASSERT_NE(pIncident, nullptr);
    // The flag picks the right-hand, away side of the line: false looks at home[2]'s injury on the
    // left, true at away[3]'s yellow card on the right.
    EXPECT_TRUE(pIncident->GetIcon(false, CFinishEventSlot::kInjury)->isVisible());
    EXPECT_TRUE(pIncident->GetIcon(true, CFinishEventSlot::kYellowCard)->isVisible());
    EXPECT_FALSE(pIncident->GetIcon(true, CFinishEventSlot::kRedCard)->isVisible());
    // A challenge shows the best and worst players, never the experience strip, and may continue at once.
    EXPECT_TRUE(pScreen->GetMember("nodeMejorPeorJugador")->isVisible());
    EXPECT_FALSE(pScreen->GetSelector()->isVisible());
    EXPECT_TRUE(pScreen->GetPlayButton()->isEnabled());
}

// Guards the binding between the layout's names and the screen's members. The other tests reach
// nodes by these names, so a name bound to the wrong node would mislead them.
TEST_F(CMatchFinishGLTest, AnswersEachLayoutMemberByNameAndItsTypedAccessorsAgree)
{
    CMatchFinish* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    const char* const kMembers[] = {"teamName",
                                    "rivalName",
                                    "escudo1",
                                    "escudo2",
                                    "resultado1_lbl",
                                    "resultado2_lbl",
                                    "nodeMejorPeorJugador",
                                    "mejorPartido_lbl",
                                    "peorPartido_lbl",
                                    "avatar1",
                                    "avatar2",
                                    "escudoElMejor",
                                    "escudoElPeor",
                                    "listSelector",
                                    "xpTituloLbl",
                                    "playbtn",
                                    "list",
                                    "headerRed"};
    // Collecting the nodes in a set shows that no two names lead to the same node: the 18 names
    // must give 18 different pointers.
    std::set<sg2d::SGNode*> distinct;
    for (const char* szName : kMembers)
    {
        EXPECT_NE(pScreen->GetMember(szName), nullptr) << szName;
        distinct.insert(pScreen->GetMember(szName));
    }
    EXPECT_EQ(distinct.size(), std::size(kMembers));
    EXPECT_EQ(pScreen->GetMember("list"), pScreen->GetList());
    EXPECT_EQ(pScreen->GetMember("listSelector"), pScreen->GetSelector());
    EXPECT_EQ(pScreen->GetMember("playbtn"), pScreen->GetPlayButton());
    EXPECT_EQ(pScreen->GetMember("avatar1"), pScreen->GetBestSlot());
    EXPECT_EQ(pScreen->GetMember("avatar2"), pScreen->GetWorstSlot());
    for (const char* szLabel : {"teamName", "rivalName", "mejorPartido_lbl", "peorPartido_lbl", "xpTituloLbl"})
        EXPECT_EQ(pScreen->GetLabel(szLabel), pScreen->GetMember(szLabel)) << szLabel;
    // Not a label, and names the layout does not bind.
    EXPECT_EQ(pScreen->GetLabel("escudo1"), nullptr);
    EXPECT_EQ(pScreen->GetMember("escudo3"), nullptr);
    // A null name is accepted and answered with null, like an unknown one.
    EXPECT_EQ(pScreen->GetMember(nullptr), nullptr);
}

TEST_F(CMatchFinishGLTest, AGoallessMatchWithMembersShowsTheMoodRowAndNoEventTitles)
{
    Player()->AddFans(500);
    // Adds the difference to 120, so the result is 120 whatever the fixture started with. The
    // assert below confirms it before the report is read.
    Player()->AddMembers(120 - Player()->GetMembers());
    ASSERT_EQ(Player()->GetMembers(), 120);
    // Makes sure the data changed here belongs to the player the game world holds; otherwise the
    // members would be set on an object the world does not use.
    ASSERT_EQ(CGameWorld::GetPlayer()->GetPlayerData(), Player());
    CMatchFinish* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(Report(pScreen),
              (std::vector<std::string>{"# " + L("##IDS_PARTIDO_ASISTENCIA##"), "attendance", "members"}));
    // Row 0 is the section's title, so the attendance row is at index 1.
    auto* pAttendance = dynamic_cast<CFinishEventSlotAttendance*>(Rows(pScreen->GetList())[1]);
    ASSERT_NE(pAttendance, nullptr);
    EXPECT_TRUE(pAttendance->GetLabel()->isVisible());
    EXPECT_FALSE(pAttendance->GetMoodNode()->isVisible());
}

// One set of ratings and the two players expected from it. The numbers are added to a player's
// match rating and players not listed keep theirs, so a positive number lifts a player above the
// untouched ones and a negative one drops him below them.
struct PickCase
{
    const char* name;
    // Ratings given: {home?, index by ascending card ID, rating}.
    std::vector<std::tuple<bool, int, int>> ratings;
    // Side and index together name a player, with the index counted in Players() of that side.
    bool bestHome;
    int bestIndex;
    bool worstHome;
    int worstIndex;
};

class CMatchFinishPickGLTest : public CMatchFinishGLTest, public ::testing::WithParamInterface<PickCase>
{
};

// Asks PickPlayer directly before opening the screen, so a failure tells a wrong choice apart from
// a right choice shown wrongly. The ratings go in before Open because the slots are read just two
// frames after it.
TEST_P(CMatchFinishPickGLTest, BestAndWorstTiesGoHomeFirstThenToTheLowerCardId)
{
    const PickCase& c = GetParam();
    for (const auto& [bHome, nIndex, nRating] : c.ratings)
        Players(bHome)[static_cast<size_t>(nIndex)]->AddMatchRating(nRating);
    // The second argument chooses the end of the scale: true for the best player, false for the
    // worst.
    EXPECT_EQ(CMatchFinish::PickPlayer(*m_pMatch, true), Players(c.bestHome)[static_cast<size_t>(c.bestIndex)]);
    EXPECT_EQ(CMatchFinish::PickPlayer(*m_pMatch, false), Players(c.worstHome)[static_cast<size_t>(c.worstIndex)]);
    CMatchFinish* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(pScreen->GetBestSlot()->GetCard(), Players(c.bestHome)[static_cast<size_t>(c.bestIndex)]);
    EXPECT_EQ(pScreen->GetWorstSlot()->GetCard(), Players(c.worstHome)[static_cast<size_t>(c.worstIndex)]);
    EXPECT_EQ(Text(pScreen->GetLabel("mejorPartido_lbl")), L("##IDS_FINPARTIDO_MVP##"));
    EXPECT_EQ(pScreen->GetMember("escudoElMejor")->getChildrenCount(), 1u);
    // A holder may have a child that draws nothing, so the crests are also checked for sprites
    // that are really drawn.
    for (const char* szCrest : {"escudo1", "escudo2", "escudoElMejor", "escudoElPeor"})
        EXPECT_GT(match_test::DrawnSprites(pScreen->GetMember(szCrest)), 0) << szCrest;
}

// In the second case home 4 and away 0 both get 5, and home 6 and away 2 both get -3. The home
// player is expected each time although his index is higher, so side counts before card ID. The
// third case lists the higher index first (7 before 3, 5 before 1), so the order in which ratings
// were given cannot pass for the rule.
const PickCase kPickCases[] = {
    {"AllEqualGivesTheFirstHomePlayerBoth", {}, true, 0, true, 0},
    {"AHomePlayerWinsATieWithAnAwayPlayer",
     {{false, 0, 5}, {true, 4, 5}, {false, 2, -3}, {true, 6, -3}},
     true,
     4,
     true,
     6},
    {"TheLowerCardIdWinsATieOnOneSide",
     {{true, 7, 4}, {true, 3, 4}, {false, 5, -2}, {false, 1, -2}},
     true,
     3,
     false,
     1},
    {"StrictlyHigherAwayPlayerWins", {{true, 0, 3}, {false, 8, 4}, {false, 9, -1}}, false, 8, false, 9},
};
// The case's name becomes part of the test's name, so it must be unique in the table and hold just
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Players, CMatchFinishPickGLTest, ::testing::ValuesIn(kPickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CMatchFinishGLTest, SixCardsRevealFourHalfASecondApartThenTwoWithTheLevelUpPopup)
{
    // The league's kind over the prepared match: experience cards instead of best and worst.
    CChampionship* pLeague = &CGameWorld::GetLeagueMgr()->m_league;
    const std::vector<CTeamPlayer*> home = Players(true);
    for (size_t i = 0; i < 6; ++i)
    {
        // The six players get 10, 20, 30, 40, 50 and 60 points.
        const int nGained = 10 * static_cast<int>(i + 1);
        home[i]->AddMatchExperience(nGained);
        // The finish command has credited the card already.
        home[i]->GetCardData()->AddXP(nGained);
    }
    // One card reaches its next level with this match.
    CCardData* pRising = home[0]->GetCardData();
    // Read after the first 10 points were credited, so the loop below has to bring a further
    // level.
    const int nLevelBefore = pRising->GetLevel();
    int nGained = 10;
    // Match experience and card experience grow by the same 100, so the card stays credited with
    // what the match gave. The loop runs at least once, which leaves home[0] with 110 or more,
    // above the 60 of home[5]. The bound on nGained ends the loop if the level never rises.
    while (pRising->GetLevel() == nLevelBefore && nGained < 100000)
    {
        pRising->AddXP(100);
        home[0]->AddMatchExperience(100);
        nGained += 100;
    }
    ASSERT_GT(pRising->GetLevel(), nLevelBefore);
    CMatchFinish* pScreen = OpenOver(pLeague);
    ASSERT_NE(pScreen, nullptr);
    ASSERT_EQ(pScreen->GetCardSlots().size(), 6u);
    // Highest experience first.
    EXPECT_EQ(pScreen->GetCardSlots()[0]->GetCard()->GetCardData(), home[0]->GetCardData());
    // home[5] has 60 points, the most after home[0], and so comes second although he was last to
    // receive any.
    EXPECT_EQ(pScreen->GetCardSlots()[1]->GetCard()->GetCardData(), home[5]->GetCardData());
    EXPECT_EQ(pScreen->GetLevelledUp().count(pRising->GetDefID()), 1u);
    // Fails for a missing selector as well as for a hidden one, without calling isVisible on null.
    EXPECT_FALSE(pScreen->GetSelector() == nullptr || !pScreen->GetSelector()->isVisible());
    EXPECT_FALSE(pScreen->GetMember("nodeMejorPeorJugador")->isVisible());
    EXPECT_FALSE(pScreen->GetPlayButton()->isEnabled());
    std::vector<int> counters;
    // OpenOver has already run two frames, so the samples fall at frames 32, 62, 92, 122 and 152,
    // just past each half second. The button is checked as disabled after the first four; at the
    // fifth the counter goes from 4 to 6 and the button must be enabled.
    for (int i = 0; i < 5; ++i)
    {
        Frames(kHalfSecond);
        counters.push_back(pScreen->GetRevealCounter());
        if (i < 4)
        {
            EXPECT_FALSE(pScreen->GetPlayButton()->isEnabled()) << i;
        }
    }
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_TRUE(pScreen->GetPlayButton()->isEnabled());
    EXPECT_TRUE(m_log.Contains("INFO: screen: push CCardsLevelUpPopup"));
    // The report lists the cards too, by ascending card ID, the levelled-up one with its text.
    const std::vector<std::string> report = Report(pScreen);
    // The section is a title followed by six card rows, so the title is seventh from the end. The
    // assert also keeps size() - 7, an unsigned subtraction, from wrapping on a short report.
    ASSERT_GE(report.size(), 7u);
    EXPECT_EQ(report[report.size() - 7], "# " + L("##IDS_PARTIDO_XP##"));
}

TEST_F(CMatchFinishGLTest, ContinueFromAChallengeHandsOverAndReportsItsMetrics)
{
    // Has to exist before Continue is pressed, so that it records the events sent on leaving.
    match_test::CMetricsLog metrics;
    // A single home goal makes the match a 1-0 win, which the "Won" variable reports as 1 below.
    AddIncident(0, true, Players(true)[9], 1, 10);
    CMatchFinish* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    // Continue takes the finish screen off the scene, so pScreen is not used after this call. The
    // two frames let the next screen come to the top.
    pScreen->OnPlay();
    Frames(2);
    EXPECT_TRUE(m_log.Contains("INFO: screen: pop CMatchFinish"));
    EXPECT_TRUE(m_log.Contains("INFO: screen: push CChallengeFinsihInfo"));
    auto* pResult = dynamic_cast<CChallengeFinsihInfo*>(CGameViewDirector::CurrentGameScene()->GetTopLayer());
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pResult->GetKind(), CChallengeFinsihInfo::kChallenge);
    EXPECT_EQ(Text(pResult->GetLabel("rivalName")), m_pChallenge->GetAwayProfile().teamName);
    const match_test::CMetricsLog::SEvent* pChallenge = metrics.Find("SP Challenge Played");
    ASSERT_NE(pChallenge, nullptr);
    EXPECT_EQ(pChallenge->strParamName, "Challenge");
    EXPECT_EQ(pChallenge->strParamValue, "CH1");
    EXPECT_EQ(pChallenge->variables.at("Won"), 1);
    const match_test::CMetricsLog::SEvent* pPlayed = metrics.Find("Match Played");
    ASSERT_NE(pPlayed, nullptr);
    EXPECT_EQ(pPlayed->strParamName, "challenge");
    EXPECT_EQ(pPlayed->strParamValue, CMatch::GetModeName(m_pMatch->GetPlayMode()));
    // Presence is enough here; the test does not fix the value of the count.
    EXPECT_EQ(pPlayed->variables.count("Sessions Played"), 1u);
}

// An event stage's finish hands over to the challenge result screen for the stage; it sends no challenge
// event, and "invalid" is its kind in "Match Played".
TEST_F(CMatchFinishGLTest, ContinueFromAnEventStageReportsItAsNoChallenge)
{
    CEventData* pEvent = match_test::AddRunningEvent(1800, "rivals");
    ASSERT_NE(pEvent, nullptr);
    CEventChallenge* pStage = CGameWorld::GetChallengeMgr()->MakeEventChallenge(pEvent, 0);
    ASSERT_NE(pStage, nullptr);
    // The stage is made apart from the prepared match, so it is given that match before the screen
    // opens over it.
    pStage->SetMatch(m_pMatch);
    AddIncident(0, true, Players(true)[9], 1, 10);
    match_test::CMetricsLog metrics;
    CMatchFinish* pScreen = OpenOver(pStage);
    ASSERT_NE(pScreen, nullptr);
    pScreen->OnPlay();
    Frames(2);
    EXPECT_TRUE(m_log.Contains("INFO: screen: push CChallengeFinsihInfo"));
    auto* pResult = dynamic_cast<CChallengeFinsihInfo*>(CGameViewDirector::CurrentGameScene()->GetTopLayer());
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pResult->GetKind(), CChallengeFinsihInfo::kEventChallenge);
    // Find gives null for an event that was not recorded.
    EXPECT_EQ(metrics.Find("SP Challenge Played"), nullptr);
    const match_test::CMetricsLog::SEvent* pPlayed = metrics.Find("Match Played");
    ASSERT_NE(pPlayed, nullptr);
    EXPECT_EQ(pPlayed->strParamName, "invalid");
    EXPECT_EQ(pPlayed->strParamValue, CMatch::GetModeName(m_pMatch->GetPlayMode()));
    EXPECT_EQ(pPlayed->variables.count("Sessions Played"), 1u);
}

// A result, an ad rule and what leaving the screen must do to the ad zone and the rating prompt.
struct AdCase
{
    const char* name;
    int nKind; // 0 challenge, 1 league, 3 event stage
    int nHomeGoals;
    int nAwayGoals;
    // The hit that reaches this number shows the ad: with 1 the first finished match does, with 2
    // the first is just counted.
    int nHitsBeforeAd;
    // Zero has two meanings: the count started again after an ad was shown, or no hit was counted
    // at all. bAdShown tells them apart.
    int nHitsAfter; // counted on the match zone once the screen is left
    bool bAdShown;
    int nRateEvents; // significant events given to the rating prompt
};

// Counts the significant events the rating prompt is given.
class CRatingEvents : public Notifications
{
public:
    // The popups do nothing and both questions are answered with yes, so a significant event is
    // the one thing that leaves a trace.
    void ShowAskPermissionPopup() override {}
    void ShowPermissionDeniedPopup() override {}
    void LogRateEvent() override { ++nEvents; }
    bool IsUserNotificationSettingsSupported() override { return true; }
    bool AreNotificationsAllowed() override { return true; }
    int nEvents = 0;
};

// Puts a recording ad service and a counting rating prompt in place of the global ones for the
// length of a test.
class CMatchFinishAdGLTest : public CMatchFinishGLTest, public ::testing::WithParamInterface<AdCase>
{
protected:
    void SetUp() override
    {
        CMatchFinishGLTest::SetUp();
        AdsMgr::SetInstance(&m_ads);
        // A failed assert leaves SetUp at once and gtest then skips the test's body, but TearDown
        // still runs.
        ASSERT_TRUE(m_ads.Init(&m_service));
        // Fixed numbers stand for the player's progress, so it is the hit count that varies
        // between the cases.
        m_ads.SetPlayerProgress([] { return 10; }, [] { return 10; });
        m_ads.SetRuleKind(AdsMgr::ZONE_MATCH, 0);
        m_ads.SetZoneEnabled(AdsMgr::ZONE_MATCH, true);
        Notifications::SetInstance(&m_rating);
    }
    void TearDown() override
    {
        // The global pointers are cleared before m_ads is released and before the fixture destroys
        // the objects, so nothing can reach them through the singletons afterwards.
        Notifications::SetInstance(nullptr);
        AdsMgr::SetInstance(nullptr);
        m_ads.Release();
        CMatchFinishGLTest::TearDown();
    }
    // Declared before m_ads, which is given its address in Init: members are destroyed in reverse
    // order, so the service outlives the manager that uses it.
    match_test::CRecordingAds m_service;
    AdsMgr m_ads;
    CRatingEvents m_rating;
};

// A challenge counts a match ad hit and shows the ad when its rule allows; else a win, and only a win, is a
// significant event for the rating prompt. An event stage does the same; a league match neither.
TEST_P(CMatchFinishAdGLTest, AChallengeCountsAMatchAdHitAndShowsTheAdWhenItsRuleAllows)
{
    const AdCase& c = GetParam();
    m_ads.SetHitsBeforeAd(AdsMgr::ZONE_MATCH, c.nHitsBeforeAd);
    // Home goals fall in the first half and away goals in the second, a minute apart. With both
    // counts zero no incident is added and the match is a goalless draw.
    for (int i = 0; i < c.nHomeGoals; ++i)
        AddIncident(0, true, Players(true)[9], 1, 10 + i);
    for (int i = 0; i < c.nAwayGoals; ++i)
        AddIncident(0, false, Players(false)[9], 2, 10 + i);
    // Kind 0 keeps the fixture's challenge; the other kinds replace it over the same match.
    CChampionship* pChampionship = m_pChallenge;
    if (c.nKind == 1)
        pChampionship = &CGameWorld::GetLeagueMgr()->m_league;
    if (c.nKind == 3)
    {
        CEventData* pEvent = match_test::AddRunningEvent(1800, "rivals");
        ASSERT_NE(pEvent, nullptr);
        CEventChallenge* pStage = CGameWorld::GetChallengeMgr()->MakeEventChallenge(pEvent, 0);
        ASSERT_NE(pStage, nullptr);
        pStage->SetMatch(m_pMatch);
        pChampionship = pStage;
    }
    CMatchFinish* pScreen = OpenOver(pChampionship);
    ASSERT_NE(pScreen, nullptr);
    pScreen->OnPlay();
    Frames(2);
    // Looked up after Continue, when the zone's hit count already reflects the finished match.
    const AdsMgr::SAdRule* pRule = m_ads.FindRule(AdsMgr::ZONE_MATCH);
    ASSERT_NE(pRule, nullptr);
    EXPECT_EQ(c.nHitsAfter, pRule->nHitsCounted);
    // Compares the whole list of shown ads, so a second ad, or one from another zone, fails as
    // well as a missing one.
    EXPECT_EQ(c.bAdShown ? std::vector<std::string>{AdsMgr::kFirstZoneId} : std::vector<std::string>{},
              m_service.shown);
    EXPECT_EQ(c.nRateEvents, m_rating.nEvents);
}

// In the first case the limit is 1: the first hit shows the ad, the count returns to 0 and the win
// logs no rating event. In the second the limit is 2: the count stays at 1, no ad comes and the
// 2-1 win logs one event. The sixth is a goalless draw that still shows the ad, so the result
// plays no part in that. The last has a limit of 1 too, yet the league counts no hit.
const AdCase kAdCases[] = {
    {"AWinWhoseFirstHitAllowsTheAdShowsItAndNoRating", 0, 1, 0, 1, 0, true, 0},
    {"AWinShortOfTheRuleShowsNoAdAndLogsTheRatingEvent", 0, 2, 1, 2, 1, false, 1},
    {"ADrawShortOfTheRuleLogsNoRatingEvent", 0, 1, 1, 2, 1, false, 0},
    {"ALossShortOfTheRuleLogsNoRatingEvent", 0, 0, 2, 2, 1, false, 0},
    {"AnEventStageWinShortOfTheRuleLogsTheRatingEvent", 3, 1, 0, 2, 1, false, 1},
    {"AnEventStageWhoseFirstHitAllowsTheAdShowsIt", 3, 0, 0, 1, 0, true, 0},
    {"ALeagueWinLeavesTheZoneAndTheRatingAlone", 1, 2, 0, 1, 0, false, 0},
};
INSTANTIATE_TEST_SUITE_P(Ads, CMatchFinishAdGLTest, ::testing::ValuesIn(kAdCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CMatchFinishGLTest, ContinueFromALeagueOpensItsResultAndSendsTheLeagueEvent)
{
    match_test::CMetricsLog metrics;
    CMatchFinish* pScreen = OpenOver(&CGameWorld::GetLeagueMgr()->m_league);
    ASSERT_NE(pScreen, nullptr);
    pScreen->OnPlay();
    Frames(2);
    EXPECT_TRUE(m_log.Contains("INFO: screen: push CFinishLeagueLayer"));
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    ASSERT_NE(pScene, nullptr);
    EXPECT_NE(dynamic_cast<CFinishLeagueLayer*>(pScene->GetTopLayer()), nullptr);
    const match_test::CMetricsLog::SEvent* pLeague = metrics.Find("League Game Played");
    ASSERT_NE(pLeague, nullptr);
    // The stadium's level is the event's parameter, the sessions and the account its variables.
    EXPECT_EQ(pLeague->strParamName, "Stadium Level");
    // The expected text comes from the same metric function, so the test follows whatever stadium
    // the prepared player has.
    EXPECT_EQ(pLeague->strParamValue, std::to_string(MetricAttributes::GetMetricStadiumLevel()));
    EXPECT_EQ(pLeague->variables.count("Stadium Level"), 0u);
    for (const char* szName : {"Sessions Played", "TBX Account"})
        EXPECT_EQ(pLeague->variables.count(szName), 1u) << szName;
    EXPECT_EQ(metrics.Find("SP Challenge Played"), nullptr);
    ASSERT_NE(metrics.Find("Match Played"), nullptr);
    EXPECT_EQ(metrics.Find("Match Played")->strParamName, "league");
}

// A duel's finish: its result goes once, under the sending wait popup.
class CMatchFinishDuelGLTest : public CMatchFinishGLTest
{
protected:
    void SetUp() override
    {
        CMatchFinishGLTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the duel would be built on a world that was not prepared.
        if (HasFatalFailure())
            return;
        // A started list duel of the shipped definition.
        CDuelMgrData* pBook = CGameWorld::GetDuelMgr()->GetDuelMgrData();
        // The duel is built in steps that depend on each other: a pending record is added to the
        // book, started by its data ID, and then its definition and data go into the CDuel.
        CDuelData::TDDInitInfo info;
        info.defID = 1900;
        info.type = CDuelData::kTypeList;
        info.rivalUserID = "rival-1";
        info.rivalUserDataID = "rival-1-main";
        info.rivalQuality = 30;
        CDuelData* pRecord = pBook->AddPendingDuel(info);
        ASSERT_NE(pRecord, nullptr);
        ASSERT_TRUE(pBook->StartDuel(pRecord->GetDataID()));
        CDuel::TInitInfo duel;
        duel.def = pRecord->GetDef();
        duel.data = pRecord;
        duel.rivalNick = "Rival Nick";
        duel.rivalProfile.teamName = "Rival FC";
        // Create hands over a raw pointer, which m_pDuel owns from here on.
        m_pDuel.reset(CDuel::Create(duel));
        ASSERT_NE(m_pDuel, nullptr);
        ASSERT_NE(m_pDuel->GetChampionshipDef(), nullptr);
        m_pDuel->SetMatch(m_pMatch);
    }
    static bool WaitPopupStacked()
    {
        CGameScene* pScene = CGameViewDirector::CurrentGameScene();
        // Walks the stack from the top down, because the wait popup may lie under another layer.
        for (CSceneLayer* pLayer = pScene->GetTopLayer(); pLayer != nullptr; pLayer = pScene->GetLayerBelow(pLayer))
            if (dynamic_cast<CWaitPopup*>(pLayer) != nullptr)
                return true;
        return false;
    }
    static CErrorPopup* ShownError()
    {
        // The error popup hangs on the scene's overlay node, not in the layer stack, so the walk
        // used for the wait popup would miss it. Returns the first one found, or null when there
        // is no overlay or no popup on it.
        sg2d::SGNode* pOverlay = CGameViewDirector::CurrentGameScene()->GetOverlayNode();
        for (unsigned i = 0; pOverlay != nullptr && i < pOverlay->getChildrenCount(); ++i)
            if (auto* pPopup = dynamic_cast<CErrorPopup*>(pOverlay->getChildren()->objectAtIndex(i)))
                return pPopup;
        return nullptr;
    }

    // Outlives the screens, which point at it until the scene goes.
    std::unique_ptr<CDuel> m_pDuel;
};

// A result the back end refuses: the wait popup goes, the error shows over the finish screen, which stays and still
// leads to the duel's result screen.
TEST_F(CMatchFinishDuelGLTest, ARefusedResultShowsTheErrorAndTheScreenStillLeadsOn)
{
    // Set up before the screen opens, since the duel's result is sent without any press on
    // Continue.
    duel_test::TCommandRefused<CGameCmdFinishDuelMatch> refused;
    match_test::CMetricsLog metrics;
    CMatchFinish* pScreen = OpenOver(m_pDuel.get());
    ASSERT_NE(pScreen, nullptr);
    Frames(10);
    EXPECT_EQ(1, refused.GetRefused());
    // Equal numbers of pushes and pops show that each wait popup opened was also closed.
    EXPECT_EQ(LinesWith("screen: push CWaitPopup").size(), LinesWith("screen: pop CWaitPopup").size());
    EXPECT_FALSE(WaitPopupStacked());
    CErrorPopup* pError = ShownError();
    ASSERT_NE(pError, nullptr);
    // With the error on the overlay, the finish screen is still the top layer.
    EXPECT_EQ(pScreen, CGameViewDirector::CurrentGameScene()->GetTopLayer());
    pError->OnAccept();
    Frames(10);
    // Still one: accepting the error does not send the result a second time.
    EXPECT_EQ(1, refused.GetRefused());
    pScreen->OnPlay();
    Frames(2);
    EXPECT_TRUE(m_log.Contains("INFO: screen: pop CMatchFinish"));
    EXPECT_TRUE(m_log.Contains("INFO: screen: push CDuelFinishLayer"));
    ASSERT_NE(metrics.Find("Match Played"), nullptr);
    EXPECT_EQ(metrics.Find("Match Played")->strParamName, "duel");
    EXPECT_EQ(metrics.Find("SP Challenge Played"), nullptr);
}

class CMatchFinishNoMatchGLTest : public CMatchFinishGLTest
{
protected:
    // Tells the base fixture to leave the world without a current match; m_pChallenge is still
    // there to open the screen over.
    bool PreparesMatch() const override { return false; }
};

TEST_F(CMatchFinishNoMatchGLTest, WithoutACurrentMatchOnlyTheNamesAndCrestsShow)
{
    ASSERT_EQ(CGameWorld::GetMatchMgr()->GetMatch(), nullptr);
    // With no match there is no championship to find, so Push refuses and returns null. Giving the
    // championship through OpenOver still opens the screen, with the parts that need a match left
    // empty or hidden.
    EXPECT_EQ(CMatchFinish::Push(), nullptr);
    EXPECT_TRUE(m_log.Contains("WARN: CMatchFinish::Push(): no championship to show"));
    CMatchFinish* pScreen = OpenOver(m_pChallenge);
    ASSERT_NE(pScreen, nullptr);
    EXPECT_TRUE(m_log.Contains("WARN: CMatchFinish::Init(): no current match: names and crests only"));
    EXPECT_EQ(Text(pScreen->GetLabel("teamName")), m_pChallenge->GetHomeProfile().teamName);
    EXPECT_EQ(pScreen->GetMember("escudo1")->getChildrenCount(), 1u);
    EXPECT_TRUE(Rows(pScreen->GetList()).empty());
    EXPECT_FALSE(pScreen->GetMember("nodeMejorPeorJugador")->isVisible());
    EXPECT_FALSE(pScreen->GetSelector()->isVisible());
}
} // namespace
