/*
 * Runs the league commands through the command manager against an offline back end and checks what
 * they leave in the player, the league record and the stored entities. Tests usually start from
 * Created or Running, then set the clock and the current user through m_server, which decide what
 * is due and which row is the player's. Work finishes only as answers are settled and frames pass,
 * so Pump drives a latent result and Run drives a whole command. The later tests cover shared team
 * lookups, refreshes with human rivals, the due match notice, the bulletin notes and lenient
 * loading.
 */
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/SGameMetricDataLeagueMatchFinished.h"
#include "classes/common/control/commands/GameCmdChangeMatchHour.h"
#include "classes/common/control/commands/GameCmdExitLeague.h"
#include "classes/common/control/commands/GameCmdGetSharedTeam.h"
#include "classes/common/control/commands/GameCmdGiveLeagueMatchRewards.h"
#include "classes/common/control/commands/GameCmdSearchLeague.h"
#include "classes/common/control/commands/GameCmdSendResult.h"
#include "classes/common/control/commands/GameCmdStartLeagueMatch.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CLeague.h"
#include "classes/common/game/CLeagueMgr.h"
#include "classes/common/game/CLeagueNotes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "tests/KeloFramework/RaiseCapture.h"
#include "tests/classes/common/game/LeagueTestSupport.h"

namespace
{
// The league commands, roads and lookups on the offline back end, with a league the player created.
class CLeagueCommandsTest : public testing::Test, protected LeagueTest::CLeagueEnvironment
{
protected:
    // m_backEnd is a member, so it is already constructed when this body runs and BuildWorld can
    // use it.
    CLeagueCommandsTest() { BuildWorld(); }
    ~CLeagueCommandsTest() override
    {
        // The world and the data go while m_backEnd still exists, because members are destroyed
        // after this body.
        DropWorld();
        m_data.Release();
    }

    // Alternates settling the back end with a 0.1 second frame until the result leaves the pending
    // state or the frame limit is reached. Running out of frames reports nothing, so callers must
    // check the state themselves. A null result skips the loop, and one last settle and frame run
    // in every case.
    void Pump(const CKeloLatentResult* pResult, int nMaxFrames = 4000)
    {
        for (int i = 0; i < nMaxFrames && pResult != nullptr && pResult->GetState() == CKeloLatentObject::STATE_PENDING;
             ++i)
        {
            LeagueTest::COfflineBackEnd::Settle();
            Frame(0.1f);
        }
        LeagueTest::COfflineBackEnd::Settle();
        Frame(0.1f);
    }

    // The player's own league, created on the back end.
    CLeagueData& Created()
    {
        CKeloLatentResult* pJoin = LeagueObject().JoinLeague();
        Pump(pJoin);
        EXPECT_EQ(pJoin->GetState(), CKeloLatentObject::STATE_DONE);
        return League();
    }
    // The player's league running with three bots.
    CLeagueData& Running()
    {
        CLeagueData& league = Created();
        // The refresh starts a league only once the clock has reached its start; one second
        // earlier it would end without doing so.
        m_server.nTime = league.GetStart();
        CKeloLatentResult* pRefresh = LeagueObject().RefreshLeague();
        Pump(pRefresh);
        EXPECT_EQ(league.GetState(), 1);
        return league;
    }

    // The outcome of a command, and what the inspector read from its result record when it completed.
    class COutcome : public CResultCapture
    {
    public:
        std::function<void(const CGameCommand::TCmdResultBase*)> inspect;

    protected:
        void OnComplete(CKeloLatentResult* pResult) override
        {
            CResultCapture::OnComplete(pResult);
            // The result record belongs to the command, which is deleted on a later frame. An
            // inspector must therefore copy what it needs during this call.
            if (inspect)
                inspect(*static_cast<CGameCommand::TResult*>(pResult)->GetResult());
        }
    };

    // Queues one command and drives it until its completion has been captured, for at most 4000
    // frames. The caller owns the returned outcome and asks it for Done or Failed. A command that
    // yields no result is reported as a test failure and gives an outcome that was never
    // completed.
    template <typename T, typename Info>
    std::unique_ptr<COutcome> Run(const Info& info,
                                  std::function<void(const CGameCommand::TCmdResultBase*)> fnInspect = nullptr)
    {
        auto pOutcome = std::make_unique<COutcome>();
        // Set before Listen, so the inspector is in place whenever the completion arrives.
        pOutcome->inspect = std::move(fnInspect);
        CGameCommand::TResult* pResult = m_cmdMgr.AddCommand<T>(info);
        EXPECT_NE(pResult, nullptr);
        if (pResult == nullptr)
            return pOutcome;
        pOutcome->Listen(pResult);
        for (int i = 0; i < 4000 && pOutcome->nCalls == 0; ++i)
        {
            LeagueTest::COfflineBackEnd::Settle();
            Frame(0.1f);
        }
        return pOutcome;
    }

    // Another user's published team, stored on the back end; its entity id.
    std::string PublishTeamOf(const std::string& strUser)
    {
        CSharedTeamData team;
        (void)team.Init(CGameObjectData::TInitInfo(-1, false));
        // The stored team is the player's own selected one. strUser appears only in the failure
        // message, so callers name the owner themselves when they ask for the entity.
        team.SetTeam(Player().GetSelectedTeam());
        TValueCapture<std::string> created;
        created.Listen(m_data.GetStorageMgr()->CreateEntity("sharedTeam", &team, nullptr));
        LeagueTest::COfflineBackEnd::Settle();
        EXPECT_TRUE(created.Done()) << strUser;
        return created.value;
    }

    // Being a member of the fixture, it is constructed after the environment base that supplies
    // m_server and m_data, and destroyed before it.
    LeagueTest::COfflineBackEnd m_backEnd{m_server, m_data};
};

TEST_F(CLeagueCommandsTest, ThePointsWindowOfTheOpenSearch)
{
    // The window is not symmetric: 1000 points search from 750 to 1200, which is 250 down but 200
    // up, and 100 points search from 30 to 120. At 0 and 40 points the lower end is 0 and the
    // upper end 50.
    const struct
    {
        int32_t nPoints;
        int32_t nLow;
        int32_t nHigh;
    } cases[] = {{0, 0, 50}, {1000, 750, 1200}, {40, 0, 50}, {100, 30, 120}};
    for (const auto& c : cases)
    {
        // No case expects -1, so an output the function failed to write would show up.
        int32_t nLow = -1;
        int32_t nHigh = -1;
        CGameCmdSearchLeague::PointsWindow(c.nPoints, nLow, nHigh);
        EXPECT_EQ(nLow, c.nLow) << c.nPoints;
        EXPECT_EQ(nHigh, c.nHigh) << c.nPoints;
    }
}

TEST_F(CLeagueCommandsTest, RoadsThatHaveNothingToDoOrAreRefusedStillEnd)
{
    CLeague& league = LeagueObject();
    // Exit without a league: the command refuses itself and the road fails.
    CKeloLatentResult* pExit = league.ExitLeague();
    // Checked without running a frame: the refusal must already be visible when ExitLeague
    // returns.
    EXPECT_EQ(pExit->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pExit->GetError(), -1);
    // A join by a player already in a league ends done without a command.
    Player().SetLeagueState(1);
    // An unchanged queue length shows that the join ended without adding a command.
    const size_t nQueued = m_cmdMgr.GetQueuedCount();
    EXPECT_EQ(league.JoinLeague()->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(m_cmdMgr.GetQueuedCount(), nQueued);
    // Needed before Created, whose join would otherwise end at once and leave the player without a
    // league.
    Player().SetLeagueState(0);

    CLeagueData& record = Created();
    // A league waiting for a start one second away: done at once; a second refresh while one runs fails at once.
    m_server.nTime = record.GetStart() - 1;
    EXPECT_EQ(league.RefreshLeague()->GetState(), CKeloLatentObject::STATE_DONE);
    m_server.nTime = record.GetStart();
    CKeloLatentResult* pRefresh = league.RefreshLeague();
    // A league whose start has come goes to the back end: the refresh waits, and a second one fails at once.
    ASSERT_EQ(pRefresh->GetState(), CKeloLatentObject::STATE_PENDING);
    EXPECT_EQ(league.RefreshLeague()->GetState(), CKeloLatentObject::STATE_FAILED);
    // The refused second call must not disturb the first, which still runs to its end and starts
    // the league.
    Pump(pRefresh);
    EXPECT_EQ(pRefresh->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(record.GetState(), 1);
}

TEST_F(CLeagueCommandsTest, APlayerWithoutARowIsResetAndSearchesAgain)
{
    CLeagueData& record = Created();
    // Copied, because the same record object holds the newly found league after the refresh.
    const std::string strOld = record.GetId();
    m_server.strUser = "someone-else";
    // The new user has no row in the loaded league, so this refresh clears the player's league and
    // goes on to a search within the same result. The player therefore ends in state 1 again, but
    // under another league id.
    CKeloLatentResult* pRefresh = LeagueObject().RefreshLeague();
    Pump(pRefresh);
    EXPECT_EQ(pRefresh->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(Player().GetLeagueState(), 1);
    EXPECT_NE(Player().GetLeagueID(), strOld);
    EXPECT_TRUE(record.HasPlayer("someone-else"));
}

TEST_F(CLeagueCommandsTest, MatchTimeChangesNeedATokenAndRowsOfTheLeague)
{
    CLeagueData& league = Running();
    // The schedule is read by row and day: this is the rival of row 0 on day 1.
    const int nRival = league.GetScheduleEntry(0, 1);
    CGameCmdChangeMatchHour::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    info.row = 0;
    info.column = nRival;
    info.time = league.GetStart() + 99;
    // Empties the balance so that CanExecute must answer 0, a refusal. The single token added
    // afterwards is the whole balance, which the loop relies on when it expects exactly 1.
    Player().ChangeResource(CGamePlayerData::kMatchTimeTokens, -100);
    EXPECT_EQ(CGameCmdMgr::CanExecute<CGameCmdChangeMatchHour>(info), 0);
    Player().ChangeResource(CGamePlayerData::kMatchTimeTokens, 1);

    // The league has four rows, 0 to 3, so column 4 and row -1 are out of range, and 2 against 2
    // is a row playing itself. The valid pair must stay last because it spends the only token.
    const struct
    {
        int32_t nRow;
        int32_t nColumn;
        bool bOk;
    } cases[] = {{0, 4, false}, {-1, 1, false}, {2, 2, false}, {0, nRival, true}};
    for (const auto& c : cases)
    {
        info.row = c.nRow;
        info.column = c.nColumn;
        EXPECT_EQ(Run<CGameCmdChangeMatchHour>(info)->Done(), c.bOk) << c.nRow << "," << c.nColumn;
        // A refused change keeps the token; the accepted one takes the balance from 1 to 0.
        EXPECT_EQ(Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens), c.bOk ? 0 : 1);
    }
    EXPECT_EQ(league.GetMatchTime(0, nRival), league.GetStart() + 99);
}

TEST_F(CLeagueCommandsTest, AResultIsCountedOnceAndNeverWithoutARow)
{
    CLeagueData& league = Running();
    const int nRival = league.GetScheduleEntry(0, 0);
    CGameCmdSendResult::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    info.myGoals = 2;
    info.rivalGoals = 0;
    const int32_t nCoins = Player().GetItemCountById(CGamePlayerData::kCoins);
    EXPECT_TRUE(Run<CGameCmdSendResult>(info)->Done());
    // A 2-0 win is worth three points in row 0, and the player's next league day moves from 0 to
    // 1.
    EXPECT_EQ(league.GetPlayers()[0].points, 3);
    EXPECT_EQ(Player().GetNextLeagueDay(), 1);
    // The gate money comes with the match's rewards, not with the saved result.
    EXPECT_EQ(Player().GetItemCountById(CGamePlayerData::kCoins), nCoins);
    // The same entry again: done, not counted twice.
    EXPECT_TRUE(Run<CGameCmdSendResult>(info)->Done());
    EXPECT_EQ(league.GetPlayers()[0].played, 1);
    EXPECT_EQ(league.GetPlayers()[nRival].played, 1);
    // A user without a row fails and changes nothing.
    m_server.strUser = "nobody";
    // The request is the same as before and names no user. Only the current user changed, so the
    // row must be looked up from that user when the command runs.
    EXPECT_TRUE(Run<CGameCmdSendResult>(info)->Failed(-1));
    EXPECT_EQ(league.GetPlayers()[0].played, 1);
}

TEST_F(CLeagueCommandsTest, AnExitWithoutARowOnlyClearsThePlayersLeague)
{
    CLeagueData& league = Running();
    const std::string strID = league.GetId();
    // Leaving without a row must not cost points, so the total is compared with this value after
    // the command.
    const int32_t nPoints = Player().GetLeaguePoints();
    m_server.strUser = "nobody";
    CGameCmdExitLeague::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    EXPECT_TRUE(Run<CGameCmdExitLeague>(info)->Done());
    EXPECT_TRUE(Player().GetLeagueID().empty());
    EXPECT_EQ(Player().GetLeagueState(), 0);
    EXPECT_EQ(Player().GetLeaguePoints(), nPoints);
    EXPECT_EQ(league.GetState(), 1);
    // A separate record reads the league back from the back end, so the last check sees what is
    // stored and not the local copy. Row 0 must not be marked as exited there.
    CLeagueData stored;
    CResultCapture loaded;
    loaded.Listen(m_data.RequestEntity("LEAGUE", "CHECK", strID, &stored));
    LeagueTest::COfflineBackEnd::Settle();
    ASSERT_TRUE(loaded.Done());
    EXPECT_FALSE(stored.GetExited()[0]);
}

TEST_F(CLeagueCommandsTest, ALeagueMatchGathersTheTeamsOfRowsTakenOnly)
{
    CLeagueData& league = Running();
    CGameCmdStartLeagueMatch::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    // Rival 4 is one past the last row, -1 lies below the first and 99 is far outside. Each must
    // be refused before a command is queued.
    for (const auto& [nRow, nRival] : {std::pair{0, 4}, std::pair{-1, 1}, std::pair{0, 99}})
    {
        info.row = nRow;
        info.rivalRow = nRival;
        EXPECT_EQ(CGameCmdMgr::CanExecute<CGameCmdStartLeagueMatch>(info), 0) << nRow << "," << nRival;
    }
    info.row = 0;
    info.rivalRow = 1;
    // A bot rival needs no request: the teams are there when the command completes.
    const std::string strBot = league.GetPlayers()[1].pId;
    CGamePlayerData& player = Player();
    // An ASSERT inside the lambda leaves only the lambda, and an inspector that is never called
    // checks nothing. The flag is set on its last line, so it proves that the call came and got
    // past the assertions.
    bool bInspected = false;
    const auto pOutcome =
        Run<CGameCmdStartLeagueMatch>(info,
                                      [&](const CGameCommand::TCmdResultBase* pBase)
                                      {
                                          const auto* pTeams =
                                              dynamic_cast<const CGameCmdStartLeagueMatch::TCmdResult*>(pBase);
                                          ASSERT_NE(pTeams, nullptr);
                                          EXPECT_EQ(pTeams->homeTeam, player.GetSelectedTeam());
                                          ASSERT_NE(pTeams->awayTeam, nullptr);
                                          // A bot's player id is the decimal text of its team's
                                          // definition id, which is why it can be parsed and
                                          // compared here.
                                          EXPECT_EQ(pTeams->awayTeam->GetDefID(), std::stoi(strBot));
                                          EXPECT_EQ(pTeams->row, 0);
                                          EXPECT_EQ(pTeams->rivalRow, 1);
                                          bInspected = true;
                                      });
    EXPECT_TRUE(pOutcome->Done());
    EXPECT_TRUE(bInspected);
}

TEST_F(CLeagueCommandsTest, MatchRewardsFollowTheOutcomeAndTheStreak)
{
    // Outcome 2 is a win, 1 a draw and 0 a loss. A win after three raises the streak to 4 and
    // turns the base prestige of 10 into 11. A draw or loss clears the streak and leaves 10. The
    // unknown outcome 3 keeps the streak at 3 and still pays 11, but gives no XP.
    const struct
    {
        const char* szName;
        int32_t nWonBefore;
        int32_t nOutcome;
        int32_t nWonAfter;
        int32_t nPrestige;
    } cases[] = {
        {"WinOnAStreak", 3, 2, 4, 11}, {"Draw", 3, 1, 0, 10}, {"LossAtOne", 1, 0, 0, 10}, {"Unknown", 3, 3, 3, 11}};
    for (const auto& c : cases)
    {
        // The cases share one player and each command changes the streak, so it is set anew here.
        // The balances keep growing and are therefore compared as differences.
        Player().SetMatchesWon(c.nWonBefore);
        // The factor the result screen shows is the one the command applies, once.
        const float fShown = Player().GetWinStreakFactorAfter(c.nOutcome);
        // The factor is asked for before the command moves the streak. 10 is the base prestige
        // given below, and rounding up means that any factor above 1.0 and up to 1.1 gives 11.
        EXPECT_EQ(static_cast<int32_t>(std::ceil(fShown * 10.0f)), c.nPrestige) << c.szName;
        const int32_t nPrestige = Player().GetItemCountById(CGamePlayerData::kPrestige);
        const int32_t nXP = Player().GetItemCountById(CGamePlayerData::kXP);
        const int32_t nCoins = Player().GetItemCountById(CGamePlayerData::kCoins);
        CGameCmdGiveLeagueMatchRewards::TInitInfo info;
        info.mode = CGameCommand::kModeSaveSoon;
        info.prestige = 10;
        info.outcome = c.nOutcome;
        info.coins = 7;
        (void)Run<CGameCmdGiveLeagueMatchRewards>(info);
        EXPECT_EQ(Player().GetMatchesWon(), c.nWonAfter) << c.szName;
        EXPECT_EQ(Player().GetItemCountById(CGamePlayerData::kPrestige) - nPrestige, c.nPrestige) << c.szName;
        EXPECT_EQ(Player().GetItemCountById(CGamePlayerData::kCoins) - nCoins, 7) << c.szName;
        if (c.nOutcome == 3)
        {
            EXPECT_EQ(Player().GetItemCountById(CGamePlayerData::kXP), nXP) << c.szName;
        }
    }
}

TEST(CLeagueGateMoneyTest, TheGateMoneyIsTheAttendanceTimesTheCoinsPerSpectatorRoundedUp)
{
    // 1234 x 0.5 is exactly 617, while 3 x 0.5 = 1.5 becomes 2 and 1 x 0.01 becomes 1. No
    // spectators give 0, so rounding up adds no coin to an empty gate.
    const struct
    {
        int32_t nAttendance;
        float fPerSpectator;
        int32_t nCoins;
    } cases[] = {{1234, 0.5f, 617}, {1, 0.01f, 1}, {0, 0.5f, 0}, {3, 0.5f, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(c.nCoins, CGameCmdGiveLeagueMatchRewards::GateMoney(c.nAttendance, c.fPerSpectator))
            << c.nAttendance << " x " << c.fPerSpectator;
}

TEST_F(CLeagueCommandsTest, PublishedTeamsAreReadOnceAndServedFromTheCache)
{
    const std::string strEntity = PublishTeamOf("rival");
    CChampionshipMgr& manager = m_champMgr;
    TKeloLatentResult<const CSharedTeamData*>* pRead = manager.GetSharedTeam("rival", strEntity);
    // A second request for a user whose read is still running fails at once instead of joining the
    // first, which carries on undisturbed.
    EXPECT_EQ(manager.GetSharedTeam("rival", strEntity)->GetState(), CKeloLatentObject::STATE_FAILED);
    Pump(pRead);
    ASSERT_EQ(pRead->GetState(), CKeloLatentObject::STATE_DONE);
    const CSharedTeamData* pTeam = *pRead->GetResult();
    ASSERT_NE(pTeam, nullptr);
    ASSERT_NE(pTeam->GetTeam(), nullptr);
    EXPECT_EQ(manager.GetLookups().GetTeamCache().count("rival"), 1u);
    // A hit completes before the call returns.
    pRead = manager.GetSharedTeam("rival", strEntity);
    EXPECT_EQ(pRead->GetState(), CKeloLatentObject::STATE_DONE);
    // The hit returns the very same record, not a second copy.
    EXPECT_EQ(*pRead->GetResult(), pTeam);
    // The array: all cached at once; a user whose record left the registry is fetched again.
    TKeloLatentResult<CSharedRecordLookups::TTeamMap>* pArray = manager.GetSharedTeamArray({{"rival", strEntity}});
    ASSERT_EQ(pArray->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(pArray->GetResult()->at("rival"), pTeam);
    // An empty request has nothing to wait for and is done immediately.
    EXPECT_EQ(manager.GetSharedTeamArray({})->GetState(), CKeloLatentObject::STATE_DONE);
    // Takes the record out of the registry behind the lookup's back, so the earlier hit can no
    // longer be served. pTeam is not used after this line; the checks below go through the new
    // result.
    m_data.UnregisterObjData(const_cast<CSharedTeamData*>(pTeam));
    pArray = manager.GetSharedTeamArray({{"rival", strEntity}, {"ghost", "no-such-entity"}});
    Pump(pArray);
    // One unreadable entity does not fail the array: the call ends done and holds the teams that
    // could be read.
    ASSERT_EQ(pArray->GetState(), CKeloLatentObject::STATE_DONE);
    ASSERT_EQ(pArray->GetResult()->count("rival"), 1u);
    EXPECT_NE(pArray->GetResult()->at("rival")->GetTeam(), nullptr);
    // A failed read is left out.
    EXPECT_EQ(pArray->GetResult()->count("ghost"), 0u);
}

TEST_F(CLeagueCommandsTest, ARecordNobodyTakesGoesWithItsCommandAndATakenOneStays)
{
    const std::string strEntity = PublishTeamOf("rival");
    CGameCmdGetSharedTeam::TInitInfo info;
    info.owner = "rival";
    info.id = strEntity;
    for (const bool bTake : {false, true})
    {
        // Stays empty in the pass that takes nothing. The lookup at the end can then compare with
        // pKept in both passes: null when the record went with its command, the taken record when
        // it stayed.
        std::unique_ptr<CSharedTeamData> pKept;
        std::string strUniverse;
        int32_t nDataID = -1;
        const auto pOutcome =
            Run<CGameCmdGetSharedTeam>(info,
                                       [&](const CGameCommand::TCmdResultBase* pBase)
                                       {
                                           const auto* pRead =
                                               dynamic_cast<const CGameCmdGetSharedTeam::TCmdResult*>(pBase);
                                           ASSERT_NE(pRead, nullptr);
                                           ASSERT_NE(pRead->team, nullptr);
                                           strUniverse = pRead->team->GetRegistryUniverse();
                                           nDataID = pRead->team->GetDataID();
                                           if (bTake)
                                           {
                                               // Take passes ownership to the caller, here the
                                               // unique_ptr, while the team field goes on pointing
                                               // at the record. A second Take returns null, so two
                                               // owners cannot arise.
                                               pKept.reset(pRead->Take());
                                               EXPECT_EQ(pKept.get(), pRead->team);
                                               EXPECT_EQ(pRead->Take(), nullptr) << "taken once";
                                           }
                                       });
        // Still -1 if the inspector did not run or stopped early, in which case the lookup below
        // would prove nothing.
        ASSERT_NE(nDataID, -1) << bTake;
        // The finished command is deleted on a later frame.
        for (int i = 0; i < 10; ++i)
            Frame(0.1f);
        EXPECT_EQ(m_data.GetObjData<CSharedTeamData>(strUniverse, nDataID), pKept.get()) << bTake;
    }
}

// The command manager stops (a restart) while a read waits for the back end: the command and its record go, and
// the late answer loads into nothing.
TEST_F(CLeagueCommandsTest, AReadWhoseCommandWentIgnoresItsLateAnswer)
{
    const std::string strEntity = PublishTeamOf("rival");
    CGameCmdGetSharedTeam::TInitInfo info;
    info.owner = "rival";
    info.id = strEntity;
    // Added directly instead of through Run, which would wait for the answer. The read has to be
    // still open when the manager stops.
    CGameCommand::TResult* pRead = m_cmdMgr.AddCommand<CGameCmdGetSharedTeam>(info);
    ASSERT_NE(pRead, nullptr);
    // Without an open request there would be no late answer to test.
    ASSERT_TRUE(LeagueTest::COfflineBackEnd::Server()->HasPendingRequests());
    (void)m_cmdMgr.Stop();
    m_cmdMgr.Start();
    // Delivers the answer after its command has gone. pRead is not touched any more, and both the
    // server and the storage manager must end with nothing pending.
    LeagueTest::COfflineBackEnd::Settle();
    Frame(0.1f);
    EXPECT_FALSE(LeagueTest::COfflineBackEnd::Server()->HasPendingRequests());
    EXPECT_EQ(m_data.GetStorageMgr()->GetPendingCount(), 0u);
}

TEST_F(CLeagueCommandsTest, FailedReadsFreeTheirRecordAndFail)
{
    CGameCmdGetSharedTeam::TInitInfo info;
    info.owner = "ghost";
    info.id = "no-such-entity";
    bool bInspected = false;
    const auto pOutcome =
        Run<CGameCmdGetSharedTeam>(info,
                                   [&bInspected](const CGameCommand::TCmdResultBase* pBase)
                                   {
                                       const auto* pRead =
                                           dynamic_cast<const CGameCmdGetSharedTeam::TCmdResult*>(pBase);
                                       ASSERT_NE(pRead, nullptr);
                                       // A failed read still completes with a result record: the
                                       // owner is filled in and the team is null.
                                       EXPECT_EQ(pRead->team, nullptr);
                                       EXPECT_EQ(pRead->owner, "ghost");
                                       bInspected = true;
                                   });
    EXPECT_TRUE(pOutcome->Failed(-1));
    EXPECT_TRUE(bInspected);

    TKeloLatentResult<const CSharedProfileData*>* pByNick = m_champMgr.GetSharedProfileByNick("nadie");
    Pump(pByNick);
    EXPECT_EQ(pByNick->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pByNick->GetError(), -1);
    // The result itself exists on failure and holds a null profile, so it can be dereferenced.
    EXPECT_EQ(*pByNick->GetResult(), nullptr);
}

TEST_F(CLeagueCommandsTest, TheNickFilterEscapesItsValues)
{
    EXPECT_EQ(CSharedRecordLookups::BuildNickFilter("international00", "Pepe"),
              R"({"universe":"international00","nick":"Pepe"})");
    // This nick contains quotes, a comma and braces. Each quote must come out behind a backslash,
    // so the whole text remains one string value and the filter keeps its two fields.
    EXPECT_EQ(CSharedRecordLookups::BuildNickFilter("w", "a\",\"x\":{\"$ne\":1}"),
              R"({"universe":"w","nick":"a\",\"x\":{\"$ne\":1}"})");
}

TEST_F(CLeagueCommandsTest, AHumanMatchWhoseTeamCannotBeReadFailsTheRefreshAndStaysUnplayed)
{
    CLeagueData& league = Running();
    // GetPlayers gives read-only access, so the cast is what lets the test edit the row in the
    // local record.
    CLeagueData::TLeaguePlayer& rival = const_cast<CLeagueData::TLeaguePlayer&>(league.GetPlayers()[1]);
    // The bot of row 1 becomes a human whose published team is nowhere.
    rival.pId = "ghost";
    rival.dId = "no-such-entity";
    // The energy of the first lined-up card, compared again at the end: a refresh that fails must
    // not tire the team.
    const float fEnergy = Player().GetSelectedTeam()->GetLineup().begin()->second->GetEnergy();
    // One second past the league's end, so the matches still unplayed are due in this one refresh.
    m_server.nTime = league.GetEndTime() + 1;
    TKeloLatentResult<bool>& refresh = league.Refresh();
    Pump(&refresh, 20000);
    EXPECT_EQ(refresh.GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(refresh.GetError(), -1);
    EXPECT_FALSE(league.IsBusy());
    // The pair meets in both directions, and neither result may be entered when the rival's team
    // could not be read.
    EXPECT_FALSE(league.GetResult(0, 1).played || league.GetResult(1, 0).played);
    EXPECT_FLOAT_EQ(Player().GetSelectedTeam()->GetLineup().begin()->second->GetEnergy(), fEnergy);
}

TEST_F(CLeagueCommandsTest, AHumanMatchIsInTheTableBeforeItsMetricIsSent)
{
    CLeagueData& league = Running();
    CLeagueData::TLeaguePlayer& rival = const_cast<CLeagueData::TLeaguePlayer&>(league.GetPlayers()[1]);
    // The bot of row 1 becomes a human with a published team.
    rival.dId = PublishTeamOf("rival");
    rival.pId = "rival";
    // How many results the table holds when each finished league match's metric is sent.
    class CProbe : public IGameMetrics
    {
    public:
        // Registers itself as the receiver of metrics. The destructor clears that registration, so
        // no pointer to this local object remains after the test.
        explicit CProbe(const CLeagueData& league) : m_league(league) { Register(this); }
        ~CProbe() override { Register(nullptr); }
        void SetBalance(int, int) override {}
        void TrackLevelUp(int) override {}
        void SetUserLevel(int) override {}
        void TrackInstallLevel(int) override {}
        void TrackMetric(const Metrics::SMetricData& record) override
        {
            if (dynamic_cast<const SGameMetricDataLeagueMatchFinished*>(&record) != nullptr)
                counts.push_back(Played());
        }
        // Counts the played cells over each pair of row and column, so the two directions of a
        // pairing count separately.
        int Played() const
        {
            int nPlayed = 0;
            for (int i = 0; i < m_league.GetNumPlayers(); ++i)
                for (int j = 0; j < m_league.GetNumPlayers(); ++j)
                    nPlayed += m_league.GetResult(i, j).played ? 1 : 0;
            return nPlayed;
        }
        std::vector<int> counts;

    private:
        const CLeagueData& m_league;
    } probe(league);
    m_server.nTime = league.GetEndTime() + 1;
    TKeloLatentResult<bool>& refresh = league.Refresh();
    // The matches between bots are in the table at once; each human one joins it before its metric goes.
    const int nBotMatches = probe.Played();
    Pump(&refresh, 20000);
    EXPECT_EQ(refresh.GetState(), CKeloLatentObject::STATE_DONE);
    ASSERT_FALSE(probe.counts.empty());
    // With b bot matches in the table, the first metric must see b + 1 results and the second b +
    // 2. A metric sent before its match was entered would see one fewer.
    for (size_t k = 0; k < probe.counts.size(); ++k)
        EXPECT_EQ(probe.counts[k], nBotMatches + static_cast<int>(k) + 1) << "match " << k;
}

TEST_F(CLeagueCommandsTest, TheDueMatchNoticeFiresOncePerDayAndNotDuringALeagueMatch)
{
    CLeagueData& league = Running();
    // The notice carries nothing its listeners read: a null argument.
    struct SCounter
    {
        void On(CLeagueMgr* pArgument)
        {
            ++n;
            // Turns false at the first non-null argument and stays false, so one check at the end
            // covers each notice.
            bNullArgument = bNullArgument && pArgument == nullptr;
        }
        int n = 0;
        bool bNullArgument = true;
    } counter;
    int& nNotices = counter.n;
    // Declared after counter and so destroyed before it; the listener does not outlive the object
    // it calls.
    TEventListener<CLeagueMgr*> listener;
    listener.Connect(CLeagueMgr::ms_OnLeagueMatchDue, &counter, &SCounter::On);
    CLeagueMgr& manager = m_champMgr.GetLeagueMgr();
    const int nRival = league.GetScheduleEntry(0, league.GetCurrentDay());
    // One second early gives no notice; the added second below reaches the match time exactly,
    // which already counts as due.
    m_server.nTime = league.GetMatchTime(0, nRival) - 1;
    manager.Tick();
    EXPECT_EQ(nNotices, 0);
    m_server.nTime += 1;
    manager.m_bPlayingLeagueMatch = true;
    manager.Tick();
    EXPECT_EQ(nNotices, 0);
    manager.m_bPlayingLeagueMatch = false;
    // The tick held back during the match must not use up the day's notice. The first tick after
    // the flag drops fires it and the second stays silent, so the count is 1.
    manager.Tick();
    manager.Tick();
    EXPECT_EQ(nNotices, 1);
    EXPECT_TRUE(counter.bNullArgument);
    // Without a row the notice stays silent, on the next day too.
    m_server.strUser = "nobody";
    m_server.nTime += CLeagueData::kDaySeconds;
    manager.Tick();
    EXPECT_EQ(nNotices, 1);
}
} // namespace

namespace
{
TEST_F(CLeagueCommandsTest, TheBulletinWarnsBeforeThePlayersMatchAndAtTheDaysEnd)
{
    CLeagueData& league = Running();
    CBulletinMgr bulletin;
    ASSERT_TRUE(bulletin.Init(CBulletinMgr::TInitInfo()));
    // Remembers what it has already announced and the time it last saw, so one object has to serve
    // the whole sequence of checks.
    CLeagueNotes notes;
    const int32_t nMatch = league.GetMatchTime(0, league.GetScheduleEntry(0, league.GetCurrentDay()));
    // Opened eight minutes before the match: only the five-minute warning comes.
    for (const int32_t nBefore : {480, 400, 300, 100})
        notes.Check(bulletin, league, nMatch - nBefore);
    const auto types = [&bulletin]()
    {
        std::vector<int> found;
        for (const auto& pNote : bulletin.GetNotes())
            found.push_back(pNote->type);
        return found;
    };
    // The checks at 480 and 400 seconds before the match add nothing, the one at 300 adds the type
    // 7 note, and the one at 100 does not repeat it.
    EXPECT_EQ(types(), std::vector<int>{7});
    // The day's end, seen before and after: one day note (a running league already started: no start note).
    const int32_t nDayEnd = league.GetStart() + (league.GetCurrentDay() + 1) * CLeagueData::kDaySeconds;
    // On day 0 the end is the start plus one day. The last check lay before it and this one lies a
    // second after, so the type 8 note is added behind the first.
    notes.Check(bulletin, league, nDayEnd + 1);
    EXPECT_EQ(types(), (std::vector<int>{7, 8}));
    EXPECT_EQ(bulletin.GetNotes().back()->title, "##IDS_NOTIF_DAY_FINISHED##");
    EXPECT_EQ(bulletin.GetNotes().back()->text, "##IDS_NOTIF_DAY_FINISHED##\n##IDS_NOTIF_DAY_FINISHED_POS##");
    bulletin.Release();
}
} // namespace

namespace
{
TEST_F(CLeagueCommandsTest, AnotherPlayersRecordSkipsAMistypedElementWithoutTheDataError)
{
    CLogCapture log;
    CRaiseCapture raises;
    // The line-up holds two elements: a plain string where an object belongs, and a valid card.
    // The first is to be skipped and the second kept, which leaves one card. The handler below
    // only borrows this document, so it must outlive the load.
    const CJson::Ptr json = CJson::Parse(R"({"dataID":9,"id":"m9","teamName":"Rivales","formation":7200,)"
                                         R"("strategy":7100,"linedUp":[["x",{"defID":60000,"dataID":5}]],"bench":[]})");
    CDataSnapshot::CObjectItemHandler handler(json.get());
    CSharedTeamData team;
    ASSERT_TRUE(team.LoadFromSnapshot("u9", handler));
    EXPECT_TRUE(raises.Raises().empty());
    ASSERT_NE(team.GetTeam(), nullptr);
    EXPECT_EQ(team.GetTeam()->GetName(), "Rivales");
    EXPECT_EQ(team.GetCards().size(), 1u);
    EXPECT_GT(log.CountContaining("skipped in a lenient read"), 0u);
    // Outside such a read a data error still reaches the listeners.
    CKeloException::Raise("own record", 2);
    // The load above raised nothing, so the one entry is this error: the leniency ended with the
    // load.
    EXPECT_EQ(raises.Raises().size(), 1u);
}
} // namespace
