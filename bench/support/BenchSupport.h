#pragma once

#include <cstdlib>
#include <ctime>
#include <filesystem>

// Shared by the benchmarks: a log that goes nowhere, the bundle the build assembled and the thread's CPU clock.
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
} // namespace BenchSupport
