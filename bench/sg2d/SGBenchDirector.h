#pragma once

#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGGLSurface.h"
#include "sg2d/shaders/sgGLStateCache.h"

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
} // namespace sg2d_bench
