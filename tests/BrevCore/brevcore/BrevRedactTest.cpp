#include "BrevCore/brevcore/BrevRedact.h"

#include <gtest/gtest.h>

using BrevCoreLib::redactSecrets;

namespace
{
struct RedactCase
{
    const char* name;
    const char* input;
    const char* expected;
};

const RedactCase kCases[] = {
    {"NothingSecret", "curl perform for http://127.0.0.1:8080/v1/entities/LEAGUE/e1 returned: 0\n",
     "curl perform for http://127.0.0.1:8080/v1/entities/LEAGUE/e1 returned: 0\n"},
    {"EmailQueryValue", "GET /users/auth/email/token?email=a%2Bb%40c.es&operation_type=resetPassword",
     "GET /users/auth/email/token?email=<redacted>&operation_type=resetPassword"},
    {"TokenAndCodeParameters", "x?access_token=abc;sessionToken=def&validationCode=123&version=3",
     "x?access_token=<redacted>;sessionToken=<redacted>&validationCode=<redacted>&version=3"},
    {"JsonSecrets", R"({"sessionToken":"st1","userId":"u1","accessToken" : "t1","password":"p\"w","newPassword":"n"})",
     R"({"sessionToken":"<redacted>","userId":"u1","accessToken" : "<redacted>","password":"<redacted>","newPassword":"<redacted>"})"},
    {"JsonNestedAndInternal",
     R"({"authentication":{"internalToken":{"userId":"d1","internal":"secret"},"email":{"email":"x@y.es"}}})",
     R"({"authentication":{"internalToken":{"userId":"d1","internal":"<redacted>"},"email":{"email":"<redacted>"}}})"},
    {"JsonNumbersStay", R"({"code":44,"timeInMillisFrom1970":17})", R"({"code":44,"timeInMillisFrom1970":17})"},
    {"HeaderLines", "Vantari-Session-Token:st-1 Vantari-App-Id:abc",
     "Vantari-Session-Token:<redacted> Vantari-App-Id:abc"},
    {"LogFields", "_DoSendValidationCodeToEmail. JobID: 4 | email: ana@example.com | language: es",
     "_DoSendValidationCodeToEmail. JobID: 4 | email: <redacted> | language: es"},
    {"BareEmailAddress", "AuthType: email, AuthId: ana.garcia+1@example.co.uk.",
     "AuthType: email, AuthId: <redacted>."},
    {"AtSignWithoutDomainStays", "user@host and @ alone", "user@host and @ alone"},
    {"UnterminatedJsonString", R"({"password":"abc)", R"({"password":"<redacted>")"},
    {"UrlCredentialsKeepTheHost", "curl perform for https://ana:Pw1@api.example.com:8443/v1/users returned: 0",
     "curl perform for https://***@api.example.com:8443/v1/users returned: 0"},
    {"UrlUserOnly", "GET http://ana@127.0.0.1/v1?x=1", "GET http://***@127.0.0.1/v1?x=1"},
    {"UrlCredentialsWithAnAtSign", "https://ana%40b.es:p@ss@host.es/v1", "https://***@host.es/v1"},
    {"AtSignInThePathIsNoCredential", "https://host.es/v1/users/a@b.es", "https://host.es/v1/users/<redacted>"},
    {"TwoUrls", "from http://u:p@a.es/x to https://v:q@b.es", "from http://***@a.es/x to https://***@b.es"},
};

class BrevRedactTest : public ::testing::TestWithParam<RedactCase>
{
};
} // namespace

TEST_P(BrevRedactTest, Redacts)
{
    EXPECT_EQ(redactSecrets(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, BrevRedactTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RedactCase>& info) { return info.param.name; });
