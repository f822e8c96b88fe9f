/*
 * Times a pooled card component from fetch to initialised on the city scene, using one owned card
 * for every pass. The offline city is started once before the loop and stopped after it, so
 * neither cost reaches the measured time.
 */
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
// A card component taken from its pool, initialised with an owned card, refreshed on entering the city's stage and
// given back, on a game started offline to the city.
void BM_CardTakenInitialisedAndRefreshed(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "card_bench_home";
    if (!city_screens_bench::StartCity(state, "CARD_BENCH_LOG", home))
        return;
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    // Null when there is no player or no owned card; the loop then ends on its first pass and the
    // error is set after it.
    CCard* pOwned = pPlayer != nullptr && !pPlayer->GetCards().empty() ? pPlayer->GetCards().begin()->second : nullptr;
    bool bFine = pOwned != nullptr;
    double fCards = 0.0;
    for (auto _ : state)
    {
        if (!bFine)
            break;
        const auto start = std::chrono::steady_clock::now();
        CCardFlowCard* pCard = CCardFlowCard::GetOrCreate(CGameViewDirector::Get(), nullptr);
        bFine = pCard != nullptr;
        if (!bFine)
            break;
        CCardFlowCard::TCFCInitInfo info;
        info.pCard = pOwned;
        info.bOwnedLook = true;
        // Added before Init, so entering the running scene counts in the measured time.
        CCityScene::GetCurrent()->addChild(pCard);
        bFine = pCard->Init(info);
        fCards += bFine ? 1.0 : 0.0;
        // Wall-clock seconds, taken before the return to the pool so that handing the card back is
        // not measured.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        CBaseSGBLayer::ReturnToPool(pCard);
    }
    // Also catches an Init that failed on the last pass, which no later pass would test.
    if (!bFine)
        state.SkipWithError("no card component");
    BenchSupport::ReportWork(state, "cards", fCards);
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_CardTakenInitialisedAndRefreshed)->Unit(benchmark::kMicrosecond)->Iterations(200)->UseManualTime();
} // namespace
