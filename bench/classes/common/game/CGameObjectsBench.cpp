/*
 * Measures two pieces of game logic without a running game: computing the strength of a full team,
 * and running a thousand queued commands in one update. Each benchmark first builds a service
 * link, which supplies the time and command managers, then a game with the shipped content and a
 * filled team. Both objects put a pointer in a global slot and clear it when destroyed, so only
 * one of each should live at a time. The service is declared first and thus outlives the game.
 */
#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameServiceLink.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdChangeLastNewShown.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CTeam.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench/support/BenchSupport.h"

namespace
{
constexpr int kLineupSize = 11;
constexpr int kBenchSize = 5;
constexpr int kCommands = 1000;

// The game service's side: a time manager and a command manager, nobody logged in (no saves).
class CBenchService : public IGameServiceLink
{
public:
    CBenchService()
    {
        (void)m_time.Init({});
        m_time.Start();
        (void)m_cmdMgr.Init();
        m_cmdMgr.Start();
        // Registered last, so the link becomes visible only after both managers have been started.
        Register(this);
    }
    ~CBenchService() override { Register(nullptr); }
    CKeloTimeMgr* GetTimeMgr() override { return &m_time; }
    CGameWorld* GetWorld() override { return nullptr; }
    CGameCmdMgr* GetCmdMgr() override { return &m_cmdMgr; }
    bool IsLoggedIn() override { return false; }
    TKeloLatentResult<bool>* SaveGame(bool) override { return nullptr; }
    float GetLastSaveTime() override { return 0.0f; }
    void BlockInput() override {}
    void UnblockInput() override {}

    CGameCmdMgr& CmdMgr() { return m_cmdMgr; }

private:
    CKeloTimeMgr m_time;
    CGameCmdMgr m_cmdMgr;
};

// The shipped content and a new game whose team has a full line-up and bench.
class CBenchGame
{
public:
    CBenchGame()
    {
        // The log is silenced only while the game is set up; the previous function is back before
        // the timing.
        KeloLogFunc previous = g_pLogFunc;
        g_pLogFunc = &BenchSupport::SilentLog;
        m_content.SetBundleDir(BenchSupport::ShippedBundle());
        m_content.LoadAll();
        CGameRandomizer::SetInstance(&m_random);
        (void)m_data.Init();
        m_data.CreateMainData(CGameDataMgr::kDefaultGameWorld);
        FillTeam();
        g_pLogFunc = previous;
    }
    ~CBenchGame() { CGameRandomizer::SetInstance(nullptr); }

    CTeamData* Team() const { return Player()->GetTeam(); }
    CGamePlayerData* Player() const { return m_data.GetWorldData()->GetPlayerData(); }

private:
    // Fills only the empty places, so a card already in the line-up or on the bench keeps its
    // place. Without a team both loops end at once.
    void FillTeam()
    {
        CTeamData* pTeam = Team();
        const auto& cards = m_content.GetCardDefs();
        size_t nNext = 0;
        // Takes the next definition and starts over after the last: with 3 definitions the fourth
        // call gives the first again. The empty test comes first because the modulo would
        // otherwise divide by zero.
        auto nextCard = [&]()
        { return cards.empty() ? nullptr : Player()->AddCard(cards[nNext++ % cards.size()]->GetID(), false); };
        for (int nSlot = 0; nSlot < kLineupSize && pTeam; ++nSlot)
            if (pTeam->GetLineup().count(nSlot) == 0 || pTeam->GetLineup().at(nSlot) == nullptr)
                pTeam->SetCardAtSlot(nextCard(), nSlot);
        for (int nIndex = 0; nIndex < kBenchSize && pTeam; ++nIndex)
            if (pTeam->GetBench().count(nIndex) == 0 || pTeam->GetBench().at(nIndex) == nullptr)
                pTeam->SetBenchCard(nextCard(), nIndex);
    }

    // Members are destroyed in reverse order, so m_data goes while the content and the randomizer
    // still exist.
    CGameContentMgr m_content;
    CGameRandomizer m_random;
    CGameDataMgr m_data;
};

void BM_TeamStrength(benchmark::State& state)
{
    CBenchService service;
    CBenchGame game;
    CTeam::TInitInfo info;
    info.data = game.Team();
    CTeam team;
    (void)team.Init(info);
    // An error set before the range loop makes it run no iteration, so no return is needed after
    // it.
    if (team.GetLineup().size() != kLineupSize)
        state.SkipWithError("no full line-up in the shipped content");
    CTeam::TStrength strength{};
    double fComputed = 0.0;
    for (auto _ : state)
    {
        fComputed += team.ComputeStrength(team.GetLineup(), strength) ? 1.0 : 0.0;
        benchmark::DoNotOptimize(strength);
    }
    BenchSupport::ReportWork(state, "strengths", fComputed);
}
BENCHMARK(BM_TeamStrength);

void BM_ThousandLocalCommandsInOneUpdate(benchmark::State& state)
{
    CBenchService service;
    CBenchGame game;
    CGameCmdChangeLastNewShown::TInitInfo info;
    double fRun = 0.0;
    for (auto _ : state)
    {
        for (int i = 0; i < kCommands; ++i)
        {
            info.newsId = i;
            benchmark::DoNotOptimize(service.CmdMgr().AddCommand<CGameCmdChangeLastNewShown>(info));
        }
        const size_t uQueued = service.CmdMgr().GetQueuedCount();
        service.CmdMgr().Update();
        // Counts what the update really took off the queue: 1000 queued and 0 left adds 1000,
        // while 1000 queued and 200 left adds 800.
        fRun += static_cast<double>(uQueued - service.CmdMgr().GetQueuedCount());
    }
    BenchSupport::ReportWork(state, "commands_run", fRun);
    state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_ThousandLocalCommandsInOneUpdate)->Unit(benchmark::kMillisecond);
} // namespace
