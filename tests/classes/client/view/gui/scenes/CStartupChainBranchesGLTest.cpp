/*
 * Drives the start-up scene frame by frame against a server whose faults and remote configuration
 * the tests choose, and checks which popups show and whether the city is reached. A test prepares
 * m_faults, m_popups and the key-value store, starts the scene, then polls with RunUntil until a
 * popup waits or the city runs. Completing the popup's latent result plays the player's answer and
 * lets the chain move on, so whatever the next attempt should meet has to be changed before that.
 * Tables of cases feed the parameterised fixtures; the other tests cover repeated starts and a
 * replaced design file.
 */
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/scenes/CStartupScene.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/RaiseCapture.h"
#include "tests/classes/client/view/gui/scenes/StartupSceneTestSupport.h"

namespace
{
// The bundle's configuration is built for 100: these remote configurations place it against other versions.
std::string AppConfig(int nMin, int nCur, const char* szLink = "https://store.example/kelo", int nContent = 1,
                      int nChatUsers = 100)
{
    // The link goes into the JSON unescaped, so it must hold no quote or backslash. With the
    // bundle at 100, (100, 90) leads to the blocked popup, (100, 101) to the optional update and
    // (101, 101) to the required one.
    return std::string(R"({"id":"singleton","client_versions":{"default":{"min_build_version":)") +
           std::to_string(nMin) + R"(,"cur_build_version":)" + std::to_string(nCur) + R"(,"app_link":")" + szLink +
           R"("}},"content_versions":{"100":{"versionID":)" + std::to_string(nContent) +
           R"(}},"game_settings":{"default":{"chat_maxUsers":)" + std::to_string(nChatUsers) + "}}}";
}

// "a+b" as {"a", "b"}; "" as none.
std::vector<std::string> Split(const std::string& strFaults)
{
    std::vector<std::string> faults;
    // "online+find" gives "online" from 0 to 6, then "find" from 7 to 11, and nStart 12 ends the
    // loop. A trailing '+' adds no empty entry, since nStart then equals the size.
    for (size_t nStart = 0; nStart < strFaults.size();)
    {
        // Without the clamp, the npos of the last part would wrap to 0 at nEnd + 1 and the loop
        // would start over for ever.
        const size_t nEnd = std::min(strFaults.find('+', nStart), strFaults.size());
        faults.push_back(strFaults.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return faults;
}

class CStartupChainGLTest : public CStartupSceneGLTest
{
protected:
    void SetUp() override
    {
        CStartupSceneGLTest::SetUp();
        UseFaultyServer();
    }

    // True while a confirm or basic popup waits for its answer. An answered popup stays last in
    // the shown list, so only the pending state tells a newly shown one from it; the error popup
    // has a latent result of its own.
    bool ChoiceUp() const
    {
        return !m_popups.shown.empty() && m_popups.shown.back().rfind("error:", 0) != 0 &&
               m_popups.choice.GetState() == CKeloLatentObject::STATE_PENDING;
    }
    // Compares the whole recorded text, prefix included: "error:" or "confirm:" is part of what is
    // counted.
    size_t Count(const std::string& strPopup) const
    {
        return static_cast<size_t>(std::count(m_popups.shown.begin(), m_popups.shown.end(), strPopup));
    }
    // The running start-up scene's step (none once the city replaced it).
    static std::string Step()
    {
        auto* pStartup = dynamic_cast<CStartupScene*>(CGameScene::GetRunning());
        return pStartup ? pStartup->GetStep() : std::string();
    }
    // Gives the logged-in user an e-mail login (with an empty identifier, which the chain fills from the store).
    static void AddEmailLogin()
    {
        // operator[] adds the entry only when it is missing, so calling this at every poll keeps
        // an identifier that was filled in since.
        if (KeloServer::CUserInfo* pUser = KeloServer::CKeloServer::GetInstance()->GetLoggedUser())
            (void)pUser->authentications["email"];
    }
};

// --- The steps that fail, each with its popup, and the retry from the controller's start ---

struct SFailureCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // The server's faults ("a+b"), or "welcome" for the welcome popup ending failed.
    const char* fault;
    // The step at which the faults are switched on, or "welcome" as the welcome popup shows (null: from the start).
    const char* armAt;
    // Empty is also what Disarm() leaves for the retry, which is expected to reach the city with
    // it.
    std::string appConfig;
    // Adds the e-mail login during the download, ahead of the creation gems step that the last
    // case waits for.
    bool emailLogin;
    const char* popup;
};

// A late armAt lets the steps before it run without the fault: "write" is switched on only once
// the chain stands at "creation gems".
const SFailureCase kFailureCases[] = {
    {"ConfigurationBatch", "batch", nullptr, "", false, "error:##IDS_STARTUP_ERROR_UNABLE_TO_LOGIN##"},
    {"ClientBlocked", "", nullptr, AppConfig(100, 90), false, "error:##IDS_STARTUP_CLIENT_BLOQUED##"},
    {"StoringTheUser", "changeUser", nullptr, "", false, "error:##IDS_STARTUP_ERROR_UNABLE_TO_LOGIN##"},
    {"Download", "file", nullptr, AppConfig(100, 100, "https://store.example/kelo", 2), false,
     "error:##IDS_DIN_DOWNLOAD_FAIL##"},
    // The mail of the new world cannot be read.
    {"UniverseChange", "online+find", "welcome", "", false, "error:##IDS_STARTUP_CANNOT_CHANGE_UNIVERSE##"},
    {"UniversePopup", "welcome", nullptr, "", false, "error:##IDS_STARTUP_CANNOT_CHANGE_UNIVERSE##"},
    {"CreationGems", "write", "creation gems", "", true, "error:##IDS_STARTUP_ERROR_UNABLE_TO_LOADDATA##"},
};

class CStartupFailureGLTest : public CStartupChainGLTest, public ::testing::WithParamInterface<SFailureCase>
{
protected:
    // An empty fault inserts nothing, so the blocked client fails through its configuration alone.
    // The fault "welcome" sets a popup flag and is not a server fault; it is also unrelated to the
    // armAt of the same name.
    void Arm(const SFailureCase& c)
    {
        if (std::string(c.fault) == "welcome")
            m_popups.bFailUniverse = true;
        else
            for (const std::string& strFault : Split(c.fault))
                m_faults.failing.insert(strFault);
    }
    // Resets all that a case can have set, the configuration included; otherwise a blocked client
    // would be blocked again on the retry.
    void Disarm()
    {
        m_popups.bFailUniverse = false;
        m_faults.failing.clear();
        m_faults.appConfig.clear();
    }
};

TEST_P(CStartupFailureGLTest, ShowsItsErrorPopupWhoseRetryStartsTheControllerAgain)
{
    const SFailureCase& c = GetParam();
    m_faults.appConfig = c.appConfig;
    if (c.armAt == nullptr)
        Arm(c);
    else if (std::string(c.armAt) == "welcome")
        m_popups.onUniverseJoin = [this, &c] { Arm(c); };
    CStartupScene* pScene = RunStartup();
    // The welcome hook arms by itself, so the polling below has to arm only for a real step name.
    bool bArmed = c.armAt == nullptr || std::string(c.armAt) == "welcome";
    // The predicate also acts: at each poll it may add the login or arm the faults, before it
    // looks for the popup.
    ASSERT_TRUE(RunUntil(
        [&]
        {
            if (c.emailLogin && Step() == "download")
                AddEmailLogin();
            if (!bArmed && Step() == c.armAt)
            {
                Arm(c);
                bArmed = true;
            }
            return ErrorPopupUp();
        }))
        << "stopped at " << Step();
    EXPECT_EQ(m_popups.shown.back(), c.popup);
    EXPECT_EQ(pScene->GetPendingCount(), 1u);
    EXPECT_EQ(m_nServersMade, 1);
    // Nothing moves on while the popup is up.
    ASSERT_FALSE(RunUntil([] { return CityRunning(); }, 30));

    // The faults and the hook go before the answer, because the retry runs the chain again and
    // would meet them a second time.
    Disarm();
    m_popups.onUniverseJoin = nullptr;
    m_popups.error.Complete(true, 0);
    // The city replaces the start-up scene, so from here on the messages use Step(), which looks
    // up the running scene, and not pScene.
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << Step();
    // One server was made by the first attempt; the second shows that the retry did not resume at
    // the failed step.
    EXPECT_EQ(m_nServersMade, 2) << "the retry starts at the controller's start";
    EXPECT_EQ(Count(c.popup), 1u);
}

INSTANTIATE_TEST_SUITE_P(Steps, CStartupFailureGLTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The client-version popups and the environment mismatch ---

struct SVersionCase
{
    const char* name;
    // Both are compared with the bundle's 100: a min of 101 forces the update, while a cur of 101
    // with a min of 100 only offers it.
    int min;
    int cur;
    const char* storedAppID;
    const char* popup;
    // The first answer shows the popup again; the second passes it when the case allows.
    bool firstAnswer;
    bool secondAnswer;
    bool passes;
    // Store links opened by the two answers.
    int linksOpened;
};

// The answers mean different things per popup. For an update, true opens the store and shows the
// popup again, and false passes only the optional one. For the mismatch it is the other way round:
// false shows it again and true goes on.
const SVersionCase kVersionCases[] = {
    {"OptionalUpdate", 100, 101, "", "confirm:##IDS_CONFIG_INFO##", true, false, true, 1},
    {"RequiredUpdate", 101, 101, "", "basic:##IDS_CONFIG_INFO##", true, false, false, 1},
    {"EnvironmentMismatch", 100, 100, "another-app", "confirm:##IDS_STARTUP_ENV_MISMATCH_TITLE##", false, true, true,
     0},
};

class CStartupVersionGLTest : public CStartupChainGLTest, public ::testing::WithParamInterface<SVersionCase>
{
};

TEST_P(CStartupVersionGLTest, ShowsItsPopupUntilAnsweredAsItAllows)
{
    const SVersionCase& c = GetParam();
    CLogCapture log;
    m_faults.appConfig = AppConfig(c.min, c.cur);
    // Stored before the scene starts, so that the chain finds the other application's ID when it
    // makes its check.
    m_service.GetKeyValueStore()->SetString("serverAppID", c.storedAppID);
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([this] { return ChoiceUp(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown, std::vector<std::string>{c.popup});

    // Completing takes the choice out of its pending state, so the next ChoiceUp() can hold only
    // for a popup shown anew.
    m_popups.choice.Complete(true, c.firstAnswer, 0);
    ASSERT_TRUE(RunUntil([this] { return ChoiceUp(); }, 60)) << "shown again 0.3 s later";
    EXPECT_EQ(m_popups.shown, std::vector<std::string>(2, c.popup));

    m_popups.choice.Complete(true, c.secondAnswer, 0);
    if (c.passes)
    {
        ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << Step();
        // Counts this popup alone, as others, such as the world's welcome, may have been shown on
        // the way to the city.
        EXPECT_EQ(Count(c.popup), 2u);
    }
    else
    {
        ASSERT_TRUE(RunUntil([this] { return ChoiceUp(); }, 60)) << "the player cannot pass it";
        EXPECT_EQ(Count(c.popup), 3u);
        EXPECT_EQ(pScene->GetStep(), "client version");
    }
    // No native UI exists in the test, so each attempt to open the store leaves this warning,
    // which serves as the count of opened links.
    EXPECT_EQ(log.Count("WARN: the store link: no native UI: nothing opened"), static_cast<size_t>(c.linksOpened));
}

INSTANTIATE_TEST_SUITE_P(Statuses, CStartupVersionGLTest, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Two remote configurations in a row ---

TEST_F(CStartupChainGLTest, TheSecondStartupBatchReplacesTheFirstsValues)
{
    // The current version 90 blocks the bundle's 100, which holds the start at a popup after the
    // configuration was read, so that its values can be checked.
    m_faults.appConfig = AppConfig(100, 90, "https://store.example/first", 1, 40);
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([this] { return ErrorPopupUp(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_config.m_appConfig.client_versions.cur_build_version, 90);
    EXPECT_EQ(m_config.m_appConfig.client_versions.app_link, "https://store.example/first");
    EXPECT_EQ(m_config.m_appConfig.game_settings.chat_maxUsers, 40);

    // Each value checked below differs from the first configuration's, so one left over from the
    // first batch would show.
    m_faults.appConfig = AppConfig(100, 100, "https://store.example/second", 1, 70);
    m_popups.error.Complete(true, 0);
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << Step();
    EXPECT_EQ(CGameService::GetVersionStatus(), CGameService::kVersionUpToDate);
    EXPECT_EQ(m_config.m_appConfig.client_versions.cur_build_version, 100);
    EXPECT_EQ(m_config.m_appConfig.client_versions.app_link, "https://store.example/second");
    EXPECT_EQ(m_config.m_appConfig.game_settings.chat_maxUsers, 70);
}

// --- The creation gems ---

// A player with an e-mail login gets the creation gems at the first start only; a later start goes straight on
// (it used to add the command again, which refused to run, and the start-up stopped on the load error for good).
TEST_F(CStartupChainGLTest, APlayerWithAnEmailLoginGetsTheCreationGemsOnce)
{
    // The login added later has an empty identifier; this stored address is what the chain is
    // expected to put there.
    m_service.GetKeyValueStore()->SetString("email", "ana@example.org");
    (void)RunStartup();
    // Serves both starts, since the login has to be added to the logged-in user each time. Waiting
    // for the download step places it before the creation gems.
    auto reachCity = [this]
    {
        return RunUntil(
            []
            {
                if (Step() == "download")
                    AddEmailLogin();
                return CityRunning();
            });
    };
    ASSERT_TRUE(reachCity()) << "stopped at " << Step();
    CMainData* pMain = m_service.GetDataMgr()->GetMainData();
    ASSERT_NE(pMain, nullptr);
    EXPECT_TRUE(pMain->GetInitialGems());
    EXPECT_EQ(KeloServer::CKeloServer::GetInstance()->GetLoggedUser()->authentications["email"].userId,
              "ana@example.org");
    // The gems flag has to be saved before the shutdown, as the second start knows from the saved
    // game that they were given. The save is latent, hence the wait.
    TKeloLatentResult<bool>* pSave = m_service.SaveGame(true);
    ASSERT_NE(pSave, nullptr);
    ASSERT_TRUE(RunUntil([pSave] { return pSave->IsReady(); }));

    (void)m_service.Shutdown();
    m_popups.shown.clear();
    ASSERT_TRUE(m_service.Init());
    // The service was shut down and started again, so the configuration is handed the store it has
    // now.
    m_config.SetKeyValueStore(m_service.GetKeyValueStore());
    CStartupScene* pScene = CStartupScene::Create(CGameScene::TInitInfo());
    m_pDirector->ReplaceScene(pScene);
    // The replacement takes effect at a later frame. Without this wait the city of the first start
    // would still be running and reachCity() would succeed at once.
    ASSERT_TRUE(RunUntil([pScene] { return pScene->isRunning(); }, 5));
    ASSERT_TRUE(reachCity()) << "stopped at " << Step();
    // The list was emptied after the first start, so this covers the second alone: neither a load
    // error nor a welcome.
    EXPECT_EQ(m_popups.shown, std::vector<std::string>{});
}

// --- Content and configuration that cannot be read ---

// A bundle whose design folder is a copy with one file replaced, the rest of it the built bundle's.
std::filesystem::path BundleWithDesignFile(const std::string& strFile, const std::string& strText)
{
    const std::filesystem::path bundle = TestSupport::MakeTempDir("bundle");
    const std::filesystem::path built = TestSupport::BundleDir();
    // Everything outside "common" is only linked. The folders on the way to the design files must
    // be real ones, because writing through a link would change the built bundle.
    for (const auto& entry : std::filesystem::directory_iterator(built))
        if (entry.path().filename() != "common")
            std::filesystem::create_directory_symlink(entry.path(), bundle / entry.path().filename());
    std::filesystem::create_directories(bundle / "common/content");
    for (const auto& entry : std::filesystem::directory_iterator(built / "common"))
        if (entry.path().filename() != "content")
            std::filesystem::create_symlink(entry.path(), bundle / "common" / entry.path().filename());
    // Without the recursive option this copies the files directly inside the folder, not those of
    // subfolders. Nothing else of "content" is carried over.
    std::filesystem::copy(built / "common/content/design", bundle / "common/content/design");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the path is returned.
    std::ofstream(bundle / "common/content/design" / strFile, std::ios::binary | std::ios::trunc) << strText;
    return bundle;
}

TEST_F(CStartupChainGLTest, RefusedShippedContentStopsAtTheDownloadWithItsPopupAndRaisesNothing)
{
    CLogCapture log;
    CRaiseCapture raised;
    // "levels" is a number where an array is expected, so entry 0 is refused. The directory is
    // switched before the start, which loads the content from it.
    CKeloPlatformPaths::SetBundleDir(BundleWithDesignFile("CardLevels.json", R"([{"ID":9500,"levels":7}])"));
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([this] { return ErrorPopupUp(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown.back(), "error:##IDS_DIN_DOWNLOAD_FAIL##");
    EXPECT_EQ(pScene->GetStep(), "download");
    // The refusal is reported through the log and the popup only.
    EXPECT_TRUE(raised.Raises().empty());
    EXPECT_TRUE(log.Contains("ERROR: CGameContentMgr::LoadAll(): design file refused: CardLevels.json, entry 0 "
                             "(ID 9500): levels: no array"));
    CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
}

struct SUntrustedConfigCase
{
    const char* name;
    std::string appConfig;
};

// Had the first object been accepted, its minimum of 900 would demand an update of the bundle's
// 100 and stop the start. The second has the right object, but a string, an array and a text where
// objects and a number belong.
const SUntrustedConfigCase kUntrustedConfigCases[] = {
    {"AnotherObjectType", R"({"id":"singleton","OBJTYPE":3,"client_versions":{"default":{"min_build_version":900}}})"},
    {"MembersOfAnotherType", R"({"id":"singleton","client_versions":"new","content_versions":[1],)"
                             R"("game_settings":{"default":{"chat_maxUsers":"many"}}})"},
};

class CUntrustedConfigGLTest : public CStartupChainGLTest, public ::testing::WithParamInterface<SUntrustedConfigCase>
{
};

// What cannot be read of the server's configuration keeps its default: the start goes on to the city.
TEST_P(CUntrustedConfigGLTest, KeepsTheDefaultsAndTheStartGoesOn)
{
    CRaiseCapture raised;
    m_faults.appConfig = GetParam().appConfig;
    (void)RunStartup();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << Step();
    EXPECT_TRUE(raised.Raises().empty());
    // Neither 900 nor "many" came through: the minimum stays 0 and the chat limit 100.
    EXPECT_EQ(m_config.m_appConfig.client_versions.min_build_version, 0);
    EXPECT_EQ(m_config.m_appConfig.game_settings.chat_maxUsers, 100);
    // Other popups, such as the welcome, are allowed; only an error as the last one fails the
    // test.
    EXPECT_TRUE(m_popups.shown.empty() || m_popups.shown.back().rfind("error:", 0) != 0);
}

INSTANTIATE_TEST_SUITE_P(Entities, CUntrustedConfigGLTest, ::testing::ValuesIn(kUntrustedConfigCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
