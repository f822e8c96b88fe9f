#include "platform/linux/CGameLaunch.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/CKeloWriteFailures.h"
#include "KeloFramework/classes/core/CKeloWriteFault.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/platform/linux/CKeloDataFolderLock.h"
#include "KeloFramework/platform/linux/CKeloNativeUIRecorder.h"
#include "KeloFramework/platform/linux/CKeloNativeUIWindowView.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "KeloFramework/platform/linux/CKeloSaveHook.h"
#include "classes/client/system/CGameControllerBase.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/CSystemMgr.h"
#include "classes/client/system/IGameServiceView.h"
#include "classes/client/system/platform/linux/AppController.h"
#include "classes/client/view/gui/achievements/CAchievementNotifyPresenter.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/scenes/CGameServiceView.h"
#include "classes/client/view/gui/scenes/CScriptLineHandler.h"
#include "classes/client/view/gui/scenes/CStartupPopups.h"
#include "classes/client/view/gui/scenes/CStartupScene.h"
#include "classes/client/view/gui/screens/CScreenLoaders.h"
#include "classes/client/view/gui/shell/CSystemViewDirector.h"
#include "classes/client/view/gui/tutorial/CTutorialPresenter.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGameSummary.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CGameWorld.h"
#include "platform/linux/AppDelegate.h"
#include "platform/linux/CLaunchOptions.h"
#include "sg2d/SGDirector.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{
const char* const kSplashName = "KeloSplash";
const char* const kSplashLayout = "common/resources/layout/splashScreen.sgbi";

// The pooled splash, else one read from its layout; null when neither can be had.
CBaseSGBLayer* GetOrCreateSplash(CGameViewDirector* pDirector)
{
    if (pDirector == nullptr)
        return nullptr;
    CBaseSGBLayer* pSplash = pDirector->GetPooledNode(kSplashName);
    return pSplash ? pSplash : pDirector->LoadSGB(kSplashLayout, nullptr);
}

// The game's summary lines under the title and the digest of its text kept on the device: the game in memory, or
// (bStored) the game as the store holds it.
void PrintSummary(const char* szTitle, const char* szDigest, const std::string& strText, bool bStored = false)
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    if (pData == nullptr)
        return;
    // One write, so that no other thread's output lands inside the block.
    std::string strBlock = std::string("game ") + szTitle + ":\n";
    for (const std::string& strLine : bStored ? pData->GetStoredSummary(strText) : CGameSummary::GetLines(*pData))
        strBlock += "  " + strLine + "\n";
    strBlock += std::string("  ") + szDigest + " digest: " + CGameSummary::Digest(strText) + "\n";
    std::fputs(strBlock.c_str(), stdout);
    std::fflush(stdout);
}

// Why the device's files do not hold this session: the last save of the game, or the last write of the store (the
// tutorial writes the store, never the game), failed, or so did the last write of another file the session keeps
// (the offline back end's user defaults, the reminders, the store's purchases); empty when none did.
std::string SaveFailure()
{
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    if (pData != nullptr && !pData->GetLocalSaveFailure().empty())
        return pData->GetLocalSaveFailure();
    const CGameService* pService = CGameService::GetInstance();
    const CKeloKeyValueStore* pStore = pService ? pService->GetKeyValueStore() : nullptr;
    if (pStore != nullptr && !pStore->GetLastError().empty())
        return pStore->GetLastError();
    return CKeloWriteFailures::GetFirst();
}

// Says what the device keeps of the session; true when a write failed.
bool ReportSave()
{
    const std::string strFailure = SaveFailure();
    if (!strFailure.empty())
    {
        std::fprintf(stdout, "game not saved: %s\n", strFailure.c_str());
        std::fflush(stdout);
        return true;
    }
    if (CGameWorld::IsSavingAllowed())
    {
        PrintSummary("saved", "saved", CGameSummary::ReadStoredText());
        return false;
    }
    std::fputs("game not saved: saving is off while the tutorial runs\n", stdout);
    PrintSummary("last saved", "saved", CGameSummary::ReadStoredText(), true);
    return false;
}

// The start-up scene's current step, for a run that does not reach the city.
std::string CurrentStep()
{
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    auto* pStartup = pDirector ? dynamic_cast<CStartupScene*>(pDirector->GetCurrentGameScene()) : nullptr;
    return pStartup ? pStartup->GetStep() : std::string();
}
} // namespace

void CGameLaunch::SetFactories(bool bWindow)
{
    CSystemMgr::SFactories factories;
    factories.gameService = []() -> CGameControllerBase* { return new CGameService(); };
    factories.viewDirector = []() -> ISystemViewDirector* { return new CSystemViewDirector(); };
    factories.nativeUIView = [bWindow]() -> std::unique_ptr<IKeloNativeUIView>
    {
        if (bWindow)
            return std::make_unique<CKeloNativeUIWindowView>();
        return std::make_unique<CKeloNativeUIRecorder>();
    };
    CSystemMgr::SetFactories(std::move(factories));
}

void CGameLaunch::SetUpDelegate(AppDelegate& app, const CLaunchOptions& options)
{
    const bool bWindow = !options.m_bHeadless;
    const std::string strServerURL = options.m_strServerURL;
    app.SetFirstLayer(
        [strServerURL](CGameScene* pScene)
        {
            // The REST back end's address from the command line stands in for the environment file's.
            if (CGlobalConfig* pConfig = CGlobalConfig::GetInstance(); pConfig && !strServerURL.empty())
                pConfig->m_environment.serverURL = strServerURL;
            CBaseSGBLayer* pSplash = GetOrCreateSplash(CGameViewDirector::Get());
            if (pSplash == nullptr || !pSplash->Init(CBaseSGBLayer::TSGBInitInfo()))
            {
                // Its timeline starts the start-up: without it the game would wait for ever.
                std::fprintf(stderr, "the game cannot start; last step: splash (the layout %s cannot be read)\n",
                             kSplashLayout);
                if (AppController* pController = AppController::Ref())
                    pController->RequestStop(1);
                return;
            }
            pScene->addChild(pSplash);
        });
    app.SetErrorPopup(
        [bWindow](const std::string& strText) -> CKeloLatentResult*
        {
            std::fprintf(stderr, "error popup: %s\n", strText.c_str());
            if (!bWindow)
                return nullptr;
            return IGameServiceView::Get().ShowErrorPopup("##IDS_BT_ACCEPT##", strText, true);
        });
}

int CGameLaunch::Run(const CLaunchOptions& options)
{
    // Two games on one data folder would overwrite each other's saves: the second one stops.
    const std::filesystem::path dataDir = CKeloPlatformPaths::GetUserDataDir();
    if (CKeloDataFolderLock::Acquire(dataDir) == CKeloDataFolderLock::EResult::HeldElsewhere)
    {
        std::fprintf(stderr, "another game is running on the data folder %s: this one stops\n", dataDir.c_str());
        return 1;
    }
    const bool bWindow = !options.m_bHeadless;
    CStartupScene::SetServerKind(options.m_strBackend == "rest" ? KeloServer::SERVER_TYPE_REST
                                                                : KeloServer::SERVER_TYPE_OFFLINE);
    CStartupScene::SetSkipFirstRun(options.m_bSkipFirstRun);
    // The welcome screen waits for a player: a headless run with no script to play it answers the proposed world
    // as Play would, and a start that skips the first run joins that world without showing it.
    CStartupPopups::SetWelcomeShown(!options.m_bSkipFirstRun && (bWindow || !options.m_strScriptFile.empty()));
    CGameRandomizer::SetStartSeed(options.m_bSeed ? &options.m_uSeed : nullptr);
#if GAME_DEVELOPER
    // KELO_KILL_AT_SAVE=N kills the game in place of its N-th atomic save, as a power cut would (0 only counts), so
    // that what a start finds after it can be tested.
    CKeloSaveHook::KillAt(std::getenv("KELO_KILL_AT_SAVE"));
    // KELO_COPY_SAVES=DIR copies the data folder into DIR/K before the K-th save, as a kill there would leave it.
    CKeloSaveHook::CopyBeforeEachSave(std::getenv("KELO_COPY_SAVES"));
    // GAME_FAIL_WRITES="NAME[:N],..." makes writes of those data files fail as on a full disk, so that what the game
    // does and says then can be seen and tested.
    if (const char* szFiles = std::getenv("GAME_FAIL_WRITES"))
        CKeloWriteFault::SetFullDisk(szFiles);
#endif
    CGameControllerBase::SetTransportSettings(options.GetTransport());
    // The screens' loaders are known before the view director registers its own.
    CScreenLoaders::Register();
    SetFactories(bWindow);
    // The service's and the start-up chain's popups are the game's widget popups.
    CGameServiceView::Install();
    CStartupPopups::Install();
    CTutorialPresenter::Install();
    CAchievementNotifyPresenter::Install();

    AppController controller;
    // The text on the device before this run saved anything is the one its game loads from.
    bool bStartRead = false;
    std::string strLoadedText;
    controller.SetCityTest(
        [&bStartRead, &strLoadedText]()
        {
            if (!bStartRead)
            {
                strLoadedText = CGameSummary::ReadStoredText();
                bStartRead = true;
            }
            const CCityScene* pCity = CCityScene::GetCurrent();
            const bool bCity = pCity != nullptr && pCity->IsFirstFrameDrawn();
            if (bCity)
                PrintSummary("loaded", "loaded", strLoadedText);
            return bCity;
        });
    controller.SetStepSource(&CurrentStep);
    CScriptLineHandler scriptLines;
    controller.SetScriptHandler(&scriptLines);
    AppDelegate app;
    SetUpDelegate(app, options);
    AppController::SLaunchOptions launch;
    launch.bWindow = bWindow;
    // 0 for no limit; a run asked for no frames draws the first one and ends.
    launch.uFrames = options.GetFrames() < 0 ? 0u : static_cast<unsigned int>(std::max(1, options.GetFrames()));
    launch.strScriptFile = options.m_strScriptFile;
    launch.strScreenshotDir = options.m_strScreenshotDir;
    launch.shots = options.m_shots;
    int nExit = controller.Launch(launch, app);
    // The exit's background path saved the game and flushed it; after a fatal error nothing was saved.
    if (controller.IsCityReached() && !app.HasFatalError() && ReportSave())
        nExit = std::max(nExit, 1);
    // The scenes let their resources go while the services that hold them still exist, and the game's own scenes
    // (held by its view director) before the GL surface ends: nothing is drawn or uploaded once it is gone.
    if (CGameViewDirector* pViews = CGameViewDirector::Get())
        pViews->Shutdown();
    if (sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirectorIfAny())
        pDirector->purgeDirector();
    CSystemMgr::Destroy();
    CSystemMgr::SetFactories({});
    CTutorialPresenter::Uninstall();
    CAchievementNotifyPresenter::Uninstall();
    CStartupPopups::Uninstall();
    CGameServiceView::Uninstall();
    CStartupScene::SetSkipFirstRun(false);
    CStartupPopups::SetWelcomeShown(true);
    CGameRandomizer::SetStartSeed(nullptr);
    CKeloSaveHook::KillAt(nullptr);
    CKeloSaveHook::CopyBeforeEachSave(nullptr);
    CKeloWriteFault::Set({});
    // SDL keeps process-wide state (its desktop-bus connection among it) until it is quit.
    if (bWindow)
        SDL_Quit();
    return app.HasLaunchFailed() || app.HasFatalError() ? 1 : nExit;
}
