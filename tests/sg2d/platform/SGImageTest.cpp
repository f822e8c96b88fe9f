/*
 * Tests the image class from both ends: pixels decoded from PNG, JPEG, TIFF and raw bytes, and
 * pixels drawn from text with FreeType fonts. Small images are encoded by helpers, decoded, and
 * compared pixel by pixel, with attention to whether the colours are premultiplied by alpha.
 * Tables of bad input and of impossible saves check that a failure returns false and logs a single
 * line. The text tests measure the drawn ink instead of exact pixels, and they depend on the
 * DejaVu and WenQuanYi fonts being installed.
 */
#include "sg2d/platform/SGImage.h"

#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/linux/SGFreeTypeFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "tests/sg2d/ImageFixtures.h"
#include "tests/sg2d/SGTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// Two pixels across, two down: opaque red, half-transparent green, transparent blue, opaque white.
Pixels Quad()
{
    // Bytes run row by row, four to a pixel. The half-transparent green and the transparent blue
    // are the telling ones: premultiplying changes both, while opaque pixels stay as they are.
    return Pixels{2, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255}};
}

class SGImageTest : public SGEngineTest
{
protected:
    static std::vector<int> Pixel(SGImage* pImage, int x, int y)
    {
        // Pixel (0, 1) of an image 2 wide starts at byte (1 * 2 + 0) * 4 = 8. Coordinates are not
        // checked, so a test must know the size first. The channels are returned as ints so that a
        // mismatch prints as numbers.
        const unsigned char* p = pImage->getData() + (static_cast<size_t>(y) * pImage->getWidth() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // The image decoded from the bytes, released at the end of the test.
    static SGImage* Decode(const std::string& strBytes, int nFormat = SGImage::kFmtUnKnown)
    {
        SGImage* pImage = new SGImage();
        pImage->autorelease();
        // EXPECT and not ASSERT, because an ASSERT macro returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(pImage->initWithImageData(strBytes.data(), static_cast<int>(strBytes.size()), nFormat));
        return pImage;
    }
};

TEST_F(SGImageTest, PNGWithAlphaIsPremultiplied)
{
    // The format passed is wrong on purpose: the PNG must be recognized by its bytes, and the
    // named format must not override them. The JPEG in the next test is passed as a PNG for the
    // same reason.
    SGImage* pImage = Decode(EncodePNG(Quad(), true), SGImage::kFmtJpg);
    ASSERT_EQ(2, pImage->getWidth());
    ASSERT_EQ(2, pImage->getHeight());
    EXPECT_EQ(8, pImage->getBitsPerComponent());
    EXPECT_TRUE(pImage->hasAlpha());
    EXPECT_TRUE(pImage->isPremultipliedAlpha());
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), Pixel(pImage, 0, 0));
    // Green is 255 * 128 / 255 = 128. In the fully transparent pixel below, the blue is multiplied
    // by 0 and lost.
    EXPECT_EQ((std::vector<int>{0, 128, 0, 128}), Pixel(pImage, 1, 0));
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Pixel(pImage, 0, 1));
    EXPECT_EQ((std::vector<int>{255, 255, 255, 255}), Pixel(pImage, 1, 1));
}

TEST_F(SGImageTest, ImagesWithoutAlphaAreOpaqueAndNotPremultiplied)
{
    SGImage* pPNG = Decode(EncodePNG(Quad(), false));
    // hasAlpha() is true even for a source without alpha, since pixels are held with four channels
    // and the fourth is filled with 255. isPremultipliedAlpha() is what tells the two kinds of
    // source apart.
    EXPECT_TRUE(pPNG->hasAlpha());
    EXPECT_FALSE(pPNG->isPremultipliedAlpha());
    EXPECT_EQ((std::vector<int>{0, 0, 255, 255}), Pixel(pPNG, 0, 1));

    SGImage* pJPEG = Decode(EncodeJPEG(Solid(8, 8, 200, 100, 50, 255)), SGImage::kFmtPng);
    EXPECT_TRUE(pJPEG->hasAlpha());
    EXPECT_FALSE(pJPEG->isPremultipliedAlpha());
    const std::vector<int> pixel = Pixel(pJPEG, 3, 3);
    // JPEG is lossy, so even a single flat colour may come back slightly changed; the alpha is
    // filled in by the decoder and must be exact.
    EXPECT_NEAR(200, pixel[0], 3);
    EXPECT_NEAR(100, pixel[1], 3);
    EXPECT_NEAR(50, pixel[2], 3);
    EXPECT_EQ(255, pixel[3]);
}

TEST_F(SGImageTest, TIFFWithAndWithoutAlpha)
{
    const std::filesystem::path dir = TestSupport::MakeTempDir("tiff");
    WriteTIFF(dir / "alpha.tiff", Quad(), true);
    WriteTIFF(dir / "plain.tif", Quad(), false);
    SGImage* pAlpha = new SGImage();
    pAlpha->autorelease();
    // One TIFF goes in by file name and the other as bytes without a format, so both ways in are
    // covered.
    ASSERT_TRUE(pAlpha->initWithImageFileThreadSafe((dir / "alpha.tiff").c_str(), SGImage::kFmtTiff));
    EXPECT_TRUE(pAlpha->isPremultipliedAlpha());
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), Pixel(pAlpha, 0, 0));
    const std::vector<int> green = Pixel(pAlpha, 1, 0);
    // The premultiplied colour may be rounded either way, hence the tolerance of 1; the alpha
    // itself is not scaled and must match.
    EXPECT_NEAR(128, green[1], 1);
    EXPECT_EQ(128, green[3]);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Pixel(pAlpha, 0, 1));

    SGImage* pPlain = Decode(ReadBytes(dir / "plain.tif"));
    EXPECT_FALSE(pPlain->isPremultipliedAlpha());
    EXPECT_EQ((std::vector<int>{0, 255, 0, 255}), Pixel(pPlain, 1, 0));
}

TEST_F(SGImageTest, RawDataNeedsBothSides)
{
    const Pixels quad = Quad();
    SGImage* pImage = new SGImage();
    pImage->autorelease();
    // Three refusals on the same object: a width of 0, a size of 4 x 4 that needs 64 bytes where
    // 16 are given, and null data. The object must stay without pixels and still accept the valid
    // 2 x 2 call, which needs exactly 2 * 2 * 4 = 16 bytes.
    EXPECT_FALSE(pImage->initWithImageData(quad.rgba.data(), 16, SGImage::kFmtRawData, 0, 2, 8));
    EXPECT_FALSE(pImage->initWithImageData(quad.rgba.data(), 16, SGImage::kFmtRawData, 4, 4, 8));
    EXPECT_FALSE(pImage->initWithImageData(nullptr, 16, SGImage::kFmtRawData, 2, 2, 8));
    EXPECT_EQ(nullptr, pImage->getData());
    ASSERT_TRUE(pImage->initWithImageData(quad.rgba.data(), 16, SGImage::kFmtRawData, 2, 2, 8));
    EXPECT_TRUE(pImage->hasAlpha());
    EXPECT_FALSE(pImage->isPremultipliedAlpha());
    // Raw pixels are taken as they are: the green stays 255 beside an alpha of 128, where a
    // decoded PNG would give 128.
    EXPECT_EQ((std::vector<int>{0, 255, 0, 128}), Pixel(pImage, 1, 0));
}

// Bytes that must be refused and how the reason begins. Only the beginning is compared, so an
// entry such as "bad PNG: " leaves open the detail that follows it.
struct BadImageCase
{
    const char* name;
    std::string strBytes;
    const char* szReason;
};

class SGImageRefusalTest : public SGImageTest, public ::testing::WithParamInterface<BadImageCase>
{
};

TEST_P(SGImageRefusalTest, RefusedWithTheReason)
{
    SGLogCapture capture;
    SGImage* pImage = new SGImage();
    EXPECT_FALSE(pImage->initWithImageData(GetParam().strBytes.data(), static_cast<int>(GetParam().strBytes.size())));
    EXPECT_EQ(nullptr, pImage->getData());
    // A failed init does not give up the caller's reference, so the object is released here as
    // after a success.
    pImage->release();
    ASSERT_EQ(1u, capture.Lines().size());
    // A position of 0 means that the line starts with the expected text; finding it further on
    // would not be enough.
    EXPECT_EQ(0u, capture.Lines()[0].find(std::string("SG2D: SGImage::initWithImageData(): cannot decode the image: ") +
                                          GetParam().szReason))
        << capture.Lines()[0];
}

// These two must stand above kBadImages, which cuts pieces out of them: globals in one source file
// are initialized in the order of their definitions.
const std::string kPNG = EncodePNG(Solid(16, 16, 1, 2, 3, 4), true);
const std::string kJPEG = EncodeJPEG(Solid(16, 16, 1, 2, 3, 255));

// A little-endian TIFF of one RGB strip whose header claims the given size and samples per pixel (its one pixel
// cannot fill it).
std::string TIFFClaiming(uint32_t uWidth, uint32_t uHeight, uint32_t uSamples = 3)
{
    std::string strBytes("II*\0\x08\0\0\0", 8);
    // Appends the lowest byte first, as the little-endian header demands: put(122, 4) adds 7A 00
    // 00 00. For the same reason a 16-bit value may be written in 4 bytes, because it then lies in
    // the first two of them.
    const auto put = [&strBytes](uint32_t uValue, int nBytes)
    {
        for (int i = 0; i < nBytes; ++i)
            strBytes += static_cast<char>((uValue >> (8 * i)) & 0xff);
    };
    // Each entry is a tag, a type and a value, and tags must be in ascending order. The strip
    // starts at 122: 8 bytes of header, 2 for the entry count, 9 * 12 for the entries and 4 for
    // the offset of the next directory. Adding an entry moves it by 12 and changes the count
    // written below.
    const uint32_t kEntries[][3] = {{256, 4, uWidth}, {257, 4, uHeight},  {258, 3, 8}, {259, 3, 1}, {262, 3, 2},
                                    {273, 4, 122},    {277, 3, uSamples}, {278, 4, 1}, {279, 4, 3}};
    put(9, 2);
    for (const auto& entry : kEntries)
    {
        put(entry[0], 2);
        put(entry[1], 2);
        put(1, 4);
        put(entry[2], 4);
    }
    put(0, 4);
    return strBytes + "\x10\x20\x30";
}

// The first three TIFFs are tiny files with large claims, so they must be refused on their header
// alone, before memory is set aside for them. In the second, one row is 65281 * 65532 = 4277994492
// bytes, which still fits in 32 unsigned bits but not in a signed int; its width and height alone
// are not what is refused. The cut files keep enough of their start to be recognized and fail
// later, inside their own decoder.
const BadImageCase kBadImages[] = {
    {"TIFFClaimingGigabytes", TIFFClaiming(60000, 60000), "unsupported size 60000 x 60000"},
    {"TIFFClaimingGigabyteStrips", TIFFClaiming(65281, 114, 65532),
     "unsupported TIFF layout: 65532 samples of 8 bits, 4277994492 bytes a strip"},
    {"TIFFClaimingNineSamples", TIFFClaiming(16, 16, 9), "unsupported TIFF layout: 9 samples of 8 bits"},
    {"Unknown", "GIF89a......", "not a PNG, JPEG or TIFF image"},
    {"CutPNG", kPNG.substr(0, kPNG.size() / 2), "bad PNG: "},
    {"PNGSignatureOnly", kPNG.substr(0, 8), "bad PNG: "},
    {"CutJPEG", kJPEG.substr(0, 20), "bad JPEG: "},
    {"TIFFHeaderOnly", std::string("II*\0\x08\0\0\0", 8), "bad TIFF"},
};

INSTANTIATE_TEST_SUITE_P(Files, SGImageRefusalTest, ::testing::ValuesIn(kBadImages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGImageTest, SavedPNGReadsBackWithOrWithoutItsAlpha)
{
    const Pixels quad = Quad();
    SGImage* pImage = new SGImage();
    pImage->autorelease();
    // Raw data is not premultiplied, so the image saved below still has its full colours, even
    // under an alpha of 0.
    ASSERT_TRUE(
        pImage->initWithImageData(quad.rgba.data(), static_cast<int>(quad.rgba.size()), SGImage::kFmtRawData, 2, 2));
    const std::string strDir = TestSupport::MakeTempDir("png").string();

    // Passing false keeps the alpha channel. The file then holds the green as 255 with alpha 128,
    // and the premultiplied 128 expected below comes from reading it back.
    ASSERT_TRUE(pImage->saveToFile((strDir + "/rgba.png").c_str(), false));
    SGImage* pRGBA = new SGImage();
    pRGBA->autorelease();
    ASSERT_TRUE(pRGBA->initWithImageFileThreadSafe((strDir + "/rgba.png").c_str()));
    EXPECT_TRUE(pRGBA->isPremultipliedAlpha());
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), Pixel(pRGBA, 0, 0));
    EXPECT_EQ((std::vector<int>{0, 128, 0, 128}), Pixel(pRGBA, 1, 0)) << "read back premultiplied";

    // Without the second argument the alpha is dropped. The transparent blue then returns as
    // opaque blue, which shows that the colour was written unscaled.
    ASSERT_TRUE(pImage->saveToFile((strDir + "/rgb.png").c_str()));
    SGImage* pRGB = new SGImage();
    pRGB->autorelease();
    ASSERT_TRUE(pRGB->initWithImageFileThreadSafe((strDir + "/rgb.png").c_str()));
    EXPECT_FALSE(pRGB->isPremultipliedAlpha());
    EXPECT_EQ((std::vector<int>{0, 0, 255, 255}), Pixel(pRGB, 0, 1)) << "the alpha was left out";
}

// A save that must fail. bWithPixels says whether the image is filled first, and szLog is the
// beginning of the expected log line.
struct SaveRefusalCase
{
    const char* name;
    const char* szFile;
    bool bWithPixels;
    const char* szLog;
};

class SGImageSaveRefusalTest : public SGImageTest, public ::testing::WithParamInterface<SaveRefusalCase>
{
};

TEST_P(SGImageSaveRefusalTest, IsLoggedAndReportsFailure)
{
    const SaveRefusalCase& c = GetParam();
    SGImage* pImage = new SGImage();
    pImage->autorelease();
    const Pixels quad = Quad();
    if (c.bWithPixels)
    {
        ASSERT_TRUE(pImage->initWithImageData(quad.rgba.data(), static_cast<int>(quad.rgba.size()),
                                              SGImage::kFmtRawData, 2, 2));
    }
    // The capture starts after the image is filled, so that the one line counted below can only
    // come from saving.
    SGLogCapture capture;
    EXPECT_FALSE(pImage->saveToFile(c.szFile));
    ASSERT_EQ(1u, capture.Lines().size());
    EXPECT_EQ(c.szLog, capture.Lines()[0].substr(0, std::string(c.szLog).size()));
}

// Each case has one thing wrong: the first has pixels but another extension, the second has the
// right extension but no pixels, and the third has both but names a folder that must not exist on
// the machine. The third also expects the system's own error text.
const SaveRefusalCase kSaveRefusals[] = {
    {"NotPNG", "/tmp/x.jpg", true, "SG2D: SGImage::saveToFile(): only PNG files are written: \"/tmp/x.jpg\""},
    {"NoPixels", "/tmp/x.png", false, "SG2D: SGImage::saveToFile(): no pixels to write to \"/tmp/x.png\""},
    {"NoFolder", "/nonexistent/x.png", true,
     "SG2D: SGImage::saveToFile(): cannot write \"/nonexistent/x.png\": No such file or directory"},
};

INSTANTIATE_TEST_SUITE_P(Files, SGImageSaveRefusalTest, ::testing::ValuesIn(kSaveRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGImageTest, UnreadableFileIsLoggedWithoutAMessageBox)
{
    // Takes away boxes recorded earlier, so that the empty list expected below speaks for this
    // call alone.
    SGTakeRecordedMessageBoxes();
    SGLogCapture capture;
    SGImage* pImage = new SGImage();
    EXPECT_FALSE(pImage->initWithImageFileThreadSafe("/nonexistent/a.png"));
    pImage->release();
    EXPECT_TRUE(SGTakeRecordedMessageBoxes().empty());
    ASSERT_EQ(1u, capture.Lines().size());
    EXPECT_EQ("SG2D: SGImage::initWithImageFileThreadSafe(): cannot read /nonexistent/a.png", capture.Lines()[0]);
}

TEST_F(SGImageTest, FontNamesFindFreeStandIns)
{
    EXPECT_EQ("Sans-Bold", SGFreeTypeFont::fontNameFromPath("fonts/Sans-Bold.ttf"));
    EXPECT_EQ("Sans-Bold", SGFreeTypeFont::fontNameFromPath("Sans-Bold"));
    EXPECT_EQ("DINPro-Bold", SGFreeTypeFont::fontNameFromPath("common/resources/fonts/DINPro-Bold.ttf"));
    // The dot belongs to the folder, so it must not be taken for the start of an extension.
    EXPECT_EQ("plain", SGFreeTypeFont::fontNameFromPath("dir.v2/plain"));
    // The names asked for are matched to free fonts: a plain sans face, a bold one, and for
    // "DINPro-Bold" a face that also has Chinese characters. Only file names are compared, as the
    // folder depends on the system.
    const std::string strHelvetica = SGFreeTypeFont::fileForName("Helvetica");
    EXPECT_EQ("DejaVuSans.ttf", std::filesystem::path(strHelvetica).filename().string());
    EXPECT_EQ("DejaVuSans-Bold.ttf", std::filesystem::path(SGFreeTypeFont::fileForName("MarkerFelt-Wide")).filename());
    EXPECT_EQ("wqy-microhei.ttc", std::filesystem::path(SGFreeTypeFont::fileForName("DINPro-Bold")).filename());
    EXPECT_EQ(strHelvetica, SGFreeTypeFont::fileForName("DejaVu Sans"));
    EXPECT_EQ("", SGFreeTypeFont::fileForName("NoSuchFontAnywhere"));
    // An unknown name falls back to the stand-in of "MarkerFelt-Wide".
    auto pFont = SGFreeTypeFont::create("fonts/NoSuchFontAnywhere.ttf", 20);
    ASSERT_NE(nullptr, pFont);
    EXPECT_EQ(SGFreeTypeFont::fileForName("MarkerFelt-Wide"), pFont->getFile());
    EXPECT_GT(pFont->lineHeight(), 20.0f);
    EXPECT_EQ(nullptr, SGFreeTypeFont::create("Helvetica", 0));
}

// Fonts name their family in several languages and the environment's locale orders the names: under a Chinese locale
// the stand-ins are found all the same, in a process whose font matching starts under that locale.
TEST_F(SGImageTest, FontNamesFindTheirStandInsUnderAChineseLocale)
{
    // In this style the child process starts the test program again instead of continuing from a
    // fork. Font matching already started in the parent would otherwise be inherited, together
    // with the old locale.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The values are copied, since setenv() may invalidate what getenv() returned. An empty
    // optional marks a variable that was not set, which must be unset again and not set to an
    // empty text.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const char* szName : {"LANG", "LC_ALL"})
    {
        const char* szValue = std::getenv(szName);
        saved.emplace_back(szName, szValue != nullptr ? std::optional<std::string>(szValue) : std::nullopt);
        setenv(szName, "zh_CN.UTF-8", 1);
    }
    // An expectation that fails inside the child would not reach the parent, so both results are
    // folded into the exit code. _exit() ends the child at once, without exit handlers or static
    // destructors.
    EXPECT_EXIT(
        {
            const bool bChinese =
                std::filesystem::path(SGFreeTypeFont::fileForName("DINPro-Bold")).filename() == "wqy-microhei.ttc";
            const bool bLatin =
                std::filesystem::path(SGFreeTypeFont::fileForName("Helvetica")).filename() == "DejaVuSans.ttf";
            _exit(bChinese && bLatin ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    for (const auto& [szName, value] : saved)
        if (value)
            setenv(szName, value->c_str(), 1);
        else
            unsetenv(szName);
}

// Counts the pixels with any coverage, and checks that the text is white: premultiplied, every channel equal.
int CoveredPixels(SGImage* pImage)
{
    int nCovered = 0;
    const unsigned char* p = pImage->getData();
    for (int i = 0; i < pImage->getWidth() * pImage->getHeight(); ++i, p += 4)
    {
        // White premultiplied by alpha a is 255 * a / 255 = a, so all four bytes agree at every
        // degree of coverage, including 0 where there is no ink.
        EXPECT_TRUE(p[0] == p[3] && p[1] == p[3] && p[2] == p[3]);
        nCovered += p[3] > 0 ? 1 : 0;
    }
    return nCovered;
}

TEST_F(SGImageTest, TextRendersWhiteAndPremultiplied)
{
    SGImage* pImage = new SGImage();
    pImage->autorelease();
    ASSERT_TRUE(pImage->initWithString("Hello", 0, 0, SGImage::kAlignTopLeft, "Helvetica", 20, false));
    EXPECT_TRUE(pImage->hasAlpha());
    EXPECT_TRUE(pImage->isPremultipliedAlpha());
    // Width and height are passed as 0, so the bitmap is sized from the text. The bounds are loose
    // because the exact metrics vary with the installed version of the font.
    EXPECT_GT(pImage->getWidth(), 40);
    EXPECT_LT(pImage->getWidth(), 80);
    EXPECT_GT(pImage->getHeight(), 18);
    EXPECT_GT(CoveredPixels(pImage), 50);
    EXPECT_FALSE(pImage->initWithString(nullptr, 0, 0, SGImage::kAlignTopLeft, "Helvetica", 20, false));
}

TEST_F(SGImageTest, ChineseTextIsDrawnFromTheFallbackFace)
{
    SGImage* pImage = new SGImage();
    pImage->autorelease();
    ASSERT_TRUE(pImage->initWithString("\xE4\xB8\xAD\xE6\x96\x87", 0, 0, SGImage::kAlignCenter, "Helvetica", 24));
    EXPECT_GT(CoveredPixels(pImage), 80);
}

TEST_F(SGImageTest, TheFallbackFaceOpensWithTheFirstCharacterTheFontLacks)
{
    auto pFont = SGFreeTypeFont::create("Helvetica", 22);
    ASSERT_NE(nullptr, pFont);
    EXPECT_GT(pFont->advance(U'A'), 0.0f);
    // Only the side effect matters here: neither the advance nor the kerning of Latin letters may
    // open the fallback face. It opens with the first character that the main face lacks.
    static_cast<void>(pFont->kerning(U'A', U'V'));
    EXPECT_FALSE(pFont->hasFallbackOpen());
    EXPECT_GT(pFont->advance(U'\u4E2D'), 0.0f);
    EXPECT_TRUE(pFont->hasFallbackOpen());
    // A face that has every character needs no fallback of its own.
    auto pCJK = SGFreeTypeFont::create("DINPro-Bold", 22);
    ASSERT_NE(nullptr, pCJK);
    EXPECT_GT(pCJK->advance(U'\u4E2D'), 0.0f);
    EXPECT_FALSE(pCJK->hasFallbackOpen());
}

TEST_F(SGImageTest, TruncatedTextFitsTheWidth)
{
    const char* szLong = "A rather long line of text that cannot fit";
    SGImage* pCut = new SGImage();
    pCut->autorelease();
    // The last argument chooses between cutting the text to one line and wrapping it. Either way
    // the bitmap keeps the requested width of 100; the wrapped text must be more than twice as
    // tall as the cut one.
    ASSERT_TRUE(pCut->initWithString(szLong, 100, 0, SGImage::kAlignTopLeft, "Arial", 16, true));
    EXPECT_EQ(100, pCut->getWidth());
    SGImage* pWrapped = new SGImage();
    pWrapped->autorelease();
    ASSERT_TRUE(pWrapped->initWithString(szLong, 100, 0, SGImage::kAlignTopLeft, "Arial", 16, false));
    EXPECT_EQ(100, pWrapped->getWidth());
    EXPECT_GT(pWrapped->getHeight(), 2 * pCut->getHeight());
}

// Right-aligned text leaves the left part of a wide bitmap empty; left-aligned text the right part.
TEST_F(SGImageTest, HorizontalAlignmentPlacesTheInk)
{
    auto InkColumns = [](SGImage* pImage, int& nFirst, int& nLast)
    {
        // The start values lie outside the image, so that an image without ink cannot pass: nFirst
        // stays at 200 and fails the left-hand check, and nLast stays at -1 and fails the
        // right-hand one.
        nFirst = pImage->getWidth();
        nLast = -1;
        for (int y = 0; y < pImage->getHeight(); ++y)
            for (int x = 0; x < pImage->getWidth(); ++x)
                if (pImage->getData()[(static_cast<size_t>(y) * pImage->getWidth() + x) * 4 + 3] > 0)
                {
                    nFirst = std::min(nFirst, x);
                    nLast = std::max(nLast, x);
                }
    };
    SGImage* pLeft = new SGImage();
    pLeft->autorelease();
    SGImage* pRight = new SGImage();
    pRight->autorelease();
    ASSERT_TRUE(pLeft->initWithString("ab", 200, 40, SGImage::kAlignTopLeft, "Helvetica", 16));
    ASSERT_TRUE(pRight->initWithString("ab", 200, 40, SGImage::kAlignTopRight, "Helvetica", 16));
    ASSERT_EQ(200, pLeft->getWidth());
    ASSERT_EQ(40, pLeft->getHeight());
    int nFirst = 0;
    int nLast = 0;
    InkColumns(pLeft, nFirst, nLast);
    EXPECT_LT(nFirst, 5);
    EXPECT_LT(nLast, 40);
    // The right-aligned ink must both start late and end near column 200; the second check rules
    // out text that is merely shifted.
    InkColumns(pRight, nFirst, nLast);
    EXPECT_GT(nFirst, 160);
    EXPECT_GE(nLast, 190);
}
} // namespace

namespace
{
// The rows holding ink, the first and the last; -1 for both when the image has none. And the ink's total cover.
struct SInk
{
    int nTop = -1;
    int nBottom = -1;
    long nCover = 0;
};

SInk InkOf(SGImage* pImage)
{
    SInk ink;
    for (int y = 0; y < pImage->getHeight(); ++y)
        for (int x = 0; x < pImage->getWidth(); ++x)
            if (const unsigned char uAlpha =
                    pImage->getData()[(static_cast<size_t>(y) * pImage->getWidth() + x) * 4 + 3])
            {
                // Rows are visited from top to bottom, so the first hit fixes the top and each
                // later one can only move the bottom down. The negative start value is what marks
                // the top as not found yet.
                ink.nTop = ink.nTop < 0 ? y : ink.nTop;
                ink.nBottom = y;
                ink.nCover += uAlpha;
            }
    return ink;
}

// A text to draw and the number of lines it takes. A width of 0 lets the image take its width from
// the text; any other value makes the text wrap. nLines must match the real line count, since the
// baseline is worked out from it.
struct GlyphTailCase
{
    const char* name;
    const char* szText;
    const char* szFont;
    int nSize;
    int nWidth;
    int nAlign;
    int nLines;
};

class SGImageGlyphTailTest : public SGImageTest, public ::testing::WithParamInterface<GlyphTailCase>
{
};

// A text image sized from its text (no height given) holds its glyphs whole: the ink reaches below the baseline of
// an "x" by the letters' tails and is all there, as much as the same text drawn in a box far taller than it needs;
// every line is drawn, the last one's tails included.
TEST_P(SGImageGlyphTailTest, ATextSizedFromItselfHoldsItsTails)
{
    const GlyphTailCase& c = GetParam();
    // A height of 0 sizes the image from its text. The three images of a case differ only in text,
    // height and alignment, so their ink can be compared.
    auto Draw = [&c](const char* szText, int nHeight, int nAlign)
    {
        SGImage* pImage = new SGImage();
        pImage->autorelease();
        EXPECT_TRUE(pImage->initWithString(szText, c.nWidth, nHeight, nAlign, c.szFont, c.nSize, false)) << szText;
        return pImage;
    };
    SGImage* pSized = Draw(c.szText, 0, c.nAlign);
    const SInk sized = InkOf(pSized);
    // Top-aligned, lined up across as the sized image.
    const SInk whole = InkOf(Draw(c.szText, 10 * c.nSize, (c.nAlign & 0x0F) | 0x10));
    // The tall box is ten times the font size, 220 pixels for size 22, so nothing can be cut
    // there. An equal sum of alpha means that the sized image lost not even a faint edge pixel,
    // and the equal distance between top and bottom rows confirms it without depending on where
    // the text sits.
    EXPECT_EQ(whole.nCover, sized.nCover) << "the glyphs are cut";
    EXPECT_EQ(whole.nBottom - whole.nTop, sized.nBottom - sized.nTop);
    EXPECT_GE(sized.nTop, 0);
    EXPECT_LT(sized.nBottom, pSized->getHeight());
    // The last line's tails hang below the baseline, where an "x" of that line ends.
    const std::string strLastX = std::string(static_cast<size_t>(c.nLines - 1), '\n') + "x";
    // For two lines the text is "\nx", which puts the x on the last line. An x has no tail, so its
    // lowest ink marks the baseline; both images have the same number of lines, so their rows line
    // up.
    const SInk x = InkOf(Draw(strLastX.c_str(), 0, c.nAlign));
    // The tails must reach at least an eighth of the font size below the baseline, in whole
    // pixels: 22 / 8 gives 2 and 24 / 8 gives 3.
    EXPECT_GE(sized.nBottom - x.nBottom, c.nSize / 8) << "no ink below the baseline";
}

// The last line of each text has a letter with a tail, without which the check below the baseline
// would fail. The alignments differ because the vertical placement could cut the ink at either
// edge.
const GlyphTailCase kGlyphTails[] = {
    {"PlayCentred", "Play", "DINPro-Bold", 22, 0, SGImage::kAlignCenter, 1},
    {"GypTopLeft", "gyp", "Helvetica", 20, 0, SGImage::kAlignTopLeft, 1},
    {"GypBottom", "gyp", "Arial", 24, 0, SGImage::kAlignBottom, 1},
    {"TwoLines", "Tip\npay", "Helvetica", 20, 0, SGImage::kAlignCenter, 2},
    // A word to a line.
    {"WrappedInAWidth", "jumpy quay gong", "Helvetica", 16, 60, SGImage::kAlignTopLeft, 3},
};

INSTANTIATE_TEST_SUITE_P(Texts, SGImageGlyphTailTest, ::testing::ValuesIn(kGlyphTails),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
