#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/rewards/CPremiumBoxGroup.h"
#include "classes/client/view/gui/rewards/CPremiumBoxLayer.h"
#include "classes/client/view/gui/rewards/CPremiumBoxMain.h"
#include "classes/client/view/gui/rewards/CPremiumBoxSlot.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/common/data/CGamePlayerData.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
constexpr int kPickedCase = 4;

CPremiumBoxGroup* OpenNormalBriefcases()
{
    CPremiumBoxLayer* pGame = ScreenKit::Open<CPremiumBoxLayer>(CPremiumBoxLayer::SPBInitInfo());
    if (pGame == nullptr || pGame->GetTabs() == nullptr || pGame->GetTabs()->GetPages().empty())
        return nullptr;
    auto* pPage = dynamic_cast<CPremiumBoxMain*>(pGame->GetTabs()->GetPages()[0]);
    return pPage != nullptr ? pPage->GetGroup() : nullptr;
}

// A key given, the game dealt and a briefcase picked: the reveal starts. False when the game did not deal.
bool StartReveal(CPremiumBoxGroup* pGroup)
{
    CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    const int nKey = CPremiumBoxSlot::KeyOf(CPremiumBoxSlot::kNormal);
    pPlayer->ChangeResource(nKey, 1);
    pGroup->OnPlay();
    if (pGroup->GetState() != CPremiumBoxGroup::kChoose)
        return false;
    pGroup->GetSlot(kPickedCase)->Open();
    return true;
}

// One frame of the briefcase reveal: the nine briefcases, the picked one's rays and the others opening in turn,
// drawn headless; each reveal runs to its prize panel, then the next is dealt outside the timing.
void BM_BriefcaseRevealFrame(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "briefcase_bench_home";
    if (!city_screens_bench::StartCity(state, "BRIEFCASE_BENCH_LOG", home))
        return;
    if (CGamePlayerData* pPlayer = ScreenKit::PlayerData())
        pPlayer->AddFans(100000);
    CPremiumBoxGroup* pGroup = OpenNormalBriefcases();
    bool bFine = pGroup != nullptr && city_screens_bench::Settle() && StartReveal(pGroup);
    double fDraws = 0.0;
    for (auto _ : state)
    {
        if (!bFine)
            break;
        city_start_bench::RunCountedFrame(fDraws);
        if (pGroup->GetState() == CPremiumBoxGroup::kPrize)
        {
            state.PauseTiming();
            pGroup->OnPriceAccept();
            bFine = StartReveal(pGroup);
            state.ResumeTiming();
        }
    }
    if (!bFine)
        state.SkipWithError("the briefcase game did not deal");
    BenchSupport::ReportWork(state, "draws", fDraws);
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_BriefcaseRevealFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
} // namespace
