#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/tutorial/CTutorialCityInput.h"
#include "classes/client/view/gui/tutorial/CTutorialPresenter.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"

#include <benchmark/benchmark.h>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
using city_start_bench::ThreadSeconds;

// The shipped step that points at the stadium on the map: a city input step.
constexpr int kStadiumStep = 56001;

// The city started offline for a new player with the game's tutorial presenter; the first chain the city started
// is forgotten so that each benchmark starts its own step.
class CTutorialCity
{
public:
    CTutorialCity(benchmark::State& state, const char* szHome) : m_city(state, "TUTORIAL_BENCH_LOG", szHome)
    {
        if (!m_city.IsRunning())
            return;
        CTutorialPresenter::Install();
        if (CGameWorld::GetTutorialMgr() == nullptr)
        {
            state.SkipWithError("no tutorial manager in the running game");
            return;
        }
        CGameWorld::GetTutorialMgr()->ForgetAll();
        m_bReady = city_screens_bench::Settle();
    }
    ~CTutorialCity()
    {
        if (m_city.IsRunning())
            CTutorialPresenter::Uninstall();
    }
    CTutorialCity(const CTutorialCity&) = delete;
    CTutorialCity& operator=(const CTutorialCity&) = delete;
    bool IsReady() const { return m_bReady; }

private:
    city_screens_bench::CRunningCity m_city;
    bool m_bReady = false;
};

// A step's set-up: the manager runs the step and the presenter makes, initialises and pushes its layer (main-thread
// CPU time); the step is then ended unreported and the push settled outside the timing.
void BM_TutorialStepSetUp(benchmark::State& state)
{
    CTutorialCity city(state, "tutorial_setup_bench_home");
    if (!city.IsReady())
        return;
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    double fLayers = 0.0;
    for (auto _ : state)
    {
        const double fStart = ThreadSeconds();
        const int nStarted = pTutorial->StartAction(kStadiumStep, false);
        state.SetIterationTime(ThreadSeconds() - fStart);
        if (nStarted == -1 || CTutorialPresenter::Get().GetLayers().empty())
        {
            state.SkipWithError("the stadium step did not start");
            break;
        }
        fLayers += static_cast<double>(CTutorialPresenter::Get().GetLayers().size());
        (void)city_screens_bench::Settle();
        CTutorialPresenter::Get().EndAll();
        (void)city_screens_bench::Settle();
    }
    BenchSupport::ReportWork(state, "tutorial_layers", fLayers);
}
BENCHMARK(BM_TutorialStepSetUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// A frame of the city with the stadium step showing: the veil, the lifted plot and its bubble over the map, and the
// draw calls it sends; set against the bare city frame it gives the tutorial layer's share.
void BM_TutorialCityInputFrame(benchmark::State& state)
{
    CTutorialCity city(state, "tutorial_frame_bench_home");
    if (!city.IsReady())
        return;
    if (CGameWorld::GetTutorialMgr()->StartAction(kStadiumStep, false) == -1)
    {
        state.SkipWithError("the stadium step did not start");
        return;
    }
    for (int i = 0; i < 120; ++i)
        city_start_bench::RunFrame();
    auto* pStep = dynamic_cast<CTutorialCityInput*>(CCityScene::GetCurrent()->GetTopLayer());
    if (pStep == nullptr || pStep->GetLifted() == nullptr)
    {
        state.SkipWithError("the stadium step is not showing its plot");
        return;
    }
    city_start_bench::TimeFrames(state);
    CTutorialPresenter::Get().EndAll();
}
BENCHMARK(BM_TutorialCityInputFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
} // namespace
