#include "classes/client/view/gui/duel/CDuelMainContainer.h"
#include "classes/client/view/gui/duel/CDuelMainLayer.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/GameCmdSearchDuelReports.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CGameWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"
#include "tests/classes/client/view/gui/duel/DuelTestSupport.h"

namespace
{
using city_start_bench::RunFrame;
using city_start_bench::ThreadSeconds;

constexpr int kRows = 20;

// The reports search's answer of 20 reports to the logged user; the attackers' nicks and club names end in a run
// of "W" of the length given (0 for none), as a rival may write them.
std::string ReportsReply(size_t nLongText)
{
    const std::string strLong(nLongText, 'W');
    const std::string strUser = IGameServerInfo::Get().GetLoggedUserId();
    const int32_t nTime = IGameServerInfo::Get().GetServerTime() - 600;
    std::string strReply = "[";
    for (int i = 0; i < kRows; ++i)
    {
        const std::string strId = std::to_string(i);
        strReply.append(i > 0 ? "," : "").append(R"({"id":"r)").append(strId);
        strReply.append(R"(","localID":"attacker-)").append(strId).append(R"(","localDataID":"attacker-main-)");
        strReply.append(strId).append(R"(","localNick":"Attacker )").append(strId).append(strLong);
        strReply.append(R"(","visitorID":")").append(strUser).append(R"(","duelTS":)").append(std::to_string(nTime));
        strReply.append(R"(,"localResult":)").append(std::to_string(i % 4));
        strReply.append(R"(,"visitorResult":)").append(std::to_string((i + 1) % 3));
        strReply.append(R"(,"localProfile":{"teamName":"Club of Attacker )").append(strId).append(strLong);
        strReply.append(R"("},"localPlayer":{},"visitorPlayer":{},"rewards":[[100,)").append(std::to_string(10 + i));
        strReply.append("]]}");
    }
    return strReply + "]";
}

// The reports of the answer read as the reports search reads them, into the duel book; false when not all are.
bool AddReports(size_t nLongText)
{
    CDuelMgrData* pBook = CGameWorld::GetDuelMgr()->GetDuelMgrData();
    std::vector<std::unique_ptr<CDuelReportData>> reports;
    if (!CGameCmdSearchDuelReports::ReadReports(ReportsReply(nLongText), IGameServerInfo::Get().GetLoggedUserId(),
                                                IGameServerInfo::Get().GetServerTime(), *pBook, reports) ||
        reports.size() != static_cast<size_t>(kRows))
        return false;
    for (auto& pReport : reports)
        pBook->AddReport(pReport.release());
    return true;
}

// The city started offline and the duel screen open: its play page lists 20 rivals (the offline search finds
// none, so the list is handed over as the search answers it), and the duel book holds 20 reports whose attackers'
// texts end in a run of "W" of the length given.
class CDuelScreen
{
public:
    CDuelScreen(benchmark::State& state, const char* szHome, size_t nLongText = 0)
        : m_city(state, "DUEL_BENCH_LOG", szHome)
    {
        if (!m_city.IsRunning())
            return;
        for (int i = 0; i < kRows; ++i)
        {
            const std::string strId = std::to_string(i);
            m_rivals.push_back(duel_test::Rival("u-" + strId, "Rival " + strId, 40 + i, 0, 0));
        }
        if (!AddReports(nLongText))
        {
            state.SkipWithError("the duel reports could not be read");
            return;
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

// A frame of the reports page with 20 rows; with the attackers' nicks and club names of 100,000 characters read
// from the search's answer as well. Target: the frame's 16.7 ms either way.
void BM_DuelReportsFrame(benchmark::State& state)
{
    CDuelScreen screen(state, "duel_reports_frame_bench_home", static_cast<size_t>(state.range(0)));
    if (!screen.IsReady())
        return;
    screen.GetScreen()->GetTabs()->SelectTab(1);
    if (!city_screens_bench::Settle() ||
        CDuelScreen::Rows(screen.GetScreen()->GetReportsPage()->GetReportList()) != kRows)
    {
        state.SkipWithError("the reports page does not hold its rows");
        return;
    }
    city_start_bench::TimeFrames(state);
}
BENCHMARK(BM_DuelReportsFrame)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

// The rival list built again from pooled rows, as a new search answer builds it.
void BM_DuelRivalListRebuild(benchmark::State& state)
{
    CDuelScreen screen(state, "duel_rivals_rebuild_bench_home");
    if (!screen.IsReady())
        return;
    CDuelMainContainer* pPage = screen.GetScreen()->GetPlayPage();
    double fRows = 0.0;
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
        if (CGenericScrollList* pList = pPage->GetRivalList())
            fRows += pList->GetList()->GetSlotCount();
        RunFrame();
        state.ResumeTiming();
    }
    BenchSupport::ReportWork(state, "rows", fRows);
}
BENCHMARK(BM_DuelRivalListRebuild)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
} // namespace
