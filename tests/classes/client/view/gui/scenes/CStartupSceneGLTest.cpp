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
} // namespace
