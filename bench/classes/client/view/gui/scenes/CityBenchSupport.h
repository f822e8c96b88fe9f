#pragma once

#include "classes/client/system/CGameService.h"
#include "classes/client/system/CSystemMgr.h"
#include "classes/client/system/platform/linux/CTerms_linux.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CSystemViewDirector.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/scenes/CStartupScene.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloNativeUIRecorder.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "sg2d/SGDirector.h"
#include "sg2d/SGScheduler.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/sg2d/SGBenchDirector.h"

// A headless, offline game started as the player starts it, up to the city, for the benchmarks of what runs there.
namespace city_bench
{
constexpr float kStep = 1.0f / 60;
constexpr int kMaxFrames = 3000;

inline void SilentLog(const char*, const char*, ...) {}

// One frame on the fixed step: the scheduler runs, then the scene is drawn.
inline void Frame()
{
    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirector();
    pDirector->getScheduler()->update(kStep);
    pDirector->pause();
    pDirector->mainLoop();
    pDirector->resume();
}

inline CStartupScene*& StartupScene()
{
    static CStartupScene* pStartup = nullptr;
    return pStartup;
}

// The game's log silenced (unless the variable names it kept), a headless director over the bundle, and a fresh
// data folder named after the benchmark; false when either cannot be had.
inline bool Prepare(const char* szHome, const char* szLogVariable)
{
    if (std::getenv(szLogVariable) == nullptr)
        g_pLogFunc = &SilentLog;
    const char* szBundle = std::getenv("GAME_BUNDLE_DIR");
    if (szBundle == nullptr || !sg2d_bench::UseBundleDirector(320, 480))
        return false;
    CKeloPlatformPaths::SetBundleDir(szBundle);
    const std::filesystem::path home = std::filesystem::temp_directory_path() / szHome;
    std::filesystem::remove_all(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    CStartupScene::SetServerKind(KeloServer::SERVER_TYPE_OFFLINE);
    return true;
}

// The system manager made and the start-up scene run until the city scene has drawn its first frame; false
// (written to stderr) when the city was not reached. Stop lets go of it either way.
inline bool Start()
{
    CSystemMgr::SFactories factories;
    factories.gameService = [] { return new CGameService(); };
    factories.viewDirector = [] { return new CSystemViewDirector(); };
    factories.nativeUIView = [] { return std::make_unique<CKeloNativeUIRecorder>(); };
    CSystemMgr::SetFactories(factories);
    if (!CSystemMgr::Create())
    {
        std::fprintf(stderr, "the system manager did not start\n");
        return false;
    }
    CStartupScene* pStartup = CStartupScene::Create(CGameScene::TInitInfo());
    pStartup->retain();
    StartupScene() = pStartup;
    CGameViewDirector::Get()->RunWithScene(pStartup);
    bool bCity = false;
    for (int i = 0; i < kMaxFrames && !bCity; ++i)
    {
        // Without a launched controller the age gate waits for an answer: the player passes it at once.
        if (pStartup->GetStep() == "age gate")
            CTerms_linux::OnAgeVerificationCallback(true);
        Frame();
        auto* pCity = dynamic_cast<CCityScene*>(CGameScene::GetRunning());
        bCity = pCity && pCity->IsFirstFrameDrawn();
    }
    if (!bCity)
        std::fprintf(stderr, "the start-up stopped at the step %s\n", pStartup->GetStep().c_str());
    return bCity;
}

// Runs frames until the city has nothing queued and no transition running; false when it never settles.
inline bool Settle(int nMaxFrames = 600)
{
    for (int i = 0; i < nMaxFrames; ++i)
    {
        CCityScene* pCity = CCityScene::GetCurrent();
        if (pCity == nullptr || (!pCity->HasPendingRequests() && !pCity->IsTransitionRunning()))
            return pCity != nullptr;
        Frame();
    }
    return false;
}

inline void Stop()
{
    if (StartupScene() != nullptr)
    {
        StartupScene()->release();
        StartupScene() = nullptr;
    }
    if (CGameViewDirector::Get() != nullptr)
    {
        CGameViewDirector::Get()->ReplaceScene(CGameScene::create());
        sg2d::SGDirector::sharedDirector()->mainLoop();
    }
    CSystemMgr::Destroy();
}
} // namespace city_bench
