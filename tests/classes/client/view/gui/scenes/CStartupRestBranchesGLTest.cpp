#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/view/gui/scenes/CStartupScene.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/classes/client/view/gui/scenes/StartupSceneTestSupport.h"

// The start-up chain's branches on the REST back end against the loopback peer: the client-version popups, the
// environment mismatch, a blocked client, the load's errors that make a new game (1004, 1006) or stop it (1007), a
// new game the back end declines (40000058, logged in again), the creation gems and purchases checked before.
namespace
{
// How the player starts: new, or with a game saved on the server by an earlier start (and none on the device, so
// that the load asks the server).
enum class EPlayer
{
    kNew,
    kWithAGame,
};

struct SRestBranchCase
{
    const char* name;
    EPlayer ePlayer;
    // The remote configuration's build versions (the bundle is build 100).
    int nMinBuild;
    int nCurBuild;
    const char* storedAppID;
    // A fault rule of the peer for the start, or null.
    const char* rule;
    // The player logs in with an e-mail address too.
    bool bEmailLogin;
    // The popup the start stops at ("" none but the world's welcome) and the answer given to it.
    const char* popup;
    bool bAnswer;
    bool bReachesTheCity;
    // Requests ("METHOD /path") and how often the peer received them during the start.
    std::vector<std::pair<const char*, int>> requests;
    bool bCreationGems;
};

const char* const kNewGame = "POST /v1/entities/mainData";
const char* const kPurchasesCheck = "POST /v1/entities/transaction/count";
const char* const kLogin = "POST /v1/session/internalToken";
// A connection again with the session of the stored credentials.
const char* const kSessionCheck = "GET /v1/session";

const SRestBranchCase kRestBranchCases[] = {
    {"OptionalUpdateDeclined",
     EPlayer::kNew,
     100,
     101,
     "",
     nullptr,
     false,
     "confirm:##IDS_CONFIG_INFO##",
     false,
     true,
     {{kNewGame, 1}, {kPurchasesCheck, 1}},
     false},
    {"RequiredUpdateCannotBePassed",
     EPlayer::kNew,
     101,
     101,
     "",
     nullptr,
     false,
     "basic:##IDS_CONFIG_INFO##",
     true,
     false,
     {{kLogin, 0}, {kNewGame, 0}},
     false},
    {"EnvironmentMismatchAccepted",
     EPlayer::kNew,
     100,
     100,
     "another-app",
     nullptr,
     false,
     "confirm:##IDS_STARTUP_ENV_MISMATCH_TITLE##",
     true,
     true,
     {{kNewGame, 1}},
     false},
    {"BlockedClientRetried",
     EPlayer::kNew,
     100,
     90,
     "",
     nullptr,
     false,
     "error:##IDS_STARTUP_CLIENT_BLOQUED##",
     true,
     true,
     {{kLogin, 1}, {kNewGame, 1}},
     false},
    {"NoSavedGameMakesANewOne",
     EPlayer::kNew,
     100,
     100,
     "",
     nullptr,
     false,
     "",
     false,
     true,
     {{kLogin, 1}, {kSessionCheck, 0}, {kNewGame, 1}, {kPurchasesCheck, 1}},
     false},
    {"SavedGameMissingMakesANewOne",
     EPlayer::kWithAGame,
     100,
     100,
     "",
     R"({"method":"GET","pathPrefix":"/v1/entities/mainData/","action":"status","status":404,"body":"{\"code\":1}"})",
     false,
     "",
     false,
     true,
     {{kNewGame, 1}},
     false},
    {"SavedGameUnreadableShowsTheLoadError",
     EPlayer::kWithAGame,
     100,
     100,
     "",
     R"({"method":"GET","pathPrefix":"/v1/entities/mainData/","action":"status","status":403,"body":"{\"code\":2}"})",
     false,
     "error:##IDS_STARTUP_ERROR_UNABLE_TO_LOADDATA##",
     true,
     true,
     {{kNewGame, 0}},
     false},
    {"DeclinedNewGameLogsInAgain",
     EPlayer::kNew,
     100,
     100,
     "",
     R"({"method":"POST","path":"/v1/entities/mainData","action":"status","status":409,"body":"{\"code\":58}"})",
     false,
     "",
     false,
     true,
     {{kLogin, 1}, {kSessionCheck, 1}, {kNewGame, 2}},
     false},
    {"AnEmailLoginGetsTheCreationGems",
     EPlayer::kNew,
     100,
     100,
     "",
     nullptr,
     true,
     "",
     false,
     true,
     {{kNewGame, 1}},
     true},
    {"PurchasesCheckedBeforeAreNotCheckedAgain",
     EPlayer::kWithAGame,
     100,
     100,
     "",
     nullptr,
     false,
     "",
     false,
     true,
     {{kNewGame, 0}, {kPurchasesCheck, 0}},
     false},
};

class CStartupRestBranchGLTest : public CStartupRestGLTest, public ::testing::WithParamInterface<SRestBranchCase>
{
protected:
    // The bundle's remote configuration with other build versions.
    static std::string AppConfig(int nMinBuild, int nCurBuild)
    {
        CJson::Ptr tree = CJson::Parse(BundleText("server/appconfig.json"));
        cJSON* pDefault = cJSON_GetObjectItemCaseSensitive(
            cJSON_GetObjectItemCaseSensitive(tree.get(), "client_versions"), "default");
        cJSON_SetNumberValue(cJSON_GetObjectItemCaseSensitive(pDefault, "min_build_version"), nMinBuild);
        cJSON_SetNumberValue(cJSON_GetObjectItemCaseSensitive(pDefault, "cur_build_version"), nCurBuild);
        char* szText = cJSON_PrintUnformatted(tree.get());
        const std::string strText = szText ? szText : "";
        cJSON_free(szText);
        return strText;
    }
    // The peer with nothing but the worlds and the configuration.
    static void Reseed(const std::string& strAppConfig)
    {
        ASSERT_TRUE(Loopback().Reset());
        ASSERT_TRUE(Loopback().Seed("plain", "appConfig", strAppConfig));
        ASSERT_TRUE(Loopback().Seed("plain", "serversConfig", BundleText("server/serversConfig.json")));
    }

    // A first start to the city whose game is saved on the server; then the service starts again as a new run of
    // the game does, without the device's copy of the game.
    void PlayAFirstStart()
    {
        ReachTheCity();
        TKeloLatentResult<bool>* pSave = m_service.SaveGame(true);
        ASSERT_NE(pSave, nullptr);
        ASSERT_TRUE(RunUntil([pSave] { return pSave->IsReady(); }, 600));
        ASSERT_EQ(pSave->GetState(), CKeloLatentObject::STATE_DONE);
        (void)m_service.Shutdown();
        m_popups.shown.clear();
        ASSERT_TRUE(m_service.Init());
        m_config.SetKeyValueStore(m_service.GetKeyValueStore());
        m_service.GetKeyValueStore()->Remove(CGameDataMgr::kLocalKey);
    }
    CStartupScene* Start()
    {
        CStartupScene* pScene = CStartupScene::Create(CGameScene::TInitInfo());
        if (CGameScene::GetRunning() == nullptr)
        {
            m_pDirector->RunWithScene(pScene);
            sg2d::SGDirector::sharedDirector()->mainLoop();
        }
        else
        {
            // The city of the earlier start goes at the next frame.
            m_pDirector->ReplaceScene(pScene);
            EXPECT_TRUE(RunUntil([pScene] { return pScene->isRunning(); }, 5));
        }
        return pScene;
    }

    bool PopupUp() const
    {
        if (m_popups.shown.empty())
            return false;
        const bool bError = m_popups.shown.back().rfind("error:", 0) == 0;
        return (bError ? m_popups.error.GetState() : m_popups.choice.GetState()) == CKeloLatentObject::STATE_PENDING;
    }
    static std::string Step()
    {
        auto* pStartup = dynamic_cast<CStartupScene*>(CGameScene::GetRunning());
        return pStartup ? pStartup->GetStep() : std::string();
    }
    // Runs the start until the predicate holds; the e-mail login is given once the user is known.
    template <typename Predicate> bool Run(Predicate predicate, int nMaxFrames = 1500)
    {
        return RunUntil(
            [this, &predicate]
            {
                KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
                KeloServer::CUserInfo* pUser = pServer ? pServer->GetLoggedUser() : nullptr;
                if (GetParam().bEmailLogin && Step() == "download" && pUser != nullptr)
                    (void)pUser->authentications["email"];
                return predicate();
            },
            nMaxFrames);
    }

    // Every request the peer received during the start, "METHOD /path" each.
    static std::vector<std::string> Requests()
    {
        std::vector<std::string> requests;
        for (const CLoopbackServer::SRequest& request : Loopback().Requests())
            requests.push_back(request.method + " " + request.target.substr(0, request.target.find('?')));
        return requests;
    }
};

TEST_P(CStartupRestBranchGLTest, TakesItsBranchAndEndsAsThePlayerAnswers)
{
    const SRestBranchCase& c = GetParam();
    const std::string strDefaultConfig = AppConfig(100, 100);
    Reseed(AppConfig(c.nMinBuild, c.nCurBuild));
    if (c.ePlayer == EPlayer::kWithAGame)
        PlayAFirstStart();
    if (c.bEmailLogin)
        m_service.GetKeyValueStore()->SetString("email", "ana@example.org");
    m_service.GetKeyValueStore()->SetString("serverAppID", c.storedAppID);
    ASSERT_TRUE(Loopback().ClearRequests());
    if (c.rule != nullptr)
    {
        ASSERT_TRUE(Loopback().AddRule(c.rule));
    }
    (void)Start();

    if (c.popup[0] != '\0')
    {
        ASSERT_TRUE(Run([this] { return PopupUp(); })) << "stopped at " << Step();
        EXPECT_EQ(m_popups.shown.back(), c.popup);
        if (m_popups.shown.back().rfind("error:", 0) == 0)
        {
            // The retry starts at the controller's start, against a peer without the fault.
            ASSERT_TRUE(Loopback().ClearRules());
            if (c.nMinBuild != 100 || c.nCurBuild != 100)
                Reseed(strDefaultConfig);
            m_popups.error.Complete(true, 0);
        }
        else
        {
            m_popups.choice.Complete(true, c.bAnswer, 0);
        }
    }
    if (c.bReachesTheCity)
    {
        ASSERT_TRUE(Run([] { return CityRunning(); })) << "stopped at " << Step();
        EXPECT_EQ(std::count(m_popups.shown.begin(), m_popups.shown.end(), c.popup), c.popup[0] != '\0' ? 1 : 0);
    }
    else
    {
        // Shown again, for ever.
        ASSERT_TRUE(Run([this] { return m_popups.shown.size() >= 2 && PopupUp(); }, 120)) << "stopped at " << Step();
        EXPECT_EQ(m_popups.shown, std::vector<std::string>(2, c.popup));
        EXPECT_FALSE(CityRunning());
    }
    const std::vector<std::string> requests = Requests();
    for (const auto& [szRequest, nCount] : c.requests)
        EXPECT_EQ(std::count(requests.begin(), requests.end(), szRequest), nCount) << szRequest << " in\n"
                                                                                   << testing::PrintToString(requests);
    if (c.bReachesTheCity)
    {
        const CMainData* pMain = m_service.GetDataMgr() ? m_service.GetDataMgr()->GetMainData() : nullptr;
        ASSERT_NE(pMain, nullptr);
        EXPECT_EQ(pMain->GetInitialGems(), c.bCreationGems);
        EXPECT_TRUE(pMain->GetBoolProp("purchasesChecked"));
    }
}

INSTANTIATE_TEST_SUITE_P(Branches, CStartupRestBranchGLTest, ::testing::ValuesIn(kRestBranchCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SRefreshReadCase
{
    const char* name;
    // The peer's fault on every try of a refresh's read.
    const char* rule;
    // The start-up scene goes while the read waits, instead of the start reaching the city.
    bool bReleased;
};

const char* const kSlowRanking =
    R"({"method":"POST","pathPrefix":"/v1/entities-occ/ranking/query","action":"delay","seconds":3,"times":0})";
const char* const kDroppedDuelReports =
    R"({"method":"POST","pathPrefix":"/v1/entities/duelReport/query","action":"drop","times":0})";

const SRefreshReadCase kRefreshReadCases[] = {
    {"RankingTooSlow", kSlowRanking, false},
    {"DuelReportsDropped", kDroppedDuelReports, false},
    {"SceneGoneWhileTheRankingWaits", kSlowRanking, true},
};

class CStartupRefreshReadGLTest : public CStartupRestGLTest, public ::testing::WithParamInterface<SRefreshReadCase>
{
};

// The refreshes may do without their reads: while they run, a read whose transfer fails fails alone and the start
// reaches the city without the connection-lost popup. Once they end, or the scene goes, a failed transfer loses the
// connection again.
TEST_P(CStartupRefreshReadGLTest, AFailedReadIsSkippedOnlyWhileTheRefreshesRun)
{
    const SRefreshReadCase& c = GetParam();
    ASSERT_TRUE(Loopback().AddRule(c.rule));
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([pScene] { return pScene->GetStep() == "refreshes"; })) << "stopped at " << pScene->GetStep();
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    ASSERT_NE(pServer, nullptr);
    EXPECT_TRUE(pServer->AreReadsSkippable());
    if (c.bReleased)
    {
        m_pDirector->ReplaceScene(CGameScene::create());
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<CStartupScene*>(CGameScene::GetRunning()) == nullptr; }, 5));
        EXPECT_FALSE(pServer->AreReadsSkippable());
        // The read no one waits for any more loses the connection as any other would.
        EXPECT_TRUE(RunUntil([this] { return Shown("error:##IDS_CONNECTION_LOST##"); }, 600));
        return;
    }
    ASSERT_TRUE(RunUntil([] { return CityRunning(); }));
    EXPECT_FALSE(pServer->AreReadsSkippable());
    EXPECT_EQ(m_view.shown, std::vector<std::string>{});
    EXPECT_FALSE(pServer->IsConnectionLost());
}

INSTANTIATE_TEST_SUITE_P(Reads, CStartupRefreshReadGLTest, ::testing::ValuesIn(kRefreshReadCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
