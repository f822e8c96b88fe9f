#pragma once

#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/screens/CScreenLoaders.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/classes/client/view/gui/scenes/CityStartBench.h"

namespace shop_bench
{
// The game started offline, with the screens' loaders, to the city over a fresh data folder; false, the state
// skipped, when it cannot be.
inline bool StartCity(benchmark::State& state, const char* szLogSwitch, const std::filesystem::path& home)
{
    CScreenLoaders::Register();
    if (!city_start_bench::PrepareOfflineStart(state, szLogSwitch, home))
        return false;
    if (city_start_bench::StartToTheCity() != nullptr)
        return true;
    state.SkipWithError("the start did not reach the city");
    city_start_bench::StopGame();
    return false;
}

inline void StopCity(const std::filesystem::path& home)
{
    city_start_bench::StopGame();
    std::filesystem::remove_all(home);
}

// Frames until the city has nothing queued and no transition running; false when it never settles.
inline bool Settle(int nMaxFrames = 600)
{
    for (int i = 0; i < nMaxFrames; ++i)
    {
        CCityScene* pCity = CCityScene::GetCurrent();
        if (pCity == nullptr || (!pCity->HasPendingRequests() && !pCity->IsTransitionRunning()))
            return pCity != nullptr;
        city_start_bench::RunFrame();
    }
    return false;
}
} // namespace shop_bench
