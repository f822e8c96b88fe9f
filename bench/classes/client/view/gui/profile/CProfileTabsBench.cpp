#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/profile/CProfileTabs.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/classes/client/view/gui/shop/ShopBenchSupport.h"

namespace
{
// Opening the profile as its header button does: the screen with its three pages (the appearance with the crest,
// the information panels, the trophy shelves with the faded crest), pushed and settled, then closed outside the
// timing.
void BM_ProfileTabsOpen(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "profile_bench_home";
    if (!shop_bench::StartCity(state, "PROFILE_BENCH_LOG", home))
        return;
    CCityScene* pCity = CCityScene::GetCurrent();
    bool bFine = pCity != nullptr && pCity->GetHeader() != nullptr;
    for (auto _ : state)
    {
        if (!bFine)
            break;
        pCity->GetHeader()->OnProfilePressed(nullptr, 0);
        bFine = shop_bench::Settle() && dynamic_cast<CProfileTabs*>(pCity->GetTopLayer()) != nullptr;
        state.PauseTiming();
        pCity->GetHeader()->GoHome();
        bFine = bFine && shop_bench::Settle();
        state.ResumeTiming();
    }
    if (!bFine)
        state.SkipWithError("the profile did not open");
    shop_bench::StopCity(home);
}
BENCHMARK(BM_ProfileTabsOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

// One frame of the trophy shelves in front of the faded crest, drawn headless.
void BM_ProfileTrophiesFrame(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "profile_bench_home";
    if (!shop_bench::StartCity(state, "PROFILE_BENCH_LOG", home))
        return;
    CCityScene* pCity = CCityScene::GetCurrent();
    pCity->GetHeader()->OnProfilePressed(nullptr, 0);
    auto* pTabs = shop_bench::Settle() ? dynamic_cast<CProfileTabs*>(pCity->GetTopLayer()) : nullptr;
    if (pTabs != nullptr)
        pTabs->GetTabs()->SelectTab(2);
    for (auto _ : state)
    {
        if (pTabs == nullptr)
            break;
        city_start_bench::RunFrame();
    }
    if (pTabs == nullptr)
        state.SkipWithError("the profile did not open");
    shop_bench::StopCity(home);
}
BENCHMARK(BM_ProfileTrophiesFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
} // namespace
