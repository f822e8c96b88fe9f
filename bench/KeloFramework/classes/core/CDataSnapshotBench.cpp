/*
 * Times how a large record is written to JSON through CDataSnapshot and read back. MakeSquad
 * builds the same squad of players for each run from fixed formulas. A save goes from
 * SetStorageItem into the squad's SaveToSnapshot, which hands the players to the array handler one
 * by one, and ToString then prints the text. A load takes such a text, prepared before the timing,
 * and fills an empty squad through the matching LoadFromSnapshot methods.
 */
#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/IStorableObject.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"

namespace
{
// A player as a game record would store it: a typed inner object with scalars and a small array.
struct SBenchPlayer : public IStorableObject
{
    int nId = 0;
    std::string strName;
    int nPosition = 0;
    float fRating = 0.0f;
    unsigned int uSalary = 0;
    double fCreatedMs = 0.0;
    bool bActive = false;
    std::vector<int> stats;

    int GetObjType() const override { return 3; }
    // The property names and value types are the contract with LoadFromSnapshot below: a field
    // added, renamed or retyped here needs the same change there.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override
    {
        handler.SaveProperty("id", nId);
        handler.SaveProperty("name", strName.c_str());
        handler.SaveProperty("pos", nPosition);
        handler.SaveProperty("rating", fRating);
        handler.SaveProperty("salary", uSalary);
        handler.SaveProperty("created", fCreatedMs);
        handler.SaveProperty("active", bActive);
        CDataSnapshot::CArrayItemHandler list = handler.SaveInnerArray("stats");
        for (int nStat : stats)
            list.SaveElement(nStat);
        return true;
    }
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override
    {
        handler.LoadProperty("id", nId, 0);
        handler.LoadProperty("name", strName, "");
        handler.LoadProperty("pos", nPosition, 0);
        handler.LoadProperty("rating", fRating, 0.0f);
        handler.LoadProperty("salary", uSalary, 0u);
        handler.LoadProperty("created", fCreatedMs, 0.0);
        handler.LoadProperty("active", bActive, false);
        CDataSnapshot::CArrayItemHandler list = handler.LoadInnerArray("stats");
        // The vector gets the stored length first, because LoadElement writes into an existing
        // slot. It also drops surplus entries when the object held a longer list before.
        stats.resize(static_cast<size_t>(list.Length()));
        for (size_t i = 0; i < stats.size(); ++i)
            list.LoadElement(static_cast<int>(i), stats[i], 0);
        return true;
    }
};

// The stored record: a few header fields and a long list of players.
struct SBenchSquad : public IStorableObject
{
    std::string strOwner;
    int nSeason = 0;
    std::vector<SBenchPlayer> players;

    int GetObjType() const override { return 7; }
    // The save files the record under this key, and the benchmarks use the same key to fetch it
    // and to put the text back, so it must not vary between squads.
    const char* GetStorageKey() const override { return "BENCH_SQUAD"; }
    // The first player that cannot be saved ends the save with false; the header fields and the
    // players before it have been handed over by then.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override
    {
        handler.SaveProperty("owner", strOwner.c_str());
        handler.SaveProperty("season", nSeason);
        CDataSnapshot::CArrayItemHandler list = handler.SaveInnerArray("players");
        for (const SBenchPlayer& player : players)
            if (!list.SaveElement(player))
                return false;
        return true;
    }
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override
    {
        handler.LoadProperty("owner", strOwner, "");
        handler.LoadProperty("season", nSeason, 0);
        CDataSnapshot::CArrayItemHandler list = handler.LoadInnerArray("players");
        // The slots are made first and then filled in place. When a player fails to load, false is
        // returned and the squad keeps its full length, with the later players still at their
        // default values.
        players.resize(static_cast<size_t>(list.Length()));
        for (size_t i = 0; i < players.size(); ++i)
            if (!list.LoadElement(static_cast<int>(i), players[i]))
                return false;
        return true;
    }
};

SBenchSquad MakeSquad(size_t nPlayers)
{
    SBenchSquad squad;
    squad.strOwner = "bench-user";
    squad.nSeason = 12;
    squad.players.resize(nPlayers);
    for (size_t i = 0; i < nPlayers; ++i)
    {
        SBenchPlayer& player = squad.players[i];
        player.nId = static_cast<int>(100000 + i);
        // The quotes inside the name make the writer escape and the parser unescape each one.
        player.strName = "Player \"" + std::to_string(i) + "\"";
        player.nPosition = static_cast<int>(i % 4);
        // Dividing by 7 gives mostly fractions without a short decimal form, such as 1 / 7 =
        // 0.142857..., so that printing and parsing floats has real work to do.
        player.fRating = static_cast<float>(i % 100) / 7.0f;
        // These values lie above the largest signed 32-bit number, 2147483647, so they come back
        // right only if handled as unsigned. The last of 6000 players gets 3000005999, still below
        // the unsigned limit of 4294967295.
        player.uSalary = 3000000000u + static_cast<unsigned int>(i);
        // Too large for 32 bits, yet a whole number that a double holds exactly.
        player.fCreatedMs = 1700000000000.0 + static_cast<double>(i);
        player.bActive = (i % 3) != 0;
        // Eight small numbers for each player: player 100 gets 0, 3, 6 and so on up to 21, since
        // 100 % 97 is 3.
        for (int nStat = 0; nStat < 8; ++nStat)
            player.stats.push_back(static_cast<int>(i) * nStat % 97);
    }
    return squad;
}

// About 1 MB of compact JSON.
constexpr size_t kPlayers = 6000;

std::string SquadText(const SBenchSquad& squad)
{
    CDataSnapshot snapshot;
    std::string strText;
    // The text stays empty when the squad cannot be saved.
    if (snapshot.SetStorageItem(&squad))
        snapshot.GetStorageItem(squad.GetStorageKey())->ToString(strText, false);
    return strText;
}

void BM_SnapshotSave(benchmark::State& state)
{
    CDataSnapshot::SetDataVersion(21);
    const SBenchSquad squad = MakeSquad(kPlayers);
    size_t nBytes = 0;
    double fBytes = 0.0;
    for (auto _ : state)
    {
        // Snapshot and text are new in each iteration, so their allocation and release belong to
        // the measured time, and no iteration finds the record of the one before.
        CDataSnapshot snapshot;
        std::string strText;
        if (!snapshot.SetStorageItem(&squad))
            state.SkipWithError("save failed");
        snapshot.GetStorageItem(squad.GetStorageKey())->ToString(strText, state.range(0) != 0);
        nBytes = strText.size();
        fBytes += static_cast<double>(nBytes);
    }
    BenchSupport::ReportWork(state, "bytes_written", fBytes);
    // The size of the last text stands for all of them, as the squad is constant and the format is
    // fixed for the run.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nBytes));
    state.counters["json_bytes"] = static_cast<double>(nBytes);
}
BENCHMARK(BM_SnapshotSave)->ArgName("formatted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SnapshotLoad(benchmark::State& state)
{
    // The version is set before SquadText writes the text, so writing and reading happen under the
    // same number as in the save benchmark.
    CDataSnapshot::SetDataVersion(21);
    const std::string strText = SquadText(MakeSquad(kPlayers));
    double fPlayers = 0.0;
    for (auto _ : state)
    {
        CDataSnapshot snapshot;
        SBenchSquad squad;
        // The object is loaded only when the text was accepted; a failure of either step marks the
        // run as failed.
        if (!snapshot.SetStorageItem(squad.GetStorageKey(), strText) || !snapshot.LoadKeyObject(&squad, "owner"))
            state.SkipWithError("load failed");
        // Counts the players that arrived, so a load that left the list empty would show up as no
        // work done.
        fPlayers += static_cast<double>(squad.players.size());
    }
    BenchSupport::ReportWork(state, "players_read", fPlayers);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * strText.size()));
    state.counters["json_bytes"] = static_cast<double>(strText.size());
}
BENCHMARK(BM_SnapshotLoad)->Unit(benchmark::kMillisecond);
} // namespace
