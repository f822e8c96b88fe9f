#include "KeloFramework/classes/server/CKeloServerDummy.h"

#include "KeloFramework/classes/core/CKeloSecretDigest.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/KeloFramework/platform/linux/TestFiles.h"
#include "tests/support/TestSupport.h"

namespace
{
using KeloServer::CKeloServer;
using KeloServer::CKeloServerDummy;
using KeloServer::CUserInfo;
using SLoginInfo = CKeloServer::SLoginInfo;

const int kDone = CKeloLatentObject::STATE_DONE;
const int kFailed = CKeloLatentObject::STATE_FAILED;

class CKeloServerDummyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_home = TestSupport::ResetUserDataHome();
        CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
        // Few iterations keep the sanitizer build fast; the digest's own tests use the real counts.
        CKeloSecretDigest::SetIterations(3);
        Start();
    }
    void TearDown() override
    {
        Stop();
        CKeloPlatformPaths::SetBundleDir({});
        CKeloSecretDigest::SetIterations(CKeloSecretDigest::kDefaultIterations);
    }

    void Start()
    {
        m_pDefaults = CKeloUserDefaults_linux::Create();
        CKeloServer::SStartupInfo info;
        info.serverType = KeloServer::SERVER_TYPE_OFFLINE;
        ASSERT_TRUE(CKeloServer::Startup(info));
        Dummy()->SetUserDefaults(m_pDefaults.get());
        Server()->RegisterEntityType("mainData", false, false);
        Server()->RegisterEntityType("transaction", false, false);
        Settle();
    }
    void Stop()
    {
        CKeloServer::Shutdown();
        m_pDefaults.reset();
    }
    // A new server interface over a new user-defaults object reading the same file.
    void Restart()
    {
        Stop();
        Start();
    }

    CKeloServer* Server() { return CKeloServer::GetInstance(); }
    CKeloServerDummy* Dummy() { return static_cast<CKeloServerDummy*>(CKeloServer::GetInstance()); }

    void Settle()
    {
        for (int i = 0; i < 100 && Server()->HasPendingRequests(); ++i)
            Server()->Update();
    }
    template <typename Capture, typename Result> Capture& Run(Capture& capture, Result* pResult)
    {
        capture.Listen(pResult);
        Settle();
        return capture;
    }

    std::string CreateEntity(const char* szType, const char* szData)
    {
        TValueCapture<std::string> created;
        Run(created, Server()->CreateEntity(szType, szData, nullptr));
        EXPECT_TRUE(created.Done()) << szData;
        return created.value;
    }
    TValueCapture<std::string> GetEntity(const char* szType, const char* szID)
    {
        TValueCapture<std::string> get;
        Run(get, Server()->GetEntity(szType, szID));
        return get;
    }
    TValueCapture<SLoginInfo> Login(const char* szType, const char* szIdentifier, const char* szSecret)
    {
        TValueCapture<SLoginInfo> login;
        Run(login, Server()->Login({szType, szIdentifier, szSecret}));
        return login;
    }
    // The guest of a fresh device: created with an access token, then logged in with it.
    void CreateGuest()
    {
        TValueCapture<CUserInfo> created;
        Run(created, Server()->CreateUser({"internal", "device-1", "token-1"}));
        ASSERT_TRUE(created.Done());
        ASSERT_EQ(created.value.id, "8001");
        ASSERT_TRUE(Login("internal", "device-1", "token-1").Done());
    }
    std::string DefaultsFile() const
    {
        return TestFiles::ReadBytes(m_home / "KeloFootball" / CKeloUserDefaults_linux::kFileName);
    }

    std::filesystem::path m_home;
    std::unique_ptr<CKeloUserDefaults_linux> m_pDefaults;
};

TEST_F(CKeloServerDummyTest, IdsStartAt8001AndTheCounterIsKeptAtOnce)
{
    CreateGuest();
    EXPECT_EQ(m_pDefaults->GetString("nextEntityID", ""), "8001");
    EXPECT_EQ(CreateEntity("mainData", "{\"coins\":5}"), "8002");
    EXPECT_EQ(CreateEntity("mainData", "{\"id\":\"own\"}"), "own"); // keeps its id, takes no number
    EXPECT_EQ(CreateEntity("mainData", "{}"), "8003");
    EXPECT_EQ(m_pDefaults->GetString("nextEntityID", ""), "8003");
}

TEST_F(CKeloServerDummyTest, TheSecondInternalTokenIsTheUsersIdAndLogsInAfterARestart)
{
    CreateGuest();
    TValueCapture<std::string> token;
    Run(token, Server()->GetLoggedUserInternalToken2());
    ASSERT_TRUE(token.Done());
    EXPECT_EQ(token.value, "8001");
    Restart();
    EXPECT_TRUE(Login("internal2", token.value.c_str(), "token-1").Done());
}

TEST_F(CKeloServerDummyTest, UsersEntitiesAndTheCounterSurviveARestart)
{
    CreateGuest();
    CreateEntity("mainData", "{\"coins\":5}");
    Restart();

    TValueCapture<SLoginInfo> login = Login("internal", "device-1", "token-1");
    EXPECT_TRUE(login.Done());
    EXPECT_EQ(login.value.user.id, "8001");
    EXPECT_EQ(login.value.nLoginResult, 1);
    TValueCapture<std::string> get = GetEntity("mainData", "8002");
    EXPECT_TRUE(get.Done());
    EXPECT_EQ(get.value, "{\"coins\":5,\"entityType\":\"mainData\",\"id\":\"8002\"}");
    EXPECT_EQ(CreateEntity("mainData", "{}"), "8003");
}

TEST_F(CKeloServerDummyTest, AppConfigIsOpenBeforeLoginAndComesOnceFromTheBundle)
{
    TValueCapture<std::string> config = GetEntity("appConfig", "singleton");
    EXPECT_TRUE(config.Done());
    EXPECT_NE(config.value.find("\"content_versions\""), std::string::npos);
    EXPECT_TRUE(GetEntity("mainData", "8001").Failed(401));
    TValueCapture<std::string> create;
    EXPECT_TRUE(Run(create, Server()->CreateEntity("mainData", "{}", nullptr)).Failed(401));

    Restart();
    Restart();
    const std::string strStored = m_pDefaults->GetString("ENTITIESDB", "");
    EXPECT_EQ(strStored.find("\"appConfig\""), strStored.rfind("\"appConfig\"")); // one stored copy
    EXPECT_NE(strStored.find("\"appConfig\""), std::string::npos);
}

TEST_F(CKeloServerDummyTest, WithoutTheBundleFileThereIsNoAppConfig)
{
    Stop();
    TestSupport::ResetUserDataHome();
    CKeloPlatformPaths::SetBundleDir(TestSupport::MakeTempDir("nobundle"));
    Start();
    EXPECT_TRUE(GetEntity("appConfig", "singleton").Failed(404));
}

// --- Logins ---

struct SLoginCase
{
    const char* szName;
    const char* szType;
    const char* szIdentifier;
    const char* szSecret;
    int nState;
    int nLoginResult;
    const char* szLog; // null: nothing logged
};

const SLoginCase kLoginCases[] = {
    {"InternalToken", "internal", "device-1", "token-1", kDone, 1, nullptr},
    {"InternalWrongToken", "internal", "device-1", "token-2", kFailed, 4,
     "WARN: CKeloServerDummy::_DoLogin(): wrong secret: user [8001]"},
    {"InternalUnknownDevice", "internal", "device-9", "token-1", kFailed, 2, nullptr},
    {"EmailPassword", "email", "ana@example.org", "pw-1", kDone, 1, nullptr},
    {"EmailWrongPassword", "email", "ana@example.org", "token-1", kFailed, 4,
     "WARN: CKeloServerDummy::_DoLogin(): wrong secret: user [8001]"},
    {"EmailUnknown", "email", "bob@example.org", "pw-1", kFailed, 2, nullptr},
    // Offline the second internal token is the user's id, and its secret the internal one.
    {"SecondInternalToken", "internal2", "8001", "token-1", kDone, 1, nullptr},
    {"SecondInternalTokenWrongSecret", "internal2", "8001", "token-2", kFailed, 4,
     "WARN: CKeloServerDummy::_DoLogin(): wrong secret: user [8001]"},
    {"SecondInternalTokenUnknown", "internal2", "8009", "token-1", kFailed, 2, nullptr},
};

class CKeloServerDummyLoginTest : public CKeloServerDummyTest, public testing::WithParamInterface<SLoginCase>
{
};

TEST_P(CKeloServerDummyLoginTest, ALoginAfterARestartChecksItsSecret)
{
    CreateGuest();
    CResultCapture email;
    ASSERT_TRUE(Run(email, Server()->SetUserEmailAuth("ana@example.org", "pw-1", "")).Done());
    Restart();

    CLogCapture log;
    const SLoginCase& c = GetParam();
    TValueCapture<SLoginInfo> login = Login(c.szType, c.szIdentifier, c.szSecret);
    EXPECT_EQ(login.nState, c.nState);
    EXPECT_EQ(login.value.nLoginResult, c.nLoginResult);
    EXPECT_EQ(Server()->IsLoggedIn(), c.nState == kDone);
    EXPECT_EQ(login.value.user.id, c.nState == kDone ? "8001" : "");
    EXPECT_EQ(log.Lines(), c.szLog ? std::vector<std::string>{c.szLog} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, CKeloServerDummyLoginTest, testing::ValuesIn(kLoginCases),
                         [](const testing::TestParamInfo<SLoginCase>& info) { return info.param.szName; });

TEST_F(CKeloServerDummyTest, AUserStoredWithoutASecretTakesTheSecretOfItsNextLogin)
{
    m_pDefaults->SetString("USERS", "[{\"id\":\"8001\",\"authentication\":{\"internalToken\":{\"userId\":\"dev-old\"},"
                                    "\"email\":{\"email\":\"old@example.org\",\"userId\":\"old@example.org\"}}}]");
    ASSERT_TRUE(m_pDefaults->Synchronize());
    Restart();
    EXPECT_TRUE(Login("internal", "dev-old", "first-token").Done());
    EXPECT_TRUE(Login("internal", "dev-old", "other-token").Failed(0));
    EXPECT_TRUE(Login("email", "old@example.org", "first-pw").Done());
    EXPECT_EQ(Login("email", "old@example.org", "other-pw").value.nLoginResult, 4);
    EXPECT_NE(m_pDefaults->GetString("USERSECRETS", "").find("\"internal\":\"pbkdf2-sha256$3$"), std::string::npos);
}

// A device whose own copy of the account was lost makes a new guest beside the old one: each guest created without
// an identifier gets its user id as one, so each logs in as itself with its own secret.
TEST_F(CKeloServerDummyTest, GuestsCreatedWithoutAnIdentifierEachLogInAsThemselves)
{
    for (const char* szSecret : {"first-secret", "second-secret"})
    {
        TValueCapture<CUserInfo> created;
        Run(created, Server()->CreateUser({"internal", "", szSecret}));
        ASSERT_TRUE(created.Done());
        const std::string strInternal = created.value.authentications.at("internal").userId;
        EXPECT_EQ(strInternal, created.value.id);
        TValueCapture<SLoginInfo> login = Login("internal", strInternal.c_str(), szSecret);
        ASSERT_TRUE(login.Done()) << szSecret;
        EXPECT_EQ(login.value.user.id, created.value.id);
    }
    EXPECT_TRUE(Login("internal", "8001", "second-secret").Failed(0));
}

TEST_F(CKeloServerDummyTest, SecretsAreNeverKeptInClearNorLogged)
{
    CLogCapture log;
    TValueCapture<CUserInfo> created;
    Run(created, Server()->CreateUser({"internal", "device-1", "tok-SECRET-1"}));
    Login("internal", "device-1", "tok-SECRET-1");
    CResultCapture set;
    CResultCapture change;
    Run(set, Server()->SetUserEmailAuth("ana@example.org", "pw-SECRET-2", "code"));
    Run(change, Server()->ChangeUserEmailAuth("ana@example.org", "pw-SECRET-3", "pw-SECRET-2"));
    Login("internal", "device-1", "wrong-SECRET-4");
    ASSERT_TRUE(change.Done());

    const std::string strFile = DefaultsFile();
    ASSERT_FALSE(strFile.empty());
    for (const char* szSecret : {"tok-SECRET-1", "pw-SECRET-2", "pw-SECRET-3", "wrong-SECRET-4"})
        EXPECT_EQ(strFile.find(szSecret), std::string::npos) << szSecret;
    for (const std::string& line : log.Lines())
        for (const char* szPrivate : {"SECRET", "ana@example.org"})
            EXPECT_EQ(line.find(szPrivate), std::string::npos) << line;
}

TEST_F(CKeloServerDummyTest, TheEmailLoginSurvivesAChangeOfTheUserAndARestart)
{
    CreateGuest();
    CResultCapture email;
    Run(email, Server()->SetUserEmailAuth("ana@example.org", "pw-1", ""));
    TValueCapture<CUserInfo> info;
    Run(info, Server()->GetUserInfo("8001"));
    ASSERT_TRUE(info.Done());
    EXPECT_EQ(info.value.authentications.at("email").userId, "ana@example.org");

    CUserInfo changed = info.value;
    changed.fullName = "Ana";
    changed.custom["mainDataID"] = "8002";
    changed.authentications.erase("email"); // a copy that lost it does not take it away
    CResultCapture change;
    EXPECT_TRUE(Run(change, Server()->ChangeUser(changed)).Done());
    Restart();

    EXPECT_TRUE(Login("email", "ana@example.org", "pw-1").Done());
    TValueCapture<CUserInfo> reread;
    Run(reread, Server()->GetUserInfoByEmail("ana@example.org"));
    EXPECT_EQ(reread.value.fullName, "Ana");
    EXPECT_EQ(reread.value.custom.at("mainDataID"), "8002");
    EXPECT_EQ(reread.value.authentications.at("email").userId, "ana@example.org");
}

TEST_F(CKeloServerDummyTest, PasswordChangesNeedTheCurrentPasswordAndResetsTakeTheNewOne)
{
    CreateGuest();
    CResultCapture set;
    Run(set, Server()->SetUserEmailAuth("ana@example.org", "pw-1", ""));
    CResultCapture wrong;
    EXPECT_TRUE(Run(wrong, Server()->ChangeUserEmailAuth("ana@example.org", "pw-2", "nope")).Failed(401));
    CResultCapture right;
    Run(right, Server()->ChangeUserEmailAuth("ana@example.org", "pw-2", "pw-1"));
    EXPECT_TRUE(right.Done());
    EXPECT_EQ(right.nError, 200);
    EXPECT_EQ(Login("email", "ana@example.org", "pw-1").value.nLoginResult, 4);
    EXPECT_TRUE(Login("email", "ana@example.org", "pw-2").Done());

    CResultCapture reset;
    CResultCapture unknown;
    EXPECT_TRUE(Run(reset, Server()->ResetPassword("ana@example.org", "pw-3", "code")).Done());
    EXPECT_TRUE(Run(unknown, Server()->ResetPassword("bob@example.org", "pw-3", "code")).Failed(404));
    EXPECT_TRUE(Login("email", "ana@example.org", "pw-3").Done());
}

// A new internal login replaces the device's identifier as well as its token, across a restart; another user's
// login is refused and changes nothing.
TEST_F(CKeloServerDummyTest, ANewInternalLoginTakesTheIdentifierAndTheToken)
{
    CreateGuest();
    CResultCapture change;
    EXPECT_TRUE(Run(change, Server()->ChangeUserInternalToken("new-token", "chosen-login")).Done());
    Restart();
    TValueCapture<SLoginInfo> login = Login("internal", "chosen-login", "new-token");
    ASSERT_TRUE(login.Done());
    EXPECT_EQ(login.value.user.id, "8001");
    EXPECT_FALSE(Login("internal", "chosen-login", "token-1").Done());

    TValueCapture<CUserInfo> other;
    Run(other, Server()->CreateUser({"internal", "device-2", "token-2"}));
    ASSERT_TRUE(Login("internal", "device-2", "token-2").Done());
    CResultCapture taken;
    EXPECT_TRUE(Run(taken, Server()->ChangeUserInternalToken("other-token", "chosen-login")).Failed(403));
    EXPECT_TRUE(Login("internal", "device-2", "token-2").Done());
    EXPECT_TRUE(Login("internal", "chosen-login", "new-token").Done());
}

// --- Entities ---

TEST_F(CKeloServerDummyTest, TransactionsAreFoundByProviderAndId)
{
    CreateGuest();
    const char* const kFirst = "{\"provider\":1,\"transactionId\":\"t1\"}";
    const char* const kSecond = "{\"provider\":1,\"transactionId\":\"t1\",\"n\":2}";
    CreateEntity("transaction", kFirst);
    CreateEntity("transaction", kSecond);
    CreateEntity("transaction", "{\"provider\":2,\"transactionId\":\"t1\"}");

    const struct
    {
        const char* szType;
        const char* szQuery;
        int nState;
        int nError;
        std::string strValue;
    } cases[] = {
        {"transaction", "{\"provider\":1,\"transactionId\":\"t1\"}", kDone, 0,
         std::string("[") + kFirst + "," + kSecond + "]"},
        {"transaction", "{\"provider\":3,\"transactionId\":\"t1\"}", kFailed, 404, "[]"},
        {"transaction", "{\"provider\":1,\"transactionId\":5}", kFailed, 400, ""},
        {"mainData", "{}", kFailed, 404, ""},
    };
    for (const auto& c : cases)
    {
        TValueCapture<std::string> found;
        Run(found, Server()->FindEntities(c.szType, c.szQuery, -1, -1, "", ""));
        EXPECT_EQ(found.nState, c.nState) << c.szQuery;
        EXPECT_EQ(found.nState == kFailed ? found.nError : 0, c.nError) << c.szQuery;
        EXPECT_EQ(found.value, c.strValue) << c.szQuery;
    }
}

TEST_F(CKeloServerDummyTest, EntitiesWithTheSameIdAreReachedFirstComeFirst)
{
    CreateGuest();
    CreateEntity("mainData", "{\"id\":\"dup\",\"n\":1}");
    CreateEntity("mainData", "{\"id\":\"dup\",\"n\":2}");
    TValueCapture<std::string> change;
    Run(change, Server()->ChangeEntity("mainData", "dup", "{\"id\":\"dup\",\"n\":3}"));
    EXPECT_TRUE(change.Done());
    EXPECT_EQ(GetEntity("mainData", "dup").value, "{\"id\":\"dup\",\"n\":3}");
    CResultCapture deleted;
    EXPECT_TRUE(Run(deleted, Server()->DeleteEntity("mainData", "dup", nullptr)).Done());
    EXPECT_EQ(GetEntity("mainData", "dup").value, "{\"id\":\"dup\",\"n\":2}");
}

TEST_F(CKeloServerDummyTest, ABunchDeleteRemovesWhatExistsAndFailsWhenSomethingWasMissing)
{
    CreateGuest();
    for (const char* szData : {"{\"id\":\"a\"}", "{\"id\":\"b\"}", "{\"id\":\"c\"}"})
        CreateEntity("mainData", szData);
    CResultCapture all;
    CResultCapture partly;
    EXPECT_TRUE(Run(all, Server()->DeleteEntityBunch("mainData", {"a", "b"})).Done());
    EXPECT_TRUE(Run(partly, Server()->DeleteEntityBunch("mainData", {"c", "zz"})).Failed(404));
    for (const char* szID : {"a", "b", "c"})
        EXPECT_TRUE(GetEntity("mainData", szID).Failed(404)) << szID;
}

TEST_F(CKeloServerDummyTest, EntityDataMustBeAnObjectWithATextId)
{
    CreateGuest();
    CLogCapture log;
    for (const char* szData : {"[1,2]", "{\"id\":7}", "not json"})
    {
        TValueCapture<std::string> created;
        EXPECT_TRUE(Run(created, Server()->CreateEntity("mainData", szData, nullptr)).Failed(400)) << szData;
    }
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains(
        "ERROR: CKeloServerDummy::_DoCreateEntity(): not an entity object with a text id: type [mainData]"));
}

TEST_F(CKeloServerDummyTest, ResetAllUsersEmptiesUsersAndRemovesTheEntities)
{
    CreateGuest();
    CreateEntity("mainData", "{}");
    CResultCapture reset;
    EXPECT_TRUE(Run(reset, Server()->ResetAllUsers()).Done());
    EXPECT_EQ(m_pDefaults->GetString("USERS", ""), "[]");
    EXPECT_FALSE(m_pDefaults->HasKey("ENTITIESDB"));
    EXPECT_FALSE(m_pDefaults->HasKey("USERSECRETS"));
    EXPECT_EQ(Login("internal", "device-1", "token-1").value.nLoginResult, 2);
}

TEST_F(CKeloServerDummyTest, UnreadableStoredStateStartsEmptyWithoutAMessage)
{
    m_pDefaults->SetString("USERS", "not json");
    m_pDefaults->SetString("ENTITIESDB", "{\"not\":\"an array\"}");
    ASSERT_TRUE(m_pDefaults->Synchronize());
    Stop();
    CLogCapture log;
    Start();
    EXPECT_TRUE(log.Lines().empty() || log.Lines() == std::vector<std::string>{"INFO: --- CKeloServer::Startup  ---"});
    EXPECT_EQ(Login("internal", "device-1", "token-1").value.nLoginResult, 2);
}

namespace
{
// The user defaults the back end writes through, counting how often it asks for a write.
class CCountingDefaults : public CKeloUserDefaults
{
public:
    explicit CCountingDefaults(CKeloUserDefaults* pInner) : m_pInner(pInner) { m_bInitialized = true; }
    bool Synchronize() override
    {
        ++nWrites;
        return m_pInner->Synchronize();
    }
    void SetString(const char* szKey, const char* szValue) override
    {
        ++sets[szKey];
        m_pInner->SetString(szKey, szValue);
    }
    void SetBool(const char* szKey, bool bValue) override { m_pInner->SetBool(szKey, bValue); }
    void SetInt(const char* szKey, int32_t nValue) override { m_pInner->SetInt(szKey, nValue); }
    void SetUInt(const char* szKey, uint32_t uValue) override { m_pInner->SetUInt(szKey, uValue); }
    std::string GetString(const char* szKey, const char* szDefault) const override
    {
        return m_pInner->GetString(szKey, szDefault);
    }
    bool GetBool(const char* szKey, bool bDefault) const override { return m_pInner->GetBool(szKey, bDefault); }
    int32_t GetInt(const char* szKey, int32_t nDefault) const override { return m_pInner->GetInt(szKey, nDefault); }
    uint32_t GetUInt(const char* szKey, uint32_t uDefault) const override { return m_pInner->GetUInt(szKey, uDefault); }
    bool HasKey(const char* szKey) const override { return m_pInner->HasKey(szKey); }
    void Remove(const char* szKey) override { m_pInner->Remove(szKey); }
    void RemoveWithPrefix(const char* szPrefix) override { m_pInner->RemoveWithPrefix(szPrefix); }
    void RemoveAll() override { m_pInner->RemoveAll(); }

    int nWrites = 0;
    // How often each key was set.
    std::map<std::string, int> sets;

private:
    CKeloUserDefaults* m_pInner;
};
} // namespace

// A step's changes (a new user takes an id, a secret and its record at once) go out in one write at the end of
// that step, and the file holds them then; a flush of many queued requests writes once, when it ends.
TEST_F(CKeloServerDummyTest, EachStepWritesItsChangesOnceAndAFlushOnceAtItsEnd)
{
    CCountingDefaults counting(m_pDefaults.get());
    Dummy()->SetUserDefaults(&counting);
    TValueCapture<CUserInfo> created;
    created.Listen(Server()->CreateUser({"internal", "device-1", "token-1"}));
    for (int i = 0; i < 100 && Server()->HasPendingRequests(); ++i)
    {
        const int nBefore = counting.nWrites;
        Server()->Update();
        EXPECT_LE(counting.nWrites - nBefore, 1) << "step " << i;
    }
    ASSERT_TRUE(created.Done());
    EXPECT_NE(std::string::npos, DefaultsFile().find("8001"));
    ASSERT_TRUE(Login("internal", "device-1", "token-1").Done());

    const char* const kMarkers[] = {"first-marker", "second-marker", "third-marker"};
    std::vector<std::unique_ptr<CResultCapture>> creates;
    for (const char* szMarker : kMarkers)
    {
        creates.push_back(std::make_unique<CResultCapture>());
        const std::string strData = std::string("{\"note\":\"") + szMarker + "\"}";
        creates.back()->Listen(Server()->CreateEntity("mainData", strData.c_str(), nullptr));
    }
    counting.nWrites = 0;
    EXPECT_FALSE(Server()->FlushQueues());
    EXPECT_EQ(1, counting.nWrites);
    const std::string strFile = DefaultsFile();
    for (size_t i = 0; i < creates.size(); ++i)
    {
        EXPECT_TRUE(creates[i]->Done()) << kMarkers[i];
        EXPECT_NE(std::string::npos, strFile.find(kMarkers[i])) << kMarkers[i];
    }
    Dummy()->SetUserDefaults(m_pDefaults.get());
}

// The users are copied into the user defaults once per step that changed them, when the step's changes are saved,
// and not at all for a step that changed only entities; the file then holds the new user.
TEST_F(CKeloServerDummyTest, AStepCopiesItsChangedUsersIntoTheDefaultsOnce)
{
    CCountingDefaults counting(m_pDefaults.get());
    Dummy()->SetUserDefaults(&counting);
    counting.sets.clear();
    TValueCapture<CUserInfo> created;
    created.Listen(Server()->CreateUser({"internal", "device-1", "token-1"}));
    Settle();
    ASSERT_TRUE(created.Done());
    EXPECT_EQ(counting.sets[CKeloServerDummy::kUsersKey], 1);
    EXPECT_NE(std::string::npos, DefaultsFile().find(created.value.id));

    ASSERT_TRUE(Login("internal", "device-1", "token-1").Done());
    counting.sets.clear();
    CResultCapture create;
    create.Listen(Server()->CreateEntity("mainData", R"({"note":"entity only"})", nullptr));
    Settle();
    EXPECT_TRUE(create.Done());
    EXPECT_EQ(counting.sets[CKeloServerDummy::kUsersKey], 0);
    EXPECT_NE(std::string::npos, DefaultsFile().find("entity only"));
    Dummy()->SetUserDefaults(m_pDefaults.get());
}

TEST_F(CKeloServerDummyTest, ShutdownFailsWhatNobodyLoggedInCouldFlush)
{
    CResultCapture create;
    create.Listen(Server()->CreateEntity("mainData", "{}", nullptr));
    CKeloServer::Shutdown();
    EXPECT_TRUE(create.Failed(-1));
    Start();
}

// --- Every operation gets an answer ---

struct SAnswerCase
{
    const char* szName;
    bool bLoggedIn;
    std::function<CKeloLatentResult*(CKeloServer&)> issue;
    int nState;
    int nError; // of a failure, or of a status result
};

const SAnswerCase kAnswerCases[] = {
    {"Permissions", true, [](CKeloServer& s) { return s.SetEntityPermissions("mainData", "e1", nullptr, nullptr); },
     kDone, 0},
    {"PermissionsMissing", true,
     [](CKeloServer& s) { return s.SetEntityPermissions("mainData", "zz", nullptr, nullptr); }, kFailed, 404},
    {"Message", true, [](CKeloServer& s) { return s.SendMessage("8005", "{}", 10); }, kFailed, 0},
    {"InternalToken", true, [](CKeloServer& s) { return s.ChangeUserInternalToken("token-2", "device-1"); }, kDone,
     200},
    {"Count", true, [](CKeloServer& s) { return s.CountEntities("mainData", "{}"); }, kDone, 0},
    {"File", true, [](CKeloServer& s) { return s.GetFile("http://files/a.json"); }, kDone, 0},
    {"BeginBatch", true, [](CKeloServer& s) { return s.BeginBatch(); }, kDone, 0},
    {"CommitBatch", true, [](CKeloServer& s) { return s.CommitBatch(); }, kDone, 0},
    {"Session", true, [](CKeloServer& s) { return s.ValidateSessionToken(); }, kDone, 0},
    {"Token2", true, [](CKeloServer& s) { return s.GetLoggedUserInternalToken2(); }, kDone, 0},
    {"ValidationCode", true, [](CKeloServer& s) { return s.SendValidationCodeToEmail("a@b.c", 0, "t", "es"); }, kDone,
     0},
    {"ResetUser", true, [](CKeloServer& s) { return s.ResetUser(); }, kDone, 0},
    {"Sync", true, [](CKeloServer& s) { return s.SynchronizeTimestamp(60); }, kDone, 0},
    {"UnknownFullName", true, [](CKeloServer& s) { return s.GetUserInfoByFullName("Nobody"); }, kFailed, 0},
    {"LoggedUserEntity", true, [](CKeloServer& s) { return s.DeleteLoggedUserEntity(); }, kFailed, 404},
    {"ChangeUserLoggedOut", false, [](CKeloServer& s) { return s.ChangeUser(CUserInfo()); }, kFailed, 0},
    {"ChangeLoggedOut", false, [](CKeloServer& s) { return s.ChangeEntity("mainData", "e1", "{}"); }, kFailed, 401},
    {"DeleteLoggedOut", false, [](CKeloServer& s) { return s.DeleteEntity("mainData", "e1", nullptr); }, kFailed, 401},
    {"FindLoggedOut", false, [](CKeloServer& s) { return s.FindEntities("transaction", "{}", -1, -1, "", ""); },
     kFailed, 401},
    {"PermissionsLoggedOut", false,
     [](CKeloServer& s) { return s.SetEntityPermissions("mainData", "e1", nullptr, nullptr); }, kFailed, 401},
    {"BunchLoggedOut", false, [](CKeloServer& s) { return s.DeleteEntityBunch("mainData", {"e1"}); }, kFailed, 401},
    {"InternalTokenLoggedOut", false, [](CKeloServer& s) { return s.ChangeUserInternalToken("t", "d"); }, kFailed, 401},
};

class CKeloServerDummyAnswerTest : public CKeloServerDummyTest, public testing::WithParamInterface<SAnswerCase>
{
};

TEST_P(CKeloServerDummyAnswerTest, TheOperationCompletes)
{
    CreateGuest();
    CreateEntity("mainData", "{\"id\":\"e1\"}");
    const SAnswerCase& c = GetParam();
    if (!c.bLoggedIn)
        Server()->Logout(false);
    CResultCapture result;
    Run(result, c.issue(*Server()));
    EXPECT_EQ(result.nCalls, 1);
    EXPECT_EQ(result.nState, c.nState);
    EXPECT_EQ(result.nError, c.nError);
    EXPECT_FALSE(Server()->HasPendingRequests());
}

INSTANTIATE_TEST_SUITE_P(Operations, CKeloServerDummyAnswerTest, testing::ValuesIn(kAnswerCases),
                         [](const testing::TestParamInfo<SAnswerCase>& info) { return info.param.szName; });
} // namespace

namespace
{
// A listener that throws, as the game's fatal-error handler does when its popup is accepted.
class CThrowingListener : public CResultCapture
{
protected:
    void OnComplete(CKeloLatentResult* pResult) override
    {
        CResultCapture::OnComplete(pResult);
        throw std::runtime_error("listener failed");
    }
};
} // namespace

// The update that ran the listener ends: the answered operation is freed (the sanitizer build sees a leak
// otherwise), and the server still takes, answers and flushes requests afterwards.
TEST_F(CKeloServerDummyTest, AListenerThatThrowsLeavesTheServerUsable)
{
    CreateGuest();
    CThrowingListener thrower;
    thrower.Listen(Server()->ChangeUser(*Server()->GetLoggedUser()));
    bool bThrown = false;
    for (int i = 0; i < 100 && !bThrown && Server()->HasPendingRequests(); ++i)
    {
        try
        {
            Server()->Update();
        }
        catch (const std::runtime_error&)
        {
            bThrown = true;
        }
    }
    ASSERT_TRUE(bThrown);
    EXPECT_TRUE(thrower.Done());
    CResultCapture change;
    change.Listen(Server()->ChangeUser(*Server()->GetLoggedUser()));
    EXPECT_FALSE(Server()->FlushQueues(5000));
    EXPECT_TRUE(change.Done());
}
