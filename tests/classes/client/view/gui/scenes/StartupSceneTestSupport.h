#pragma once

#include "KeloFramework/classes/server/CKeloServerDummy.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/client/system/CGameControllerBase.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/CServersConfig.h"
#include "classes/client/system/core/SWFLoader.h"
#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/system/resources/CSpriteMgr.h"
#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/framework/CFaceGenerationMgr.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/scenes/CGameServiceView.h"
#include "classes/client/view/gui/scenes/CStartupPopups.h"
#include "classes/client/view/gui/scenes/CStartupPopupsDefault.h"
#include "classes/client/view/gui/scenes/CStartupScene.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/platform/SGFileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/BrevCore/loopback/CLoopbackServer.h"
#include "tests/classes/client/system/GameServiceTestSupport.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/support/TestSupport.h"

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
        if (onUniverseJoin)
            onUniverseJoin();
        if (!bFailUniverse)
            return m_default.ShowUniverseJoin(nLanguage);
        (void)Open(universe);
        universe.Complete(false, std::string(), -1);
        return &universe;
    }

    // Stays up until the test answers it.
    TKeloLatentResult<TCredentials>* ShowDebugLogin(const TCredentials& stored) override
    {
        shown.push_back("debugLogin:" + stored.strType);
        debugLoginStored = stored;
        return Open(debugLogin);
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
    // The welcome popup ends failed instead of picking a world; the hook runs as it shows.
    bool bFailUniverse = false;
    std::function<void()> onUniverseJoin;
    TKeloLatentResult<std::string> universe;
    TKeloLatentResult<TCredentials> debugLogin;
    TCredentials debugLoginStored;

private:
    CStartupPopupsDefault m_default;
};

// The offline back end with faults the test switches on and off: the configuration batch, the user's store, file
// downloads, entity searches and writes; and the "appConfig" entity served from the test's text when one is given.
class CFaultyOfflineServer : public KeloServer::CKeloServerDummy
{
public:
    struct SFaults
    {
        // "batch", "changeUser", "file", "find", "write"; "online" makes the back end report the REST kind, so
        // that the game's offline shortcuts are not taken.
        std::set<std::string> failing;
        std::string appConfig;
        // Account calls refused with a status: "sendCode", "setEmailAuth", "changeEmailAuth".
        std::map<std::string, int> refused;
    };

    explicit CFaultyOfflineServer(SFaults& faults) : m_faults(faults) {}

    int GetServerType() const override
    {
        return Failing("online") ? KeloServer::SERVER_TYPE_REST : CKeloServerDummy::GetServerType();
    }

protected:
    bool Failing(const char* szWhat) const { return m_faults.failing.count(szWhat) != 0; }
    int Refused(const char* szWhat) const
    {
        const auto it = m_faults.refused.find(szWhat);
        return it != m_faults.refused.end() ? it->second : 0;
    }
    void FailFront()
    {
        if (SStoreOperation* pOperation = _GetFrontStoreOperation())
            pOperation->nError = 500;
    }
    void _DoCommitBatch() override
    {
        if (Failing("batch"))
            _OnCommitBatchCB(false, "", 500);
        else
            CKeloServerDummy::_DoCommitBatch();
    }
    void _DoChangeUser(const std::string& strUserID, const std::string& strUserJSON) override
    {
        if (Failing("changeUser"))
            _OnChangeUserCB(false);
        else
            CKeloServerDummy::_DoChangeUser(strUserID, strUserJSON);
    }
    void _DoSendValidationCodeToEmail(const std::string& strEmail, int nKind, const std::string& strTemplate,
                                      const std::string& strLanguage) override
    {
        if (const int nStatus = Refused("sendCode"))
            return _OnSendValidationCodeToEmailCB(false, nStatus);
        CKeloServerDummy::_DoSendValidationCodeToEmail(strEmail, nKind, strTemplate, strLanguage);
    }
    void _DoSetUserEmailAuth(const std::string& strEmail, const std::string& strPassword,
                             const std::string& strCode) override
    {
        if (const int nStatus = Refused("setEmailAuth"))
            return _OnSetUserEmailAuthCB(false, nStatus);
        CKeloServerDummy::_DoSetUserEmailAuth(strEmail, strPassword, strCode);
    }
    void _DoChangeUserEmailAuth(const std::string& strEmail, const std::string& strPassword,
                                const std::string& strNewPassword) override
    {
        if (const int nStatus = Refused("changeEmailAuth"))
            return _OnChangeUserEmailAuthCB(false, nStatus);
        CKeloServerDummy::_DoChangeUserEmailAuth(strEmail, strPassword, strNewPassword);
    }
    void _DoGetFile(const std::string& strURL) override
    {
        if (!Failing("file"))
            return CKeloServerDummy::_DoGetFile(strURL);
        FailFront();
        _OnGetFileCB(_GetFrontStoreOperation(), false, "");
    }
    void _DoGetEntity(bool bVersioned, const std::string& strType, const std::string& strID) override
    {
        if (strType != "appConfig" || m_faults.appConfig.empty())
            return CKeloServerDummy::_DoGetEntity(bVersioned, strType, strID);
        _OnGetEntityCB(_GetFrontStoreOperation(), true, m_faults.appConfig.c_str());
    }
    void _DoFindEntities(bool bVersioned, const std::string& strType, const std::string& strQuery, int nPageIndex,
                         int nPageSize, const std::string& strOrderField, const std::string& strOrder) override
    {
        if (!Failing("find"))
            return CKeloServerDummy::_DoFindEntities(bVersioned, strType, strQuery, nPageIndex, nPageSize,
                                                     strOrderField, strOrder);
        FailFront();
        _OnFindEntitiesCB(_GetFrontStoreOperation(), false, "");
    }
    void _DoChangeEntity(bool bVersioned, const std::string& strType, const std::string& strID,
                         const std::string& strData) override
    {
        if (!Failing("write"))
            return CKeloServerDummy::_DoChangeEntity(bVersioned, strType, strID, strData);
        FailFront();
        _OnChangeEntityCB(_GetFrontStoreOperation(), false, "");
    }

private:
    SFaults& m_faults;
};

// The service's popups as recorded, over the running scene's real input blocks and a real restart.
class CSceneServiceView : public CRecordingServiceView
{
public:
    int GetInputBlockCount() override { return m_scene.GetInputBlockCount(); }
    void BlockInput() override { m_scene.BlockInput(); }
    void UnblockInput() override { m_scene.UnblockInput(); }
    void RestartFromStartupScene() override
    {
        ++nRestarts;
        m_scene.RestartFromStartupScene();
    }

private:
    CGameServiceView m_scene;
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
        // The director read the face sheet before this test's bundle and resources were in place (through the
        // process-wide resources, whose sheet an earlier test may have left marked loaded after its frames went):
        // it reads it again from them.
        ASSERT_TRUE(m_pDirector->GetFaceGenerationMgr().Init());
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
        CGameControllerBase::SetBackEndMaker(
            [this](const KeloServer::CKeloServer::SStartupInfo&)
            {
                auto pServer = std::make_unique<CScriptedLoginServer>(m_script);
                m_pScripted = pServer.get();
                return std::unique_ptr<KeloServer::CKeloServer>(std::move(pServer));
            });
    }

    // Uses the offline back end with the test's faults from the next controller start on; counts the starts.
    void UseFaultyServer()
    {
        CGameControllerBase::SetBackEndMaker(
            [this](const KeloServer::CKeloServer::SStartupInfo&)
            {
                ++m_nServersMade;
                return std::unique_ptr<KeloServer::CKeloServer>(std::make_unique<CFaultyOfflineServer>(m_faults));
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
            // The REST back end's answers arrive on its own threads: give them a moment.
            if (KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
                pServer && pServer->HasPendingRequests())
                pServer->WaitForReplies(20);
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
    // The running scene's top layer; null without one.
    static CSceneLayer* Top()
    {
        CGameScene* pScene = CGameScene::GetRunning();
        return pScene != nullptr ? pScene->GetTopLayer() : nullptr;
    }
    template <class T> static T* TopAs() { return dynamic_cast<T*>(Top()); }
    // The error popup laid over the running scene; null without one.
    static CErrorPopup* ErrorPopup()
    {
        CGameScene* pScene = CGameScene::GetRunning();
        sg2d::SGNode* pOverlay = pScene != nullptr ? pScene->GetOverlayNode() : nullptr;
        if (pOverlay == nullptr || pOverlay->getChildrenCount() == 0)
            return nullptr;
        return dynamic_cast<CErrorPopup*>(pOverlay->getChildren()->lastObject());
    }

    CSpriteMgr m_sprites;
    CResourceMgr m_resources;
    CGlobalConfig m_config;
    CServersConfig m_servers;
    CRecordingStartupPopups m_popups;
    CSceneServiceView m_view;
    CGameService m_service;
    CScriptedLoginServer::SScript m_script;
    CScriptedLoginServer* m_pScripted = nullptr;
    CFaultyOfflineServer::SFaults m_faults;
    int m_nServersMade = 0;
};

// The start with the game's own start-up popups; a new player joins the proposed world without the welcome screen.
class CGameStartupPopupsGLTest : public CStartupSceneGLTest
{
protected:
    void SetUp() override
    {
        CStartupSceneGLTest::SetUp();
        CStartupPopups::Install();
        CStartupPopups::SetWelcomeShown(false);
    }
    void TearDown() override
    {
        CStartupSceneGLTest::TearDown();
        CStartupPopups::SetWelcomeShown(true);
        CStartupPopups::Uninstall();
    }
    // Runs until the result completes and hands it to the handler then (a back end frees its results once they
    // completed); true when it completed done.
    bool Settled(CKeloLatentResult* pResult, const CAwaitedCommand::THandler& handler = {})
    {
        CAwaitedCommand wait;
        bool bEnded = false;
        bool bDone = false;
        const bool bWaiting = wait.Wait(pResult,
                                        [&](bool bOk, CKeloLatentResult* pEnded)
                                        {
                                            bEnded = true;
                                            bDone = bOk;
                                            if (handler)
                                                handler(bOk, pEnded);
                                        });
        return bWaiting && RunUntil([&bEnded] { return bEnded; }) && bDone;
    }
    // The game ends as the application ends it (saved), and a new start-up begins on the same device.
    void StartAgain()
    {
        // Null when there is nothing to save.
        TKeloLatentResult<bool>* pSave = m_service.SaveGame(true);
        ASSERT_TRUE(pSave == nullptr || RunUntil([pSave] { return pSave->IsReady(); }));
        (void)m_service.Shutdown();
        ASSERT_TRUE(m_service.Init());
        m_config.SetKeyValueStore(m_service.GetKeyValueStore());
        CStartupScene* pScene = CStartupScene::Create(CGameScene::TInitInfo());
        m_pDirector->ReplaceScene(pScene);
        ASSERT_TRUE(RunUntil([pScene] { return pScene->isRunning(); }, 5));
    }
};

// The same start on the REST back end against the loopback peer over HTTPS, with the worlds and the
// configuration seeded from the bundle.
class CStartupRestGLTest : public CStartupSceneGLTest
{
public:
    static constexpr const char* kAppID = "0123456789abcdef01234567";

protected:
    static void SetUpTestSuite()
    {
        ms_pLoopback = std::make_unique<CLoopbackServer>();
        ASSERT_TRUE(ms_pLoopback->Start()) << ms_pLoopback->Error();
    }
    static void TearDownTestSuite() { ms_pLoopback.reset(); }

    void SetUp() override
    {
        CStartupSceneGLTest::SetUp();
        UseLoopback(Loopback(), m_config);
    }
    void TearDown() override
    {
        LeaveLoopback();
        CStartupSceneGLTest::TearDown();
    }
    static CLoopbackServer& Loopback() { return *ms_pLoopback; }
    static std::string BundleText(const char* szPath)
    {
        std::ifstream file(TestSupport::BundleDir() / szPath, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

public:
    // The next controller start speaks to the loopback peer, emptied and seeded with the bundle's configuration.
    static void UseLoopback(CLoopbackServer& loopback, CGlobalConfig& config)
    {
        ASSERT_TRUE(loopback.Reset());
        ASSERT_TRUE(loopback.Seed("plain", "appConfig", BundleText("server/appconfig.json")));
        ASSERT_TRUE(loopback.Seed("plain", "serversConfig", BundleText("server/serversConfig.json")));
        BrevCoreLib::BrevCore::SSettings transport;
        transport.caFile = CLoopbackServer::CaFile().string();
        transport.lowSpeedTimeSeconds = 1;
        CGameControllerBase::SetTransportSettings(transport);
        config.m_environment.appID = kAppID;
        config.m_environment.serverURL = loopback.BaseUrl(true);
        CStartupScene::SetServerKind(KeloServer::SERVER_TYPE_REST);
    }
    static void LeaveLoopback()
    {
        CStartupScene::SetServerKind(KeloServer::SERVER_TYPE_OFFLINE);
        CGameControllerBase::SetTransportSettings({});
    }

protected:
    void ReachTheCity()
    {
        CStartupScene* pScene = RunStartup();
        ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
        ASSERT_TRUE(RunUntil([] { return CCityScene::IsCityOnTop(); }, 5));
        CGameScene::GetRunning()->BlockInput();
        CGameScene::GetRunning()->BlockInput();
    }
    bool Shown(const std::string& strPopup) const
    {
        return std::find(m_view.shown.begin(), m_view.shown.end(), strPopup) != m_view.shown.end();
    }

    static inline std::unique_ptr<CLoopbackServer> ms_pLoopback;
};
