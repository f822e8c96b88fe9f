/*
 * Runs the start of the player's league match from request to result, against an offline back end
 * whose clock the tests set. The fixture joins a league, moves the time to the league's start and
 * refreshes it, so a test begins with a running league and a rival for the day. A test builds a
 * request, breaks the world or the request if it needs to, then calls Run and pumps frames until
 * the result ends. It judges by that result, the tokens left, the match time and whether the
 * manager holds a prepared match.
 */
#include "classes/common/game/CLeagueMatchStart.h"

#include "classes/common/data/CLeagueData.h"
#include "classes/common/game/CLeague.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/classes/common/game/LeagueTestSupport.h"

namespace
{
// The player's league match started as one operation, on the offline back end with a running league the player
// created (three bots).
class CLeagueMatchStartTest : public testing::Test, protected LeagueTest::CLeagueEnvironment
{
protected:
    // The order matters: the league has to exist before its start time can be read, and the
    // refresh at that time is what sets it running. The rival is looked up last, for the league's
    // current day.
    CLeagueMatchStartTest()
    {
        BuildWorld();
        Pump(LeagueObject().JoinLeague());
        m_server.nTime = League().GetStart();
        Pump(LeagueObject().RefreshLeague());
        m_nRival = League().GetScheduleEntry(0, League().GetCurrentDay());
    }
    // m_start is destroyed only after this body, so a run still in progress is cancelled while the
    // world it works on is still there.
    ~CLeagueMatchStartTest() override
    {
        m_start.Cancel();
        DropWorld();
        m_data.Release();
    }

    // Gives up after 4000 frames of 0.1, so a result that never ends fails the caller's check
    // instead of hanging the test. With null it runs no frame and settles the back end once.
    void Pump(const CKeloLatentResult* pResult)
    {
        for (int i = 0; i < 4000 && pResult != nullptr && pResult->GetState() == CKeloLatentObject::STATE_PENDING; ++i)
        {
            LeagueTest::COfflineBackEnd::Settle();
            Frame(0.1f);
        }
        LeagueTest::COfflineBackEnd::Settle();
    }

    CLeagueMatchStart::TRequest Request(bool bPlayNow = false) const
    {
        CLeagueMatchStart::TRequest request;
        request.row = 0;
        request.rivalRow = m_nRival;
        // Without play-now newTime stays unset, and the run then leaves the match time alone.
        if (bPlayNow)
            request.newTime = m_server.nTime + 300;
        return request;
    }
    // Runs the request to its end; the outcome as heard by a listener.
    CResultCapture RunToEnd(const CLeagueMatchStart::TRequest& request)
    {
        // The listener is attached before the first frame, so an end reached during pumping is
        // heard. The null check is an EXPECT with an if, because ASSERT macros cannot be used in a
        // function that returns a value.
        CResultCapture outcome;
        CKeloLatentResult* pResult = m_start.Run(request);
        EXPECT_NE(pResult, nullptr);
        if (pResult != nullptr)
        {
            outcome.Listen(pResult);
            Pump(pResult);
        }
        return outcome;
    }
    // Other clients write the league's rows: a test writes the rival's as one of them would.
    CLeagueData::TLeaguePlayer& RivalRow()
    {
        return const_cast<CLeagueData::TLeaguePlayer&>(League().GetPlayers()[m_nRival]);
    }
    // A default-constructed key means that no match is prepared.
    bool Prepared() const { return m_champMgr.GetLeagueMatchKey() != CMatchData::TMatchUID(); }

    // Declared before m_start and so destroyed after it. It exists before the constructor's body
    // runs, which already needs its answers to join the league.
    LeagueTest::COfflineBackEnd m_backEnd{m_server, m_data};
    CLeagueMatchStart m_start;
    int m_nRival = -1;
};

TEST_F(CLeagueMatchStartTest, AMatchAgainstABotIsPreparedAndHandedToTheLeague)
{
    ASSERT_EQ(League().GetState(), 1);
    EXPECT_TRUE(CLeagueMatchStart::CanRun(Request()));
    EXPECT_TRUE(RunToEnd(Request()).Done());
    EXPECT_TRUE(Prepared());
    EXPECT_FALSE(m_start.HourChanged());
    EXPECT_EQ(LeagueObject().GetHomeTeam(), Player().GetSelectedTeam());
    ASSERT_NE(LeagueObject().GetAwayTeam(), nullptr);
    // A bot's pId is the decimal text of its team's definition id, hence the conversion.
    EXPECT_EQ(LeagueObject().GetAwayTeam()->GetDefID(), std::stoi(RivalRow().pId));
    EXPECT_EQ(LeagueObject().GetAwayProfile().teamName, RivalRow().tN);
    EXPECT_EQ(LeagueObject().GetHomeProfile().teamName, Player().GetProfile().teamName);
}

TEST_F(CLeagueMatchStartTest, PlayingNowMovesTheMatchSpendsATokenThenStartsIt)
{
    Player().ChangeResource(CGamePlayerData::kMatchTimeTokens, 1);
    // Read after the grant, because the player may already hold tokens from joining; the check
    // below is relative to this count.
    const int32_t nTokens = Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens);
    const CLeagueMatchStart::TRequest request = Request(true);
    EXPECT_TRUE(RunToEnd(request).Done());
    EXPECT_TRUE(m_start.HourChanged());
    EXPECT_EQ(League().GetMatchTime(0, m_nRival), *request.newTime);
    EXPECT_EQ(Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens), nTokens - 1);
    EXPECT_TRUE(Prepared());
}

// A first step that would not run now starts nothing: no result, no command, nothing changed.
struct RefusedCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the suite.
    const char* name;
    bool bPlayNow;
    // The number of tokens held when the request is made, not an amount to add.
    int nTokens;
    int nRival; // -1: the day's rival
    bool bEmptyRival;
};

class CLeagueMatchStartRefusedTest : public CLeagueMatchStartTest, public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(CLeagueMatchStartRefusedTest, StartsNothing)
{
    const RefusedCase& c = GetParam();
    // ChangeResource takes a difference: with 3 held and 0 wanted it is given -3.
    Player().ChangeResource(CGamePlayerData::kMatchTimeTokens,
                            c.nTokens - Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens));
    if (c.bEmptyRival)
        RivalRow().pId.clear();
    CLeagueMatchStart::TRequest request = Request(c.bPlayNow);
    if (c.nRival >= 0)
        request.rivalRow = c.nRival;
    // Taken from the day's real rival even when the request names row 99, so a match moved by
    // mistake would show.
    const int32_t nTime = League().GetMatchTime(0, m_nRival);
    EXPECT_FALSE(CLeagueMatchStart::CanRun(request));
    EXPECT_EQ(m_start.Run(request), nullptr);
    EXPECT_FALSE(m_start.IsRunning());
    // Lets the back end answer anything wrongly sent before the state is compared.
    Pump(nullptr);
    EXPECT_EQ(League().GetMatchTime(0, m_nRival), nTime);
    EXPECT_EQ(Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens), c.nTokens);
    EXPECT_FALSE(Prepared());
}

INSTANTIATE_TEST_SUITE_P(Cases, CLeagueMatchStartRefusedTest,
                         testing::Values(RefusedCase{"EmptyRival", false, 0, -1, true},
                                         RefusedCase{"RowNotTaken", false, 0, 99, false},
                                         RefusedCase{"PlayNowWithoutAToken", true, 0, -1, false}),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A later step refused or failing ends the one result failed, and no match is prepared.
struct FailureCase
{
    const char* name;
    bool bPlayNow;
    // Selects a branch by its exact text in the test below. A text that matches no branch breaks
    // nothing, so the run would succeed and the case fail.
    const char* breakage;
    bool bHourChanged;
};

class CLeagueMatchStartFailureTest : public CLeagueMatchStartTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(CLeagueMatchStartFailureTest, FailsTheResult)
{
    const FailureCase& c = GetParam();
    const std::string strBreakage = c.breakage;
    Player().ChangeResource(CGamePlayerData::kMatchTimeTokens, 1);
    CLeagueMatchStart::TRequest request = Request(c.bPlayNow);
    if (strBreakage == "row not taken")
    {
        // The hour's change is taken and fails on the league's rows: nothing is spent.
        request.rivalRow = 99;
    }
    else if (strBreakage == "bot without team")
        RivalRow().pId = "424242";
    else if (strBreakage == "human without team")
    {
        // Unlike a bot's, this pId is not a number.
        RivalRow().pId = "user-9";
        RivalRow().dId = "main-9";
    }
    else if (strBreakage == "start refused after the hour")
    {
        // The hour's change does not look at the rival's row; the start does.
        RivalRow().pId.clear();
    }
    else if (strBreakage == "save fails")
        m_service.eSave = GameTest::CFakeService::ESave::kFailed;
    const int32_t nTokens = Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens);
    EXPECT_TRUE(RunToEnd(request).Failed(-1));
    EXPECT_FALSE(m_start.IsRunning());
    // The hour's change is not undone when a later step fails: with bHourChanged the count ends at
    // nTokens - 1, otherwise it stays at nTokens.
    EXPECT_EQ(Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens), nTokens - (c.bHourChanged ? 1 : 0));
    EXPECT_EQ(m_start.HourChanged(), c.bHourChanged);
    EXPECT_FALSE(Prepared());
}

// The bot without a team appears twice: without play-now nothing is spent, with it the hour has
// already moved and the token is gone before the team is found missing.
INSTANTIATE_TEST_SUITE_P(Cases, CLeagueMatchStartFailureTest,
                         testing::Values(FailureCase{"BotWithoutTeam", false, "bot without team", false},
                                         FailureCase{"HumanWithoutTeam", false, "human without team", false},
                                         FailureCase{"SaveOfTheStartFails", false, "save fails", false},
                                         FailureCase{"StartRefusedAfterTheHourMoved", true,
                                                     "start refused after the hour", true},
                                         FailureCase{"PlayNowWhoseTeamCannotBeHad", true, "bot without team", true},
                                         FailureCase{"PlayNowOnARowNotTaken", true, "row not taken", false}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A step whose command the manager drops, or a run cancelled midway, still ends its result, and no later step runs.
TEST_F(CLeagueMatchStartTest, ADroppedStepOrACancelledRunEndsFailedAndTakesNoFurtherStep)
{
    // Both ways of stopping use the same m_start, so the second pass also shows that it can run
    // again after a failed run.
    for (const bool bDrop : {true, false})
    {
        // A save left pending holds the run midway, so there is something to drop or cancel.
        m_service.eSave = GameTest::CFakeService::ESave::kPending;
        CResultCapture outcome;
        CKeloLatentResult* pResult = m_start.Run(Request());
        ASSERT_NE(pResult, nullptr);
        outcome.Listen(pResult);
        EXPECT_TRUE(m_start.IsRunning()) << bDrop;
        if (bDrop)
        {
            (void)m_cmdMgr.Stop();
            m_cmdMgr.Start();
        }
        else
            m_start.Cancel();
        // Checked without pumping: the result has to fail within the Stop or Cancel call itself.
        EXPECT_TRUE(outcome.Failed(-1)) << bDrop;
        EXPECT_FALSE(m_start.IsRunning());
        // The save answers late: nothing follows.
        m_service.eSave = GameTest::CFakeService::ESave::kDone;
        // The list may still hold saves from the first pass, so only the pending ones are
        // completed.
        for (auto& pSave : m_service.results)
            if (pSave->GetState() == CKeloLatentObject::STATE_PENDING)
                m_service.CompleteSave(*pSave, true);
        // Pump with null only settles, so the separate frame gives a further step its chance to
        // run.
        Pump(nullptr);
        Frame(0.1f);
        EXPECT_EQ(outcome.nCalls, 1) << bDrop;
        EXPECT_FALSE(Prepared()) << bDrop;
    }
}
} // namespace
