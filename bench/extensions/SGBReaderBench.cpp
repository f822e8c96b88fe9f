/*
 * Times reading compiled layouts into node trees and, separately, the decoding step that checks a
 * layout's bytes. The layout file is loaded into memory before the loop, so disk access to it is
 * not measured. Reading a tree also needs an OpenGL view, which UseBundleAndView sets up on a
 * small headless surface; decoding needs only the bytes. A missing layout or a view that is not
 * ready ends the benchmark with an error instead of a figure.
 */
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "extensions/SGBReader/SGBDecoder.h"
#include "extensions/SGBReader/SGBReader.h"
#include "extensions/SGBReader/SGData.h"
#include "extensions/SGBReader/SGNodeLoaderLibrary.h"
#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/platform/SGGLSurface.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"

using namespace sg2d;
using namespace sg2d::extension;

namespace
{
// The benchmarks' own layouts as the build compiles them, read with the bundle's sheets at the "hd" resolution.
std::vector<uint8_t> BundleLayout(const char* szName)
{
    // A file that cannot be opened yields an empty vector, which the callers treat as a missing
    // layout.
    std::ifstream in(std::string(GAME_BENCH_LAYOUTS) + "/" + szName, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Quiet(const char*)
{
}

// Resets the shared director, then gives the shared view a new 64 by 64 surface and points file
// lookup at the bundle. The result tells whether OpenGL is ready on that view.
bool UseBundleAndView()
{
    SGSetLogSink(&Quiet);
    SGDirector::sharedDirector()->purgeDirector();
    SGEGLView::sharedOpenGLView()->setSurface(SGGLSurface::createHeadless(64, 64));
    SGFileUtils::setBundlePath(GAME_BENCH_BUNDLE);
    SGFileUtils::sharedFileUtils()->setResourceDirectory("hd/");
    return SGEGLView::sharedOpenGLView()->isOpenGLReady();
}

// One read of the layout into a node tree with its timelines, as a screen does; the sheet is already cached.
void ReadLayout(benchmark::State& state, const char* szName)
{
    const std::vector<uint8_t> bytes = BundleLayout(szName);
    if (bytes.empty() || !UseBundleAndView())
    {
        state.SkipWithError("no compiled layout in the bundle or no headless OpenGL ES 2.0 context");
        return;
    }
    SGNodeLoaderLibrary* pLibrary = SGNodeLoaderLibrary::newDefaultSGNodeLoaderLibrary();
    size_t uNodes = 0;
    double fNodes = 0.0;
    for (auto _ : state)
    {
        // Each pass has its own autorelease pool, so objects autoreleased during the read are let
        // go at the pop and do not pile up over the iterations.
        SGPoolManager::sharedPoolManager()->push();
        // The reader works on a new copy, so bytes stays as loaded for the next pass; the
        // allocation and the copying count in the time.
        unsigned char* pCopy = new unsigned char[bytes.size()];
        std::memcpy(pCopy, bytes.data(), bytes.size());
        SGData* pData = new SGData(pCopy, bytes.size());
        SGBReader* pReader = new SGBReader(pLibrary, nullptr, nullptr, nullptr);
        SGBAnimationManager* pManager = nullptr;
        SGNode* pRoot = pReader->readNodeGraphFromData(pData, nullptr, SGSize(960, 640), &pManager);
        benchmark::DoNotOptimize(pRoot);
        // Read before the pop, as the pool may hold the last reference to the root. A null root
        // counts as 0.
        uNodes = pRoot ? pRoot->getChildrenCount() : 0;
        fNodes += static_cast<double>(uNodes);
        pReader->release();
        pData->release();
        SGPoolManager::sharedPoolManager()->pop();
    }
    state.counters["groups"] = static_cast<double>(uNodes);
    BenchSupport::ReportWork(state, "groups_read", fNodes);
    pLibrary->release();
    SGDirector::sharedDirector()->purgeDirector();
}

void BM_ReadLayoutOf200Nodes(benchmark::State& state)
{
    ReadLayout(state, "BenchScreen.sgbi");
}
BENCHMARK(BM_ReadLayoutOf200Nodes)->Unit(benchmark::kMicrosecond);

void BM_ReadLayoutOf200NodesWith20Labels(benchmark::State& state)
{
    ReadLayout(state, "BenchScreenLabels.sgbi");
}
BENCHMARK(BM_ReadLayoutOf200NodesWith20Labels)->Unit(benchmark::kMicrosecond);

// The whole-structure check alone, which every read runs before making a node.
void BM_StructureCheckOf200Nodes(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = BundleLayout("BenchScreen.sgbi");
    if (bytes.empty())
    {
        state.SkipWithError("no compiled layout in the bundle");
        return;
    }
    double fChecked = 0.0;
    for (auto _ : state)
    {
        // Both are new in each pass, so no decode starts from an earlier result. A refused layout
        // adds 0 to the total and the loop goes on.
        SGBDocument document;
        SGBDecoder::Failure failure;
        fChecked += SGBDecoder::decode(bytes.data(), bytes.size(), document, failure) ? 1.0 : 0.0;
    }
    BenchSupport::ReportWork(state, "layouts_checked", fChecked);
}
BENCHMARK(BM_StructureCheckOf200Nodes)->Unit(benchmark::kMicrosecond);
} // namespace
