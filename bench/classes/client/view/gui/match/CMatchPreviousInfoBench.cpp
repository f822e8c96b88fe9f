/*
 * Measures the cost of drawing the pre-match screen once nothing on it is being opened any more. A
 * city is started in its own temporary home, the player's team is filled up, and the statistics
 * screen is opened for a challenge; the championship it holds is what the pre-match screen is then
 * opened with. Frames are run after each opening, and only the frames after the last check are
 * timed.
 */
#include "classes/client/view/gui/match/CMatchOpeners.h"
#include "classes/client/view/gui/match/CMatchPreviousInfo.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTeam.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <set>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"
#include "bench/support/BenchSupport.h"

namespace
{
using city_start_bench::RunFrame;

// The player's line-up filled to eleven with cards from outside it.
void FillLineup()
{
    CTeamData* pTeam = CGameWorld::GetPlayer()->GetTeam()->GetTeamData();
    // Holds the cards of both the line-up and the bench, so that a benched player is not also put
    // on the field.
    std::set<CCardData*> used;
    for (const auto& [nSlot, pCard] : pTeam->GetLineup())
        used.insert(pCard);
    for (const auto& [nIndex, pCard] : pTeam->GetBench())
        used.insert(pCard);
    int nSlot = 0;
    for (const auto& [nId, pCard] : CGameWorld::GetPlayer()->GetCards())
    {
        // Slots already filled keep their player: with 0 to 3 taken, the first spare card goes to
        // 4. nSlot is not advanced after a placement, because the next pass counts the line-up
        // again and steps over the slot just filled.
        while (nSlot < 11 && pTeam->GetLineup().count(nSlot) != 0)
            ++nSlot;
        if (nSlot >= 11)
            break;
        if (used.count(pCard->GetCardData()) == 0)
            pTeam->SetCardAtSlot(pCard->GetCardData(), nSlot);
    }
}

// A still frame of the pre-match screen of a challenge, both line-ups of eleven shown and the match prepared. The
// time is the main thread's CPU time.
void BM_PreMatchStillFrame(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "prematch_bench_home";
    if (city_screens_bench::StartCity(state, "PREMATCH_BENCH_LOG", home) == nullptr)
        return;
    FillLineup();
    const bool bOpened = CMatchOpeners::OpenStatistics({"challenge"}).empty();
    for (int i = 0; i < 120; ++i)
        RunFrame();
    // The cast gives null when another layer is on top; the pre-match screen is then not asked
    // for, and the check below reports the failure.
    auto* pStatistics = dynamic_cast<CMatchStatistics*>(CCityScene::GetCurrent()->GetTopLayer());
    if (bOpened && pStatistics != nullptr)
        CMatchOpeners::OpenPreMatch(pStatistics->GetChampionship(), pStatistics);
    for (int i = 0; i < 240; ++i)
        RunFrame();
    if (dynamic_cast<CMatchPreviousInfo*>(CCityScene::GetCurrent()->GetTopLayer()) == nullptr)
    {
        state.SkipWithError("the pre-match screen did not open");
        city_start_bench::StopGame();
        return;
    }
    city_start_bench::TimeFrames(state);
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_PreMatchStillFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
} // namespace
