#include "classes/client/view/gui/screens/CScreenLoaders.h"
#include "classes/client/view/gui/shop/CShopLockerLayer.h"
#include "classes/client/view/gui/shop/ShopScreens.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/classes/client/view/gui/scenes/CityBenchSupport.h"

namespace
{
CShopLockerLayer* OpenShop()
{
    CShopLockerLayer::TSLLInitInfo info;
    info.initialTab = 0;
    return ShopScreens::Open<CShopLockerLayer>(CShopLockerLayer::kName, info);
}

// The shop opened from its pools (its two pages and their ten lists of the shipped packs, parked by an earlier
// opening) up to its first frame drawn, on a game started offline to the city.
void BM_OpenTheShopFromItsPools(benchmark::State& state)
{
    CScreenLoaders::Register();
    if (!city_bench::Prepare("shop_bench_home", "SHOP_BENCH_LOG") || !city_bench::Start())
    {
        state.SkipWithError("no bundle, no headless context or no city");
        city_bench::Stop();
        return;
    }
    // The first opening reads the layouts; closing parks the screen and its pages.
    CShopLockerLayer* pShop = OpenShop();
    bool bFine = pShop != nullptr && city_bench::Settle() && ShopScreens::RemoveFromCity(pShop) && city_bench::Settle();
    for (auto _ : state)
    {
        if (!bFine)
            break;
        const auto start = std::chrono::steady_clock::now();
        pShop = OpenShop();
        city_bench::Frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        bFine = pShop != nullptr && city_bench::Settle() && ShopScreens::RemoveFromCity(pShop) && city_bench::Settle();
    }
    if (!bFine)
        state.SkipWithError("the shop did not open and close");
    city_bench::Stop();
}
BENCHMARK(BM_OpenTheShopFromItsPools)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
} // namespace
