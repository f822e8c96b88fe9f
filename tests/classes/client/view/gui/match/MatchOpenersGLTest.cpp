/*
 * Opens the statistics screen mostly through its script opener and checks what it shows, what it
 * refuses and what a reveal costs. The base fixture builds a world with a four-club league and
 * runs a city on it; derived fixtures add records to the league's rows or leave the player without
 * a league. A test opens the screen, steps the city and takes the top layer, so a refused opening
 * shows up as null. Refusals are read from the opener's answer and from the captured log.
 */
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/match/CHistoricChart.h"
#include "classes/client/view/gui/match/CMatchPreviousInfo.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/client/view/gui/match/CStreakIndicator.h"
#include "classes/client/view/gui/scenes/CScreenOpeners.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/LeagueCommandSupport.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/city/CityTestSupport.h"
#include "tests/classes/common/game/LeagueTestSupport.h"

// The script's way into the statistics screen of a league match or a duel.
namespace
{
// An empty answer means that the opening went ahead and any other text is the refusal. A missing
// opener answers with a text of its own, so the comparison in the test fails instead of a null
// being called.
std::string OpenByScript(const std::vector<std::string>& args)
{
    const CScreenOpeners::TOpener* pOpener = CScreenOpeners::Find("CMatchStatistics");
    return pOpener != nullptr ? (*pOpener)(args) : "no opener";
}

// A player in a four-club league of today (or in none), on a running city.
class CMatchOpenersGLTest : public city_test::TCityGLTest<LeagueTest::CLeagueEnvironment>
{
protected:
    // BuildGame asks this after it has built the world, so a derived fixture can keep the player
    // out of a league by overriding this one method.
    virtual bool InLeague() const { return true; }
    void BuildGame() override
    {
        BuildWorld();
        if (!InLeague())
            return;
        ASSERT_TRUE(JoinFourClubLeague());
    }
    void DropGame() override { DropWorld(); }
    void SetUp() override
    {
        TCityGLTest::SetUp();
        // A fatal failure during set-up makes gtest skip the test body, so the tests can use the
        // city without checking it again.
        ASSERT_NE(RunCity(), nullptr);
    }
    // The player's division sells the rival's league tactic at the price; false without the division.
    bool SetRevealPrice(int nPrice)
    {
        auto* pDivision = CGameContentMgr::GetInstance()->GetDef<CLeagueDef>(Player().GetLeagueDefID());
        if (pDivision == nullptr)
            return false;
        // The price is changed by a round trip: the definition is saved to JSON, one number is
        // replaced, and the result is loaded back. The definition itself changes, so a screen that
        // is already open sees the new price as well.
        cJSON* pJson = pDivision->Save();
        cJSON_ReplaceItemInObject(pJson, "revealStratLeagueCost", cJSON_CreateNumber(nPrice));
        // The result is kept in a variable so that the tree can be freed before returning. The
        // replaced number belongs to the tree by then, so the one delete frees it too.
        const bool bLoaded = pDivision->Load(pJson);
        cJSON_Delete(pJson);
        return bLoaded;
    }
    CMatchStatistics* Shown()
    {
        // Each call moves the city on by half a second so that a pushed screen can reach the top.
        // The result is null when the top layer is something else.
        Step(0.5f);
        return dynamic_cast<CMatchStatistics*>(m_pCity->GetTopLayer());
    }
};

TEST_F(CMatchOpenersGLTest, LeagueOpensTheStatisticsOfTodaysMatch)
{
    CLogCapture log;
    EXPECT_EQ("", OpenByScript({"league"}));
    CMatchStatistics* pScreen = Shown();
    ASSERT_NE(pScreen, nullptr) << LeagueTest::LogText(log);
    EXPECT_EQ(pScreen->GetType(), 1);
    // The addresses are compared, so the screen has to hold the manager's own league and not a
    // copy of it.
    EXPECT_EQ(pScreen->GetChampionship(), &CGameWorld::GetLeagueMgr()->m_league);
    // Each refusal is searched for within the log lines, so its prefix does not matter and
    // unrelated lines are allowed.
    for (const char* szRefusal : {"the player is in no league yet", "the league has no row for the player",
                                  "the player has no league match today"})
        for (const std::string& strLine : log.Lines())
            EXPECT_EQ(strLine.find(szRefusal), std::string::npos) << strLine;
}

TEST_F(CMatchOpenersGLTest, LeagueWithoutARowForThePlayerIsRefused)
{
    // The player stays in a league, but no row belongs to this user any more. That is a different
    // refusal from being in no league at all.
    m_server.strUser = "someone-else";
    CLogCapture log;
    EXPECT_EQ("the league has no row for the player", OpenByScript({"league"}));
    // The whole log is compared, so the refusal must be logged once and nothing else may be logged
    // with it.
    EXPECT_EQ(std::vector<std::string>{"WARN: CMatchStatistics: the league has no row for the player"}, log.Lines());
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(CMatchOpenersGLTest, WithoutThePlayersRowTheRecordsHidePlayIsRefusedAndTheTacticIsSoldOnce)
{
    // The league lost the player's row after the screen's opener looked.
    m_server.strUser = "someone-else";
    CLogCapture log;
    // The script opener would refuse at this point, so the screen is shown directly and has to
    // cope with the missing row itself.
    ASSERT_NE(CMatchStatistics::Show(&CGameWorld::GetLeagueMgr()->m_league), nullptr);
    CMatchStatistics* pScreen = Shown();
    ASSERT_NE(pScreen, nullptr) << LeagueTest::LogText(log);
    EXPECT_TRUE(log.Contains("WARN: CMatchStatistics: no league row for the player (-1) or no rival on the day (-1)"))
        << LeagueTest::LogText(log);
    ASSERT_NE(pScreen->GetStreak(), nullptr);
    ASSERT_NE(pScreen->GetHistoric(), nullptr);
    EXPECT_FALSE(pScreen->GetStreak()->isVisible());
    EXPECT_FALSE(pScreen->GetHistoric()->isVisible());
    EXPECT_FALSE(pScreen->IsPlayable());
    // The tickets are noted before the press, to show that a refused play costs nothing.
    const int nTickets = Player().GetTickets();
    pScreen->OnPlay();
    Step(1.0f);
    EXPECT_EQ(pScreen, Shown());
    EXPECT_FALSE(pScreen->IsPlayRequested());
    EXPECT_EQ(nTickets, Player().GetTickets());
    EXPECT_FALSE(log.Contains("INFO: screen: push CMatchPreviousInfo"));

    ASSERT_FALSE(pScreen->IsTacticRevealed());
    // The division's reveal at a price.
    ASSERT_TRUE(SetRevealPrice(7));
    // The price was set while the screen was already open, so the cost has to follow the
    // definition and not a value kept from the opening.
    const int nCost = pScreen->GetRevealCost();
    ASSERT_EQ(nCost, 7);
    // The player gets enough for two reveals, so a second charge would go through and be seen. At
    // a cost of 7 the balance grows by 14, and after both presses it must be just 7 lower.
    Player().AddPremium(2 * nCost);
    const int nPremium = Player().GetPremium();
    for (int nPress = 0; nPress < 2; ++nPress)
    {
        pScreen->OnRevealTactic();
        Step(1.0f);
        EXPECT_TRUE(pScreen->IsTacticRevealed()) << nPress;
        EXPECT_EQ(nPremium - nCost, Player().GetPremium()) << nPress;
    }
    EXPECT_EQ(pScreen, Shown());
    // Input blocks taken along the way must all have been released, or the city would go on
    // ignoring the player.
    EXPECT_EQ(0, m_pCity->GetInputBlockCount());
}

// A league day's statistics with the rows' records: the player's and the day's rival's streaks and counts, the
// rival's tactic hidden and offered at the division's price, the division's ticket cost.
class CLeagueStatisticsGLTest : public CMatchOpenersGLTest
{
protected:
    void BuildGame() override
    {
        BuildWorld();
        std::vector<CLeagueDef::TStrikeInfo> strikes(4);
        // Row 0 is the player's: 4 wins, 2 ties and 1 loss, with a win, a draw and a loss as the
        // streak.
        strikes[0] = {4, 2, 1, {2, 1, 0}};
        // The other rows get counts worked out from their number, so the test can tell whose
        // record is shown whichever row the schedule picks: row 2 holds 20, 21 and 22.
        for (size_t nRow = 1; nRow < strikes.size(); ++nRow)
        {
            const int32_t nBot = static_cast<int32_t>(nRow);
            // Another player's list may hold codes outside the known ones and more than five entries.
            strikes[nRow] = {10 * nBot, 10 * nBot + 1, 10 * nBot + 2, {0, 9, 2, -1, 1, 2, 2}};
        }
        ASSERT_TRUE(JoinFourClubLeague(strikes));
    }
    static std::string TextOf(CShadowLabel* pLabel)
    {
        return pLabel != nullptr ? std::string(pLabel->GetMainLabel()->getString()) : std::string("<none>");
    }
};

TEST_F(CLeagueStatisticsGLTest, TheDaysRivalsRecordsShowAndItsTacticIsHidden)
{
    EXPECT_EQ("", OpenByScript({"league"}));
    CMatchStatistics* pScreen = Shown();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_EQ(pScreen->GetType(), CMatchStatistics::kLeague);
    const CLeagueData* pLeague = CGameWorld::GetLeagueMgr()->m_league.GetLeagueData();
    const int nOwn = pLeague->FindPlayerByUserId(m_server.strUser);
    // The expected record below is the one given to row 0, so the player must really have been
    // placed there.
    ASSERT_EQ(nOwn, 0);
    // The schedule answers with the row of the day's opponent. A value above 0 rules out the
    // player's own row as well as a negative answer for no rival.
    const int nRival = pLeague->GetScheduleEntry(nOwn, pLeague->GetCurrentDay());
    ASSERT_GT(nRival, 0);

    CHistoricChart* pHistoric = pScreen->GetHistoric();
    CStreakIndicator* pStreak = pScreen->GetStreak();
    ASSERT_NE(pHistoric, nullptr);
    ASSERT_NE(pStreak, nullptr);
    EXPECT_TRUE(pHistoric->isVisible());
    EXPECT_TRUE(pStreak->isVisible());
    const std::vector<std::string> own = {"4", "2", "1"};
    // The same formula as in BuildGame: a rival in row 3 is expected to show 30, 31 and 32.
    const std::vector<std::string> rival = {std::to_string(10 * nRival), std::to_string(10 * nRival + 1),
                                            std::to_string(10 * nRival + 2)};
    for (int nColumn = 0; nColumn < 3; ++nColumn)
    {
        EXPECT_EQ(own[static_cast<size_t>(nColumn)], TextOf(pHistoric->GetCount(0, nColumn))) << nColumn;
        EXPECT_EQ(rival[static_cast<size_t>(nColumn)], TextOf(pHistoric->GetCount(1, nColumn))) << nColumn;
    }
    IGameLocalization& texts = IGameLocalization::Get();
    const std::string strWon = texts.Localize("##IDS_PREVIOPARTIDO_W##");
    const std::string strDrawn = texts.Localize("##IDS_PREVIOPARTIDO_D##");
    const std::string strLost = texts.Localize("##IDS_PREVIOPARTIDO_L##");
    const std::vector<std::string> ownLetters = {strWon, strDrawn, strLost};
    for (int nSlot = 0; nSlot < 3; ++nSlot)
        EXPECT_EQ(ownLetters[static_cast<size_t>(nSlot)], TextOf(pStreak->GetLetter(true, nSlot))) << nSlot;
    // The rival's five first entries: a loss, an unknown code left as laid out, a win, no match, a draw.
    const std::vector<std::string> rivalLetters = {strLost, "", strWon, "", strDrawn};
    // The rival's list has seven entries and five slots show them, so the last two wins are left
    // out.
    for (int nSlot = 0; nSlot < 5; ++nSlot)
        EXPECT_EQ(rivalLetters[static_cast<size_t>(nSlot)], TextOf(pStreak->GetLetter(false, nSlot))) << nSlot;

    EXPECT_FALSE(pScreen->IsTacticRevealed());
    // While the tactic is hidden, both labels show question marks in place of the rival's
    // formation and strategy.
    EXPECT_EQ("?-?-?", TextOf(pScreen->Label("rivalFormationName")));
    EXPECT_EQ("???", TextOf(pScreen->Label("rivalStrategy")));
    const sg2d::sgColor3B grey = pScreen->Label("rivalStrategy")->getColor();
    EXPECT_TRUE(grey.r == 166 && grey.g == 166 && grey.b == 166);
    ASSERT_NE(pScreen->Member("premiumNode"), nullptr);
    EXPECT_TRUE(pScreen->Member("premiumNode")->isVisible());
    EXPECT_EQ(std::to_string(pScreen->GetRevealCost()), TextOf(pScreen->Label("lbl_precio")));
    for (const char* szStar : {"localStar", "rivalStar"})
    {
        ASSERT_NE(pScreen->Member(szStar), nullptr) << szStar;
        EXPECT_FALSE(pScreen->Member(szStar)->isVisible()) << szStar;
    }
    // The expected ticket cost is read from the league's own definition, so the check holds when
    // the content changes.
    const auto* pDivision = dynamic_cast<const CLeagueDef*>(pLeague->GetDef());
    ASSERT_NE(pDivision, nullptr);
    EXPECT_EQ(pDivision->GetTicketsCost(), pScreen->GetTicketCost());
    EXPECT_EQ(std::to_string(pDivision->GetTicketsCost()), TextOf(pScreen->Label("SGLabelTTFTickets")));
    EXPECT_TRUE(pScreen->IsPlayable());
}

// A reveal the player cannot pay for opens the premium shop and leaves the tactic hidden, nothing spent.
TEST_F(CLeagueStatisticsGLTest, AnUnaffordableRevealOpensThePremiumShop)
{
    EXPECT_EQ("", OpenByScript({"league"}));
    CMatchStatistics* pScreen = Shown();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_TRUE(SetRevealPrice(7));
    // AddPremium takes a difference, so this brings the balance to 6 whatever it was before: from
    // 10 it adds -4. That is one short of the price of 7, the closest the player can come without
    // being able to pay.
    Player().AddPremium(6 - Player().GetPremium());
    ASSERT_EQ(6, Player().GetPremium());
    CLogCapture log;
    pScreen->OnRevealTactic();
    Step(1.0f);
    // The shop may bring its own offer over itself.
    EXPECT_EQ(1u, log.Count("INFO: screen: push CPremiumShopPopUp"));
    // The reveal must stop at the balance and not go on to a wait, so only the shop may be pushed.
    EXPECT_FALSE(log.Contains("INFO: screen: push CWaitPopup"));
    EXPECT_FALSE(pScreen->IsTacticRevealed());
    EXPECT_EQ(6, Player().GetPremium());
    EXPECT_EQ("?-?-?", TextOf(pScreen->Label("rivalFormationName")));
    EXPECT_EQ(0, m_pCity->GetInputBlockCount());
}

class CMatchOpenersNoLeagueGLTest : public CMatchOpenersGLTest
{
protected:
    // The override takes effect because BuildGame calls it during set-up, when the fixture is
    // fully constructed.
    bool InLeague() const override { return false; }
};

struct Case
{
    const char* name;
    std::vector<std::string> args;
    std::string strAnswer;
};

// Each answer is expected twice, as the opener's return value and, after a prefix, as the line in
// the log. The last case passes no argument at all, so the opener must not read a first one.
const Case kRefusals[] = {
    {"LeagueBeforeJoiningOne", {"league"}, "the player is in no league yet"},
    {"UnknownCompetition", {"cup"}, "unknown competition \"cup\""},
    {"NoCompetition", {}, "open takes one of challenge, league, duel"},
};

class CMatchOpenerRefusalGLTest : public CMatchOpenersNoLeagueGLTest, public testing::WithParamInterface<Case>
{
};

TEST_P(CMatchOpenerRefusalGLTest, IsLoggedAndOpensNothing)
{
    const Case& c = GetParam();
    CLogCapture log;
    EXPECT_EQ(c.strAnswer, OpenByScript(c.args));
    // The log must hold this one line and nothing more, so a refusal may not leave traces of a
    // half-finished opening.
    EXPECT_EQ(std::vector<std::string>{"WARN: CMatchStatistics: " + c.strAnswer}, log.Lines());
    EXPECT_EQ(Shown(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Refusals, CMatchOpenerRefusalGLTest, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(CMatchOpenersNoLeagueGLTest, DuelWithoutARivalOnTheServerIsRefusedOnceTheSearchAnswers)
{
    CLogCapture log;
    // The opener cannot refuse yet, because the search for a rival has only begun. The refusal
    // comes later and can be seen only in the log.
    EXPECT_EQ("", OpenByScript({"duel"}));
    Step(2.0f);
    EXPECT_EQ(Shown(), nullptr);
    std::vector<std::string> refusals;
    // Other lines may be logged while the search runs, so just those that name the statistics
    // screen are compared.
    for (const std::string& strLine : log.Lines())
        if (strLine.find("CMatchStatistics") != std::string::npos)
            refusals.push_back(strLine);
    EXPECT_EQ(std::vector<std::string>{"WARN: CMatchStatistics: no duel rival found"}, refusals)
        << LeagueTest::LogText(log);
    // The search is over: the next opening starts again.
    EXPECT_EQ("", OpenByScript({"duel"}));
    // The second search also gets its two seconds, so it has time to answer before the fixture is
    // taken down.
    Step(2.0f);
}
} // namespace
