/*
 * Checks a league through its whole life: created with the local user in row 0, joined by members,
 * filled with bots, played by the clock, finished and paid out. The fixture supplies its own team,
 * player and league definitions, and m_server supplies the clock and the local user. Many tests
 * save the league to text, alter one spot and load it again, to show what a load accepts, repairs
 * or refuses. A league takes members while its state is 0, runs in state 1 once FillWithBots
 * succeeds, and has state 2 when it is over.
 */
#include "classes/common/data/CLeagueData.h"

#include "classes/common/data/GameUtils.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/classes/common/BracketedTexts.h"
#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
constexpr int32_t kSmall = 4000;   // 4 clubs, tier 0, prizes
constexpr int32_t kSix = 4010;     // 6 clubs, tier 2
constexpr int32_t kEight = 4011;   // 8 clubs, tier 0
constexpr int32_t kNoTeams = 4012; // 4 clubs, tier 3: no team definitions

// Builds the design files that replace the usual ones. Teams 8000 to 8006 have category 0, while
// 8007 and 8100 to 8103 have category 2. That gives seven teams for tier 0, five for tier 2 and
// none for tier 3, which the tests on filling with bots rely on.
std::map<std::string, std::string> LeagueFiles()
{
    std::string strTeams = "[";
    for (int i = 0; i < 8; ++i)
        strTeams += std::string(i ? "," : "") + "{\"ID\":" + std::to_string(8000 + i) +
                    ",\"name\":\"T\",\"formId\":7200,\"players\":[],\"bench\":[],\"straIds\":[],\"category\":" +
                    (i < 7 ? "0" : "2") + "}";
    for (int i = 0; i < 4; ++i)
        strTeams += ",{\"ID\":" + std::to_string(8100 + i) +
                    ",\"name\":\"S\",\"formId\":7200,\"players\":[],\"bench\":[],\"straIds\":[],\"category\":2}";
    strTeams += "]";
    std::string strPlayer = DesignFiles().at("PlayerDefs.json");
    // A replacement of length 0 inserts the text, so the five bot names go in front of the
    // existing key and the rest of the file stays as it was.
    strPlayer.replace(strPlayer.find("\"initTeamName\""), 0, "\"botTeamNames\":[\"A\",\"B\",\"C\",\"D\",\"E\"],");
    return {
        {"teams.json", strTeams},
        {"PlayerDefs.json", strPlayer},
        {"LigueDefs.json", R"X([{"ID":4000,"leaguePoints":0,"relegationPoints":0,"numPlayers":4,"leagueType":0,
             "rewardPoints":[10,5,2,-3],"rewardsStrings":["(100,50,1)","(101,2,1)","(102,1,1)"]},
             {"ID":4010,"leaguePoints":100,"relegationPoints":20,"numPlayers":6,"leagueType":2,
             "rewardPoints":[30,20,10,0,-5,-10],"rewardsStrings":["(100,80,1)","",""]},
             {"ID":4011,"leaguePoints":0,"numPlayers":8,"leagueType":0,"rewardPoints":[],
             "rewardsStrings":["","",""]},
             {"ID":4012,"leaguePoints":0,"numPlayers":4,"leagueType":3,"rewardPoints":[],
             "rewardsStrings":["","",""]}])X"},
    };
}

class CLeagueDataTest : public CRecordTest
{
protected:
    // A game is started before a league is built, because InitNewLeague seats the local user in
    // row 0.
    CLeagueDataTest() : CRecordTest(LeagueFiles()) { NewGame(); }

    // Builds a fresh waiting league with one row taken. It replaces m_league, so references taken
    // from an earlier league end here; a test that wants to compare two leagues has to save the
    // first one as text.
    CLeagueData& NewLeague(int32_t nDefID)
    {
        m_league = std::make_unique<CLeagueData>();
        CLeagueData::TLeagueDataInitInfo info;
        info.defID = nDefID;
        info.transient = true;
        info.universe = CGameDataMgr::kDefaultGameWorld;
        EXPECT_TRUE(m_league->Init(info));
        m_league->InitNewLeague(kNow);
        return *m_league;
    }

    // Adds a human member "userN".
    void Join(int n)
    {
        // The ids are derived from n, so a second call with the same n is the same member again.
        // The result of AddPlayer is not looked at here; tests compare the saved text or the taken
        // rows instead.
        TTeamProfile profile;
        profile.teamName = "Team" + std::to_string(n);
        m_league->AddPlayer("user" + std::to_string(n), "main-" + std::to_string(n), "nick", profile, 10,
                            CLeagueDef::TStrikeInfo(), 0);
    }

    // A running four-club league of the local user (row 0) and three bots.
    CLeagueData& RunningLeague()
    {
        NewLeague(kSmall);
        EXPECT_TRUE(m_league->FillWithBots());
        return *m_league;
    }

    std::unique_ptr<CLeagueData> m_league;
};

TEST_F(CLeagueDataTest, WaitingLeagueSavesTakenRowsAndFullMatrices)
{
    NewLeague(kSix);
    Join(2);
    const std::string strText = SaveText(*m_league);
    // The order of keys is part of the stored form, so a new or moved member of the league has to
    // be entered here as well.
    EXPECT_EQ(KeyOrder(strText), "dataID defID universe version numPlayers day creation utc start average creator "
                                 "state permissions expireAt players strikes exited results hours utcs rewards ");
    CJson::Ptr json = CJson::Parse(strText);
    const auto size = [&json](const char* szKey)
    { return cJSON_GetArraySize(cJSON_GetObjectItemCaseSensitive(json.get(), szKey)); };
    // Players and strikes are stored for the two taken rows, while the other arrays already have
    // the full size of six clubs with four rows still free. A reader must not assume one common
    // length while the league is waiting.
    EXPECT_EQ(size("players"), 2);
    EXPECT_EQ(size("strikes"), 2);
    for (const char* szKey : {"exited", "results", "hours", "utcs"})
        EXPECT_EQ(size(szKey), 6) << szKey;
    EXPECT_EQ(cJSON_GetArraySize(cJSON_GetArrayItem(cJSON_GetObjectItemCaseSensitive(json.get(), "results"), 5)), 6);
    // cJSON allocates the printed text, so it has to be given back with cJSON_free after use.
    char* szRow =
        cJSON_PrintUnformatted(cJSON_GetArrayItem(cJSON_GetObjectItemCaseSensitive(json.get(), "players"), 0));
    EXPECT_EQ(KeyOrder(szRow), "pId dId pNc tN lvl sN sItem0 sItem1 sItem2 sItem3 srtItem0 ");
    cJSON_free(szRow);

    CLeagueData copy;
    ASSERT_TRUE(LoadText(copy, strText));
    // Saving the loaded copy must give the same text to the letter, which covers members that have
    // no check of their own.
    EXPECT_EQ(SaveText(copy), strText);
    EXPECT_EQ(copy.GetTakenRows(), 2);
    EXPECT_EQ(copy.GetPlayers()[1].pId, "user2");
}

TEST_F(CLeagueDataTest, RunningLeagueRoundTripsResultsAndRebuildsTheTable)
{
    RunningLeague();
    // A stored result is home goals, away goals and two flags, the last of which follows the last
    // argument here: false gives "3,0,1,0" and true gives "1,1,1,1".
    ASSERT_TRUE(m_league->RecordResult(0, 1, 3, 0, true, false));
    ASSERT_TRUE(m_league->RecordResult(2, 3, 1, 1, true, true));
    const std::string strText = SaveText(*m_league);
    EXPECT_NE(strText.find(R"({"r":"3,0,1,0"})"), std::string::npos);
    EXPECT_NE(strText.find(R"({"r":"1,1,1,1"})"), std::string::npos);
    CLeagueData copy;
    ASSERT_TRUE(LoadText(copy, strText));
    EXPECT_EQ(SaveText(copy), strText);
    // Points and losses are not among the stored keys of a player, so these values can come just
    // from replaying the results: 3-0 gives row 0 three points and row 1 a loss, and 1-1 gives row
    // 2 one point.
    EXPECT_EQ(copy.GetPlayers()[0].points, 3);
    EXPECT_EQ(copy.GetPlayers()[1].lost, 1);
    EXPECT_EQ(copy.GetPlayers()[2].points, 1);
    EXPECT_EQ(copy.GetStandings()[0], 0);
    EXPECT_EQ(copy.GetFirstMatchTime(), m_league->GetFirstMatchTime());
    EXPECT_EQ(copy.GetLastMatchTime(), m_league->GetLastMatchTime());
}

// One stored form and what it must load as; bPlayed stands for both flags of the result, and
// reward0 is the prize of the first place as item and amount.
struct SLoadCase
{
    const char* name;
    const char* szExtra; // members replacing the base's
    int32_t nHomeGoals;
    int32_t nAwayGoals;
    bool bPlayed;
    std::pair<int32_t, int32_t> reward0;
    double fExpireAt;
    bool bPermissions;
};

class CLeagueLoadTest : public CLeagueDataTest, public testing::WithParamInterface<SLoadCase>
{
};

// A running league of four bots whose entry [0][1] and the keys of the case are given.
std::string RunningText(const std::string& strResult01, const std::string& strExtra)
{
    std::string strPlayers;
    std::string strStrikes;
    std::string strResults;
    std::string strHours;
    for (int i = 0; i < 4; ++i)
    {
        // The player ids are those of team definitions 8000 to 8003. They have to exist, since a
        // load refuses a bot whose team is unknown.
        strPlayers += std::string(i ? "," : "") + "{\"pId\":\"" + std::to_string(8000 + i) + "\"}";
        strStrikes += std::string(i ? "," : "") + "{\"lastStrike\":[]}";
        strResults += i ? ",[" : "[";
        strHours += i ? ",[" : "[";
        for (int j = 0; j < 4; ++j)
        {
            // Just entry [0][1] gets the given result; its mirror [1][0] stays unplayed, so the
            // match must not depend on both being filled.
            strResults +=
                std::string(j ? "," : "") + "{\"r\":\"" + (i == 0 && j == 1 ? strResult01 : "0,0,0,0") + "\"}";
            strHours += std::string(j ? "," : "") + "100";
        }
        strResults += "]";
        strHours += "]";
    }
    // The text has just the keys a load needs. Creation, utc, day, average and expireAt are absent
    // and get their defaults, and strExtra must begin with a comma because it follows the last
    // array directly.
    return "{\"dataID\":1,\"defID\":4000,\"numPlayers\":4,\"state\":1,\"start\":1000,\"players\":[" + strPlayers +
           "],\"strikes\":[" + strStrikes + "],\"exited\":[true,true,true,true],\"results\":[" + strResults +
           "],\"hours\":[" + strHours + "],\"utcs\":[0,0,0,0]" + strExtra + "}";
}

TEST_P(CLeagueLoadTest, ReadsStoredForms)
{
    const SLoadCase& c = GetParam();
    // The stored result is picked by the name of the case, so renaming "short_result" would change
    // what is tested. Its text "2" has one number of four: the home goals are read and the rest
    // become 0 and false.
    const std::string strResult = std::string(c.name) == std::string("short_result") ? "2" : "3,0,1,1";
    CLeagueData league;
    ASSERT_TRUE(LoadText(league, RunningText(strResult, c.szExtra)));
    EXPECT_EQ(league.GetResult(0, 1), (CLeagueData::TLeagueResult{c.nHomeGoals, c.nAwayGoals, c.bPlayed, c.bPlayed}));
    EXPECT_EQ(league.GetReward(0), c.reward0);
    EXPECT_DOUBLE_EQ(league.GetExpireAt(), c.fExpireAt);
    EXPECT_EQ(league.GetPermissions(), c.bPermissions);
    EXPECT_EQ(league.GetPlayers()[0].points, c.bPlayed ? 3 : 0);
    EXPECT_EQ(league.GetPlayers()[1].lost, c.bPlayed ? 1 : 0);
}

// Rewards are pairs of item and amount, but a plain number is accepted as an item with amount 1,
// so [5,7,9] gives {5, 1} for the first place; an empty array gives {0, 1}. Without expireAt the
// league expires 14 days after its start, in milliseconds: 1000 s is 1e6 ms, plus 1209600 s as
// 1209600000 ms. Missing permissions count as true.
INSTANTIATE_TEST_SUITE_P(
    Cases, CLeagueLoadTest,
    testing::Values(
        SLoadCase{"pairs", ",\"rewards\":[[5,7],[1,2],[3,4]]", 3, 0, true, {5, 7}, 1209600000.0 + 1e6, true},
        SLoadCase{"older_rewards",
                  ",\"rewards\":[5,7,9],\"permissions\":false,\"expireAt\":12.0",
                  3,
                  0,
                  true,
                  {5, 1},
                  12.0,
                  false},
        SLoadCase{"short_result", ",\"rewards\":[]", 2, 0, false, {0, 1}, 1209600000.0 + 1e6, true}),
    [](const testing::TestParamInfo<SLoadCase>& info) { return std::string(info.param.name); });

// One edit to a valid league text that must make the load fail: the first occurrence of szFrom
// becomes szTo, and szLog is the reason that ends the logged line.
struct SForeignCase
{
    const char* name;
    const char* szFrom;
    const char* szTo;
    const char* szLog;
};

class CLeagueForeignTest : public CLeagueDataTest, public testing::WithParamInterface<SForeignCase>
{
};

TEST_P(CLeagueForeignTest, RefusesAndKeepsWhatItHeld)
{
    const SForeignCase& c = GetParam();
    RunningLeague();
    // The target already holds a running league. A refused load must leave it as it was, so the
    // text saved before is compared with the text after; this fails if the load writes members
    // before it has checked them all.
    const std::string strBefore = SaveText(*m_league);
    std::string strText = RunningText("3,0,1,1", ",\"rewards\":[]");
    const size_t nAt = strText.find(c.szFrom);
    // Guards the case itself: if the base text changes and the spot is gone, the test stops here
    // instead of loading an unaltered league.
    ASSERT_NE(nAt, std::string::npos) << c.szFrom;
    strText.replace(nAt, std::string(c.szFrom).size(), c.szTo);
    CLogCapture log;
    EXPECT_FALSE(LoadText(*m_league, strText));
    // The whole log is compared, so a refusal gives exactly one line and stops at the first reason
    // found.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{std::string("ERROR: CLeagueData::LoadFromSnapshot(): league "
                                                                "refused: ") +
                                                    c.szLog});
    EXPECT_EQ(SaveText(*m_league), strBefore);
}

// Limits worth knowing: 2147483648 is one more than a 32-bit integer holds, and day 3 is past the
// last because four clubs play on days 0 to 2. "short_hours" closes the array after its first row
// and moves the remaining rows under an unused key "x", so that the text stays valid JSON and
// fails for the number of rows alone. Unlike the rows, the number of entries within a row of hours
// is not a reason to refuse.
INSTANTIATE_TEST_SUITE_P(
    Cases, CLeagueForeignTest,
    testing::Values(
        SForeignCase{"size_not_the_division", "\"numPlayers\":4", "\"numPlayers\":3",
                     "numPlayers 3 for a division of 4"},
        SForeignCase{"state_out_of_range", "\"state\":1", "\"state\":7", "state 7"},
        // Numbers no whole type holds are named as written, never converted first.
        SForeignCase{"state_beyond_every_whole_number", "\"state\":1", "\"state\":1e300", "state 1e+300"},
        SForeignCase{"size_beyond_every_whole_number", "\"numPlayers\":4", "\"numPlayers\":-1e300",
                     "numPlayers -1e+300 for a division of 4"},
        SForeignCase{"creation_beyond_every_whole_number", "\"start\":1000", "\"start\":1000,\"creation\":1e300",
                     "\"creation\" 1e+300 is out of range"},
        SForeignCase{"utc_beyond_a_whole_number", "\"start\":1000", "\"start\":1000,\"utc\":2147483648",
                     "\"utc\" 2147483648 is out of range"},
        SForeignCase{"mistyped_number", "\"start\":1000", "\"start\":\"x\"", "\"start\" has the wrong type"},
        SForeignCase{"short_players", ",{\"pId\":\"8003\"}", "", "\"players\" is not an array of 4"},
        SForeignCase{"unknown_bot_team", "\"pId\":\"8003\"", "\"pId\":\"77\"",
                     "player 3: bot team \"77\" names no team definition"},
        SForeignCase{"too_many_layers", "\"pId\":\"8002\"", "\"pId\":\"8002\",\"sN\":65", "player 2: 65 crest layers"},
        SForeignCase{"short_results_row",
                     "[{\"r\":\"0,0,0,0\"},{\"r\":\"3,0,1,1\"},{\"r\":\"0,0,0,0\"},{\"r\":\"0,0,0,0\"}]",
                     "[{\"r\":\"0,0,0,0\"},{\"r\":\"3,0,1,1\"}]", "\"results\" is not an array of 4"},
        SForeignCase{"short_hours", "\"hours\":[[100,100,100,100],", "\"hours\":[[100,100,100,100]],\"x\":[",
                     "\"hours\" is not an array of 4"},
        SForeignCase{"mistyped_hour", "\"hours\":[[100,100", "\"hours\":[[100,\"100\"",
                     "\"hours\" holds an element of the wrong type"},
        SForeignCase{"mistyped_result", "{\"r\":\"3,0,1,1\"}", "{\"r\":3}",
                     "\"results\" holds an element of the wrong type"},
        SForeignCase{"missing_exited", "\"exited\"", "\"exitedX\"", "\"exited\" is not an array of 0"},
        // Values another member may write that the table and the clock would overflow with.
        SForeignCase{"goals_at_the_limits", "{\"r\":\"3,0,1,1\"}", "{\"r\":\"2147483647,-2147483648,1,0\"}",
                     "the result of rows 0 and 1 has 2147483647 goals"},
        SForeignCase{"negative_goals", "{\"r\":\"3,0,1,1\"}", "{\"r\":\"3,-1,1,1\"}",
                     "the result of rows 0 and 1 has -1 goals"},
        SForeignCase{"start_near_the_limit", "\"start\":1000", "\"start\":2147480000",
                     "\"start\" 2147480000 is out of range"},
        SForeignCase{"negative_start", "\"start\":1000", "\"start\":-1", "\"start\" -1 is out of range"},
        SForeignCase{"match_time_at_the_limit", "\"hours\":[[100,100", "\"hours\":[[100,2147483647",
                     "the match time of rows 0 and 1 2147483647 lies outside the league's span"},
        SForeignCase{"match_time_before_the_span", "\"hours\":[[100,100", "\"hours\":[[100,-2147483648",
                     "the match time of rows 0 and 1 -2147483648 lies outside the league's span"},
        SForeignCase{"day_past_the_last", "\"start\":1000", "\"start\":1000,\"day\":3", "\"day\" 3 is out of range"},
        SForeignCase{"strike_count_at_the_limit", "{\"lastStrike\":[]}", "{\"matchsWon\":2147483647,\"lastStrike\":[]}",
                     "a strike's \"matchsWon\" 2147483647 is out of range"},
        SForeignCase{"negative_average", "\"start\":1000", "\"start\":1000,\"average\":-1",
                     "\"average\" -1 is out of range"}),
    [](const testing::TestParamInfo<SForeignCase>& info) { return std::string(info.param.name); });

// Times are reckoned in 64 bits: a last match at the 32-bit limit ends the league after it, never long before, and
// the bots' joining sums of league points saturate.
TEST_F(CLeagueDataTest, TimesAndSumsNeverWrapAround)
{
    CLeagueData& league = NewLeague(kSmall);
    // This member is 10 short of the 32-bit limit, so the points of the bots that follow would
    // push a plain 32-bit sum past it into negative numbers. The expected value is the limit
    // itself.
    league.AddPlayer("user2", "main-2", "nick", TTeamProfile(), INT32_MAX - 10, CLeagueDef::TStrikeInfo(), 0);
    ASSERT_EQ(league.GetTakenRows(), 2);
    EXPECT_TRUE(league.FillWithBots());
    EXPECT_EQ(league.GetAverage(), INT32_MAX);
    // Moves the first match of row 0 to the last 32-bit second. The bounds are computed again
    // afterwards because the end time rests on the latest match; adding the margin in 32 bits
    // would turn negative and the league would count as over at once.
    league.SetMatchTime(0, league.GetScheduleEntry(0, 0), INT32_MAX);
    (void)league.ComputeMatchTimeBounds();
    EXPECT_EQ(league.GetEndTime(), int64_t{INT32_MAX} + CLeagueData::kLateMargin);
    EXPECT_FALSE(league.IsOver());
}

// A stored row of match times shorter than the league is read with 0 for the missing entries; one longer keeps its
// first entries.
TEST_F(CLeagueDataTest, LoadReadsShortAndLongHoursRows)
{
    std::string strText = RunningText("0,0,0,0", ",\"rewards\":[]");
    const std::string strRows = "\"hours\":[[100,100,100,100],[100,100,100,100]";
    // Row 0 gets two entries and row 1 gets five. The first is read as 100, 7, 0, 0 and the second
    // drops its trailing 9, and neither leaves a line in the log.
    strText.replace(strText.find(strRows), strRows.size(), "\"hours\":[[100,7],[100,100,100,100,9]");
    CLeagueData league;
    CLogCapture log;
    ASSERT_TRUE(LoadText(league, strText));
    EXPECT_TRUE(log.Lines().empty());
    const int32_t expected[2][4] = {{100, 7, 0, 0}, {100, 100, 100, 100}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(league.GetMatchTime(i, j), expected[i][j]) << i << "," << j;
}

TEST_F(CLeagueDataTest, LoadKeepsFiveRecentResultsOfAStrike)
{
    std::string strText = RunningText("0,0,0,0", ",\"rewards\":[]");
    const std::string strFirst = "\"strikes\":[{\"lastStrike\":[]}";
    // Seven codes are stored and five are kept. The oldest stand at the front, so 0,0 fall away
    // and 1,1,2,2,2 remain.
    strText.replace(strText.find(strFirst), strFirst.size(), "\"strikes\":[{\"lastStrike\":[0,0,1,1,2,2,2]}");
    CLeagueData league;
    ASSERT_TRUE(LoadText(league, strText));
    EXPECT_EQ(league.GetStrikes()[0].lastStrike, (std::deque<int32_t>{1, 1, 2, 2, 2}));
}

TEST_F(CLeagueDataTest, SchedulesPairRowsMutuallyAndMeetEveryRivalOnce)
{
    NewLeague(kSmall);
    // Indexed by day, then by pair: on day 0 row 0 meets row 1 and row 2 meets row 3. Other tests
    // count on this when they take 0-1 and 2-3 as the matches of the first day.
    const int expected[3][2][2] = {{{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}, {{0, 3}, {1, 2}}};
    for (int d = 0; d < 3; ++d)
        for (const auto& pair : expected[d])
            EXPECT_EQ(m_league->GetScheduleEntry(pair[0], d), pair[1]) << "day " << d;
    for (int32_t nDef : {kSmall, kSix, kEight})
    {
        NewLeague(nDef);
        const int n = m_league->GetNumPlayers();
        for (int i = 0; i < n; ++i)
        {
            // A set drops repeats, so n - 1 different rivals in n - 1 days mean that none is met
            // twice. The check on the rival's own entry makes sure both rows agree on the pair.
            std::set<int> rivals;
            for (int d = 0; d < n - 1; ++d)
            {
                const int j = m_league->GetScheduleEntry(i, d);
                EXPECT_EQ(m_league->GetScheduleEntry(j, d), i) << n << " clubs, row " << i << " day " << d;
                rivals.insert(j);
            }
            EXPECT_EQ(rivals.size(), static_cast<size_t>(n - 1)) << n << " clubs, row " << i;
            EXPECT_EQ(rivals.count(i), 0u);
        }
    }
}

TEST_F(CLeagueDataTest, TableOrdersByPointsGoalDifferenceGoalsThenRow)
{
    RunningLeague();
    struct Case
    {
        const char* name;
        int32_t row1[3]; // points, difference, goals for
        int32_t row2[3];
        int nFirst;
    } cases[] = {{"points", {6, 0, 0}, {3, 9, 9}, 1},
                 {"difference", {6, 1, 5}, {6, 2, 1}, 2},
                 {"goals", {6, 2, 5}, {6, 2, 6}, 2},
                 {"row", {6, 2, 5}, {6, 2, 5}, 1}};
    for (const Case& c : cases)
    {
        // The standings are computed from the rows passed in, so no match has to be played. Rows 0
        // and 3 stay at zero, and the contest is between rows 1 and 2. A lower criterion favours
        // the loser in the first two cases: 6 points beat 3 despite a difference of 9, and a
        // difference of 2 beats 1 despite fewer goals. On a full tie the lower row leads.
        std::vector<CLeagueData::TLeaguePlayer> rows(4);
        rows[1].points = c.row1[0];
        rows[1].goalDifference = c.row1[1];
        rows[1].goalsFor = c.row1[2];
        rows[2].points = c.row2[0];
        rows[2].goalDifference = c.row2[1];
        rows[2].goalsFor = c.row2[2];
        EXPECT_EQ(m_league->ComputeStandings(rows)[0], c.nFirst) << c.name;
    }
}

TEST_F(CLeagueDataTest, CurrentDayAndSecondsToResultsFollowTheClock)
{
    CSettingsTable settings;
    RunningLeague();
    const int32_t nStart = m_league->GetStart();
    // Results come at the end of the current day. 100 s before the start that is 86400 + 100 =
    // 86500 s away, and 5 s into day 1 it is 86400 - 5 = 86395. Past the last day the day stays at
    // 2 and the wait is 0 instead of negative.
    struct Case
    {
        int32_t nTime;
        int nDay;
        int32_t nToResults;
    } cases[] = {{nStart - 100, 0, 86500},
                 {nStart + 86400 + 5, 1, 86395},
                 {nStart + 3 * 86400 + 43200, 2, 0},
                 {nStart + 86400 * 10, 2, 0}};
    for (const Case& c : cases)
    {
        m_server.nTime = c.nTime;
        EXPECT_EQ(m_league->GetCurrentDay(), c.nDay) << c.nTime - nStart;
        EXPECT_EQ(m_league->GetSecondsToResults(), c.nToResults) << c.nTime - nStart;
    }
}

TEST_F(CLeagueDataTest, FirstMembersDayZeroSlotDependsOnHowSoonTheLeagueStarts)
{
    for (const bool bSoon : {false, true})
    {
        // The league starts at the next midnight: 14 h after 10:00, or 2 h after 22:00.
        m_server.nTime = kNow + (bSoon ? 12 * 3600 : 0);
        // The time is drawn within a window and can differ from run to run, so the test repeats
        // the draw and checks the bounds. NewLeague passes kNow in both rounds; what differs is
        // the server clock, which decides between the window of 11 to 16 h and that of 16 to 21 h.
        for (int nRun = 0; nRun < 20; ++nRun)
        {
            NewLeague(kSmall);
            const int32_t nTime = m_league->GetMatchTime(0, 1) - m_league->GetStart();
            EXPECT_GE(nTime, bSoon ? 16 * 3600 : 11 * 3600);
            EXPECT_LE(nTime, bSoon ? 21 * 3600 : 16 * 3600);
            // The late window concerns day 0 alone; on the later days the match lies between 11
            // and 21 h after that day's midnight, however soon the league starts.
            for (int d = 1; d < 3; ++d)
            {
                const int32_t t = m_league->GetMatchTime(0, m_league->GetScheduleEntry(0, d)) - m_league->GetStart();
                EXPECT_GE(t, d * 86400 + 11 * 3600);
                EXPECT_LE(t, d * 86400 + 21 * 3600);
            }
        }
    }
}

TEST_F(CLeagueDataTest, AddingTwiceOrToARunningLeagueChangesNothing)
{
    NewLeague(kSix);
    Join(2);
    const std::string strBefore = SaveText(*m_league);
    Join(2);
    EXPECT_EQ(SaveText(*m_league), strBefore);
    // This builds another league with all four rows taken, so a new reference text is needed for
    // the second half.
    RunningLeague();
    const std::string strRunning = SaveText(*m_league);
    Join(5);
    EXPECT_EQ(SaveText(*m_league), strRunning);
}

TEST_F(CLeagueDataTest, FillAddsDistinctBotsWhileTheyLastAndEnds)
{
    // Two rows belong to the local user and user2, which leaves four bots in the league of six and
    // six in the league of eight. The five names are enough for four bots, but with six bots one
    // name has to repeat, hence 5 distinct names. Seven teams still cover the six bots, hence
    // min(7, 6) = 6 different teams.
    struct Case
    {
        const char* name;
        int32_t nDef;
        size_t nDistinctTeams;
        size_t nDistinctNames;
    } cases[] = {{"six_clubs", kSix, 4, 4}, {"eight_clubs_short_names", kEight, 7, 5}};
    for (const Case& c : cases)
    {
        NewLeague(c.nDef);
        Join(2);
        ASSERT_TRUE(m_league->FillWithBots()) << c.name;
        const int n = m_league->GetNumPlayers();
        EXPECT_EQ(m_league->GetState(), 1) << c.name;
        EXPECT_EQ(m_league->GetTakenRows(), n) << c.name;
        std::set<std::string> teams;
        std::set<std::string> names;
        for (int i = 2; i < n; ++i)
        {
            const CLeagueData::TLeaguePlayer& bot = m_league->GetPlayers()[i];
            EXPECT_TRUE(bot.IsBot());
            // A bot's row counts as exited from the beginning, while that of the local user does
            // not.
            EXPECT_TRUE(m_league->GetExited()[i]);
            teams.insert(bot.pId);
            names.insert(bot.tN);
            int nMin = 0;
            int nMax = 0;
            CLeagueData::BotLevelRange(m_league->GetDef<CLeagueDef>()->GetLeagueType(), nMin, nMax);
            EXPECT_GE(bot.lvl, nMin);
            EXPECT_LE(bot.lvl, nMax);
        }
        EXPECT_EQ(teams.size(), std::min<size_t>(c.nDistinctTeams, n - 2)) << c.name;
        EXPECT_EQ(names.size(), std::min<size_t>(c.nDistinctNames, n - 2)) << c.name;
        EXPECT_FALSE(m_league->GetExited()[0]);
    }
}

TEST_F(CLeagueDataTest, BotClubsTakeTheTextsOfTheirNamesNotTheNamesAsWritten)
{
    // Must exist before the league is filled, since the club name is written into the row at that
    // moment. The brackets mark a text that went through localization, so a plain "A" would show
    // that the name was stored as written.
    CBracketedTexts texts;
    NewLeague(kSmall);
    ASSERT_TRUE(m_league->FillWithBots());
    const std::set<std::string> shown = {"[A]", "[B]", "[C]", "[D]", "[E]"};
    for (int i = 1; i < m_league->GetNumPlayers(); ++i)
        EXPECT_EQ(shown.count(m_league->GetPlayers()[i].tN), 1u) << m_league->GetPlayers()[i].tN;
}

TEST_F(CLeagueDataTest, FillWithoutTeamsForTheTierFailsAndLeavesTheLeagueOpen)
{
    NewLeague(kNoTeams);
    CLogCapture log;
    EXPECT_FALSE(m_league->FillWithBots());
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"ERROR: CLeagueData::FillWithBots(): no team definition for league type 3"});
    // A failed fill must not leave some bots behind: the state is still 0 and just the local
    // user's row is taken, so members can still join.
    EXPECT_EQ(m_league->GetState(), 0);
    EXPECT_EQ(m_league->GetTakenRows(), 1);
}

TEST_F(CLeagueDataTest, RecordResultUpdatesTableAndStrikesOnce)
{
    RunningLeague();
    ASSERT_TRUE(m_league->RecordResult(0, 1, 2, 2, true, false));
    for (int nRow : {0, 1})
    {
        // In the streak a draw is code 1 and a win is code 2, with the newest at the back. Both
        // clubs of a draw get the code and one point.
        EXPECT_EQ(m_league->GetStrikes()[nRow].lastStrike.back(), 1);
        EXPECT_EQ(m_league->GetPlayers()[nRow].points, 1);
    }
    // There are five codes after a single match because the local user brings a streak into the
    // league; the list keeps its length and drops the oldest code.
    EXPECT_EQ(m_league->GetStrikes()[0].lastStrike.size(), 5u);
    // The entry is played: a second record (a result sent again after a reload) counts nothing.
    EXPECT_FALSE(m_league->RecordResult(0, 1, 5, 0, true, false));
    EXPECT_EQ(m_league->GetPlayers()[0].points, 1);
    EXPECT_EQ(m_league->GetStrikes()[0].nMatchsDraw, 1);
    // Rows outside the rows taken index nothing.
    EXPECT_FALSE(m_league->RecordResult(-1, 1, 1, 0, true, false));
    EXPECT_FALSE(m_league->RecordResult(0, 4, 1, 0, true, false));
    // An empty streak list gains the new code only.
    ASSERT_TRUE(m_league->RecordResult(2, 3, 1, 0, true, true));
    EXPECT_EQ(m_league->GetStrikes()[2].lastStrike.back(), 2);
}

TEST_F(CLeagueDataTest, RefreshSimulatesDueBotMatchesAndFinishesTheLeague)
{
    RunningLeague();
    EXPECT_FALSE(m_league->HasDueMatches());
    // Refresh hands back a pending result even when there is nothing to play. It is settled by the
    // next ProcessNextMatch, here with false because nothing in the league changed.
    TKeloLatentResult<bool>& idle = m_league->Refresh();
    m_league->ProcessNextMatch();
    ASSERT_EQ(idle.GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_FALSE(*idle.GetResult());

    // Day 0's bot match 2-3 falls due 1800 s after its time; the local user's pair comes later.
    m_server.nTime = m_league->GetMatchTime(2, 3) + 1801;
    // The pair's two directions are separate entries. One lies 600 s ahead and the other 1000 s
    // back, which is inside the 1800 s, so the pair is not simulated along with 2-3.
    m_league->SetMatchTime(0, 1, m_server.nTime + 600);
    m_league->SetMatchTime(1, 0, m_server.nTime - 1000);
    EXPECT_TRUE(m_league->HasDueMatches());
    TKeloLatentResult<bool>& result = m_league->Refresh();
    // While a refresh is pending, a second call fails at once and leaves the first result alone,
    // so callers must wait for the one they hold.
    EXPECT_EQ(m_league->Refresh().GetState(), CKeloLatentObject::STATE_FAILED);
    // The bot match is settled inside Refresh, before ProcessNextMatch is called; that call then
    // just completes the result, with true this time because a match was played.
    EXPECT_TRUE(m_league->GetResult(2, 3).played);
    EXPECT_TRUE(m_league->GetResult(2, 3).simulated);
    EXPECT_EQ(m_league->GetResult(2, 3).homeGoals, m_league->GetResult(2, 3).awayGoals);
    m_league->ProcessNextMatch();
    ASSERT_EQ(result.GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_TRUE(*result.GetResult());

    struct SCounter
    {
        int n = 0;
        void On(CLeagueData*) { ++n; }
    } finished;
    // Declared after the counter it calls, so it is destroyed first and cannot reach a counter
    // that is gone.
    TEventListener<CLeagueData*> listener;
    listener.Connect(CLeagueData::OnLeagueFinished, &finished, &SCounter::On);
    // The local user's match with a bot needs the match player; without one it fails and stays unplayed.
    m_server.nTime = m_league->GetMatchTime(0, 1) + 1;
    CLogCapture log;
    TKeloLatentResult<bool>& failed = m_league->Refresh();
    m_league->ProcessNextMatch();
    EXPECT_EQ(failed.GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(failed.GetError(), -1);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "ERROR: CLeagueData::ProcessNextMatch(): no match player for rows 0 and 1",
                               "ERROR: CLeagueData::OnMatchPlayed(): match of rows 0 and 1 failed; left unplayed"}));
    // The failure clears the queue and the busy state but records nothing, so the match is still
    // open and a later Refresh can take it up again.
    EXPECT_FALSE(m_league->IsBusy());
    EXPECT_TRUE(m_league->GetPendingMatches().empty());
    EXPECT_FALSE(m_league->GetResult(0, 1).played);

    // At the end every match is played and the league finishes.
    m_server.nTime = m_league->GetEndTime() + 1;
    // The match player is static and thus shared by all leagues, which is why it is set back to
    // null once the matches are done. This one reports success with 2-1 before it returns, so a
    // match is finished within its ProcessNextMatch.
    CLeagueData::SetMatchPlayer([](CLeagueData&, int, int, std::function<void(bool, int, int)> fnDone)
                                { fnDone(true, 2, 1); });
    TKeloLatentResult<bool>& played = m_league->Refresh();
    // The state changes within Refresh, while matches are still waiting to be processed; a
    // finished state alone does not mean the table is final.
    EXPECT_EQ(m_league->GetState(), 2);
    // The bound of 8 keeps a result that stays pending from hanging the test.
    for (int i = 0; i < 8 && played.GetState() == CKeloLatentObject::STATE_PENDING; ++i)
        m_league->ProcessNextMatch();
    CLeagueData::SetMatchPlayer(nullptr);
    EXPECT_EQ(played.GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(m_league->GetResult(0, 1), (CLeagueData::TLeagueResult{2, 1, true, true}));
    // The listener was connected before the failed refresh as well, so a count of 1 shows that the
    // event fires once, at the end.
    EXPECT_EQ(finished.n, 1);
}

TEST(CLeagueSearchFilterTest, IsBuiltExactlyWithUserTextEscaped)
{
    // The filter is compared as exact text because its operators stand without quotes and it would
    // not parse as strict JSON. A search by creator takes states 0 and 1 and leaves out the
    // division and the time offset. An open search takes state 0 and offsets within 2 of the given
    // one, both ends excluded: 3 gives more than 1 and less than 5. Quotes and backslashes in a
    // user or universe are escaped so that they stay inside their value.
    struct Case
    {
        const char* name;
        bool bByCreator;
        const char* szUser;
        const char* szUniverse;
        const char* szFilter;
    } cases[] = {
        {"by_creator", true, "u1", "international00",
         R"({"creator":"u1","universe":"international00","state":{$in:[0,1]}})"},
        {"open", false, "u1", "international00",
         R"({"defID":500,"universe":"international00","state":0, "utc": {$gt:1,$lt:5}, "creation": {$gt:1728000000}})"},
        {"quotes_escaped", true, "a\"},\"x\":{\"", "w\\",
         R"({"creator":"a\"},\"x\":{\"","universe":"w\\","state":{$in:[0,1]}})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLeagueData::BuildSearchFilter(c.bByCreator, c.szUser, c.szUniverse, 500, 3, 1728000000 + 5000),
                  c.szFilter)
            << c.name;
}

TEST_F(CLeagueDataTest, EndRewardsFollowThePositionAndTier)
{
    // The champion gets the first entry of the division's lists, 10 points and 50 of item 100.
    // With three losses the user comes fourth, loses 3 points and has no prize, since there are
    // prizes for three places.
    struct Case
    {
        const char* name;
        int32_t nDef;
        int nWins; // of the local user's row 0 against rows 1 to 3
        int32_t nPoints;
        int32_t nPrizeItem;
        int32_t nPrizeAmount;
        int32_t nTitles;
    } cases[] = {{"champion_tier_0", kSmall, 3, 10, 100, 50, 1}, {"fourth", kSmall, 0, -3, -1, 0, 0}};
    for (const Case& c : cases)
    {
        // A new game for each case resets points, items and titles, so the title count can be
        // compared as a plain number.
        CGamePlayerData& player = NewGame();
        RunningLeague();
        for (int j = 1; j < 4; ++j)
            ASSERT_TRUE(m_league->RecordResult(0, j, j <= c.nWins ? 1 : 0, j <= c.nWins ? 0 : 3, true, false));
        const int32_t nPointsBefore = player.GetLeaguePoints();
        const int32_t nItemsBefore = c.nPrizeItem >= 0 ? player.GetItemCountById(c.nPrizeItem) : 0;
        player.SetLeagueState(1);
        m_league->GiveEndRewards(player);
        // League points do not fall below zero: a user with 2 points who should lose 3 loses just
        // 2.
        EXPECT_EQ(player.GetLeaguePoints() - nPointsBefore, std::max(c.nPoints, -nPointsBefore)) << c.name;
        if (c.nPrizeItem >= 0)
        {
            EXPECT_EQ(player.GetItemCountById(c.nPrizeItem) - nItemsBefore, c.nPrizeAmount) << c.name;
        }
        EXPECT_EQ(player.GetStats().stdLegWin, c.nTitles) << c.name;
        EXPECT_EQ(player.GetLeagueState(), 0);
        // The streak gained in the league is handed back to the player, who takes it into the next
        // one.
        EXPECT_EQ(player.GetStrike().lastStrike, m_league->GetStrikes()[0].lastStrike);
    }
}

TEST_F(CLeagueDataTest, ForgedPrizeOrMissingRowGivesNothing)
{
    CGamePlayerData& player = NewGame();
    RunningLeague();
    std::string strText = SaveText(*m_league);
    const size_t nAt = strText.find("\"rewards\":[[100,50]");
    ASSERT_NE(nAt, std::string::npos) << strText;
    // The 19 characters replaced are exactly the key and its first pair. The load accepts the
    // altered amount; it is the payout that compares the pair with the division's draw, where item
    // 100 goes up to 50, and then gives no item at all and logs why. No match was played, so the
    // full tie puts row 0 first.
    strText.replace(nAt, 19, "\"rewards\":[[100,5000]");
    ASSERT_TRUE(LoadText(*m_league, strText));
    const int32_t nBefore = player.GetItemCountById(100);
    CLogCapture log;
    m_league->GiveEndRewards(player);
    EXPECT_EQ(player.GetItemCountById(100), nBefore);
    EXPECT_TRUE(log.Contains("WARN: CLeagueData::GiveEndRewards(): prize 100 x 5000 is not one of the division's "
                             "draw 0"));
    // The local user is now one who has no row in the league. The rewards then stop early, which
    // shows in the league state staying 1 instead of going back to 0.
    m_server.strUser = "stranger";
    player.SetLeagueState(1);
    m_league->GiveEndRewards(player);
    EXPECT_EQ(player.GetLeagueState(), 1);
}

TEST_F(CLeagueDataTest, APrizePairCountsOnlyWhenThePlacesDrawCanYieldIt)
{
    struct Case
    {
        const char* name;
        const char* szRewards; // the stored "rewards" of places 1 to 3
        int nPlace;
        // A pair counts when its item is the one drawn for that place and its amount lies between
        // 1 and the drawn maximum: for the first place that is item 100 with 1 to 50. Places run
        // from 0 to 2, and -1 or 3 has no prize to match.
        bool bDrawn;
    } cases[] = {
        {"drawn_item_and_amount", "[[100,50],[101,2],[102,1]]", 0, true},
        {"smaller_amount", "[[100,1],[101,2],[102,1]]", 0, true},
        {"amount_beyond_the_draw", "[[100,51],[101,2],[102,1]]", 0, false},
        {"zero_amount", "[[100,0],[101,2],[102,1]]", 0, false},
        {"item_of_another_place", "[[101,2],[101,2],[102,1]]", 0, false},
        {"second_place", "[[100,50],[101,2],[102,1]]", 1, true},
        {"third_place_foreign_item", "[[100,50],[101,2],[999,1]]", 2, false},
        {"no_place", "[[100,50],[101,2],[102,1]]", -1, false},
        {"fourth_place", "[[100,50],[101,2],[102,1]]", 3, false},
    };
    for (const Case& c : cases)
    {
        RunningLeague();
        std::string strText = SaveText(*m_league);
        const size_t nAt = strText.find("\"rewards\":[");
        ASSERT_NE(nAt, std::string::npos) << strText;
        // The first "]]" after the key closes the list of pairs, so the whole array is swapped,
        // whatever pairs were drawn.
        const size_t nEnd = strText.find("]]", nAt);
        strText.replace(nAt, nEnd + 2 - nAt, std::string("\"rewards\":") + c.szRewards);
        ASSERT_TRUE(LoadText(*m_league, strText)) << c.name;
        EXPECT_EQ(c.bDrawn, m_league->IsDrawnPrize(c.nPlace)) << c.name;
    }
}

TEST_F(CLeagueDataTest, APairOutsideTheTableReadsAsAnUnplayedEmptyResult)
{
    RunningLeague();
    ASSERT_TRUE(m_league->RecordResult(0, 1, 2, 1, true, false));
    // A row without a rival is reported as -1. Callers may pass that straight on to GetResult,
    // which answers a row outside 0 to 3 with an unplayed 0-0 instead of indexing the table.
    const int nNoRival = m_league->GetScheduleEntry(-1, 0);
    ASSERT_EQ(-1, nNoRival);
    for (const auto& [nHome, nAway] : {std::pair{0, nNoRival}, {nNoRival, 0}, {-1, -1}, {4, 0}, {0, 4}})
    {
        const CLeagueData::TLeagueResult& result = m_league->GetResult(nHome, nAway);
        EXPECT_FALSE(result.played) << nHome << "," << nAway;
        EXPECT_EQ(0, result.homeGoals + result.awayGoals) << nHome << "," << nAway;
    }
    // The real entry is read once more to show that the lookups outside the table did not disturb
    // it.
    EXPECT_TRUE(m_league->GetResult(0, 1).played);
    EXPECT_EQ(2, m_league->GetResult(0, 1).homeGoals);
}

TEST_F(CLeagueDataTest, ANewLeagueCountsAsRefreshedOnlyAfterARefresh)
{
    RunningLeague();
    EXPECT_FALSE(m_league->WasRefreshed());
    (void)m_league->Refresh();
    // The flag is checked after this call because it completes the refresh. The flag belongs to
    // the object in memory, and a league just constructed starts without it.
    m_league->ProcessNextMatch();
    EXPECT_TRUE(m_league->WasRefreshed());
    CLeagueData loaded;
    EXPECT_FALSE(loaded.WasRefreshed());
}
} // namespace
