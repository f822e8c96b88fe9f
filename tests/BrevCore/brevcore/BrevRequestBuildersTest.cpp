#include "BrevCore/brevcore/BrevEntityRequests.h"
#include "BrevCore/brevcore/BrevUserRequests.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/BrevCore/BrevLoopbackFixture.h"

using BrevCoreLib::SRequestInfo;

namespace
{
using Builder = std::function<SRequestInfo(const BrevCoreConfig&)>;
using BodyBuilder = std::function<std::string(const BrevCoreConfig&)>;

struct RequestCase
{
    const char* name;
    Builder build;
    const char* method;
    // After the base URL, exactly as sent.
    const char* path;
    BodyBuilder body;
};

std::string NoBody(const BrevCoreConfig&)
{
    return "";
}

const RequestCase kRequests[] = {
    // Users and sessions.
    {"CreateUser", [](auto& c) { return buildCreateUserRequest(c); }, "POST", "/users",
     [](auto& c) { return buildCreateUserBody(c, "tok1", "dev1"); }},
    {"GetUser", [](auto& c) { return buildGetUserRequest(c, "u1"); }, "GET", "/users/u1", NoBody},
    {"ChangeUser", [](auto& c) { return buildChangeUserRequest(c, "u1"); }, "PUT", "/users/u1",
     [](auto&) { return std::string(R"({"id":"u1","fullName":"Ana"})"); }},
    {"ChangeInternalToken", [](auto& c) { return buildChangeInternalTokenRequest(c, "u1"); }, "PUT",
     "/users/u1/auth/internalToken", [](auto& c) { return buildInternalTokenBody(c, "dev1", "tok2"); }},
    {"GetInternalTokenTwo", [](auto& c) { return buildGetInternalTokenTwoRequest(c, "u1"); }, "GET",
     "/users/u1/auth/internalTokenTwo", NoBody},
    {"QueryUserByEmail", [](auto& c) { return buildQueryUserByEmailRequest(c); }, "POST", "/users/auth/email/queryTwo",
     [](auto& c) { return buildQueryUserByEmailBody(c, "ana@example.com"); }},
    {"SendEmailToken",
     [](auto& c) { return buildSendEmailTokenRequest(c, "ana@example.com", "resetPassword", "welcome", "es"); }, "GET",
     "/users/auth/email/token?email=ana@example.com&operation_type=resetPassword&template=welcome&language=es", NoBody},
    {"SendEmailTokenWithEmptyValues",
     [](auto& c) { return buildSendEmailTokenRequest(c, "ana@example.com", "", "", "en"); }, "GET",
     "/users/auth/email/token?email=ana@example.com&operation_type=&template=&language=en", NoBody},
    {"UserEmailAuth", [](auto& c) { return buildUserEmailAuthRequest(c, "u1"); }, "PUT", "/users/u1/auth/email",
     [](auto& c) { return buildSetEmailAuthBody(c, "ana@example.com", "pw", "123456"); }},
    {"ResetPassword", [](auto& c) { return buildResetPasswordRequest(c); }, "PUT", "/users/auth/email/reset",
     [](auto& c) { return buildResetPasswordBody(c, "ana@example.com", "pw2", "654321"); }},
    {"EmailLogin", [](auto& c) { return buildEmailLoginRequest(c); }, "POST", "/session/email",
     [](auto& c) { return buildEmailLoginBody(c, "ana@example.com", "pw"); }},
    {"InternalTokenLogin", [](auto& c) { return buildInternalTokenLoginRequest(c); }, "POST", "/session/internalToken",
     [](auto& c) { return buildInternalTokenLoginBody(c, "dev1", "tok1"); }},
    {"InternalTokenTwoLogin", [](auto& c) { return buildInternalTokenTwoLoginRequest(c); }, "POST",
     "/session/internalTokenTwo", [](auto& c) { return buildInternalTokenTwoLoginBody(c, "t2"); }},
    {"ValidateSession", [](auto& c) { return buildValidateSessionRequest(c); }, "GET", "/session", NoBody},
    // Entities.
    {"GetEntity", [](auto& c) { return buildGetEntityRequest(c, "LEAGUE", "e1"); }, "GET", "/entities/LEAGUE/e1",
     NoBody},
    {"GetVersionedEntity", [](auto& c) { return buildGetVersionedEntityRequest(c, "chat", "e1"); }, "GET",
     "/entities-occ/chat/e1", NoBody},
    {"CreateEntity", [](auto& c) { return buildCreateEntityRequest(c, "LEAGUE"); }, "POST", "/entities/LEAGUE",
     [](auto&) { return std::string(R"({"state":0,"acl":{}})"); }},
    {"CreateVersionedEntity", [](auto& c) { return buildCreateVersionedEntityRequest(c, "chat"); }, "POST",
     "/entities-occ/chat", [](auto&) { return std::string(R"({"open":true,"acl":{}})"); }},
    {"ChangeEntity", [](auto& c) { return buildChangeEntityRequest(c, "LEAGUE", "e1"); }, "PUT", "/entities/LEAGUE/e1",
     [](auto&) { return std::string(R"({"state":1})"); }},
    {"ChangeVersionedEntity", [](auto& c) { return buildChangeVersionedEntityRequest(c, "chat", "e1"); }, "PUT",
     "/entities-occ/chat/e1", [](auto&) { return std::string(R"({"open":false,"version":1})"); }},
    {"SetPermissions", [](auto& c) { return buildSetPermissionsRequest(c, "LEAGUE", "e1"); }, "PUT",
     "/entities/LEAGUE/e1/acl",
     [](auto& c) {
         return buildAclBody(c, {{"ALL"}, {}, {"u1"}}, "");
     }},
    {"SetVersionedPermissions", [](auto& c) { return buildSetVersionedPermissionsRequest(c, "chat", "e1"); }, "PUT",
     "/entities-occ/chat/e1/acl",
     [](auto& c) {
         return buildAclBody(c, {{}, {"ALL"}, {}}, "4");
     }},
    {"FindWithPagingAndNoOrderField", [](auto& c) { return buildFindEntitiesRequest(c, "LEAGUE", 0, 20, "", "ASC"); },
     "POST", "/entities/LEAGUE/query;page_index=0;page_size=20", [](auto&) { return std::string(R"({"state":0})"); }},
    {"FindWithOrderFieldAndEmptyOrder",
     [](auto& c) { return buildFindVersionedEntitiesRequest(c, "rankingEvent", -1, -1, "amount", ""); }, "POST",
     "/entities-occ/rankingEvent/query;order_field=amount;order=", [](auto&) { return std::string("{}"); }},
    {"FindWithEverything", [](auto& c) { return buildFindEntitiesRequest(c, "mailInbox", 2, 10, "date", "DESC"); },
     "POST", "/entities/mailInbox/query;page_index=2;page_size=10;order_field=date;order=DESC",
     [](auto&) { return std::string(R"({$and:[{"user_id":"u1"},{"read": false}]})"); }},
    {"CountEntities", [](auto& c) { return buildCountEntitiesRequest(c, "gameEventData"); }, "POST",
     "/entities/gameEventData/count", [](auto&) { return std::string(R"({"amount":{$gt:5}})"); }},
    {"CountVersionedEntities", [](auto& c) { return buildCountVersionedEntitiesRequest(c, "chat"); }, "POST",
     "/entities-occ/chat/count", [](auto&) { return std::string("{}"); }},
    {"DeleteEntity", [](auto& c) { return buildDeleteEntityRequest(c, "LEAGUE", "e1"); }, "DELETE",
     "/entities/LEAGUE/e1", NoBody},
    {"DeleteVersionedEntity", [](auto& c) { return buildDeleteVersionedEntityRequest(c, "chat", "e1", "3"); }, "DELETE",
     "/entities-occ/chat/e1?version=3", NoBody},
    {"DeleteEntityBunch", [](auto& c) { return buildDeleteEntityBunchRequest(c, "chat"); }, "POST",
     "/entities/chat/delete", [](auto&) { return std::string(R"({"ids":["a","b"]})"); }},
    {"Batch", [](auto& c) { return buildBatchRequest(c); }, "PUT", "/batch", [](auto&) { return std::string("[]"); }},
    {"SignalEvent", [](auto& c) { return buildSignalEventRequest(c); }, "POST", "/events",
     [](auto&) { return std::string(R"([{"type":"visit","userId":"u1","timestamp":1000}])"); }},
    {"CurrentTime", [](auto& c) { return buildCurrentTimeRequest(c); }, "GET", "/currentTime", NoBody},
    // Outside text never adds a path step, a parameter or a fragment.
    {"UserIdWithSlashAndBlank", [](auto& c) { return buildGetUserRequest(c, "a/b c"); }, "GET", "/users/a%2Fb%20c",
     NoBody},
    {"EntityIdThatClimbs", [](auto& c) { return buildGetEntityRequest(c, "LEAGUE", ".."); }, "GET",
     "/entities/LEAGUE/%2E%2E", NoBody},
    {"TypeAndIdWithQueryAndFragment", [](auto& c) { return buildChangeEntityRequest(c, "x?y=1", "1#2"); }, "PUT",
     "/entities/x%3Fy%3D1/1%232", [](auto&) { return std::string("{}"); }},
    {"EmailAndOperationWithSeparators",
     [](auto& c) { return buildSendEmailTokenRequest(c, "a+b@c.es", "x&template=evil", "t#1", "es;v=1"); }, "GET",
     "/users/auth/email/token?email=a%2Bb@c.es&operation_type=x%26template%3Devil&template=t%231&language=es%3Bv%3D1",
     NoBody},
    {"VersionWithAParameter", [](auto& c) { return buildDeleteVersionedEntityRequest(c, "chat", "e1", "3&force=1"); },
     "DELETE", "/entities-occ/chat/e1?version=3%26force%3D1", NoBody},
    {"OrderFieldWithAMatrixParameter",
     [](auto& c) { return buildFindEntitiesRequest(c, "LEAGUE", -1, -1, "a;page_size=1000", "ASC;x"); }, "POST",
     "/entities/LEAGUE/query;order_field=a%3Bpage_size%3D1000;order=ASC%3Bx", [](auto&) { return std::string("{}"); }},
};

class BrevRequestBuildersTest : public CBrevLoopbackTest, public ::testing::WithParamInterface<RequestCase>
{
};
} // namespace

TEST_P(BrevRequestBuildersTest, BuildsTheRequestAndItArrivesAsBuilt)
{
    const RequestCase& c = GetParam();
    m_config.sessionToken = "st-123";
    StartCore();
    SRequestInfo request = c.build(m_config);
    EXPECT_EQ(request.url, Server().BaseUrl() + c.path);
    EXPECT_TRUE(request.headers.empty());
    EXPECT_EQ(request.retries, 1);
    EXPECT_EQ(request.retryDelay, 20u);
    EXPECT_EQ(request.retryTicks, 0u);
    EXPECT_FALSE(request.gzip);

    std::string body = c.body(m_config);
    BrevTest::SResponse response = Exchange(request, body);
    ASSERT_EQ(response.curlResult, 0);
    CLoopbackServer::SRequest received = LastRequest();
    EXPECT_EQ(received.method, c.method);
    EXPECT_EQ(received.target, std::string("/v1") + c.path);
    EXPECT_EQ(received.body, body);
    EXPECT_EQ(received.Header("Accept"), "application/json");
    EXPECT_EQ(received.Header("Content-Type"), "application/json");
    EXPECT_EQ(received.Header("Vantari-App-Id"), m_config.appID);
    EXPECT_EQ(received.Header("Vantari-Session-Token"), "st-123");
}

INSTANTIATE_TEST_SUITE_P(Requests, BrevRequestBuildersTest, ::testing::ValuesIn(kRequests),
                         [](const ::testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

TEST(BrevRequestBuilders, TheBaseUrlIsUsedAsItStands)
{
    BrevCoreConfig config;
    config.baseUrl = "http://example.test/v1/";
    EXPECT_EQ(buildGetUserRequest(config, "u1").url, "http://example.test/v1//users/u1");
    config.baseUrl = "http://example.test/v1";
    EXPECT_EQ(buildGetUserRequest(config, "u1").url, "http://example.test/v1/users/u1");
}

namespace
{
struct BodyCase
{
    const char* name;
    BodyBuilder build;
    const char* expected;
};

const BodyCase kBodies[] = {
    {"CreateUser", [](auto& c) { return buildCreateUserBody(c, "tok1", "dev1"); },
     R"({"authentication":{"internalToken":{"accessToken":"tok1","userId":"dev1"}}})"},
    {"CreateUserWithoutUserId", [](auto& c) { return buildCreateUserBody(c, "tok1", ""); },
     R"({"authentication":{"internalToken":{"accessToken":"tok1"}}})"},
    {"InternalToken", [](auto& c) { return buildInternalTokenBody(c, "dev1", "tok1"); },
     R"({"accessToken":"tok1","userId":"dev1"})"},
    {"InternalTokenWithoutUserId", [](auto& c) { return buildInternalTokenBody(c, "", "tok1"); },
     R"({"accessToken":"tok1"})"},
    {"InternalTokenLogin", [](auto& c) { return buildInternalTokenLoginBody(c, "dev1", "tok1"); },
     R"({"accessToken":"tok1","userId":"dev1"})"},
    {"InternalTokenLoginWithoutUserId", [](auto& c) { return buildInternalTokenLoginBody(c, "", "tok1"); },
     R"({"accessToken":"tok1"})"},
    {"InternalTokenTwoLogin", [](auto& c) { return buildInternalTokenTwoLoginBody(c, "t2"); },
     R"({"accessToken":"t2"})"},
    {"EmailLogin", [](auto& c) { return buildEmailLoginBody(c, "ana@example.com", "pw"); },
     R"({"email":"ana@example.com","password":"pw"})"},
    {"QueryUserByEmail", [](auto& c) { return buildQueryUserByEmailBody(c, "ana@example.com"); },
     R"({"authentication":{"email":{"email":"ana@example.com"}}})"},
    {"SetEmailAuth", [](auto& c) { return buildSetEmailAuthBody(c, "ana@example.com", "pw", "123456"); },
     R"({"email":"ana@example.com","password":"pw","validationCode":"123456"})"},
    {"ChangeEmailAuth", [](auto& c) { return buildChangeEmailAuthBody(c, "ana@example.com", "pw", "pw2"); },
     R"({"email":"ana@example.com","password":"pw","newPassword":"pw2"})"},
    {"ResetPassword", [](auto& c) { return buildResetPasswordBody(c, "ana@example.com", "pw2", "654321"); },
     R"({"email":"ana@example.com","newPassword":"pw2","verificationCode":"654321"})"},
    {"NonAsciiTextStaysAsItIs", [](auto& c) { return buildEmailLoginBody(c, "ñandú@ejemplo.es", "contraseña"); },
     R"({"email":"ñandú@ejemplo.es","password":"contraseña"})"},
    {"QuotesAndBackslashesAreEscaped", [](auto& c) { return buildEmailLoginBody(c, "a@b.es", "p\"w\\"); },
     R"({"email":"a@b.es","password":"p\"w\\"})"},
    {"AMemberCannotBeAdded", [](auto& c) { return buildInternalTokenBody(c, "u1\",\"admin\":\"1", "t"); },
     R"({"accessToken":"t","userId":"u1\",\"admin\":\"1"})"},
    {"ControlCharactersAreEscaped", [](auto& c) { return buildInternalTokenTwoLoginBody(c, "a\nb\x01"); },
     R"({"accessToken":"a\nb\u0001"})"},
    // Access lists.
    {"AclEmpty", [](auto& c) { return buildAclBody(c, {}, ""); }, "{}"},
    {"AclVersionReaderAndAdmin",
     [](auto& c) {
         return buildAclBody(c, {{"u1"}, {}, {"u2"}}, "3");
     },
     R"({"version":3,"read":{"user":["u1"],"groups":[]},"admin":{"user":["u2"],"groups":[]}})"},
    {"AclReadWriteOnly",
     [](auto& c) {
         return buildAclBody(c, {{}, {"a", "b"}, {}}, "");
     },
     R"({"rw":{"user":["a","b"],"groups":[]}})"},
    {"AclAllListsInOrder",
     [](auto& c) {
         return buildAclBody(c, {{"r"}, {"w"}, {"x"}}, "-12");
     },
     R"({"version":-12,"read":{"user":["r"],"groups":[]},"rw":{"user":["w"],"groups":[]},"admin":{"user":["x"],"groups":[]}})"},
    {"AclVersionThatIsNoNumberIsQuoted",
     [](auto& c) {
         return buildAclBody(c, {{"u1"}, {}, {}}, "3,\"rw\":1");
     },
     R"({"version":"3,\"rw\":1","read":{"user":["u1"],"groups":[]}})"},
    {"AclUserIdsAreEscaped",
     [](auto& c) {
         return buildAclBody(c, {{"u\"],\"x\":[\""}, {}, {}}, "");
     },
     R"({"read":{"user":["u\"],\"x\":[\""],"groups":[]}})"},
};

class BrevBodyBuildersTest : public ::testing::TestWithParam<BodyCase>
{
};
} // namespace

TEST_P(BrevBodyBuildersTest, WritesTheExactText)
{
    BrevCoreConfig config;
    std::string text = GetParam().build(config);
    EXPECT_EQ(text, GetParam().expected);
    cJSON* pParsed = cJSON_Parse(text.c_str());
    EXPECT_NE(pParsed, nullptr) << "not JSON: " << text;
    cJSON_Delete(pParsed);
}

INSTANTIATE_TEST_SUITE_P(Bodies, BrevBodyBuildersTest, ::testing::ValuesIn(kBodies),
                         [](const ::testing::TestParamInfo<BodyCase>& info) { return info.param.name; });
