#include "classes/client/system/core/SWFNode.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/textures/SGTexture2D.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/sg2d/SGBenchDirector.h"
#include "bench/support/BenchSupport.h"

using namespace sg2d;

namespace
{
// A description of one square bitmap placed nEntries times in each of nFrames frames, every entry tinted.
std::string Description(int nFrames, int nEntries)
{
    std::string strText = R"({"background":0,"fps":30,"rect":[0,0,64,64],"frames":)" + std::to_string(nFrames) +
                          R"(,"bitmaps":["swf_test_square.png"],"characters":[{"type":"Shape","bitmap":0,)"
                          R"("matrix":[1,0,0,0,1,0]}],"timeline":[)";
    for (int f = 0; f < nFrames; ++f)
    {
        strText += f ? ",[" : "[";
        for (int e = 0; e < nEntries; ++e)
            strText += (e ? "," : "") + std::string(R"({"depth":)") + std::to_string(e) +
                       R"(,"id":0,"flags":0,"matrix":[0.5,0,)" + std::to_string(e * 3 % 120) + ",0,0.5," +
                       std::to_string(e * 7 % 120) + R"(],"tint":"4294901760"})";
        strText += "]";
    }
    return strText + R"(],"labels":{"all":[0,)" + std::to_string(nFrames) + "]}}";
}

// Parsing a description of about 1 MB with the JSON parser's default allocation.
void BM_SWFParseOneMegabyte(benchmark::State& state)
{
    const std::string strText = Description(120, 100);
    double fBytes = 0.0;
    for (auto _ : state)
    {
        SWFLoader loader;
        if (loader.Parse(strText, "bench"))
            fBytes += static_cast<double>(strText.size());
    }
    BenchSupport::ReportWork(state, "bytes_parsed", fBytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(strText.size()));
    state.counters["bytes"] = static_cast<double>(strText.size());
}
BENCHMARK(BM_SWFParseOneMegabyte)->Unit(benchmark::kMillisecond);

// One playing frame: each update moves the node to the other of two frames, so it takes down its 200 entries and
// builds those of the new frame. The entries built are counted: a run that built none measured nothing.
void BM_SWFNodeFrameOf200Entries(benchmark::State& state)
{
    if (!sg2d_bench::UseBundleDirector(64, 64))
    {
        state.SkipWithError("needs GAME_BUNDLE_DIR and a headless GL context");
        return;
    }
    std::vector<uint8_t> pixels(256 * 256 * 4, 255);
    auto* pTexture = new SGTexture2D();
    pTexture->initWithData(pixels.data(), kSGTexture2DPixelFormat_RGBA8888, 256, 256, SGSize(256, 256));
    SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("swf_test.json.plist", pTexture);
    pTexture->release();
    SWFLoader loader;
    if (!loader.Parse(Description(2, 200), "bench"))
    {
        state.SkipWithError("the description was refused");
        return;
    }
    auto* pNode = new SWFNode();
    pNode->Init(&loader);
    pNode->PlayLabel("", true, false);
    // One frame of the description's 30 a second.
    const float fFrameTime = 1.0f / 30.0f;
    int64_t nBuilt = 0;
    int nShown = -1;
    for (auto _ : state)
    {
        const int nFrame = static_cast<int>(pNode->GetCurrentFrame());
        pNode->update(fFrameTime);
        if (nFrame != nShown)
            nBuilt += static_cast<int64_t>(pNode->GetContainer()->getChildrenCount());
        nShown = nFrame;
        SGPoolManager::sharedPoolManager()->pop();
    }
    pNode->release();
    SGSpriteFrameCache::purgeSharedSpriteFrameCache();
    SGDirector::sharedDirector()->purgeDirector();
    if (nBuilt == 0)
        return state.SkipWithError("the node built no entry: the frame measured nothing");
    state.counters["entries/frame"] =
        benchmark::Counter(static_cast<double>(nBuilt) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SWFNodeFrameOf200Entries)->Unit(benchmark::kMicrosecond);
} // namespace
