#include "classes/client/view/gui/cards/CCardAlbum.h"
#include "classes/client/view/gui/kit/ScreenKit.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
// One page turn of the album: the nine card places taken by the next page's cards and refreshed (owned or missing
// look), the tab and the page controls set. Pages run forward through the card pages, then back to the first.
void BM_AlbumPageTurn(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "album_bench_home";
    if (!city_screens_bench::StartCity(state, "ALBUM_BENCH_LOG", home))
        return;
    CCardAlbum::TAlbumInitInfo info;
    info.touchEnabled = true;
    CCardAlbum* pAlbum = ScreenKit::Open<CCardAlbum>(info);
    const bool bFine = pAlbum != nullptr && city_screens_bench::Settle();
    double fTurns = 0.0;
    for (auto _ : state)
    {
        if (!bFine)
            break;
        const int nBefore = pAlbum->GetCurrentCardPage();
        if (pAlbum->GetCurrentCardPage() < pAlbum->GetCardPageCount() - 1)
            pAlbum->NextPage();
        else
            pAlbum->OnTabSelected(0);
        fTurns += pAlbum->GetCurrentCardPage() != nBefore ? 1.0 : 0.0;
    }
    if (!bFine)
        state.SkipWithError("the album did not open");
    BenchSupport::ReportWork(state, "page_turns", fTurns);
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_AlbumPageTurn)->Unit(benchmark::kMillisecond)->Iterations(300);
} // namespace
