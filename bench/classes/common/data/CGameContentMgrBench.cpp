/*
 * Times how long CGameContentMgr takes to load all its design files, once from the shipped bundle
 * and once from a bundle ten times as large. The larger bundle is made first: each shipped JSON
 * array is parsed, its elements are copied and renumbered, and the result is written under the
 * same file name in a temporary folder. Both cases then go through LoadBundle, which builds a new
 * manager for each iteration, so no load starts with another's definitions.
 */
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CGameContentMgr.h"

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "bench/support/BenchSupport.h"

namespace
{
const char* const kDesignFolder = "common/content/design";
const int kScale = 10;
// Added once per copy, so ID 42 becomes 3000042 in copy 3. Copies stay apart as long as the IDs in
// a file span less than this stride.
const int kIdStride = 1000000;

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Renumbers one copy of a design element so that copies never share an ID, a day or a word.
void RenumberCopy(cJSON* pElement, int nCopy)
{
    if (cJSON* pId = cJSON_GetObjectItem(pElement, "ID"))
        cJSON_SetNumberValue(pId, pId->valuedouble + nCopy * kIdStride);
    // Each day is spread over kScale consecutive days: day 1 gives 10 down to 1 and day 2 gives 20
    // down to 11, so days without gaps stay without gaps.
    if (cJSON* pDay = cJSON_GetObjectItem(pElement, "day"))
        cJSON_SetNumberValue(pDay, pDay->valuedouble * kScale - nCopy);
    cJSON* pWord = nullptr;
    cJSON_ArrayForEach(pWord, cJSON_GetObjectItem(pElement, "words"))
    {
        if (cJSON_IsString(pWord))
            cJSON_SetValuestring(pWord, (std::string(pWord->valuestring) + std::to_string(nCopy)).c_str());
    }
}

// Writes every shipped design file with each element repeated kScale times.
std::filesystem::path WriteScaledBundle()
{
    // mkdtemp replaces the six X's in place and so needs a writable string; on failure the empty
    // path tells the caller that there is no bundle.
    std::string strPattern = (std::filesystem::temp_directory_path() / "content-bench-XXXXXX").string();
    if (mkdtemp(strPattern.data()) == nullptr)
        return {};
    const std::filesystem::path bundle = strPattern;
    std::filesystem::create_directories(bundle / kDesignFolder);
    for (const auto& entry : std::filesystem::directory_iterator(BenchSupport::ShippedBundle() / kDesignFolder))
    {
        cJSON* pRoot = cJSON_Parse(ReadText(entry.path()).c_str());
        cJSON* pScaled = cJSON_CreateArray();
        for (int nCopy = 0; nCopy < kScale; ++nCopy)
        {
            const cJSON* pElement = nullptr;
            cJSON_ArrayForEach(pElement, pRoot)
            {
                cJSON* pCopy = cJSON_Duplicate(pElement, true);
                RenumberCopy(pCopy, nCopy);
                cJSON_AddItemToArray(pScaled, pCopy);
            }
        }
        char* szText = cJSON_Print(pScaled);
        std::ofstream(bundle / kDesignFolder / entry.path().filename(), std::ios::binary) << szText;
        cJSON_free(szText);
        cJSON_Delete(pScaled);
        cJSON_Delete(pRoot);
    }
    return bundle;
}

void LoadBundle(benchmark::State& state, const std::filesystem::path& bundle)
{
    // The log function is a global, so the previous one is put back after the loop.
    const KeloLogFunc pPrevious = g_pLogFunc;
    g_pLogFunc = BenchSupport::SilentLog;
    size_t nDefinitions = 0;
    double fDefinitions = 0.0;
    for (auto _ : state)
    {
        CGameContentMgr content;
        content.SetBundleDir(bundle);
        content.LoadAll();
        nDefinitions = content.GetDefinitionCount();
        fDefinitions += static_cast<double>(nDefinitions);
    }
    BenchSupport::ReportWork(state, "definitions_read", fDefinitions);
    g_pLogFunc = pPrevious;
    state.counters["definitions"] = static_cast<double>(nDefinitions);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * nDefinitions));
}

void BM_LoadShippedContent(benchmark::State& state)
{
    LoadBundle(state, BenchSupport::ShippedBundle());
}
BENCHMARK(BM_LoadShippedContent)->Unit(benchmark::kMillisecond);

void BM_LoadScaledContent(benchmark::State& state)
{
    const std::filesystem::path bundle = WriteScaledBundle();
    if (bundle.empty())
    {
        state.SkipWithError("cannot make a temporary bundle");
        return;
    }
    LoadBundle(state, bundle);
    // The error_code overload reports a failed removal without throwing, so a folder left behind
    // does not end the run.
    std::error_code error;
    std::filesystem::remove_all(bundle, error);
}
BENCHMARK(BM_LoadScaledContent)->Unit(benchmark::kMillisecond);
} // namespace
