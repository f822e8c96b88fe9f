#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "classes/client/view/gui/kit/CField.h"
#include "classes/client/view/gui/kit/CFieldButton.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/team/CTeamLayer.h"
#include "classes/client/view/gui/team/CTeamLayerFooter.h"
#include "classes/client/view/gui/widgets/CHList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameServiceLink.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
using city_start_bench::CTickCounter;
using city_start_bench::RunFrame;
using city_start_bench::ThreadSeconds;

// The places of the screen that drew a card image: the pitch's and the bench page's.
int DrawnPlaces(const CTeamLayer& screen)
{
    int nDrawn = 0;
    if (const CField* pField = screen.GetField())
        for (CFieldButton* pButton : pField->GetButtons())
            if (pButton->GetSlot() != nullptr && pButton->GetSlot()->GetCardImage() != nullptr)
                ++nDrawn;
    CScrollList* pPages = screen.GetStrip() != nullptr ? screen.GetStrip()->GetList() : nullptr;
    for (int i = 0; pPages != nullptr && i < pPages->GetSlotCount(); ++i)
    {
        auto* pPage = dynamic_cast<CTeamLayerFooter*>(pPages->GetSlot(i));
        CScrollList* pBench =
            pPage != nullptr && pPage->GetBenchList() != nullptr ? pPage->GetBenchList()->GetList() : nullptr;
        for (int j = 0; pBench != nullptr && j < pBench->GetSlotCount(); ++j)
        {
            auto* pSlot = dynamic_cast<CFieldPlayerSlot*>(pBench->GetSlot(j));
            if (pSlot != nullptr && pSlot->GetCardImage() != nullptr)
                ++nDrawn;
        }
    }
    return nDrawn;
}

// The squad screen's Init (with its pitch of eleven places and the bench page's five, their slots from the pool,
// each drawing its card image) as the building's tab opens it. The time is the main thread's CPU time of the
// opening call; the screen is closed and settled between runs, so the pools are warm as in the game.
void BM_TeamScreenInit(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "team_init_bench_home";
    if (city_screens_bench::StartCity(state, "TEAM_BENCH_LOG", home) == nullptr)
        return;
    int nDrawn = 0;
    double fPlaces = 0.0;
    for (auto _ : state)
    {
        const double fStart = ThreadSeconds();
        CTeamLayer* pScreen = CTeamLayer::Show(nullptr);
        state.SetIterationTime(ThreadSeconds() - fStart);
        if (pScreen == nullptr)
        {
            state.SkipWithError("the squad screen did not open");
            break;
        }
        nDrawn = DrawnPlaces(*pScreen);
        fPlaces += nDrawn;
        CCityScene::GetCurrent()->PopToFirstLayer();
        for (int i = 0; i < 60; ++i)
            RunFrame();
    }
    state.SetLabel(std::to_string(nDrawn) + " places drawn");
    BenchSupport::ReportWork(state, "places_drawn", fPlaces);
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_TeamScreenInit)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// A frame of the settled squad screen that holds the game's once-a-second tick (the slots' and the strip's
// refresh among them). The time is the main thread's CPU time of that frame.
void BM_TeamScreenTickFrame(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "team_frame_bench_home";
    if (city_screens_bench::StartCity(state, "TEAM_BENCH_LOG", home) == nullptr)
        return;
    if (CTeamLayer::Show(nullptr) == nullptr)
    {
        state.SkipWithError("the squad screen did not open");
        city_start_bench::StopGame();
        return;
    }
    for (int i = 0; i < 120; ++i)
        RunFrame();
    CTickCounter ticks;
    CKeloTimeMgr* pTime = IGameServiceLink::Get().GetTimeMgr();
    if (pTime == nullptr)
    {
        state.SkipWithError("no game clock");
        city_start_bench::StopGame();
        return;
    }
    pTime->AddTickableObj(&ticks);
    double fDraws = 0.0;
    for (auto _ : state)
    {
        for (;;)
        {
            const int nBefore = ticks.nTicks;
            sg2d::g_uNumberOfDraws = 0;
            const double fStart = ThreadSeconds();
            RunFrame();
            const double fSeconds = ThreadSeconds() - fStart;
            if (ticks.nTicks != nBefore)
            {
                state.SetIterationTime(fSeconds);
                fDraws += sg2d::g_uNumberOfDraws;
                break;
            }
        }
    }
    // The draw calls the frame sent.
    BenchSupport::ReportWork(state, "draws", fDraws);
    pTime->RemoveTickableObj(&ticks);
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_TeamScreenTickFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
} // namespace
