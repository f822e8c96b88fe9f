#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/match/CCardClashBoard.h"
#include "classes/client/view/gui/match/CCardClashComp.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/game/CMatchEvent.h"
#include "sg2d/sgMacros.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/classes/client/view/gui/match/MatchBenchSupport.h"
#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
using city_start_bench::RunFrame;
using city_start_bench::ThreadSeconds;

// The comparisons start 2.2 s after the clash is staged and the boards count from 3.4 s; the frames measured run
// from just before that while the three comparisons are revealed and counted.
constexpr int kFramesBeforeComparisons = 190;
constexpr int kMeasuredFrames = 200;

// A frame of a card clash during its comparisons: both cards face up, both boards counting, the particles
// running. The time is the main thread's CPU time of the frame.
void BM_CardClashFrame(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "card_clash_bench_home";
    if (city_screens_bench::StartCity(state, "MATCH_BENCH_LOG", home) == nullptr)
        return;
    CChallengeData record;
    CChallenge* pChallenge = match_bench::PrepareChallengeMatch(record);
    CMatch* pMatch = pChallenge != nullptr ? CGameWorld::GetMatchMgr()->GetMatch() : nullptr;
    // The first event type that stages a clash with a card on each side.
    std::unique_ptr<CMatchEvent> pEvent;
    for (int nType = 0; pMatch != nullptr && nType < 200 && pEvent == nullptr; ++nType)
    {
        std::unique_ptr<CMatchEvent> pDrawn(pMatch->CreateEvent(nType, &pMatch->GetHome(), &pMatch->GetAway(), true));
        if (pDrawn == nullptr)
            continue;
        pDrawn->ChooseClashCandidates({});
        if (pDrawn->GetClashCandidates().empty())
            continue;
        if (!pDrawn->IsCardChosen())
            pDrawn->SetClashCard(pDrawn->GetClashCandidates().front());
        pEvent = std::move(pDrawn);
    }
    CCardClashComp* pComp = nullptr;
    if (pEvent != nullptr)
        pComp = GetOrCreateLayer<CCardClashComp>(CGameViewDirector::Get(), nullptr);
    bool bStaged = false;
    if (pComp != nullptr)
    {
        pComp->retain();
        CCityScene::GetCurrent()->GetOverlayNode()->addChild(pComp);
        CCardClashComp::TCompInitInfo info;
        info.localProfile = &pChallenge->GetHomeProfile();
        info.visitorProfile = &pChallenge->GetAwayProfile();
        info.event = pEvent.get();
        bStaged = pComp->Init(info);
        for (int i = 0; bStaged && i < kFramesBeforeComparisons; ++i)
            RunFrame();
    }
    if (!bStaged || pComp->IsFinished())
        state.SkipWithError("no clash was staged");
    else
    {
        state.SetLabel("from board step " + std::to_string(pComp->GetBoard(true)->GetStep()));
        double fDraws = 0.0;
        for (auto _ : state)
        {
            sg2d::g_uNumberOfDraws = 0;
            const double fStart = ThreadSeconds();
            RunFrame();
            state.SetIterationTime(ThreadSeconds() - fStart);
            fDraws += sg2d::g_uNumberOfDraws;
        }
        BenchSupport::ReportWork(state, "draws", fDraws);
    }
    if (pComp != nullptr)
    {
        pComp->Release();
        pComp->removeFromParentAndCleanup(true);
        pComp->release();
    }
    for (int i = 0; i < 30; ++i)
        RunFrame();
    pEvent.reset();
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_CardClashFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
} // namespace
