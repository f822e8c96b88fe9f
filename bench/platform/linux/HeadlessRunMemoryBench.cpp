#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "tests/platform/linux/MeasuredRun.h"

namespace
{
constexpr unsigned long kFramesPastTheCity = 10000;

// The frame count the run printed, or 0.
unsigned long FramesRun(const std::string& strOutput)
{
    std::smatch match;
    return std::regex_search(strOutput, match, std::regex("\nframes: (\\d+)\n")) ? std::stoul(match[1].str()) : 0;
}

// Peak resident memory of the game run headless on the offline back end to the city and 10,000 frames further (in
// the counters, in megabytes, beside that of a run that stops at the city's first frame), over the data folder its
// first start made; the time is that of the long run.
void BM_HeadlessRunToTheCityAndTenThousandFramesFurther(benchmark::State& state)
{
    const char* szBundle = std::getenv("GAME_BUNDLE_DIR");
    const std::string strBundle = szBundle ? szBundle : GAME_BENCH_BUNDLE;
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "headless_memory_bench_home";
    std::filesystem::remove_all(home);
    const std::vector<std::string> environment{"XDG_DATA_HOME=" + home.string()};
    const std::vector<std::string> toTheCity{"--data", strBundle};
    const GameRun::SMeasuredRun first = GameRun::RunMeasured(GAME_BENCH_EXECUTABLE, toTheCity, environment);
    const GameRun::SMeasuredRun city = GameRun::RunMeasured(GAME_BENCH_EXECUTABLE, toTheCity, environment);
    const unsigned long uCityFrames = FramesRun(city.strOutput);
    if (first.nExit != 0 || city.nExit != 0 || uCityFrames == 0)
    {
        state.SkipWithError(("the game did not reach the city:\n" + city.strOutput).c_str());
        std::filesystem::remove_all(home);
        return;
    }
    const std::vector<std::string> longRun{"--data", strBundle, "--frames",
                                           std::to_string(uCityFrames + kFramesPastTheCity)};
    long nPeakKB = 0;
    double fRuns = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const GameRun::SMeasuredRun run = GameRun::RunMeasured(GAME_BENCH_EXECUTABLE, longRun, environment);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (run.nExit != 0 || FramesRun(run.strOutput) != uCityFrames + kFramesPastTheCity)
        {
            state.SkipWithError(("the long run failed:\n" + run.strOutput).c_str());
            break;
        }
        nPeakKB = run.nPeakResidentKB;
        ++fRuns;
    }
    BenchSupport::ReportWork(state, "runs", fRuns);
    state.counters["city_peak_MB"] = static_cast<double>(city.nPeakResidentKB) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(nPeakKB) / 1024.0;
    state.counters["frames"] = static_cast<double>(uCityFrames + kFramesPastTheCity);
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_HeadlessRunToTheCityAndTenThousandFramesFurther)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

// Peak resident memory (in the counters, in megabytes) of a first start run headless for 2,000 frames on the offline
// back end (`game --headless --frames 2000` over a fresh data folder): the start-up, the city with the tutorial's
// first popup, and its idle frames. Each run starts from a fresh folder, so that runs compare; the time is the run's.
void BM_HeadlessFirstStartTwoThousandFrames(benchmark::State& state)
{
    const char* szBundle = std::getenv("GAME_BUNDLE_DIR");
    const std::string strBundle = szBundle ? szBundle : GAME_BENCH_BUNDLE;
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "headless_first_start_bench_home";
    const std::vector<std::string> environment{"XDG_DATA_HOME=" + home.string()};
    const std::vector<std::string> run{"--headless", "--data", strBundle, "--frames", "2000"};
    long nMinKB = 0;
    long nMaxKB = 0;
    double fRuns = 0.0;
    for (auto _ : state)
    {
        std::filesystem::remove_all(home);
        const auto start = std::chrono::steady_clock::now();
        const GameRun::SMeasuredRun measured = GameRun::RunMeasured(GAME_BENCH_EXECUTABLE, run, environment);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (measured.nExit != 0 || FramesRun(measured.strOutput) != 2000)
        {
            state.SkipWithError(("the run failed:\n" + measured.strOutput).c_str());
            break;
        }
        nMinKB = fRuns == 0.0 ? measured.nPeakResidentKB : std::min(nMinKB, measured.nPeakResidentKB);
        nMaxKB = std::max(nMaxKB, measured.nPeakResidentKB);
        ++fRuns;
    }
    BenchSupport::ReportWork(state, "runs", fRuns);
    // Threads (the renderer's, the image decoders') make the figure vary by a megabyte or two between runs.
    state.counters["peak_MB"] = static_cast<double>(nMinKB) / 1024.0;
    state.counters["peak_max_MB"] = static_cast<double>(nMaxKB) / 1024.0;
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_HeadlessFirstStartTwoThousandFrames)->Unit(benchmark::kSecond)->Iterations(3)->UseManualTime();
} // namespace
