/*
 * Times the start-up loads of the global configuration and of the localised texts from the shipped
 * bundle. Both benchmarks first silence the log and set the bundle folder, which must precede
 * Init, and then build and load a new object in each iteration.
 */
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/CLocalizationMgr.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/support/BenchSupport.h"

namespace
{
// The configuration's start-up load over the shipped config and environment files.
void BM_GlobalConfigInit(benchmark::State& state)
{
    g_pLogFunc = &BenchSupport::SilentLog;
    CKeloPlatformPaths::SetBundleDir(BenchSupport::ShippedBundle());
    double fLoaded = 0.0;
    for (auto _ : state)
    {
        CGlobalConfig config;
        if (!config.Init())
        {
            // SkipWithError does not leave the loop body by itself; without the break the failed
            // configuration would still be counted below.
            state.SkipWithError("the shipped configuration does not load");
            break;
        }
        // Using a loaded value keeps the compiler from treating the result as unneeded.
        benchmark::DoNotOptimize(config.m_localConfig.build_version);
        ++fLoaded;
    }
    BenchSupport::ReportWork(state, "configurations", fLoaded);
}
BENCHMARK(BM_GlobalConfigInit);

// The texts' start-up load: the player's language file and the English one (both English here).
void BM_LocalizationInit(benchmark::State& state)
{
    g_pLogFunc = &BenchSupport::SilentLog;
    CKeloPlatformPaths::SetBundleDir(BenchSupport::ShippedBundle());
    double fTexts = 0.0;
    for (auto _ : state)
    {
        CLocalizationMgr localization;
        // A load that succeeds but yields no texts is treated as a failure too, since its time
        // would mean nothing.
        if (!localization.Init() || localization.GetTexts().empty())
        {
            state.SkipWithError("the shipped texts do not load");
            break;
        }
        fTexts += static_cast<double>(localization.GetTexts().size());
    }
    BenchSupport::ReportWork(state, "texts", fTexts);
}
BENCHMARK(BM_LocalizationInit);
} // namespace
