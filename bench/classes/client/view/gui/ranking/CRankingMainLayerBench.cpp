#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/CJson.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/ranking/CRankingMainLayer.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/event/CRankingData.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
// A ranking of 25 players, each with a four-layer crest; their nicks and club names end in a run of "W" of the
// length given (0 for none), as another player may write them.
std::string RankingText(size_t nLongText)
{
    const std::string strLong(nLongText, 'W');
    std::string strText = "{\"update\":1,\"universe\":\"u1\",\"id\":\"r1\",\"rankingDatas\":[";
    for (int i = 1; i <= CRankingMainLayer::kPageSize; ++i)
    {
        const std::string strIndex = std::to_string(i);
        if (i > 1)
            strText += ',';
        strText.append("{\"id\":\"main-").append(strIndex).append("\",\"userID\":\"user-").append(strIndex);
        strText.append("\",\"nick\":\"nick").append(strIndex).append(strLong).append("\",\"leaguePoints\":");
        strText.append(std::to_string(9000 - i)).append(",\"profile\":{\"teamName\":\"Club ").append(strIndex);
        strText.append(strLong);
        strText.append("\",\"numShieldElements\":4,\"shieldItem0\":{\"itemId\":1},\"shieldItem1\":{\"itemId\":2},"
                       "\"shieldItem2\":{\"itemId\":3},\"shieldItem3\":{\"itemId\":4}}}");
    }
    return strText + "]}";
}

// One page of the ranking rebuilt: 25 rows with their crests, as a page button does; with nicks and club names of
// 100,000 characters read from the leaderboard as well. Target: within one frame, 16.7 ms, either way.
void BM_RankingFillPage(benchmark::State& state)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "ranking_bench_home";
    if (!city_screens_bench::StartCity(state, "RANKING_BENCH_LOG", home))
        return;
    CRankingData ranking;
    CJson::Ptr json = CJson::Parse(RankingText(static_cast<size_t>(state.range(0))));
    CDataSnapshot::CObjectItemHandler handler(json.get());
    bool bFine = ranking.LoadFromSnapshot(CGameDataMgr::kTransientUniverse, handler) &&
                 ranking.GetRows().size() == static_cast<size_t>(CRankingMainLayer::kPageSize);
    auto* pLayer = CityScreens::Push<CRankingMainLayer>(CBaseSGBLayer::TSGBInitInfo());
    bFine = bFine && pLayer != nullptr && city_screens_bench::Settle();
    if (bFine)
        pLayer->ShowRanking(&ranking, 0);
    double fRows = 0.0;
    for (auto _ : state)
    {
        if (!bFine)
            break;
        pLayer->FillPage();
        fRows += pLayer->GetList()->GetList()->GetSlotCount();
    }
    if (!bFine)
        state.SkipWithError("the ranking did not open");
    BenchSupport::ReportWork(state, "rows", fRows);
    if (pLayer != nullptr)
        pLayer->ShowRanking(nullptr, 0);
    if (CCityScene* pCity = CCityScene::GetCurrent())
        pCity->PopToFirstLayer();
    (void)city_screens_bench::Settle();
    city_screens_bench::StopCity(home);
}
BENCHMARK(BM_RankingFillPage)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(30);
} // namespace
