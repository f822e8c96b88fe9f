#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/profile/CProfileEditShield.h"
#include "classes/client/view/gui/profile/CProfileEditShieldItem.h"
#include "classes/client/view/gui/profile/CProfileKitLayer.h"
#include "classes/client/view/gui/profile/CProfileLayer.h"
#include "classes/client/view/gui/profile/CProfileShieldItemButton.h"
#include "classes/client/view/gui/profile/CProfileTabs.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
// Opening the profile as its header button does: the screen with its three pages (the appearance with the crest,
// the information panels, the trophy shelves with the faded crest), pushed and settled, then closed outside the
// timing.
void BM_ProfileTabsOpen(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "profile_bench_home";
    if (!city_screens_bench::StartCity(state, "PROFILE_BENCH_LOG", home))
        return;
    CCityScene* pCity = CCityScene::GetCurrent();
    bool bFine = pCity != nullptr && pCity->GetHeader() != nullptr;
    double fOpened = 0.0;
    for (auto _ : state)
    {
        if (!bFine)
            break;
        pCity->GetHeader()->OnProfilePressed(nullptr, 0);
        bFine = city_screens_bench::Settle() && dynamic_cast<CProfileTabs*>(pCity->GetTopLayer()) != nullptr;
        state.PauseTiming();
        fOpened += bFine ? 1.0 : 0.0;
        pCity->GetHeader()->GoHome();
        bFine = bFine && city_screens_bench::Settle();
        state.ResumeTiming();
    }
    if (!bFine)
        state.SkipWithError("the profile did not open");
    BenchSupport::ReportWork(state, "openings", fOpened);
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_ProfileTabsOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

// Frames drawn headless of what the set-up opens from the city, on a fresh game; the set-up gives null when the
// screen did not open.
template <class TSetUp> void RunFrames(benchmark::State& state, TSetUp setUp, const char* szWhy)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "profile_bench_home";
    if (!city_screens_bench::StartCity(state, "PROFILE_BENCH_LOG", home))
        return;
    const bool bOpen = setUp(CCityScene::GetCurrent()) != nullptr;
    double fDraws = 0.0;
    for (auto _ : state)
    {
        if (!bOpen)
            break;
        city_start_bench::RunCountedFrame(fDraws);
    }
    if (!bOpen)
        state.SkipWithError(szWhy);
    BenchSupport::ReportWork(state, "draws", fDraws);
    city_screens_bench::StopCity(home);
}

CProfileTabs* OpenProfile(CCityScene* pCity)
{
    pCity->GetHeader()->OnProfilePressed(nullptr, 0);
    return city_screens_bench::Settle() ? dynamic_cast<CProfileTabs*>(pCity->GetTopLayer()) : nullptr;
}

// One frame of the trophy shelves in front of the faded crest.
void BM_ProfileTrophiesFrame(benchmark::State& state)
{
    RunFrames(
        state,
        [](CCityScene* pCity)
        {
            CProfileTabs* pTabs = OpenProfile(pCity);
            if (pTabs != nullptr)
                pTabs->GetTabs()->SelectTab(2);
            return pTabs;
        },
        "the profile did not open");
}
BENCHMARK(BM_ProfileTrophiesFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// One frame of the crest layer editor (its tabs, the grid of every crest item, both colour fields and the crest
// preview), opened from the appearance page as the player opens it.
void BM_ProfileLayerEditorFrame(benchmark::State& state)
{
    RunFrames(
        state,
        [](CCityScene* pCity) -> CProfileEditShieldItem*
        {
            CProfileTabs* pTabs = OpenProfile(pCity);
            auto* pPage = pTabs != nullptr ? dynamic_cast<CProfileLayer*>(pTabs->GetTabs()->GetPages()[0]) : nullptr;
            if (pPage == nullptr)
                return nullptr;
            pPage->OnEditShield();
            auto* pKit = city_screens_bench::Settle() ? dynamic_cast<CProfileKitLayer*>(pCity->GetTopLayer()) : nullptr;
            CProfileShieldItemButton* pLayer = pKit != nullptr && pKit->GetShieldPage() != nullptr
                                                   ? pKit->GetShieldPage()->GetLayerButton(1)
                                                   : nullptr;
            if (pLayer == nullptr)
                return nullptr;
            pLayer->OnShieldElementPressed();
            auto* pEditor =
                city_screens_bench::Settle() ? dynamic_cast<CProfileEditShieldItem*>(pCity->GetTopLayer()) : nullptr;
            if (pEditor != nullptr)
                pEditor->ShowTab(3);
            return pEditor;
        },
        "the layer editor did not open");
}
BENCHMARK(BM_ProfileLayerEditorFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
} // namespace
