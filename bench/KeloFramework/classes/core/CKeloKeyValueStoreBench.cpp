/*
 * Times saving and loading the key-value store's file, and the string scrambling by itself. A
 * global object redirects the data folder before main starts, so that the stores are created away
 * from the user's own data. The save benchmarks fill a store once and then call SaveToFile in the
 * loop, through RunSave. The load benchmark writes one file beforehand and creates a new store
 * from it in each iteration.
 */
#include "KeloFramework/classes/core/Encrypt.h"
#include "KeloFramework/platform/linux/CKeloKeyValueStore_linux.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/BenchSupport.h"

namespace
{
// Points XDG_DATA_HOME at a private temporary folder for the benchmarks of this file (removed at exit).
struct SBenchDataHome
{
    SBenchDataHome()
    {
        // mkdtemp overwrites the six X characters in place with the name it chose, so the pattern
        // has to be a writable string and becomes the folder's path.
        std::string strPattern = (std::filesystem::temp_directory_path() / "kelo-bench-XXXXXX").string();
        // Going on without the folder would let the benchmarks write into the real data folder, so
        // the process stops.
        if (mkdtemp(strPattern.data()) == nullptr)
            std::abort();
        m_dir = strPattern;
        setenv("XDG_DATA_HOME", m_dir.c_str(), 1);
    }
    ~SBenchDataHome()
    {
        // With an error code remove_all reports a failed removal instead of throwing, which a
        // destructor must not do; the result is ignored at exit.
        std::error_code error;
        std::filesystem::remove_all(m_dir, error);
    }
    std::filesystem::path m_dir;
};
// A global, so the variable is set before any benchmark body creates a store.
SBenchDataHome g_dataHome;

// A text of the given size that looks like the cached JSON the game keeps (quotes, digits, some escapes).
std::string CacheText(size_t uSize, int nSeed)
{
    std::string strText = "{\"id\":" + std::to_string(nSeed) + ",\"items\":[";
    for (int i = 0; strText.size() < uSize; ++i)
        strText += "{\"name\":\"Jugador " + std::to_string(i) +
                   "\",\"note\":\"line\\nbreak\",\"v\":" + std::to_string(i * 37 % 1000) + "},";
    // The loop overshoots and this cuts to the exact size, so the text usually ends in the middle
    // of an entry and is no complete JSON. CacheText(8, 0) gives just {"id":0, for example.
    strText.resize(uSize);
    return strText;
}

// 1,000 entries as the game's cache holds them: mostly small settings, some kilobyte-sized records, a few large ones.
void FillRealistic(CKeloKeyValueStore& store)
{
    for (int i = 0; i < 1000; ++i)
    {
        // The order of the tests matters, as multiples of 100 are multiples of 10 too. Of the 1000
        // values 10 have 16384 bytes, 90 have 1024 and the other 900 have 8 to 40.
        const size_t uSize = i % 100 == 0 ? 16384 : i % 10 == 0 ? 1024 : 8 + static_cast<size_t>(i % 33);
        char szKey[32];
        // The running number keeps the keys distinct, while the user part repeats: entry 10
        // becomes user_003_setting_0010. That is 21 characters, which fit the buffer with their
        // end mark.
        std::snprintf(szKey, sizeof(szKey), "user_%03d_setting_%04d", i % 7, i);
        store.SetString(szKey, CacheText(uSize, i));
    }
}

size_t MapBytes(const CKeloKeyValueStore& store)
{
    // Counts keys and values as held in memory, which need not equal the size of the file.
    size_t uBytes = 0;
    for (const auto& [strKey, strValue] : store.GetValues())
        uBytes += strKey.size() + strValue.size();
    return uBytes;
}

void RunSave(benchmark::State& state, CKeloKeyValueStore& store)
{
    double fBytes = 0.0;
    for (auto _ : state)
    {
        if (!store.SaveToFile())
            state.SkipWithError("SaveToFile failed");
        else
            fBytes += static_cast<double>(MapBytes(store));
    }
    BenchSupport::ReportWork(state, "bytes_saved", fBytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * MapBytes(store)));
    state.counters["map_bytes"] = static_cast<double>(MapBytes(store));
}

void BM_SaveToFile_1000Entries(benchmark::State& state)
{
    const auto pStore = CKeloKeyValueStore_linux::Create("BenchEntries.dat");
    FillRealistic(*pStore);
    RunSave(state, *pStore);
}
BENCHMARK(BM_SaveToFile_1000Entries)->Unit(benchmark::kMillisecond);

void BM_SaveToFile_OneMegabyteValue(benchmark::State& state)
{
    const auto pStore = CKeloKeyValueStore_linux::Create("BenchBig.dat");
    pStore->SetString("mainData", CacheText(1 << 20, 1));
    RunSave(state, *pStore);
}
BENCHMARK(BM_SaveToFile_OneMegabyteValue)->Unit(benchmark::kMillisecond);

void BM_Load_1000Entries(benchmark::State& state)
{
    {
        // The block destroys this store before the timing starts, so the stores created in the
        // loop have only the file to take their entries from.
        const auto pStore = CKeloKeyValueStore_linux::Create("BenchLoad.dat");
        FillRealistic(*pStore);
        if (!pStore->SaveToFile())
            state.SkipWithError("SaveToFile failed");
    }
    double fEntries = 0.0;
    for (auto _ : state)
    {
        const auto pStore = CKeloKeyValueStore_linux::Create("BenchLoad.dat");
        fEntries += static_cast<double>(pStore->GetValues().size());
    }
    BenchSupport::ReportWork(state, "entries_read", fEntries);
}
BENCHMARK(BM_Load_1000Entries)->Unit(benchmark::kMillisecond);

// The scrambling alone, both ways, over 1 MB: what a save costs without the disk.
void BM_EncryptDecrypt_OneMegabyte(benchmark::State& state)
{
    const std::string strText = CacheText(1 << 20, 2);
    std::string strScrambled;
    std::string strPlain;
    double fBytes = 0.0;
    for (auto _ : state)
    {
        EncryptString(strText, strScrambled);
        DecryptString(strScrambled, strPlain);
        // Bytes count only when the text came back unchanged, so a broken round trip shows as
        // missing work.
        fBytes += strPlain == strText ? static_cast<double>(strPlain.size()) : 0.0;
    }
    BenchSupport::ReportWork(state, "bytes_round_tripped", fBytes);
    // Each iteration counts the text once although it is both scrambled and restored, so the rate
    // is that of the pair.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * strText.size()));
}
BENCHMARK(BM_EncryptDecrypt_OneMegabyte)->Unit(benchmark::kMillisecond);
} // namespace
