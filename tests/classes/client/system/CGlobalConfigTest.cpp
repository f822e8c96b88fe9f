/*
 * Checks how the configuration is put together from two bundle files, the stored device settings
 * and the application config record, and what is kept when a source is absent, malformed or of the
 * wrong type. One fixture writes a temporary bundle and uses an in-memory store; the record tests
 * feed JSON straight into LoadFromSnapshot(). The offline fixture loads the shipped bundle through
 * a started offline server, whose answers arrive while Update() is being called. Log lines count
 * as results in the table tests: a case that expects none requires a silent log. The last test
 * covers the registered instance and its withdrawal on destruction.
 */
#include "classes/client/system/CGlobalConfig.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloSecretDigest.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/server/CKeloServerDummy.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloUserDefaults_linux.h"
#include "classes/client/system/CServersConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/MemoryKeyValueStore.h"
#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/support/TestSupport.h"

namespace
{
using SGameSettings = CGlobalConfig::SGameSettings;

// The batch size 7 is looked for after Init() as the sign that this file was read.
const char kEnvironment[] =
    R"({"appName":"Kelo","appID":"app-1","serverURL":"https://x.example","serverMaxBatchSize":7})";

void WriteFile(const std::filesystem::path& path, const std::string& strText)
{
    // An ofstream does not create directories, and "common" does not exist yet in a fresh
    // temporary bundle.
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the caller goes on to Init().
    std::ofstream(path, std::ios::binary) << strText;
}

// A bundle of its own holding the two configuration files, and an in-memory "GameData.dat".
class CGlobalConfigTest : public testing::Test
{
protected:
    CGlobalConfigTest() : m_store(m_disk)
    {
        m_bundle = TestSupport::MakeTempDir("config");
        CKeloPlatformPaths::SetBundleDir(m_bundle);
        // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(m_store.Load("GameData.dat"));
        m_config.SetKeyValueStore(&m_store);
    }
    // The bundle directory is global, so it is put back for the tests that follow.
    ~CGlobalConfigTest() override { CKeloPlatformPaths::SetBundleDir({}); }

    // An empty text means that the file is not written, which is how a missing file is staged. A
    // file from an earlier call is left as it is.
    void WriteBundle(const std::string& strConfig, const std::string& strEnvironment = kEnvironment)
    {
        if (!strConfig.empty())
            WriteFile(m_bundle / "common/config.json", strConfig);
        if (!strEnvironment.empty())
            WriteFile(m_bundle / "common/environment.PRO.json", strEnvironment);
    }

    // Declared before m_store, which is built on it, so the disk exists first and is destroyed
    // last.
    SDisk m_disk;
    CMemoryStore m_store;
    std::filesystem::path m_bundle;
    CGlobalConfig m_config;
};

struct SLocalCase
{
    const char* szName;
    const char* szConfig;
    const char* szStored; // the stored "device_settings" text
    const char* szVersion;
    // -1 when no source sets a language.
    int nLanguage;
    bool bMusic;
    bool bEffects;
    const char* szLog; // an expected log line, or null
};

// Missing version fields count as 0, so "3.1" reads as 3.1.0. Each field takes its leading digits
// and a fourth is dropped, so "2x.07.9b.4" gives 2.7.9. Accepted sections apply in file order:
// language goes from 1 to 3, and the "android" 9 is passed over. A stored object replaces the
// file's device settings as a whole: in StoredTextIsMergedOnItsOwn the file turns audio_fx off,
// yet it ends true. Stored text that is not an object is logged and the file's values stand.
const SLocalCase kLocalCases[] = {
    {"NoClientVersion", R"({"build_version":5})", "", "0.0.0", -1, true, true, nullptr},
    {"ShortVersionKeepsPatch", R"({"client_version":"3.1"})", "", "3.1.0", -1, true, true, nullptr},
    {"VersionFieldsReadTheirLeadingNumber", R"({"client_version":"2x.07.9b.4"})", "", "2.7.9", -1, true, true, nullptr},
    {"MusicOffInTheFile", R"({"device_settings":{"default":{"audio_music":false}}})", "", "0.0.0", -1, false, true,
     nullptr},
    {"LaterSectionWins",
     R"({"device_settings":{"default":{"language":1},"ios":{"language":3},"android":{"language":9}}})", "", "0.0.0", 3,
     true, true, nullptr},
    {"StoredTextIsMergedOnItsOwn", R"({"device_settings":{"default":{"audio_fx":false}}})",
     R"({"default":{"language":2}})", "0.0.0", 2, true, true, nullptr},
    {"StoredTextThatIsNotJsonKeepsTheFile", R"({"device_settings":{"default":{"audio_fx":false}}})", "{broken", "0.0.0",
     -1, true, false, "ERROR: CGlobalConfig::Init(): the stored device settings are not a JSON object: ignored"},
    {"StoredArrayKeepsTheFile", R"({"device_settings":{"default":{"language":1}}})", "[1,2]", "0.0.0", 1, true, true,
     "ERROR: CGlobalConfig::Init(): the stored device settings are not a JSON object: ignored"},
    {"SwitchOfAnotherTypeTakesItsDefault", R"({"device_settings":{"default":{"audio_music":"no"}}})", "", "0.0.0", -1,
     true, true, "WARN: CGlobalConfig::LoadSettings(): \"audio_music\" is not a boolean: its default is used"},
};

class CGlobalConfigLocalTest : public CGlobalConfigTest, public testing::WithParamInterface<SLocalCase>
{
};

TEST_P(CGlobalConfigLocalTest, LoadsTheLocalSources)
{
    const SLocalCase& c = GetParam();
    WriteBundle(c.szConfig);
    if (*c.szStored)
        m_store.SetString("device_settings", c.szStored);
    // Capturing begins after the set-up and before Init(), so the log holds the lines of the load
    // itself.
    CLogCapture log;
    ASSERT_TRUE(m_config.Init());
    const CGlobalConfig::SDeviceSettings& device = m_config.m_localConfig.device_settings;
    EXPECT_EQ(m_config.m_localConfig.client_version.ToString(), c.szVersion);
    EXPECT_EQ(device.language, c.nLanguage);
    EXPECT_EQ(device.audio_music, c.bMusic);
    EXPECT_EQ(device.audio_fx, c.bEffects);
    // No case mentions the notification switches, so all three must keep their default, on.
    EXPECT_TRUE(device.notifs_city && device.notifs_team && device.notifs_manage);
    // No case names an environment either, so "PRO" is the default, matching the file that
    // WriteBundle() creates.
    EXPECT_EQ(m_config.m_localConfig.environmentName, "PRO");
    EXPECT_EQ(m_config.m_environment.serverMaxBatchSize, 7);
    if (c.szLog)
        EXPECT_TRUE(log.Contains(c.szLog)) << (log.Lines().empty() ? "" : log.Lines()[0]);
    else
        EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CGlobalConfigLocalTest, testing::ValuesIn(kLocalCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(CGlobalConfigTest, MissingOrBrokenFilesFailInit)
{
    struct SCase
    {
        const char* szConfig;
        const char* szEnvironment;
        const char* szLog;
    };
    const std::string strConfigPath = (m_bundle / "common/config.json").string();
    const std::string strEnvPath = (m_bundle / "common/environment.PRO.json").string();
    // Just one file is at fault each time: the configuration in the first two cases, the
    // environment in the last two. Each file is tried both absent and malformed.
    const SCase cases[] = {
        {"", kEnvironment, "ERROR: GameUtils::ReadFile(): cannot read file: "},
        {"[]", kEnvironment, "ERROR: CGlobalConfig::Init(): not a JSON object: common/config.json"},
        {"{}", "", "ERROR: GameUtils::ReadFile(): cannot read file: "},
        {"{}", "{\"appName\":", "ERROR: CGlobalConfig::Init(): not a JSON object: common/environment.PRO.json"},
    };
    for (const SCase& c : cases)
    {
        // The cases share one bundle, so both files are removed first; otherwise a file of the
        // previous case would hide one that this case leaves out. Removing a file that does not
        // exist is no error for std::filesystem.
        std::filesystem::remove(strConfigPath);
        std::filesystem::remove(strEnvPath);
        WriteBundle(c.szConfig, c.szEnvironment);
        CLogCapture log;
        EXPECT_FALSE(m_config.Init()) << c.szLog;
        EXPECT_FALSE(m_config.IsOk());
        ASSERT_FALSE(log.Lines().empty());
        // Only the start of the line is compared, because the read errors end in a path that
        // changes with the temporary directory.
        EXPECT_EQ(log.Lines()[0].rfind(c.szLog, 0), 0u) << log.Lines()[0];
    }
}

TEST_F(CGlobalConfigTest, SavedDeviceSettingsAreOneDefaultSectionAndReadBack)
{
    WriteBundle("{}");
    ASSERT_TRUE(m_config.Init());
    CGlobalConfig::SDeviceSettings& device = m_config.m_localConfig.device_settings;
    device.language = 3;
    device.notifs_team = false;
    m_config.SaveDeviceSettings(device);
    // The whole set is written under "default", unchanged values included, so the stored text is
    // complete by itself. That matters because on the next load it takes the place of the file's
    // device settings.
    EXPECT_EQ(m_store.GetString("device_settings", ""),
              R"({"default":{"language":3,"audio_music":true,"audio_fx":true,"notifs_city":true,)"
              R"("notifs_team":false,"notifs_manage":true}})");
    // Storing and saving cost a single write, done within the call.
    EXPECT_EQ(m_disk.nWrites, 1);

    // A fresh object on the same store. The bundle's file is only "{}", so the language and the
    // switch can come from nowhere but the stored text.
    CGlobalConfig again;
    again.SetKeyValueStore(&m_store);
    ASSERT_TRUE(again.Init());
    EXPECT_EQ(again.m_localConfig.device_settings.language, 3);
    EXPECT_FALSE(again.m_localConfig.device_settings.notifs_team);
}

// --- The application config record ---

void LoadAppConfig(CGlobalConfig::SAppConfig& config, const char* szJSON)
{
    // root owns the parsed tree and must outlive the handler, which receives a raw pointer to it.
    CJson::Ptr root = CJson::Parse(szJSON);
    CDataSnapshot::CObjectItemHandler handler(root.get());
    EXPECT_TRUE(config.LoadFromSnapshot(handler));
}

struct SAppCase
{
    const char* szName;
    const char* szJSON;
    int nChatMaxUsers;
    // 0 when the record has no content_versions, -2 when it has some but no section for this
    // build.
    int nVersionID;
    const char* szContentLink;
    const char* szLog;
};

// Sections apply in document order, so a "default" after "ios" turns 7 into 9. For content
// versions the section named after the build counts as well: "default" gives 4, then "412" gives
// 6. The content address is content_link followed by app_pro, "X" and "Y" making "XY". A malformed
// part costs only itself: with an array under "default", the "ios" section still sets 3, and text
// in place of a number leaves the default of 100.
const SAppCase kAppCases[] = {
    {"DefaultOverridesAnEarlierIos", R"({"game_settings":{"ios":{"chat_maxUsers":7},"default":{"chat_maxUsers":9}}})",
     9, 0, "", nullptr},
    {"NoAcceptedSectionGivesDefaults", R"({"game_settings":{"android":{"chat_maxUsers":7}}})", 100, 0, "", nullptr},
    {"ContentAddressJoinsTwoKeys", R"({"game_settings":{"default":{"content_link":"X","app_pro":"Y"}}})", 100, 0, "XY",
     nullptr},
    {"ContentVersionOfThisBuild", R"({"content_versions":{"default":{"versionID":4},"412":{"versionID":6}}})", 100, 6,
     "", nullptr},
    {"NoSectionForThisBuild", R"({"content_versions":{"411":{"versionID":6}}})", 100, -2, "", nullptr},
    {"SettingOfAnotherType", R"({"game_settings":{"default":{"chat_maxUsers":"many"}}})", 100, 0, "",
     "WARN: CGlobalConfig::LoadSettings(): \"chat_maxUsers\" is not a number: its default is used"},
    {"SectionThatIsNotAnObject", R"({"game_settings":{"default":[1],"ios":{"chat_maxUsers":3}}})", 3, 0, "",
     "WARN: CGlobalConfig::SVersionedSettings::LoadFromSnapshot(): section \"default\" is not an object"},
    {"RecordThatIsNotAnObject", R"({"game_settings":12})", 100, 0, "",
     "WARN: CGlobalConfig::LoadSettings(): \"game_settings\" is not an object: its default is used"},
};

class CGlobalConfigAppTest : public testing::TestWithParam<SAppCase>
{
};

TEST_P(CGlobalConfigAppTest, ReadsTheSectionedEntity)
{
    const SAppCase& c = GetParam();
    CGlobalConfig::SAppConfig config;
    // Set before the load, because it decides which section is accepted: "412" matches, "411" does
    // not.
    config.content_versions.buildVersion = 412;
    CLogCapture log;
    LoadAppConfig(config, c.szJSON);
    EXPECT_EQ(config.game_settings.chat_maxUsers, c.nChatMaxUsers);
    EXPECT_EQ(config.content_versions.versionID, c.nVersionID);
    EXPECT_EQ(config.game_settings.contentLink, c.szContentLink);
    if (c.szLog)
        EXPECT_TRUE(log.Contains(c.szLog));
    else
        EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CGlobalConfigAppTest, testing::ValuesIn(kAppCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(CGlobalConfigAppConfigTest, ALaterLoadKeepsWhatItLacksAndNumbersAreSinglePrecision)
{
    CGlobalConfig::SAppConfig config;
    LoadAppConfig(config, R"({"client_versions":{"default":{"min_build_version":3,"cur_game_version":"2.4.1",
        "app_link":"https://store.example/app"}},"game_settings":{"default":{"starterPackId":16777217,
        "flagUseNewRankingEntity":true,"leagueExpiration":5}}})");
    // Loads into the same record. Its single key sets cur_build_version to 8, and the minimum of 3
    // from the first load has to survive.
    LoadAppConfig(config, R"({"client_versions":{"ios":{"cur_build_version":8}}})");
    EXPECT_EQ(config.client_versions.min_build_version, 3);
    EXPECT_EQ(config.client_versions.cur_build_version, 8);
    EXPECT_EQ(config.client_versions.cur_game_version.ToString(), "2.4.1");
    EXPECT_EQ(config.client_versions.app_link, "https://store.example/app");
    // 16777217 is 2^24 + 1, which single precision cannot hold; it rounds to 16777216. Larger
    // whole numbers in the record may likewise arrive changed.
    EXPECT_EQ(config.game_settings.starterPackId, 16777216);
    EXPECT_TRUE(config.game_settings.flagUseNewRankingEntity);
    EXPECT_EQ(config.game_settings.leagueExpiration, 5.0);
    // Neither record gives this key, so the value is the built-in default.
    EXPECT_EQ(config.game_settings.blackBoardExpiration, 1209600000.0);
}

TEST(CGlobalConfigAppConfigTest, AnswersGameSettingsByKeyAndTheCallersDefaultOtherwise)
{
    CGlobalConfig config;
    LoadAppConfig(config.m_appConfig, R"({"game_settings":{"default":{"duelMaxReports":33}}})");
    // The lookup goes through the interface, by key text instead of by member.
    IGameSettings& settings = config;
    EXPECT_EQ(settings.GetNumber("duelMaxReports", 1), 33);
    // The caller's default counts only for an unknown key. A known setting that was not loaded
    // answers its built-in value, and a flag that is off answers 0, not the 7 passed in.
    EXPECT_EQ(settings.GetNumber("blackBoardExpiration", 1), 1209600000.0);
    EXPECT_EQ(settings.GetNumber("flagUseNewRankingEntity", 7), 0.0);
    EXPECT_EQ(settings.GetNumber("noSuchSetting", 7), 7.0);
}

TEST(CGlobalConfigStorableTest, ReadsItsCustomValuesAndContentVersions)
{
    CGlobalConfig config;
    CJson::Ptr root =
        CJson::Parse(R"({"custom2":[["a","1"],["b"],[],["a","2"]],"contentVersions":[["x.json",4],["y"]]})");
    CDataSnapshot::CObjectItemHandler handler(root.get());
    EXPECT_TRUE(config.LoadFromSnapshot(handler));
    // Rows are applied in order, so "a" becomes "1" and then "2". A row with one item gets an
    // empty value, and an empty row gives an empty key as well. In the content versions a missing
    // number counts as 0.
    EXPECT_EQ(config.m_customValues, (std::map<std::string, std::string>{{"a", "2"}, {"b", ""}, {"", ""}}));
    EXPECT_EQ(config.m_contentFileVersions, (std::map<std::string, int>{{"x.json", 4}, {"y", 0}}));
}

// --- The shipped files and the offline back end ---

class CGlobalConfigOfflineTest : public testing::Test
{
protected:
    CGlobalConfigOfflineTest() : m_store(m_disk)
    {
        // Old user data is cleared and the shipped bundle chosen before the server starts, so it
        // begins from a known state.
        TestSupport::ResetUserDataHome();
        CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
        // A low iteration count makes digests quick. The setting is global, so the destructor puts
        // the default back.
        CKeloSecretDigest::SetIterations(3);
        m_pDefaults = CKeloUserDefaults_linux::Create();
        KeloServer::CKeloServer::SStartupInfo info;
        info.serverType = KeloServer::SERVER_TYPE_OFFLINE;
        EXPECT_TRUE(KeloServer::CKeloServer::Startup(info));
        // The cast relies on the offline type being served by CKeloServerDummy. The server gets a
        // raw pointer while m_pDefaults keeps the ownership.
        static_cast<KeloServer::CKeloServerDummy*>(Server())->SetUserDefaults(m_pDefaults.get());
        EXPECT_TRUE(m_storage.Init({}));
        m_config.SetKeyValueStore(&m_store);
        m_config.SetStorageMgr(&m_storage);
    }
    ~CGlobalConfigOfflineTest() override
    {
        // The storage manager is released while the server is still up, and the defaults go only
        // after Shutdown(), since the server was given a pointer to them.
        m_storage.Release();
        KeloServer::CKeloServer::Shutdown();
        m_pDefaults.reset();
        CKeloPlatformPaths::SetBundleDir({});
        CKeloSecretDigest::SetIterations(CKeloSecretDigest::kDefaultIterations);
    }
    static KeloServer::CKeloServer* Server() { return KeloServer::CKeloServer::GetInstance(); }
    // Updates the server until nothing is pending, but at most 100 times, so a request that does
    // not finish leads to failed checks and not to an endless loop.
    static void Settle()
    {
        for (int i = 0; i < 100 && Server()->HasPendingRequests(); ++i)
            Server()->Update();
        // One more pass for whatever the last answer has set off.
        Server()->Update();
    }

    SDisk m_disk;
    CMemoryStore m_store;
    std::unique_ptr<CKeloUserDefaults_linux> m_pDefaults;
    CKeloStorageMgr m_storage;
    CGlobalConfig m_config;
};

TEST_F(CGlobalConfigOfflineTest, TheShippedFilesLoadAndTheServerConfigComesFromTheBundle)
{
    ASSERT_TRUE(m_config.Init());
    const CGlobalConfig::SLocalConfig& local = m_config.m_localConfig;
    EXPECT_EQ(local.build_version, 100);
    EXPECT_EQ(local.adMediationAppKey, "3b9f6c21-8e4d-47a0-b5c8-e21d97f4a6b3");
    EXPECT_EQ(local.installTrackingConversionKey, "7c2e94b0d15a38f6e07b9c4d21a86f53");
    EXPECT_EQ(local.installTrackingAdvertiserId.size(), 3u);
    EXPECT_EQ(local.internalLoginToken, "presetAccountPassKey");
    EXPECT_FALSE(m_config.m_environment.appID.empty());

    CResultCapture loaded;
    loaded.Listen(m_config.LoadAppConfig());
    CResultCapture second;
    second.Listen(m_config.LoadAppConfig());
    // The first load is still pending, so the second is refused on its own result. The first
    // listener is not called until Settle() runs the server.
    EXPECT_TRUE(second.Failed(-1));
    EXPECT_EQ(loaded.nCalls, 0);
    Settle();
    EXPECT_TRUE(loaded.Done());
    EXPECT_TRUE(m_config.m_bAppConfigLoaded);
    const CGlobalConfig::SAppConfig& app = m_config.m_appConfig;
    EXPECT_EQ(app.client_versions.cur_build_version, 100);
    // The record and the local configuration both come from the shipped bundle, so their content
    // versions have to agree.
    EXPECT_EQ(app.content_versions.versionID, local.content_version);
    EXPECT_EQ(app.game_settings.QZPrivacyURL.rfind("https://", 0), 0u);
    EXPECT_EQ(app.game_settings.supportLink.rfind("https://", 0), 0u);
}

TEST_F(CGlobalConfigOfflineTest, TheShippedWorldsComeFromTheBundleBeforeALogin)
{
    CServersConfig worlds;
    worlds.SetStorageMgr(&m_storage);
    ASSERT_TRUE(worlds.Init());
    CResultCapture loaded;
    loaded.Listen(worlds.LoadServersConfig());
    Settle();
    EXPECT_TRUE(loaded.Done());
    const CServersConfig::SServerInfo* pWorld = worlds.FindServer("international00");
    ASSERT_NE(pWorld, nullptr);
    // This world carries -1, outside the range 0 to 3, for which the loop below wants at least one
    // world each.
    EXPECT_EQ(pWorld->language, -1);
    for (int nLanguage = 0; nLanguage < 4; ++nLanguage)
        EXPECT_TRUE(std::any_of(worlds.m_servers.begin(), worlds.m_servers.end(),
                                [nLanguage](const auto& world) { return world.language == nLanguage; }));
}

TEST_F(CGlobalConfigOfflineTest, AFailedLoadKeepsTheValuesAndFails)
{
    // The constructor has already started a server on the shipped bundle. It is shut down and
    // started again on an empty one, with the user data reset so that nothing saved earlier can
    // answer in its place.
    CKeloPlatformPaths::SetBundleDir(TestSupport::MakeTempDir("nobundle"));
    KeloServer::CKeloServer::Shutdown();
    TestSupport::ResetUserDataHome();
    // The assignment destroys the previous defaults object, which must wait until the server
    // holding its pointer has been shut down.
    m_pDefaults = CKeloUserDefaults_linux::Create();
    KeloServer::CKeloServer::SStartupInfo info;
    info.serverType = KeloServer::SERVER_TYPE_OFFLINE;
    ASSERT_TRUE(KeloServer::CKeloServer::Startup(info));
    static_cast<KeloServer::CKeloServerDummy*>(Server())->SetUserDefaults(m_pDefaults.get());
    CLogCapture log;
    CResultCapture loaded;
    loaded.Listen(m_config.LoadAppConfig());
    Settle();
    // The caller gets the general error -1; the server's own 404 appears only in the log line
    // checked below.
    EXPECT_TRUE(loaded.Failed(-1));
    EXPECT_FALSE(m_config.m_bAppConfigLoaded);
    // 100 is the built-in default, untouched by the failed load.
    EXPECT_EQ(m_config.m_appConfig.game_settings.chat_maxUsers, 100);
    EXPECT_TRUE(
        log.Contains("WARN: CGlobalConfig::LoadAppConfig(): the application config could not be loaded: error 404"))
        << (log.Lines().empty() ? "" : log.Lines().back());
}
} // namespace

namespace
{
TEST(CGlobalConfigRegistrationTest, TheInstanceAnswersTheGameLibrary)
{
    {
        // Lives only in the inner scope. Nothing calls SetInstance(nullptr), so the destructor
        // itself has to withdraw the registration, or the library would be left with a dangling
        // pointer.
        CGlobalConfig config;
        config.m_localConfig.device_settings.notifs_team = false;
        config.m_appConfig.game_settings.duelMaxReports = 4;
        config.m_localConfig.build_version = 12;
        CGlobalConfig::SetInstance(&config);
        EXPECT_EQ(CGlobalConfig::GetInstance(), &config);
        // Three library interfaces answer from the one registered object: game settings, content
        // settings and notification switches.
        EXPECT_EQ(IGameSettings::Get().GetNumber("duelMaxReports", 0), 4.0);
        EXPECT_EQ(IContentSettings::Get().GetBuildVersion(), 12);
        EXPECT_FALSE(INotificationSwitches::Get().IsTeamOn());
        EXPECT_TRUE(INotificationSwitches::Get().IsCityOn());
    }
    EXPECT_EQ(CGlobalConfig::GetInstance(), nullptr);
    // With no instance registered, settings give the caller's default, 9 instead of the 4 set
    // above, and the team switch counts as on although the destroyed object had it off.
    EXPECT_EQ(IGameSettings::Get().GetNumber("duelMaxReports", 9), 9.0);
    EXPECT_TRUE(INotificationSwitches::Get().IsTeamOn());
}
} // namespace
