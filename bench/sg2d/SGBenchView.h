#pragma once

#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/platform/SGGLSurface.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/vecmath/src/GL/matrix.h"
#include "sg2d/vecmath/src/mat4.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <numeric>
#include <sys/resource.h>
#include <vector>

#include "bench/support/BenchSupport.h"

namespace sg2d_bench
{
constexpr int kViewWidth = 960;
constexpr int kViewHeight = 640;

// A 960 x 640 headless drawable with a projection in points. The previous engine state is purged first: its GL
// objects belong to the context being replaced.
inline bool UseViewOfGameSize()
{
    using namespace sg2d;
    SGDirector::sharedDirector()->purgeDirector();
    SGEGLView::sharedOpenGLView()->setSurface(SGGLSurface::createHeadless(kViewWidth, kViewHeight));
    if (!SGEGLView::sharedOpenGLView()->isOpenGLReady())
        return false;
    sgGLInvalidateStateCache();
    glViewport(0, 0, kViewWidth, kViewHeight);
    vmMat4 ortho;
    vmMat4OrthographicProjection(&ortho, 0, kViewWidth, 0, kViewHeight, -1024, 1024);
    vmGLMatrixMode(VM_GL_PROJECTION);
    vmGLLoadMatrix(&ortho);
    vmGLMatrixMode(VM_GL_MODELVIEW);
    vmGLLoadIdentity();
    return true;
}

// The CPU time of every thread of the process (the software rasteriser's included), in milliseconds.
inline double ProcessCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t)
    { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Reports the process's CPU time per frame since nStartMs as the counter "all_threads_cpu_ms".
inline void ReportAllThreadsCpu(benchmark::State& state, double fStartMs)
{
    if (state.iterations() > 0)
        state.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - fStartMs) / static_cast<double>(state.iterations());
}
// The end of a frame as a window's draws it: the quads the renderer still holds drawn, then the GPU work waited
// for, so that every frame pays for its own drawing.
inline void FinishFrame()
{
    sg2d::sgFlushQueuedQuads();
    glFinish();
}

// Wall times of single frames and the draw calls they sent: "frame_mean_ms", "frame_median_ms" (which a busy
// machine's occasional stalls do not move) and "draws" a frame; a run that drew nothing fails.
class FrameTimes
{
public:
    void start()
    {
        m_uDrawsBefore = sg2d::g_uNumberOfDraws;
        m_start = std::chrono::steady_clock::now();
    }
    void stop()
    {
        m_frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count());
        m_fDraws += sg2d::g_uNumberOfDraws - m_uDrawsBefore;
    }
    void report(benchmark::State& state)
    {
        BenchSupport::ReportWork(state, "draws", m_fDraws);
        if (m_frames.empty())
            return;
        state.counters["frame_mean_ms"] =
            std::accumulate(m_frames.begin(), m_frames.end(), 0.0) / static_cast<double>(m_frames.size());
        auto middle = m_frames.begin() + static_cast<std::ptrdiff_t>(m_frames.size() / 2);
        std::nth_element(m_frames.begin(), middle, m_frames.end());
        state.counters["frame_median_ms"] = *middle;
    }

private:
    std::chrono::steady_clock::time_point m_start;
    std::vector<double> m_frames;
    unsigned int m_uDrawsBefore = 0;
    double m_fDraws = 0.0;
};
} // namespace sg2d_bench
