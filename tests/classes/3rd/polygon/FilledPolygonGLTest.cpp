/*
 * Checks how a polygon filled from a sprite's texture picks its texture coordinates and what it
 * draws. One group of tests reads the coordinates of a chosen vertex straight from the polygon.
 * The others draw polygons and sprites into 64 x 64 pictures and compare single pixels, counted
 * from the bottom left. The textures are made in memory, so each expected colour follows from the
 * numbers in the test.
 */
#include "classes/3rd/polygon/FilledPolygon.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/textures/SGTexture2D.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;
using gui_test::CPicture;
using gui_test::Rgba;

namespace
{
using FilledPolygonGLTest = SGWindowGLTest;

// Builds an opaque square of one colour, four bytes a pixel, so a side of 64 gives 16384 bytes.
// The reference from new is handed to autorelease, so the caller does not release the texture.
SGTexture2D* ColourTexture(unsigned int nSide, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> pixels;
    for (unsigned int i = 0; i < nSide * nSide; ++i)
        pixels.insert(pixels.end(), {r, g, b, 255});
    SGTexture2D* pTexture = new SGTexture2D();
    pTexture->initWithData(pixels.data(), kSGTexture2DPixelFormat_RGBA8888, nSide, nSide, SGSize(nSide, nSide));
    pTexture->autorelease();
    return pTexture;
}

struct CoordCase
{
    const char* name;
    bool bFlipY;
    SGRect rect;
    // In the polygon's own space, with y growing upwards from the lower edge of the source
    // rectangle.
    SGPoint vertex;
    // Expected texture coordinate as a fraction of the whole 64 x 64 texture, with y growing
    // downwards from the top of the image.
    SGPoint coord;
};

class TexCoordTest : public FilledPolygonGLTest, public ::testing::WithParamInterface<CoordCase>
{
};

TEST_P(TexCoordTest, EachVertexTakesTheSamePointOfTheSourceRectangle)
{
    SGSprite* pSource = SGSprite::createWithTexture(ColourTexture(64, 255, 0, 0), GetParam().rect);
    pSource->setFlipY(GetParam().bFlipY);
    const SGPoint v = GetParam().vertex;
    // The vertex under test is one corner of a triangle with two corners on the left edge, so one
    // triangle comes out whatever the case.
    FilledPolygon* pPolygon = FilledPolygon::create({{0, 0}, {v.x, v.y}, {0, v.y}}, pSource);
    ASSERT_EQ(3, pPolygon->getVertexCount());
    for (int i = 0; i < 3; ++i)
    {
        // The triangulation may start at another corner, so the vertex is looked up by position
        // and not by index.
        if (!pPolygon->getVertices()[i].equals(v))
            continue;
        EXPECT_FLOAT_EQ(GetParam().coord.x, pPolygon->getTexCoords()[i].x);
        EXPECT_FLOAT_EQ(GetParam().coord.y, pPolygon->getTexCoords()[i].y);
        return;
    }
    ADD_FAILURE() << "the vertex was not kept";
}

// With a 64 pixel texture, x is (rect.x + vertex.x) / 64. Unflipped, y is (rect.y + height -
// vertex.y) / 64, so the last case gives (8 + 32 - 32) / 64 = 0.125. Flipped, y is (rect.y +
// vertex.y) / 64, so the offset case gives (8 + 8) / 64 = 0.25.
const CoordCase kCoordCases[] = {
    {"TopEdgeAtTheOrigin", false, SGRect(0, 0, 32, 32), SGPoint(16, 32), SGPoint(0.25f, 0.0f)},
    {"TopEdgeFlipped", true, SGRect(0, 0, 64, 64), SGPoint(16, 64), SGPoint(0.25f, 1.0f)},
    {"AQuarterUpFlipped", true, SGRect(0, 0, 64, 64), SGPoint(16, 16), SGPoint(0.25f, 0.25f)},
    // Mirrored within a rectangle shorter than the texture, not across the whole texture.
    {"TopEdgeOfAShortRectangleFlipped", true, SGRect(0, 0, 32, 32), SGPoint(16, 32), SGPoint(0.25f, 0.5f)},
    {"InsideAnOffsetRectangleFlipped", true, SGRect(16, 8, 32, 32), SGPoint(16, 8), SGPoint(0.5f, 0.25f)},
    {"TopEdgeOfAnOffsetRectangle", false, SGRect(16, 8, 32, 32), SGPoint(16, 32), SGPoint(0.5f, 0.125f)},
};
INSTANTIATE_TEST_SUITE_P(FilledPolygon, TexCoordTest, ::testing::ValuesIn(kCoordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A 32 x 32 texture of four bands of eight rows, red first (the top of the image), then green, blue and white.
SGTexture2D* BandTexture()
{
    const uint8_t kBands[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    std::vector<uint8_t> pixels;
    // Eight rows of 32 pixels make 256 pixels a band: pixel 255 is still red, pixel 256 is the
    // first green one and pixel 1023 falls in band 3.
    for (unsigned int i = 0; i < 32 * 32; ++i)
        pixels.insert(pixels.end(), {kBands[i / (32 * 8)][0], kBands[i / (32 * 8)][1], kBands[i / (32 * 8)][2], 255});
    SGTexture2D* pTexture = new SGTexture2D();
    pTexture->initWithData(pixels.data(), kSGTexture2DPixelFormat_RGBA8888, 32, 32, SGSize(32, 32));
    pTexture->autorelease();
    return pTexture;
}

TEST_F(FilledPolygonGLTest, APolygonOverItsSourceShowsWhatTheSpriteShowsFlippedOrNot)
{
    for (const bool bFlipY : {false, true})
    {
        // The upper half of the texture: red over green, or green over red once flipped.
        SGSprite* pSource = SGSprite::createWithTexture(BandTexture(), SGRect(0, 0, 32, 16));
        pSource->setFlipY(bFlipY);
        // Puts the sprite's lower left corner at the origin, so that it covers the same 32 x 16
        // pixels as the polygon.
        pSource->setAnchorPoint(SGPoint(0, 0));
        FilledPolygon* pPolygon = FilledPolygon::create({{0, 0}, {32, 0}, {32, 16}, {0, 16}}, pSource);
        const CPicture sprite(pSource, 64, 64);
        const CPicture polygon(pPolygon, 64, 64);
        // Pins the sprite's own colour in the upper band first. Otherwise the comparison below
        // would also pass if both pictures were wrong in the same way.
        EXPECT_EQ(bFlipY ? (Rgba{0, 255, 0, 255}) : (Rgba{255, 0, 0, 255}), sprite.At(16, 12)) << bFlipY;
        for (const int y : {2, 6, 10, 14})
            EXPECT_EQ(sprite.At(16, y), polygon.At(16, y)) << bFlipY << " at " << y;
    }
}

TEST_F(FilledPolygonGLTest, ATexturedTriangleIsDrawnOnlyInsideItsOutline)
{
    SGSprite* pSource = SGSprite::createWithTexture(ColourTexture(64, 0, 255, 0));
    FilledPolygon* pPolygon = FilledPolygon::create({{0, 0}, {40, 0}, {0, 40}}, pSource);
    CPicture picture(pPolygon, 64, 64);
    // The slanted edge is the line x + y = 40, so (30, 5) with the sum 35 is inside and (30, 30)
    // with 60 is outside. Pixels that nothing covers stay transparent black.
    EXPECT_EQ((Rgba{0, 255, 0, 255}), picture.At(5, 5));
    EXPECT_EQ((Rgba{0, 255, 0, 255}), picture.At(30, 5));
    EXPECT_EQ((Rgba{0, 0, 0, 0}), picture.At(30, 30)) << "beyond the slanted edge";
    EXPECT_EQ((Rgba{0, 0, 0, 0}), picture.At(50, 5));
}

// Fewer than three points give no triangles, and the node can still be drawn. Setting four points
// later yields two triangles, so six vertices with one texture coordinate each.
TEST_F(FilledPolygonGLTest, AnOutlineOfTwoPointsDrawsNothingAndNewPointsReplaceTheTriangles)
{
    SGSprite* pSource = SGSprite::createWithTexture(ColourTexture(64, 0, 255, 0));
    FilledPolygon* pPolygon = FilledPolygon::create({{0, 0}, {40, 0}}, pSource);
    EXPECT_EQ(0, pPolygon->getVertexCount());
    EXPECT_EQ((Rgba{0, 0, 0, 0}), CPicture(pPolygon, 64, 64).At(5, 1));
    pPolygon->setPoints({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
    EXPECT_EQ(6, pPolygon->getVertexCount());
    EXPECT_EQ(6u, pPolygon->getTexCoords().size());
    EXPECT_EQ((Rgba{0, 255, 0, 255}), CPicture(pPolygon, 64, 64).At(35, 35));
}
} // namespace
