#pragma once

#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/screens/CScreenLoaders.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/classes/client/view/gui/scenes/CityStartBench.h"

// The game started offline to the city with every screen's loader, for the benchmarks of the screens.
namespace city_screens_bench
{
// The game started offline, with the screens' loaders, to the city over a fresh data folder; null, the state
// skipped and the game let go, when it cannot be.
inline CCityScene* StartCity(benchmark::State& state, const char* szLogSwitch, const std::filesystem::path& home)
{
    CScreenLoaders::Register();
    if (!city_start_bench::PrepareOfflineStart(state, szLogSwitch, home))
        return nullptr;
    if (CCityScene* pCity = city_start_bench::StartToTheCity())
        return pCity;
    state.SkipWithError("the start did not reach the city");
    city_start_bench::StopGame();
    return nullptr;
}

// Lets the game go and removes its data folder.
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

// The city started for one benchmark over a fresh data folder under the temporary folder, let go with every screen
// taken down when the benchmark ends.
class CRunningCity
{
public:
    CRunningCity(benchmark::State& state, const char* szLogSwitch, const char* szHome)
        : m_home(std::filesystem::temp_directory_path() / szHome)
    {
        m_bCity = StartCity(state, szLogSwitch, m_home) != nullptr;
    }
    ~CRunningCity()
    {
        if (CCityScene* pCity = CCityScene::GetCurrent())
            pCity->PopToFirstLayer();
        (void)Settle();
        if (m_bCity)
            StopCity(m_home);
    }
    CRunningCity(const CRunningCity&) = delete;
    CRunningCity& operator=(const CRunningCity&) = delete;
    bool IsRunning() const { return m_bCity; }

private:
    std::filesystem::path m_home;
    bool m_bCity = false;
};
} // namespace city_screens_bench
