/*
 * Checks that a render texture has the right pixel size for the content scale, keeps what is drawn
 * between begin and end, and puts back the viewport and projection afterwards. The size test runs
 * from a table, and the drawing test shows the result through the texture's own sprite.
 */
#include "sg2d/SGDirector.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/misc_nodes/SGRenderTexture.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "tests/sg2d/SGWindowGLTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
using SGRenderTextureGLTest = SGWindowGLTest;

struct SizeCase
{
    const char* name;
    float contentScale;
    int width;
    int height;
    SGSize pixels;
};

class RenderTextureSizeTest : public SGWindowGLTest, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(RenderTextureSizeTest, TheTextureHoldsThePointSizeInPixels)
{
    const SizeCase& c = GetParam();
    // Set before the render texture is created, because its pixel size is worked out from the
    // scale at creation.
    SGDirector::sharedDirector()->setContentScaleFactor(c.contentScale);
    SGRenderTexture* pTarget = SGRenderTexture::create(c.width, c.height, kSGTexture2DPixelFormat_RGBA8888);
    ASSERT_NE(nullptr, pTarget);
    SGTexture2D* pTexture = pTarget->getSprite()->getTexture();
    EXPECT_TRUE(pTexture->getContentSizeInPixels().equals(c.pixels));
    EXPECT_EQ(static_cast<unsigned int>(c.pixels.width), pTexture->getPixelsWide());
    // Rows of a rendered GL texture run bottom up, so the sprite is flipped to show them upright.
    EXPECT_EQ(-1, pTarget->getSprite()->getScaleY());
}

const SizeCase kSizeCases[] = {
    {"OnePixelPerPoint", 1, 100, 50, SGSize(100, 50)},
    {"TwoPixelsPerPoint", 2, 100, 50, SGSize(200, 100)},
    {"FractionsTruncated", 1.5f, 33, 21, SGSize(49, 31)},
};
INSTANTIATE_TEST_SUITE_P(RenderTexture, RenderTextureSizeTest, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGRenderTextureGLTest, TwoDrawingsShowThroughTheSpriteAndTheDirectorsViewIsBack)
{
    vmMat4 projection;
    vmGLGetMatrix(VM_GL_PROJECTION, &projection);
    SGRenderTexture* pTarget = SGRenderTexture::create(32, 32, kSGTexture2DPixelFormat_RGBA8888);
    SGLayerColor* pRed = SGLayerColor::createWithColorAndSize(sgColor4B{255, 0, 0, 255}, 8, 8);
    SGLayerColor* pGreen = SGLayerColor::createWithColorAndSize(sgColor4B{0, 255, 0, 255}, 8, 8);
    pGreen->setPosition(SGPoint(16, 16));

    pTarget->begin();
    pRed->visit();
    pTarget->end();
    // The second begin must not clear the texture, or the red square would be lost.
    pTarget->begin();
    pGreen->visit();
    pTarget->end();

    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ((std::array<GLint, 4>{0, 0, kGLTestWidth, kGLTestHeight}), viewport);
    vmMat4 now;
    vmGLGetMatrix(VM_GL_PROJECTION, &now);
    EXPECT_EQ(0, std::memcmp(projection.mat, now.mat, sizeof(now.mat)));

    // Wipes the window so that the pixels read below can come only from the sprite.
    glClear(GL_COLOR_BUFFER_BIT);
    // Centred here, the 32 x 32 sprite starts at (16, 16). Red lands on 16 to 24 and green on 32
    // to 40, so 28 falls in the empty gap.
    pTarget->setPosition(SGPoint(32, 32));
    pTarget->visit();
    EXPECT_TRUE(ColorNear(PixelAt(20, 20), {255, 0, 0, 255}, 1));
    EXPECT_TRUE(ColorNear(PixelAt(36, 36), {0, 255, 0, 255}, 1));
    EXPECT_TRUE(ColorNear(PixelAt(28, 28), {0, 0, 0, 0}, 0));
}
} // namespace
