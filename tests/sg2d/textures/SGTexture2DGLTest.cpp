/*
 * Checks on a real GL context that textures made from raw RGBA images keep their pixels, sizes and
 * parameters in each pixel format tested. Most tests set the static default pixel format, build an
 * image, make a texture from it, then either draw it over the whole drawable and probe pixels or
 * read the texels back through a framebuffer. The default format is shared by the whole process,
 * so it must be set before the texture is made and is put back after each test. Tables of cases
 * drive the format, compressed-request and band tests. Texts of failed assertions are checked with
 * death tests.
 */
#include "sg2d/SGConfiguration.h"
#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGImage.h"
#include "sg2d/textures/SGPixelConversion.h"
#include "sg2d/textures/SGTexture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/sg2d/SGGLTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// Knows when it is destroyed: initWithImage releases a texture it cannot make.
class TrackedTexture : public SGTexture2D
{
public:
    // The constructor clears the flag, so one bool can serve several textures in turn; it must
    // outlive each of them, as the destructor writes to it.
    explicit TrackedTexture(bool* pDestroyed) : m_pDestroyed(pDestroyed) { *m_pDestroyed = false; }
    ~TrackedTexture() override { *m_pDestroyed = true; }

private:
    bool* m_pDestroyed;
};

// Two by two pixels: top-left, top-right, bottom-left, bottom-right.
const uint8_t kQuadPixels[] = {255, 128, 0, 255, 40, 200, 90, 128, 17, 34, 51, 64, 255, 255, 255, 255};

// Four bytes a pixel, eight bits a channel. The image is autoreleased, so callers must not release
// it. EXPECT is used because the fatal ASSERT macros only work in functions returning void.
SGImage* RawImage(const uint8_t* pPixels, int nWidth, int nHeight)
{
    SGImage* pImage = new SGImage();
    pImage->autorelease();
    EXPECT_TRUE(pImage->initWithImageData(pPixels, nWidth * nHeight * 4, SGImage::kFmtRawData, nWidth, nHeight, 8));
    return pImage;
}

class SGTexture2DGLTest : public SGGLTest
{
protected:
    // The default format is static and would leak into the next test if it were not put back here.
    void TearDown() override
    {
        SGTexture2D::setDefaultAlphaPixelFormat(kSGTexture2DPixelFormat_Default);
        SGGLTest::TearDown();
    }

    // The texture made from the image, released at the end of the test.
    static SGTexture2D* Texture(SGImage* pImage)
    {
        // The new texture carries one reference. It goes to the pool only on success: after a
        // failure that reference is already gone, and an autorelease would touch a dead object.
        SGTexture2D* pTexture = new SGTexture2D();
        // A texture that fails has released itself.
        if (!pTexture->initWithImage(pImage))
        {
            ADD_FAILURE() << "no texture from the image";
            return nullptr;
        }
        pTexture->autorelease();
        return pTexture;
    }

    // Nearest sampling: each quarter of the drawable shows its texel unmixed.
    static void DrawFullScreen(SGTexture2D* pTexture)
    {
        pTexture->setAliasTexParameters();
        glClear(GL_COLOR_BUFFER_BIT);
        // From -1 to 1 on both axes, which is the whole of clip space, so the texture covers every
        // pixel.
        pTexture->drawInRect(SGRect(-1, -1, 2, 2));
    }
};

TEST_F(SGTexture2DGLTest, ConversionsPackTheHighBitsOfEachChannel)
{
    const uint8_t kOrange[] = {255, 128, 0, 255};
    const uint8_t kHalfWhite[] = {255, 255, 255, 127};
    auto Value16 = [](const uint8_t* pRGBA, SGTexture2DPixelFormat eFormat)
    {
        std::vector<unsigned char> packed = sgConvertRGBA8888Pixels(pRGBA, 1, eFormat);
        uint16_t nValue = 0;
        // Copying two bytes reads the packed value in the machine's own byte order without casting
        // a byte pointer to a wider type.
        std::memcpy(&nValue, packed.data(), 2);
        return nValue;
    };
    // Each channel keeps its top four bits: 255 gives F, 128 gives 8, 0 gives 0 and the alpha of
    // 255 gives F.
    EXPECT_EQ(0xF80F, Value16(kOrange, kSGTexture2DPixelFormat_RGBA4444));
    // White fills the fifteen colour bits, and alpha 127 lies just below the half, so 127 >> 7
    // leaves the last bit 0.
    EXPECT_EQ(0xFFFE, Value16(kHalfWhite, kSGTexture2DPixelFormat_RGB5A1));
    // Red 255 >> 3 is 31 in the top five bits (F800) and green 128 >> 2 is 32 in the next six
    // (0400). The mask leaves the five blue bits out of the comparison.
    EXPECT_EQ(0xFC00, Value16(kOrange, kSGTexture2DPixelFormat_RGB565) & 0xFFE0);
    EXPECT_EQ((std::vector<unsigned char>{255, 128, 0}),
              sgConvertRGBA8888Pixels(kOrange, 1, kSGTexture2DPixelFormat_RGB888));
    EXPECT_EQ((std::vector<unsigned char>{127}), sgConvertRGBA8888Pixels(kHalfWhite, 1, kSGTexture2DPixelFormat_A8));
    // The intensity is the red value, 255; an average of the three channels would give 127.
    EXPECT_EQ((std::vector<unsigned char>{255, 255}),
              sgConvertRGBA8888Pixels(kOrange, 1, kSGTexture2DPixelFormat_AI88));
}

struct FormatCase
{
    const char* name;
    SGTexture2DPixelFormat eFormat;
    // Bits kept of R, G, B, A (0: the channel reads as in the note below).
    int bits[4];
    // 'c' colour, 'a' alpha only (black), 'l' luminance from red.
    char cKind;
    // What bitsPerPixelForFormat() must report. For RGB888 that is 32, although the converted data
    // takes three bytes a pixel.
    unsigned int nBitsPerPixel;
};

class SGTextureFormatGLTest : public SGTexture2DGLTest, public ::testing::WithParamInterface<FormatCase>
{
protected:
    // Predicts a channel after packing and sampling: keep the top nBits, then stretch them back to
    // 0..255, rounding to nearest. With five bits 200 becomes 200 >> 3 = 25, then (25 * 255 + 15)
    // / 31 = 206. With one bit 128 becomes 255 and 127 becomes 0. A channel with no bits reads as
    // full, as a missing alpha does in GL.
    static int Quantized(int nValue, int nBits)
    {
        if (nBits == 0)
            return 255;
        const int nMax = (1 << nBits) - 1;
        return ((nValue >> (8 - nBits)) * 255 + nMax / 2) / nMax;
    }

    // The colour a texel shows once sampled. Alpha-only formats read black with the source alpha,
    // and luminance formats repeat red in all three colours; neither loses bits, so only the
    // colour kind goes through Quantized().
    static std::array<int, 4> Expected(const uint8_t* pSource, const FormatCase& c)
    {
        if (c.cKind == 'a')
            return {0, 0, 0, pSource[3]};
        if (c.cKind == 'l')
            return {pSource[0], pSource[0], pSource[0], c.bits[3] ? pSource[3] : 255};
        return {Quantized(pSource[0], c.bits[0]), Quantized(pSource[1], c.bits[1]), Quantized(pSource[2], c.bits[2]),
                Quantized(pSource[3], c.bits[3])};
    }
};

TEST_P(SGTextureFormatGLTest, UploadedPixelsReadBackFromTheGPU)
{
    const FormatCase& c = GetParam();
    // Must come before Texture(), since the format is chosen while the image is being uploaded.
    SGTexture2D::setDefaultAlphaPixelFormat(c.eFormat);
    SGTexture2D* pTexture = Texture(RawImage(kQuadPixels, 2, 2));
    ASSERT_NE(nullptr, pTexture);
    EXPECT_EQ(c.eFormat, pTexture->getPixelFormat());
    EXPECT_EQ(c.nBitsPerPixel, pTexture->bitsPerPixelForFormat());
    DrawFullScreen(pTexture);
    // Centres of the four quarters in the order of kQuadPixels. Window y counts from the bottom,
    // so the top-left pixel is read at y 48 and the bottom-left one at y 16.
    const int kCentres[4][2] = {{16, 48}, {48, 48}, {16, 16}, {48, 16}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // A tolerance of 1 allows for the GPU rounding the stretched value differently from
        // Quantized().
        EXPECT_TRUE(ColorNear(PixelAt(kCentres[i][0], kCentres[i][1]), Expected(kQuadPixels + i * 4, c), 1));
    }
}

// For kind 'l' only the alpha entry of the bits matters, telling I8 (opaque) from AI88; for kind
// 'a' none of them is looked at.
const FormatCase kFormats[] = {
    {"RGBA8888", kSGTexture2DPixelFormat_RGBA8888, {8, 8, 8, 8}, 'c', 32},
    {"RGB888", kSGTexture2DPixelFormat_RGB888, {8, 8, 8, 0}, 'c', 32},
    {"RGB565", kSGTexture2DPixelFormat_RGB565, {5, 6, 5, 0}, 'c', 16},
    {"A8", kSGTexture2DPixelFormat_A8, {0, 0, 0, 8}, 'a', 8},
    {"I8", kSGTexture2DPixelFormat_I8, {8, 8, 8, 0}, 'l', 8},
    {"AI88", kSGTexture2DPixelFormat_AI88, {8, 8, 8, 8}, 'l', 16},
    {"RGBA4444", kSGTexture2DPixelFormat_RGBA4444, {4, 4, 4, 4}, 'c', 16},
    {"RGB5A1", kSGTexture2DPixelFormat_RGB5A1, {5, 5, 5, 1}, 'c', 16},
};

// The case name becomes part of the test's name, so it must be unique within the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Formats, SGTextureFormatGLTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// The texture's own texels, row 0 first, as RGBA bytes: read through a framebuffer it is attached to.
std::vector<uint8_t> TexelsOf(SGTexture2D* pTexture)
{
    // Remembered so that the binding can be restored below; otherwise later draws and reads of the
    // test would go to the deleted framebuffer.
    GLint nPrevious = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &nPrevious);
    GLuint uFramebuffer = 0;
    glGenFramebuffers(1, &uFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, uFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pTexture->getName(), 0);
    EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
    std::vector<uint8_t> texels(static_cast<size_t>(pTexture->getPixelsWide()) * pTexture->getPixelsHigh() * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reading starts at y 0, which is the first row uploaded, so the result compares byte for byte
    // with the source pixels without a flip.
    glReadPixels(0, 0, static_cast<GLsizei>(pTexture->getPixelsWide()), static_cast<GLsizei>(pTexture->getPixelsHigh()),
                 GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(nPrevious));
    glDeleteFramebuffers(1, &uFramebuffer);
    return texels;
}

struct CompressedCase
{
    const char* name;
    SGTexture2DPixelFormat eAsked;
    // A channel value put into the middle pixel of a picture otherwise on the four-bit grid.
    uint8_t nOddValue;
    SGTexture2DPixelFormat eExpected;
};

// Parameterised by the format asked for and the one odd value; pixels and size stay the same in
// every case.
class SGCompressedRequestGLTest : public SGTexture2DGLTest, public ::testing::WithParamInterface<CompressedCase>
{
};

// Decoded pixels asked for in a compressed format take 16 bits only when those keep every pixel as it was.
TEST_P(SGCompressedRequestGLTest, DecodedPixelsKeepEveryValue)
{
    const CompressedCase& c = GetParam();
    std::vector<uint8_t> pixels;
    // Every value is a multiple of 17, the numbers four bits can hold exactly: 17 * n packs to n
    // and unpacks to 17 * n. Pixel 4, for instance, is 68, 187, 136, 0.
    for (int i = 0; i < 9; ++i)
        for (uint8_t v : {uint8_t(17 * i), uint8_t(255 - 17 * i), uint8_t(34 * (i % 8)), uint8_t(i % 2 ? 255 : 0)})
            pixels.push_back(v);
    // Green of pixel 4, the centre of the 3 x 3 picture. Its alpha is 0, so even a fully
    // transparent pixel must keep its colour.
    pixels[4 * 4 + 1] = c.nOddValue;
    SGTexture2D::setDefaultAlphaPixelFormat(c.eAsked);
    // Three pixels of two bytes make rows of 6 bytes, not a multiple of four, so a wrong unpack
    // alignment would shift the rows of the 16-bit upload.
    SGTexture2D* pTexture = Texture(RawImage(pixels.data(), 3, 3));
    ASSERT_NE(nullptr, pTexture);
    EXPECT_EQ(c.eExpected, pTexture->getPixelFormat());
    EXPECT_EQ(pixels, TexelsOf(pTexture));
}

// 0x77 is 17 * 7 and 0xFF is 17 * 15, so four bits keep them. 0x78 would come back as 0x77 and
// 0x01 as 0, and one such value is enough to keep the whole texture at 32 bits.
const CompressedCase kCompressedCases[] = {
    {"PVRTC4OnTheGrid", kSGTexture2DPixelFormat_PVRTC4, 0x77, kSGTexture2DPixelFormat_RGBA4444},
    {"PVRTC2OnTheGrid", kSGTexture2DPixelFormat_PVRTC2, 0xFF, kSGTexture2DPixelFormat_RGBA4444},
    {"PVRTC4OneValueOff", kSGTexture2DPixelFormat_PVRTC4, 0x78, kSGTexture2DPixelFormat_RGBA8888},
    {"PVRTC2OneValueOff", kSGTexture2DPixelFormat_PVRTC2, 0x01, kSGTexture2DPixelFormat_RGBA8888},
};

INSTANTIATE_TEST_SUITE_P(Requests, SGCompressedRequestGLTest, ::testing::ValuesIn(kCompressedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BandCase
{
    const char* name;
    SGTexture2DPixelFormat eFormat;
    int nWidth;
    int nHeight;
};

// Parameterised by format and size, chosen so that the rows do not divide evenly into bands or
// four-byte units.
class SGConvertedBandsGLTest : public SGTexture2DGLTest, public ::testing::WithParamInterface<BandCase>
{
};

// Converted formats go up a band of rows at a time: every row lands where it belongs, the last short band too.
TEST_P(SGConvertedBandsGLTest, EveryRowArrivesInPlace)
{
    const BandCase& c = GetParam();
    std::vector<uint8_t> pixels;
    // Red and green together number the row within a run of 256, and blue numbers the column
    // within 16. Row 37 has red 17 * 5 = 85 and green 17 * 2 = 34, so a row landing in a
    // neighbouring place shows up as wrong values. Alpha stays 255, which a single bit also keeps.
    for (int y = 0; y < c.nHeight; ++y)
        for (int x = 0; x < c.nWidth; ++x)
            for (int v : {17 * (y % 16), 17 * ((y / 16) % 16), 17 * (x % 16), 255})
                pixels.push_back(static_cast<uint8_t>(v));
    SGTexture2D::setDefaultAlphaPixelFormat(c.eFormat);
    SGTexture2D* pTexture = Texture(RawImage(pixels.data(), c.nWidth, c.nHeight));
    ASSERT_NE(nullptr, pTexture);
    // Without this a texture left in 32 bits would pass the comparison below and prove nothing
    // about conversion.
    ASSERT_EQ(c.eFormat, pTexture->getPixelFormat());
    const std::vector<uint8_t> texels = TexelsOf(pTexture);
    ASSERT_EQ(pixels.size(), texels.size());
    // Five and six bits round the grid's values by up to 4.
    size_t nWrong = 0;
    // Wrong bytes are counted rather than checked one by one, so a misplaced band gives one
    // failure instead of thousands. The subtraction is done in int and may be negative.
    for (size_t i = 0; i < pixels.size(); ++i)
        nWrong += std::abs(pixels[i] - texels[i]) > 4 ? 1 : 0;
    EXPECT_EQ(0u, nWrong);
}

// Nine rows at four a band leave a last band of a single row. The odd width of 33 gives 16-bit
// rows of 66 bytes, which four does not divide.
const BandCase kBandCases[] = {
    {"RGBA4444ThreeBands", kSGTexture2DPixelFormat_RGBA4444, 64, 600},
    {"RGB565FourRowsABand", kSGTexture2DPixelFormat_RGB565, 4096, 9},
    {"RGB5A1OddWidth", kSGTexture2DPixelFormat_RGB5A1, 33, 1000},
};

INSTANTIATE_TEST_SUITE_P(Bands, SGConvertedBandsGLTest, ::testing::ValuesIn(kBandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGTexture2DGLTest, ImageSizeIsKeptAndContentSizeIsInPoints)
{
    std::vector<uint8_t> pixels(100 * 60 * 4, 200);
    SGImage* pImage = RawImage(pixels.data(), 100, 60);
    SGTexture2D* pTexture = Texture(pImage);
    EXPECT_EQ(100u, pTexture->getPixelsWide());
    EXPECT_EQ(60u, pTexture->getPixelsHigh());
    // A 100 x 60 image is not padded to powers of two, so the picture reaches the full texture
    // coordinate on both axes.
    EXPECT_FLOAT_EQ(1.0f, pTexture->getMaxS());
    EXPECT_FLOAT_EQ(1.0f, pTexture->getMaxT());
    EXPECT_FALSE(pTexture->hasPremultipliedAlpha());
    EXPECT_FALSE(pTexture->hasMipmaps());
    EXPECT_NE(0u, pTexture->getName());
    EXPECT_NE(nullptr, pTexture->getShaderProgram());
    // Set after the texture exists, yet its size in points follows: 100 x 60 pixels at scale 2 are
    // 50 x 30 points. The size in pixels does not change.
    SGDirector::sharedDirector()->setContentScaleFactor(2);
    EXPECT_TRUE(pTexture->getContentSize().equals(SGSize(50, 30)));
    EXPECT_TRUE(pTexture->getContentSizeInPixels().equals(SGSize(100, 60)));

    // Odd widths in 16-bit and 24-bit formats upload row by row without reading past the pixels.
    SGTexture2D::setDefaultAlphaPixelFormat(kSGTexture2DPixelFormat_RGB888);
    const uint8_t kOne[] = {10, 20, 30, 255};
    SGTexture2D* pSingle = Texture(RawImage(kOne, 1, 1));
    DrawFullScreen(pSingle);
    EXPECT_TRUE(ColorNear(PixelAt(5, 5), {10, 20, 30, 255}, 0));
}

TEST_F(SGTexture2DGLTest, ImageBeyondTheMaximumSizeReleasesTheTexture)
{
    // The limit depends on the GL implementation, so it is asked for; one pixel more in a single
    // row exceeds it with little memory.
    const int nMax = SGConfiguration::sharedConfiguration()->getMaxTextureSize();
    std::vector<uint8_t> pixels(static_cast<size_t>(nMax + 1) * 4, 0);
    SGImage* pImage = RawImage(pixels.data(), nMax + 1, 1);
    // Started after the image is made, so that the single line expected below can only come from
    // the texture.
    SGLogCapture capture;
    bool bDestroyed = false;
    SGTexture2D* pTexture = new TrackedTexture(&bDestroyed);
    // After a false return pTexture dangles: only the flag may be looked at.
    EXPECT_FALSE(pTexture->initWithImage(pImage));
    EXPECT_TRUE(bDestroyed);
    ASSERT_EQ(1u, capture.Lines().size());
    const std::string strMax = std::to_string(nMax);
    EXPECT_EQ("SG2D: SGTexture2D::initWithImage(): image (" + std::to_string(nMax + 1) +
                  " x 1) is bigger than the supported " + strMax + " x " + strMax,
              capture.Lines()[0]);
    // The flag is set back to false by this constructor, so the check below is about the new
    // texture. A null image releases it in the same way.
    pTexture = new TrackedTexture(&bDestroyed);
    EXPECT_FALSE(pTexture->initWithImage(nullptr));
    EXPECT_TRUE(bDestroyed);
}

TEST_F(SGTexture2DGLTest, MipmapsNeedPowerOfTwoSides)
{
    std::vector<uint8_t> pixels(128 * 64 * 4, 90);
    SGTexture2D* pTexture = Texture(RawImage(pixels.data(), 128, 64));
    pTexture->generateMipmap();
    EXPECT_TRUE(pTexture->hasMipmaps());
    pTexture->setAliasTexParameters();
    GLint nFilter = 0;
    // GL answers for the texture bound at the moment. Each query here follows a setter on the
    // texture it is about, which leaves that texture bound.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &nFilter);
    // With mipmaps present the setter must pick a minifying filter that uses them; the texture
    // without mipmaps below gets plain GL_NEAREST.
    EXPECT_EQ(GL_NEAREST_MIPMAP_NEAREST, nFilter);
    pTexture->setAntiAliasTexParameters();
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &nFilter);
    EXPECT_EQ(GL_LINEAR_MIPMAP_NEAREST, nFilter);
    // The order is minifying filter, magnifying filter, wrap S, wrap T. Repeating is allowed
    // because the width, 128, is a power of two.
    pTexture->setTexParameters({GL_LINEAR, GL_NEAREST, GL_REPEAT, GL_CLAMP_TO_EDGE});
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &nFilter);
    EXPECT_EQ(GL_REPEAT, nFilter);

    // Only the width breaks the rule: 100 is no power of two, while 64 is.
    std::vector<uint8_t> wide(100 * 64 * 4, 90);
    SGTexture2D* pOdd = Texture(RawImage(wide.data(), 100, 64));
    pOdd->setAliasTexParameters();
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &nFilter);
    EXPECT_EQ(GL_NEAREST, nFilter);
    // In this style the child process runs the test again from its start instead of continuing
    // from a fork, which suits a process that may have threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_SG_ASSERT(pOdd->generateMipmap(),
                     "m_uPixelsWide == sgNextPOT(m_uPixelsWide) && m_uPixelsHigh == sgNextPOT(m_uPixelsHigh)");
    // The first half fails, since S repeats over a width of 100; the T side would pass twice over,
    // being clamped and 64 high.
    EXPECT_SG_ASSERT(pOdd->setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_CLAMP_TO_EDGE}),
                     "(IsPowerOfTwo(m_uPixelsWide) || texParams.wrapS == 0x812F) && "
                     "(IsPowerOfTwo(m_uPixelsHigh) || texParams.wrapT == 0x812F)");
}

TEST_F(SGTexture2DGLTest, TextTextureIsWhiteOnTransparent)
{
    SGTexture2D* pTexture = new SGTexture2D();
    // Both alignments are 1, the middle of the accepted range 0 to 2, which centres the letter in
    // the 64 x 64 square.
    ASSERT_TRUE(pTexture->initWithString("H", SGSize(64, 64), 1, 1, "Helvetica", 40));
    pTexture->autorelease();
    EXPECT_TRUE(pTexture->hasPremultipliedAlpha());
    EXPECT_EQ(64u, pTexture->getPixelsWide());
    EXPECT_EQ(64u, pTexture->getPixelsHigh());
    DrawFullScreen(pTexture);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(SGEGLView::sharedOpenGLView()->readPixels(0, 0, kGLTestWidth, kGLTestHeight, pixels));
    int nInk = 0;
    int nInkOutsideCentre = 0;
    for (int y = 0; y < kGLTestHeight; ++y)
        for (int x = 0; x < kGLTestWidth; ++x)
        {
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * kGLTestWidth + x) * 4];
            // Background and the fainter edge pixels are left out, so only clear ink is counted.
            if (p[3] < 128)
                continue;
            // Premultiplied white has each colour equal to its alpha, on half-covered edge pixels
            // too.
            EXPECT_TRUE(p[0] == p[3] && p[1] == p[3] && p[2] == p[3]);
            ++nInk;
            // A centred capital of 40 pixels stays within the middle of the square.
            if (x < 8 || x >= 56 || y < 4 || y >= 60)
                ++nInkOutsideCentre;
        }
    // Guards against an empty texture, which would pass the checks on colour and position.
    EXPECT_GT(nInk, 100);
    EXPECT_EQ(0, nInkOutsideCentre);
    EXPECT_TRUE(ColorNear(PixelAt(1, 1), {0, 0, 0, 0}, 0));

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SGTexture2D* pBad = new SGTexture2D();
    // Vertical alignment 3 is just past the range. The call runs only in the child process, so the
    // parent's pBad is untouched and still has to be released below.
    EXPECT_SG_ASSERT(pBad->initWithString("x", SGSize(0, 0), 0, 3, "Helvetica", 12),
                     "vAlignment >= 0 && vAlignment <= 2");
    pBad->release();
}
} // namespace
