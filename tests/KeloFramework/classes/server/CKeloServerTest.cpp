#include "KeloFramework/classes/server/CKeloServer.h"

#include "KeloFramework/classes/core/KeloTime.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/KeloFramework/classes/server/ScriptedServer.h"
#include "tests/KeloFramework/classes/server/SignalCount.h"
#include "tests/KeloFramework/platform/linux/ScopedEnv.h"

namespace
{
using KeloServer::CKeloServer;
using KeloServer::CUserInfo;
using SBatchResponse = CKeloServer::SBatchResponse;
using SLoginInfo = CKeloServer::SLoginInfo;

const int kFailed = CKeloLatentObject::STATE_FAILED;

class CKeloServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SManualClock::Now() = 1700000000;
        CKeloServer::SetLocalClock(&SManualClock::Read);
        m_server.RegisterEntityType("mainData", false, false);
        m_server.RegisterEntityType("LEAGUE", true, false);
        ASSERT_TRUE(m_server.Init(CKeloServer::SStartupInfo{}));
    }
    void TearDown() override { CKeloServer::SetLocalClock(nullptr); }

    void Frames(int nFrames)
    {
        for (int i = 0; i < nFrames; ++i)
            m_server.Update();
    }
    void LogIn(const char* szUserID = "u1")
    {
        m_server.loggedUser.id = szUserID;
        m_server.SetLoggedIn(true);
    }

    CScriptedServer m_server;
};

// --- One request in flight per queue, two frames per request ---

struct SQueueCase
{
    const char* szName;
    std::function<CKeloLatentResult*(CScriptedServer&)> issue;
    const char* szHook;
};

const SQueueCase kQueueCases[] = {
    {"Store", [](CScriptedServer& s) { return s.GetEntity("mainData", "7"); }, "GetEntity"},
    {"User", [](CScriptedServer& s) { return s.GetUserInfo("u2"); }, "GetUserInfo"},
    {"Message", [](CScriptedServer& s) { return s.SendMessage("u2", "{}", 10); }, "SendMessage"},
};

class CKeloServerQueueTest : public CKeloServerTest, public testing::WithParamInterface<SQueueCase>
{
};

TEST_P(CKeloServerQueueTest, EachRequestTakesTwoFramesAndWaitsForTheOneBefore)
{
    const SQueueCase& c = GetParam();
    CResultCapture first;
    CResultCapture second;
    first.Listen(c.issue(m_server));
    second.Listen(c.issue(m_server));
    EXPECT_EQ(m_server.CountCalls(c.szHook), 0u); // queuing sends nothing

    const struct
    {
        size_t nSent;
        int nFirstCalls;
        int nSecondCalls;
    } frames[] = {{1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 1, 1}};
    for (const auto& frame : frames)
    {
        m_server.Update();
        EXPECT_EQ(m_server.CountCalls(c.szHook), frame.nSent);
        EXPECT_EQ(first.nCalls, frame.nFirstCalls);
        EXPECT_EQ(second.nCalls, frame.nSecondCalls);
    }
    EXPECT_FALSE(m_server.HasPendingRequests());
}

INSTANTIATE_TEST_SUITE_P(Queues, CKeloServerQueueTest, testing::ValuesIn(kQueueCases),
                         [](const testing::TestParamInfo<SQueueCase>& info) { return info.param.szName; });

TEST_F(CKeloServerTest, AHeldRequestWaitsForItsReplyAndASecondReplyChangesNothing)
{
    m_server.bAnswerAtOnce = false;
    TValueCapture<std::string> get;
    get.Listen(m_server.GetEntity("mainData", "7"));
    Frames(5);
    EXPECT_EQ(m_server.calls, std::vector<std::string>{"GetEntity mainData 7"});
    EXPECT_EQ(get.nCalls, 0);

    m_server.AnswerStore(true, "{\"a\":1}", 200);
    m_server.AnswerStore(false, "{\"b\":2}", 500);
    EXPECT_EQ(get.nCalls, 0); // completed by the next update, not by the reply
    m_server.Update();
    EXPECT_TRUE(get.Done());
    EXPECT_EQ(get.value, "{\"a\":1}");
}

TEST_F(CKeloServerTest, UpdateServesStoreMessageAndUserQueuesThenCompletions)
{
    m_server.GetEntity("mainData", "1");
    m_server.GetUserInfo("u2");
    m_server.SendMessage("u3", "{}", 1);
    m_server.Update();
    ASSERT_EQ(m_server.calls.size(), 3u);
    EXPECT_EQ(m_server.calls[0], "GetEntity mainData 1");
    EXPECT_EQ(m_server.calls[1].rfind("SendMessage u3", 0), 0u);
    EXPECT_EQ(m_server.calls[2], "GetUserInfo u2");
}

// --- Refused entity operations ---

struct SRefusedCase
{
    const char* szName;
    std::function<CKeloLatentResult*(CScriptedServer&)> issue;
    const char* szLog;
};

const SRefusedCase kRefusedCases[] = {
    {"GetUnregistered", [](CScriptedServer& s) { return s.GetEntity("nope", "1"); },
     "ERROR: CKeloServer::GetEntity(): entity type not registered: [nope]"},
    {"CreateUnregistered", [](CScriptedServer& s) { return s.CreateEntity("nope", "{}", nullptr); },
     "ERROR: CKeloServer::CreateEntity(): entity type not registered: [nope]"},
    {"CountWithoutType", [](CScriptedServer& s) { return s.CountEntities(nullptr, "{}"); },
     "ERROR: CKeloServer::CountEntities(): entity type not registered: []"},
    {"BunchOfVersionedType",
     [](CScriptedServer& s) {
         return s.DeleteEntityBunch("LEAGUE", {"1", "2"});
     },
     "ERROR: CKeloServer::DeleteEntityBunch(): entity type is versioned: [LEAGUE]"},
};

class CKeloServerRefusedTest : public CKeloServerTest, public testing::WithParamInterface<SRefusedCase>
{
};

TEST_P(CKeloServerRefusedTest, FailsWithErrorZeroWhenItReachesTheFrontWithoutARequest)
{
    CLogCapture log;
    m_server.bAnswerAtOnce = false;
    CResultCapture before;
    CResultCapture refused;
    before.Listen(m_server.GetEntity("mainData", "0"));
    refused.Listen(GetParam().issue(m_server));
    EXPECT_TRUE(log.Contains(GetParam().szLog)) << log.Lines().size();

    Frames(3);
    EXPECT_EQ(refused.nCalls, 0); // behind the request in flight
    m_server.AnswerStore(true, "{}", 200);
    m_server.Update();
    EXPECT_TRUE(before.Done());
    EXPECT_EQ(refused.nCalls, 0);
    m_server.Update();
    EXPECT_TRUE(refused.Failed(0));
    EXPECT_EQ(m_server.calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Types, CKeloServerRefusedTest, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<SRefusedCase>& info) { return info.param.szName; });

// --- Replies of single entity operations ---

TEST_F(CKeloServerTest, CreateReplyCompletesAtOnceWithTheNewIdOrTheError)
{
    m_server.bAnswerAtOnce = false;
    TValueCapture<std::string> created;
    TValueCapture<std::string> refused;
    created.Listen(m_server.CreateEntity("mainData", "{\"x\":1}", nullptr));
    refused.Listen(m_server.CreateEntity("mainData", "{}", nullptr));
    m_server.Update();
    m_server.AnswerStore(true, "{\"id\":\"abc\",\"entityType\":\"mainData\"}", 201);
    EXPECT_TRUE(created.Done()); // before the record is resolved
    EXPECT_EQ(created.value, "abc");
    Frames(2);
    m_server.AnswerStore(false, "{\"code\":58}", 400);
    Frames(2);
    EXPECT_EQ(created.nCalls, 1);
    EXPECT_TRUE(refused.Failed(400));
    EXPECT_EQ(refused.value, "");
}

TEST_F(CKeloServerTest, ChangeEntityGivesTheReplyOnSuccessAndWhatWasSentOnFailure)
{
    TValueCapture<std::string> ok;
    TValueCapture<std::string> failed;
    m_server.strStoreReply = "{\"version\":3}";
    ok.Listen(m_server.ChangeEntity("mainData", "1", "{\"v\":1}"));
    Frames(2);
    m_server.bStoreOk = false;
    m_server.nStoreError = 409;
    failed.Listen(m_server.ChangeEntity("mainData", "1", "{\"v\":2}"));
    Frames(2);
    EXPECT_TRUE(ok.Done());
    EXPECT_EQ(ok.value, "{\"version\":3}");
    EXPECT_TRUE(failed.Failed(409));
    EXPECT_EQ(failed.value, "{\"v\":2}");
}

struct SCountCase
{
    const char* szName;
    const char* szReply;
    int nCount;
};

const SCountCase kCountCases[] = {
    {"Member", "{\"count\":7}", 7},
    {"NotJSON", "seven", 0},
    {"NoMember", "{\"total\":7}", 0},
    {"NotANumber", "{\"count\":\"7\"}", 0},
};

class CKeloServerCountTest : public CKeloServerTest, public testing::WithParamInterface<SCountCase>
{
};

TEST_P(CKeloServerCountTest, TheCountIsTheReplysCountMember)
{
    m_server.strStoreReply = GetParam().szReply;
    TValueCapture<int> count;
    count.Listen(m_server.CountEntities("mainData", "{}"));
    Frames(2);
    EXPECT_TRUE(count.Done());
    EXPECT_EQ(count.value, GetParam().nCount);
}

INSTANTIATE_TEST_SUITE_P(Replies, CKeloServerCountTest, testing::ValuesIn(kCountCases),
                         [](const testing::TestParamInfo<SCountCase>& info) { return info.param.szName; });

TEST_F(CKeloServerTest, HooksReceiveTheRecordsFields)
{
    LogIn("me");
    SEntityAcl acl;
    acl.read = {"u9"};
    m_server.FindEntities("mainData", "{\"q\":1}", 2, 20, "score", "DESC");
    m_server.DeleteEntity("LEAGUE", "L1", "4");
    m_server.DeleteEntity("mainData", "M1", "ignored");
    m_server.SetEntityPermissions("LEAGUE", "L2", &acl, "5");
    m_server.DeleteLoggedUserEntity();
    m_server.GetFile("http://files/x.json");
    m_server.GetEntity("LEAGUE", "L3");
    Frames(14);
    const std::vector<std::string> expected = {"FindEntities mainData {\"q\":1} 2 20 score DESC",
                                               "DeleteEntity LEAGUE L1 4",
                                               "DeleteEntity mainData M1 ",
                                               "SetPermissions LEAGUE L2 5",
                                               "DeleteEntity  me ",
                                               "GetFile http://files/x.json",
                                               "GetEntity(v) LEAGUE L3"};
    EXPECT_EQ(m_server.calls, expected);
}

// --- Batches ---

class CKeloServerBatchTest : public CKeloServerTest
{
protected:
    void SetUp() override
    {
        CKeloServerTest::SetUp();
        m_server.bRestBatch = true;
    }
};

TEST_F(CKeloServerBatchTest, ARefusedOperationFailsTheCommitAndTakesNoReplyEntry)
{
    CResultCapture begin;
    TValueCapture<std::string> get;
    CResultCapture refused;
    TValueCapture<std::string> change;
    TValueCapture<SBatchResponse> commit;
    begin.Listen(m_server.BeginBatch());
    get.Listen(m_server.GetEntity("mainData", "1"));
    refused.Listen(m_server.GetEntity("nope", "2"));
    change.Listen(m_server.ChangeEntity("mainData", "3", "{\"c\":3}"));
    commit.Listen(m_server.CommitBatch());
    m_server.strCommitReply = "[{\"code\":200,\"body\":{\"g\":1}},{\"code\":404,\"body\":{\"code\":12}}]";
    Frames(10);

    const std::vector<std::string> expected = {"BeginBatch", "GetEntity mainData 1",
                                               "ChangeEntity mainData 3 {\"c\":3}", "CommitBatch"};
    EXPECT_EQ(m_server.calls, expected);
    EXPECT_TRUE(get.Done());
    EXPECT_EQ(get.value, "{\"g\":1}");
    EXPECT_TRUE(refused.Failed(0));
    EXPECT_TRUE(change.Failed(404));
    EXPECT_EQ(change.value, "{\"c\":3}");
    EXPECT_TRUE(commit.Failed(0));
    EXPECT_EQ(commit.value.results, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(commit.value.bAllSucceeded);
    EXPECT_EQ(commit.value.strReply, m_server.strCommitReply);
    EXPECT_TRUE(begin.Done());
    EXPECT_FALSE(m_server.IsBatchMode());
    EXPECT_FALSE(m_server.HasPendingRequests());
}

struct SBatchReplyCase
{
    const char* szName;
    const char* szReply;
    std::vector<bool> results;
    bool bAllSucceeded;
    int nCommitState;
    int aOperationErrors[3]; // get, create, delete; 0 for done
};

const SBatchReplyCase kBatchReplyCases[] = {
    {"AllAccepted",
     "[{\"code\":200,\"body\":{}},{\"code\":201,\"body\":{\"id\":\"n1\"}},{\"code\":204}]",
     {true, true, true},
     true,
     CKeloLatentObject::STATE_DONE,
     {0, 0, 0}},
    {"DeleteAnswered200",
     "[{\"code\":200},{\"code\":201,\"body\":{\"id\":\"n1\"}},{\"code\":200}]",
     {true, true, true},
     true,
     CKeloLatentObject::STATE_DONE,
     {0, 0, 200}},
    {"NotAnArray", "{\"code\":500}", {false, false, false}, false, kFailed, {-1, -1, -1}},
    {"FewerEntries", "[{\"code\":200,\"body\":{}}]", {true, false, false}, false, kFailed, {0, -1, -1}},
};

class CKeloServerBatchReplyTest : public CKeloServerBatchTest, public testing::WithParamInterface<SBatchReplyCase>
{
};

TEST_P(CKeloServerBatchReplyTest, EveryBatchedOperationCompletesOnce)
{
    const SBatchReplyCase& c = GetParam();
    CResultCapture operations[3];
    TValueCapture<SBatchResponse> commit;
    m_server.BeginBatch();
    operations[0].Listen(m_server.GetEntity("mainData", "1"));
    operations[1].Listen(m_server.CreateEntity("mainData", "{}", nullptr));
    operations[2].Listen(m_server.DeleteEntity("mainData", "3", nullptr));
    commit.Listen(m_server.CommitBatch());
    m_server.strCommitReply = c.szReply;
    Frames(10);

    EXPECT_EQ(commit.nState, c.nCommitState);
    EXPECT_EQ(commit.value.results, c.results);
    EXPECT_EQ(commit.value.bAllSucceeded, c.bAllSucceeded);
    for (int i = 0; i < 3; ++i)
    {
        if (c.aOperationErrors[i] == 0)
            EXPECT_TRUE(operations[i].Done()) << i;
        else
            EXPECT_TRUE(operations[i].Failed(c.aOperationErrors[i])) << i;
    }
    EXPECT_FALSE(m_server.HasPendingRequests());
}

INSTANTIATE_TEST_SUITE_P(Replies, CKeloServerBatchReplyTest, testing::ValuesIn(kBatchReplyCases),
                         [](const testing::TestParamInfo<SBatchReplyCase>& info) { return info.param.szName; });

TEST_F(CKeloServerTest, WithoutBatchModeABatchRunsItsOperationsOneByOne)
{
    CResultCapture begin;
    CResultCapture get;
    TValueCapture<SBatchResponse> commit;
    begin.Listen(m_server.BeginBatch());
    get.Listen(m_server.GetEntity("mainData", "1"));
    commit.Listen(m_server.CommitBatch());
    m_server.strCommitReply = "";
    Frames(6);
    EXPECT_TRUE(begin.Done());
    EXPECT_TRUE(get.Done());
    EXPECT_TRUE(commit.Done());
    EXPECT_TRUE(commit.value.results.empty());
    EXPECT_TRUE(commit.value.bAllSucceeded);
}

// --- Messages and time ---

TEST_F(CKeloServerTest, AMessageExpiresLifetimeSecondsAfterTheServerTime)
{
    LogIn("me");
    CResultCapture sent;
    CResultCapture failed;
    sent.Listen(m_server.SendMessage("u2", "{}", 10));
    Frames(2);
    m_server.bMessageOk = false;
    failed.Listen(m_server.SendMessage("u3", "{}", 0));
    Frames(2);
    EXPECT_EQ(m_server.calls[0], "SendMessage u2 " + std::to_string(1700000000 + 10));
    EXPECT_TRUE(sent.Done());
    EXPECT_TRUE(failed.Failed(0));
}

TEST_F(CKeloServerTest, ASyncWhilePendingReturnsTheSameResultAndSendsNothing)
{
    m_server.bAnswerAtOnce = false;
    CKeloLatentResult* pFirst = m_server.SynchronizeTimestamp(10);
    EXPECT_EQ(m_server.SynchronizeTimestamp(99), pFirst);
    EXPECT_EQ(m_server.CountCalls("SynchronizeTimestamp"), 1u);
    EXPECT_TRUE(m_server.HasPendingRequests());
}

TEST_F(CKeloServerTest, AFailedFirstSyncKeepsTheClockAndTheNextOneCountsAsFirst)
{
    CLogCapture log;
    CSignalCount<CKeloServer*> sessionErrors(CKeloServer::ms_evSessionError);
    m_server.bUserOk = false;
    m_server.nServerTime = 1800000000;
    CResultCapture first;
    first.Listen(m_server.SynchronizeTimestamp(60));
    m_server.Update();
    EXPECT_TRUE(first.Failed(-1));
    EXPECT_EQ(sessionErrors.nFired, 1);
    EXPECT_TRUE(log.Contains(
        "ERROR: ************ CKeloServer::_OnSyncronizeTimestampCB ---> Time discrepancy *****************"));
    EXPECT_EQ(m_server.GetServerTime(), 1700000000);

    m_server.bUserOk = true;
    CResultCapture second;
    second.Listen(m_server.SynchronizeTimestamp(60));
    m_server.Update();
    EXPECT_TRUE(second.Done());
    EXPECT_EQ(m_server.GetServerTime(), 1800000000);
    EXPECT_EQ(m_server.ServerToLocalTime(1800000100), 1700000100);
}

TEST_F(CKeloServerTest, LaterSyncsCompareTheAccumulatedDiscrepancyWithTheTolerance)
{
    m_server.nServerTime = 1700000000;
    m_server.SynchronizeTimestamp(30);
    m_server.Update();
    CSignalCount<CKeloServer*> sessionErrors(CKeloServer::ms_evSessionError);

    m_server.nServerTime = 1700000020; // the local clock is 20 s behind
    CResultCapture within;
    within.Listen(m_server.SynchronizeTimestamp(30));
    m_server.Update();
    EXPECT_TRUE(within.Done());
    EXPECT_EQ(m_server.GetServerTime(), 1700000020);

    m_server.nServerTime = 1700000040; // another 20 s: 40 s in all
    CResultCapture beyond;
    beyond.Listen(m_server.SynchronizeTimestamp(30));
    m_server.Update();
    EXPECT_TRUE(beyond.Failed(-1));
    EXPECT_FALSE(m_server.IsTimeSyncOk());
    EXPECT_EQ(sessionErrors.nFired, 1);
    EXPECT_EQ(m_server.GetServerTime(), 1700000020); // not moved
}

TEST_F(CKeloServerTest, TimeZoneHoursAreTheLocalHourMinusTheServerHour)
{
    CScopedEnv tz("TZ", "UTC");
    tzset();
    SManualClock::Now() = 86400 * 19000 + 5 * 3600 + 10; // 05:00:10 local
    m_server.nServerTime = 86399;
    m_server.SynchronizeTimestamp(60);
    m_server.Update();
    EXPECT_EQ(m_server.GetTimeZoneHours(), 6);
    tzset();
}

TEST_F(CKeloServerTest, TheServerClockNeverRunsBackwards)
{
    m_server.nServerTime = 1000;
    m_server.SynchronizeTimestamp(60);
    m_server.Update();
    SManualClock::Now() += 100;
    EXPECT_EQ(m_server.GetServerTime(), 1100);
    SManualClock::Now() -= 3600;
    EXPECT_EQ(m_server.GetServerTime(), 1100);
    SManualClock::Now() += 3650;
    EXPECT_EQ(m_server.GetServerTime(), 1150);
}

// Past 2038-01-19 the clocks run on in 64 bits: a sync finds no discrepancy and the server time moves on; the
// records' 32-bit form stays at its end, said once in the log, instead of wrapping to 1901.
TEST_F(CKeloServerTest, AfterTwentyThirtyEightTheClockRunsOnAndItsStoredFormStaysAtItsEnd)
{
    const int64_t nIn2040 = 2222222222;
    SManualClock::Now() = nIn2040;
    m_server.nServerTime = nIn2040 + 10;
    CResultCapture first;
    first.Listen(m_server.SynchronizeTimestamp(60));
    m_server.Update();
    EXPECT_TRUE(first.Done());
    SManualClock::Now() += 100;
    EXPECT_EQ(m_server.GetServerTime64(), nIn2040 + 110);
    ForgetStoredSecondsNotice();
    CLogCapture log;
    EXPECT_EQ(m_server.GetServerTime(), INT32_MAX);
    EXPECT_EQ(m_server.GetServerTime(), INT32_MAX);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"WARN: StoredSeconds(): the time 2222222332 does not fit a 32-bit "
                                                    "field: 2147483647 is kept instead"});
    m_server.nServerTime = nIn2040 + 115;
    CResultCapture second;
    second.Listen(m_server.SynchronizeTimestamp(60));
    m_server.Update();
    EXPECT_TRUE(second.Done());
    EXPECT_EQ(m_server.GetServerTime64(), nIn2040 + 115);
    EXPECT_EQ(m_server.ServerToLocalTime(nIn2040 + 115), nIn2040 + 100);
}

// --- Connection lost ---

TEST_F(CKeloServerTest, AfterALostConnectionTheQueuesWaitUntilTheGameRetries)
{
    CSignalCount<CKeloServer*> lost(CKeloServer::ms_evConnectionLost);
    m_server.bAnswerAtOnce = false;
    CResultCapture first;
    CResultCapture second;
    CResultCapture user;
    first.Listen(m_server.GetEntity("mainData", "1"));
    second.Listen(m_server.GetEntity("mainData", "2"));
    user.Listen(m_server.GetUserInfo("u2"));
    m_server.Update();
    m_server.OnConnectionLost();
    EXPECT_EQ(lost.nFired, 1);
    EXPECT_EQ(lost.last, &m_server);

    m_server.AnswerStore(true, "{}", 200); // the lost request's late reply finds it queued again
    Frames(5);
    EXPECT_EQ(m_server.calls.size(), 2u);
    EXPECT_EQ(first.nCalls + second.nCalls + user.nCalls, 0);

    m_server.bAnswerAtOnce = true;
    m_server.ClearConnectionLost();
    Frames(6);
    EXPECT_EQ(m_server.CountCalls("GetEntity mainData 1"), 2u); // sent again
    EXPECT_EQ(m_server.CountCalls("GetUserInfo u2"), 2u);
    EXPECT_TRUE(first.Done());
    EXPECT_TRUE(second.Done());
    EXPECT_TRUE(user.Done());
}

TEST_F(CKeloServerTest, OnlyTheFailedRequestCountsATryAndFailsAtTheBound)
{
    m_server.SetSendTries(1);
    m_server.bAnswerAtOnce = false;
    CSignalCount<CKeloServer*> lost(CKeloServer::ms_evConnectionLost);
    CResultCapture get;
    CResultCapture user;
    get.Listen(m_server.GetEntity("mainData", "1"));
    user.Listen(m_server.GetUserInfo("u2"));
    m_server.Update();
    m_server.OnConnectionLost(CKeloServer::LOST_USER);
    EXPECT_EQ(lost.nFired, 1);
    EXPECT_TRUE(user.Failed(-1)) << "failed at once, with the connection still lost";
    EXPECT_EQ(get.nCalls, 0);
    m_server.bAnswerAtOnce = true;
    m_server.ClearConnectionLost();
    Frames(4);
    EXPECT_EQ(m_server.CountCalls("GetEntity mainData 1"), 2u);
    EXPECT_EQ(m_server.CountCalls("GetUserInfo u2"), 1u);
    EXPECT_TRUE(get.Done());
}

TEST_F(CKeloServerTest, ALostConnectionDoesNotSendAnAnsweredRequestAgain)
{
    m_server.bAnswerAtOnce = false;
    CResultCapture get;
    get.Listen(m_server.GetEntity("mainData", "1"));
    m_server.Update();
    m_server.AnswerStore(true, "{}", 200);
    m_server.OnConnectionLost();
    m_server.ClearConnectionLost();
    Frames(3);
    EXPECT_EQ(m_server.CountCalls("GetEntity"), 1u);
    EXPECT_TRUE(get.Done());
}

// --- Flushing, release and shutdown ---

TEST_F(CKeloServerTest, FlushWithNobodyLoggedInDoesNothing)
{
    m_server.GetEntity("mainData", "1");
    EXPECT_FALSE(m_server.FlushQueues());
    EXPECT_TRUE(m_server.calls.empty());
    EXPECT_TRUE(m_server.HasPendingRequests());
}

TEST_F(CKeloServerTest, FlushRunsUntilTheQueuesAreEmpty)
{
    LogIn();
    CResultCapture results[3];
    results[0].Listen(m_server.GetEntity("mainData", "1"));
    results[1].Listen(m_server.ChangeEntity("mainData", "1", "{}"));
    results[2].Listen(m_server.ValidateSessionToken());
    EXPECT_FALSE(m_server.FlushQueues());
    for (const CResultCapture& result : results)
        EXPECT_TRUE(result.Done());
    EXPECT_FALSE(m_server.HasPendingRequests());
}

TEST_F(CKeloServerTest, FlushReturnsTrueWhenTheConnectionIsLost)
{
    LogIn();
    m_server.onHook = [this] { m_server.OnConnectionLost(); };
    m_server.GetEntity("mainData", "1");
    EXPECT_TRUE(m_server.FlushQueues());
    EXPECT_TRUE(m_server.HasPendingRequests());
}

TEST_F(CKeloServerTest, FlushFailsWhatIsLeftAfterItsDeadline)
{
    CLogCapture log;
    LogIn();
    m_server.bAnswerAtOnce = false;
    CResultCapture store;
    CResultCapture user;
    CResultCapture message;
    store.Listen(m_server.GetEntity("mainData", "1"));
    user.Listen(m_server.GetUserInfo("u2"));
    message.Listen(m_server.SendMessage("u3", "{}", 1));
    EXPECT_FALSE(m_server.FlushQueues(0));
    EXPECT_TRUE(store.Failed(-1));
    EXPECT_TRUE(user.Failed(-1));
    EXPECT_TRUE(message.Failed(-1));
    EXPECT_TRUE(log.Contains("ERROR: CKeloServer::FlushQueues(): no answer within 0 ms: 3 operations failed"));
    EXPECT_FALSE(m_server.HasPendingRequests());
}

// Issues one more request from the listener of a failed one.
class CReissuer
{
public:
    CReissuer(CKeloServer& server, CResultCapture& next) : m_server(server), m_next(next) {}
    void OnComplete(CKeloLatentResult*) { m_next.Listen(m_server.GetEntity("mainData", "again")); }

private:
    CKeloServer& m_server;
    CResultCapture& m_next;
};

TEST_F(CKeloServerTest, ReleaseFailsEveryWaitingOperationAndLeavesNothingPending)
{
    m_server.bAnswerAtOnce = false;
    m_server.bRestBatch = true;
    CResultCapture results[8];
    results[0].Listen(m_server.GetUserInfo("u2"));
    results[1].Listen(m_server.SendMessage("u3", "{}", 1));
    results[2].Listen(m_server.SynchronizeTimestamp(10));
    results[3].Listen(m_server.ResetUser());
    results[4].Listen(m_server.BeginBatch());
    results[5].Listen(m_server.GetEntity("mainData", "1"));
    results[6].Listen(m_server.CommitBatch());
    results[7].Listen(m_server.GetEntity("mainData", "2"));
    Frames(4); // the batch is open and holds the get
    CResultCapture reissued;
    CReissuer reissuer(m_server, reissued);
    AddListener(m_server.GetEntity("mainData", "3"), &reissuer, &CReissuer::OnComplete);

    m_server.Release();
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(results[i].Failed(-1)) << i;
    EXPECT_TRUE(reissued.Failed(-1));
    EXPECT_FALSE(m_server.HasPendingRequests());
    EXPECT_FALSE(m_server.IsBatchMode());
}

TEST_F(CKeloServerTest, ShutdownFailsTheInstancesWaitingOperations)
{
    auto pBackEnd = std::make_unique<CScriptedServer>();
    CScriptedServer* pServer = pBackEnd.get();
    pServer->bAnswerAtOnce = false;
    pServer->RegisterEntityType("mainData", false, false);
    ASSERT_TRUE(CKeloServer::Startup(std::move(pBackEnd), CKeloServer::SStartupInfo{}));
    ASSERT_EQ(CKeloServer::GetInstance(), pServer);
    CResultCapture get;
    CResultCapture login;
    get.Listen(pServer->GetEntity("mainData", "1"));
    login.Listen(pServer->Login({"internal", "i1", "t1"}));
    pServer->Update();
    CKeloServer::Shutdown();
    EXPECT_EQ(CKeloServer::GetInstance(), nullptr);
    EXPECT_TRUE(get.Failed(-1));
    EXPECT_TRUE(login.Failed(-1));
}

struct SStartupCase
{
    const char* szName;
    int nServerType;
    const char* szLog;
};

const SStartupCase kStartupCases[] = {
    {"Unknown", 7, "ERROR: CKeloServer::Startup(): no back end for server type: 7"},
};

class CKeloServerStartupTest : public testing::TestWithParam<SStartupCase>
{
};

TEST_P(CKeloServerStartupTest, ATypeWithoutABackEndFailsAndCreatesNothing)
{
    CLogCapture log;
    CKeloServer::SStartupInfo info;
    info.serverType = GetParam().nServerType;
    EXPECT_FALSE(CKeloServer::Startup(info));
    EXPECT_EQ(CKeloServer::GetInstance(), nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"INFO: --- CKeloServer::Startup  ---", GetParam().szLog}));
}

INSTANTIATE_TEST_SUITE_P(Types, CKeloServerStartupTest, testing::ValuesIn(kStartupCases),
                         [](const testing::TestParamInfo<SStartupCase>& info) { return info.param.szName; });

// --- User and session operations ---

TEST_F(CKeloServerTest, ALoginAnsweredWithoutAUserIdFailsAndLogsOut)
{
    LogIn();
    m_server.loggedUser.id = "";
    TValueCapture<SLoginInfo> login;
    login.Listen(m_server.Login({"email", "a@b.c", "pw"}));
    Frames(2);
    EXPECT_TRUE(login.Failed(0));
    EXPECT_EQ(login.value.nLoginResult, 3);
    EXPECT_FALSE(m_server.IsLoggedIn());
}

TEST_F(CKeloServerTest, TwoLoginsInOneFrameAreSentOneAfterTheOther)
{
    m_server.bAnswerAtOnce = false;
    TValueCapture<SLoginInfo> first;
    TValueCapture<SLoginInfo> second;
    first.Listen(m_server.Login({"internal", "i1", "t1"}));
    second.Listen(m_server.Login({"internal", "i2", "t2"}));
    m_server.Update();
    CUserInfo user;
    user.id = "8001";
    m_server._OnLoginCB(user, 1);
    EXPECT_TRUE(m_server.IsLoggedIn());
    m_server.Update();
    EXPECT_EQ(m_server.CountCalls("Login"), 1u);
    EXPECT_TRUE(first.Done());
    EXPECT_EQ(first.value.user.id, "8001");
    m_server.Update();
    EXPECT_EQ(m_server.calls.back(), "Login internal i2");
    m_server._OnLoginCB(CUserInfo(), 2);
    m_server.Update();
    EXPECT_TRUE(second.Failed(0));
    EXPECT_FALSE(m_server.IsLoggedIn());
}

TEST_F(CKeloServerTest, UserOperationsHandTheirTextsToTheHooksInOrder)
{
    CUserInfo user;
    user.id = "8001";
    user.fullName = "Ana";
    m_server.CreateUser({"internal", "device-1", "token-1"});
    m_server.ChangeUserEmailAuth("a@b.c", "new-pw", "current-pw");
    m_server.SetUserEmailAuth("a@b.c", "pw", "code");
    m_server.ChangeUserInternalToken("token-2", "device-1");
    m_server.ChangeUser(user);
    Frames(10);
    ASSERT_EQ(m_server.calls.size(), 5u);
    EXPECT_EQ(m_server.calls[0], "CreateUser token-1 device-1");
    EXPECT_EQ(m_server.calls[1], "ChangeUserEmailAuth a@b.c current-pw new-pw");
    EXPECT_EQ(m_server.calls[2], "SetUserEmailAuth a@b.c pw code");
    EXPECT_EQ(m_server.calls[3], "ChangeUserInternalToken token-2 device-1");
    EXPECT_EQ(m_server.calls[4],
              "ChangeUser 8001 {\n\t\"id\":\t\"8001\",\n\t\"fullName\":\t\"Ana\",\n\t\"avatarURL\":\t\"\","
              "\n\t\"authentication\":\t{\n\t},\n\t\"custom\":\t{\n\t},\n\t\"VERSION_DATA\":\t" +
                  std::to_string(CDataSnapshot::GetDataVersion()) + "\n}");
}

TEST_F(CKeloServerTest, StatusResultsCarryTheStatusAlsoOnSuccess)
{
    m_server.nUserStatus = 200;
    CResultCapture set;
    CResultCapture reset;
    CResultCapture code;
    set.Listen(m_server.SetUserEmailAuth("a@b.c", "pw", "code"));
    // A back end without these operations answers them failed.
    reset.Listen(m_server.ResetPassword("a@b.c", "pw", "code"));
    code.Listen(m_server.SendValidationCodeToEmail("a@b.c", 0, "welcome", "es"));
    Frames(6);
    EXPECT_TRUE(set.Done());
    EXPECT_EQ(set.nError, 200);
    EXPECT_TRUE(reset.Failed(0));
    EXPECT_TRUE(code.Failed(0));
}

TEST_F(CKeloServerTest, AUserInfoReplyForTheLoggedUserReplacesIt)
{
    LogIn("8001");
    m_server.loggedUser.custom["mainDataID"] = "old";
    m_server.strUserReply = "{\"id\":\"8002\",\"fullName\":\"Other\"}";
    TValueCapture<CUserInfo> other;
    other.Listen(m_server.GetUserInfo("8002"));
    Frames(2);
    EXPECT_EQ(other.value.fullName, "Other");
    EXPECT_EQ(m_server.loggedUser.fullName, "");

    m_server.strUserReply = "{\"id\":\"8001\",\"fullName\":\"Me\",\"authentication\":{\"email\":{\"userId\":\"m@e\"}}}";
    m_server.GetUserInfo("8001");
    Frames(2);
    EXPECT_EQ(m_server.loggedUser.fullName, "Me");
    EXPECT_EQ(m_server.loggedUser.authentications.at("email").userId, "m@e");
    EXPECT_TRUE(m_server.loggedUser.custom.empty()); // every member replaced
}

TEST_F(CKeloServerTest, AnInternalTokenChangeNeedsAnInternalAuthentication)
{
    LogIn();
    CResultCapture without;
    without.Listen(m_server.ChangeUserInternalToken("t2", "i1"));
    Frames(2);
    EXPECT_TRUE(without.Failed(200)); // answered success, but there is no token to change

    m_server.loggedUser.authentications["internal"].userId = "i1";
    CResultCapture with;
    with.Listen(m_server.ChangeUserInternalToken("t2", "i1"));
    Frames(2);
    EXPECT_TRUE(with.Done());
    EXPECT_EQ(m_server.loggedUser.authentications.at("internal").token, "t2");
}

TEST_F(CKeloServerTest, OneResetAtATime)
{
    m_server.bAnswerAtOnce = false;
    CKeloLatentResult* pReset = m_server.ResetUser();
    CResultCapture refused;
    CKeloLatentResult* pRefused = m_server.ResetAllUsers();
    refused.Listen(pRefused);
    EXPECT_EQ(pRefused, CKeloLatentResult::GetSharedFailedResult());
    EXPECT_TRUE(refused.Failed(-1));
    EXPECT_EQ(m_server.calls, std::vector<std::string>{"ResetUser"});

    CResultCapture reset;
    reset.Listen(pReset);
    m_server._OnResetUserCB(true);
    m_server.Update();
    EXPECT_TRUE(reset.Done());
    EXPECT_NE(m_server.ResetAllUsers(), CKeloLatentResult::GetSharedFailedResult());
    EXPECT_EQ(m_server.calls, (std::vector<std::string>{"ResetUser", "ResetAllUsers"}));
}

TEST_F(CKeloServerTest, SessionAndTokenQueriesCarryTheirValues)
{
    TValueCapture<bool> session;
    TValueCapture<std::string> token;
    m_server.strUserReply = "{\"accessToken\":\"t9\"}";
    session.Listen(m_server.ValidateSessionToken());
    token.Listen(m_server.GetLoggedUserInternalToken2());
    Frames(4);
    EXPECT_TRUE(session.Done());
    EXPECT_TRUE(session.value);
    EXPECT_TRUE(token.Done());
    EXPECT_EQ(token.value, "t9");
}

TEST_F(CKeloServerTest, LogoutClearsTheFlagAndFiresTheNegatedArgument)
{
    CSignalCount<bool> logout(CKeloServer::ms_evLogout);
    LogIn();
    m_server.Logout(true);
    EXPECT_FALSE(m_server.IsLoggedIn());
    EXPECT_EQ(logout.nFired, 1);
    EXPECT_FALSE(logout.last);
}
} // namespace
