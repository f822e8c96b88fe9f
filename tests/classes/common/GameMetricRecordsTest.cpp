/*
 * Checks what the game reports as metrics: session, level and league records, and shop-pack
 * purchases. Records are built either from plain arguments or from a live game, then turned into
 * text and compared with the expected form or searched for the part that matters. Purchases go
 * through ShopPackMetrics, and the events it sends are read back from the fixture's m_metrics.
 * Records over a game read it when they are built or saved, so the tests change the game first and
 * make the record afterwards.
 */
#include "classes/common/SGameMetricDataEndSession.h"
#include "classes/common/SGameMetricDataInitSession.h"
#include "classes/common/SGameMetricDataLeagueFinished.h"
#include "classes/common/SGameMetricDataLeagueJoined.h"
#include "classes/common/SGameMetricDataLeagueMatchFinished.h"
#include "classes/common/SGameMetricDataLevelUp.h"
#include "classes/common/ShopPackMetrics.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/data/championship/CChallengeEpData.h"
#include "classes/common/data/quest/CAchievementMgrData.h"
#include "classes/common/data/quest/CQuestMgrData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/classes/common/data/RecordTestSupport.h"
#include "tests/classes/common/data/championship/ChallengeTestSupport.h"
#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
using SRow = SGameMetricDataLeagueFinished::SLeagueRow;
using SSide = SGameMetricDataLeagueMatchFinished::SSide;

// The text of a record as its snapshot handler writes it. The cases compare it character for
// character, so the order of keys and the lack of spaces are part of what is tested.
std::string Saved(const Metrics::SMetricData& record)
{
    const CDataSnapshot::CObjectItemHandler handler(record);
    std::string strText;
    handler.ToString(strText, false);
    return strText;
}

struct SSavedCase
{
    const char* szName;
    // A factory rather than a record, so that each record is built inside its own test and not
    // while the static table is set up.
    std::function<std::unique_ptr<Metrics::SMetricData>()> make;
    int nKind;
    const char* szSaved;
};

// A league of four rows, each with an empty text in its own column. Judging by the expected
// counts, a match is played when its text is not empty and its fourth number is 0: u1 has
// "1,0,2,0" and "3,1,1,0" but also "0,0,0,1", which gives 2. The empty second field of u2 marks it
// as a bot.
const std::vector<SRow> kLeague = {
    {"u1", "d1", {"", "1,0,2,0", "0,0,0,1", "3,1,1,0"}},
    {"u2", "", {"0,1,2,0", "", "0,0,0,0", "0,0,0,0"}},
    {"u3", "d3", {"0,0,0,1", "0,0,0,0", "", "0,0,0,1"}},
    {"me", "d4", {"1,1,1,0", "0,0,0,0", "0,0,0,0", ""}},
};

// Each text is the whole record. The timestamp is 0 in all of them, so no clock can disturb the
// comparison. Numbers may be saved as text, as with level 12, which becomes "12". Without a game
// the init-session record still saves its full form, with "0" for the numbers and empty lists.
const SSavedCase kSavedCases[] = {
    {"EndSessionWithoutMainRecord", [] { return std::make_unique<SGameMetricDataEndSession>("me"); }, 1,
     R"({"type":"end_session","userId":"me","timestamp":0,"custom":{"header":{},"custom_data":{},)"
     R"("stardard_data":{}}})"},
    {"LevelUp", [] { return std::make_unique<SGameMetricDataLevelUp>(12, "me"); }, 9,
     R"({"type":"level_up","userId":"me","timestamp":0,"custom":{"header":{},"custom_data":{},)"
     R"("stardard_data":{"level_reached":"12"}}})"},
    {"LeagueJoined", [] { return std::make_unique<SGameMetricDataLeagueJoined>(true, "me"); }, 4,
     R"({"type":"social_action","userId":"me","timestamp":0,"custom":{"header":{},"custom_data":{},)"
     R"("standard_data":{"action_name":"leagueJoined","created":true}}})"},
    {"LeagueFinished", [] { return std::make_unique<SGameMetricDataLeagueFinished>(kLeague, "me"); }, 5,
     R"({"type":"social_action","userId":"me","timestamp":0,"custom":{"header":{},"custom_data":)"
     R"({"playerSummaries":[{"playerId":"u1","matchesPlayed":2},{"playerId":"u3","matchesPlayed":1},)"
     R"({"playerId":"me","matchesPlayed":3}]},"standard_data":{"action_name":"leagueFinished",)"
     R"("target_ids":["u1","u3"]}}})"},
    {"LeagueFinishedAmongBots",
     [] {
         // The row "b" has an empty second field and is left out as a bot. Only "me" is
         // summarised, with 0 matches because its one result is empty. The player is not among its
         // own targets, so target_ids is an empty list and not a missing key.
         return std::make_unique<SGameMetricDataLeagueFinished>(std::vector<SRow>{{"me", "d", {""}}, {"b", "", {}}},
                                                                "me");
     },
     5,
     R"({"type":"social_action","userId":"me","timestamp":0,"custom":{"header":{},"custom_data":)"
     R"({"playerSummaries":[{"playerId":"me","matchesPlayed":0}]},"standard_data":{"action_name":"leagueFinished",)"
     R"("target_ids":[]}}})"},
    {"LeagueMatchAgainstABot",
     [] {
         // The bot's side has no id, so target_ids holds "me" alone. Unlike the league-finished
         // record, this one does keep the reporting player among the targets.
         return std::make_unique<SGameMetricDataLeagueMatchFinished>(SSide{"me", 3, false}, SSide{"", 1, true}, "me");
     },
     7,
     R"({"type":"social_action","userId":"me","timestamp":0,"custom":{"header":{},"custom_data":{"localId":"me",)"
     R"("visitorId":"","localScore":3,"visitorScore":1,"localIsBot":false,"visitorIsBot":true},)"
     R"("standard_data":{"action_name":"leagueMatchFinished","target_ids":["me"]}}})"},
    {"InitSessionWithoutAGame", [] { return std::make_unique<SGameMetricDataInitSession>("me"); }, 0,
     R"({"type":"init_session","userId":"me","timestamp":0,"custom":{"header":{},"custom_data":{"playerXP":"0",)"
     R"("playerLevel":"0","leagueCategory":"0","stars":"0","numSessionsStarted":"0","completedQuests":[],)"
     R"("completedAchievements":[],"accumItems":[],"accumPacks":[]},"standard_data":{}}})"},
};

class GameMetricRecordTest : public testing::TestWithParam<SSavedCase>
{
};

TEST_P(GameMetricRecordTest, SavesItsForm)
{
    // The record is held by its base type, so kind and the saved text are all the test can see of
    // it.
    const std::unique_ptr<Metrics::SMetricData> pRecord = GetParam().make();
    EXPECT_EQ(pRecord->kind, GetParam().nKind);
    EXPECT_EQ(Saved(*pRecord), GetParam().szSaved);
}

// The names become part of the test names, so googletest needs them unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GameMetricRecordTest, testing::ValuesIn(kSavedCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Summarise keeps one entry for each row, in the same order, bots included. The bot u2 stays at
// index 1 with an empty id and a mark; it is only in the saved form that it is dropped.
TEST(GameMetricRecordSummaryTest, CountsThePlayedMatchesAndMarksBots)
{
    const auto summaries = SGameMetricDataLeagueFinished::Summarise(kLeague);
    ASSERT_EQ(summaries.size(), 4u);
    EXPECT_EQ(summaries[0].nMatchesPlayed, 2);
    EXPECT_TRUE(summaries[1].bIsBot);
    EXPECT_EQ(summaries[1].strPlayerId, "");
    EXPECT_EQ(summaries[2].nMatchesPlayed, 1);
    EXPECT_EQ(summaries[3].nMatchesPlayed, 3);
}

// --- Records over a game ---

class GameMetricGameTest : public RecordTest::CRecordTest
{
};

TEST_F(GameMetricGameTest, SessionRecordsReadTheLiveGame)
{
    // XP and level are compared with the player's own getters, so the test does not depend on how
    // much XP a level takes.
    CGamePlayerData& player = NewGame();
    player.AddXP(30);
    // Counts the session, which is why the record built next reads 1 started session. It has to
    // run before that record is made.
    m_data.GetMainData()->StartSessionStats(100);
    const SGameMetricDataInitSession init("me");
    EXPECT_EQ(init.nXP, player.GetXP());
    EXPECT_EQ(init.nLevel, player.GetLevel());
    EXPECT_EQ(init.nSessionsStarted, 1);
    EXPECT_EQ(init.nStars, 0);
    const SGameMetricDataEndSession end("me");
    // The search text ends at the opening quote of the value: the length must be there as text,
    // but how long the session took is left open.
    EXPECT_NE(Saved(end).find(R"("stardard_data":{"session_length":")"), std::string::npos) << Saved(end);
}

// A session's start carries the challenge stars and, when saved, the quests and achievements completed so far.
class GameMetricChallengeTest : public testing::Test, protected GameTest::CGameEnvironment
{
protected:
    GameMetricChallengeTest() : CGameEnvironment(ChallengeTest::Files()) { NewGame(); }

    // Dereferences the world and city data unchecked, so it may be used only once NewGame has run,
    // as the constructor sees to.
    CCityData& City() { return *m_data.GetWorldData()->GetCityData(); }
};

TEST_F(GameMetricChallengeTest, InitSessionCarriesTheStarsAndWhatWasCompleted)
{
    CChallengeEpData* pEpisode = City().GetChampionshipMgrData()->GetChallengeMgrData().GetCurrentEpisode();
    ASSERT_NE(pEpisode, nullptr);
    ASSERT_NE(pEpisode->GetChallengeData(700), nullptr);
    // The 2 stars of this one result are the whole sum the record reports below.
    pEpisode->GetChallengeData(700)->SetResult(true, 2);
    CQuestMgrData& quests = *City().GetQuestMgrData();
    // A regular quest with nothing to do completes as it is activated.
    const auto* pQuest =
        DefTest::AddDef<CQuestDef>(m_content, R"({"ID":30010,"label":"q","type":10,"fType":0,)"
                                              R"("catId":50,"parentID":9999,"requisites":{"screenId":5,)"
                                              R"("quantity":0},"rewards":{"coins":7}})");
    ASSERT_NE(quests.ActivateQuest(pQuest), nullptr);
    // The achievement below refers to this quest through its qId 30050, so the quest is defined
    // first.
    DefTest::AddDef<CQuestDef>(m_content, R"({"ID":30050,"label":"q","type":10,"fType":1,"depre":true})");
    quests.GetAchievementMgr()->ActivateAchievement(
        DefTest::AddDef<CAchievementDef>(m_content, R"({"ID":31050,"label":"a","cat":-1,"qId":30050})"));

    const SGameMetricDataInitSession init("me");
    EXPECT_EQ(init.nStars, 2);
    const std::string strSaved = Saved(init);
    EXPECT_NE(strSaved.find(R"("stars":"2")"), std::string::npos) << strSaved;
    EXPECT_NE(strSaved.find(R"("completedQuests":["30010"])"), std::string::npos) << strSaved;
    // Achievements are saved in groups, each a pair of category and ids. Category -1 with the
    // single achievement 31050 gives [["-1",["31050"]]], with both numbers as text.
    EXPECT_NE(strSaved.find(R"("completedAchievements":[["-1",["31050"]]])"), std::string::npos) << strSaved;
}

// --- Shop-pack purchase reports ---

struct SPackCase
{
    const char* szName;
    int nObjectId;
    int nQuantity;
    float fPrice;
    int nCurrency;
    const char* szEvent;
    const char* szParamName;
    const char* szParamValue;
};

// The object id picks the event, the parameter name and the form of the value. Where a price is
// shown it loses its fraction: 4.9 becomes 4 and 7.5 becomes 7. The currency numbers read 1 Real,
// 2 Diamonds, 3 Coins and 0 Undefined, while the coin pack shows its price without a currency.
// Some rows, such as 416 and 431, report only the name of the item. "##IDS_PACK##" is the name
// that Pack() gives to its definitions.
const SPackCase kPackCases[] = {
    {"Tickets", 102, 10, 4.9f, 2, "Spend Diamonds on Tickets", "Ticket Pack", "10 Tickets (4 Diamonds)"},
    {"Coins", 100, 5000, 30.0f, 2, "Spend Diamonds on Coins", "##IDS_PACK##", "5000 (30)"},
    {"PremiumKeys", 128, 3, 50.0f, 2, "Spend Diamonds on Gifts", "Suitcase Key", "3 Premium Keys (50 Diamonds)"},
    {"Drinks", 132, 2, 8.0f, 3, "Spend Diamonds On Energy Item", "Item", "2 Drinks (8 Coins)"},
    {"TeamPowerUp", 416, 1, 9.0f, 2, "Spend Diamonds On Team Power-Up", "Item", "Defensive Concentration 2"},
    {"Chronograph", 431, 1, 9.0f, 2, "Spend Diamonds On Time Item", "Item", "Diamond Chronograph"},
    {"ComboPack", 5465, 1, 9.0f, 2, "Spend Diamonds On Combo Pack", "Item", "Diamond League"},
    {"DiamondBooster", 5500, 1, 120.0f, 2, "Spend Diamonds on Booster Packs", "##IDS_PACK##", "Diamond (120 Diamonds)"},
    {"BasicBooster", 5504, 1, 10.0f, 1, "Spend Diamonds on Booster Packs", "Booster Pack", "Basic (10 Real)"},
    {"OtherPack", 9999, 1, 7.5f, 0, "Spend Diamonds On Shop Pack", "##IDS_PACK##", "Price (7 Undefined)"},
};

// Serves both TEST_P and TEST_F. Code shared by the two must not call GetParam(), which has no
// value in a plain TEST_F.
class ShopPackMetricsTest : public RecordTest::CRecordTest, public testing::WithParamInterface<SPackCase>
{
protected:
    CShopPackDef* Pack(int nObjectId, int nQuantity, float fPrice, int nCurrency)
    {
        // The definition's own id stays between 90000 and 90999 whatever the object id is: 5465
        // gives 90465 and 102 gives 90102. Object ids equal modulo 1000 would therefore collide
        // within one test. The price is written with six decimals, so 4.9 goes in as 4.900000.
        return AddDef<CShopPackDef>(R"({"ID":)" + std::to_string(90000 + nObjectId % 1000) +
                                    R"(,"name":"##IDS_PACK##",)" + R"("objectId":)" + std::to_string(nObjectId) +
                                    R"(,"quantity":)" + std::to_string(nQuantity) + R"(,"price":)" +
                                    std::to_string(fPrice) + R"(,"currencyType":)" + std::to_string(nCurrency) + "}");
    }
};

TEST_P(ShopPackMetricsTest, ReportsThePackByWhatItHolds)
{
    const SPackCase& c = GetParam();
    ShopPackMetrics::ReportShopPackPurchase(*Pack(c.nObjectId, c.nQuantity, c.fPrice, c.nCurrency));
    // Stops the test before the index below could run past an empty list.
    ASSERT_EQ(m_metrics.events.size(), 1u);
    EXPECT_EQ(m_metrics.events[0].strName, c.szEvent);
    EXPECT_EQ(m_metrics.events[0].strParamName, c.szParamName);
    EXPECT_EQ(m_metrics.events[0].strParamValue, c.szParamValue);
    EXPECT_FALSE(m_metrics.events[0].bHasVariables);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopPackMetricsTest, testing::ValuesIn(kPackCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Two purchases give three events: the first purchase is reported as the first one and again as an
// ordinary one, the second only as an ordinary one. The count kept in the main data tells them
// apart, so a game is needed.
TEST_F(ShopPackMetricsTest, OnlyTheFirstDiamondPurchaseIsReportedAsFirst)
{
    NewGame();
    const CShopPackDef* pPack = Pack(101, 500, 4.99f, 1);
    ShopPackMetrics::ReportShopPackPurchase(*pPack);
    ShopPackMetrics::ReportShopPackPurchase(*pPack);
    ASSERT_EQ(m_metrics.events.size(), 3u);
    EXPECT_EQ(m_metrics.events[0].strName, "First Time Buy Diamonds");
    EXPECT_EQ(m_metrics.events[1].strName, "Buy Diamonds");
    EXPECT_EQ(m_metrics.events[2].strName, "Buy Diamonds");
    EXPECT_EQ(m_metrics.events[0].strParamName, "##IDS_PACK##");
    EXPECT_EQ(m_metrics.events[0].strParamValue, "500 Pack");
    // Only a new game exists here, without a world, so there is no stadium and its level is
    // reported as -1.
    EXPECT_EQ(m_metrics.events[0].variables,
              (std::map<std::string, int>{{"Days Since Install", 0}, {"Stadium Level", -1}, {"TBX Account", 0}}));
    EXPECT_EQ(m_data.GetMainData()->GetIntProp(ShopPackMetrics::kDiamondPurchasesProp), 2);
    // The quantities add up over purchases: 500 + 500 = 1000.
    EXPECT_EQ(m_data.GetMainData()->GetIntProp(ShopPackMetrics::kDiamondsBoughtProp), 1000);
}

TEST(ShopPackMetricsTextTest, FloatsArePrintedSixWide)
{
    // Two decimals give the four characters "3.14", which two leading spaces fill up to six.
    EXPECT_EQ(ShopPackMetrics::FloatToText(3.14159f, 2), "  3.14");
    // Six is the least width and not a limit: these ten characters are printed whole. The value is
    // exact as a float, so its last digit is reliable.
    EXPECT_EQ(ShopPackMetrics::FloatToText(-1234567.5f, 1), "-1234567.5");
}
} // namespace
