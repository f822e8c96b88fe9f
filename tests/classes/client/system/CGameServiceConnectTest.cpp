/*
 * Checks how the game service logs a player in, against a scripted server that records the calls
 * it gets. A test fills the store, starts the service, sets the credentials and calls Connect; the
 * capture tells whether it ended as done or with an error code. The script must be set before
 * Connect, because most answers arrive while Connect is still running. Further tests cover the
 * secrets sent, a changed back end, overlapping connects, clearing the user cache and the version
 * check.
 */
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "classes/client/system/CGameService.h"

#include <gtest/gtest.h>

#include <regex>

#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/classes/client/system/GameServiceTestSupport.h"

namespace
{
using A = CScriptedLoginServer::EAnswer;

// The first three become the service's credentials, while the last two go into the store as left
// by an earlier login.
struct SStored
{
    const char* type;
    const char* id;
    const char* secret;
    const char* lastGoodID;
    const char* sessionToken;
};

struct SConnectCase
{
    const char* name;
    SStored stored;
    CScriptedLoginServer::SScript script;
    // The server calls expected, in order and separated by spaces, so a missing or extra call
    // fails the case.
    const char* calls;
    int error; // -1: done
    // Expected both in the service's credentials and in the store, after failures too.
    const char* finalType;
    const char* finalID;
};

// A short name for the function that builds a script. Going by the cases, the first two arguments
// answer create and login, the number goes with the login answer, the flag tells whether the
// stored session is still active, and the last two answer the user info and the second token.
constexpr auto Script = &CScriptedLoginServer::SScript::Of;

// Defined before the table because the table copies it; within one file, such constants are
// initialised in the order they are written.
const CScriptedLoginServer::SScript kAllGood = Script(A::kDone, A::kDone, 1, A::kDone, true, A::kDone, A::kDone);

// A stored session is validated only if the identifier equals the last good one: dev-9 against
// dev-1 logs in afresh even with a token. An internal login ends by fetching a second token and
// becomes internal2 with tok2, while an internal2 login stops after the info. Login code 3 means
// an unknown user: an internal one is created and tried again, internal2 fails with 4 and an email
// with 1. After a failure the last good credentials return, or empty ones if there were none.
const SConnectCase kConnectCases[] = {
    {"FirstRunCreatesAnInternalUser",
     {"internal", "", "", "", ""},
     kAllGood,
     "create login info token2",
     -1,
     "internal2",
     "tok2"},
    {"StoredSessionIsRestoredWithoutLogin",
     {"internal2", "tok2", "", "tok2", "sess"},
     kAllGood,
     "validate info",
     -1,
     "internal2",
     "tok2"},
    {"InactiveSessionFallsBackToLogin",
     {"internal2", "tok2", "", "tok2", "sess"},
     Script(A::kDone, A::kDone, 1, A::kDone, false, A::kDone, A::kDone),
     "validate login info",
     -1,
     "internal2",
     "tok2"},
    {"SameAccountWithoutTokenLogsIn",
     {"internal2", "tok2", "", "tok2", ""},
     kAllGood,
     "login info",
     -1,
     "internal2",
     "tok2"},
    {"OtherAccountLogsInAfresh",
     {"internal", "dev-9", "", "dev-1", "sess"},
     kAllGood,
     "login info token2",
     -1,
     "internal2",
     "tok2"},
    {"CreateFailsWithZero",
     {"internal", "", "", "", ""},
     Script(A::kFailed, A::kDone, 1, A::kDone, true, A::kDone, A::kDone),
     "create",
     0,
     "",
     ""},
    {"LoginRefusedFailsWithOne",
     {"internal", "dev-9", "s", "dev-1", ""},
     Script(A::kDone, A::kFailed, 4, A::kDone, true, A::kDone, A::kDone),
     "login",
     1,
     "internal2",
     "dev-1"},
    {"UnknownEmailFailsWithOne",
     {"email", "a@b.c", "s", "", ""},
     Script(A::kDone, A::kFailed, 3, A::kDone, true, A::kDone, A::kDone),
     "login",
     1,
     "",
     ""},
    // The user created on the server keeps its credentials, so the next start logs in as it.
    {"UnknownInternalUserIsCreated",
     {"internal", "dev-9", "s", "", ""},
     Script(A::kDone, A::kFailed, 3, A::kDone, true, A::kDone, A::kDone),
     "login create login",
     1,
     "internal",
     "dev-1"},
    {"UnknownInternal2FailsWithFour",
     {"internal2", "tok9", "s", "", ""},
     Script(A::kDone, A::kFailed, 3, A::kDone, true, A::kDone, A::kDone),
     "login",
     4,
     "",
     ""},
    {"UserInfoFailsWithTwo",
     {"internal", "dev-9", "s", "", ""},
     Script(A::kDone, A::kDone, 1, A::kDone, true, A::kFailed, A::kDone),
     "login info",
     2,
     "",
     ""},
    {"SecondTokenFailsWithThree",
     {"internal", "dev-9", "s", "", ""},
     Script(A::kDone, A::kDone, 1, A::kDone, true, A::kDone, A::kFailed),
     "login info token2",
     3,
     "",
     ""},
};

class CGameServiceConnectTest : public CGameServiceTestBase, public ::testing::WithParamInterface<SConnectCase>
{
};

TEST_P(CGameServiceConnectTest, EndsInOneCompletionWithTheLastGoodCredentialsOnFailure)
{
    const SConnectCase& c = GetParam();
    m_script = c.script;
    Store("authIDSuccess", c.stored.lastGoodID);
    // A type is stored only together with an identifier, so the last good pair is either complete
    // or empty.
    Store("authTypeSuccess", *c.stored.lastGoodID ? "internal2" : "");
    Store("sessionToken", c.stored.sessionToken);
    Store("lastUserID", "u1");
    ASSERT_TRUE(StartService());
    // Set after the start, so the case's credentials and not the stored ones are used by Connect.
    m_service.SetCredentials({c.stored.type, c.stored.id, c.stored.secret});
    CResultCapture connect;
    connect.Listen(m_service.Connect());
    EXPECT_EQ(Server().Calls(), c.calls);
    if (c.error < 0)
        EXPECT_TRUE(connect.Done());
    else
        EXPECT_TRUE(connect.Failed(c.error));
    EXPECT_EQ(m_service.GetCredentials().strType, c.finalType);
    EXPECT_EQ(m_service.GetCredentials().strIdentifier, c.finalID);
    EXPECT_EQ(Stored("authType"), c.finalType);
    EXPECT_EQ(Stored("authID"), c.finalID);
    if (c.error < 0)
    {
        // A success also becomes the new last good login, to which a later failure returns.
        EXPECT_EQ(Stored("authIDSuccess"), c.finalID);
        EXPECT_EQ(Stored("lastUserID"), "u1");
        // Holds for cases that began without a token too, so the login must have stored the one it
        // received.
        EXPECT_EQ(Stored("sessionToken"), "sess");
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, CGameServiceConnectTest, ::testing::ValuesIn(kConnectCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CGameServiceLoginTest : public CGameServiceTestBase
{
};

TEST_F(CGameServiceLoginTest, ANewInternalUsersSecretIsRandomHexAndNeverThePreset)
{
    ASSERT_TRUE(StartService());
    // The secret given here must not reach the server, because an empty identifier makes the
    // service create a new user with a secret of its own.
    m_service.SetCredentials({"internal", "", "preset-token-for-tests"});
    CResultCapture connect;
    connect.Listen(m_service.Connect());
    ASSERT_TRUE(connect.Done());
    // Guards the two entries read below: the create comes first, the login second.
    ASSERT_GE(Server().Sent().size(), 2u);
    const std::string strSecret = Server().Sent()[0].strSecret;
    // The secret is exactly 32 lower-case hexadecimal digits.
    EXPECT_TRUE(std::regex_match(strSecret, std::regex("[0-9a-f]{32}"))) << strSecret;
    // The created user's internal id is taken, and the login uses the same secret.
    EXPECT_EQ(Server().Sent()[1].strIdentifier, "dev-1");
    EXPECT_EQ(Server().Sent()[1].strSecret, strSecret);
    // Two calls in a row must differ, so the secret cannot be a fixed value.
    EXPECT_NE(CGameService::MakeInternalSecret(), CGameService::MakeInternalSecret());
}

TEST_F(CGameServiceLoginTest, AFailedValidationLogsInWithThePresetWhenNoSecretIsKept)
{
    // Here the validation call itself fails, unlike the table's case where it answers that the
    // session is inactive. Both fall back to a login.
    m_script.validate = A::kFailed;
    Store("authIDSuccess", "dev-1");
    Store("sessionToken", "sess");
    ASSERT_TRUE(StartService());
    // With no secret in the credentials, the login has to send the preset one.
    m_service.SetCredentials({"internal", "dev-1", ""});
    CResultCapture connect;
    connect.Listen(m_service.Connect());
    EXPECT_EQ(Server().Calls(), "validate login info token2");
    ASSERT_FALSE(Server().Sent().empty());
    EXPECT_EQ(Server().Sent()[0].strSecret, "preset-token-for-tests");
}

TEST_F(CGameServiceLoginTest, AChangedBackEndResetsTheStoredLoginButKeepsTheCredentialKeys)
{
    // The stored back end differs from the one the service starts with, so StartService drops the
    // old login's data.
    Store("serverAppID", "another-app");
    Store("authType", "internal2");
    Store("authID", "tok2");
    Store("lastUserID", "u7");
    Store("mainData", "{}");
    ASSERT_TRUE(StartService());
    EXPECT_EQ(Stored("lastUserID"), "");
    EXPECT_EQ(Stored("mainData"), "");
    EXPECT_EQ(Stored("authID"), "tok2");
    // The credential keys stay in the store, but the service does not take them up as its current
    // credentials.
    EXPECT_EQ(m_service.GetCredentials().strIdentifier, "");
}

TEST_F(CGameServiceLoginTest, ASecondConnectWhilePendingIsAnsweredWithTheSharedFailure)
{
    // The validation stays open until the test completes it, which keeps the first Connect
    // pending.
    m_script.validate = A::kLater;
    Store("authIDSuccess", "tok2");
    Store("sessionToken", "sess");
    ASSERT_TRUE(StartService());
    m_service.SetCredentials({"internal2", "tok2", ""});
    CResultCapture first;
    first.Listen(m_service.Connect());
    CResultCapture second;
    second.Listen(m_service.Connect());
    // Here -1 is a real error code given to the second caller at once, not the mark for success
    // used in the table.
    EXPECT_TRUE(second.Failed(-1));
    // The refused second call must not end the first one or start another login, so the list of
    // calls below holds one validation.
    EXPECT_EQ(first.nCalls, 0);
    Server().Validation().Complete(true, true, 0);
    EXPECT_TRUE(first.Done());
    EXPECT_EQ(Server().Calls(), "validate info");
}

TEST_F(CGameServiceLoginTest, AnEmptySecondTokenFailsWithThreeAndIsNotStored)
{
    // The server answers with success but with an empty token, which counts as a failed second
    // token.
    m_script.token2Value = "";
    ASSERT_TRUE(StartService());
    m_service.SetCredentials({"internal", "dev-1", "s"});
    CResultCapture connect;
    connect.Listen(m_service.Connect());
    EXPECT_TRUE(connect.Failed(3));
    EXPECT_EQ(Stored("authType"), "");
}

TEST_F(CGameServiceLoginTest, TheUserCacheIsClearedKeyByKey)
{
    ASSERT_TRUE(StartService());
    for (const char* szKey : {"sessionToken", "mainData", "inbox", "readEmails", "rankingJson", "duelReports"})
        Store(szKey, "x");
    Store("pendingNewCards", "[1]");
    m_service.ClearUserCache();
    CKeloKeyValueStore* pStore = m_service.GetKeyValueStore();
    for (const char* szKey : {"sessionToken", "mainData", "inbox", "readEmails", "rankingJson", "duelReports"})
        EXPECT_EQ(pStore->GetString(szKey, "<none>"), "") << szKey;
    // The defaults passed here and below differ from the expected values, so a key that was never
    // written fails the test.
    EXPECT_EQ(pStore->GetInt("posRanking", 0), -1);
    EXPECT_TRUE(pStore->GetBool("forceAgeVerification", false));
    EXPECT_EQ(pStore->GetInt("lastDuelReportsCheckedTS", 5), 0);
    // Unlike the others, this key must be gone altogether.
    EXPECT_FALSE(pStore->HasKey("pendingNewCards"));
}

struct SVersionCase
{
    const char* name;
    int build;
    int min;
    int cur;
    int status;
};

// Build 95 lies between 90 and 100, so a newer version exists (1). Build 80 is below both, and the
// required update (2) wins over the newer version. With a current version of 90 under a minimum of
// 100 the answer is 3, even for build 200.
const SVersionCase kVersionCases[] = {
    {"UpToDate", 100, 90, 100, 0},      {"NewerExists", 95, 90, 100, 1},
    {"UpdateRequired", 80, 90, 100, 2}, {"BlockedWhenCurBelowMin", 200, 100, 90, 3},
    {"NewerThanBoth", 120, 90, 100, 0},
};

class CGameServiceVersionTest : public ::testing::TestWithParam<SVersionCase>
{
};

TEST_P(CGameServiceVersionTest, StatusFollowsTheBuildAndTheConfiguredVersions)
{
    CGlobalConfig config;
    config.m_localConfig.build_version = GetParam().build;
    config.m_appConfig.client_versions.min_build_version = GetParam().min;
    config.m_appConfig.client_versions.cur_build_version = GetParam().cur;
    // The instance points at a local object, so it is taken away before the test returns. The
    // check in between is an EXPECT, which does not leave early.
    CGlobalConfig::SetInstance(&config);
    EXPECT_EQ(CGameService::GetVersionStatus(), GetParam().status);
    CGlobalConfig::SetInstance(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Versions, CGameServiceVersionTest, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CGameServiceFormatTest, VersionIsMajorMinorPatch)
{
    // Each part is printed as a whole number without padding, so 10 keeps both digits and 3 stays
    // a single one.
    EXPECT_EQ(CGameService::FormatVersion({2, 10, 3}), "2.10.3");
}
} // namespace
