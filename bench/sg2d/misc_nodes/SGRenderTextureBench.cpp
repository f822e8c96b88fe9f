/*
 * Times drawing a full batch node into an offscreen target together with copying the result back
 * to memory. Batch, target and read buffer are made once, so an iteration pays only for binding,
 * visiting, reading and unbinding. The draw counter is sampled around each iteration to report the
 * draws sent.
 */
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/misc_nodes/SGRenderTexture.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteBatchNode.h"
#include "sg2d/textures/SGTexture2D.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/sg2d/SGBenchDirector.h"
#include "bench/support/BenchSupport.h"

using namespace sg2d;

namespace
{
// A 960 x 640 render texture drawn into with 1,000 sprites of one batch node, then read back while bound.
void BM_RenderTexture1000SpritesAndReadBack(benchmark::State& state)
{
    if (!sg2d_bench::UseDirectorOfSize(960, 640))
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        return;
    }
    std::vector<uint8_t> pixels(32 * 32 * 4, 200);
    SGTexture2D* pTexture = new SGTexture2D();
    pTexture->initWithData(pixels.data(), kSGTexture2DPixelFormat_RGBA8888, 32, 32, SGSize(32, 32));
    SGSpriteBatchNode* pBatch = SGSpriteBatchNode::createWithTexture(pTexture, 1000);
    pBatch->retain();
    for (int i = 0; i < 1000; ++i)
    {
        SGSprite* pSprite = SGSprite::createWithTexture(pTexture);
        // The steps share no factor with the target's sides, so the sprites scatter: i = 26 lands
        // at (962 % 960, 1378 % 640) = (2, 98).
        pSprite->setPosition(SGPoint(static_cast<float>((i * 37) % 960), static_cast<float>((i * 53) % 640)));
        pBatch->addChild(pSprite);
    }
    SGRenderTexture* pTarget = SGRenderTexture::create(960, 640, kSGTexture2DPixelFormat_RGBA8888);
    pTarget->retain();
    // Four bytes a pixel, 2,457,600 in all; rows of 3,840 bytes need no padding under GL's default
    // pack alignment of 4.
    std::vector<uint8_t> readBack(960 * 640 * 4);
    double fDraws = 0.0;
    for (auto _ : state)
    {
        const unsigned int uBefore = g_uNumberOfDraws;
        pTarget->begin();
        pBatch->visit();
        // Has to come before end(), as glReadPixels reads whichever framebuffer is bound.
        glReadPixels(0, 0, 960, 640, GL_RGBA, GL_UNSIGNED_BYTE, readBack.data());
        pTarget->end();
        fDraws += g_uNumberOfDraws - uBefore;
    }
    BenchSupport::ReportWork(state, "draws", fDraws);
    pTarget->release();
    pBatch->release();
    pTexture->release();
    SGPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_RenderTexture1000SpritesAndReadBack)->Unit(benchmark::kMillisecond);
} // namespace
