/*
 * Plays a challenge's match to a chosen score, opens the result screen on it and checks what the
 * screen shows, in which order it reveals it and what it pays. Play prepares a match through the
 * match manager, writes the score into it and reports it finished. Open then pushes the screen,
 * and the tests run frames to follow the reveal or press finish to leave. Opening already pays, so
 * balances have to be read between Play and Open. A derived fixture takes an event stage through
 * the same flow with a match borrowed from an ordinary challenge.
 */
#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/CJson.h"
#include "classes/client/view/gui/building/CMembersLostPopup.h"
#include "classes/client/view/gui/challenge/CChallengeCompletedEffect.h"
#include "classes/client/view/gui/challenge/CChallengeFinsihInfo.h"
#include "classes/client/view/gui/challenge/CRewardStarsSlot.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/widgets/CRewardSlot.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CEventChallengeDef.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/data/championship/CChallengeEpData.h"
#include "classes/common/data/championship/CChallengeMgrData.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CChallenge.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CEventChallenge.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"
#include "tests/classes/client/view/gui/match/MatchTestSupport.h"
#include "tests/support/ScreenChecks.h"

using ScreenChecks::Shown;

namespace
{
// The episode that Record searches, so the challenges played below have to belong to it.
constexpr int32_t kEpisode = 760;
// Won by a goal of difference; stars: two goals scored (500 coins, 20 XP), none conceded (2 premium, 30 XP), no
// line-up change (1 ticket, 40 XP).
constexpr int32_t kByOneGoal = 700;
// Won with two goals scored at least.
constexpr int32_t kTwoGoals = 701;

// A fresh game in its city whose first episode is open; the tests play a challenge's match to a score and open
// its result screen as the finish screen does.
class CChallengeFinsihInfoGLTest : public city_test::CCityGLTest
{
protected:
    // A fatal failure in the base's set-up only leaves that function, so it is checked here before
    // the city's data is used. Unlocking the whole episode lets a test play either challenge
    // without earning it first.
    void SetUp() override
    {
        city_test::CCityGLTest::SetUp();
        if (HasFatalFailure())
            return;
        m_pEpisode = CityLookup::Challenges()->GetEpisodeData(kEpisode);
        ASSERT_NE(m_pEpisode, nullptr);
        m_pEpisode->UnlockAllChallenges();
        m_closed.Connect(CChallengeFinsihInfo::OnClosed, this, &CChallengeFinsihInfoGLTest::OnClosed);
    }
    // The listener is cut before the base takes the city down, so a close announced during that
    // step no longer reaches the fixture.
    void TearDown() override
    {
        m_closed.Disconnect();
        city_test::CCityGLTest::TearDown();
    }
    // The pointers are kept for counting and comparing only. A layer may be gone after its close,
    // so they must not be dereferenced.
    void OnClosed(CSceneLayer* pLayer) { m_closedWith.push_back(pLayer); }

    CChallengeData* Record(int32_t nChallenge) const { return m_pEpisode->GetChallengeData(nChallenge); }

    // The challenge's match prepared, ended on the score without line-up change and stored as the match's end
    // stores it.
    CChallenge* Play(int32_t nChallenge, int nHome, int nAway, int32_t nPrestige = 0)
    {
        // ASSERT cannot be used in a function that returns a value, so failures are recorded with
        // EXPECT and null is returned; callers assert on the result.
        CChallenge* pChallenge = CGameWorld::GetChallengeMgr()->GetChallenge(Record(nChallenge));
        EXPECT_NE(pChallenge, nullptr);
        if (pChallenge == nullptr)
            return nullptr;
        TKeloLatentResult<CMatch*>* pPrepare = CGameWorld::GetMatchMgr()->PrepareMatch(pChallenge);
        // Preparing takes frames to complete. The match is fetched from the manager only once the
        // result reports ready.
        EXPECT_TRUE(RunUntil([pPrepare] { return pPrepare->IsReady(); }));
        CMatch* pMatch = CGameWorld::GetMatchMgr()->GetMatch();
        EXPECT_NE(pMatch, nullptr);
        if (pMatch == nullptr || pMatch->GetMatchData() == nullptr)
            return nullptr;
        pChallenge->SetMatch(pMatch);
        // The score goes into the match's statistics here and into its stored result below. Both
        // have to agree, or the code that reads one would see another match than the code that
        // reads the other.
        pMatch->GetStats().homeGoals = nHome;
        pMatch->GetStats().awayGoals = nAway;
        TMatchResult result;
        result.prestige = nPrestige;
        result.homeGoals = nHome;
        result.awayGoals = nAway;
        pMatch->GetMatchData()->SetResult(result);
        // Comes after the statistics and the result are filled in, so that the challenge finds the
        // final score when it takes over the outcome.
        pChallenge->OnMatchFinished(pMatch);
        Frames(2);
        return pChallenge;
    }
    // Runs no frames itself, so a test can look at the screen as it stands at its opening, before
    // the reveal moves on.
    static CChallengeFinsihInfo* Open(CChampionship* pChampionship)
    {
        CChallengeFinsihInfo::TCFInitInfo info;
        info.championship = pChampionship;
        return CityScreens::Push<CChallengeFinsihInfo>(info);
    }
    // Runs the frames, noting each timeline of the screen as it starts.
    std::vector<std::string> Run(CChallengeFinsihInfo* pScreen, int nFrames)
    {
        std::vector<std::string> started;
        for (int i = 0; i < nFrames; ++i)
        {
            // The name is read before each frame, so a timeline already playing at the call is
            // noted too. Empty names are skipped and repeats of the last entry dropped: "",
            // "estrella2", "estrella2", "", "estrella3" gives two entries. A timeline that plays
            // twice in a row therefore counts once.
            const std::string& strNow = pScreen->GetCurrentTimeline();
            if (!strNow.empty() && (started.empty() || started.back() != strNow))
                started.push_back(strNow);
            Frames(1);
        }
        return started;
    }
    // Counts over the whole test, since the fixture does not clear the recorded sounds in between;
    // a count of 1 means the sound has played once since the start.
    int Played(const char* szEffect) const
    {
        return static_cast<int>(std::count(m_sound.played.begin(), m_sound.played.end(), std::string(szEffect)));
    }
    static std::string L(const char* szKey) { return IGameLocalization::Get().Localize(szKey); }
    // A missing label gives a text that matches no expected one, so the check fails with a
    // readable message instead of crashing on null.
    static std::string Text(CShadowLabel* pLabel)
    {
        return pLabel != nullptr ? pLabel->GetMainLabel()->getString() : "<none>";
    }
    static int StarsShown(CChallengeFinsihInfo* pScreen)
    {
        int nShown = 0;
        for (int i = 0; i < CChallengeFinsihInfo::kRows; ++i)
            nShown += Shown(pScreen->GetStar(i)) ? 1 : 0;
        return nShown;
    }
    // Results are numbered 2 for a win, 1 for a draw and anything else for a loss. The win's 2 is
    // also what the reward's matchResult holds.
    static int PlayerDefXP(int nResult)
    {
        const CPlayerDef* pDef = CGameContentMgr::GetInstance()->GetPlayerDef();
        return nResult == 2   ? pDef->GetMatchWinReward()
               : nResult == 1 ? pDef->GetMatchDrawReward()
                              : pDef->GetMatchLoseReward();
    }
    // A screen can be on top while its transition still runs or another request waits, so tests
    // that go on pressing buttons wait for this as well as for the top layer.
    static bool IsSettled() { return !City()->HasPendingRequests() && !City()->IsTransitionRunning(); }
    // Null when the top layer is of another type, which lets the tests use it both as a check and
    // as a condition to wait for.
    template <class T> T* Top() const { return dynamic_cast<T*>(City()->GetTopLayer()); }

    city_test::CRecordingSound m_sound;
    CChallengeEpData* m_pEpisode = nullptr;
    TEventListener<CSceneLayer*> m_closed;
    std::vector<CSceneLayer*> m_closedWith;
};

TEST_F(CChallengeFinsihInfoGLTest, AWinShowsTeamsScoreAndTheRewardsItComputes)
{
    // A prestige of 12 is passed so that the second reward row has a number of its own to look
    // for.
    CChallenge* pChallenge = Play(kByOneGoal, 1, 0, 12);
    ASSERT_NE(pChallenge, nullptr);
    CChallengeFinsihInfo* pScreen = Open(pChallenge);
    ASSERT_NE(pScreen, nullptr);
    Frames(2);
    EXPECT_EQ(pScreen, Top<CChallengeFinsihInfo>());
    EXPECT_EQ(1u, LinesWith("screen: push CChallengeFinsihInfo").size());
    EXPECT_EQ(pChallenge->GetHomeProfile().teamName, Text(pScreen->GetLabel("teamName")));
    EXPECT_EQ(pChallenge->GetAwayProfile().teamName, Text(pScreen->GetLabel("rivalName")));
    EXPECT_EQ("1", Text(pScreen->GetLabel("resultado1_lbl")));
    EXPECT_EQ("0", Text(pScreen->GetLabel("resultado2_lbl")));
    EXPECT_EQ(":", Text(pScreen->GetLabel("dospuntos")));
    EXPECT_EQ(L("##IDS_GEN_VS##"), pScreen->GetVersus()->getString());
    EXPECT_EQ(L("##IDS_COMP_DES_BONIF##"), Text(pScreen->GetLabel("SGLabelBonificacion")));
    EXPECT_EQ(1u, pScreen->GetCrest(0)->getChildrenCount());
    EXPECT_EQ(1u, pScreen->GetCrest(1)->getChildrenCount());
    EXPECT_EQ(L("##IDS_GEN_LAB_GHALLENGE##"), pScreen->GetHeaderConfig().title);
    EXPECT_EQ(L("##IDS_GEN_LAB_GHALLENGE_RESULT##"), pScreen->GetHeaderConfig().cityName);

    // Coins: the attendance times the league's price, rounded up; the line names both.
    const int nAttendance = pChallenge->GetAttendance();
    const float fPrice = Player()->GetLeagueDef()->GetMTValue();
    // For example, 1001 spectators at a price of 0.25 make 250.25, which pays 251 coins.
    EXPECT_EQ(static_cast<int>(std::ceil(static_cast<float>(nAttendance) * fPrice)), pScreen->GetCoins());
    EXPECT_NE(std::string::npos,
              Text(pScreen->GetRewardRow(0)->GetLabel()).find(" x " + GameUtils::FormatDecimal(fPrice) + ")"));
    EXPECT_NE(std::string::npos, Text(pScreen->GetRewardRow(1)->GetLabel()).find("12"));
    // A win by one goal meets the goal and earns no star: the match's experience only.
    EXPECT_EQ(0, pScreen->GetNewStars());
    // Only the number is looked for, so the wording around it may differ by language.
    EXPECT_NE(std::string::npos, Text(pScreen->GetRewardRow(2)->GetLabel()).find(std::to_string(PlayerDefXP(2))));
    const CGameCmdGiveChallengeReward::SGCGCRInitInfo& reward = pScreen->GetReward();
    // The reward names the challenge and the match by their data ids. Its event key stays empty
    // for an ordinary challenge; a newly starred event stage is the reverse, with a key and a
    // challenge id of -1.
    EXPECT_EQ(Record(kByOneGoal)->GetDataID(), reward.challengeDataID);
    EXPECT_EQ(CGameWorld::GetMatchMgr()->GetMatch()->GetMatchData()->GetDataID(), reward.matchDataID);
    EXPECT_EQ(pScreen->GetCoins(), reward.coins);
    EXPECT_EQ(2, reward.matchResult);
    EXPECT_TRUE(reward.eventKey.empty());
}

// The gate money without spectators, without a league (price 0, logged) and with a negative attendance read as
// nobody; the line tells the attendance and the price.
TEST_F(CChallengeFinsihInfoGLTest, GateMoneyWithoutSpectatorsOrLeague)
{
    const CLeagueDef* pLeague = Player()->GetLeagueDef();
    ASSERT_NE(pLeague, nullptr);
    const float fPrice = pLeague->GetMTValue();
    // With a price of 0 the last row would expect 0 coins as well, and the table could no longer
    // tell a real payment from none.
    ASSERT_GT(fPrice, 0.0f);
    struct Case
    {
        const char* name;
        int attendance;
        const CLeagueDef* league;
        int coins;
        int shownAttendance;
        float price;
        bool logged;
    };
    // An attendance of -40 has to read as 0 in the coins and in the text alike. Without a league
    // the 1234 spectators are still shown, next to a price of 0 and no coins.
    const Case kCases[] = {
        {"attendance 0", 0, pLeague, 0, 0, fPrice, false},
        {"negative attendance", -40, pLeague, 0, 0, fPrice, false},
        {"no league", 1234, nullptr, 0, 1234, 0.0f, true},
        {"both", 1000, pLeague, static_cast<int>(std::ceil(1000.0f * fPrice)), 1000, fPrice, false},
    };
    for (const Case& test : kCases)
    {
        // Cleared for each row, or the warning of the "no league" row would still be found when
        // the row after it expects none.
        m_log.Clear();
        // The 77 is the league number that the warning has to name.
        const CChallengeFinsihInfo::SGateMoney gate = CChallengeFinsihInfo::GateMoney(test.attendance, test.league, 77);
        EXPECT_EQ(test.coins, gate.coins) << test.name;
        EXPECT_FLOAT_EQ(test.price, gate.price) << test.name;
        EXPECT_EQ(" (" +
                      IGameLocalization::Get().LocalizeParam("##IDS_ATTENDANCES##",
                                                             GameUtils::FormatNumber(test.shownAttendance, 0)) +
                      " x " + GameUtils::FormatDecimal(test.price) + ")",
                  gate.line)
            << test.name;
        EXPECT_EQ(
            test.logged,
            !LinesWith("WARN: CChallengeFinsihInfo::GateMoney(): no league 77: the attendance earns no coins").empty())
            << test.name;
    }
}

// A lost match's prestige reads as the signed loss; the rewards caption is a word.
TEST_F(CChallengeFinsihInfoGLTest, ALossShowsItsNegativePrestigeSigned)
{
    CChallenge* pChallenge = Play(kByOneGoal, 0, 2, -9);
    ASSERT_NE(pChallenge, nullptr);
    CChallengeFinsihInfo* pScreen = Open(pChallenge);
    ASSERT_NE(pScreen, nullptr);
    Frames(2);
    const std::string strPrestige = Text(pScreen->GetRewardRow(1)->GetLabel());
    // Position 0 means that the text starts with the signed number. The next check rules out a
    // form such as "x-9".
    EXPECT_EQ(0u, strPrestige.find("-9 ")) << strPrestige;
    EXPECT_EQ(std::string::npos, strPrestige.find("x-")) << strPrestige;
    EXPECT_EQ(L("##IDS_COMP_DES_REWARD##"), Text(pScreen->GetLabel("SGLabelRecompensa")));
    // The check above asks the same localizer and would pass for whatever text it returns. This
    // one rules out words merely made from the key.
    EXPECT_NE("Des Reward", L("##IDS_COMP_DES_REWARD##"));
}

// One outcome of the reveal. nBestBefore is the number of stars held from an earlier win, 0 for
// none; newStars holds star numbers counted from 1; nStarExperience is what those new stars add to
// the match's own experience.
struct RevealCase
{
    const char* name;
    int32_t nChallenge;
    int nBestBefore;
    int nHome;
    int nAway;
    bool bSuccess;
    std::vector<int> newStars;
    std::vector<std::string> timelines; // the screen's own, in order
    int nStarsShownAtEnd;
    int nStarExperience;
};

class CChallengeRevealGLTest : public CChallengeFinsihInfoGLTest, public testing::WithParamInterface<RevealCase>
{
};

TEST_P(CChallengeRevealGLTest, TheBannerRowsAndNewStarsComeInOrder)
{
    const RevealCase& c = GetParam();
    // Stores an earlier win and marks its stars as paid, so that only stars beyond it count as
    // new: with one held before and three reached now, these are 2 and 3.
    if (c.nBestBefore > 0)
    {
        Record(c.nChallenge)->SetResult(true, c.nBestBefore);
        for (int nStar = 1; nStar <= c.nBestBefore; ++nStar)
            Record(c.nChallenge)->MarkStarRewardCollected(nStar);
    }
    CChallenge* pChallenge = Play(c.nChallenge, c.nHome, c.nAway);
    ASSERT_NE(pChallenge, nullptr);
    // The record holds this match's stars already; the screen compares with the best before it.
    ASSERT_EQ(c.nBestBefore, pChallenge->GetBestStars());
    CChallengeFinsihInfo* pScreen = Open(pChallenge);
    ASSERT_NE(pScreen, nullptr);
    // No frame has run since the opening, so the checks from here to the reveal's run see the
    // first state: the banner just started, its sound played and only the stars held from before
    // shown.
    EXPECT_EQ(c.bSuccess, pScreen->IsSuccess());
    EXPECT_EQ(c.bSuccess ? CChallengeCompletedEffect::kWonTimeline : CChallengeCompletedEffect::kLostTimeline,
              pScreen->GetEffect()->GetCurrentTimeline());
    EXPECT_EQ(c.bSuccess ? 1 : 0, Played("FX_APPLAUSE"));
    EXPECT_EQ(c.bSuccess ? 0 : 1, Played("FX_BOO"));
    EXPECT_EQ(L(c.bSuccess ? "##IDS_DES_WIN##" : "##IDS_DES_LOSE##"), Text(pScreen->GetEffect()->GetCaption()));
    EXPECT_EQ(c.nBestBefore, StarsShown(pScreen));
    // Nothing of the rows shows while the banner plays.
    for (int i = 0; i < CChallengeFinsihInfo::kRows; ++i)
        EXPECT_FALSE(Shown(pScreen->GetRewardRow(i))) << i;
    EXPECT_FALSE(Shown(pScreen->GetLabel("SGLabelBonificacion")));

    // Has to outlast the banner, the three reward rows and up to three star timelines, since the
    // end state is checked right after.
    const std::vector<std::string> timelines = Run(pScreen, 300);
    EXPECT_EQ(c.timelines, timelines);
    // One sound for each of the three reward rows. New stars add none, so the count is the same
    // with three of them as without any.
    EXPECT_EQ(3, Played("FX_REWARD"));
    for (int i = 0; i < CChallengeFinsihInfo::kRows; ++i)
        EXPECT_TRUE(Shown(pScreen->GetRewardRow(i))) << i;
    EXPECT_EQ(c.newStars, pScreen->GetNewStarNumbers());
    EXPECT_EQ(c.nStarsShownAtEnd, StarsShown(pScreen));
    // The star bonus heading stands over its rows only: none without a new star.
    EXPECT_EQ(!c.newStars.empty(), Shown(pScreen->GetLabel("SGLabelBonificacion")));
    for (size_t i = 0; i < CChallengeFinsihInfo::kRows; ++i)
    {
        // Bonus rows are filled from the top in the order of the new stars, not by star number:
        // new stars 2 and 3 take rows 0 and 1, and row 2 stays hidden.
        const bool bBonus = i < c.newStars.size();
        EXPECT_EQ(bBonus, Shown(pScreen->GetBonusRow(static_cast<int>(i)))) << i;
        if (bBonus)
        {
            EXPECT_EQ(c.newStars[i], pScreen->GetBonusRow(static_cast<int>(i))->GetInfo().stars);
        }
    }
    // The goals decide the match's experience, not the challenge's success: a 1-0 win that misses
    // the two-goal target still earns the win's amount. The new stars' share is added in the same
    // number, such as the win's amount plus 30 + 40 for stars 2 and 3.
    EXPECT_NE(std::string::npos, Text(pScreen->GetRewardRow(2)->GetLabel())
                                     .find(std::to_string(PlayerDefXP(c.nHome > c.nAway    ? 2
                                                                      : c.nHome == c.nAway ? 1
                                                                                           : 0) +
                                                          c.nStarExperience)));
    // When the challenge fails, the caption over the stars gives way to the text of the missed
    // goal. On success strGoal stays empty and is not compared.
    std::string strGoal;
    if (!c.bSuccess)
        CEventChallengeDef::GetConditionText(strGoal, pChallenge->GetChallengeDef()->GetCond(),
                                             pChallenge->GetChallengeDef()->GetCondVal());
    EXPECT_EQ(c.bSuccess ? L("##IDS_DES_STARS##") : strGoal, Text(pScreen->GetLabel("SGLabelEstrellas")));
    // The best stars are read again once the stars are shown.
    EXPECT_EQ(Record(c.nChallenge)->GetBestStars(), pChallenge->GetBestStars());
    EXPECT_TRUE(pScreen->GetFinishButton()->isEnabled());
}

// The first row wins its match 1-0 but misses the two goals asked for, so the banner plays the
// loss. In the second, 1-0 expects no star although nothing was conceded: the first star is
// missed, and the later ones do not count without it. 3-0 and 2-0 both meet all three stars and
// differ only in what was held before.
const RevealCase kRevealCases[] = {
    {"AWinThatMissesTheGoalPlaysTheLoss", kTwoGoals, 0, 1, 0, false, {}, {}, 0, 0},
    {"TheGoalMetWithoutANewStar", kByOneGoal, 0, 1, 0, true, {}, {}, 0, 0},
    {"BestOneBeforeThreeNow", kByOneGoal, 1, 3, 0, true, {2, 3}, {"estrella2", "estrella3"}, 3, 30 + 40},
    {"ThreeStarsAtTheFirstGo",
     kByOneGoal,
     0,
     2,
     0,
     true,
     {1, 2, 3},
     {"estrella1", "estrella2", "estrella3"},
     3,
     20 + 30 + 40},
};
INSTANTIATE_TEST_SUITE_P(Reveals, CChallengeRevealGLTest, testing::ValuesIn(kRevealCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the screen shows as won is paid when it opens, so that it is the player's (and on the device) from the frame
// that shows it; leaving pays nothing more and announces the close.
TEST_F(CChallengeFinsihInfoGLTest, OpeningPaysTheRewardsShownOnceAndLeavingAnnouncesTheClose)
{
    // Star 1 is held and paid from an earlier win, so its 500 coins must not turn up in the
    // balance checked below.
    Record(kByOneGoal)->SetResult(true, 1);
    Record(kByOneGoal)->MarkStarRewardCollected(1);
    CChallenge* pChallenge = Play(kByOneGoal, 3, 0);
    ASSERT_NE(pChallenge, nullptr);
    // Read after the match and before the opening. Any later, the balances would already contain
    // the reward.
    const int32_t nCoins = Player()->GetCoins();
    const int32_t nPremium = Player()->GetPremium();
    const int32_t nTickets = Player()->GetTickets();
    CChallengeFinsihInfo* pScreen = Open(pChallenge);
    ASSERT_NE(pScreen, nullptr);
    const int nCoinsShown = pScreen->GetCoins();
    // The match's coins and stars 2 and 3 (2 premium, 1 ticket); star 1 was paid before.
    EXPECT_EQ(nCoins + nCoinsShown, Player()->GetCoins());
    EXPECT_EQ(nPremium + 2, Player()->GetPremium());
    EXPECT_EQ(nTickets + 1, Player()->GetTickets());
    for (int nStar : {1, 2, 3})
        EXPECT_TRUE(Record(kByOneGoal)->IsStarRewardCollected(nStar)) << nStar;
    (void)Run(pScreen, 300);
    EXPECT_TRUE(m_closedWith.empty());
    // The experience paid brings a level: announced once the screen is left, never over its reveal.
    EXPECT_EQ(pScreen, Top<CChallengeFinsihInfo>());
    EXPECT_TRUE(LinesWith("screen: push CLevelUpPopup").empty());

    pScreen->OnFinish();
    // Leaves time for the screen to go and for the level popup, held back until then, to be
    // pushed.
    Frames(60);
    EXPECT_EQ(1u, LinesWith("screen: pop CChallengeFinsihInfo").size());
    EXPECT_EQ(std::vector<CSceneLayer*>{pScreen}, m_closedWith);
    EXPECT_EQ(1u, LinesWith("screen: push CLevelUpPopup").size());
    EXPECT_EQ(nCoins + nCoinsShown, Player()->GetCoins());
    EXPECT_EQ(nPremium + 2, Player()->GetPremium());
    EXPECT_EQ(nTickets + 1, Player()->GetTickets());
    // The finished match is let go.
    EXPECT_TRUE(CGameWorld::GetMatchMgr()->GetMatch() == nullptr ||
                !CGameWorld::GetMatchMgr()->GetMatch()->IsInitialised());
}

TEST_F(CChallengeFinsihInfoGLTest, FinishDuringTheRevealStopsItAndPaysOnce)
{
    CChallenge* pChallenge = Play(kByOneGoal, 2, 0);
    ASSERT_NE(pChallenge, nullptr);
    const int32_t nCoins = Player()->GetCoins();
    CChallengeFinsihInfo* pScreen = Open(pChallenge);
    ASSERT_NE(pScreen, nullptr);
    Frames(5);
    // After five frames the banner still plays and no reward row has come, which makes the press
    // below one in the middle of the reveal. If the banner got shorter, this would fail first.
    ASSERT_EQ(0, pScreen->GetNextReward());
    const int nCoinsShown = pScreen->GetCoins();
    pScreen->OnFinish();
    // The second press finds the screen already leaving and must neither close nor pay again.
    pScreen->OnFinish();
    // As long as a full reveal takes, so a row that still came after the press would have been
    // heard by now.
    Frames(300);
    // No row came after the press (nor a star); the stars earned are paid all the same, once.
    EXPECT_EQ(0, Played("FX_REWARD"));
    EXPECT_EQ(1u, LinesWith("screen: pop CChallengeFinsihInfo").size());
    EXPECT_EQ(1u, m_closedWith.size());
    // A 2-0 win earns all three stars; the 500 are the first star's coins, on top of the gate
    // money.
    EXPECT_EQ(nCoins + nCoinsShown + 500, Player()->GetCoins());
    EXPECT_EQ(3, pChallenge->GetBestStars());
}

TEST_F(CChallengeFinsihInfoGLTest, LostMembersAreShownByTheFirstPressAndTheSecondCloses)
{
    Player()->AddFans(5000);
    // Adds the difference to 5000 rather than a fixed number, so the result does not depend on how
    // many members a fresh game starts with: from 300 it would add 4700.
    Player()->AddMembers(5000 - Player()->GetMembers());
    ASSERT_GT(Player()->GetMembers(), 0);
    constexpr int32_t kPrestige = -100000;
    CChallenge* pChallenge = Play(kByOneGoal, 0, 3, kPrestige);
    ASSERT_NE(pChallenge, nullptr);
    // The supporters' anger brought to the edge: this match's loss makes members leave.
    const int32_t nStrength = CGameCmdGiveChallengeReward::MatchStrength(*pChallenge->GetMatch()->GetMatchData());
    // Raises the anger step by step and stops as soon as another loss of this prestige and
    // strength would cost members. The limit of 10 keeps the loop finite; if it were not enough,
    // the assert on the screen's lost members would tell. This has to happen before the screen is
    // opened, which works out its number of lost members from the anger.
    for (int i = 0; i < 10 && Player()->GetMembersLostFor(kPrestige, nStrength) == 0; ++i)
        Player()->UpdateMembersAnger(kPrestige, nStrength);
    CChallengeFinsihInfo* pScreen = Open(pChallenge);
    ASSERT_NE(pScreen, nullptr);
    Frames(2);
    ASSERT_GT(pScreen->GetMembersLost(), 0);
    pScreen->OnFinish();
    ASSERT_TRUE(RunUntil([this] { return Top<CMembersLostPopup>() != nullptr && IsSettled(); }));
    // The first press only brings the popup, so no close may have been announced yet.
    EXPECT_TRUE(m_closedWith.empty());
    Top<CMembersLostPopup>()->OnAccept();
    // The same screen has to come back to the top, not a new one, and be settled before the second
    // press.
    ASSERT_TRUE(RunUntil([this, pScreen] { return Top<CChallengeFinsihInfo>() == pScreen && IsSettled(); }));
    pScreen->OnFinish();
    Frames(60);
    EXPECT_EQ(1u, LinesWith("screen: pop CChallengeFinsihInfo").size());
    EXPECT_EQ(1u, m_closedWith.size());
}

TEST_F(CChallengeFinsihInfoGLTest, TheBannerPlaysByTheGlowOnShowEvenBeforeInit)
{
    auto* pEffect = GetOrCreateLayer<CChallengeCompletedEffect>(CGameViewDirector::Get(), nullptr);
    ASSERT_NE(pEffect, nullptr);
    // The extra reference keeps the layer alive after its removal from the parent; the release at
    // the end gives it back.
    pEffect->retain();
    City()->GetOverlayNode()->addChild(pEffect);
    // As loaded from the layout, with the red glow still hidden, the banner stands for a win.
    // Showing the glow is all that turns it into the loss.
    EXPECT_STREQ(CChallengeCompletedEffect::kWonTimeline, pEffect->GetTimeline());
    pEffect->GetRedGlow()->setVisible(true);
    EXPECT_TRUE(pEffect->Play(nullptr, nullptr));
    EXPECT_EQ(CChallengeCompletedEffect::kLostTimeline, pEffect->GetCurrentTimeline());
    // Stopped before the node is taken off the stage, so that the timeline does not run on a layer
    // about to be released.
    pEffect->StopAnimation();
    pEffect->removeFromParentAndCleanup(true);
    pEffect->release();
}
// An event stage's result, its match standing in for the stage's own: stage 0 of the shipped event asks for a win
// by a goal, its first star for two goals scored, its second for a condition never met; its stars bring no item.
class CEventStageResultGLTest : public CChallengeFinsihInfoGLTest
{
protected:
    void SetUp() override
    {
        CChallengeFinsihInfoGLTest::SetUp();
        if (HasFatalFailure())
            return;
        // The key given here is the one that the reward has to carry as its event key.
        m_pEvent = match_test::AddRunningEvent(1800, "rivals");
        ASSERT_NE(m_pEvent, nullptr);
    }
    // The stage made as its row's Play makes it, its match ended on the score.
    CEventChallenge* PlayStage(int nHome, int nAway)
    {
        CChallenge* pStandIn = Play(kByOneGoal, nHome, nAway);
        CEventChallenge* pStage = CGameWorld::GetChallengeMgr()->MakeEventChallenge(m_pEvent, 0);
        EXPECT_NE(pStage, nullptr);
        if (pStandIn == nullptr || pStage == nullptr)
            return nullptr;
        pStage->SetMatch(pStandIn->GetMatch());
        pStage->OnMatchFinished(pStandIn->GetMatch());
        Frames(2);
        return pStage;
    }

    CEventData* m_pEvent = nullptr;
};

TEST_F(CEventStageResultGLTest, ANewStarGoesToTheRewardWithTheEventAndAReplayBringsNone)
{
    CEventChallenge* pStage = PlayStage(2, 0);
    ASSERT_NE(pStage, nullptr);
    // The star is in the event's data before the screen opens, so the screen has to know the count
    // from before the match to see it as new. Two goals earn the first star; the second can never
    // be met, so one is the most this stage gives.
    ASSERT_EQ(1, m_pEvent->GetStageStars(0));
    CChallengeFinsihInfo* pScreen = Open(pStage);
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(CChallengeFinsihInfo::kEventChallenge, pScreen->GetKind());
    EXPECT_EQ(L("##IDS_EV_TAB##"), pScreen->GetHeaderConfig().title);
    EXPECT_TRUE(pScreen->IsSuccess());
    // An event reward names its stage by event key and stage number, so the challenge id is -1.
    // The star counts before and after, 0 and 1, say that the first star is the new one.
    EXPECT_EQ(-1, pScreen->GetReward().challengeDataID);
    EXPECT_EQ("rivals", pScreen->GetReward().eventKey);
    EXPECT_EQ(0, pScreen->GetReward().eventStage);
    EXPECT_EQ(0, pScreen->GetReward().eventStarsBefore);
    EXPECT_EQ(1, pScreen->GetReward().eventStars);
    EXPECT_EQ(std::vector<std::string>{"estrella1"}, Run(pScreen, 300));
    EXPECT_EQ(1, StarsShown(pScreen));
    // A star without reward item shows no bonus row.
    EXPECT_FALSE(Shown(pScreen->GetBonusRow(0)));
    EXPECT_EQ(1, pStage->GetStarsHeld());
    pScreen->OnFinish();
    Frames(60);
    EXPECT_EQ(1u, m_closedWith.size());

    // The same stage won the same way again: nothing new to show or pay.
    CEventChallenge* pAgain = PlayStage(2, 0);
    ASSERT_NE(pAgain, nullptr);
    CChallengeFinsihInfo* pReplay = Open(pAgain);
    ASSERT_NE(pReplay, nullptr);
    EXPECT_EQ(0, pReplay->GetNewStars());
    // With no new star the key stays empty although this is still an event stage, so the reward
    // carries nothing for the event.
    EXPECT_TRUE(pReplay->GetReward().eventKey.empty());
    EXPECT_TRUE(Run(pReplay, 300).empty());
}
} // namespace
