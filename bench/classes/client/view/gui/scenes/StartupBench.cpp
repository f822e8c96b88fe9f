#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/classes/client/view/gui/scenes/CityStartBench.h"

namespace
{
// One start of the game to the city's first frame (the seconds this took in pSeconds), and everything let go
// again. False when the city was not reached.
bool StartToTheCity(double* pSeconds = nullptr)
{
    const auto start = std::chrono::steady_clock::now();
    const bool bCity = city_start_bench::StartToTheCity() != nullptr;
    if (pSeconds)
        *pSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    city_start_bench::StopGame();
    return bCity;
}

// From the system manager's creation to the city scene's first frame, headless and offline, over the data folder
// of an earlier run (the first start makes it and is not timed).
void BM_StartupToTheCity(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "startup_bench_home";
    if (!city_start_bench::PrepareOfflineStart(state, "STARTUP_BENCH_LOG", home))
        return;
    if (!StartToTheCity())
    {
        state.SkipWithError("the first start did not reach the city");
        return;
    }
    double fStarts = 0.0;
    for (auto _ : state)
    {
        double fSeconds = 0;
        if (!StartToTheCity(&fSeconds))
        {
            state.SkipWithError("a start did not reach the city");
            break;
        }
        state.SetIterationTime(fSeconds);
        ++fStarts;
    }
    BenchSupport::ReportWork(state, "starts_to_the_city", fStarts);
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_StartupToTheCity)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
} // namespace
