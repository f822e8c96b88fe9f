/*
 * Checks coloured and gradient layers in two ways: through the vertex and corner colour arrays
 * they expose, and through the pixels left after DrawFrame and read back with PixelAt. The
 * gradient corners come from a table of direction vectors run through one parameterised test. The
 * last test needs no drawing and follows the shared accelerometer's delegate as a layer enters and
 * leaves the stage.
 */
#include "sg2d/SGDirector.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"
#include "sg2d/platform/SGAccelerometer.h"

#include <gtest/gtest.h>

#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
using SGLayerColorGLTest = SGSpriteGLTest;

TEST_F(SGLayerColorGLTest, AColourLayerFillsItsRectangle)
{
    SGLayerColor* pLayer = SGLayerColor::createWithColorAndSize(sgColor4B{255, 128, 0, 255}, 32, 16);
    pLayer->setPosition(SGPoint(8, 8));
    DrawFrame(pLayer);
    // From (8, 8) with size 32 x 16 the layer covers x 8 to 39 and y 8 to 23, so (39, 23) is the
    // last pixel inside, while x 41 and y 25 lie just past the edges.
    EXPECT_TRUE(ColorNear(PixelAt(10, 10), {255, 128, 0, 255}, 1));
    EXPECT_TRUE(ColorNear(PixelAt(39, 23), {255, 128, 0, 255}, 1));
    EXPECT_TRUE(ColorNear(PixelAt(41, 10), {0, 0, 0, 0}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(10, 25), {0, 0, 0, 0}, 0));

    pLayer->setOpacity(0);
    DrawFrame(pLayer);
    EXPECT_TRUE(ColorNear(PixelAt(10, 10), {0, 0, 0, 0}, 0));
}

TEST_F(SGLayerColorGLTest, ContentSizeMovesOnlyTheFarCorners)
{
    SGLayerColor* pLayer = SGLayerColor::createWithColorAndSize(sgColor4B{1, 2, 3, 4}, 10, 20);
    pLayer->setContentSize(SGSize(30, 40));
    // Corner order is bottom left, bottom right, top left, top right; the gradient's corner
    // colours use the same order.
    const sgVertex2F* v = pLayer->getSquareVertices();
    EXPECT_TRUE(v[0].x == 0 && v[0].y == 0);
    EXPECT_TRUE(v[1].x == 30 && v[1].y == 0);
    EXPECT_TRUE(v[2].x == 0 && v[2].y == 40);
    EXPECT_TRUE(v[3].x == 30 && v[3].y == 40);
}

TEST_F(SGLayerColorGLTest, ADefaultColourLayerIsTransparentBlackOfTheWindowSize)
{
    SGLayerColor* pLayer = SGLayerColor::create();
    EXPECT_EQ(0, pLayer->getOpacity());
    EXPECT_TRUE(pLayer->getContentSize().equals(SGDirector::sharedDirector()->getWinSize()));
    EXPECT_TRUE(pLayer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(static_cast<uint32_t>(GL_SRC_ALPHA), pLayer->getBlendFunc().src);
}

// Corner t values (1 = start colour) of a gradient from white to black, read from the red channel.
struct GradientCase
{
    const char* name;
    SGPoint vector;
    bool bCompressed;
    float t[4];
};

class GradientTest : public SGSpriteGLTest, public ::testing::WithParamInterface<GradientCase>
{
};

TEST_P(GradientTest, CornerColoursFollowTheVector)
{
    const GradientCase& c = GetParam();
    SGLayerGradient* pLayer = SGLayerGradient::create(sgColor4B{255, 255, 255, 255}, sgColor4B{0, 0, 0, 255});
    pLayer->setCompressedInterpolation(c.bCompressed);
    pLayer->setVector(c.vector);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(c.t[i], pLayer->getSquareColors()[i].r, 1e-5f) << "corner " << i;
}

// With compression the straight vector reaches the full 0 to 1 range at the corners. Without it
// the corners get 0.5 -/+ 0.5/sqrt(2), which is 0.14645 and 0.85355. The diagonal starts at the
// bottom left and ends at the top right, leaving the other two corners halfway.
const GradientCase kGradientCases[] = {
    {"DownCompressed", SGPoint(0, -1), true, {0, 0, 1, 1}},
    {"DownUncompressed", SGPoint(0, -1), false, {0.14645f, 0.14645f, 0.85355f, 0.85355f}},
    {"Diagonal", SGPoint(1, 1), true, {1, 0.5f, 0.5f, 0}},
    {"Zero", SGPoint(0, 0), true, {1, 1, 1, 1}},
};

INSTANTIATE_TEST_SUITE_P(SGLayerGradientGLTest, GradientTest, ::testing::ValuesIn(kGradientCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGLayerColorGLTest, AZeroVectorGradientIsTheFlatStartColourWithTheLayersOpacity)
{
    SGLayerGradient* pLayer =
        SGLayerGradient::create(sgColor4B{255, 0, 0, 100}, sgColor4B{0, 0, 255, 255}, SGPoint(0, 0));
    // 51 / 255 is 0.2. The start colour's alpha of 100 would give about 0.39, so the check tells
    // the two sources apart.
    pLayer->setOpacity(51);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(1.0f, pLayer->getSquareColors()[i].r);
        EXPECT_FLOAT_EQ(0.2f, pLayer->getSquareColors()[i].a);
    }
}

TEST_F(SGLayerColorGLTest, AGradientIsDrawnFromTheStartColourAtTheTop)
{
    SGLayerGradient* pLayer = SGLayerGradient::create(sgColor4B{255, 0, 0, 255}, sgColor4B{0, 0, 255, 255});
    pLayer->setContentSize(SGSize(64, 64));
    DrawFrame(pLayer);
    // GL rows count from the bottom, so y 63 is the top row. Its centre is 63.5 / 64 of the way
    // up, giving red near 253, which is why the limits leave some slack.
    std::array<int, 4> top = PixelAt(32, 63);
    std::array<int, 4> middle = PixelAt(32, 32);
    std::array<int, 4> bottom = PixelAt(32, 0);
    EXPECT_GT(top[0], 245);
    EXPECT_LT(top[2], 10);
    EXPECT_GT(bottom[2], 245);
    EXPECT_LT(bottom[0], 10);
    EXPECT_NEAR(128, middle[0], 6);
    EXPECT_NEAR(128, middle[2], 6);
}

TEST_F(SGLayerColorGLTest, ALayerIsTheAccelerometersDelegateOnlyWhileRunning)
{
    SGLayer* pLayer = SGLayer::create();
    pLayer->setAccelerometerEnabled(true);
    // Enabling before onEnter only sets the flag; the delegate is taken on entering, and the flag
    // outlives onExit.
    EXPECT_EQ(nullptr, SGAccelerometer::sharedAccelerometer()->getDelegate());
    pLayer->onEnter();
    EXPECT_EQ(pLayer, SGAccelerometer::sharedAccelerometer()->getDelegate());
    pLayer->onExit();
    EXPECT_EQ(nullptr, SGAccelerometer::sharedAccelerometer()->getDelegate());
    EXPECT_TRUE(pLayer->isAccelerometerEnabled());
}
} // namespace
