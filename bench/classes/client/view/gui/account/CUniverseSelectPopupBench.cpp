#include "classes/client/system/CServersConfig.h"
#include "classes/client/view/gui/account/CUniverseSelectPopup.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/classes/client/view/gui/screens/CityScreensBench.h"

namespace
{
using city_start_bench::RunFrame;
using city_start_bench::ThreadSeconds;

constexpr int kWorlds = 100;

// The city started offline with a servers list of 100 visible worlds in the four languages, some with long names;
// the shipped list comes back when the benchmark ends.
class CHundredWorlds
{
public:
    CHundredWorlds(benchmark::State& state, const char* szHome) : m_city(state, "WORLDS_BENCH_LOG", szHome)
    {
        m_pServers = CServersConfig::GetInstance();
        if (!m_city.IsRunning())
            return;
        if (m_pServers == nullptr)
        {
            state.SkipWithError("no servers list in the running game");
            return;
        }
        m_shipped = m_pServers->m_servers;
        std::vector<CServersConfig::SServerInfo> worlds;
        for (int i = 0; i < kWorlds; ++i)
        {
            CServersConfig::SServerInfo world;
            world.id = (i % 10 == 0 ? "a-world-with-a-rather-long-name-" : "world") + std::to_string(i);
            world.language = i % 4;
            world.activeUsers = i * 400;
            world.priority = i % 3;
            worlds.push_back(std::move(world));
        }
        m_pServers->m_servers = std::move(worlds);
        m_bReady = true;
    }
    ~CHundredWorlds()
    {
        if (m_bReady)
            m_pServers->m_servers = std::move(m_shipped);
    }
    CHundredWorlds(const CHundredWorlds&) = delete;
    CHundredWorlds& operator=(const CHundredWorlds&) = delete;
    bool IsReady() const { return m_bReady; }

    // The world list as the welcome screen opens it, once it is on top with its rows; null when it did not open.
    static CUniverseSelectPopup* Open()
    {
        (void)CUniverseSelectPopup::Show(CUniverseSelectPopup::TPopupInitInfo());
        RunFrame();
        auto* pList = dynamic_cast<CUniverseSelectPopup*>(CCityScene::GetCurrent()->GetTopLayer());
        return pList != nullptr && pList->GetList()->GetList()->GetSlotCount() == kWorlds ? pList : nullptr;
    }

private:
    city_screens_bench::CRunningCity m_city;
    CServersConfig* m_pServers = nullptr;
    std::vector<CServersConfig::SServerInfo> m_shipped;
    bool m_bReady = false;
};

// The world list opened on 100 worlds: the push and the frame that builds its rows (main-thread CPU time).
void BM_WorldListOpen(benchmark::State& state)
{
    CHundredWorlds worlds(state, "worlds_open_bench_home");
    if (!worlds.IsReady())
        return;
    double fRows = 0.0;
    for (auto _ : state)
    {
        const double fStart = ThreadSeconds();
        CUniverseSelectPopup* pList = CHundredWorlds::Open();
        state.SetIterationTime(ThreadSeconds() - fStart);
        if (pList == nullptr)
        {
            state.SkipWithError("the world list did not open with its rows");
            break;
        }
        fRows += pList->GetList()->GetList()->GetSlotCount();
        pList->OnClose();
        (void)city_screens_bench::Settle();
    }
    BenchSupport::ReportWork(state, "rows", fRows);
}
BENCHMARK(BM_WorldListOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// A frame of the open, still world list of 100 worlds, and the draw calls it sends.
void BM_WorldListFrame(benchmark::State& state)
{
    CHundredWorlds worlds(state, "worlds_frame_bench_home");
    if (!worlds.IsReady())
        return;
    CUniverseSelectPopup* pList = CHundredWorlds::Open();
    if (pList == nullptr || !city_screens_bench::Settle())
    {
        state.SkipWithError("the world list did not open with its rows");
        return;
    }
    city_start_bench::TimeFrames(state);
    pList->OnClose();
    (void)city_screens_bench::Settle();
}
BENCHMARK(BM_WorldListFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
} // namespace
