#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/shop/CShopLockerLayer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
CShopLockerLayer* OpenShop()
{
    CShopLockerLayer::TSLLInitInfo info;
    info.initialTab = 0;
    return ScreenKit::Open<CShopLockerLayer>(info);
}

// The shop opened from its pools (its two pages and their ten lists of the shipped packs, parked by an earlier
// opening) up to its first frame drawn, on a game started offline to the city.
void BM_OpenTheShopFromItsPools(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "shop_bench_home";
    if (!city_screens_bench::StartCity(state, "SHOP_BENCH_LOG", home))
        return;
    // The first opening reads the layouts; closing parks the screen and its pages.
    CShopLockerLayer* pShop = OpenShop();
    bool bFine = pShop != nullptr && city_screens_bench::Settle() && ScreenKit::RemoveFromCity(pShop) &&
                 city_screens_bench::Settle();
    double fOpened = 0.0;
    for (auto _ : state)
    {
        if (!bFine)
            break;
        const auto start = std::chrono::steady_clock::now();
        pShop = OpenShop();
        city_start_bench::RunFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        bFine = pShop != nullptr && city_screens_bench::Settle() && ScreenKit::RemoveFromCity(pShop) &&
                city_screens_bench::Settle();
        fOpened += bFine ? 1.0 : 0.0;
    }
    if (!bFine)
        state.SkipWithError("the shop did not open and close");
    BenchSupport::ReportWork(state, "openings", fOpened);
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_OpenTheShopFromItsPools)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
} // namespace
