#include "BrevCore/metric/SMetricData.h"

#include <functional>
#include <regex>

#include "tests/KeloFramework/classes/server/BrevServerFixture.h"
#include "tests/KeloFramework/classes/server/SignalCount.h"

using KeloServer::CKeloServer;
using KeloServer::CKeloServerBrev;

namespace
{
// Replaces every "{user}" of the pattern with the user id.
std::string WithUser(std::string strText, const std::string& strUserID)
{
    for (size_t n = strText.find("{user}"); n != std::string::npos; n = strText.find("{user}", n))
        strText.replace(n, 6, strUserID);
    return strText;
}

SEntityAcl Readers(std::vector<std::string> read)
{
    SEntityAcl acl;
    acl.read = std::move(read);
    return acl;
}

struct SRequestCase
{
    const char* szName;
    std::function<void(CKeloServerBrev&)> issue;
    const char* szMethod;
    // The request target; "{user}" stands for the logged user's id.
    const char* szTarget;
    // The exact body; null where only its presence matters.
    const char* szBody;
};

const char* const kBothAcls = R"({"rw":{"user":["r1"],"groups":[]},"admin":{"user":["r1"],"groups":[]}})";

const SRequestCase kRequestCases[] = {
    {"CreateUser",
     [](CKeloServerBrev& s) {
         s.CreateUser({"internal", "dev2", "tok2"});
     },
     "POST", "/v1/users", R"({"authentication":{"internalToken":{"accessToken":"tok2","userId":"dev2"}}})"},
    {"LoginInternal",
     [](CKeloServerBrev& s) {
         s.Login({"internal", "dev1", "tok1"});
     },
     "POST", "/v1/session/internalToken", R"({"accessToken":"tok1","userId":"dev1"})"},
    {"LoginInternalTwoSendsOnlyTheToken",
     [](CKeloServerBrev& s) {
         s.Login({"internal2", "t2", "unused"});
     },
     "POST", "/v1/session/internalTokenTwo", R"({"accessToken":"t2"})"},
    {"LoginEmail",
     [](CKeloServerBrev& s) {
         s.Login({"email", "a@b.c", "pw"});
     },
     "POST", "/v1/session/email", R"({"email":"a@b.c","password":"pw"})"},
    {"GetUserInfo", [](CKeloServerBrev& s) { s.GetUserInfo(s.GetLoggedUser()->id); }, "GET", "/v1/users/{user}", ""},
    {"GetUserInfoByEmail", [](CKeloServerBrev& s) { s.GetUserInfoByEmail("a@b.c"); }, "POST",
     "/v1/users/auth/email/queryTwo", R"({"authentication":{"email":{"email":"a@b.c"}}})"},
    {"InternalTokenTwo", [](CKeloServerBrev& s) { s.GetLoggedUserInternalToken2(); }, "GET",
     "/v1/users/{user}/auth/internalTokenTwo", ""},
    {"ValidationCodeForAReset", [](CKeloServerBrev& s) { s.SendValidationCodeToEmail("a@b.c", 1, "tpl", "es"); }, "GET",
     "/v1/users/auth/email/token?email=a@b.c&operation_type=resetPassword&template=tpl&language=es", ""},
    {"ValidationCodeOfAnUnknownKind", [](CKeloServerBrev& s) { s.SendValidationCodeToEmail("a@b.c", 7, "t", "en"); },
     "GET", "/v1/users/auth/email/token?email=a@b.c&operation_type=&template=t&language=en", ""},
    {"SetEmailAuth", [](CKeloServerBrev& s) { s.SetUserEmailAuth("a@b.c", "pw", "123"); }, "PUT",
     "/v1/users/{user}/auth/email", R"({"email":"a@b.c","password":"pw","validationCode":"123"})"},
    {"ChangeEmailAuthSendsTheCurrentPasswordFirst", [](CKeloServerBrev& s) { s.ChangeUserEmailAuth("a", "n", "c"); },
     "PUT", "/v1/users/{user}/auth/email", R"({"email":"a","password":"c","newPassword":"n"})"},
    {"ResetPassword", [](CKeloServerBrev& s) { s.ResetPassword("a@b.c", "np", "99"); }, "PUT",
     "/v1/users/auth/email/reset", R"({"email":"a@b.c","newPassword":"np","verificationCode":"99"})"},
    {"ChangeInternalToken", [](CKeloServerBrev& s) { s.ChangeUserInternalToken("tok3", "dev3"); }, "PUT",
     "/v1/users/{user}/auth/internalToken", R"({"accessToken":"tok3","userId":"dev3"})"},
    {"ChangeUser", [](CKeloServerBrev& s) { s.ChangeUser(*s.GetLoggedUser()); }, "PUT", "/v1/users/{user}", nullptr},
    {"ValidateSession", [](CKeloServerBrev& s) { s.ValidateSessionToken(); }, "GET", "/v1/session", ""},
    {"CurrentTime", [](CKeloServerBrev& s) { s.SynchronizeTimestamp(10); }, "GET", "/v1/currentTime", ""},
    {"CreatePlainWithEmptyAcl", [](CKeloServerBrev& s) { s.CreateEntity("mainData", R"({"k":1})", nullptr); }, "POST",
     "/v1/entities/mainData", R"({"k":1,"acl":{}})"},
    {"CreateWithAReader",
     [](CKeloServerBrev& s)
     {
         const SEntityAcl acl = Readers({"u1"});
         s.CreateEntity("mainData", R"({"k":"v"})", &acl);
     },
     "POST", "/v1/entities/mainData", R"({"k":"v","acl":{"read":{"user":["u1"],"groups":[]}}})"},
    {"CreateOfAnEmptyObject", [](CKeloServerBrev& s) { s.CreateEntity("mainData", "{}", nullptr); }, "POST",
     "/v1/entities/mainData", R"({"acl":{}})"},
    {"CreateVersioned", [](CKeloServerBrev& s) { s.CreateEntity("LEAGUE", R"({"n":2})", nullptr); }, "POST",
     "/v1/entities-occ/LEAGUE", R"({"n":2,"acl":{}})"},
    {"GetPlain", [](CKeloServerBrev& s) { s.GetEntity("mainData", "e1"); }, "GET", "/v1/entities/mainData/e1", ""},
    {"GetVersioned", [](CKeloServerBrev& s) { s.GetEntity("LEAGUE", "e1"); }, "GET", "/v1/entities-occ/LEAGUE/e1", ""},
    {"Change", [](CKeloServerBrev& s) { s.ChangeEntity("mainData", "e1", R"({"k":2})"); }, "PUT",
     "/v1/entities/mainData/e1", R"({"k":2})"},
    {"DeleteVersionedCarriesTheVersion", [](CKeloServerBrev& s) { s.DeleteEntity("LEAGUE", "e1", "3"); }, "DELETE",
     "/v1/entities-occ/LEAGUE/e1?version=3", ""},
    {"DeletePlainCarriesNoVersion", [](CKeloServerBrev& s) { s.DeleteEntity("mainData", "e1", "3"); }, "DELETE",
     "/v1/entities/mainData/e1", ""},
    {"DeleteBunch",
     [](CKeloServerBrev& s) {
         s.DeleteEntityBunch("mainData", {"a", "b"});
     },
     "POST", "/v1/entities/mainData/delete", R"({"ids":["a","b"]})"},
    {"DeleteBunchOfNone", [](CKeloServerBrev& s) { s.DeleteEntityBunch("mainData", {}); }, "POST",
     "/v1/entities/mainData/delete", R"({"ids":[]})"},
    {"SetPermissionsVersioned",
     [](CKeloServerBrev& s)
     {
         const SEntityAcl acl = Readers({"u1", "u2"});
         s.SetEntityPermissions("LEAGUE", "e1", &acl, "4");
     },
     "PUT", "/v1/entities-occ/LEAGUE/e1/acl", R"({"version":4,"read":{"user":["u1","u2"],"groups":[]}})"},
    {"Find", [](CKeloServerBrev& s) { s.FindEntities("mainData", R"({"k":{$gt:1}})", 0, 10, "k", "ASC"); }, "POST",
     "/v1/entities/mainData/query;page_index=0;page_size=10;order_field=k;order=ASC", R"({"k":{$gt:1}})"},
    {"FindWithoutPaging", [](CKeloServerBrev& s) { s.FindEntities("LEAGUE", "{}", -1, -1, "", ""); }, "POST",
     "/v1/entities-occ/LEAGUE/query", "{}"},
    {"Count", [](CKeloServerBrev& s) { s.CountEntities("mainData", R"({"k":1})"); }, "POST",
     "/v1/entities/mainData/count", R"({"k":1})"},
    {"Metric",
     [](CKeloServerBrev& s)
     {
         Metrics::SMetricData metric("visit", "u1", 3);
         metric.timestamp = 1000;
         s.SignalMetric(metric);
     },
     "POST", "/v1/events", R"([{"type":"visit","userId":"u1","timestamp":1000}])"},
    {"MessageExpiresLifetimeSecondsAfterTheServerTime",
     [](CKeloServerBrev& s) { s.SendMessage("r1", R"({"k":1})", 1500); }, "POST", "/v1/entities/socialNotification",
     nullptr},
    // Outside text stays inside its path step, its parameter and its JSON string.
    {"IdsArePercentEncoded", [](CKeloServerBrev& s) { s.GetEntity("mainData", "../a b/?x=1&y#"); }, "GET",
     "/v1/entities/mainData/..%2Fa%20b%2F%3Fx%3D1%26y%23", ""},
    {"BunchIdsAreEscaped", [](CKeloServerBrev& s) { s.DeleteEntityBunch("mainData", {R"(a"],"x":["b)"}); }, "POST",
     "/v1/entities/mainData/delete", R"({"ids":["a\"],\"x\":[\"b"]})"},
    {"UserIdIsOneStep", [](CKeloServerBrev& s) { s.GetUserInfo("x/../../entities"); }, "GET",
     "/v1/users/x%2F..%2F..%2Fentities", ""},
};

class CKeloServerBrevRequestTest : public CBrevServerTest, public testing::WithParamInterface<SRequestCase>
{
};

TEST_P(CKeloServerBrevRequestTest, SendsTheRequestAsTheServiceExpectsIt)
{
    const SRequestCase& c = GetParam();
    const std::string strUser = LogIn();
    const size_t nBefore = Requests().size();
    c.issue(Server());
    Server().Update();
    ASSERT_TRUE(Loopback().WaitForRequests(static_cast<int>(nBefore) + 1));
    Drain();
    const std::vector<CLoopbackServer::SRequest> requests = Requests();
    ASSERT_EQ(requests.size(), nBefore + 1);
    const CLoopbackServer::SRequest& request = requests.back();
    EXPECT_EQ(request.scheme, "https");
    EXPECT_EQ(request.method, c.szMethod);
    EXPECT_EQ(request.target, WithUser(c.szTarget, strUser));
    if (c.szBody)
    {
        EXPECT_EQ(request.body, WithUser(c.szBody, strUser));
    }
    EXPECT_EQ(request.Header("Vantari-App-Id"), kAppID);
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.Header("Accept"), "application/json");
    // Every request after the login carries its session; a new login goes out without it.
    const bool bLogin = request.target.rfind("/v1/session/", 0) == 0;
    EXPECT_EQ(request.HasHeader("Vantari-Session-Token"), !bLogin) << request.target;
}

INSTANTIATE_TEST_SUITE_P(Requests, CKeloServerBrevRequestTest, testing::ValuesIn(kRequestCases),
                         [](const testing::TestParamInfo<SRequestCase>& info) { return info.param.szName; });

TEST_F(CKeloServerBrevRequestTest, TheMessageBodyHoldsItsExpiryInMillisecondsAndTheReceiversAccess)
{
    LogIn();
    const std::string strSender = Server().GetLoggedUser()->id;
    CResultCapture sent;
    // The longest lifetime still gives the right expiry: it is added in seconds and sent in 64 bits.
    sent.Listen(Server().SendMessage("r1", R"({"k":1})", 2147483647));
    ASSERT_TRUE(Await(sent));
    EXPECT_TRUE(sent.Done());
    const std::string strExpected = R"({"senderId":")" + strSender + R"(","receiverId":"r1","expireAt":")" +
                                    std::to_string((static_cast<int64_t>(kNow) + 2147483647) * 1000) +
                                    R"(","data":{"k":1},"acl":)" + kBothAcls + "}";
    EXPECT_EQ(LastRequest().body, strExpected);
    EXPECT_TRUE(m_log.Contains("INFO: CKeloServerBrev::_DoSendMessage. JobID: 3. ReceiverId: r1"));
}

TEST_F(CKeloServerBrevRequestTest, AFileIsFetchedWithARandomParameterAddedToItsQuery)
{
    ASSERT_TRUE(Loopback().PutFile("a.json", R"({"f":1})"));
    TValueCapture<std::string> plain;
    TValueCapture<std::string> withQuery;
    plain.Listen(Server().GetFile(Loopback().ContentUrl("a.json").c_str()));
    ASSERT_TRUE(Await(plain));
    withQuery.Listen(Server().GetFile((Loopback().ContentUrl("a.json") + "?v=2").c_str()));
    ASSERT_TRUE(Await(withQuery));
    EXPECT_TRUE(plain.Done());
    EXPECT_EQ(plain.value, R"({"f":1})");
    EXPECT_TRUE(withQuery.Done());
    const std::vector<CLoopbackServer::SRequest> requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(std::regex_match(requests[0].target, std::regex(R"(/content/a\.json\?rnd=\d+)"))) << requests[0].target;
    EXPECT_TRUE(std::regex_match(requests[1].target, std::regex(R"(/content/a\.json\?v=2&rnd=\d+)")))
        << requests[1].target;
    // The default headers go with a download too.
    EXPECT_EQ(requests[0].Header("Vantari-App-Id"), kAppID);
}

struct SRefusedCase
{
    const char* szName;
    const char* szData;
};

// Entity data that is not one JSON object cannot take the access lists: nothing is sent.
const SRefusedCase kRefusedCreates[] = {
    {"Empty", ""},
    {"Array", "[1]"},
    {"Unclosed", R"({"a":1)"},
    {"TwoValues", R"({"a":1},"acl":{})"},
};

class CKeloServerBrevRefusedCreateTest : public CBrevServerTest, public testing::WithParamInterface<SRefusedCase>
{
};

TEST_P(CKeloServerBrevRefusedCreateTest, FailsWithoutARequest)
{
    LogIn();
    const size_t nBefore = Requests().size();
    TValueCapture<std::string> created;
    created.Listen(Server().CreateEntity("mainData", GetParam().szData, nullptr));
    ASSERT_TRUE(Await(created));
    EXPECT_TRUE(created.Failed(-1));
    EXPECT_EQ(Requests().size(), nBefore);
    EXPECT_TRUE(
        m_log.Contains("ERROR: CKeloServerBrev::_DoCreateEntity(): not sent: the entity data is not a JSON object"));
}

INSTANTIATE_TEST_SUITE_P(Data, CKeloServerBrevRefusedCreateTest, testing::ValuesIn(kRefusedCreates),
                         [](const testing::TestParamInfo<SRefusedCase>& info) { return info.param.szName; });

TEST_F(CKeloServerBrevRequestTest, AMessageWhoseDataIsNotJsonFailsWithoutARequest)
{
    LogIn();
    const size_t nBefore = Requests().size();
    CResultCapture sent;
    sent.Listen(Server().SendMessage("r1", R"(1,"evil":{"x":1})", 10));
    ASSERT_TRUE(Await(sent));
    EXPECT_TRUE(sent.Failed(0));
    EXPECT_EQ(Requests().size(), nBefore);
    EXPECT_TRUE(m_log.Contains("ERROR: CKeloServerBrev::_DoSendMessage(): not sent: the message data is not JSON"));
}

TEST_F(CKeloServerBrevRequestTest, WorksOverPlainHttpToo)
{
    ASSERT_TRUE(StartServer(Loopback().BaseUrl(false) + "/", TestTransport()));
    LogIn();
    EXPECT_EQ(LastRequest().scheme, "http");
    // The trailing slash of the address is not doubled.
    EXPECT_EQ(LastRequest().target, "/v1/session/internalToken");
}

TEST_F(CKeloServerBrevRequestTest, RefusesAPeerThatTheCaFileDoesNotVouchFor)
{
    // The system's bundle does not know the test CA.
    BrevCoreLib::BrevCore::SSettings transport = TestTransport();
    transport.caFile = "";
    ASSERT_TRUE(StartServer(Loopback().BaseUrl(true), transport));
    EXPECT_EQ(Server().GetConfig().caFile, BrevCoreLib::BrevCore::kSystemCaFile);
    CSignalCount<CKeloServer*> lost(CKeloServer::ms_evConnectionLost);
    CResultCapture created;
    created.Listen(Server().CreateUser({"internal", "dev1", "tok1"}));
    for (int i = 0; i < 400 && lost.nFired == 0; ++i)
    {
        Server().Update();
        Server().WaitForReplies(200);
    }
    EXPECT_EQ(lost.nFired, 1);
    EXPECT_EQ(created.nCalls, 0);
    EXPECT_TRUE(Requests().empty());
    // The creation waits for the game to retry; a shutdown fails it.
    CKeloServer::Shutdown();
    EXPECT_TRUE(created.Failed(-1));
}
} // namespace
