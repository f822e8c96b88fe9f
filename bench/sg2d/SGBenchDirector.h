#pragma once

#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/platform/SGGLSurface.h"
#include "sg2d/shaders/sgGLStateCache.h"

#include <cstdlib>

namespace sg2d_bench
{
// A fresh director over a new headless drawable of the size, with its 2D projection; false without a context.
inline bool UseDirectorOfSize(int nWidth, int nHeight)
{
    sg2d::SGDirector::sharedDirector()->purgeDirector();
    sg2d::SGEGLView* pView = sg2d::SGEGLView::sharedOpenGLView();
    pView->setSurface(sg2d::SGGLSurface::createHeadless(nWidth, nHeight));
    if (!pView->isOpenGLReady())
        return false;
    sg2d::sgGLInvalidateStateCache();
    sg2d::SGDirector::sharedDirector()->setOpenGLView(pView);
    sg2d::SGDirector::sharedDirector()->setProjection(sg2d::kSGDirectorProjection2D);
    return true;
}

inline void QuietEngineLog(const char*)
{
}

// A headless director of the size over the bundle that bench/run names (GAME_BUNDLE_DIR), read at the "hd"
// resolution, with the engine log silenced; false without either.
inline bool UseBundleDirector(int nWidth, int nHeight)
{
    sg2d::SGSetLogSink(&QuietEngineLog);
    const char* szBundle = std::getenv("GAME_BUNDLE_DIR");
    if (szBundle == nullptr || !UseDirectorOfSize(nWidth, nHeight))
        return false;
    sg2d::SGFileUtils::setBundlePath(szBundle);
    sg2d::SGFileUtils::sharedFileUtils()->setResourceDirectory("hd/");
    return true;
}
} // namespace sg2d_bench
