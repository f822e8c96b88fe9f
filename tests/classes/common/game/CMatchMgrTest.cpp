/*
 * Drives the match manager through the life of a match: prepared, started, played out or
 * cancelled, then stored; it also simulates matches and releases the manager with a request open.
 * Requests answer with a latent result; some settle within the call, others need a frame, so the
 * tests run Frame() between steps. The fixture builds a world, the managers and one championship,
 * which PlayAs can set up again as another kind. Outcomes are read back from the match record, the
 * player's statistics and the captured log. The last suite checks a championship's attendance
 * instead.
 */
#include "classes/common/game/CMatchMgr.h"

#include "classes/common/control/commands/GameCmdFinishMatch.h"
#include "classes/common/data/CChampionshipData.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CMatch.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/classes/common/BracketedTexts.h"
#include "tests/classes/common/game/GameTestSupport.h"
#include "tests/classes/common/game/MatchScenario.h"

namespace
{
using GameTest::CKindDef;

// A world whose tutorial may be running an action.
class CMatchWorld : public GameTest::CTestWorld
{
public:
    // The qualified call goes straight to CGameWorld, so the answer does not depend on what
    // CTestWorld says.
    bool HasRunningMatch() const override { return CGameWorld::HasRunningMatch(); }
    bool IsTutorialActionRunning() const override { return bTutorialRunning; }
    int GetStadiumCapacity() const override { return nCapacity; }

    bool bTutorialRunning = false;
    // With 0 no attendance is possible, whatever the members; the attendance cases set their own
    // value.
    int nCapacity = 0;
};

// A competition record whose share of the stadium the test sets.
class CShareRecord : public CChampionshipData
{
public:
    float GetAttendanceFactor() const override { return fFactor; }

    float fFactor = 0.8f;
};

// The small game with the match scenario's design data, a world with a championship manager, and a championship
// of the player's team against a rival.
class CMatchMgrTest : public testing::Test, protected GameTest::CGameEnvironment
{
protected:
    CMatchMgrTest() : CGameEnvironment(MatchScenario::DesignFiles())
    {
        // The new game comes first because the world is initialised from m_data's world data, and
        // PlayAs needs the player's selected team from it.
        NewGame();
        m_world.reset(new CMatchWorld());
        m_service.pWorld = m_world.get();
        (void)m_world->Init(CGameObject::TInitInfoBase(nullptr, m_data.GetWorldData()));
        (void)m_champData.Init(CGameObjectData::TInitInfo(-1, false));
        (void)m_champMgr.Init(CGameObject::TInitInfoBase(nullptr, &m_champData));
        // The manager is handed over only once it is initialised with its own data record.
        m_world->SetChampionshipMgr(&m_champMgr);
        PlayAs(0);
        // Drops whatever the set-up logged: some tests compare the whole log with a single
        // expected line.
        m_log.Clear();
    }
    ~CMatchMgrTest() override
    {
        // The manager is released while the world still exists. The service's pointer is cleared
        // last, so that it does not keep pointing at the destroyed world once this body is done.
        m_champMgr.Release();
        m_world.reset();
        m_service.pWorld = nullptr;
    }

    // The championship plays as the kind (0 challenge, 1 league, 2 duel, 3 event challenge).
    void PlayAs(int nType)
    {
        // Assigning frees the previous definition, which the championship was initialised with, so
        // Init with the new one has to follow before anything else uses the championship.
        m_def = std::make_unique<CKindDef>(nType);
        (void)m_championship.Init(CGameObject::TInitInfoBase(m_def.get(), nullptr));
        CGamePlayerData& player = *m_data.GetWorldData()->GetPlayerData();
        // Both club profiles stay empty here; a test that cares about club names calls SetTeams
        // again.
        m_championship.SetTeams(player.GetSelectedTeam(), {}, m_rivals.Make(m_content, 8001), {});
    }

    CMatchMgr& Manager() { return m_champMgr.GetMatchMgr(); }

    // Runs frames until the match ends (or the limit): time manager, then command manager.
    void PlayOut(int nMaxFrames = 5000)
    {
        // The match is looked up again on each round, since the manager may no longer hold one. At
        // 0.1 s a frame the default limit is 500 s of play. The extra frame afterwards runs in
        // every case, so that work left over by the last one is done before a test looks.
        for (int i = 0; i < nMaxFrames && Manager().GetMatch() && Manager().GetMatch()->IsRunning(); ++i)
            Frame(0.1f);
        Frame(0.1f);
    }

    CLogCapture m_log;
    MatchScenario::CRivalTeams m_rivals;
    std::unique_ptr<CMatchWorld> m_world;
    CChampionshipMgrData m_champData;
    CChampionshipMgr m_champMgr;
    // Declared before m_championship and so destroyed after it, because the championship is given
    // only a raw pointer.
    std::unique_ptr<CKindDef> m_def;
    CChampionship m_championship;
};

TEST_F(CMatchMgrTest, APreparedMatchGoesToItsChampionshipAndASecondCallMeanwhileFails)
{
    // The request stays pending until a frame has run; the second call falls into that gap.
    TKeloLatentResult<CMatch*>* pPrepare = m_champMgr.PrepareMatch(&m_championship);
    ASSERT_NE(pPrepare, nullptr);
    EXPECT_EQ(pPrepare->GetState(), CKeloLatentObject::STATE_PENDING);
    CKeloLatentResult* pShared = Manager().PrepareMatch(&m_championship);
    // The refusal is one shared object, not a new result, so its address can be compared. The
    // first request is untouched by it and still completes below.
    EXPECT_EQ(pShared, TKeloLatentResult<CMatch*>::GetSharedFailedResult());
    EXPECT_EQ(pShared->GetState(), CKeloLatentObject::STATE_FAILED);
    Frame();
    ASSERT_EQ(pPrepare->GetState(), CKeloLatentObject::STATE_DONE);
    CMatch* pMatch = *pPrepare->GetResult();
    ASSERT_NE(pMatch, nullptr);
    EXPECT_EQ(m_championship.GetMatch(), pMatch);
    // Prepared does not mean started: the match is idle and its record is in state 0, filed as
    // pending under its own UID.
    EXPECT_EQ(pMatch->GetStateId(), CMatch::kStateIdle);
    const CMatchData* pRecord = pMatch->GetMatchData();
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->GetState(), 0);
    EXPECT_EQ(m_champData.GetMatchMgrData().GetPendingMatch(pRecord->GetUID()), pRecord);
}

// The sides go by their clubs' names, as the match screens name them; a side without a club name goes by its team's
// name as the language gives it (a team of the design files may be named by a text id).
TEST_F(CMatchMgrTest, TheSidesGoByTheirClubsNamesElseByTheirTeamsTexts)
{
    // Puts brackets around what it localises, so a bracketed name proves that the text went
    // through the language, and a plain one that the club name was taken as it is.
    CBracketedTexts language;
    CGamePlayerData& player = *m_data.GetWorldData()->GetPlayerData();
    CTeamData* pHome = player.GetSelectedTeam();
    CTeamData* pAway = m_rivals.Make(m_content, 8001);
    struct SCase
    {
        const char* szName;
        const char* szHomeClub;
        const char* szAwayClub;
        std::string strHome;
        std::string strAway;
    } cases[] = {
        {"both_clubs_named", "Kelo FC", "Portside FC", "Kelo FC", "Portside FC"},
        {"no_club_names", "", "", "[" + pHome->GetName() + "]", "[" + pAway->GetName() + "]"},
        {"the_rival_unnamed", "Kelo FC", "", "Kelo FC", "[" + pAway->GetName() + "]"},
    };
    for (const SCase& c : cases)
    {
        TTeamProfile homeProfile;
        homeProfile.teamName = c.szHomeClub;
        TTeamProfile awayProfile;
        awayProfile.teamName = c.szAwayClub;
        m_championship.SetTeams(pHome, homeProfile, pAway, awayProfile);
        // Each case prepares again on the same championship; the match prepared for the case
        // before was never started and does not stand in the way.
        TKeloLatentResult<CMatch*>* pPrepare = m_champMgr.PrepareMatch(&m_championship);
        ASSERT_NE(pPrepare, nullptr) << c.szName;
        Frame();
        ASSERT_EQ(pPrepare->GetState(), CKeloLatentObject::STATE_DONE) << c.szName;
        const CMatch* pMatch = *pPrepare->GetResult();
        EXPECT_EQ(pMatch->GetHome().GetName(), c.strHome) << c.szName;
        EXPECT_EQ(pMatch->GetAway().GetName(), c.strAway) << c.szName;
    }
}

struct SFinishCase
{
    const char* szName;
    // The kind as PlayAs takes it, from 0 to 3.
    int nType;
};

class CMatchFinishTest : public CMatchMgrTest, public testing::WithParamInterface<SFinishCase>
{
};

TEST_P(CMatchFinishTest, TheFinishCommandCountsTheMatchByChampionshipType)
{
    PlayAs(GetParam().nType);
    // Stays null for every kind but the league, the only one whose record is made before the match
    // is prepared.
    const CMatchData::TMatchUID* pKey = nullptr;
    if (GetParam().nType == 1)
    {
        // A league match record exists already; the championship manager keeps its key.
        CMatchData::TMatchInitInfo info;
        info.localTeam = m_championship.GetHomeTeam();
        info.visitorTeam = m_championship.GetAwayTeam();
        pKey = m_champData.GetMatchMgrData().AddPendingMatch(info);
        m_champMgr.SetLeagueMatchKey(*pKey);
    }
    int nAnnounced = 0;
    // Declared ahead of the listener, so the delegate's target outlives the connection. The event
    // is a static member of CChampionship, not tied to one championship.
    struct SCounter
    {
        int* pCount;
        void On(CChampionship*) { ++*pCount; }
    } counter{&nAnnounced};
    TEventListener<CChampionship*> announced;
    announced.Connect(CChampionship::ms_OnMatchFinished, TDelegate<CChampionship*>(&counter, &SCounter::On));
    (void)m_champMgr.PrepareMatch(&m_championship);
    Frame();
    ASSERT_NE(Manager().GetMatch(), nullptr);
    TKeloLatentResult<CMatch*>* pStart = Manager().StartMatch(0);
    Frame();
    ASSERT_EQ(pStart->GetState(), CKeloLatentObject::STATE_DONE);
    // A match must end within 900 s of the server's clock, counted from its start.
    EXPECT_EQ(Manager().GetDeadline(), m_server.nTime + 900);
    EXPECT_TRUE(CGameWorld::IsMatchRunning());
    CMatch* pMatch = Manager().GetMatch();
    const CMatchData* pRecord = pMatch->GetMatchData();
    // The record moves from 0 (prepared) to 1 (started) and, once the finish is stored, to 2.
    EXPECT_EQ(pRecord->GetState(), 1);
    pMatch->SetFastMode(true);
    PlayOut();
    EXPECT_EQ(pMatch->GetStateId(), CMatch::kStateFinished);
    EXPECT_EQ(nAnnounced, 1);
    EXPECT_EQ(pRecord->GetState(), 2);
    EXPECT_EQ(m_champData.GetMatchMgrData().GetCurrentMatch(), nullptr);
    // The score comes from play and is not fixed here, so the expected statistics are worked out
    // from it.
    const int h = pMatch->GetStats().homeGoals;
    const int a = pMatch->GetStats().awayGoals;
    EXPECT_EQ(pRecord->GetResult().homeGoals, h);
    const SPlayerStats& stats = m_data.GetWorldData()->GetPlayerData()->GetStats();
    const int nType = GetParam().nType;
    // The condition reads as (nType == 0 || nType == 3) ? 1 : 0, so a challenge and an event
    // challenge share the MC counters. With a 2:1 win in a duel, MDPlayed is 1, dGoals is 2 and
    // the MC and ML counters stay 0.
    EXPECT_EQ(stats.MCPlayed, nType == 0 || nType == 3 ? 1 : 0);
    EXPECT_EQ(stats.cGoals, nType == 0 || nType == 3 ? h : 0);
    EXPECT_EQ(stats.MLPlayed, nType == 1 ? 1 : 0);
    EXPECT_EQ(stats.lGoals, nType == 1 ? h : 0);
    EXPECT_EQ(stats.MDPlayed, nType == 2 ? 1 : 0);
    EXPECT_EQ(stats.dGoals, nType == 2 ? h : 0);
    // Summing the three win counters covers every kind with one check. A draw such as 1:1 leaves
    // both the wins and the losses at 0.
    EXPECT_EQ(stats.MCWIN + stats.MLWIN + stats.MDWIN, h > a ? 1 : 0);
    EXPECT_EQ(stats.lostMatches, h < a ? 1 : 0);
    // The cards' match energy went into the records; the live players start from 0 again.
    for (const auto& [nSlot, pPlayer] : pMatch->GetHome().GetLineup())
        EXPECT_EQ(pPlayer->GetSpentEnergy(), 0.0f);
}

const SFinishCase kFinishCases[] = {{"Challenge", 0}, {"League", 1}, {"Duel", 2}, {"EventChallenge", 3}};

// The lambda turns the case name into the test's suffix; GoogleTest needs these to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, CMatchFinishTest, testing::ValuesIn(kFinishCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(CMatchMgrTest, TheDeadlineIsReportedOnceOutsideATutorialAction)
{
    (void)m_champMgr.PrepareMatch(&m_championship);
    Frame();
    (void)Manager().StartMatch(1);
    Frame();
    int nTimeouts = 0;
    struct SCounter
    {
        int* pCount;
        void On(CMatch*) { ++*pCount; }
    } counter{&nTimeouts};
    TEventListener<CMatch*> timeout;
    timeout.Connect(Manager().OnMatchTimeout, TDelegate<CMatch*>(&counter, &SCounter::On));
    // The server's clock is moved by hand: 900 - 899 leaves 1 second, not yet a timeout.
    m_server.nTime += 899;
    Frame(0.1f);
    EXPECT_EQ(Manager().GetSecondsLeft(), 1);
    m_server.nTime += 1;
    // The clock now stands exactly on the deadline, which already counts as reached. The tutorial
    // action only holds the report back; it is not lost, as the frames below show.
    m_world->bTutorialRunning = true;
    Frame(0.1f);
    EXPECT_EQ(nTimeouts, 0);
    m_world->bTutorialRunning = false;
    // The first frame delivers the held report, the second shows that it is not repeated.
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(nTimeouts, 1);
    // The listening screen decides; the match itself runs on.
    EXPECT_TRUE(Manager().GetMatch()->IsRunning());
}

TEST_F(CMatchMgrTest, CancellingEndsTheMatchWithItsScoreAndWithoutAMatchOnlyCompletes)
{
    // With no match to end there is nothing to wait for, so the result is done within the call.
    CKeloLatentResult* pCancel = Manager().CancelMatch();
    EXPECT_EQ(pCancel->GetState(), CKeloLatentObject::STATE_DONE);
    (void)m_champMgr.PrepareMatch(&m_championship);
    Frame();
    (void)Manager().StartMatch(0);
    Frame();
    CMatch* pMatch = Manager().GetMatch();
    const CMatchData* pRecord = pMatch->GetMatchData();
    // Plays 4 seconds (40 frames of 0.1 s), so that the match is cancelled in the middle of play.
    for (int i = 0; i < 40; ++i)
        Frame(0.1f);
    // Cancelling stops the match at once, but its record and the statistics are checked only after
    // another frame.
    pCancel = Manager().CancelMatch();
    EXPECT_EQ(pCancel->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_FALSE(pMatch->IsRunning());
    Frame();
    // The cancelled match is stored like a finished one.
    EXPECT_EQ(pRecord->GetState(), 2);
    EXPECT_EQ(m_data.GetWorldData()->GetPlayerData()->GetStats().MCPlayed, 1);
}

TEST_F(CMatchMgrTest, ARefusedPrepareFailsItsResultAndLeavesTheChampionshipWithoutAMatch)
{
    CGamePlayerData& player = *m_data.GetWorldData()->GetPlayerData();
    // Without an away team the prepare command is refused, and the result fails within the call,
    // with no frame needed.
    m_championship.SetTeams(player.GetSelectedTeam(), {}, nullptr, {});
    TKeloLatentResult<CMatch*>* pPrepare = m_champMgr.PrepareMatch(&m_championship);
    EXPECT_EQ(pPrepare->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pPrepare->GetError(), -1);
    EXPECT_EQ(m_championship.GetMatch(), nullptr);
    EXPECT_EQ(m_log.Lines(),
              std::vector<std::string>{"WARN: CMatchMgr::PrepareMatch(): the prepare command was refused"});
    // The next call is not blocked by the failed one.
    PlayAs(0);
    pPrepare = m_champMgr.PrepareMatch(&m_championship);
    Frame();
    EXPECT_EQ(pPrepare->GetState(), CKeloLatentObject::STATE_DONE);
}

TEST_F(CMatchMgrTest, AStartWithoutAPreparedMatchFailsItsResultInsteadOfLeavingItPending)
{
    // Nothing has been prepared, so the refusal must reach the caller through the result; one left
    // pending would keep its listener waiting.
    TKeloLatentResult<CMatch*>* pStart = Manager().StartMatch(0);
    EXPECT_EQ(pStart->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pStart->GetError(), -1);
    EXPECT_EQ(m_log.Lines(), std::vector<std::string>{"WARN: CMatchMgr::StartMatch(): the start command was refused"});
    // A failed start does not block the next one.
    (void)m_champMgr.PrepareMatch(&m_championship);
    Frame();
    pStart = Manager().StartMatch(2);
    Frame();
    EXPECT_EQ(pStart->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_TRUE(Manager().IsMatchRunning());
}

// Releasing the manager resets its results: whoever waits on one hears a failure, and the manager initialised again
// (the next game) takes new requests instead of answering them with the shared failed result.
TEST_F(CMatchMgrTest, ReleaseFailsWhatWaitsAndResetsTheResultsForTheNextGame)
{
    CResultCapture prepared;
    TKeloLatentResult<CMatch*>* pPrepare = Manager().PrepareMatch(&m_championship);
    // Listening starts before the release, since the failure is announced during Release() and the
    // result is idle again afterwards.
    prepared.Listen(pPrepare);
    Manager().Release();
    EXPECT_TRUE(prepared.Failed(-1));
    EXPECT_EQ(pPrepare->GetState(), CKeloLatentObject::STATE_IDLE);
    (void)Manager().Init(CGameObject::TInitInfoBase(nullptr, &m_champData.GetMatchMgrData()));
    pPrepare = Manager().PrepareMatch(&m_championship);
    // A result still pending from before the release would make this call return the shared failed
    // one.
    EXPECT_NE(pPrepare, TKeloLatentResult<CMatch*>::GetSharedFailedResult());
    EXPECT_EQ(pPrepare->GetState(), CKeloLatentObject::STATE_PENDING);
}

TEST_F(CMatchMgrTest, SimulatingAnotherMatchNeverThrowsAwayTheOneBeingPlayed)
{
    (void)m_champMgr.PrepareMatch(&m_championship);
    Frame();
    (void)Manager().StartMatch(1);
    Frame();
    TKeloLatentResult<CMatch*>* pSimulate = Manager().SimulateMatch(nullptr, nullptr, &m_championship);
    // Checked with no frame in between: the simulation is refused within the call, and the running
    // match keeps its place in the manager.
    EXPECT_EQ(pSimulate->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_TRUE(Manager().GetMatch()->IsRunning());
}
struct SSimulateCase
{
    const char* szName;
    // True puts the player's own team on the home side, played in the owner's absence.
    bool bOwnHome;
    // The strength factor expected for the home side: 1.0 for a team of others, 0.7 for the absent
    // owner's.
    float fHomeFactor;
};

class CSimulateTest : public CMatchMgrTest, public testing::WithParamInterface<SSimulateCase>
{
};

TEST_P(CSimulateTest, ALeagueMatchOfOtherTeamsPlaysFastIsStoredAndIsReleasedAfterItsSignal)
{
    PlayAs(1);
    CGamePlayerData& player = *m_data.GetWorldData()->GetPlayerData();
    CTeamData* pLocal = GetParam().bOwnHome ? player.GetSelectedTeam() : m_rivals.Make(m_content, 8000);
    CTeamData* pVisitor = m_rivals.Make(m_content, 8001);
    CMatchData::TMatchInitInfo info;
    info.localTeam = pLocal;
    info.visitorTeam = pVisitor;
    // Copied by value, so the key can still be looked up among the finished matches after the
    // record has left the pending ones.
    const CMatchData::TMatchUID key = *m_champData.GetMatchMgrData().AddPendingMatch(info);
    m_champData.GetMatchMgrData().SetCurrentMatch(key);
    m_champMgr.SetLeagueMatchKey(key);
    m_championship.SetTeams(pLocal, {}, pVisitor, {});
    TKeloLatentResult<CMatch*>* pSimulate = Manager().SimulateMatch(pLocal, pVisitor, &m_championship);
    ASSERT_EQ(pSimulate->GetState(), CKeloLatentObject::STATE_PENDING);
    // The match already exists while the result is pending, so its strength factor can be checked
    // before any play.
    CMatch* pMatch = Manager().GetMatch();
    ASSERT_NE(pMatch, nullptr);
    EXPECT_FLOAT_EQ(pMatch->GetHome().GetStrengthFactor(), GetParam().fHomeFactor);
    // Stops on the first frame that settles the result, because the match is released one frame
    // later and must be inspected before that. The limit is 20 s of play.
    for (int i = 0; i < 200 && pSimulate->GetState() == CKeloLatentObject::STATE_PENDING; ++i)
        Frame(0.1f);
    ASSERT_EQ(pSimulate->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(*pSimulate->GetResult(), pMatch);
    EXPECT_EQ(m_champData.GetMatchMgrData().GetFinishedMatches().count(key), 1u);
    Frame(0.1f);
    // The match is released, not destroyed, by then: the object can still be asked whether it is
    // initialised.
    EXPECT_FALSE(pMatch->IsInitialised());
    // The league statistic counts only a match in which the player's own team took part.
    EXPECT_EQ(player.GetStats().MLPlayed, GetParam().bOwnHome ? 1 : 0);
}

const SSimulateCase kSimulateCases[] = {{"OtherTeams", false, 1.0f}, {"AbsentOwner", true, 0.7f}};

INSTANTIATE_TEST_SUITE_P(Cases, CSimulateTest, testing::ValuesIn(kSimulateCases),
                         [](const auto& info) { return std::string(info.param.szName); });

struct SAttendanceCase
{
    const char* szName;
    int nCapacity;
    float fFactor;
    int32_t nMembers;
    // The stadium's share cut to a whole number, plus the members, capped at the capacity.
    int nExpected;
};

class CAttendanceTest : public CMatchMgrTest, public testing::WithParamInterface<SAttendanceCase>
{
};

TEST_P(CAttendanceTest, MembersAndTheStadiumShareFillAtMostTheStadiumOncePerInit)
{
    const SAttendanceCase& test = GetParam();
    m_world->nCapacity = test.nCapacity;
    CGamePlayerData& player = *m_data.GetWorldData()->GetPlayerData();
    // Members never outnumber the fans.
    player.ChangeResource(CGamePlayerData::kFans, 100000);
    // AddMembers takes a difference, so this reaches nMembers whatever number the new game began
    // with.
    player.AddMembers(test.nMembers - player.GetMembers());
    ASSERT_EQ(player.GetMembers(), test.nMembers);
    CShareRecord record;
    record.fFactor = test.fFactor;
    // A championship of its own, because the fixture's is initialised without a record and so has
    // no share to set.
    CChampionship championship;
    (void)championship.Init(CGameObject::TInitInfoBase(m_def.get(), &record));
    EXPECT_EQ(championship.GetAttendance(), test.nExpected);
    // Computed once: later changes of the stadium or the members leave it.
    m_world->nCapacity = 5;
    player.AddMembers(7);
    EXPECT_EQ(championship.GetAttendance(), test.nExpected);
    (void)championship.Init(CGameObject::TInitInfoBase(m_def.get(), &record));
    // After the second Init the stadium of 5 is full in each case: even with share 0.5, 2 seats
    // plus 7 members are capped at 5. The -1 keeps the check meaningful for a case that expects 5
    // from the start.
    EXPECT_NE(championship.GetAttendance(), test.nExpected == 5 ? -1 : test.nExpected);
}

// In order: 800 + 50 = 850; 800 + 400 = 1200, capped at 1000; no seats, so 30 members still give
// 0; 333 * 0.5 = 166.5, cut to 166.
const SAttendanceCase kAttendanceCases[] = {
    {"DuelShare", 1000, 0.8f, 50, 850},
    {"CappedByTheStadium", 1000, 0.8f, 400, 1000},
    {"NoStadium", 0, 0.8f, 30, 0},
    {"TruncatedShare", 333, 0.5f, 0, 166},
};

INSTANTIATE_TEST_SUITE_P(Cases, CAttendanceTest, testing::ValuesIn(kAttendanceCases),
                         [](const auto& info) { return std::string(info.param.szName); });
} // namespace
