/*
 * Times particle systems in two separate halves: the CPU work of stepping them, and the upload and
 * drawing of their quads. A subclass turns the hook that uploads after a step into a no-op and
 * offers the upload as a call of its own, so each benchmark runs just its half. Both start from
 * the same set of filled systems and hand it back to one release helper.
 */
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/particle_nodes/SGParticleSystemQuad.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/textures/SGTexture2D.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/sg2d/SGBenchDirector.h"
#include "bench/support/BenchSupport.h"

using namespace sg2d;

namespace
{
constexpr int kSystems = 10;
constexpr unsigned int kParticles = 1000;

// A quad system whose per-frame upload is left out, so that stepping and quad writes are timed alone.
class StepOnlySystem : public SGParticleSystemQuad
{
public:
    void postStep() override {}
    // The qualified call reaches the base version; a plain postStep() would land in the empty
    // override above.
    void upload() { SGParticleSystemQuad::postStep(); }
};

// Ten systems of 1,000 live, moving, spinning particles each.
std::vector<StepOnlySystem*> FullSystems()
{
    std::srand(1);
    std::vector<uint8_t> pixels(16 * 16 * 4, 255);
    SGTexture2D* pTexture = new SGTexture2D();
    pTexture->initWithData(pixels.data(), kSGTexture2DPixelFormat_RGBA8888, 16, 16, SGSize(16, 16));
    std::vector<StepOnlySystem*> systems;
    for (int i = 0; i < kSystems; ++i)
    {
        StepOnlySystem* pSystem = new StepOnlySystem();
        pSystem->initWithTotalParticles(kParticles);
        pSystem->setTexture(pTexture);
        pSystem->setDuration(kSGParticleDurationInfinity);
        // A life of 1,000 seconds spans 60,000 steps of 1/60 s, which keeps the particle count
        // steady while measured.
        pSystem->setLife(1000);
        // At this rate the single 0.01 s update below has 10,000 particles due, ten times a
        // system's capacity, so one step fills it.
        pSystem->setEmissionRate(1.0e6f);
        pSystem->setSpeed(40);
        pSystem->setSpeedVar(30);
        pSystem->setAngleVar(180);
        pSystem->setGravity(SGPoint(0, -10));
        pSystem->setStartSize(8);
        pSystem->setEndSize(4);
        pSystem->setStartSpinVar(90);
        pSystem->setStartColor(sgColor4F{1, 0.5f, 0.2f, 1});
        pSystem->setEndColor(sgColor4F{0.2f, 0.5f, 1, 0.5f});
        // Centres run from 48 to 912 in steps of 96, ten even columns across the 960-point width.
        pSystem->setPosition(SGPoint(96.0f * i + 48, 320));
        pSystem->update(0.01f);
        systems.push_back(pSystem);
    }
    pTexture->release();
    return systems;
}

// Gives up the reference each system got from new, then drains the pool. The vector still holds
// the old pointers afterwards, so it must not be used again.
void Release(std::vector<StepOnlySystem*>& systems)
{
    for (StepOnlySystem* pSystem : systems)
        pSystem->release();
    SGPoolManager::sharedPoolManager()->pop();
}

// Stepping every particle and writing its quad, for the ten systems.
void BM_ParticlesStepAndWriteQuads(benchmark::State& state)
{
    if (!sg2d_bench::UseDirectorOfSize(960, 640))
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        return;
    }
    std::vector<StepOnlySystem*> systems = FullSystems();
    double fParticles = 0.0;
    for (auto _ : state)
        for (StepOnlySystem* pSystem : systems)
        {
            pSystem->update(1.0f / 60);
            fParticles += pSystem->getParticleCount();
        }
    BenchSupport::ReportWork(state, "particles", fParticles);
    Release(systems);
}
BENCHMARK(BM_ParticlesStepAndWriteQuads)->Unit(benchmark::kMillisecond);

// Uploading the live quads and drawing the ten systems, waiting for the GPU work.
void BM_ParticlesUploadAndDraw(benchmark::State& state)
{
    if (!sg2d_bench::UseDirectorOfSize(960, 640))
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        return;
    }
    std::vector<StepOnlySystem*> systems = FullSystems();
    // Stepped once outside the timing: every iteration then uploads and draws the same quads.
    for (StepOnlySystem* pSystem : systems)
        pSystem->update(1.0f / 60);
    double fDraws = 0.0;
    for (auto _ : state)
    {
        const unsigned int uBefore = g_uNumberOfDraws;
        glClear(GL_COLOR_BUFFER_BIT);
        for (StepOnlySystem* pSystem : systems)
        {
            pSystem->upload();
            pSystem->visit();
        }
        // Quads still queued must be sent before glFinish, or the wait would miss them, and before
        // the counter is read, or their draws would go uncounted in this frame.
        sgFlushQueuedQuads();
        glFinish();
        fDraws += g_uNumberOfDraws - uBefore;
    }
    BenchSupport::ReportWork(state, "draws", fDraws);
    Release(systems);
}
BENCHMARK(BM_ParticlesUploadAndDraw)->Unit(benchmark::kMillisecond);
} // namespace
