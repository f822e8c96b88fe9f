/*
 * Two benchmarks of the texture code: the conversion of RGBA8888 pixels to RGBA4444 on the CPU,
 * and the refilling and drawing of a quad atlas through OpenGL ES. Each sums its work, bytes or
 * draw calls, and hands the total to ReportWork, which fails a run that counted nothing. The
 * conversion needs no context; the atlas benchmark asks HeadlessContext first and is skipped
 * without one.
 */
#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGGLSurface.h"
#include "sg2d/platform/SGImage.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/textures/SGPixelConversion.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTextureAtlas.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/BenchSupport.h"

using namespace sg2d;

namespace
{
bool HeadlessContext()
{
    // The static is initialised at the first call, so the surface is made once; later calls return
    // the stored answer, also when it was false.
    static const bool bReady = []()
    {
        SGEGLView::sharedOpenGLView()->setSurface(SGGLSurface::createHeadless(256, 256));
        return SGEGLView::sharedOpenGLView()->isOpenGLReady();
    }();
    return bReady;
}

// Packing a 1024 x 1024 RGBA8888 image into RGBA4444, as every label texture is.
void BM_ConvertToRGBA4444(benchmark::State& state)
{
    std::vector<unsigned char> pixels(1024 * 1024 * 4, 0x7F);
    double fBytes = 0.0;
    for (auto _ : state)
        fBytes += static_cast<double>(
            sgConvertRGBA8888Pixels(pixels.data(), 1024 * 1024, kSGTexture2DPixelFormat_RGBA4444).size());
    BenchSupport::ReportWork(state, "bytes_out", fBytes);
}
BENCHMARK(BM_ConvertToRGBA4444)->Unit(benchmark::kMillisecond);

// Changing every quad of a 1,000-quad atlas and drawing it on Mesa's software renderer: one upload, one draw call.
void BM_AtlasUpdateAndDraw1000(benchmark::State& state)
{
    if (!HeadlessContext())
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        // SkipWithError does not leave the function, so this return keeps the GL calls below from
        // running without a context.
        return;
    }
    SGDirector::sharedDirector();
    const unsigned char kWhite[] = {255, 255, 255, 255};
    SGImage* pImage = new SGImage();
    (void)pImage->initWithImageData(kWhite, 4, SGImage::kFmtRawData, 1, 1, 8);
    SGTexture2D* pTexture = new SGTexture2D();
    pTexture->initWithImage(pImage);
    pImage->release();
    SGTextureAtlas* pAtlas = new SGTextureAtlas();
    pAtlas->initWithTexture(pTexture, 1000);
    // Gives up the reference taken by new; the draws below rely on the atlas keeping the texture.
    pTexture->release();
    SGGLProgram* pProgram = SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor);
    pProgram->use();
    pProgram->setUniformForModelViewProjectionMatrix();
    sgV3F_C4B_T2F_Quad quad = {};
    float fStep = 0;
    double fDraws = 0.0;
    for (auto _ : state)
    {
        // The draws of one run are the difference of the global count around it.
        const unsigned int uBefore = g_uNumberOfDraws;
        fStep += 0.001f;
        for (unsigned int i = 0; i < 1000; ++i)
        {
            // Forty quads a row, 0.05 apart: i = 41 is column 1, row 1, so x = 1/20 - 1 = -0.95
            // plus the step and y = -0.95. The division i / 40 is in integers, which gives 25
            // rows.
            const float x = static_cast<float>(i % 40) / 20 - 1 + fStep;
            const float y = static_cast<float>(i / 40) / 20 - 1;
            quad.tl = {{x, y + 0.04f, 0}, {255, 0, 0, 255}, {0, 0}};
            quad.bl = {{x, y, 0}, {255, 0, 0, 255}, {0, 1}};
            quad.tr = {{x + 0.04f, y + 0.04f, 0}, {255, 0, 0, 255}, {1, 0}};
            quad.br = {{x + 0.04f, y, 0}, {255, 0, 0, 255}, {1, 1}};
            pAtlas->updateQuad(&quad, i);
        }
        pAtlas->drawQuads();
        // Waits until the drawing is done, so that the time covers the rendering and not just the
        // queuing of commands.
        glFinish();
        fDraws += g_uNumberOfDraws - uBefore;
    }
    BenchSupport::ReportWork(state, "draws", fDraws);
    pAtlas->release();
    SGDirector::sharedDirector()->purgeDirector();
}
BENCHMARK(BM_AtlasUpdateAndDraw1000)->Unit(benchmark::kMicrosecond);
} // namespace
