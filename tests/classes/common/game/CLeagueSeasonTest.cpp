#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CLeague.h"
#include "classes/common/game/CLeagueMgr.h"

#include <gtest/gtest.h>

#include "tests/classes/common/game/LeagueTestSupport.h"

namespace
{
// One human and three bots through a whole season on the offline back end, on a clock the test drives.
class CLeagueSeasonTest : public testing::Test, protected LeagueTest::CLeagueEnvironment
{
protected:
    CLeagueSeasonTest() { BuildWorld(); }
    ~CLeagueSeasonTest() override
    {
        DropWorld();
        m_data.Release();
    }

    // Frames (with the back end's answers) until the road's result is no longer pending.
    void Await(const CKeloLatentResult* pResult, int nMaxFrames = 4000)
    {
        for (int i = 0; i < nMaxFrames && pResult->GetState() == CKeloLatentObject::STATE_PENDING; ++i)
        {
            LeagueTest::COfflineBackEnd::Settle();
            Frame(0.1f);
        }
        LeagueTest::COfflineBackEnd::Settle();
        Frame(0.1f);
    }

    LeagueTest::COfflineBackEnd m_backEnd{m_server, m_data};
};

TEST_F(CLeagueSeasonTest, AHumanAndBotsPlayASeasonFromCreationToDeletion)
{
    CLogCapture log;
    CLeague& league = LeagueObject();
    EXPECT_FALSE(m_champMgr.HasLeague());
    // Nothing to refresh without a league record.
    EXPECT_EQ(league.RefreshLeague()->GetState(), CKeloLatentObject::STATE_DONE);

    // The search finds nothing: the league is created.
    CKeloLatentResult* pJoin = league.JoinLeague();
    EXPECT_EQ(league.JoinLeague()->GetState(), CKeloLatentObject::STATE_FAILED);
    Await(pJoin);
    ASSERT_EQ(pJoin->GetState(), CKeloLatentObject::STATE_DONE) << LeagueTest::LogText(log);
    ASSERT_TRUE(m_champMgr.HasLeague());
    CLeagueData& record = League();
    EXPECT_EQ(league.GetLeagueData(), &record);
    EXPECT_FALSE(record.GetId().empty());
    EXPECT_EQ(Player().GetLeagueID(), record.GetId());
    EXPECT_EQ(Player().GetLeagueState(), 1);
    EXPECT_EQ(Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens), 2);
    EXPECT_EQ(record.GetTakenRows(), 1);
    EXPECT_EQ(record.GetState(), 0);
    ASSERT_FALSE(m_metrics.events.empty());
    EXPECT_EQ(m_metrics.events.back().strName, "League Joined");

    // Before the start nothing is due; once it has come the league starts with three bots.
    m_server.nTime = record.GetStart() - 1;
    CKeloLatentResult* pRefresh = league.RefreshLeague();
    EXPECT_EQ(pRefresh->GetState(), CKeloLatentObject::STATE_DONE);
    m_server.nTime = record.GetStart();
    pRefresh = league.RefreshLeague();
    Await(pRefresh);
    ASSERT_EQ(pRefresh->GetState(), CKeloLatentObject::STATE_DONE) << LeagueTest::LogText(log);
    EXPECT_EQ(record.GetState(), 1);
    EXPECT_EQ(record.GetTakenRows(), 4);

    // Past the season's end every match is simulated, the player's by the match simulation.
    m_server.nTime = record.GetEndTime() + 1;
    pRefresh = league.RefreshLeague();
    Await(pRefresh, 20000);
    ASSERT_EQ(pRefresh->GetState(), CKeloLatentObject::STATE_DONE) << LeagueTest::LogText(log);
    EXPECT_EQ(record.GetState(), 2);
    EXPECT_TRUE(record.GetPermissions());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(record.GetPlayers()[i].played, 6) << i;
    const int nMe = record.FindPlayerByUserId(m_server.strUser);
    ASSERT_GE(nMe, 0);
    EXPECT_EQ(Player().GetCurrentLeagueGoals(), record.GetPlayers()[nMe].goalsFor);

    // The exit settles the standing, deletes the entity (the last human left) and clears the player's league.
    const int nPosition = record.GetPlayerPosition(nMe);
    const int32_t nPointsBefore = Player().GetLeaguePoints();
    const int32_t rewardPoints[] = {10, 5, 2, -3};
    const int32_t nCoinsBefore = Player().GetItemCountById(CGamePlayerData::kCoins);
    CKeloLatentResult* pExit = league.ExitLeague();
    Await(pExit);
    ASSERT_EQ(pExit->GetState(), CKeloLatentObject::STATE_DONE) << LeagueTest::LogText(log);
    EXPECT_EQ(Player().GetLeagueState(), 0);
    EXPECT_TRUE(Player().GetLeagueID().empty());
    EXPECT_EQ(Player().GetLeaguePoints(), std::max(0, nPointsBefore + rewardPoints[nPosition]));
    EXPECT_EQ(Player().GetStats().stdLegWin, nPosition == 0 ? 1 : 0);
    if (nPosition == 0)
    {
        EXPECT_EQ(Player().GetItemCountById(CGamePlayerData::kCoins), nCoinsBefore + 50);
    }
    EXPECT_FALSE(m_champMgr.HasLeague());
    CLeagueData gone;
    CResultCapture loaded;
    loaded.Listen(m_data.RequestEntity("LEAGUE", CGameDataMgr::kTransientUniverse, record.GetId(), &gone));
    LeagueTest::COfflineBackEnd::Settle();
    EXPECT_EQ(loaded.nState, CKeloLatentObject::STATE_FAILED);
}
} // namespace
