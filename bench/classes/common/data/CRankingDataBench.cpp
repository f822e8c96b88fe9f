// The league ranking's local copy, read at each start and written after each refresh: 200 rows.
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/event/CRankingData.h"

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/BenchSupport.h"

namespace
{
constexpr int kRows = 200;

// Builds the JSON by hand. The root takes dataID 1, so row i takes i + 2: row 0 has dataID 2 and
// 5000 points, row 199 has dataID 201 and 4801 points. The IDs are therefore unique and the rows
// already stand in falling order of points.
std::string CopyText()
{
    std::string strText =
        R"({"dataID":1,"update":1700006400,"universe":"international00","version":4,"rankingDatas":[)";
    for (int i = 0; i < kRows; ++i)
    {
        const std::string strID = std::to_string(i);
        strText += std::string(i ? "," : "") + R"({"dataID":)" + std::to_string(i + 2) + R"(,"id":"main-)" + strID +
                   R"(","universe":"international00","nick":"Player )" + strID + R"(","userID":"user-)" + strID +
                   R"(","leaguePoints":)" + std::to_string(5000 - i) +
                   R"(,"prestige":120,"members":3000,"level":12,"leagueDefID":4001,"lastLeagueTime":1700000000,)"
                   R"("profile":{"teamName":"Club )" +
                   strID +
                   R"(","shirtDID":30,"shirtBC":[200,0,0],"shirtDC":[0,0,0],"numShieldLayers":4,)"
                   R"("shieldLayer0":{"pII":12,"BC":[255,255,255],"DC":[0,0,0]},)"
                   R"("shieldLayer1":{"pII":20,"BC":[0,0,200],"DC":[255,255,255]},)"
                   R"("shieldLayer2":{"pII":-2},"shieldLayer3":{"pII":21,"BC":[0,200,0],"DC":[0,0,0]},)"
                   R"("trophyIds":[-1,-1,-1]}})";
    }
    return strText + "]}";
}

class CRankingCopy
{
public:
    CRankingCopy()
    {
        g_pLogFunc = &BenchSupport::SilentLog;
        (void)m_data.Init();
        m_strText = CopyText();
    }
    // Parses the text anew on each call, so a timed load covers the JSON parsing as well as
    // filling the ranking. The handler gets a bare pointer from json, which has to live until
    // LoadFromSnapshot returns.
    bool Load(CRankingData& ranking) const
    {
        CJson::Ptr json = CJson::Parse(m_strText);
        CDataSnapshot::CObjectItemHandler item(json.get());
        return ranking.LoadFromSnapshot(CGameDataMgr::kTransientUniverse, item);
    }

private:
    CGameDataMgr m_data;
    std::string m_strText;
};

// Built on the first call, not at program start, and then shared by both benchmarks.
CRankingCopy& Copy()
{
    static CRankingCopy s_copy;
    return s_copy;
}

void BM_LoadRankingCopy(benchmark::State& state)
{
    double fRows = 0.0;
    for (auto _ : state)
    {
        CRankingData ranking;
        benchmark::DoNotOptimize(Copy().Load(ranking));
        // The row count is the check that a load worked, as the returned flag is not tested here;
        // a load that stops early would otherwise pass for a fast one.
        if (ranking.GetRows().size() != kRows)
            state.SkipWithError("rows missing");
        fRows += static_cast<double>(ranking.GetRows().size());
    }
    BenchSupport::ReportWork(state, "rows", fRows);
}
BENCHMARK(BM_LoadRankingCopy)->Unit(benchmark::kMillisecond);

void BM_SaveRankingCopy(benchmark::State& state)
{
    // Loaded once before the loop, so that only building the handler and writing the text are
    // timed.
    CRankingData ranking;
    (void)Copy().Load(ranking);
    double fBytes = 0.0;
    for (auto _ : state)
    {
        CDataSnapshot::CObjectItemHandler item(ranking);
        std::string strText;
        item.ToString(strText, false);
        fBytes += static_cast<double>(strText.size());
    }
    BenchSupport::ReportWork(state, "bytes_written", fBytes);
}
BENCHMARK(BM_SaveRankingCopy)->Unit(benchmark::kMillisecond);
} // namespace
