#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteBatchNode.h"
#include "sg2d/textures/SGTexture2D.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/sg2d/SGBenchView.h"

using namespace sg2d;
using namespace sg2d_bench;

namespace
{
constexpr int kWarmFrames = 5;

// One frame of N moving sprites of S x S pixels through one batch node: every sprite moves (its quad is rewritten),
// the batch node is visited and drawn, its queued quads flushed, and the GPU work is waited for.
void BM_BatchNodeMovingSprites(benchmark::State& state)
{
    const int nSprites = static_cast<int>(state.range(0));
    const float fSide = static_cast<float>(state.range(1));
    if (!UseViewOfGameSize())
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        return;
    }
    std::vector<uint8_t> pixels(32 * 32 * 4, 200);
    SGTexture2D* pTexture = new SGTexture2D();
    pTexture->initWithData(pixels.data(), kSGTexture2DPixelFormat_RGBA8888, 32, 32, SGSize(32, 32));
    SGSpriteBatchNode* pBatch = SGSpriteBatchNode::createWithTexture(pTexture, static_cast<unsigned int>(nSprites));
    pBatch->retain();
    std::vector<SGSprite*> sprites;
    for (int i = 0; i < nSprites; ++i)
    {
        SGSprite* pSprite = SGSprite::createWithTexture(pTexture, SGRect(0, 0, fSide, fSide));
        pBatch->addChild(pSprite);
        sprites.push_back(pSprite);
    }
    SGPoolManager::sharedPoolManager()->pop();

    int nFrame = 0;
    auto drawFrame = [&]
    {
        ++nFrame;
        for (int i = 0; i < nSprites; ++i)
            sprites[i]->setPosition(SGPoint(static_cast<float>((i * 37 + nFrame * 3) % kViewWidth),
                                            static_cast<float>((i * 53 + nFrame * 2) % kViewHeight)));
        glClear(GL_COLOR_BUFFER_BIT);
        pBatch->visit();
        FinishFrame();
    };
    // The rasteriser compiles its shaders in the first frames, which the peers' runs leave out as well.
    for (int i = 0; i < kWarmFrames; ++i)
        drawFrame();
    FrameTimes frames;
    const double fCpuStart = ProcessCpuMs();
    for (auto _ : state)
    {
        frames.start();
        drawFrame();
        frames.stop();
    }
    ReportAllThreadsCpu(state, fCpuStart);
    frames.report(state);
    state.SetItemsProcessed(state.iterations() * nSprites);

    pBatch->release();
    pTexture->release();
    SGDirector::sharedDirector()->purgeDirector();
}
BENCHMARK(BM_BatchNodeMovingSprites)
    ->ArgNames({"sprites", "side"})
    ->ArgsProduct({{1000, 10000}, {2, 32}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace
