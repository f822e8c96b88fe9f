/*
 * Times whole frames of a crowded scene on a headless drawable. The scene is built once: generated
 * sheets feed one batch node each, the labels join them under one root, and sprites and labels are
 * also listed in a vector whose index decides where each stands. The timed loop moves part of that
 * list, visits the root and finishes the GPU work, with wall and process CPU times gathered beside
 * the library's own.
 */
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteBatchNode.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"
#include "sg2d/textures/SGTexture2D.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/sg2d/SGBenchView.h"

using namespace sg2d;
using namespace sg2d_bench;

namespace
{
constexpr int kSheets = 3;
constexpr int kSpritesPerSheet = 100;
constexpr int kLabels = 40;
constexpr int kSheetSide = 512;

// A sheet of 8 x 8 cells of 64 pixels, each cell its own colour with a transparent border.
SGTexture2D* Sheet(int nSheet)
{
    std::vector<uint8_t> pixels(kSheetSide * kSheetSide * 4, 0);
    for (int y = 0; y < kSheetSide; ++y)
        for (int x = 0; x < kSheetSide; ++x)
        {
            // Only the first two columns and rows of a cell keep the zero fill, which parts
            // neighbouring cells by two clear pixels.
            if (x % 64 < 2 || y % 64 < 2)
                continue;
            uint8_t* p = &pixels[(y * kSheetSide + x) * 4];
            p[0] = static_cast<uint8_t>(40 * nSheet + x / 64 * 25);
            p[1] = static_cast<uint8_t>(y / 64 * 30);
            p[2] = static_cast<uint8_t>(255 - 60 * nSheet);
            p[3] = 255;
        }
    SGTexture2D* pTexture = new SGTexture2D();
    pTexture->initWithData(pixels.data(), kSGTexture2DPixelFormat_RGBA8888, kSheetSide, kSheetSide,
                           SGSize(kSheetSide, kSheetSide));
    pTexture->autorelease();
    return pTexture;
}

// Spreads the nodes by steps that share no factor with the view's sides and drifts them 3 points
// right and 2 up a frame, wrapping at the edges: i = 10 in frame 1 gives (973 % 960, 612 % 640) =
// (13, 612).
SGPoint Place(int i, int nFrame)
{
    return SGPoint(static_cast<float>((i * 97 + nFrame * 3) % kViewWidth),
                   static_cast<float>((i * 61 + nFrame * 2) % kViewHeight));
}

// The game's busiest screen: 300 sprites of 16 to 64 pixels from three sheets (a batch node each) and 40 TTF labels;
// each frame a tenth of the sprites and of the labels move, the scene is visited and drawn, and the GPU work is
// waited for. CPU is the main thread's; all_threads_cpu_ms adds the software rasteriser's threads.
void BM_BusiestScreen(benchmark::State& state)
{
    if (!UseViewOfGameSize())
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        return;
    }
    SGNode* pScreen = SGNode::create();
    pScreen->retain();
    std::vector<SGNode*> movers;
    for (int nSheet = 0; nSheet < kSheets; ++nSheet)
    {
        SGTexture2D* pSheet = Sheet(nSheet);
        SGSpriteBatchNode* pBatch = SGSpriteBatchNode::createWithTexture(pSheet, kSpritesPerSheet);
        pScreen->addChild(pBatch);
        for (int i = 0; i < kSpritesPerSheet; ++i)
        {
            const float fSide = static_cast<float>(16 + (i % 4) * 16);
            const SGRect cell(static_cast<float>(i % 8 * 64), static_cast<float>(i / 8 % 8 * 64), fSide, fSide);
            SGSprite* pSprite = SGSprite::createWithSpriteFrame(SGSpriteFrame::createWithTexture(pSheet, cell));
            // The list's size before the push is this sprite's own index, so the loop's later
            // Place calls carry on from the same spot.
            pSprite->setPosition(Place(static_cast<int>(movers.size()), 0));
            pBatch->addChild(pSprite);
            movers.push_back(pSprite);
        }
    }
    for (int i = 0; i < kLabels; ++i)
    {
        const std::string strText = "Player " + std::to_string(i + 1) + ": 1,250,000";
        SGLabelTTF* pLabel = SGLabelTTF::create(strText.c_str(), "DejaVu Sans", static_cast<float>(14 + i % 3 * 4));
        pLabel->setPosition(Place(static_cast<int>(movers.size()), 0));
        pScreen->addChild(pLabel);
        movers.push_back(pLabel);
    }
    // Drops the pool's references before timing starts; the screen lives on by its retain and the
    // other nodes through their parents.
    SGPoolManager::sharedPoolManager()->pop();

    int nFrame = 0;
    FrameTimes frames;
    const double fCpuStart = ProcessCpuMs();
    for (auto _ : state)
    {
        frames.start();
        ++nFrame;
        // Frame 1 moves nodes 1, 11 and so on to 331, which is 34 of the 340; a node's turn comes
        // round again after ten frames.
        for (size_t i = static_cast<size_t>(nFrame % 10); i < movers.size(); i += 10)
            movers[i]->setPosition(Place(static_cast<int>(i), nFrame));
        glClear(GL_COLOR_BUFFER_BIT);
        pScreen->visit();
        FinishFrame();
        frames.stop();
    }
    ReportAllThreadsCpu(state, fCpuStart);
    frames.report(state);

    pScreen->release();
    SGDirector::sharedDirector()->purgeDirector();
}
// Wall time decides how many iterations run, because the main thread's CPU time misses the
// rasteriser's threads.
BENCHMARK(BM_BusiestScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
