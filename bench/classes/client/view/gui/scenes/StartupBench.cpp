#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/classes/client/view/gui/scenes/CityBenchSupport.h"

namespace
{
// One start of the game up to the city's first frame (the seconds this took in pSeconds), and everything let go
// again. False when the city was not reached.
bool StartToTheCity(double* pSeconds = nullptr)
{
    const auto start = std::chrono::steady_clock::now();
    const bool bCity = city_bench::Start();
    if (pSeconds)
        *pSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    city_bench::Stop();
    return bCity;
}

// From the system manager's creation to the city scene's first frame, headless and offline, over the data folder
// of an earlier run (the first start makes it and is not timed).
void BM_StartupToTheCity(benchmark::State& state)
{
    if (!city_bench::Prepare("startup_bench_home", "STARTUP_BENCH_LOG"))
    {
        state.SkipWithError("no bundle or no headless context");
        return;
    }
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
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "startup_bench_home");
}
BENCHMARK(BM_StartupToTheCity)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
} // namespace
