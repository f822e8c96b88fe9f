/*
 * Builds PVR version 2 files in memory and checks how SGTexturePVR unpacks them and how
 * SGTexture2D loads them into GL. A test assembles header and pixels with PVRFile, then either
 * hands the bytes straight to unpackPVRData through Unpack, or saves them with Write and loads
 * them by path, plain or wrapped in gzip or the SGZ container. Refused files form one
 * parameterised table, each row pairing the bytes with the exact reason expected in the log. The
 * premultiplied-alpha switch belongs to the class SGTexture2D, not to one texture, so the fixture
 * resets it after each test.
 */
#include "sg2d/platform/SGCommon.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTexturePVR.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

#include "tests/sg2d/ImageFixtures.h"
#include "tests/sg2d/SGGLTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// Shifts put the lowest byte first whatever the host's byte order: 340 is 0x154 and becomes 54 01
// 00 00.
std::string LittleEndian(uint32_t nValue)
{
    std::string strBytes;
    for (int i = 0; i < 4; ++i)
        strBytes += static_cast<char>((nValue >> (8 * i)) & 0xFF);
    return strBytes;
}

// Kept an aggregate so that a case can be written {8, 8, 0x12, 340}. Width comes first here,
// although the file stores height first. To change the tag, a case must also spell out the alpha
// mask before it.
struct PVRHeader
{
    uint32_t nWidth;
    uint32_t nHeight;
    uint32_t nPixelType;
    uint32_t nDataLength;
    uint32_t nAlphaMask = 0xFF;
    uint32_t nTag = 0x21525650;
};

// A PVR version 2 file: the 52-byte header, then the data.
std::string PVRFile(const PVRHeader& header, const std::string& strData)
{
    // Thirteen words of 4 bytes give the 52 stated by the first one. The fourth word stays 0 even
    // for files with four levels, so these tests expect the levels to be found from the data
    // length. The 32 and the colour masks are also the same for every pixel type.
    return LittleEndian(52) + LittleEndian(header.nHeight) + LittleEndian(header.nWidth) + LittleEndian(0) +
           LittleEndian(header.nPixelType | 0x100) + LittleEndian(header.nDataLength) + LittleEndian(32) +
           LittleEndian(0xFF) + LittleEndian(0xFF00) + LittleEndian(0xFF0000) + LittleEndian(header.nAlphaMask) +
           LittleEndian(header.nTag) + LittleEndian(1) + strData;
}

// Level 0 red, the smaller levels blue: RGBA8888 8 x 8 with four levels (8, 4, 2, 1 pixels wide).
std::string RGBALevels()
{
    std::string strData;
    // The explicit length 4 matters: the pixel bytes contain zeros, and a plain literal would stop
    // at the first one.
    for (int i = 0; i < 64; ++i)
        strData += std::string("\xFF\x00\x00\xFF", 4);
    // 4 x 4, 2 x 2 and 1 x 1 make 21 pixels; with the 64 above that is 85 pixels, or 340 bytes,
    // the data length the headers state.
    for (int i = 0; i < 16 + 4 + 1; ++i)
        strData += std::string("\x00\x00\xFF\xFF", 4);
    return strData;
}

class SGTexturePVRGLTest : public SGGLTest
{
protected:
    void SetUp() override
    {
        SGGLTest::SetUp();
        m_dir = TestSupport::MakeTempDir("pvr");
    }
    void TearDown() override
    {
        // One test turns this on. Resetting it here also covers a test that an ASSERT ended early.
        SGTexture2D::PVRImagesHavePremultipliedAlpha(false);
        SGGLTest::TearDown();
    }

    std::string Write(const std::string& strName, const std::string& strBytes)
    {
        WriteBytes(m_dir / strName, strBytes);
        return (m_dir / strName).string();
    }

    // The reader after unpacking the bytes (no GL texture), released at the end of the test.
    static SGTexturePVR* Unpack(std::string& strBytes, bool bExpected)
    {
        // The levels point into strBytes, so the caller must keep that string alive and unchanged
        // while it reads them. The check is an EXPECT because gtest's ASSERT macros cannot be used
        // in a function that returns a value.
        SGTexturePVR* pPVR = new SGTexturePVR();
        pPVR->autorelease();
        EXPECT_EQ(bExpected, pPVR->unpackPVRData(reinterpret_cast<unsigned char*>(strBytes.data()),
                                                 static_cast<unsigned int>(strBytes.size())))
            << pPVR->getError();
        return pPVR;
    }

    std::filesystem::path m_dir;
};

TEST_F(SGTexturePVRGLTest, PlainLevelsHalveDownToOnePixel)
{
    std::string strFile = PVRFile({8, 8, 0x12, 340}, RGBALevels());
    SGTexturePVR* pPVR = Unpack(strFile, true);
    ASSERT_EQ(4u, pPVR->getNumberOfMipmaps());
    // Four bytes per pixel: 8 x 8 is 256, 4 x 4 is 64, 2 x 2 is 16 and 1 x 1 is 4.
    const unsigned int kLengths[] = {256, 64, 16, 4};
    unsigned int nOffset = 52;
    for (unsigned int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(kLengths[i], pPVR->getMipmap(i).len);
        // Compares addresses, not contents: each level must lie in the caller's buffer, directly
        // behind the one before.
        EXPECT_EQ(reinterpret_cast<unsigned char*>(strFile.data()) + nOffset, pPVR->getMipmap(i).address);
        nOffset += kLengths[i];
    }
    EXPECT_TRUE(pPVR->hasAlpha());
    EXPECT_EQ(kSGTexture2DPixelFormat_RGBA8888, pPVR->getFormat());
}

TEST_F(SGTexturePVRGLTest, CompressedLevelsCountAtLeastTwoByTwoBlocks)
{
    // A PVRTC block takes 8 bytes, and a level has at least 2 x 2 of them, so 32 bytes. At 4 bits
    // a block covers 4 x 4 pixels: 8 x 8 needs exactly 32 bytes, and the three smaller levels are
    // rounded up to 32, 128 in all.
    std::string strFour = PVRFile({8, 8, 0x19, 128}, std::string(128, '\x55'));
    SGTexturePVR* pFour = Unpack(strFour, true);
    ASSERT_EQ(4u, pFour->getNumberOfMipmaps());
    for (unsigned int i = 0; i < 4; ++i)
        EXPECT_EQ(32u, pFour->getMipmap(i).len);
    EXPECT_EQ(kSGTexture2DPixelFormat_PVRTC4, pFour->getFormat());
    // At 2 bits a block covers 8 x 4 pixels. 32 x 8 is 4 x 2 blocks, 64 bytes; 16 x 4 would be 2 x
    // 1 blocks and is rounded up to 2 x 2, 32 bytes.
    std::string strTwo = PVRFile({32, 8, 0x18, 64 + 32}, std::string(96, '\x55'));
    SGTexturePVR* pTwo = Unpack(strTwo, true);
    ASSERT_EQ(2u, pTwo->getNumberOfMipmaps());
    EXPECT_EQ(64u, pTwo->getMipmap(0).len);
    EXPECT_EQ(32u, pTwo->getMipmap(1).len);
}

TEST_F(SGTexturePVRGLTest, TextureTakesEveryLevelAndTheFileSettings)
{
    SGTexture2D::PVRImagesHavePremultipliedAlpha(true);
    SGTexture2D* pTexture = new SGTexture2D();
    ASSERT_TRUE(pTexture->initWithPVRFile(Write("levels.pvr", PVRFile({8, 8, 0x12, 340}, RGBALevels())).c_str()));
    pTexture->autorelease();
    EXPECT_EQ(8u, pTexture->getPixelsWide());
    EXPECT_EQ(8u, pTexture->getPixelsHigh());
    EXPECT_FLOAT_EQ(1.0f, pTexture->getMaxS());
    EXPECT_TRUE(pTexture->hasMipmaps());
    EXPECT_TRUE(pTexture->hasPremultipliedAlpha());
    EXPECT_EQ(kSGTexture2DPixelFormat_RGBA8888, pTexture->getPixelFormat());
    // Magnified, level 0 shows; drawn at one pixel the mipmapped filter picks the last level.
    pTexture->drawInRect(SGRect(-1, -1, 2, 2));
    EXPECT_TRUE(ColorNear(PixelAt(32, 32), {255, 0, 0, 255}, 0));
    glClear(GL_COLOR_BUFFER_BIT);
    // Clip space is 2 units across, so this rectangle covers one pixel, starting at the centre.
    // Shrinking 8 texels to 1 pixel selects level log2(8) = 3, the 1 x 1 blue one.
    pTexture->drawInRect(SGRect(0, 0, 2.0f / kGLTestWidth, 2.0f / kGLTestHeight));
    EXPECT_TRUE(ColorNear(PixelAt(32, 32), {0, 0, 255, 255}, 0));
}

TEST_F(SGTexturePVRGLTest, EveryPlainPixelTypeUploads)
{
    struct PlainCase
    {
        uint32_t nType;
        unsigned int nBytesPerPixel;
        SGTexture2DPixelFormat eFormat;
    };
    // Rows of 3 pixels take 3, 6 or 9 bytes, none a multiple of GL's default unpack alignment of
    // 4.
    const PlainCase kPlain[] = {{0x10, 2, kSGTexture2DPixelFormat_RGBA4444}, {0x11, 2, kSGTexture2DPixelFormat_RGB5A1},
                                {0x13, 2, kSGTexture2DPixelFormat_RGB565},   {0x15, 3, kSGTexture2DPixelFormat_RGB888},
                                {0x1B, 1, kSGTexture2DPixelFormat_A8},       {0x16, 1, kSGTexture2DPixelFormat_I8},
                                {0x17, 2, kSGTexture2DPixelFormat_AI88}};
    for (const PlainCase& c : kPlain)
    {
        SCOPED_TRACE(c.nType);
        // 3 x 3 pixels, one level: rows of odd lengths upload without padding.
        const uint32_t nLength = 9 * c.nBytesPerPixel;
        SGTexture2D* pTexture = new SGTexture2D();
        ASSERT_TRUE(pTexture->initWithPVRFile(
            Write("plain.pvr", PVRFile({3, 3, c.nType, nLength}, std::string(nLength, '\xFF'))).c_str()));
        EXPECT_EQ(c.eFormat, pTexture->getPixelFormat());
        EXPECT_FALSE(pTexture->hasMipmaps());
        pTexture->release();
    }
}

TEST_F(SGTexturePVRGLTest, CompressedAndEmptyRoads)
{
    const std::string strFile = PVRFile({8, 8, 0x12, 340}, RGBALevels());
    // The upper-case ending checks that loading does not depend on a lower-case one.
    const std::filesystem::path gzPath = m_dir / "levels.PVR.GZ";
    gzFile file = gzopen(gzPath.c_str(), "wb");
    gzwrite(file, strFile.data(), static_cast<unsigned>(strFile.size()));
    gzclose(file);
    // compressBound gives the worst case; compress then stores the real size in nCompressed, and
    // the resize cuts off the unused tail.
    uLongf nCompressed = compressBound(strFile.size());
    std::string strDeflated(nCompressed, '\0');
    compress(reinterpret_cast<Bytef*>(strDeflated.data()), &nCompressed, reinterpret_cast<const Bytef*>(strFile.data()),
             strFile.size());
    strDeflated.resize(nCompressed);
    // The last four header bytes hold the unpacked size, high byte first, unlike the PVR header:
    // 392 is 0x188, giving 00 00 01 88. Only the low 16 bits are written, enough below 65536.
    const std::string strSGZ =
        std::string("SGZ!\0\0\0\x02\0\0\0\0", 12) +
        std::string{0, 0, static_cast<char>(strFile.size() >> 8), static_cast<char>(strFile.size() & 0xFF)} +
        strDeflated;
    for (const std::string& strPath : {gzPath.string(), Write("levels.pvr.sgz", strSGZ)})
    {
        SCOPED_TRACE(strPath);
        SGTexture2D* pTexture = new SGTexture2D();
        ASSERT_TRUE(pTexture->initWithPVRFile(strPath.c_str()));
        EXPECT_EQ(8u, pTexture->getPixelsWide());
        EXPECT_TRUE(pTexture->hasMipmaps());
        pTexture->release();
    }
    // No data at all is a file without levels: nothing is uploaded.
    SGTexture2D* pEmpty = new SGTexture2D();
    ASSERT_TRUE(pEmpty->initWithPVRFile(Write("empty.pvr", PVRFile({8, 8, 0x12, 0}, "")).c_str()));
    EXPECT_EQ(0u, pEmpty->getName());
    EXPECT_FALSE(pEmpty->hasMipmaps());
    pEmpty->release();
}

struct BadPVRCase
{
    // Becomes the suffix of the test name, so gtest allows only letters, digits and underscores,
    // and it must be unique.
    const char* name;
    std::string strBytes;
    const char* szReason;
};

class SGTexturePVRRefusalGLTest : public SGTexturePVRGLTest, public ::testing::WithParamInterface<BadPVRCase>
{
};

TEST_P(SGTexturePVRRefusalGLTest, RefusedWithTheReasonAndTheTextureUntouched)
{
    const std::string strPath = Write("bad.pvr", GetParam().strBytes);
    SGLogCapture capture;
    SGTexture2D* pTexture = new SGTexture2D();
    EXPECT_FALSE(pTexture->initWithPVRFile(strPath.c_str()));
    EXPECT_EQ(0u, pTexture->getName());
    EXPECT_EQ(0u, pTexture->getPixelsWide());
    pTexture->release();
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ("SG2D: SGTexturePVR::initWithContentsOfFile(): refused " + strPath + ": " + GetParam().szReason,
              capture.Lines().back());
}

// LevelCutShort: level 0 takes 256 of the 300 bytes and leaves 44 for a level of 64.
// SeventeenLevels: a 1 x 1 level stays 1 x 1 at 4 bytes, so 68 bytes hold 17. The two extension
// rows hold only while the GL used for the tests lacks both extensions.
const BadPVRCase kBadPVRs[] = {
    {"Short", std::string(40, 'x'), "shorter than the PVR header"},
    {"WrongTag", PVRFile({8, 8, 0x12, 340, 0xFF, 0x21525651}, RGBALevels()), "not a PVR version 2 file"},
    {"UnknownType", PVRFile({8, 8, 0x14, 340}, RGBALevels()), "unknown pixel type 0x14"},
    {"BGRAWithoutTheExtension", PVRFile({8, 8, 0x1A, 340}, RGBALevels()),
     "BGRA8888 textures need the GL extension GL_IMG_texture_format_BGRA888, which this GL lacks"},
    {"PVRTCWithoutTheExtension", PVRFile({8, 8, 0x19, 32}, std::string(32, 'x')),
     "PVRTC textures need the GL extension GL_IMG_texture_compression_pvrtc, which this GL lacks"},
    {"DataPastTheFile", PVRFile({8, 8, 0x12, 340}, RGBALevels().substr(0, 300)),
     "the header claims 340 bytes of data, the file holds 300"},
    {"LevelCutShort", PVRFile({8, 8, 0x12, 300}, RGBALevels().substr(0, 300)), "level 1 needs 64 bytes, 44 are left"},
    {"SeventeenLevels", PVRFile({1, 1, 0x12, 17 * 4}, std::string(17 * 4, 'x')), "more than 16 mipmap levels"},
    {"ZeroWidth", PVRFile({0, 8, 0x12, 4}, std::string(4, 'x')), "bad size 0 x 8"},
};

INSTANTIATE_TEST_SUITE_P(Files, SGTexturePVRRefusalGLTest, ::testing::ValuesIn(kBadPVRs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGTexturePVRGLTest, MissingFileShowsTheReadFailure)
{
    // Clears what earlier tests recorded, so the count below is this load's alone.
    SGTakeRecordedMessageBoxes();
    SGTexture2D* pTexture = new SGTexture2D();
    EXPECT_FALSE(pTexture->initWithPVRFile((m_dir / "none.pvr").c_str()));
    pTexture->release();
    EXPECT_EQ(1u, SGTakeRecordedMessageBoxes().size());
}
} // namespace
