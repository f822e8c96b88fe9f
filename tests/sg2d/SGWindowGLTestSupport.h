#pragma once

#include "sg2d/SGDirector.h"

#include "tests/sg2d/SGGLTestSupport.h"
#include "tests/sg2d/SGViewTestSupport.h"

namespace sg2d_test
{
// A GL test whose director has a 64-point window over the 64-pixel drawable and its 2D projection, for nodes
// that hand the projection back to the director.
class SGWindowGLTest : public SGGLTest
{
protected:
    void SetUp() override
    {
        SGGLTest::SetUp();
        m_view.setFrameSize(kGLTestWidth, kGLTestHeight);
        sg2d::SGDirector::sharedDirector()->setOpenGLView(&m_view);
        sg2d::SGDirector::sharedDirector()->setProjection(sg2d::kSGDirectorProjection2D);
        glClearColor(0, 0, 0, 0);
    }

    // Outlives the fixture's purge.
    NoSurfaceView m_view;
};
} // namespace sg2d_test
