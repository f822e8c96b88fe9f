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

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/sg2d/SGBenchDirector.h"

namespace
{
void SilentLog(const char*, const char*, ...) {}

constexpr float kStep = 1.0f / 60;
constexpr int kMaxFrames = 3000;

// One start of the game: the system manager made, the start-up scene run on the fixed step until the city scene
// has drawn its first frame (the seconds this took in pSeconds), and everything let go again. False when the city
// was not reached.
bool StartToTheCity(double* pSeconds = nullptr)
{
    const auto start = std::chrono::steady_clock::now();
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
    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirector();
    CStartupScene* pStartup = CStartupScene::Create(CGameScene::TInitInfo());
    pStartup->retain();
    CGameViewDirector::Get()->RunWithScene(pStartup);
    bool bCity = false;
    for (int i = 0; i < kMaxFrames && !bCity; ++i)
    {
        // Without a launched controller the age gate waits for an answer: the player passes it at once.
        if (pStartup->GetStep() == "age gate")
            CTerms_linux::OnAgeVerificationCallback(true);
        pDirector->getScheduler()->update(kStep);
        pDirector->pause();
        pDirector->mainLoop();
        pDirector->resume();
        auto* pCity = dynamic_cast<CCityScene*>(CGameScene::GetRunning());
        bCity = pCity && pCity->IsFirstFrameDrawn();
    }
    if (pSeconds)
        *pSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!bCity)
        std::fprintf(stderr, "the start-up stopped at the step %s\n", pStartup->GetStep().c_str());
    pStartup->release();
    CGameViewDirector::Get()->ReplaceScene(CGameScene::create());
    pDirector->mainLoop();
    CSystemMgr::Destroy();
    return bCity;
}

// From the system manager's creation to the city scene's first frame, headless and offline, over the data folder
// of an earlier run (the first start makes it and is not timed).
void BM_StartupToTheCity(benchmark::State& state)
{
    if (std::getenv("STARTUP_BENCH_LOG") == nullptr)
        g_pLogFunc = &SilentLog;
    const char* szBundle = std::getenv("GAME_BUNDLE_DIR");
    if (szBundle == nullptr || !sg2d_bench::UseBundleDirector(320, 480))
    {
        state.SkipWithError("no bundle or no headless context");
        return;
    }
    CKeloPlatformPaths::SetBundleDir(szBundle);
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "startup_bench_home";
    std::filesystem::remove_all(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    CStartupScene::SetServerKind(KeloServer::SERVER_TYPE_OFFLINE);
    if (!StartToTheCity())
    {
        state.SkipWithError("the first start did not reach the city");
        return;
    }
    for (auto _ : state)
    {
        double fSeconds = 0;
        if (!StartToTheCity(&fSeconds))
        {
            state.SkipWithError("a start did not reach the city");
            break;
        }
        state.SetIterationTime(fSeconds);
    }
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_StartupToTheCity)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
} // namespace
