/*
 * Checks sprites from their corner data up to the pixels they draw. Tests build a texture, either
 * from a PNG through the texture cache or straight from memory, make a sprite from it, and then
 * read its quad or draw a frame and read pixels back. The choice of texture matters, because PNG
 * textures have premultiplied alpha and the in-memory ones do not, which changes both colours and
 * blending. Draw costs are measured as the difference in a global draw counter around one frame.
 * The remaining tests cover child order, unknown names and missing images, and the frame that
 * describes what a sprite shows.
 */
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTextureCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SpriteTest : public SGSpriteGLTest
{
protected:
    // Goes through a file and the texture cache, and yields a premultiplied texture. The null
    // check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    SGTexture2D* ImageTexture(const char* szName, const Pixels& pixels)
    {
        WriteImage(szName, pixels);
        SGTexture2D* pTexture = SGTextureCache::sharedTextureCache()->addImage(szName);
        EXPECT_NE(nullptr, pTexture);
        return pTexture;
    }
    // A texture of plain (not premultiplied) colours.
    static SGTexture2D* DataTexture(unsigned int nSide)
    {
        // Four bytes per pixel, all 255, which makes an opaque white square.
        std::vector<uint8_t> pixels(nSide * nSide * 4, 255);
        SGTexture2D* pTexture = new SGTexture2D();
        EXPECT_TRUE(pTexture->initWithData(pixels.data(), kSGTexture2DPixelFormat_RGBA8888, nSide, nSide,
                                           SGSize(static_cast<float>(nSide), static_cast<float>(nSide))));
        // The texture is autoreleased, so the tests use the result without releasing it.
        pTexture->autorelease();
        return pTexture;
    }
};

// The trimmed image is centred in the original size and then moved by its offset: x is (40 - 20) /
// 2 + 4 = 14 and y is (40 - 10) / 2 - 2 = 13. The top edge lies 10 higher, at 23.
TEST_F(SpriteTest, ATrimmedFrameSitsAtItsOffsetInsideTheOriginalSize)
{
    SGSpriteFrame* pFrame =
        SGSpriteFrame::createWithTexture(DataTexture(64), SGRect(0, 0, 20, 10), false, SGPoint(4, -2), SGSize(40, 40));
    SGSprite* pSprite = SGSprite::createWithSpriteFrame(pFrame);
    ASSERT_NE(nullptr, pSprite);
    EXPECT_TRUE(pSprite->getContentSize().equals(SGSize(40, 40)));
    EXPECT_TRUE(pSprite->getOffsetPosition().equals(SGPoint(14, 13)));
    EXPECT_EQ(14.0f, pSprite->getQuad().bl.vertices.x);
    EXPECT_EQ(23.0f, pSprite->getQuad().tl.vertices.y);
    EXPECT_TRUE(pSprite->isFrameDisplayed(pFrame));

    // Mirroring turns the horizontal offset round as well, so x becomes (40 - 20) / 2 - 4 = 6
    // while y stays 13.
    pSprite->setFlipX(true);
    EXPECT_TRUE(pSprite->getOffsetPosition().equals(SGPoint(6, 13)));
}

TEST_F(SpriteTest, ARotatedFrameTurnsItsTextureCoordinates)
{
    SGSpriteFrame* pFrame =
        SGSpriteFrame::createWithTexture(DataTexture(256), SGRect(10, 20, 30, 50), true, SGPoint(0, 0), SGSize(30, 50));
    SGSprite* pSprite = SGSprite::createWithSpriteFrame(pFrame);
    const sgV3F_C4B_T2F_Quad& quad = pSprite->getQuad();
    // The rect gives the upright size, 30 by 50, but a rotated frame lies on its side in the
    // texture and takes up 50 by 30 there. So right is 10 + 50 = 60 and bottom is 20 + 30 = 50.
    // Dividing by 256 is exact in floats, which allows the equality checks below.
    const float left = 10 / 256.0f, right = 60 / 256.0f, top = 20 / 256.0f, bottom = 50 / 256.0f;
    // Along the sprite's bottom edge u stays the same and v changes, the reverse of an unrotated
    // frame.
    EXPECT_EQ(left, quad.bl.texCoords.u);
    EXPECT_EQ(top, quad.bl.texCoords.v);
    EXPECT_EQ(left, quad.br.texCoords.u);
    EXPECT_EQ(bottom, quad.br.texCoords.v);
    EXPECT_EQ(right, quad.tl.texCoords.u);
    EXPECT_EQ(top, quad.tl.texCoords.v);
    EXPECT_EQ(right, quad.tr.texCoords.u);
    EXPECT_EQ(bottom, quad.tr.texCoords.v);
}

TEST_F(SpriteTest, FlippingTwiceRestoresTheCoordinatesAndTheSameFlipChangesNothing)
{
    SGSprite* pSprite = SGSprite::createWithTexture(DataTexture(64), SGRect(8, 4, 16, 32));
    // A copy, not a reference, because the flips below rewrite the sprite's quad.
    const sgV3F_C4B_T2F_Quad before = pSprite->getQuad();
    pSprite->setFlipX(true);
    EXPECT_EQ(before.br.texCoords.u, pSprite->getQuad().bl.texCoords.u);
    // Setting the flag to the value it already has must not swap the coordinates back.
    pSprite->setFlipX(true);
    EXPECT_EQ(before.br.texCoords.u, pSprite->getQuad().bl.texCoords.u);
    pSprite->setFlipX(false);
    // A byte comparison covers positions and colours as well as texture coordinates, so the round
    // trip may not leave even a rounding error.
    EXPECT_EQ(0, std::memcmp(&before, &pSprite->getQuad(), sizeof(before)));
}

struct ColorCase
{
    const char* name;
    bool bPremultiplied;
    sgColor4B quadColor;
    sgBlendFunc blend;
};

class SpriteColorTest : public SpriteTest, public ::testing::WithParamInterface<ColorCase>
{
};

TEST_P(SpriteColorTest, OpacityScalesTheColourOnlyForPremultipliedTextures)
{
    const ColorCase& c = GetParam();
    SGTexture2D* pTexture =
        c.bPremultiplied ? ImageTexture("white.png", Solid(4, 4, 255, 255, 255, 255)) : DataTexture(4);
    // Makes sure the two kinds of texture really differ before the colour results are judged by
    // it.
    ASSERT_EQ(c.bPremultiplied, pTexture->hasPremultipliedAlpha());
    SGSprite* pSprite = SGSprite::createWithTexture(pTexture);
    pSprite->setOpacity(128);
    // The colour is set after the opacity, so the new colour must be scaled by an opacity that is
    // already in place.
    pSprite->setColor(sgc3(255, 0, 100));
    const sgColor4B color = pSprite->getQuad().tr.colors;
    EXPECT_EQ(c.quadColor.r, color.r);
    EXPECT_EQ(c.quadColor.g, color.g);
    EXPECT_EQ(c.quadColor.b, color.b);
    EXPECT_EQ(c.quadColor.a, color.a);
    // The getter returns the colour as it was set, even where the quad holds the scaled one.
    EXPECT_EQ(255, pSprite->getColor().r);
    EXPECT_EQ(100, pSprite->getColor().b);
    EXPECT_EQ(c.blend.src, pSprite->getBlendFunc().src);
    EXPECT_EQ(c.blend.dst, pSprite->getBlendFunc().dst);
}

// For the premultiplied texture, opacity 128 scales the colour (255, 0, 100) to (128, 0, 50), as
// 100 * 128 / 255 is about 50.2. The straight texture keeps the full colour and leaves the scaling
// to GL_SRC_ALPHA.
const ColorCase kColorCases[] = {
    {"Premultiplied", true, {128, 0, 50, 128}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
    {"Straight", false, {255, 0, 100, 128}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
};

INSTANTIATE_TEST_SUITE_P(SGSpriteGLTest, SpriteColorTest, ::testing::ValuesIn(kColorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A 16-pixel quadrant image scaled 2 around (32, 32) covers pixels 16 to 47.
struct DrawCase
{
    const char* name;
    bool bFlipX;
    bool bFlipY;
    sgColor3B tint;
    // The colours as seen on the screen, after flips and tint.
    std::array<int, 4> topLeft, topRight, bottomLeft, bottomRight;
};

class SpriteDrawTest : public SpriteTest, public ::testing::WithParamInterface<DrawCase>
{
};

TEST_P(SpriteDrawTest, DrawsTheImageUprightWhereItStands)
{
    const DrawCase& c = GetParam();
    SGSprite* pSprite = SGSprite::createWithTexture(ImageTexture("q.png", Quadrants(16)));
    pSprite->setPosition(SGPoint(32, 32));
    pSprite->setScale(2);
    pSprite->setFlipX(c.bFlipX);
    pSprite->setFlipY(c.bFlipY);
    pSprite->setColor(c.tint);
    const unsigned int uDraws = g_uNumberOfDraws;
    DrawFrame(pSprite);
    EXPECT_EQ(uDraws + 1, g_uNumberOfDraws);
    // The y axis points up, so 44 is the upper row. Undoing the scale, 20 and 44 fall on (20 - 16)
    // / 2 = 2 and (44 - 16) / 2 = 14 in the 16-pixel image, far enough from the middle that
    // filtering does not mix two quadrants.
    EXPECT_TRUE(ColorNear(PixelAt(20, 44), c.topLeft, 2));
    EXPECT_TRUE(ColorNear(PixelAt(44, 44), c.topRight, 2));
    EXPECT_TRUE(ColorNear(PixelAt(20, 20), c.bottomLeft, 2));
    EXPECT_TRUE(ColorNear(PixelAt(44, 20), c.bottomRight, 2));
    EXPECT_TRUE(ColorNear(PixelAt(10, 10), {0, 0, 0, 0}, 0)) << "nothing outside the sprite";
}

// The tint multiplies the channels: under red, the green and blue quadrants turn black and the
// white one turns red.
const DrawCase kDrawCases[] = {
    {"Plain",
     false,
     false,
     {255, 255, 255},
     {255, 0, 0, 255},
     {0, 255, 0, 255},
     {0, 0, 255, 255},
     {255, 255, 255, 255}},
    {"FlipX", true, false, {255, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 255, 255}},
    {"FlipY", false, true, {255, 255, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}},
    {"TintedRed", false, false, {255, 0, 0}, {255, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {255, 0, 0, 255}},
};

INSTANTIATE_TEST_SUITE_P(SGSpriteGLTest, SpriteDrawTest, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a sprite that would change no pixel costs: no draw call, unless its blend or shader may change pixels.
struct SkipCase
{
    const char* name;
    bool bPremultiplied;
    float fScale;
    uint8_t uOpacity;
    bool bEmptyRect;
    sgBlendFunc blend; // {0, 0} keeps the texture's own
    bool bOtherShader;
    // How many draw calls the frame may add.
    unsigned int uDraws;
};

class SpriteSkipTest : public SpriteTest, public ::testing::WithParamInterface<SkipCase>
{
};

TEST_P(SpriteSkipTest, DrawsOnlyWhatCanChangeAPixel)
{
    const SkipCase& c = GetParam();
    SGTexture2D* pTexture =
        c.bPremultiplied ? ImageTexture("white.png", Solid(4, 4, 255, 255, 255, 255)) : DataTexture(4);
    SGSprite* pSprite = SGSprite::createWithTexture(pTexture);
    pSprite->setPosition(SGPoint(32, 32));
    pSprite->setScale(c.fScale);
    pSprite->setOpacity(c.uOpacity);
    if (c.bEmptyRect)
        pSprite->setTextureRect(SGRect(0, 0, 0, 4));
    // A source factor of 0 means "not set" here, and 0 is also the value of GL_ZERO, so this table
    // cannot express a blend with GL_ZERO as its source.
    if (c.blend.src != 0)
        pSprite->setBlendFunc(c.blend);
    if (c.bOtherShader)
        pSprite->setShaderProgram(SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTexture));
    // The counter keeps running across tests, so only the growth during this frame counts.
    const unsigned int uDraws = g_uNumberOfDraws;
    DrawFrame(pSprite);
    EXPECT_EQ(uDraws + c.uDraws, g_uNumberOfDraws);
}

// Opacity 1 still draws; the saving starts at exactly 0. Additive blending with a clear
// premultiplied source adds 0 to the pixel, so that draw can be dropped too.
const SkipCase kSkipCases[] = {
    {"Shown", true, 1.0f, 255, false, {0, 0}, false, 1},
    {"HalfClear", true, 1.0f, 1, false, {0, 0}, false, 1},
    {"ZeroScale", true, 0.0f, 255, false, {0, 0}, false, 0},
    {"EmptyRect", true, 1.0f, 255, true, {0, 0}, false, 0},
    {"ClearPremultiplied", true, 1.0f, 0, false, {0, 0}, false, 0},
    {"ClearStraight", false, 1.0f, 0, false, {0, 0}, false, 0},
    {"ClearAdditive", true, 1.0f, 0, false, {GL_ONE, GL_ONE}, false, 0},
    // A clear source still darkens what is under it here, and another shader may ignore the corners' colour.
    {"ClearMultiplied", true, 1.0f, 0, false, {GL_DST_COLOR, GL_ZERO}, false, 1},
    {"ClearWithAnotherShader", true, 1.0f, 0, false, {0, 0}, true, 1},
};

INSTANTIATE_TEST_SUITE_P(SGSpriteGLTest, SpriteSkipTest, ::testing::ValuesIn(kSkipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteTest, ChildrenDrawByZAroundTheirParent)
{
    SGTexture2D* pRed = ImageTexture("red.png", Solid(8, 8, 255, 0, 0, 255));
    SGTexture2D* pGreen = ImageTexture("green.png", Solid(8, 8, 0, 255, 0, 255));
    SGSprite* pParent = SGSprite::createWithTexture(pRed);
    pParent->setPosition(SGPoint(32, 32));
    SGSprite* pBehind = SGSprite::createWithTexture(pGreen);
    // Child positions count from the parent's bottom-left corner, so (4, 4) is the centre of the
    // 8-pixel parent. The two squares cover each other exactly, and the pixel at (32, 32) shows
    // whichever is drawn last.
    pBehind->setPosition(SGPoint(4, 4));
    pParent->addChild(pBehind, -1);
    DrawFrame(pParent);
    EXPECT_TRUE(ColorNear(PixelAt(32, 32), {255, 0, 0, 255}, 0));
    pParent->reorderChild(pBehind, 1);
    DrawFrame(pParent);
    EXPECT_TRUE(ColorNear(PixelAt(32, 32), {0, 255, 0, 255}, 0));
}

TEST_F(SpriteTest, AnUnknownFrameNameIsALoadErrorThatReturnsNull)
{
    SGLogCapture log;
    EXPECT_EQ(nullptr, SGSprite::createWithSpriteFrameName("nope.png"));
    // The failure is logged twice: once by the sprite and once as the text of the message box.
    EXPECT_EQ((std::vector<std::string>{"SG2D: SGSprite::createWithSpriteFrameName(): unknown sprite frame: nope.png",
                                        "SG2D: Message box \"Load error\": Invalid spriteFrameName: nope.png"}),
              log.Lines());
    std::vector<SGMessageBoxRecord> boxes = SGTakeRecordedMessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Invalid spriteFrameName: nope.png", boxes[0].strMessage);
    EXPECT_EQ("Load error", boxes[0].strTitle);

    // Made with new rather than a create function, so the test owns the sprite and deletes it
    // after the failed init.
    SGSprite* pSprite = new SGSprite();
    EXPECT_FALSE(pSprite->initWithSpriteFrameName("nope.png"));
    delete pSprite;
}

TEST_F(SpriteTest, AVeryLongUnknownNameIsCutToTheMessageBuffer)
{
    const std::string strName(400, 'n');
    EXPECT_EQ(nullptr, SGSprite::createWithSpriteFrameName(strName.c_str()));
    std::vector<SGMessageBoxRecord> boxes = SGTakeRecordedMessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    // The prefix "Invalid spriteFrameName: " takes 25 characters, so 230 of the 400 letters fit
    // into the 255.
    EXPECT_EQ(255u, boxes[0].strMessage.size());
}

TEST_F(SpriteTest, NullFramesAndMissingImagesGiveNoSprite)
{
    EXPECT_EQ(nullptr, SGSprite::createWithSpriteFrame(nullptr));
    SGLogCapture log;
    EXPECT_EQ(nullptr, SGSprite::create("missing.png"));
    // Takes out whatever boxes the missing image recorded, so that they are not left for a later
    // test to find.
    SGTakeRecordedMessageBoxes();
}

TEST_F(SpriteTest, DisplayFrameDescribesTheShownRectInPixels)
{
    SGDirector::sharedDirector()->setContentScaleFactor(2.0f);
    // The rect is in points here. At a content scale of 2 it becomes (4, 8, 16, 12) in pixels.
    SGSprite* pSprite = SGSprite::createWithTexture(DataTexture(64), SGRect(2, 4, 8, 6));
    SGSpriteFrame* pFrame = pSprite->displayFrame();
    EXPECT_TRUE(pFrame->getRectInPixels().equals(SGRect(4, 8, 16, 12)));
    EXPECT_TRUE(pFrame->getOriginalSizeInPixels().equals(SGSize(16, 12)));
    // The round trip must hold: the sprite recognises the frame it has just described as the one
    // on show.
    EXPECT_TRUE(pSprite->isFrameDisplayed(pFrame));
}
} // namespace
