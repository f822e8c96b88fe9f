#include "classes/client/system/CGameService.h"
#include "classes/client/system/CServersConfig.h"
#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/system/core/SWFLoader.h"
#include "classes/client/system/resources/CSpriteMgr.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/scenes/CSplashScreen.h"
#include "classes/client/view/gui/scenes/CStartupPopupsDefault.h"
#include "classes/client/view/gui/scenes/CStartupScene.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "sg2d/platform/SGFileUtils.h"

#include <gtest/gtest.h>

#include "tests/classes/client/system/GameServiceTestSupport.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/support/TestSupport.h"

using KeloServer::CKeloServer;

namespace
{
// The start-up popups as the test sees them: each is noted; the error popup and the confirmations stay up until
// the test answers them, the account popups answer as the stand-ins do.
class CRecordingStartupPopups : public IStartupPopups
{
public:
    CKeloLatentResult* ShowError(const std::string& strText) override
    {
        shown.push_back("error:" + strText);
        return Open(error);
    }
    TKeloLatentResult<bool>* ShowConfirmation(const char* szTitle, const char*, const char*, const char*) override
    {
        shown.push_back(std::string("confirm:") + szTitle);
        return Open(choice);
    }
    TKeloLatentResult<bool>* ShowBasic(const char* szTitle, const char*, const char*) override
    {
        shown.push_back(std::string("basic:") + szTitle);
        return Open(choice);
    }
    TKeloLatentResult<bool>* ShowAccountAssociate() override
    {
        shown.push_back("associate");
        return m_default.ShowAccountAssociate();
    }
    CKeloLatentResult* ShowMailConfirm() override { return m_default.ShowMailConfirm(); }
    TKeloLatentResult<std::string>* ShowUniverseJoin(int nLanguage) override
    {
        shown.push_back("welcome");
        return m_default.ShowUniverseJoin(nLanguage);
    }

    template <typename Result> static Result* Open(Result& result)
    {
        result.Reset();
        (void)result.Start();
        return &result;
    }

    std::vector<std::string> shown;
    CKeloLatentResult error;
    TKeloLatentResult<bool> choice;

private:
    CStartupPopupsDefault m_default;
};

// The view director, the resources of the built bundle at sd, the configuration and the worlds, and a game service
// on the offline back end (or the scripted one), driven frame by frame as the system manager does.
class CStartupSceneGLTest : public framework_test::FrameworkGLTest
{
protected:
    void SetUp() override
    {
        FrameworkGLTest::SetUp();
        TestSupport::ResetUserDataHome();
        sg2d::SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
        sg2d::SGFileUtils::sharedFileUtils()->setResourceDirectory("sd/");
        CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
        CSpriteMgr::SetInstance(&m_sprites);
        CResourceMgr::SetInstance(&m_resources);
        ASSERT_TRUE(m_sprites.Init());
        ASSERT_TRUE(m_resources.Init());
        CGlobalConfig::SetInstance(&m_config);
        CServersConfig::SetInstance(&m_servers);
        ASSERT_TRUE(m_config.Init());
        ASSERT_TRUE(m_servers.Init());
        IStartupPopups::Register(&m_popups);
        IGameServiceView::Register(&m_view);
        CGameService::SetInstance(&m_service);
        IGameServiceLink::Register(&m_service);
        ASSERT_TRUE(m_service.Init());
        m_config.SetKeyValueStore(m_service.GetKeyValueStore());
        CStartupScene::SetServerKind(KeloServer::SERVER_TYPE_OFFLINE);
    }
    void TearDown() override
    {
        m_pDirector->PopToRootScene();
        m_pDirector->ReplaceScene(CGameScene::create());
        Frame();
        (void)m_service.Shutdown();
        CGameService::SetInstance(nullptr);
        IGameServiceLink::Register(nullptr);
        IGameServiceView::Register(nullptr);
        IStartupPopups::Register(nullptr);
        CServersConfig::SetInstance(nullptr);
        CGlobalConfig::SetInstance(nullptr);
        CGameControllerBase::SetBackEndMaker(nullptr);
        SWFLoader::PurgeAll();
        m_resources.Shutdown();
        CResourceMgr::SetInstance(nullptr);
        CSpriteMgr::SetInstance(nullptr);
        FrameworkGLTest::TearDown();
    }

    // Uses the scripted back end from the next controller start on.
    void UseScriptedServer()
    {
        CGameControllerBase::SetBackEndMaker([this](const CKeloServer::SStartupInfo&) {
            auto pServer = std::make_unique<CScriptedLoginServer>(m_script);
            m_pScripted = pServer.get();
            return std::unique_ptr<CKeloServer>(std::move(pServer));
        });
    }

    CStartupScene* RunStartup()
    {
        CStartupScene* pScene = CStartupScene::Create(CGameScene::TInitInfo());
        m_pDirector->RunWithScene(pScene);
        sg2d::SGDirector::sharedDirector()->mainLoop();
        return pScene;
    }

    // Frames of the fixed step with the game service's update, until the predicate holds; false when it never did.
    template <typename Predicate> bool RunUntil(Predicate predicate, int nMaxFrames = 1500)
    {
        for (int i = 0; i < nMaxFrames; ++i)
        {
            if (predicate())
                return true;
            m_service.Update(1.0f / 60);
            Frame();
            // A replaced scene takes the stage at the next drawn frame; the timers stay on the fixed step.
            sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirector();
            if (pDirector->getNextScene())
            {
                pDirector->pause();
                pDirector->mainLoop();
                pDirector->resume();
            }
        }
        return predicate();
    }
    bool ErrorPopupUp() const
    {
        return !m_popups.shown.empty() && m_popups.shown.back().rfind("error:", 0) == 0 &&
               m_popups.error.GetState() == CKeloLatentObject::STATE_PENDING;
    }
    static bool CityRunning() { return dynamic_cast<CCityScene*>(CGameScene::GetRunning()) != nullptr; }

    CSpriteMgr m_sprites;
    CResourceMgr m_resources;
    CGlobalConfig m_config;
    CServersConfig m_servers;
    CRecordingStartupPopups m_popups;
    CRecordingServiceView m_view;
    CGameService m_service;
    CScriptedLoginServer::SScript m_script;
    CScriptedLoginServer* m_pScripted = nullptr;
};

TEST_F(CStartupSceneGLTest, AFreshOfflineRunJoinsAWorldAndReachesTheCity)
{
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown, std::vector<std::string>{"welcome"});
    EXPECT_NE(m_service.GetUniverse(), "limbo");
    EXPECT_TRUE(m_service.IsGameRunning());
    EXPECT_EQ(m_service.GetCredentials().strType, "internal2");
    // Its first layer comes with its first frame.
    EXPECT_TRUE(RunUntil([] { return CCityScene::IsCityOnTop(); }, 5));
}
TEST_F(CStartupSceneGLTest, ASecondRunRestoresTheSessionAndLoadsTheSameGame)
{
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    const std::string strMainID = m_service.GetDataMgr()->GetMainDataEntityID();
    const std::string strUniverse = m_service.GetUniverse();
    // The run ends as the application does: an immediate save on the way to the background.
    TKeloLatentResult<bool>* pSave = m_service.SaveGame(true);
    ASSERT_NE(pSave, nullptr);
    ASSERT_TRUE(RunUntil([pSave] { return pSave->IsReady(); }));
    EXPECT_EQ(pSave->GetState(), CKeloLatentObject::STATE_DONE);
    (void)m_service.Shutdown();
    m_popups.shown.clear();
    ASSERT_TRUE(m_service.Init());
    m_config.SetKeyValueStore(m_service.GetKeyValueStore());
    pScene = CStartupScene::Create(CGameScene::TInitInfo());
    m_pDirector->ReplaceScene(pScene);
    ASSERT_TRUE(RunUntil([pScene] { return pScene->isRunning(); }, 5));
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown, std::vector<std::string>{});
    EXPECT_EQ(m_service.GetDataMgr()->GetMainDataEntityID(), strMainID);
    EXPECT_EQ(m_service.GetUniverse(), strUniverse);
}

TEST_F(CStartupSceneGLTest, ASecondErrorWhileOneIsShownIsDropped)
{
    UseScriptedServer();
    m_script.create = CScriptedLoginServer::kLater;
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([this] { return !m_popups.shown.empty() || m_pScripted; }));
    pScene->ShowError("##IDS_DIN_DOWNLOAD_FAIL##");
    pScene->ShowError("##IDS_STARTUP_ERROR_UNABLE_TO_LOGIN##");
    EXPECT_EQ(m_popups.shown, std::vector<std::string>{"error:##IDS_DIN_DOWNLOAD_FAIL##"});
    EXPECT_TRUE(pScene->IsErrorPopupShown());
}

struct SBranchCase
{
    const char* name;
    const char* stored[3]; // type, id, last good id
    CScriptedLoginServer::SScript script;
    const char* popup;
};

CScriptedLoginServer::SScript Failing(CScriptedLoginServer::EAnswer create, CScriptedLoginServer::EAnswer login,
                                      int status, CScriptedLoginServer::EAnswer info,
                                      CScriptedLoginServer::EAnswer token2)
{
    CScriptedLoginServer::SScript script;
    script.create = create;
    script.login = login;
    script.loginStatus = status;
    script.info = info;
    script.token2 = token2;
    return script;
}

using E = CScriptedLoginServer::EAnswer;
const SBranchCase kBranchCases[] = {
    {"UserNotCreated", {"", "", ""}, Failing(E::kFailed, E::kDone, 1, E::kDone, E::kDone),
     "error:##IDS_STARTUP_ERROR_CREATING_USER##"},
    {"InvalidCredentials", {"email", "a@b.c", ""}, Failing(E::kDone, E::kFailed, 4, E::kDone, E::kDone),
     "error:##IDS_STARTUP_INVALID_CREDENTIALS##"},
    {"UserInfoNotRead", {"internal", "dev-1", ""}, Failing(E::kDone, E::kDone, 1, E::kFailed, E::kDone),
     "error:##IDS_STARTUP_ERROR_LOADING_USER_INFO##"},
    {"NoSecondToken", {"internal", "dev-1", ""}, Failing(E::kDone, E::kDone, 1, E::kDone, E::kFailed),
     "error:##LOGIN_ERROR_INTERNALTOKEN2##"},
    // Without the association popup the error popup stands in its place.
    {"AccountToAssociate", {"internal2", "tok9", ""}, Failing(E::kDone, E::kFailed, 3, E::kDone, E::kDone),
     "error:##IDS_STARTUP_ERROR_UNABLE_TO_LOGIN##"},
};

class CStartupBranchGLTest : public CStartupSceneGLTest, public ::testing::WithParamInterface<SBranchCase>
{
};

TEST_P(CStartupBranchGLTest, TheErrorPopupsRetryRunsAgainFromTheControllerStart)
{
    const SBranchCase& c = GetParam();
    UseScriptedServer();
    m_script = c.script;
    m_service.GetKeyValueStore()->SetString("authType", c.stored[0]);
    m_service.GetKeyValueStore()->SetString("authID", c.stored[1]);
    m_service.GetKeyValueStore()->SetString("authIDSuccess", c.stored[2]);
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([this] { return ErrorPopupUp(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown.back(), c.popup);
    EXPECT_EQ(pScene->GetPendingCount(), 1u);
    m_popups.error.Complete(true, 0);
    ASSERT_TRUE(RunUntil([this] { return m_popups.shown.size() >= 2 && m_popups.shown.back() != "associate"; }))
        << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown.back(), c.popup);
    EXPECT_FALSE(CityRunning());
}

INSTANTIATE_TEST_SUITE_P(Branches, CStartupBranchGLTest, ::testing::ValuesIn(kBranchCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
