#pragma once

#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGGL.h"
#include "sg2d/platform/SGGLSurface.h"
#include "sg2d/shaders/sgGLStateCache.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"

namespace sg2d_test
{
// Size of the shared offscreen drawable of the GL tests.
constexpr int kGLTestWidth = 64;
constexpr int kGLTestHeight = 64;

// GL tests share one headless OpenGL ES 2.0 context, made on the first test that needs it and kept for the whole
// executable. Each test starts with a new director, a black drawable and identity matrices (so positions are
// clip coordinates, -1 to 1 across the drawable).
class SGGLTest : public SGEngineTest
{
protected:
    void SetUp() override
    {
        SGEngineTest::SetUp();
        ASSERT_TRUE(SharedContextReady()) << "no headless OpenGL ES 2.0 context";
        ASSERT_TRUE(sg2d::SGEGLView::sharedOpenGLView()->makeCurrent());
        sg2d::sgGLInvalidateStateCache();
        glViewport(0, 0, kGLTestWidth, kGLTestHeight);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        sg2d::vmGLMatrixMode(sg2d::VM_GL_PROJECTION);
        sg2d::vmGLLoadIdentity();
        sg2d::vmGLMatrixMode(sg2d::VM_GL_MODELVIEW);
        sg2d::vmGLLoadIdentity();
    }

    void TearDown() override
    {
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
        SGEngineTest::TearDown();
    }

    static bool SharedContextReady()
    {
        static const bool bReady = []()
        {
            sg2d::SGEGLView* pView = sg2d::SGEGLView::sharedOpenGLView();
            if (!pView->isOpenGLReady())
                pView->setSurface(sg2d::SGGLSurface::createHeadless(kGLTestWidth, kGLTestHeight));
            return pView->isOpenGLReady();
        }();
        return bReady;
    }

    // The pixel at (x, y) counted from the bottom-left corner, as R, G, B, A.
    static std::array<int, 4> PixelAt(int x, int y)
    {
        std::vector<uint8_t> pixels;
        EXPECT_TRUE(sg2d::SGEGLView::sharedOpenGLView()->readPixels(x, y, 1, 1, pixels));
        if (pixels.size() != 4)
            return {-1, -1, -1, -1};
        return {pixels[0], pixels[1], pixels[2], pixels[3]};
    }
};

// An RGBA8888 texture of the size in pixels with every byte of every pixel set to the value, autoreleased.
inline sg2d::SGTexture2D* SolidTexture(unsigned int nWidth, unsigned int nHeight, uint8_t value)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(nWidth) * nHeight * 4, value);
    sg2d::SGTexture2D* pTexture = new sg2d::SGTexture2D();
    pTexture->initWithData(pixels.data(), sg2d::kSGTexture2DPixelFormat_RGBA8888, nWidth, nHeight,
                           sg2d::SGSize(static_cast<float>(nWidth), static_cast<float>(nHeight)));
    pTexture->autorelease();
    return pTexture;
}

// Each channel within the tolerance of the expected value.
inline ::testing::AssertionResult ColorNear(const std::array<int, 4>& actual, const std::array<int, 4>& expected,
                                            int nTolerance)
{
    for (size_t i = 0; i < 4; ++i)
        if (std::abs(actual[i] - expected[i]) > nTolerance)
            return ::testing::AssertionFailure()
                   << "got (" << actual[0] << ", " << actual[1] << ", " << actual[2] << ", " << actual[3]
                   << "), expected (" << expected[0] << ", " << expected[1] << ", " << expected[2] << ", "
                   << expected[3] << ") within " << nTolerance;
    return ::testing::AssertionSuccess();
}
} // namespace sg2d_test
