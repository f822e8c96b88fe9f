/*
 * Draws tiled sprites into pictures and compares sampled pixels with the colours that the
 * repeating image should show there. The requested size is the area covered on screen: the sprite
 * divides it by its scale to get its content size, so scaling enlarges the pattern and not the
 * window. Other tests cover offsets, a scale of zero, and images that cannot repeat or cannot be
 * read. Textures are shared through a global cache, which the fixture empties after each test.
 */
#include "classes/client/view/gui/components/CTileableSprite.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"

using namespace sg2d;
using gui_test::CPicture;
using gui_test::Rgba;

namespace
{
// The shipped test image: 64 x 64, red in its left half and blue in its right, with green added to its top half.
constexpr const char* kTile = "common/resources/images/tileableTest.png";

class CTileableSpriteGLTest : public sg2d_test::SGWindowGLTest
{
protected:
    void SetUp() override
    {
        SGWindowGLTest::SetUp();
        SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
    }
    void TearDown() override
    {
        SGTextureCache::sharedTextureCache()->removeAllTextures();
        SGFileUtils::setBundlePath("");
        SGWindowGLTest::TearDown();
    }

    // The colour the image shows at a point of the window, counted from its bottom-left corner (where the image's
    // bottom-left corner sits), for a tile side.
    static Rgba Expected(int x, int y, int nTile)
    {
        // The remainder gives the place inside one repetition. For (48, 16) and a tile of 64, x
        // falls in the right half and y in the lower one, giving blue without green.
        const bool bLeft = (x % nTile) < nTile / 2;
        const bool bTop = (y % nTile) >= nTile / 2;
        return {bLeft ? 255 : 0, bTop ? 255 : 0, bLeft ? 0 : 255, 255};
    }
};

struct TileCase
{
    const char* name;
    float fScale;
    int nTile; // points covered by one repetition
};

class TileTest : public CTileableSpriteGLTest, public ::testing::WithParamInterface<TileCase>
{
};

TEST_P(TileTest, TheImageRepeatsAcrossTheWholeWindowFromItsBottomLeftCorner)
{
    CTileableSprite* pSprite = CTileableSprite::create(kTile, SGSize(200, 100));
    ASSERT_NE(nullptr, pSprite);
    pSprite->setScale(GetParam().fScale);
    // At scale 2 the content is 100 by 50, which covers 200 by 100 again once drawn.
    EXPECT_TRUE(pSprite->GetScaledSize().equals(SGSize(200 / GetParam().fScale, 100 / GetParam().fScale)));
    CPicture picture(pSprite, 256, 128);
    // Sample the middle of each quarter tile, clear of the colour edges.
    for (int x = GetParam().nTile / 4; x < 200; x += GetParam().nTile / 2)
        for (int y = GetParam().nTile / 4; y < 100; y += GetParam().nTile / 2)
            EXPECT_EQ(Expected(x, y, GetParam().nTile), picture.At(x, y)) << "at " << x << ", " << y;
    EXPECT_EQ((Rgba{0, 0, 0, 0}), picture.At(210, 50)) << "nothing right of the window";
    EXPECT_EQ((Rgba{0, 0, 0, 0}), picture.At(100, 110)) << "nothing above the window";
}

const TileCase kTileCases[] = {{"ScaleOne", 1.0f, 64}, {"ScaleTwo", 2.0f, 128}};
INSTANTIATE_TEST_SUITE_P(CTileableSprite, TileTest, ::testing::ValuesIn(kTileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CTileableSpriteGLTest, ANewSizeAfterAScaleChangeCoversExactlyThatSize)
{
    CTileableSprite* pSprite = CTileableSprite::create(kTile, SGSize(200, 100));
    ASSERT_NE(nullptr, pSprite);
    pSprite->setScale(2.0f);
    // The new size is in screen points and must be divided by the scale already set: 120 by 60
    // becomes 60 by 30. The pixels at x 118 and 122 lie on either side of the resulting edge.
    pSprite->SetSize(SGSize(120, 60));
    EXPECT_TRUE(pSprite->GetScaledSize().equals(SGSize(60, 30)));
    EXPECT_TRUE(pSprite->getContentSize().equals(SGSize(60, 30)));
    CPicture picture(pSprite, 128, 128);
    EXPECT_EQ(255, picture.At(118, 30)[3]);
    EXPECT_EQ(0, picture.At(122, 30)[3]);
    EXPECT_EQ(0, picture.At(30, 62)[3]);
}

TEST_F(CTileableSpriteGLTest, AnOffsetMovesThePatternRightAndUp)
{
    CTileableSprite* pSprite = CTileableSprite::create(kTile, SGSize(128, 64));
    ASSERT_NE(nullptr, pSprite);
    // An offset of half a tile swaps the halves. The pixel at x 16 now shows image column 16 - 32
    // = -16, which wraps to 48 in the blue half, and the pixel at 48 shows column 16 in the red
    // half.
    pSprite->SetOffset(SGPoint(32, 0));
    CPicture picture(pSprite, 128, 64);
    EXPECT_EQ(0, picture.At(16, 16)[0]) << "the right half now comes first";
    EXPECT_EQ(255, picture.At(48, 16)[0]);
    EXPECT_EQ(0, picture.At(16, 16)[1]) << "the image's lower half at the bottom";
    pSprite->SetOffset(SGPoint(0, 32));
    CPicture raised(pSprite, 128, 64);
    EXPECT_EQ(255, raised.At(16, 16)[1]) << "the image's upper half has moved down into view from above";
    EXPECT_EQ(0, raised.At(16, 48)[1]);
}

TEST_F(CTileableSpriteGLTest, AScaleOfZeroKeepsThePreviousWindow)
{
    CTileableSprite* pSprite = CTileableSprite::create(kTile, SGSize(200, 100));
    ASSERT_NE(nullptr, pSprite);
    pSprite->setScale(2.0f);
    // The window size is divided by the scale, so zero has no usable result; it is ignored and
    // both the scale of 2 and the size of 100 by 50 stay.
    pSprite->setScale(0.0f);
    EXPECT_FLOAT_EQ(2.0f, pSprite->getScale());
    EXPECT_TRUE(pSprite->GetScaledSize().equals(SGSize(100, 50)));
}

// A 48 x 48 PNG of one colour.
const uint8_t kOddPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x30, 0x00, 0x00, 0x00, 0x30, 0x08, 0x06, 0x00, 0x00, 0x00, 0x57, 0x02, 0xf9, 0x87, 0x00, 0x00, 0x00,
    0x44, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0xed, 0xcf, 0x41, 0x11, 0x00, 0x00, 0x04, 0x00, 0x30, 0x99, 0x64,
    0x12, 0x56, 0x2b, 0x2a, 0xf8, 0xba, 0xdb, 0x63, 0x01, 0x16, 0x5d, 0x39, 0x9f, 0x85, 0x80, 0x80, 0x80, 0x80,
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0xc0, 0xd5, 0x02, 0x24, 0x93, 0x46,
    0x3c, 0x17, 0xbb, 0x5f, 0x2f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST_F(CTileableSpriteGLTest, AnImageWhoseSidesAreNotPowersOfTwoIsReportedOnceAndStillShown)
{
    const std::filesystem::path bundle = TestSupport::MakeTempDir("npot");
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the sprite reads it.
    std::ofstream(bundle / "odd.png", std::ios::binary).write(reinterpret_cast<const char*>(kOddPng), sizeof(kOddPng));
    SGFileUtils::setBundlePath(bundle.string());
    // The capture must exist before the first sprite is created, since the warning is written only
    // then.
    CLogCapture log;
    CTileableSprite* pSprite = CTileableSprite::create("odd.png", SGSize(40, 40));
    ASSERT_NE(nullptr, pSprite);
    // A second sprite of the same image, even at another size, must not repeat the warning.
    ASSERT_NE(nullptr, CTileableSprite::create("odd.png", SGSize(50, 50)));
    const std::string line =
        "WARN: CTileableSprite::SetupTexture(): \"odd.png\" is 48 x 48, not a power of two: it will not repeat";
    EXPECT_EQ(1u, log.Count(line));
    // The 40 by 40 window fits inside the 48 by 48 image, so the pixel can be shown without any
    // repetition.
    EXPECT_EQ((Rgba{200, 100, 50, 255}), CPicture(pSprite, 64, 64).At(20, 20));
}

TEST_F(CTileableSpriteGLTest, AMissingImageGivesNoSprite)
{
    CLogCapture log;
    // An unreadable image gives null and not an empty sprite, so callers have to test the result
    // before using it.
    EXPECT_EQ(nullptr, CTileableSprite::create("images/none.png", SGSize(10, 10)));
    EXPECT_TRUE(log.Contains("ERROR: CTileableSprite::create(): cannot read the image \"images/none.png\""));
}
} // namespace
