#include "classes/client/view/gui/league/CLeagueMainContainer.h"
#include "classes/client/view/gui/league/CLeagueMainLayer.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/LeagueCommandSupport.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueData.h"
#include "sg2d/sgMacros.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
using city_start_bench::RunFrame;
using city_start_bench::ThreadSeconds;

// The basic division, where a new player starts.
constexpr int32_t kDivision = 500;

// The city started offline, the player in a running league of eight clubs (seven bots) made two days ago, and the
// league screen open on its table page. Every bot's nick and club name end in a run of "W" of the length given (0
// for none), as a rival's club may write them into the shared league.
class CLeagueTable
{
public:
    CLeagueTable(benchmark::State& state, const char* szHome, size_t nLongText = 0)
        : m_city(state, "LEAGUE_BENCH_LOG", szHome)
    {
        if (!m_city.IsRunning())
            return;
        CLeagueData* pLeague = LeagueLookup::League();
        CGamePlayerData* pPlayer = LeagueLookup::Player();
        CLeagueData::TLeagueDataInitInfo info;
        info.defID = kDivision;
        info.transient = true;
        if (pLeague == nullptr || pPlayer == nullptr || !pLeague->Init(info))
        {
            state.SkipWithError("no league record to fill");
            return;
        }
        pLeague->InitNewLeague(IGameServerInfo::Get().GetServerTime() - 2 * 86400);
        pLeague->AddPlayer(LeagueLookup::LoggedUser(), IGameServerInfo::Get().GetLoggedUserProperty("mainDataID"), "me",
                           pPlayer->GetProfile(), 0, CLeagueDef::TStrikeInfo(), 0);
        if (!pLeague->FillWithBots())
        {
            state.SkipWithError("the league could not be filled with bots");
            return;
        }
        LengthenBotTexts(*pLeague, nLongText);
        pLeague->BuildSchedule();
        LeagueLookup::ReinitLeagueObject();
        pPlayer->SetLeagueID("league-1");
        CLeagueMainLayer* pScreen = CLeagueMainLayer::Show(CLeagueMainLayer::TLayerInitInfo());
        if (pScreen == nullptr || !city_screens_bench::Settle())
        {
            state.SkipWithError("the league screen did not open");
            return;
        }
        m_pTable = pScreen->GetPage(0);
        m_bReady = m_pTable != nullptr && m_pTable->IsTablePage();
        if (!m_bReady)
            state.SkipWithError("the league screen shows no table page");
    }
    bool IsReady() const { return m_bReady; }
    CLeagueMainContainer* GetTable() const { return m_pTable; }

private:
    static void LengthenBotTexts(CLeagueData& league, size_t nLongText)
    {
        if (nLongText == 0)
            return;
        auto& rows = const_cast<std::vector<CLeagueData::TLeaguePlayer>&>(league.GetPlayers());
        for (size_t i = 1; i < rows.size(); ++i)
        {
            rows[i].pNc += std::string(nLongText, 'W');
            rows[i].tN += std::string(nLongText, 'W');
        }
    }

    city_screens_bench::CRunningCity m_city;
    bool m_bReady = false;
    CLeagueMainContainer* m_pTable = nullptr;
};

// A frame of the league screen on the table page of eight clubs (main-thread CPU time), and its draw calls; with
// the seven rivals' nicks and club names of 100,000 characters as well. Target: the frame's 16.7 ms either way.
void BM_LeagueTableFrame(benchmark::State& state)
{
    CLeagueTable table(state, "league_frame_bench_home", static_cast<size_t>(state.range(0)));
    if (!table.IsReady())
        return;
    city_start_bench::TimeFrames(state);
}
BENCHMARK(BM_LeagueTableFrame)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

// The table page rebuilt as a finished match rebuilds it, its rows taken from the pool.
void BM_LeagueTableRebuild(benchmark::State& state)
{
    CLeagueTable table(state, "league_rebuild_bench_home");
    if (!table.IsReady())
        return;
    CLeagueMainContainer* pTable = table.GetTable();
    double fRows = 0.0;
    for (auto _ : state)
    {
        const double fStart = ThreadSeconds();
        pTable->OnMatchFinished(nullptr);
        state.SetIterationTime(ThreadSeconds() - fStart);
        state.PauseTiming();
        fRows += pTable->GetList() != nullptr ? pTable->GetList()->GetList()->GetSlotCount() : 0;
        RunFrame();
        state.ResumeTiming();
    }
    BenchSupport::ReportWork(state, "rows", fRows);
}
BENCHMARK(BM_LeagueTableRebuild)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
} // namespace
