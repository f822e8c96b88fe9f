/*
 * Times composing a hundred face portraits per iteration through the face manager, which runs over
 * stack-owned sprite and resource managers installed as the global instances. Setup goes director,
 * managers, faces; teardown runs in reverse.
 */
#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/system/resources/CSpriteMgr.h"
#include "classes/client/view/gui/framework/CFaceGenerationMgr.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <benchmark/benchmark.h>

#include <string>

#include "bench/sg2d/SGBenchDirector.h"
#include "bench/support/BenchSupport.h"

using namespace sg2d;

namespace
{
// A hundred portraits of five parts and a prop from the bundle's face sheet.
void BM_ComposeHundredFaces(benchmark::State& state)
{
    if (!sg2d_bench::UseBundleDirector(64, 64))
    {
        state.SkipWithError("needs GAME_BUNDLE_DIR and a headless GL context");
        return;
    }
    CSpriteMgr sprites;
    CResourceMgr resources;
    CSpriteMgr::SetInstance(&sprites);
    CResourceMgr::SetInstance(&resources);
    sprites.Init();
    resources.Init();
    {
        // The inner scope destroys the face manager while the resource and sprite managers it was
        // set up over are still installed.
        CFaceGenerationMgr faces;
        faces.Init();
        std::string faceStrings[100];
        // Index 37 gives "1-1-2-1-2-1". The first three numbers repeat after 64, but the last then
        // differs, so all hundred strings are distinct.
        for (int i = 0; i < 100; ++i)
            faceStrings[i] = std::to_string(i % 4) + "-" + std::to_string(i / 4 % 4) + "-" +
                             std::to_string(i / 16 % 4) + "-1-2-" + std::to_string(i % 3);
        double fFaces = 0.0;
        for (auto _ : state)
        {
            for (const std::string& strFace : faceStrings)
                fFaces += faces.ComposeFace(strFace) != nullptr ? 1.0 : 0.0;
            // Drains each pass's autoreleased objects so they don't pile up across iterations;
            // this cost is timed too.
            SGPoolManager::sharedPoolManager()->pop();
        }
        BenchSupport::ReportWork(state, "faces", fFaces);
    }
    resources.Shutdown();
    // Both managers are locals, so the global pointers would dangle after return if left set.
    CResourceMgr::SetInstance(nullptr);
    CSpriteMgr::SetInstance(nullptr);
    SGSpriteFrameCache::purgeSharedSpriteFrameCache();
    SGDirector::sharedDirector()->purgeDirector();
}
BENCHMARK(BM_ComposeHundredFaces)->Unit(benchmark::kMicrosecond);
} // namespace
