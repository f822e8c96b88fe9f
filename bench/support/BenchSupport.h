#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

// Shared by the benchmarks: a log that goes nowhere, the bundle the build assembled, the thread's CPU clock and the
// count of the work measured.
namespace BenchSupport
{
inline void SilentLog(const char*, const char*, ...)
{
}

// GAME_BUNDLE_DIR, or "bundle" under the working folder (the build folder, where the benchmarks run).
inline std::filesystem::path ShippedBundle()
{
    const char* szDir = std::getenv("GAME_BUNDLE_DIR");
    return szDir ? std::filesystem::path(szDir) : std::filesystem::current_path() / "bundle";
}

// The CPU seconds of the calling thread.
inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Reports the work the runs did (draws sent, entries read, nodes visited...) as the counter szWhat, per run, and
// fails the benchmark when there was none: a time measured over no work proves nothing.
inline void ReportWork(benchmark::State& state, const char* szWhat, double fTotal)
{
    state.counters[szWhat] = benchmark::Counter(fTotal, benchmark::Counter::kAvgIterations);
    if (fTotal <= 0.0 && !state.error_occurred())
        state.SkipWithError((std::string("no ") + szWhat + " counted: the benchmark did nothing it measures").c_str());
}
} // namespace BenchSupport
