#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/settings/CSettingsPopup.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
// The credits page over the main page, settled; null when it did not open.
CSettingsPopup* OpenCredits()
{
    (void)Screens::Open<CSettingsPopup>({});
    (void)Screens::Open<CSettingsPopup>({CSettingsPopup::kPageCredits});
    if (!city_screens_bench::Settle())
        return nullptr;
    return dynamic_cast<CSettingsPopup*>(CCityScene::GetCurrent()->GetTopLayer());
}

// One frame of the settings' busiest page: the credits scrolling over the main page, drawn headless. The page is
// opened again outside the timing whenever its credits reach their end.
void BM_SettingsCreditsFrame(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "settings_bench_home";
    if (!city_screens_bench::StartCity(state, "SETTINGS_BENCH_LOG", home))
        return;
    CSettingsPopup* pCredits = OpenCredits();
    bool bFine = pCredits != nullptr;
    double fDraws = 0.0;
    for (auto _ : state)
    {
        if (!bFine)
            break;
        city_start_bench::RunCountedFrame(fDraws);
        sg2d::SGNode* pContent = pCredits->GetList()->GetList()->getContainer();
        if (pContent->numberOfRunningActions() == 0)
        {
            state.PauseTiming();
            pCredits->OnClose();
            bFine = city_screens_bench::Settle() && (pCredits = OpenCredits()) != nullptr;
            state.ResumeTiming();
        }
    }
    if (!bFine)
        state.SkipWithError("the credits did not open");
    BenchSupport::ReportWork(state, "draws", fDraws);
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_SettingsCreditsFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
} // namespace
