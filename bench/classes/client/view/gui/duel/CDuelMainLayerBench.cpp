#include "classes/client/view/gui/duel/CDuelMainContainer.h"
#include "classes/client/view/gui/duel/CDuelMainLayer.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/common/game/CDuelMgr.h"

#include <benchmark/benchmark.h>

#include <string>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"
#include "tests/classes/client/view/gui/duel/DuelTestSupport.h"

namespace
{
using city_start_bench::RunFrame;
using city_start_bench::ThreadSeconds;

constexpr int kRows = 20;

// The city started offline and the duel screen open: its play page lists 20 rivals (the offline search finds
// none, so the list is handed over as the search answers it), and the duel book holds 20 reports.
class CDuelScreen
{
public:
    CDuelScreen(benchmark::State& state, const char* szHome) : m_city(state, "DUEL_BENCH_LOG", szHome)
    {
        if (!m_city.IsRunning())
            return;
        for (int i = 0; i < kRows; ++i)
        {
            const std::string strId = std::to_string(i);
            m_rivals.push_back(duel_test::Rival("u-" + strId, "Rival " + strId, 40 + i, 0, 0));
            (void)duel_test::AddReport("r" + strId, "Attacker " + strId, i % 4, (i + 1) % 3, {{100, 10 + i}});
        }
        m_pScreen = CDuelMainLayer::Show();
        if (m_pScreen == nullptr || !city_screens_bench::Settle())
        {
            state.SkipWithError("the duel screen did not open");
            return;
        }
        m_pScreen->GetPlayPage()->OnOpponentsFound(true, &m_rivals);
        m_bReady = city_screens_bench::Settle() && Rows(m_pScreen->GetPlayPage()->GetRivalList()) == kRows;
        if (!m_bReady)
            state.SkipWithError("the rival list does not hold its rows");
    }
    bool IsReady() const { return m_bReady; }
    CDuelMainLayer* GetScreen() const { return m_pScreen; }
    const CDuelMgr::TOpponentList& GetRivals() const { return m_rivals; }
    static int Rows(CGenericScrollList* pList)
    {
        int n = 0;
        while (pList != nullptr && pList->GetSlot(n) != nullptr)
            ++n;
        return n;
    }

private:
    city_screens_bench::CRunningCity m_city;
    CDuelMgr::TOpponentList m_rivals;
    CDuelMainLayer* m_pScreen = nullptr;
    bool m_bReady = false;
};

// A frame of the duel screen on its rival list of 20 rows (main-thread CPU time), and its draw calls.
void BM_DuelRivalListFrame(benchmark::State& state)
{
    CDuelScreen screen(state, "duel_rivals_frame_bench_home");
    if (!screen.IsReady())
        return;
    city_start_bench::TimeFrames(state);
}
BENCHMARK(BM_DuelRivalListFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

// A frame of the reports page with 20 rows.
void BM_DuelReportsFrame(benchmark::State& state)
{
    CDuelScreen screen(state, "duel_reports_frame_bench_home");
    if (!screen.IsReady())
        return;
    screen.GetScreen()->GetTabs()->SelectTab(1);
    if (!city_screens_bench::Settle() || CDuelScreen::Rows(screen.GetScreen()->GetReportsPage()->GetReportList()) != kRows)
    {
        state.SkipWithError("the reports page does not hold its rows");
        return;
    }
    city_start_bench::TimeFrames(state);
}
BENCHMARK(BM_DuelReportsFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

// The rival list built again from pooled rows, as a new search answer builds it.
void BM_DuelRivalListRebuild(benchmark::State& state)
{
    CDuelScreen screen(state, "duel_rivals_rebuild_bench_home");
    if (!screen.IsReady())
        return;
    CDuelMainContainer* pPage = screen.GetScreen()->GetPlayPage();
    for (auto _ : state)
    {
        state.PauseTiming();
        if (CGenericScrollList* pList = pPage->GetRivalList())
            pList->RemoveAllSlots();
        RunFrame();
        state.ResumeTiming();
        const double fStart = ThreadSeconds();
        pPage->OnOpponentsFound(true, &screen.GetRivals());
        state.SetIterationTime(ThreadSeconds() - fStart);
        state.PauseTiming();
        RunFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DuelRivalListRebuild)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
} // namespace
