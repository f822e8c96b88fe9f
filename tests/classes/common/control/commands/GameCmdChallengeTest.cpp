/*
 * Exercises the commands that finish a challenge, pay for a match played in it and give the prize
 * of a completed episode. Finish() records stars and completion on the challenge, Reward() then
 * pays the match and the stars not yet paid, and the prize becomes available once the episode's
 * challenges are completed. The helpers address records by data ID and return null when the
 * command is refused. Player statistics, wallet and challenge records persist between the calls of
 * a test, so expected values build on the earlier steps.
 */
#include "classes/common/control/commands/GameCmdFinishChallenge.h"
#include "classes/common/control/commands/GameCmdGiveChallengeReward.h"
#include "classes/common/control/commands/GameCmdGiveEpisodePrize.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/data/championship/CChallengeEpData.h"

#include "tests/classes/common/data/championship/ChallengeTestSupport.h"
#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
class GameCmdChallengeTest : public testing::Test, protected GameTest::CGameEnvironment
{
protected:
    GameCmdChallengeTest()
        : CGameEnvironment(ChallengeTest::Files()), m_player(NewGame()),
          m_challenges(m_data.GetWorldData()->GetCityData()->GetChampionshipMgrData()->GetChallengeMgrData())
    {
    }

    // Looks the episode up on each call, and completing an episode moves the current one on. A
    // test that needs the finished episode must keep its own reference.
    CChallengeEpData& Episode() { return *m_challenges.GetCurrentEpisode(); }

    CGameCommand::TResult* Finish(int32_t nChallengeDefID, int32_t nStars, bool bCompleted)
    {
        CGameCmdFinishChallenge::SGCFCInitInfo info;
        CChallengeData* pChallenge = Episode().GetChallengeData(nChallengeDefID);
        // A challenge without a record is sent with an ID that matches none, so the refusal comes
        // from the command and not from the helper.
        info.challengeDataID = pChallenge ? pChallenge->GetDataID() : 12345;
        info.stars = nStars;
        info.completed = bCompleted;
        return m_cmdMgr.AddCommand<CGameCmdFinishChallenge>(info);
    }

    CGameCommand::TResult* Reward(int32_t nChallengeDataID, int32_t nMatchDataID, int32_t nResult)
    {
        CGameCmdGiveChallengeReward::SGCGCRInitInfo info;
        info.challengeDataID = nChallengeDataID;
        info.matchDataID = nMatchDataID;
        // Fixed pay for the match itself, which the tests keep apart from what the stars add.
        info.coins = 10;
        info.matchResult = nResult;
        return m_cmdMgr.AddCommand<CGameCmdGiveChallengeReward>(info);
    }

    int32_t MatchDataID()
    {
        CMatchMgrData& matches = m_data.GetWorldData()->GetCityData()->GetChampionshipMgrData()->GetMatchMgrData();
        CMatchData::TMatchInitInfo info;
        // The player's team stands on both sides, since the reward command only needs a match
        // record that exists.
        info.localTeam = m_player.GetTeam();
        info.visitorTeam = m_player.GetTeam();
        return matches.GetPendingMatch(*matches.AddPendingMatch(info))->GetDataID();
    }

    CGamePlayerData& m_player;
    CChallengeMgrData& m_challenges;
};

TEST_F(GameCmdChallengeTest, FinishingCountsTheFirstPlayOnceAndSendsTheFirstCompletionOnce)
{
    // A play without completion already counts as the first play, and the two completions below
    // must not raise that count again.
    ASSERT_NE(Finish(700, 0, false), nullptr);
    EXPECT_EQ(m_player.GetStats().cpdm, 1);
    EXPECT_EQ(m_player.GetStats().cwdm, 0);
    ASSERT_NE(Finish(700, 2, true), nullptr);
    ASSERT_NE(Finish(700, 3, true), nullptr);
    EXPECT_EQ(m_player.GetStats().cpdm, 1);
    EXPECT_EQ(m_player.GetStats().cwdm, 0);
    // The event belongs to the first completion only: the calls with 2 and 3 stars both complete
    // the challenge, but one event is expected.
    int nSent = 0;
    for (const auto& event : m_metrics.events)
        if (event.strName == "First Time SP Challenge Completed")
        {
            ++nSent;
            EXPECT_EQ(event.strParamName, "Challenge");
            EXPECT_EQ(event.strParamValue, "CH1");
        }
    EXPECT_EQ(nSent, 1);
    EXPECT_EQ(Episode().GetChallengeData(700)->GetBestStars(), 3);
    // The total counts the best result of a challenge and not the sum of its plays: 3, not 2 + 3 =
    // 5.
    EXPECT_EQ(m_challenges.GetTotalStars(), 3);
    EXPECT_NE(Episode().GetChallengeData(701), nullptr);
    EXPECT_NE(Episode().GetChallengeData(702), nullptr);
    // A record that is not there is refused.
    EXPECT_EQ(Finish(799, 1, true), nullptr);
}

TEST_F(GameCmdChallengeTest, StarsArePaidOnceEachAndOnlyAfterACompletion)
{
    CChallengeData* pChallenge = Episode().GetChallengeData(700);
    const int32_t nMatch = MatchDataID();
    // The balances are taken before any reward, so the sums below are measured from the same
    // starting point.
    const int32_t nCoins = m_player.GetCoins();
    const int32_t nPremium = m_player.GetPremium();
    const int32_t nTickets = m_player.GetTickets();
    ASSERT_NE(Finish(700, 2, true), nullptr);
    ASSERT_NE(Reward(pChallenge->GetDataID(), nMatch, 2), nullptr);
    // 10 coins for the match plus 5 from the first two stars, which also bring the 2 premium.
    EXPECT_EQ(m_player.GetCoins(), nCoins + 10 + 5);
    EXPECT_EQ(m_player.GetPremium(), nPremium + 2);
    EXPECT_EQ(m_player.GetMatchesWon(), 1);
    ASSERT_NE(Reward(pChallenge->GetDataID(), nMatch, 2), nullptr);
    // The second reward pays the match again but not the stars: two times 10, and the 5 only once.
    EXPECT_EQ(m_player.GetCoins(), nCoins + 20 + 5);
    ASSERT_NE(Finish(700, 3, true), nullptr);
    // Only the third star is new here and it pays a ticket; premium stays as it was. The result of
    // 0 also sets the matches won back to none.
    ASSERT_NE(Reward(pChallenge->GetDataID(), nMatch, 0), nullptr);
    EXPECT_EQ(m_player.GetTickets(), nTickets + 1);
    EXPECT_EQ(m_player.GetPremium(), nPremium + 2);
    EXPECT_EQ(m_player.GetMatchesWon(), 0);
    EXPECT_TRUE(pChallenge->IsStarRewardCollected(3));

    // Missing records refuse; -1 pays the match only.
    EXPECT_EQ(Reward(pChallenge->GetDataID(), 99999, 2), nullptr);
    EXPECT_EQ(Reward(99999, nMatch, 2), nullptr);
    // With -1 there is no challenge to look up, unlike 99999, which names one that does not exist.
    EXPECT_NE(Reward(-1, nMatch, 1), nullptr);
}

TEST_F(GameCmdChallengeTest, TheEpisodePrizeWaitsForTheCompletedEpisodeAndIsGivenOnce)
{
    // Bound before the challenges are finished, because the current episode will be another one by
    // the time the prize is asked for.
    CChallengeEpData& episode = Episode();
    CGameCmdGiveEpisodePrize::TCmdInitInfo info;
    info.episodeDataID = episode.GetDataID();
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdGiveEpisodePrize>(info), nullptr);
    // One star each is enough, as the episode asks for completions and not for a star count.
    for (int32_t nID : {700, 701, 702})
        ASSERT_NE(Finish(nID, 1, true), nullptr);
    EXPECT_NE(m_challenges.GetCurrentEpisode(), &episode);
    CGameCommand::TResult* pResult = m_cmdMgr.AddCommand<CGameCmdGiveEpisodePrize>(info);
    ASSERT_NE(pResult, nullptr);
    // A value of -1 stands for no prize card yet, so this shows that the prize was recorded on the
    // episode. The same command is refused from then on.
    EXPECT_NE(episode.GetPrizeCardID(), -1);
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdGiveEpisodePrize>(info), nullptr);
    // An episode record that is not there is refused.
    info.episodeDataID = 99999;
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdGiveEpisodePrize>(info), nullptr);
}
} // namespace
