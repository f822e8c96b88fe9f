/*
 * Drives a Brev game server against a loopback HTTP back end and checks what the caller of an
 * operation gets for good replies, refusals, lost transfers, batches and shutdowns. A typical test
 * logs in, seeds entities, adds a fault rule, issues an operation whose latent result a capture
 * listens to, and pumps updates until the capture is called; then it compares the result, the
 * static signals, the log and the requests the back end saw. The order matters: a rule is added
 * after the login and before the operation, so that it meets the intended request. Job numbers in
 * expected log lines depend on what was issued before: the first operation is job 1 on a fresh
 * server and job 3 after LogIn(), so an extra operation in a test shifts them.
 */
#include "BrevCore/metric/SMetricData.h"

#include <cjson/cJSON.h>

#include <functional>

#include "tests/KeloFramework/classes/server/BrevServerFixture.h"
#include "tests/KeloFramework/classes/server/SignalCount.h"

using BrevCoreLib::BrevCore;
using KeloServer::CKeloServer;
using KeloServer::CKeloServerBrev;
using KeloServer::CUserInfo;

namespace
{
using SLoginInfo = CKeloServer::SLoginInfo;

// A fault rule of the loopback back end answering the first matching request with a status and a body.
std::string StatusRule(const char* szMethod, const char* szPathPrefix, int nStatus, const std::string& strBody)
{
    // Building the rule with cJSON escapes the body, which is often JSON itself: {"code":44} has
    // to travel as the string "{\"code\":44}" inside the rule. Pasting it into a literal would
    // break the rule's own quoting.
    cJSON* pRule = cJSON_CreateObject();
    cJSON_AddStringToObject(pRule, "method", szMethod);
    cJSON_AddStringToObject(pRule, "pathPrefix", szPathPrefix);
    cJSON_AddStringToObject(pRule, "action", "status");
    cJSON_AddNumberToObject(pRule, "status", nStatus);
    cJSON_AddStringToObject(pRule, "body", strBody.c_str());
    char* szText = cJSON_PrintUnformatted(pRule);
    // The printed text is a heap buffer separate from the tree, so it is copied first, and then
    // both the buffer and the tree are released.
    std::string strRule = szText;
    cJSON_free(szText);
    cJSON_Delete(pRule);
    return strRule;
}

// Adds a wait for tests in which the connection may be lost. A lost operation is kept for the
// retry and its capture stays uncalled, so waiting for the capture alone would not see the loss.
class CKeloServerBrevReplyTest : public CBrevServerTest
{
protected:
    // Updates until the capture was called or the connection was lost.
    void AwaitLoss(const CSignalCount<CKeloServer*>& lost, const CResultCapture& capture)
    {
        // The bound of 600 turns keeps a test from hanging when neither event comes. Running out
        // returns as quietly as success does, so the caller has to check afterwards which of the
        // two happened.
        for (int i = 0; i < 600 && lost.nFired == 0 && capture.nCalls == 0; ++i)
        {
            Server().Update();
            Server().WaitForReplies(200);
        }
    }
};

// --- Login and user creation ---

struct SLoginCase
{
    // Becomes the last part of the test's name, so googletest needs it to be unique within the
    // table and made of letters, digits and underscores.
    const char* szName;
    // A reply the service gives instead of its own; none when empty.
    int nStatus;
    // Used only when nStatus is not 0.
    const char* szBody;
    const char* szSecret;
    // The expected nLoginResult. The test takes 1 alone for success; the rows below expect 4 for a
    // wrong secret or an invalid session, 3 for a reply without a user or with status 404, and 2
    // for a 201 reply without a usable token.
    int nResult;
    bool bSessionError;
    // The session token after the reply; "*" for the one the service gave.
    const char* szToken;
};

// A failed login and the session token are separate matters: CreatedWithoutAUser fails with 3, yet
// its token st9 stays in use, while CreatedWithoutAToken leaves none. In the last row the JSON
// escapes turn into a real carriage return and line feed once parsed; put into a request header,
// such a token would start a second header line, so the expected outcome is that of a missing
// token.
const SLoginCase kLoginCases[] = {
    {"Success", 0, "", "tok1", 1, false, "*"},
    {"WrongSecret", 0, "", "wrong", 4, false, ""},
    {"SessionNoLongerValid", 401, R"({"code":44})", "tok1", 4, true, ""},
    {"CreatedWithoutAUser", 201, R"({"sessionToken":"st9"})", "tok1", 3, false, "st9"},
    {"CreatedWithAnEmptyUser", 201, R"({"sessionToken":"st9","userId":""})", "tok1", 3, false, "st9"},
    {"CreatedWithoutAToken", 201, R"({"userId":"u9"})", "tok1", 2, false, ""},
    {"NotJson", 201, "created", "tok1", 2, false, ""},
    {"OtherStatus", 404, "{}", "tok1", 3, false, ""},
    {"TokenThatWouldAddAHeader", 201, "{\"sessionToken\":\"a\\r\\nX-Evil: 1\",\"userId\":\"u9\"}", "tok1", 2, false,
     ""},
};

class CKeloServerBrevLoginTest : public CBrevServerTest, public testing::WithParamInterface<SLoginCase>
{
};

// Logs in twice: first through the fixture to have a user in place, then with the row's secret and
// perhaps a forced reply. Success must bring back the same user; any other result must clear the
// user record and the logged-in state.
TEST_P(CKeloServerBrevLoginTest, SucceedsOnlyForARealSuccessAndOtherwiseLeavesNobodyLoggedIn)
{
    const SLoginCase& c = GetParam();
    // Somebody is logged in before: a failed login must not leave that user in place.
    const std::string strUser = LogIn();
    ASSERT_TRUE(Server().IsLoggedIn());
    if (c.nStatus)
    {
        // Added only after the first login, because the rule answers just one matching request and
        // must be left for the login under test.
        ASSERT_TRUE(AddRule(StatusRule("POST", "/v1/session/", c.nStatus, c.szBody)));
    }
    // Constructed after the first login, so only what the second one raises is counted.
    CSignalCount<CKeloServer*> sessionError(CKeloServer::ms_evSessionError);
    TValueCapture<SLoginInfo> login;
    login.Listen(Server().Login({"internal", "dev1", c.szSecret}));
    ASSERT_TRUE(Await(login));
    EXPECT_EQ(login.value.nLoginResult, c.nResult);
    EXPECT_EQ(sessionError.nFired, c.bSessionError ? 1 : 0);
    if (c.nResult == 1)
    {
        EXPECT_TRUE(login.Done());
        EXPECT_EQ(login.value.user.id, strUser);
        EXPECT_TRUE(Server().IsLoggedIn());
    }
    else
    {
        // A refused login fails with error 0; the reason is in nLoginResult, not in the latent
        // result's error.
        EXPECT_TRUE(login.Failed(0));
        EXPECT_EQ(login.value.user.id, "");
        EXPECT_EQ(Server().GetLoggedUser()->id, "");
        EXPECT_FALSE(Server().IsLoggedIn());
    }
    // Compared as a std::string, since == between two char pointers would compare addresses.
    if (std::string(c.szToken) == "*")
    {
        EXPECT_FALSE(Server().GetSessionToken().empty());
    }
    else
    {
        EXPECT_EQ(Server().GetSessionToken(), c.szToken);
    }
    // Requests from now on carry the session that the reply left, or none.
    CResultCapture check;
    // Issued only for the header it sends. Its answer is not looked at, so a token made up by a
    // rule, such as st9, serves as well as a real one.
    check.Listen(Server().ValidateSessionToken());
    ASSERT_TRUE(Await(check));
    EXPECT_EQ(LastRequest().Header("Vantari-Session-Token"), Server().GetSessionToken());
}

// The prefix, the test and the row's name together form the full name, for instance
// Replies/CKeloServerBrevLoginTest.SucceedsOnlyForARealSuccessAndOtherwiseLeavesNobodyLoggedIn/WrongSecret,
// which can be used to run a single row.
INSTANTIATE_TEST_SUITE_P(Replies, CKeloServerBrevLoginTest, testing::ValuesIn(kLoginCases),
                         [](const testing::TestParamInfo<SLoginCase>& info) { return info.param.szName; });

// The first user logs in, then a second one, then the first again. The last login has to replace
// the whole record and not just the id, or the second user's custom values would show up under the
// first user.
TEST_F(CKeloServerBrevReplyTest, ALoginOfAnotherUserDoesNotKeepThePreviousUsersRecord)
{
    const std::string strFirst = LogIn("dev1", "tok1");
    LogIn("dev2", "tok2");
    // Written straight into the live record of the second user, without a request, so it exists
    // only on the client and can reach the next record only by being left over there.
    Server().GetLoggedUser()->custom["mainDataID"] = "e2";
    TValueCapture<SLoginInfo> login;
    login.Listen(Server().Login({"internal", "dev1", "tok1"}));
    ASSERT_TRUE(Await(login));
    EXPECT_TRUE(login.Done());
    EXPECT_EQ(Server().GetLoggedUser()->id, strFirst);
    EXPECT_TRUE(Server().GetLoggedUser()->custom.empty());
    EXPECT_TRUE(login.value.user.custom.empty());
}

TEST_F(CKeloServerBrevReplyTest, ACreatedUserKeepsTheAccessTokenTheReplyDoesNotCarry)
{
    // The secret given to CreateUser() has to be found again in the returned record, which the
    // client must fill in from its own request.
    TValueCapture<CUserInfo> created;
    created.Listen(Server().CreateUser({"internal", "dev1", "tok1"}));
    ASSERT_TRUE(Await(created));
    EXPECT_TRUE(created.Done());
    EXPECT_FALSE(created.value.id.empty());
    EXPECT_EQ(created.value.authentications["internal"].userId, "dev1");
    EXPECT_EQ(created.value.authentications["internal"].token, "tok1");
    EXPECT_TRUE(Server().IsLoggedIn());
    // A second user of the same device is refused (403): nobody is logged in after it.
    TValueCapture<CUserInfo> again;
    again.Listen(Server().CreateUser({"internal", "dev1", "tok1"}));
    ASSERT_TRUE(Await(again));
    EXPECT_TRUE(again.Failed(0));
    // As with a failed login, the user created a moment before does not stay logged in behind the
    // refusal.
    EXPECT_EQ(again.value.id, "");
    EXPECT_FALSE(Server().IsLoggedIn());
}

// --- Store replies ---

struct SStoreCase
{
    const char* szName;
    // The reply the service gives instead of its own (method, path prefix, status, body); none when null.
    const char* szMethod;
    // Also decides which signals the test expects: 503 and 401 raise one only together with the
    // right body.
    int nStatus;
    const char* szBody;
    // A function and not a ready result, because the table is built before any server exists; the
    // test calls it with the server of its own run.
    std::function<CKeloLatentResult*(CKeloServerBrev&)> issue;
    bool bDone;
    // Compared only when bDone is false.
    int nError;
};

// Which status means success depends on the operation: a single delete is done on 204 and fails on
// 200, a bunch delete is the other way round. Otherwise the error is the HTTP status, except for
// creating an id that exists, which has the error 40000058 of its own; a 400 with another code,
// such as 12, stays 400.
const SStoreCase kStoreCases[] = {
    {"CreateOfAnExistingIdFailsWithItsOwnError", nullptr, 0, "",
     [](CKeloServerBrev& s) { return s.CreateEntity("mainData", R"({"id":"e1"})", nullptr); }, false, 40000058},
    {"CreateRefusedWithAnotherCodeFailsWithTheStatus", "POST", 400, R"({"code":12})",
     [](CKeloServerBrev& s) { return s.CreateEntity("mainData", R"({"k":1})", nullptr); }, false, 400},
    {"Delete", nullptr, 0, "", [](CKeloServerBrev& s) { return s.DeleteEntity("mainData", "e1", nullptr); }, true, 204},
    {"DeleteAnswered200Fails", "DELETE", 200, "{}",
     [](CKeloServerBrev& s) { return s.DeleteEntity("mainData", "e1", nullptr); }, false, 200},
    {"DeleteOfAMissingEntity", nullptr, 0, "",
     [](CKeloServerBrev& s) { return s.DeleteEntity("mainData", "none", nullptr); }, false, 404},
    {"BunchDeleteSucceedsOn200", nullptr, 0, "",
     [](CKeloServerBrev& s) {
         // One of the two ids does not exist, and the bunch still counts as deleted.
         return s.DeleteEntityBunch("mainData", {"e1", "none"});
     },
     true, 200},
    {"BunchDeleteAnswered204Fails", "POST", 204, "",
     [](CKeloServerBrev& s) { return s.DeleteEntityBunch("mainData", {"e1"}); }, false, 204},
    {"BunchDeleteRefused", "POST", 400, R"({"code":12})",
     [](CKeloServerBrev& s) { return s.DeleteEntityBunch("mainData", {"e1"}); }, false, 400},
    {"GetOfAMissingEntity", nullptr, 0, "", [](CKeloServerBrev& s) { return s.GetEntity("mainData", "none"); }, false,
     404},
    {"CountOfAnUnknownOperatorFails", nullptr, 0, "",
     [](CKeloServerBrev& s) { return s.CountEntities("mainData", R"({"k":{$near:1}})"); }, false, 400},
    {"Maintenance", "GET", 503, R"({"code":79})", [](CKeloServerBrev& s) { return s.GetEntity("mainData", "e1"); },
     false, 503},
    {"UnavailableWithAnotherCode", "GET", 503, R"({"code":80})",
     [](CKeloServerBrev& s) { return s.GetEntity("mainData", "e1"); }, false, 503},
    {"UnavailableWithoutJson", "GET", 503, "down", [](CKeloServerBrev& s) { return s.GetEntity("mainData", "e1"); },
     false, 503},
    {"SessionNoLongerValid", "GET", 401, R"({"code":44})",
     [](CKeloServerBrev& s) { return s.GetEntity("mainData", "e1"); }, false, 401},
    {"UnauthorizedWithAnotherCode", "GET", 401, R"({"code":41})",
     [](CKeloServerBrev& s) { return s.GetEntity("mainData", "e1"); }, false, 401},
};

class CKeloServerBrevStoreReplyTest : public CBrevServerTest, public testing::WithParamInterface<SStoreCase>
{
};

// Each row issues one operation, checks its state, its error and the signals, and then reads
// another entity to show that the answered operation does not block the queue.
TEST_P(CKeloServerBrevStoreReplyTest, AnswersTheOperationWithTheStatusAsItsError)
{
    const SStoreCase& c = GetParam();
    const std::string strUser = LogIn();
    // e1 is what the rows create, delete or read; e2 is left alone for the follow-up read at the
    // end.
    SeedEntity("e1", strUser);
    SeedEntity("e2", strUser);
    if (c.szMethod)
    {
        // The rule is used up by the row's operation. The read of e2, which has the same method
        // and prefix in many rows, therefore gets the service's own reply.
        ASSERT_TRUE(AddRule(StatusRule(c.szMethod, "/v1/entities/", c.nStatus, c.szBody)));
    }
    CSignalCount<CKeloServer*> maintenance(CKeloServer::ms_evMaintenance);
    CSignalCount<CKeloServer*> sessionError(CKeloServer::ms_evSessionError);
    CResultCapture result;
    result.Listen(c.issue(Server()));
    ASSERT_TRUE(Await(result));
    EXPECT_EQ(result.nState, c.bDone ? CKeloLatentObject::STATE_DONE : CKeloLatentObject::STATE_FAILED);
    if (!c.bDone)
    {
        EXPECT_EQ(result.nError, c.nError);
    }
    EXPECT_EQ(Server().GetPendingRequestCount(), 0u);
    // The signal goes with the reply that means it, and only with it.
    EXPECT_EQ(maintenance.nFired, c.nStatus == 503 && std::string(c.szBody) == R"({"code":79})" ? 1 : 0);
    // && binds tighter than ?:, so this reads as (status and body match) ? 1 : 0. The 401 with
    // code 44 expects one signal; the 401 with code 41 expects none and differs only in its body.
    EXPECT_EQ(sessionError.nFired, c.nStatus == 401 && std::string(c.szBody) == R"({"code":44})" ? 1 : 0);
    // The queue goes on behind the answered operation.
    TValueCapture<std::string> next;
    next.Listen(Server().GetEntity("mainData", "e2"));
    ASSERT_TRUE(Await(next));
    EXPECT_TRUE(next.Done());
}

INSTANTIATE_TEST_SUITE_P(Replies, CKeloServerBrevStoreReplyTest, testing::ValuesIn(kStoreCases),
                         [](const testing::TestParamInfo<SStoreCase>& info) { return info.param.szName; });

TEST_F(CKeloServerBrevReplyTest, AnUnavailableReplyIsLoggedAsAnErrorWithItsStatus)
{
    LogIn();
    // No entity is seeded, because the rule answers in place of the service and the id is never
    // looked up.
    ASSERT_TRUE(AddRule(StatusRule("GET", "/v1/entities/", 503, R"({"code":79})")));
    CResultCapture get;
    get.Listen(Server().GetEntity("mainData", "e1"));
    ASSERT_TRUE(Await(get));
    EXPECT_TRUE(
        m_log.Contains(R"(ERROR: CKeloServerBrev::onResponse. JobId = 3. httpcod  503. Response = {"code":79})"));
}

// The same expired session shows in two ways: an ordinary user operation fails and raises the
// session error, while the session check itself succeeds and answers false.
TEST_F(CKeloServerBrevReplyTest, AnExpiredSessionFailsTheOperationAndTheSessionCheckReportsIt)
{
    const std::string strUser = LogIn();
    TValueCapture<bool> active;
    active.Listen(Server().ValidateSessionToken());
    ASSERT_TRUE(Await(active));
    EXPECT_TRUE(active.Done());
    EXPECT_TRUE(active.value);

    // The sessions end on the back end only. The client still holds its token and learns of the
    // expiry from the next reply.
    ASSERT_TRUE(Loopback().ExpireSessions());
    CSignalCount<CKeloServer*> sessionError(CKeloServer::ms_evSessionError);
    TValueCapture<CUserInfo> user;
    user.Listen(Server().GetUserInfo(strUser));
    ASSERT_TRUE(Await(user));
    EXPECT_TRUE(user.Failed(0));
    EXPECT_EQ(sessionError.nFired, 1);
    TValueCapture<bool> inactive;
    inactive.Listen(Server().ValidateSessionToken());
    ASSERT_TRUE(Await(inactive));
    // Done and not failed: that the session is invalid is a proper answer to this question.
    EXPECT_TRUE(inactive.Done());
    EXPECT_FALSE(inactive.value);
}

TEST_F(CKeloServerBrevReplyTest, AUserOperationRefusedByTheServiceFailsWithTheStatus)
{
    LogIn();
    // A wrong validation code.
    CResultCapture set;
    set.Listen(Server().SetUserEmailAuth("a@b.c", "pw", "000000"));
    ASSERT_TRUE(Await(set));
    // This operation passes the status on as its error, unlike GetUserInfo() with an expired
    // session, which fails with error 0.
    EXPECT_TRUE(set.Failed(401));
}

TEST_F(CKeloServerBrevReplyTest, EmailAuthenticationWithoutALoggedUserFailsAtOnceWithoutARequest)
{
    CResultCapture set;
    CResultCapture change;
    set.Listen(Server().SetUserEmailAuth("a@b.c", "pw", "1"));
    change.Listen(Server().ChangeUserEmailAuth("a@b.c", "n", "c"));
    // Waiting for the later operation is enough: the earlier one has to have failed by then as
    // well.
    ASSERT_TRUE(Await(change));
    EXPECT_TRUE(set.Failed(-1));
    EXPECT_TRUE(change.Failed(-1));
    // Nothing logged in during this test, so the back end must have seen no request at all.
    EXPECT_TRUE(Requests().empty());
}

// --- Transfers that fail ---

TEST_F(CKeloServerBrevReplyTest, AFailedTransferIsSentAgainNineteenUpdatesLater)
{
    // The transport has a retry of its own below the game's retry. The reply stalls once, the
    // transfer moves to the retry list, and after a fixed number of updates it is sent again
    // without the connection counting as lost.
    const std::string strUser = LogIn();
    SeedEntity("e1", strUser, 7);
    // The reply stalls once: the transfer times out after a second without data.
    ASSERT_TRUE(AddRule(R"({"method":"GET","pathPrefix":"/v1/entities/","action":"stall","seconds":20})"));
    CSignalCount<CKeloServer*> lost(CKeloServer::ms_evConnectionLost);
    TValueCapture<std::string> get;
    get.Listen(Server().GetEntity("mainData", "e1"));
    BrevCore* pCore = BrevCore::getSingleton();
    // Ends on the very update that puts the transfer on the retry list, so that the count below
    // starts from there.
    for (int i = 0; i < 400 && pCore->getRetryCount() == 0; ++i)
    {
        Server().Update();
        Server().WaitForReplies(200);
    }
    ASSERT_EQ(pCore->getRetryCount(), 1u);
    int nUpdates = 0;
    // Counts updates and not time, hence no waiting for replies in this loop. It ends as soon as
    // the transfer leaves the list; the bound of 100 stops it if that never happens.
    while (pCore->getRetryCount() == 1 && nUpdates < 100)
    {
        Server().Update();
        ++nUpdates;
    }
    EXPECT_EQ(nUpdates, 19);
    ASSERT_TRUE(Await(get));
    EXPECT_TRUE(get.Done());
    // The seeded 7 shows that the reply of the second try reached the caller.
    EXPECT_NE(get.value.find(R"("k":7)"), std::string::npos) << get.value;
    EXPECT_EQ(lost.nFired, 0);
    EXPECT_EQ(
        m_diag.Count("Adding to retry list: " + Loopback().BaseUrl(true) + "/entities/mainData/e1 retries left:0"), 1u);
}

struct SLossCase
{
    const char* szName;
    // A whole fault rule in JSON. A "times" of 0 keeps it answering, 2 makes it answer two
    // requests, and without the field it answers one.
    const char* szRule;
    // Requests of the operation the service saw before the connection was given up; 0 where libcurl may send a
    // request again on its own (a connection closed without a reply may be a stale one it had kept).
    size_t nAttempts;
};

// A timeout is retried once by the transport before the connection is given up, so TimedOutTwice
// stalls two requests and expects two attempts. A server error gives up at once, after a single
// one.
const SLossCase kLossCases[] = {
    {"Dropped", R"({"method":"GET","pathPrefix":"/v1/entities/","action":"drop","times":0})", 0},
    {"ServerError", R"({"method":"GET","pathPrefix":"/v1/entities/","action":"status","status":500})", 1},
    // The reply stalls: the transfer times out after a second without data, twice.
    {"TimedOutTwice", R"({"method":"GET","pathPrefix":"/v1/entities/","action":"stall","seconds":20,"times":2})", 2},
};

class CKeloServerBrevLossTest : public CKeloServerBrevReplyTest, public testing::WithParamInterface<SLossCase>
{
};

// The loss must not reach the operation's listener. The operation waits, and once the
// connection-lost state is cleared it is sent again and ends as if nothing had happened.
TEST_P(CKeloServerBrevLossTest, LosesTheConnectionAndSendsTheOperationAgainWhenTheGameRetries)
{
    const std::string strUser = LogIn();
    SeedEntity("e1", strUser);
    // Taken after the login and the seeding, so that the differences below count only the requests
    // of the read.
    const size_t nBefore = Requests().size();
    ASSERT_TRUE(AddRule(GetParam().szRule));
    CSignalCount<CKeloServer*> lost(CKeloServer::ms_evConnectionLost);
    TValueCapture<std::string> get;
    get.Listen(Server().GetEntity("mainData", "e1"));
    // Removes the log lines of the login's replies, which would otherwise be counted by the search
    // for onResponse below.
    m_log.Clear();
    AwaitLoss(lost, get);
    EXPECT_EQ(lost.nFired, 1);
    EXPECT_EQ(get.nCalls, 0);
    EXPECT_TRUE(Server().IsConnectionLost());
    // The operation kept for the retry is not part of this count.
    EXPECT_EQ(Server().GetPendingRequestCount(), 0u);
    const size_t nAttempts = Requests().size() - nBefore;
    if (GetParam().nAttempts)
    {
        EXPECT_EQ(nAttempts, GetParam().nAttempts);
    }
    // Nothing is logged of the failed reply.
    EXPECT_EQ(CountLog("onResponse"), 0u);

    // The rules go first: clearing the lost state lets the operation be sent again, and a rule
    // still in place, such as the endless drop, would catch that request too.
    ASSERT_TRUE(Loopback().ClearRules());
    Server().ClearConnectionLost();
    ASSERT_TRUE(Await(get));
    EXPECT_TRUE(get.Done());
    // Exactly one request more than before the retry: after TimedOutTwice that is nBefore + 2 + 1.
    EXPECT_EQ(Requests().size(), nBefore + nAttempts + 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, CKeloServerBrevLossTest, testing::ValuesIn(kLossCases),
                         [](const testing::TestParamInfo<SLossCase>& info) { return info.param.szName; });

// One operation, a fault that hits every try, and which of two outcomes is expected: the operation
// fails by itself, or the whole connection is lost.
struct SReadAloneCase
{
    const char* szName;
    std::function<CKeloLatentResult*(CKeloServerBrev&)> issue;
    // The loopback back end's fault on every try, and whether the game lets reads be skipped meanwhile.
    const char* szAction;
    bool bSkippable;
    // The error of a read that fails alone and the log's words for its cause; error 0 where the operation loses
    // the connection and waits for the game's retry.
    int nError;
    // Empty in the rows that lose the connection, where it is not compared.
    const char* szCause;
};

// Named here because several rows share them. The first three only read; kChange writes, and the
// rows expect a write to lose the connection whatever the fault is.
const auto kGet = [](CKeloServerBrev& s) { return s.GetEntity("mainData", "e1"); };
const auto kFind = [](CKeloServerBrev& s) { return s.FindEntities("mainData", R"({"k":1})", 0, 10, "k", "ASC"); };
const auto kCount = [](CKeloServerBrev& s) { return s.CountEntities("mainData", R"({"k":1})"); };
const auto kChange = [](CKeloServerBrev& s) { return s.ChangeEntity("mainData", "e1", R"({"k":5})"); };
// Only the inside of a JSON object, without braces, as the test puts it into a rule with other
// fields. 300000 bytes is well above the limit of 100000 that the test sets for a reply.
const char* const kHuge = R"("action":"huge","bytes":300000)";
const char* const kDrop = R"("action":"drop")";
const int kTooLarge = CKeloServerBrev::kErrorReplyTooLarge;
const int kNoAnswer = KeloServer::ERROR_NO_ANSWER;

// The error tells the causes apart: a reply over the limit gives kTooLarge even when reads are not
// skippable, a dropped connection gives kNoAnswer, and a server error gives its status, 500.
// FindDroppedOtherwise is the counterpart of SkippableFindDropped: without the permission to skip,
// the same fault loses the connection.
const SReadAloneCase kReadAloneCases[] = {
    // A read whose answer is larger than the transport takes would be as large sent again (other players' records
    // can make it so).
    {"TooLargeGet", kGet, kHuge, false, kTooLarge, "reply too large"},
    {"TooLargeFind", kFind, kHuge, false, kTooLarge, "reply too large"},
    {"TooLargeCount", kCount, kHuge, false, kTooLarge, "reply too large"},
    {"TooLargeChange", kChange, kHuge, false, 0, ""},
    // While the game may do without its reads, any failed transfer of one.
    {"SkippableFindDropped", kFind, kDrop, true, kNoAnswer, "connection dropped"},
    {"SkippableGetServerError", kGet, R"("action":"status","status":500)", true, 500, "HTTP status 500"},
    {"SkippableCountDropped", kCount, kDrop, true, kNoAnswer, "connection dropped"},
    {"SkippableChangeDropped", kChange, kDrop, true, 0, ""},
    {"FindDroppedOtherwise", kFind, kDrop, false, 0, ""},
};

class CKeloServerBrevReadAloneTest : public CKeloServerBrevReplyTest, public testing::WithParamInterface<SReadAloneCase>
{
};

// A read that fails alone fails with its error and a log line naming the cause, the connection stays, and the next
// operation is answered; anything else loses the connection and waits for the game's retry.
TEST_P(CKeloServerBrevReadAloneTest, FailsAloneWhereItMayAndTheConnectionStays)
{
    const SReadAloneCase& c = GetParam();
    BrevCore::SSettings transport = TestTransport();
    transport.maxReplyBytes = 100000;
    // The reply limit is given to the transport at the start, so the server is started anew here,
    // before the login.
    ASSERT_TRUE(StartServer(Loopback().BaseUrl(true), transport));
    SeedEntity("e1", LogIn());
    // For kDrop this gives {"pathPrefix":"/v1/entities/mainData","times":0,"action":"drop"}. No
    // method is named, so one rule fits reads and writes alike.
    ASSERT_TRUE(AddRule(std::string(R"({"pathPrefix":"/v1/entities/mainData","times":0,)") + c.szAction + "}"));
    Server().SetReadsSkippable(c.bSkippable);
    CSignalCount<CKeloServer*> lost(CKeloServer::ms_evConnectionLost);
    CResultCapture result;
    result.Listen(c.issue(Server()));
    AwaitLoss(lost, result);
    if (c.nError == 0)
    {
        EXPECT_EQ(lost.nFired, 1);
        EXPECT_EQ(result.nCalls, 0);
        // It waits for the game's retry; a shutdown fails it.
        CKeloServer::Shutdown();
        EXPECT_TRUE(result.Failed(-1));
        // The server has been shut down, and the checks below need a running one.
        return;
    }
    EXPECT_EQ(lost.nFired, 0);
    EXPECT_TRUE(result.Failed(c.nError));
    EXPECT_FALSE(Server().IsConnectionLost());
    // Counted and not just searched for: one failed read must leave exactly one line.
    EXPECT_EQ(CountLog(std::string(": ") + c.szCause + ": the read fails, the connection stays"), 1u);
    ASSERT_TRUE(Loopback().ClearRules());
    TValueCapture<std::string> get;
    get.Listen(Server().GetEntity("mainData", "e1"));
    ASSERT_TRUE(Await(get));
    EXPECT_TRUE(get.Done());
}

INSTANTIATE_TEST_SUITE_P(Operations, CKeloServerBrevReadAloneTest, testing::ValuesIn(kReadAloneCases),
                         [](const testing::TestParamInfo<SReadAloneCase>& info) { return info.param.szName; });

// Operations whose request is lost: each is sent again after the game's retry and ends with its answer.
struct SRetryCase
{
    const char* szName;
    // The method and path of the request that is really sent, which the fault has to match: the
    // Batch row changes an entity, but what goes out is a PUT to /v1/batch.
    const char* szMethod;
    const char* szPath;
    std::function<CKeloLatentResult*(CKeloServerBrev&)> issue;
};

const SRetryCase kRetryCases[] = {
    {"Single", "GET", "/v1/entities/", [](CKeloServerBrev& s) { return s.GetEntity("mainData", "e1"); }},
    {"Batch", "PUT", "/v1/batch",
     [](CKeloServerBrev& s)
     {
         // The results of BeginBatch() and ChangeEntity() are not listened to; the commit's result
         // stands for the whole batch.
         s.BeginBatch();
         s.ChangeEntity("mainData", "e1", R"({"k":5})");
         return s.CommitBatch();
     }},
    {"TimeSync", "GET", "/v1/currentTime", [](CKeloServerBrev& s) { return s.SynchronizeTimestamp(3800); }},
    {"User", "GET", "/v1/users/", [](CKeloServerBrev& s) { return s.GetUserInfo(s.GetLoggedUser()->id); }},
};

// Prepares an operation that has been lost once. The two tests differ in what follows: the fault
// is removed before the game's retry, or it stays until the tries are used up.
class CKeloServerBrevRetryTest : public CKeloServerBrevReplyTest, public testing::WithParamInterface<SRetryCase>
{
protected:
    // A rule answering every matching request 500 (a server error loses the connection at once).
    static std::string FailRule(const SRetryCase& c)
    {
        // For the Single row this gives
        // {"method":"GET","pathPrefix":"/v1/entities/","action":"status","status":500,"times":0}.
        // The endless rule is needed by the test whose second try must fail as well.
        return R"({"method":")" + std::string(c.szMethod) + R"(","pathPrefix":")" + c.szPath +
               R"(","action":"status","status":500,"times":0})";
    }
    // A logged user issues the operation, which loses the connection on its first try and waits for the retry.
    void LoseOnce(const CSignalCount<CKeloServer*>& lost, CResultCapture& result)
    {
        // Login and seeding come before the rule, so that the fault meets only the row's
        // operation.
        SeedEntity("e1", LogIn());
        ASSERT_TRUE(AddRule(FailRule(GetParam())));
        result.Listen(GetParam().issue(Server()));
        AwaitLoss(lost, result);
        ASSERT_EQ(lost.nFired, 1);
        ASSERT_EQ(result.nCalls, 0) << "kept for the retry";
    }
};

TEST_P(CKeloServerBrevRetryTest, TheGamesRetrySendsTheLostRequestAgainAndItCompletes)
{
    CSignalCount<CKeloServer*> lost(CKeloServer::ms_evConnectionLost);
    CResultCapture result;
    LoseOnce(lost, result);
    ASSERT_TRUE(Loopback().ClearRules());
    Server().ClearConnectionLost();
    ASSERT_TRUE(Await(result));
    EXPECT_TRUE(result.Done());
    // Looks beyond the one result: nothing of the repeated request may stay behind in the queues.
    EXPECT_FALSE(Server().HasPendingRequests());
}

TEST_P(CKeloServerBrevRetryTest, ARequestLostOnEveryTryFailsAtTheBoundAndTheQueuesGoOn)
{
    BrevCore::SSettings transport = TestTransport();
    // Two tries in all: LoseOnce() uses up the first, the game's retry the second.
    transport.sendTries = 2;
    ASSERT_TRUE(StartServer(Loopback().BaseUrl(true), transport));
    CSignalCount<CKeloServer*> lost(CKeloServer::ms_evConnectionLost);
    CResultCapture result;
    LoseOnce(lost, result);
    // The rule is still in place, so the request sent again gets another 500.
    Server().ClearConnectionLost();
    // The second loss is the last try: the operation fails at once, while the connection-lost popup is up.
    for (int i = 0; i < 600 && lost.nFired < 2; ++i)
    {
        Server().Update();
        Server().WaitForReplies(200);
    }
    ASSERT_EQ(lost.nFired, 2);
    EXPECT_TRUE(result.Failed(-1));
    EXPECT_EQ(CountLog("ERROR: CKeloServer::OnConnectionLost(): given up after 2 tries"), 1u);
    ASSERT_TRUE(Loopback().ClearRules());
    // The failed operation is gone, but the connection still counts as lost. Clearing that state
    // lets the queues go on.
    Server().ClearConnectionLost();
    TValueCapture<std::string> next;
    next.Listen(Server().GetEntity("mainData", "e1"));
    ASSERT_TRUE(Await(next));
    EXPECT_TRUE(next.Done());
}

INSTANTIATE_TEST_SUITE_P(Operations, CKeloServerBrevRetryTest, testing::ValuesIn(kRetryCases),
                         [](const testing::TestParamInfo<SRetryCase>& info) { return info.param.szName; });

// --- Batches ---

TEST_F(CKeloServerBrevReplyTest, ABatchWithOneRefusedOperationSendsTheOthersInOneRequest)
{
    // Of three collected operations the middle one names an entity type that is not registered. It
    // is refused on the client and left out of the request, but it keeps its place in the results.
    const std::string strUser = LogIn();
    SeedEntity("e1", strUser, 1);
    const size_t nBefore = Requests().size();
    TValueCapture<std::string> get;
    CResultCapture refused;
    TValueCapture<std::string> change;
    TValueCapture<CKeloServer::SBatchResponse> commit;
    Server().BeginBatch();
    get.Listen(Server().GetEntity("mainData", "e1"));
    refused.Listen(Server().GetEntity("unregistered", "x"));
    change.Listen(Server().ChangeEntity("mainData", "e1", R"({"k":5})"));
    commit.Listen(Server().CommitBatch());
    ASSERT_TRUE(Await(commit));

    const std::vector<CLoopbackServer::SRequest> requests = Requests();
    ASSERT_EQ(requests.size(), nBefore + 1);
    EXPECT_EQ(requests.back().method, "PUT");
    EXPECT_EQ(requests.back().target, "/v1/batch");
    const std::string strEndpoint = Loopback().BaseUrl(true) + "/entities/mainData/e1";
    // The request body is compared character by character, so the order of the header fields
    // counts. Each element carries the full set of headers, session token included.
    const std::string strHeaders =
        R"({"Accept":"application/json","Content-Type":"application/json","Vantari-App-Id":")" + std::string(kAppID) +
        R"(","Vantari-Session-Token":")" + Server().GetSessionToken() + R"("})";
    // Only the change has a "body", and it is embedded as a JSON object, not as a quoted string;
    // the read has no such field at all.
    EXPECT_EQ(requests.back().body, R"([{"method":"GET","endpoint":")" + strEndpoint + R"(","headers":)" + strHeaders +
                                        R"(},{"method":"PUT","endpoint":")" + strEndpoint + R"(","headers":)" +
                                        strHeaders + R"(,"body":{"k":5}}])");

    EXPECT_TRUE(get.Done());
    // The read comes before the change in the batch and so still sees the seeded 1, while the
    // change answers with 5.
    EXPECT_NE(get.value.find(R"("k":1)"), std::string::npos) << get.value;
    EXPECT_TRUE(refused.Failed(0));
    EXPECT_TRUE(change.Done());
    EXPECT_NE(change.value.find(R"("k":5)"), std::string::npos) << change.value;
    // One operation refused on the client is enough to fail the commit, with error 0, although
    // both elements that were sent succeeded.
    EXPECT_TRUE(commit.Failed(0));
    EXPECT_EQ(commit.value.results, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(commit.value.bAllSucceeded);
    EXPECT_EQ(Server().GetBatchRequestCount(), 0u);
    EXPECT_TRUE(
        m_log.Contains("INFO: CKeloServerBrev::_DoGetEntity --> Batched. EntityType = mainData. EntityId = e1"));
    EXPECT_TRUE(m_log.Contains("INFO: CKeloServerBrev::_DoCommitBatch. JobID: 3"));
}

// Four kinds of operation travel in one batch, and each must be answered in its own form: a list,
// a number, an error and a plain success.
TEST_F(CKeloServerBrevReplyTest, BatchedQueriesAndDeletesAreAnsweredFromTheirOwnElements)
{
    const std::string strUser = LogIn();
    SeedEntity("e1", strUser, 1);
    SeedEntity("e2", strUser, 2);
    TValueCapture<std::string> find;
    TValueCapture<int> count;
    CResultCapture missing;
    CResultCapture bunch;
    TValueCapture<CKeloServer::SBatchResponse> commit;
    Server().BeginBatch();
    find.Listen(Server().FindEntities("mainData", R"({"k":1})", -1, -1, "", ""));
    count.Listen(Server().CountEntities("mainData", "{}"));
    missing.Listen(Server().GetEntity("mainData", "none"));
    bunch.Listen(Server().DeleteEntityBunch("mainData", {"e2"}));
    commit.Listen(Server().CommitBatch());
    ASSERT_TRUE(Await(commit));
    EXPECT_TRUE(find.Done());
    // e2 was seeded with 2, so the filter for 1 leaves e1 alone.
    EXPECT_EQ(find.value, R"([{"k":1,"id":"e1"}])");
    EXPECT_TRUE(count.Done());
    // The count stands before the deletion of e2 in the batch, so both entities are still there;
    // in the opposite order it would be 1.
    EXPECT_EQ(count.value, 2);
    EXPECT_TRUE(missing.Failed(404));
    EXPECT_TRUE(bunch.Done());
    EXPECT_EQ(commit.value.results, (std::vector<bool>{true, true, false, true}));
    // A 404 for one element fails that operation but not the commit, unlike an operation refused
    // on the client before sending.
    EXPECT_TRUE(commit.Done());
}

TEST_F(CKeloServerBrevReplyTest, ABatchRefusedAsAWholeFailsEveryOperationAndKeepsItsRequestsUntilTheNextBegin)
{
    const std::string strUser = LogIn();
    SeedEntity("e1", strUser);
    ASSERT_TRUE(AddRule(StatusRule("PUT", "/v1/batch", 400, R"({"code":12})")));
    CResultCapture get;
    TValueCapture<CKeloServer::SBatchResponse> commit;
    Server().BeginBatch();
    get.Listen(Server().GetEntity("mainData", "e1"));
    // Not listened to; it is there to make the number of kept requests 2.
    Server().GetEntity("mainData", "e1");
    commit.Listen(Server().CommitBatch());
    ASSERT_TRUE(Await(commit));
    EXPECT_TRUE(commit.Failed(400));
    // The status belongs to the commit alone. The operations got no answer of their own and fail
    // with -1.
    EXPECT_TRUE(get.Failed(-1));
    EXPECT_EQ(Server().GetBatchRequestCount(), 2u);
    CResultCapture begin;
    // Starting the next batch drops the two kept requests. It is committed empty at once, so
    // nothing new is added and the queues can run dry.
    begin.Listen(Server().BeginBatch());
    Server().CommitBatch();
    Drain();
    EXPECT_EQ(Server().GetBatchRequestCount(), 0u);
}

// Both elements come back with 401 from the expired session. Each operation gets that error, but
// the signal is raised once for the whole reply and not once per element.
TEST_F(CKeloServerBrevReplyTest, ABatchAnswerThatSaysTheSessionIsInvalidRaisesTheSessionErrorOnce)
{
    const std::string strUser = LogIn();
    SeedEntity("e1", strUser);
    ASSERT_TRUE(Loopback().ExpireSessions());
    CSignalCount<CKeloServer*> sessionError(CKeloServer::ms_evSessionError);
    CResultCapture first;
    CResultCapture second;
    TValueCapture<CKeloServer::SBatchResponse> commit;
    Server().BeginBatch();
    first.Listen(Server().GetEntity("mainData", "e1"));
    second.Listen(Server().ChangeEntity("mainData", "e1", R"({"k":2})"));
    commit.Listen(Server().CommitBatch());
    ASSERT_TRUE(Await(commit));
    EXPECT_EQ(sessionError.nFired, 1);
    EXPECT_TRUE(first.Failed(401));
    EXPECT_TRUE(second.Failed(401));
    EXPECT_EQ(commit.value.results, (std::vector<bool>{false, false}));
}

// A download issued between begin and commit goes out as a request of its own, which leaves the
// batch empty. An empty batch is answered without asking the service, so the only new request is
// the download's GET.
TEST_F(CKeloServerBrevReplyTest, AnEmptyBatchAnswersAtOnceAndADownloadIsNeverCollected)
{
    LogIn();
    ASSERT_TRUE(Loopback().PutFile("f.txt", "file"));
    const size_t nBefore = Requests().size();
    TValueCapture<CKeloServer::SBatchResponse> empty;
    TValueCapture<std::string> file;
    Server().BeginBatch();
    file.Listen(Server().GetFile(Loopback().ContentUrl("f.txt").c_str()));
    empty.Listen(Server().CommitBatch());
    ASSERT_TRUE(Await(empty));
    EXPECT_TRUE(empty.Done());
    // The reply is an empty JSON array, as for a batch with no elements.
    EXPECT_EQ(empty.value.strReply, "[]");
    // Only the commit was waited for; the download issued before it has to be finished by then.
    EXPECT_TRUE(file.Done());
    EXPECT_EQ(file.value, "file");
    const std::vector<CLoopbackServer::SRequest> requests = Requests();
    ASSERT_EQ(requests.size(), nBefore + 1);
    EXPECT_EQ(requests.back().method, "GET");
}

// The key $gt in the filter is not quoted, so the text is not valid JSON and cannot be embedded in
// the batch's JSON body. The query is refused on the client, and with no other operation in the
// batch nothing is sent.
TEST_F(CKeloServerBrevReplyTest, AQueryInTheFilterDialectCannotTravelInABatch)
{
    LogIn();
    const size_t nBefore = Requests().size();
    CResultCapture find;
    TValueCapture<CKeloServer::SBatchResponse> commit;
    Server().BeginBatch();
    find.Listen(Server().FindEntities("mainData", R"({"k":{$gt:1}})", -1, -1, "", ""));
    commit.Listen(Server().CommitBatch());
    ASSERT_TRUE(Await(commit));
    EXPECT_TRUE(find.Failed(-1));
    EXPECT_TRUE(commit.Failed(0));
    EXPECT_EQ(commit.value.results, std::vector<bool>{false});
    EXPECT_EQ(Requests().size(), nBefore);
    EXPECT_TRUE(m_log.Contains(
        "ERROR: CKeloServerBrev::_DoFindEntities(): not sent: its body is not JSON and cannot travel in a batch"));
}

// --- Time, files, logs ---

struct SClockCase
{
    const char* szName;
    int64_t nMillis;
    // Whether the answer is accepted; if not, the synchronization fails and the clock stays as it
    // was.
    bool bTaken;
    // The server clock after the answer, in 64 bits.
    int64_t nSeconds;
};

// The server's clock is taken in whole seconds from its milliseconds, in 64 bits (past 2038 as well); one beyond any
// clock is no answer and leaves the fixture's clock (1700000000).
const SClockCase kClockCases[] = {
    {"Now", 1800000000999, true, 1800000000},
    {"After2038", 4000000000000, true, 4000000000},
    {"BeyondAnyClock", 2000000000000000000, false, 1700000000},
};

class CKeloServerBrevClockTest : public CBrevServerTest, public testing::WithParamInterface<SClockCase>
{
};

TEST_P(CKeloServerBrevClockTest, TakesTheServersClockInWholeSeconds)
{
    // 1800000000999 ms gives 1800000000 s: the 999 ms are cut off, where rounding would give one
    // more. 4000000000 s is above 2147483647, the largest signed 32-bit value, so a narrower clock
    // would come out negative. 2000000000000000000 ms still fits into 64 bits and has to be
    // refused for its size, not for an overflow.
    const SClockCase& c = GetParam();
    ASSERT_TRUE(Loopback().SetTimeMillis(c.nMillis));
    CResultCapture sync;
    sync.Listen(Server().SynchronizeTimestamp(10));
    ASSERT_TRUE(Await(sync));
    EXPECT_EQ(sync.Done(), c.bTaken);
    EXPECT_EQ(Server().GetServerTime64(), c.nSeconds);
    // Job 1, because this test does not log in first.
    EXPECT_TRUE(m_log.Contains("INFO: CKeloServerBrev::_DoSynchronizeTimestamp. JobID: 1"));
}

INSTANTIATE_TEST_SUITE_P(Clocks, CKeloServerBrevClockTest, testing::ValuesIn(kClockCases),
                         [](const testing::TestParamInfo<SClockCase>& info) { return info.param.szName; });

struct SLogCase
{
    const char* szName;
    size_t nSize;
    // How many bytes of the reply the log line is expected to hold.
    size_t nLogged;
};

// One reply above the limit, cut to exactly kMaxLoggedReply bytes, and one a single byte below it,
// logged whole.
const SLogCase kLogCases[] = {
    {"Long", 5000, CKeloServerBrev::kMaxLoggedReply},
    {"JustShorter", CKeloServerBrev::kMaxLoggedReply - 1, CKeloServerBrev::kMaxLoggedReply - 1},
};

class CKeloServerBrevLogTest : public CBrevServerTest, public testing::WithParamInterface<SLogCase>
{
};

TEST_P(CKeloServerBrevLogTest, LogsTheReplyCutToItsFirstBytes)
{
    ASSERT_TRUE(Loopback().PutFile("big.txt", std::string(GetParam().nSize, 'a')));
    TValueCapture<std::string> file;
    file.Listen(Server().GetFile(Loopback().ContentUrl("big.txt").c_str()));
    ASSERT_TRUE(Await(file));
    // Only the log is cut; the caller gets the full reply.
    EXPECT_EQ(file.value.size(), GetParam().nSize);
    EXPECT_TRUE(m_log.Contains("INFO: CKeloServerBrev::onResponse. JobId = 1. Response = " +
                               std::string(GetParam().nLogged, 'a')));
}

INSTANTIATE_TEST_SUITE_P(Sizes, CKeloServerBrevLogTest, testing::ValuesIn(kLogCases),
                         [](const testing::TestParamInfo<SLogCase>& info) { return info.param.szName; });

TEST_F(CKeloServerBrevReplyTest, AMetricEventIsAnsweredOnlyWithTheLogLine)
{
    LogIn();
    Metrics::SMetricData metric("visit", "", 0);
    // The lines are compared as a complete list below, so those of the login have to go first.
    m_log.Clear();
    Server().SignalMetric(metric);
    // A metric event hands back no result to listen to, so the log line of its reply is the only
    // sign that it was answered.
    for (int i = 0; i < 400 && CountLog("onResponse") == 0; ++i)
    {
        Server().WaitForReplies(200);
        Server().Update();
    }
    // Exactly two lines, the sending and the reply. The event holds just the type, the user and
    // the time, and the time can be compared because the test's clock is known.
    EXPECT_EQ(m_log.Lines(),
              (std::vector<std::string>{
                  "INFO: CKeloServerBrev::_DoSignalMetric. JobID: 3. EVENT: {\"type\":\"visit\",\"userId\":\"" +
                      Server().GetLoggedUser()->id + "\",\"timestamp\":" + std::to_string(kNow) + "}",
                  "INFO: CKeloServerBrev::onResponse. JobId = 3. Response = {\"count\":1}"}));
}

// --- Shutting down ---

TEST_F(CKeloServerBrevReplyTest, AShutdownInTheMiddleOfATransferFailsTheOperationAndHearsNothingLater)
{
    // No user is logged in, so the shutdown does not wait for the stalled transfer but fails the
    // operation with -1 at once.
    ASSERT_TRUE(AddRule(R"({"method":"GET","pathPrefix":"/content/","action":"stall","seconds":20})"));
    ASSERT_TRUE(Loopback().PutFile("slow.txt", "slow"));
    CResultCapture file;
    file.Listen(Server().GetFile(Loopback().ContentUrl("slow.txt").c_str()));
    Server().Update();
    // The shutdown must not start before the back end has the request, or it would meet a waiting
    // operation instead of a running transfer.
    ASSERT_TRUE(Loopback().WaitForRequests(1));
    CKeloServer::Shutdown();
    EXPECT_FALSE(BrevCore::exists());
    EXPECT_TRUE(file.Failed(-1));
    EXPECT_TRUE(m_log.Contains("INFO: --- CKeloServer::Shutdown ---"));
}

// With a user logged in, the shutdown first lets the queued operations finish, so that a change
// made just before leaving still reaches the service.
TEST_F(CKeloServerBrevReplyTest, AShutdownOfALoggedUserFlushesTheQueuesFirst)
{
    const std::string strUser = LogIn();
    SeedEntity("e1", strUser);
    TValueCapture<std::string> get;
    CResultCapture change;
    get.Listen(Server().GetEntity("mainData", "e1"));
    change.Listen(Server().ChangeEntity("mainData", "e1", R"({"k":3})"));
    // A single update, with no wait for replies: finishing both operations is left to the
    // shutdown.
    Server().Update();
    CKeloServer::Shutdown();
    EXPECT_TRUE(get.Done());
    EXPECT_TRUE(change.Done());
    // The last request the back end saw is the change, so the flush kept the order of issue.
    EXPECT_EQ(Requests().back().body, R"({"k":3})");
}

// The flush of a logged user is bounded: when the service stalls, the operations still open fail
// with -1 after the timeout, and the log gives their number, here 1.
TEST_F(CKeloServerBrevReplyTest, AShutdownGivesUpOnAStalledTransferAfterTheFlushTimeout)
{
    LogIn();
    ASSERT_TRUE(AddRule(R"({"method":"GET","pathPrefix":"/v1/entities/","action":"stall","seconds":20,"times":0})"));
    // Far shorter than the stall of 20 seconds, so it is this limit that ends the wait. It is set
    // before the shutdown, which reads it when flushing.
    Server().SetFlushTimeout(300);
    CResultCapture get;
    get.Listen(Server().GetEntity("mainData", "e1"));
    CKeloServer::Shutdown();
    EXPECT_TRUE(get.Failed(-1));
    EXPECT_TRUE(m_log.Contains("ERROR: CKeloServer::FlushQueues(): no answer within 300 ms: 1 operations failed"));
}
} // namespace
