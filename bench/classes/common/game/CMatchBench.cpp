#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/game/CMatch.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/support/BenchSupport.h"
#include "tests/classes/common/game/MatchScenario.h"

// A whole match in fast mode (start mode 2) on the shipped content. Before timing, the build under test must
// replay a committed trace, so that a Release figure is taken of the same match the Debug tests check.
namespace
{
// The committed trace of the quick match, replayed; empty when it matches, else the first difference.
std::string ReplayCommittedTrace()
{
    const std::filesystem::path bundle = MatchScenario::WriteBundle(MatchScenario::DesignFiles());
    std::string strTrace;
    {
        MatchScenario::CGame game(bundle);
        game.Player().GetStats().injCards = 1;
        CMatchEvent::ResetProcessCounters();
        game.m_random.SetState(12345u);
        std::unique_ptr<CMatch> pMatch = game.NewMatch(game.Home(), game.Rival(8001));
        MatchScenario::CFinishCatcher finish(*pMatch);
        pMatch->Start(2);
        pMatch->SetFastMode(true);
        MatchScenario::PlayFrames(*pMatch, 0.1f, 100000);
        strTrace = MatchScenario::Trace(*pMatch, finish.result);
    }
    std::filesystem::remove_all(bundle);
    const std::filesystem::path file =
        std::filesystem::path(GAME_SOURCE_DIR) / "tests/classes/common/game/traces/FastQuickMatch.txt";
    std::string strWas;
    std::string strIs;
    const int nLine = MatchScenario::FirstDifference(MatchScenario::ReadText(file), strTrace, strWas, strIs);
    return nLine == 0 ? ""
                      : "line " + std::to_string(nLine) + ": committed \"" + strWas + "\", played \"" + strIs + "\"";
}

void BM_FastMatch(benchmark::State& state)
{
    g_pLogFunc = &BenchSupport::SilentLog;
    const std::string strDifference = ReplayCommittedTrace();
    if (!strDifference.empty())
    {
        state.SkipWithError(("the build does not replay the committed trace: " + strDifference).c_str());
        return;
    }
    MatchScenario::CGame game(BenchSupport::ShippedBundle());
    CTeamData* pRival = game.Rival(8005);
    uint32_t uSeed = 1;
    int64_t nEvents = 0;
    for (auto _ : state)
    {
        game.m_random.SetState(uSeed++);
        std::unique_ptr<CMatch> pMatch = game.NewMatch(game.Home(), pRival);
        pMatch->Start(2);
        pMatch->SetFastMode(true);
        MatchScenario::PlayFrames(*pMatch, 1.0f / 60.0f, 100000);
        nEvents += static_cast<int64_t>(pMatch->GetStats().events.size());
        benchmark::DoNotOptimize(pMatch->GetStats().homeGoals);
    }
    // Without its bundle a match plays no event at all in a fraction of the time: that figure is not a match.
    if (nEvents == 0)
        return state.SkipWithError("the matches played no event: is GAME_BUNDLE_DIR the shipped bundle?");
    state.counters["events/match"] =
        benchmark::Counter(static_cast<double>(nEvents) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FastMatch)->Unit(benchmark::kMicrosecond);
} // namespace
