#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "classes/client/view/gui/building/CBuildingLayer.h"
#include "classes/client/view/gui/building/CTaskList.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameServiceLink.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CityLookup.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGQuadBatch.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
using city_start_bench::CTickCounter;
using city_start_bench::RunFrame;
using city_start_bench::ThreadSeconds;

// The first plot of the city without a building; -1 when every plot is built.
int32_t FreePlot()
{
    const CCityData* pCity = CityLookup::City();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pCity == nullptr || pContent == nullptr)
        return -1;
    std::set<int32_t> taken;
    for (const auto& [nId, pBuilding] : pCity->GetBuildings())
        taken.insert(pBuilding->GetSlot());
    for (const CCitySlotDef* pSlot : pContent->GetCitySlotDefs())
        if (taken.count(pSlot->GetID()) == 0)
            return pSlot->GetID();
    return -1;
}

// A frame of an empty plot's building screen on the list of every construction the player may build there, once
// it has settled, between its once-a-second ticks. The time is the main thread's CPU time.
void BM_EmptyPlotBuildingScreenFrame(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "building_bench_home";
    if (city_screens_bench::StartCity(state, "BUILDING_BENCH_LOG", home) == nullptr)
        return;
    CBuildingLayer* pScreen = CBuildingLayer::Show(nullptr, FreePlot());
    for (int i = 0; i < 120; ++i)
        RunFrame();
    const auto& pages = pScreen != nullptr && pScreen->GetTabsContainer() != nullptr
                            ? pScreen->GetTabsContainer()->GetPages()
                            : std::vector<CSceneLayer*>();
    auto* pList = pages.size() > 1 ? dynamic_cast<CTaskList*>(pages[1]) : nullptr;
    if (pList == nullptr)
    {
        state.SkipWithError("the empty plot's screen did not open on its constructions");
        city_start_bench::StopGame();
        return;
    }
    state.SetLabel(std::to_string(pList->GetList()->GetList()->GetSlotCount()) + " rows");
    // The main thread's CPU time of a frame without a tick; a frame that ticked is run again.
    CTickCounter ticks;
    CKeloTimeMgr* pTime = IGameServiceLink::Get().GetTimeMgr();
    if (pTime != nullptr)
        pTime->AddTickableObj(&ticks);
    // Argument 0: every quad drawn on its own, as before the renderer batched them, for comparison.
    sg2d::SGQuadBatch::shared().setEnabled(state.range(0) != 0);
    double fDraws = 0.0;
    for (auto _ : state)
    {
        for (;;)
        {
            const int nBefore = ticks.nTicks;
            const unsigned int uDrawsBefore = sg2d::g_uNumberOfDraws;
            const double fStart = ThreadSeconds();
            RunFrame();
            const double fSeconds = ThreadSeconds() - fStart;
            if (ticks.nTicks == nBefore)
            {
                state.SetIterationTime(fSeconds);
                fDraws += sg2d::g_uNumberOfDraws - uDrawsBefore;
                break;
            }
        }
    }
    BenchSupport::ReportWork(state, "draws", fDraws);
    sg2d::SGQuadBatch::shared().setEnabled(true);
    if (pTime != nullptr)
        pTime->RemoveTickableObj(&ticks);
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_EmptyPlotBuildingScreenFrame)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);
} // namespace
