/*
 * Checks how a sprite cut into nine pieces stretches, and how its insets, size and colour behave
 * when its image changes. The image is a grid of nine differently coloured cells, so the colour of
 * one pixel on screen tells which piece was drawn there. Some tests draw a frame and read pixels
 * back; others look at the insets, or reach through the sprite's first child, a batch node, to a
 * single piece by its tag. Upright and rotated frames are both covered.
 */
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteBatchNode.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"

using namespace sg2d;
using namespace sg2d::extension;
using namespace sg2d_test;

namespace
{
// The colour of each third of a 3 x 3 grid, top row first.
const std::array<std::array<int, 4>, 9> kCellColours = {{{255, 0, 0, 255},
                                                         {0, 255, 0, 255},
                                                         {0, 0, 255, 255},
                                                         {255, 255, 0, 255},
                                                         {255, 255, 255, 255},
                                                         {0, 255, 255, 255},
                                                         {255, 0, 255, 255},
                                                         {128, 128, 128, 255},
                                                         {0, 0, 0, 255}}};

// A 30 x 30 texture of nine 10 x 10 cells in the colours above (row 0 of the data is the image's top).
SGTexture2D* GridTexture()
{
    std::vector<uint8_t> pixels(30 * 30 * 4);
    // Whole-number division picks the cell: for x = 25 and y = 12 it is (12 / 10) * 3 + 25 / 10 =
    // 5, the last cell of the middle row.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            for (int c = 0; c < 4; ++c)
                pixels[(y * 30 + x) * 4 + c] = static_cast<uint8_t>(kCellColours[(y / 10) * 3 + x / 10][c]);
    SGTexture2D* pTexture = new SGTexture2D();
    pTexture->initWithData(pixels.data(), kSGTexture2DPixelFormat_RGBA8888, 30, 30, SGSize(30, 30));
    // Turns off smoothing between texels. With it on, a stretched piece would mix in its
    // neighbour's colour near the borders, and a probe one pixel inside a piece could miss its
    // colour.
    pTexture->setAliasTexParameters();
    // The caller gets no reference of its own; whatever uses the texture beyond the current pool
    // has to retain it.
    pTexture->autorelease();
    return pTexture;
}

class SGScale9SpriteGLTest : public SGSpriteGLTest
{
protected:
    // A sprite of the whole grid, its bottom-left corner at the origin.
    SGScale9Sprite* GridSprite()
    {
        SGScale9Sprite* pSprite = SGScale9Sprite::createWithSpriteFrame(
            SGSpriteFrame::createWithTexture(GridTexture(), SGRect(0, 0, 30, 30)));
        pSprite->setAnchorPoint(SGPointZero);
        return pSprite;
    }
};
} // namespace

TEST_F(SGScale9SpriteGLTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch)
{
    SGScale9Sprite* pSprite = GridSprite();
    // No insets are set, so each corner is a third of the 30 x 30 image. That leaves 60 - 20 = 40
    // by 45 - 20 = 25 for the centre.
    pSprite->setPreferredSize(SGSize(60, 45));
    DrawFrame(pSprite);
    struct Probe
    {
        // The y counts up from the bottom while the cells count from the top row, so y = 40 goes
        // with cells 0 to 2 and y = 5 with cells 6 to 8.
        int x, y, cell;
    };
    // Corners 10 x 10; the centre spans 10..50 across and 10..35 up.
    const Probe probes[] = {{5, 40, 0},  {30, 40, 1}, {55, 40, 2}, {5, 20, 3}, {30, 20, 4},
                            {55, 20, 5}, {5, 5, 6},   {30, 5, 7},  {55, 5, 8}, {11, 34, 4}};
    // The last probe, (11, 34), lies just inside the centre's top-left corner. Had the whole image
    // been scaled evenly, by 2 across and 1.5 up, the corner cell would reach 20 across and 15
    // down and cover it.
    for (const Probe& p : probes)
        EXPECT_TRUE(ColorNear(PixelAt(p.x, p.y), kCellColours[p.cell], 2)) << p.x << ", " << p.y;
    // One pixel beyond the right edge at 60 nothing may be drawn.
    EXPECT_TRUE(ColorNear(PixelAt(61, 20), {0, 0, 0, 0}, 0));
    EXPECT_EQ(30.0f, pSprite->getSourceSize().width);
}

TEST_F(SGScale9SpriteGLTest, InsetsGiveTheCentreRegion)
{
    SGScale9Sprite* pSprite =
        SGScale9Sprite::createWithSpriteFrame(SGSpriteFrame::createWithTexture(GridTexture(), SGRect(0, 0, 30, 20)));
    // The centre starts at the inset and takes what is left of the 30 x 20 region: 30 - 12 = 18
    // across, the full 20 up.
    pSprite->setInsetLeft(12);
    EXPECT_TRUE(pSprite->getCapInsets().equals(SGRect(12, 0, 18, 20)));
    // With the inset back at zero the cap insets are the zero rectangle again, not the whole
    // region.
    pSprite->setInsetLeft(0);
    EXPECT_TRUE(pSprite->getCapInsets().equals(SGRectZero));
}

TEST_F(SGScale9SpriteGLTest, ANewFrameResetsInsetsAndSizeButKeepsColour)
{
    SGScale9Sprite* pSprite = GridSprite();
    pSprite->setInsetTop(5);
    pSprite->setColor(sgc3(10, 20, 30));
    pSprite->setOpacity(40);
    pSprite->setPreferredSize(SGSize(90, 60));
    // The new frame is 20 x 20: the preferred size falls back to that and the top inset to zero,
    // while colour and opacity must carry over.
    pSprite->setSpriteFrame(SGSpriteFrame::createWithTexture(GridTexture(), SGRect(0, 0, 20, 20)));
    EXPECT_EQ(0.0f, pSprite->getInsetTop());
    EXPECT_TRUE(pSprite->getPreferredSize().equals(SGSize(20, 20)));
    SGNode* pBatch = static_cast<SGNode*>(pSprite->getChildren()->objectAtIndex(0));
    // Colour and opacity are read from one of the pieces, not from the sprite, to show that they
    // reached what is drawn.
    SGSprite* pCorner = static_cast<SGSprite*>(pBatch->getChildByTag(6));
    ASSERT_NE(nullptr, pCorner);
    EXPECT_EQ(40, pCorner->getOpacity());
    EXPECT_EQ(20, pCorner->getColor().g);
}

TEST_F(SGScale9SpriteGLTest, ARotatedFrameStaysRotatedWhenItsInsetsChange)
{
    SGScale9Sprite* pSprite = SGScale9Sprite::createWithSpriteFrame(
        SGSpriteFrame::createWithTexture(GridTexture(), SGRect(0, 0, 30, 30), true, SGPointZero, SGSize(30, 30)));
    // Only the origin swaps the two insets, giving (6, 3). The size still takes left from the
    // width and bottom from the height: 30 - 3 = 27 and 30 - 6 = 24.
    pSprite->setInsetLeft(3);
    pSprite->setInsetBottom(6);
    // Rotated regions read the bottom inset along x and the left inset along y.
    EXPECT_TRUE(pSprite->getCapInsets().equals(SGRect(6, 3, 27, 24)));
    SGNode* pBatch = static_cast<SGNode*>(pSprite->getChildren()->objectAtIndex(0));
    // Changing an inset must not turn the pieces back to an upright reading of the texture.
    EXPECT_TRUE(static_cast<SGSprite*>(pBatch->getChildByTag(0))->isTextureRectRotated());
}

TEST_F(SGScale9SpriteGLTest, SizesBelowTheCornersAndEmptyCentresDrawWithoutFault)
{
    SGScale9Sprite* pSprite = GridSprite();
    // A centre of no size at (10, 10) leaves 10 points on one side and 20 on the other, together
    // far more than the 12 asked for next.
    pSprite->setCapInsets(SGRect(10, 10, 0, 0));
    pSprite->setPreferredSize(SGSize(12, 12));
    DrawFrame(pSprite);
    SGNode* pBatch = static_cast<SGNode*>(pSprite->getChildren()->objectAtIndex(0));
    // The source is 0 wide, so target width over source width would be a division by zero; the
    // scale has to be 0 instead.
    EXPECT_EQ(0.0f, pBatch->getChildByTag(0)->getScaleX());
}

TEST_F(SGScale9SpriteGLTest, WithoutAnImageItDrawsNothingAndKeepsItsColourForTheImage)
{
    SGScale9Sprite* pSprite = SGScale9Sprite::create();
    // Black is chosen because the middle cell is white: a black pixel at (15, 15) later on can
    // come only from the colour set here, before there was an image to tint.
    pSprite->setColor(sgc3(0, 0, 0));
    pSprite->setOpacity(255);
    pSprite->setContentSize(SGSize(40, 40));
    DrawFrame(pSprite);
    EXPECT_TRUE(ColorNear(PixelAt(20, 20), {0, 0, 0, 0}, 0));
    pSprite->setSpriteFrame(SGSpriteFrame::createWithTexture(GridTexture(), SGRect(0, 0, 30, 30)));
    pSprite->setAnchorPoint(SGPointZero);
    DrawFrame(pSprite);
    EXPECT_TRUE(ColorNear(PixelAt(15, 15), {0, 0, 0, 255}, 2));
}

TEST_F(SGScale9SpriteGLTest, InsetsLargerThanTheRegionLeavePiecesOfNoSize)
{
    SGScale9Sprite* pSprite = GridSprite();
    pSprite->setInsetLeft(25);
    pSprite->setInsetRight(25);
    // Together the insets take 50 of a region 30 wide. The width left over would be -20 and must
    // stop at 0.
    EXPECT_EQ(0.0f, pSprite->getCapInsets().size.width);
    pSprite->setPreferredSize(SGSize(40, 40));
    // No pixel is checked; the test asks only that pieces of no size get through drawing.
    DrawFrame(pSprite);
}

TEST_F(SGScale9SpriteGLTest, InsetsGivenBeforeTheImageWaitForIt)
{
    SGScale9Sprite* pSprite = SGScale9Sprite::create();
    pSprite->setInsetLeft(3);
    // Setting an inset must not count as having an image. The value is simply kept, as there is no
    // region yet to apply it to.
    EXPECT_FALSE(pSprite->hasImage());
    EXPECT_EQ(3.0f, pSprite->getInsetLeft());
}

// A rotated frame's pieces show what a plain sprite of that frame shows in the same corner, edge and centre.
TEST_F(SGScale9SpriteGLTest, ARotatedFrameDrawsItsPiecesUpright)
{
    SGSpriteFrame* pFrame =
        SGSpriteFrame::createWithTexture(GridTexture(), SGRect(0, 0, 30, 30), true, SGPointZero, SGSize(30, 30));
    // The plain sprite is the yardstick: rotation moves the cells about, so the expected colours
    // are read from the screen and not from the colour table.
    SGSprite* pPlain = SGSprite::createWithSpriteFrame(pFrame);
    pPlain->setAnchorPoint(SGPointZero);
    DrawFrame(pPlain);
    struct Probe
    {
        // The same spot in both drawings: (15, 25), the middle of the plain sprite's top edge,
        // answers to (30, 40) in the stretched one.
        int plainX, plainY, x, y;
    };
    // The plain sprite at 30 x 30 against the nine-slice at 60 x 45 (corners 10 x 10).
    const Probe probes[] = {{5, 25, 5, 40},   {15, 25, 30, 40}, {25, 25, 55, 40}, {5, 15, 5, 20}, {15, 15, 30, 20},
                            {25, 15, 55, 20}, {5, 5, 5, 5},     {15, 5, 30, 5},   {25, 5, 55, 5}};
    std::vector<std::array<int, 4>> expected;
    for (const Probe& p : probes)
        expected.push_back(PixelAt(p.plainX, p.plainY));
    // Nine different colours, and the rotation shows: the frame's top-left is not the texture's.
    const std::set<std::array<int, 4>> distinct(expected.begin(), expected.end());
    // If two cells looked alike, pieces that had changed places could still pass.
    EXPECT_EQ(9u, distinct.size());
    EXPECT_FALSE(ColorNear(expected[0], kCellColours[0], 2));

    SGScale9Sprite* pSprite = SGScale9Sprite::createWithSpriteFrame(pFrame);
    pSprite->setAnchorPoint(SGPointZero);
    pSprite->setPreferredSize(SGSize(60, 45));
    DrawFrame(pSprite);
    for (size_t i = 0; i < std::size(probes); ++i)
        EXPECT_TRUE(ColorNear(PixelAt(probes[i].x, probes[i].y), expected[i], 2)) << probes[i].x << ", " << probes[i].y;
}
