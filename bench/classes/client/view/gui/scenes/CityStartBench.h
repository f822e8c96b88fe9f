#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloNativeUIRecorder.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CSystemMgr.h"
#include "classes/client/system/platform/linux/CTerms_linux.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/scenes/CStartupScene.h"
#include "classes/client/view/gui/shell/CSystemViewDirector.h"
#include "sg2d/SGDirector.h"
#include "sg2d/SGScheduler.h"
#include "sg2d/sgMacros.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "bench/sg2d/SGBenchDirector.h"
#include "bench/support/BenchSupport.h"

// The game started as the executable starts it, headless and offline, for the benchmarks that run it.
namespace city_start_bench
{
inline void SilentLog(const char*, const char*, ...)
{
}

constexpr float kStep = 1.0f / 60;

// One frame as the game runs it: the timers and actions (the system manager's update among them), then the draw.
inline void RunFrame()
{
    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirector();
    pDirector->getScheduler()->update(kStep);
    pDirector->pause();
    pDirector->mainLoop();
    pDirector->resume();
}

// A frame as RunFrame runs it, its draw calls added to fDraws.
inline void RunCountedFrame(double& fDraws)
{
    const unsigned int uBefore = sg2d::g_uNumberOfDraws;
    RunFrame();
    fDraws += sg2d::g_uNumberOfDraws - uBefore;
}

// A headless director over the bundle (GAME_BUNDLE_DIR), the offline back end and an empty data folder; the log is
// silent unless the environment names szLogSwitch. False, with the state skipped, without bundle or context.
inline bool PrepareOfflineStart(benchmark::State& state, const char* szLogSwitch, const std::filesystem::path& home)
{
    if (std::getenv(szLogSwitch) == nullptr)
        g_pLogFunc = &SilentLog;
    const char* szBundle = std::getenv("GAME_BUNDLE_DIR");
    if (szBundle == nullptr || !sg2d_bench::UseBundleDirector(320, 480))
    {
        state.SkipWithError("no bundle or no headless context");
        return false;
    }
    CKeloPlatformPaths::SetBundleDir(szBundle);
    std::filesystem::remove_all(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    CStartupScene::SetServerKind(KeloServer::SERVER_TYPE_OFFLINE);
    return true;
}

// The system manager made and the start-up scene run on the fixed step until the city scene has drawn its first
// frame; null (the step it stopped at written out) when the city was not reached.
inline CCityScene* StartToTheCity()
{
    CSystemMgr::SFactories factories;
    factories.gameService = [] { return new CGameService(); };
    factories.viewDirector = [] { return new CSystemViewDirector(); };
    factories.nativeUIView = [] { return std::make_unique<CKeloNativeUIRecorder>(); };
    CSystemMgr::SetFactories(factories);
    if (!CSystemMgr::Create())
    {
        std::fprintf(stderr, "the system manager did not start\n");
        return nullptr;
    }
    CStartupScene* pStartup = CStartupScene::Create(CGameScene::TInitInfo());
    pStartup->retain();
    CGameViewDirector::Get()->RunWithScene(pStartup);
    CCityScene* pCity = nullptr;
    for (int i = 0; i < 3000 && pCity == nullptr; ++i)
    {
        // Without a launched controller the age gate waits for an answer: the player passes it at once.
        if (pStartup->GetStep() == "age gate")
            CTerms_linux::OnAgeVerificationCallback(true);
        RunFrame();
        auto* pRunning = dynamic_cast<CCityScene*>(CGameScene::GetRunning());
        pCity = pRunning && pRunning->IsFirstFrameDrawn() ? pRunning : nullptr;
    }
    if (pCity == nullptr)
        std::fprintf(stderr, "the start-up stopped at the step %s\n", pStartup->GetStep().c_str());
    pStartup->release();
    return pCity;
}

// Lets the game go: its scenes, then the system manager.
inline void StopGame()
{
    if (CGameViewDirector* pDirector = CGameViewDirector::Get())
        pDirector->ReplaceScene(CGameScene::create());
    sg2d::SGDirector::sharedDirector()->mainLoop();
    CSystemMgr::Destroy();
}

// Counts the game's once-a-second ticks, to tell the frames that hold one.
struct CTickCounter : public IKeloTickable
{
    void Tick() override { ++nTicks; }
    int nTicks = 0;
};

using BenchSupport::ThreadSeconds;

// Times the frame's work (a whole frame by default) by the main thread's CPU time at each iteration, and counts
// the draw calls it sends on average (none fails the benchmark).
template <typename Frame = void (*)()> void TimeFrames(benchmark::State& state, Frame frame = &RunFrame)
{
    double fDraws = 0.0;
    for (auto _ : state)
    {
        sg2d::g_uNumberOfDraws = 0;
        const double fStart = ThreadSeconds();
        frame();
        state.SetIterationTime(ThreadSeconds() - fStart);
        fDraws += sg2d::g_uNumberOfDraws;
    }
    BenchSupport::ReportWork(state, "draws", fDraws);
}
} // namespace city_start_bench
