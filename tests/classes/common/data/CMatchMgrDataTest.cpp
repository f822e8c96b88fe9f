/*
 * Follows matches through the match manager record: added as pending, made current, finished with
 * a result, and saved and loaded in between. Each match is found by a UID built from both user IDs
 * and a running number, while the saved current match is named by its data ID. The fixture starts
 * a new game, initialises the manager and owns the teams the matches point to. Further tests cover
 * parsing of stored UIDs and the championship record, which contains a match manager and adds a
 * streak, a duel record and a league record that is not saved.
 */
#include "classes/common/data/CMatchMgrData.h"

#include "classes/common/data/CCardData.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/CTeamData.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
class CMatchMgrDataTest : public CRecordTest
{
protected:
    // The game is set up before the manager record is initialised, so that its world data is there
    // for the tests that read it.
    CMatchMgrDataTest()
    {
        NewGame();
        (void)m_mgr.Init(CGameObjectData::TInitInfo(-1, false));
    }

    // A team record of the user ID, the player's own or (transient) another user's.
    CTeamData* Team(int nUserID, bool bTransient = false)
    {
        // The fixture owns the team. The returned pointer stays good while more teams are added,
        // because a growing vector moves only the unique_ptrs, not the teams.
        CTeamData::TTeamInitInfo info;
        info.userID = nUserID;
        info.transient = bTransient;
        m_teams.emplace_back(CGameObjectData::Create<CTeamData>(info));
        return m_teams.back().get();
    }

    // Returns a reference to a UID the fixture does not own, so the tests copy it before they
    // finish or replace matches.
    const CMatchData::TMatchUID& Add(CTeamData* pLocal, CTeamData* pVisitor)
    {
        CMatchData::TMatchInitInfo info;
        info.localTeam = pLocal;
        info.visitorTeam = pVisitor;
        return *m_mgr.AddPendingMatch(info);
    }

    // Declared before the manager, so the teams are destroyed after the matches that point to
    // them.
    std::vector<std::unique_ptr<CTeamData>> m_teams;
    CMatchMgrData m_mgr;
};

TEST_F(CMatchMgrDataTest, MatchesTakeConsecutiveNumbersAndAreSavedInUIDOrderWithTheCurrentOne)
{
    CTeamData* pHome = Team(9);
    CTeamData* pRival = Team(-3);
    const CMatchData::TMatchUID first = Add(pHome, pRival);
    const CMatchData::TMatchUID second = Add(pHome, pRival);
    const CMatchData::TMatchUID third = Add(pRival, pHome);
    // A UID is local user, number, visitor user. The number counts all matches of the manager,
    // whatever the teams, so the swapped pairing gets 2 and not 0.
    EXPECT_EQ(first.ToString(), "9:0:-3");
    EXPECT_EQ(second.ToString(), "9:1:-3");
    EXPECT_EQ(third.ToString(), "-3:2:9");
    CMatchData* pFirst = m_mgr.GetPendingMatch(first);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetDefID(), 5001);
    EXPECT_EQ(pFirst->GetState(), 0);
    std::string strText = SaveText(m_mgr);
    EXPECT_EQ(KeyOrder(strText), "dataID nextMatchID pendingMatches ");
    // Sorted by UID with numeric user IDs, -3 comes before 9 although that match was added last.
    EXPECT_LT(strText.find("-3:2:9"), strText.find("9:0:-3"));

    // Making a match current raises its state from 0 to 1, and only then is curMatchID part of the
    // saved text.
    m_mgr.SetCurrentMatch(second);
    EXPECT_EQ(m_mgr.GetCurrentMatch(), m_mgr.GetPendingMatch(second));
    EXPECT_EQ(m_mgr.GetCurrentMatch()->GetState(), 1);
    strText = SaveText(m_mgr);
    EXPECT_EQ(KeyOrder(strText), "dataID nextMatchID pendingMatches curMatchID ");
    const std::string strMatch = SaveText(*m_mgr.GetCurrentMatch());
    // Teams are saved as data IDs, not as records, so a load has to find them among the registered
    // ones; that is why the loaded match below points to the very same pHome.
    EXPECT_EQ(strMatch,
              "{\"dataID\":" + std::to_string(m_mgr.GetCurrentMatch()->GetDataID()) +
                  ",\"defID\":5001,\"matchUID\":\"9:1:-3\",\"state\":1,\"result\":{\"local\":0,\"visitor\":0},"
                  "\"localTeamID\":" +
                  std::to_string(pHome->GetDataID()) + ",\"visitorTeamID\":" + std::to_string(pRival->GetDataID()) +
                  "}");

    // Loaded under the same universe: the same matches, the current one and negative numbers come back.
    CMatchMgrData loaded;
    ASSERT_TRUE(LoadText(loaded, strText));
    // Numbers 0, 1 and 2 are used up, so the next is 3; starting again at 0 could repeat a stored
    // UID.
    EXPECT_EQ(loaded.GetNextMatchID(), 3);
    ASSERT_EQ(loaded.GetPendingMatches().size(), 3u);
    ASSERT_NE(loaded.GetCurrentMatch(), nullptr);
    EXPECT_EQ(loaded.GetCurrentMatch()->GetUID(), second);
    EXPECT_EQ(loaded.GetCurrentMatch()->GetLocalTeam(), pHome);
    EXPECT_EQ(loaded.GetPendingMatch(third)->GetUID(), third);
    EXPECT_EQ(SaveText(loaded), strText);
}

TEST_F(CMatchMgrDataTest, FinishingMovesTheCurrentMatchAndOnlyTheOwnLocalTeamTakesTheCardTables)
{
    CTeamData* pHome = Team(9);
    CTeamData* pRival = Team(4, true);
    CCardData card;
    (void)card.Init(CCardData::TCDInitInfo(31000, false, false));
    // The same card plays for both teams, so tables applied for the wrong side would show up in
    // its energy or XP.
    pHome->SetCardAtSlot(&card, 0);
    pRival->SetCardAtSlot(&card, 0);
    TMatchResult result;
    // The two tables use different keys: energy goes by the card's data ID, experience by the
    // 31000 the card was initialised with.
    result.energyLost[card.GetDataID()] = 12.5f;
    result.experience[31000] = 7;
    result.homeGoals = 3;
    result.awayGoals = 1;

    // No match is current yet, so this must do nothing; the count of two finished matches below
    // confirms it.
    m_mgr.FinishCurrentMatch(result);
    const CMatchData::TMatchUID own = Add(pHome, pRival);
    const CMatchData::TMatchUID other = Add(pRival, pHome);
    m_mgr.SetCurrentMatch(other);
    m_mgr.FinishCurrentMatch(result);
    // The transient rival was the local team here, so the card is untouched. When the own team is
    // local, energy becomes 100 - 12.5 = 87.5 and XP 0 + 7 = 7.
    EXPECT_FLOAT_EQ(card.GetEnergy(), 100.0f);
    EXPECT_EQ(card.GetXP(), 0);
    m_mgr.SetCurrentMatch(own);
    m_mgr.FinishCurrentMatch(result);
    EXPECT_FLOAT_EQ(card.GetEnergy(), 87.5f);
    EXPECT_EQ(card.GetXP(), 7);
    EXPECT_EQ(m_mgr.GetCurrentMatch(), nullptr);
    EXPECT_TRUE(m_mgr.GetPendingMatches().empty());
    // Both matches are moved to the finished ones, including the one whose card tables were not
    // applied.
    ASSERT_EQ(m_mgr.GetFinishedMatches().size(), 2u);
    const CMatchData* pDone = m_mgr.GetFinishedMatches().at(own);
    EXPECT_EQ(pDone->GetState(), 2);
    EXPECT_EQ(pDone->GetResult().homeGoals, 3);
    EXPECT_EQ(SaveText(m_mgr).find("pendingMatches\":[]") != std::string::npos, true);
    // The card is a local and goes before the fixture's teams, so both lineups have to let go of
    // it first.
    pHome->ClearLineupSlot(0);
    pRival->ClearLineupSlot(0);
}

TEST_F(CMatchMgrDataTest, AMatchAddedUnderATakenUIDReplacesAndFreesTheOldOneWhichIsNoLongerCurrent)
{
    CTeamData* pHome = Team(5);
    CTeamData* pRival = Team(7, true);
    // The stored counter is still 0 although match 5:0:7 exists, so the next match between these
    // teams gets the same UID. curMatchID names the match's data ID, 901.
    const std::string strStored = "{\"dataID\":900,\"nextMatchID\":0,\"pendingMatches\":[{\"dataID\":901,"
                                  "\"matchUID\":\"5:0:7\",\"state\":1,\"result\":{\"local\":2,\"visitor\":0}}],"
                                  "\"curMatchID\":901}";
    ASSERT_TRUE(LoadText(m_mgr, strStored));
    ASSERT_NE(m_mgr.GetCurrentMatch(), nullptr);
    EXPECT_EQ(m_mgr.GetCurrentMatch()->GetResult().homeGoals, 2);
    // The stored match has no localTeamID, so it loads without a team and callers must allow for
    // null.
    EXPECT_EQ(m_mgr.GetCurrentMatch()->GetLocalTeam(), nullptr);
    const CMatchData::TMatchUID uid = Add(pHome, pRival);
    EXPECT_EQ(uid.ToString(), "5:0:7");
    // The replaced match was the current one and has been freed, so a current pointer left as it
    // was would dangle. State 0 below shows that the new match took its place.
    EXPECT_EQ(m_mgr.GetCurrentMatch(), nullptr);
    ASSERT_EQ(m_mgr.GetPendingMatches().size(), 1u);
    EXPECT_EQ(m_mgr.GetPendingMatch(uid)->GetState(), 0);
    // A current ID that names no pending match leaves none current.
    ASSERT_TRUE(LoadText(m_mgr, "{\"dataID\":900,\"pendingMatches\":[],\"curMatchID\":44}"));
    EXPECT_EQ(m_mgr.GetCurrentMatch(), nullptr);
    // The match added above moved the counter on, so 0 shows that a load without nextMatchID
    // resets it instead of keeping the old value.
    EXPECT_EQ(m_mgr.GetNextMatchID(), 0);
}

struct SUIDCase
{
    const char* szName;
    const char* szStored;
    CMatchData::TMatchUID expected;
    // The one line the parse must log; an empty string means it must log nothing.
    const char* szLog;
};

class CMatchUIDTest : public testing::TestWithParam<SUIDCase>
{
};

TEST_P(CMatchUIDTest, ParsesTheStoredForm)
{
    const SUIDCase& test = GetParam();
    CLogCapture log;
    EXPECT_EQ(CMatchData::TMatchUID::Parse(test.szStored), test.expected);
    if (test.szLog[0] != '\0')
        EXPECT_EQ(log.Lines(), std::vector<std::string>{test.szLog});
    else
        EXPECT_TRUE(log.Lines().empty());
}

// A part that is no number reads as 0 without a warning, but a part that is absent stays -1 and is
// counted in one: "7:8" has two parts and lacks 1, and an empty text lacks all 3.
const SUIDCase kUIDCases[] = {
    {"Whole", "1:2:3", {1, 2, 3}, ""},
    {"Negative", "-4:5:-6", {-4, 5, -6}, ""},
    {"Garbage", "x:2:3", {0, 2, 3}, ""},
    {"TwoParts", "7:8", {7, 8, -1}, "WARN: CMatchData::TMatchUID::Parse(): \"7:8\" lacks 1 of its three parts"},
    {"Empty", "", {-1, -1, -1}, "WARN: CMatchData::TMatchUID::Parse(): \"\" lacks 3 of its three parts"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CMatchUIDTest, testing::ValuesIn(kUIDCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(CMatchMgrDataTest, TheChampionshipRecordDrawsFiveStreakValuesAndFillsAMissingDuelRecord)
{
    CChampionshipMgrData champ;
    ASSERT_TRUE(champ.Init(CGameObjectData::TInitInfo(-1, false)));
    ASSERT_EQ(champ.GetStreak().size(), 5u);
    // The values are drawn at random, so only their count and the range 0 to 2 can be checked.
    for (int32_t nValue : champ.GetStreak())
        EXPECT_TRUE(nValue >= 0 && nValue <= 2) << nValue;
    EXPECT_TRUE(champ.GetMatchMgrData().IsRegistered());
    EXPECT_EQ(KeyOrder(SaveText(champ)), "dataID matchMgr challengeMgr duelMgr streak ");
    // The league record is the player's division's, transient, of the main record's game world; never stored here.
    const CLeagueData& league = champ.GetLeagueData();
    EXPECT_FALSE(league.IsRegistered());
    ASSERT_TRUE(champ.InitLeagueData());
    EXPECT_EQ(league.GetRegistryUniverse(), CGameDataMgr::kTransientUniverse);
    EXPECT_EQ(league.GetDefID(), m_data.GetWorldData()->GetPlayerData()->GetLeagueDefID());
    EXPECT_EQ(league.GetUniverse(), CGameDataMgr::kDefaultGameWorld);
    EXPECT_FALSE(league.IsReady());

    CChampionshipMgrData loaded;
    // The text has no duelMgr, so the load has to create one with a data ID of its own. The stored
    // streak must come back as it is, not be drawn again.
    ASSERT_TRUE(LoadText(loaded, "{\"dataID\":700,\"matchMgr\":{\"dataID\":701,\"nextMatchID\":4,"
                                 "\"pendingMatches\":[]},\"challengeMgr\":{\"dataID\":702},\"streak\":[2,0,1,1,2]}"));
    EXPECT_EQ(loaded.GetStreak(), (std::vector<int32_t>{2, 0, 1, 1, 2}));
    EXPECT_EQ(loaded.GetMatchMgrData().GetNextMatchID(), 4);
    EXPECT_TRUE(loaded.GetDuelMgrData().IsRegistered());
    EXPECT_NE(loaded.GetDuelMgrData().GetDataID(), -1);
    // Loading does not set up the league; that takes a separate InitLeagueData call.
    EXPECT_FALSE(loaded.GetLeagueData().IsRegistered());
    // Unregistering the championship record must take its league along, although the league lives
    // in another universe.
    champ.Unregister();
    EXPECT_FALSE(league.IsRegistered());
}
} // namespace
