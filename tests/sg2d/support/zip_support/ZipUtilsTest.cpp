/*
 * Checks inflation of gzip files and SGZ containers, both good and damaged. Helpers build the
 * input in memory, the fixture writes it to a temporary directory, and ZipUtils reads it back by
 * path. On success the length and bytes must match and the caller frees the buffer. On failure the
 * result is -1, the output pointer is null and the log names the reason.
 */
#include "sg2d/support/zip_support/ZipUtils.h"

#include "sg2d/platform/SGCommon.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/sg2d/SGTestFiles.h"
#include "tests/sg2d/SGTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// The i / 251 term keeps the bytes from repeating every 256: index 0 gives 0 but index 256 gives
// 1. Data copied to the wrong offset therefore shows up in the comparison.
std::string Pattern(size_t nLength)
{
    std::string strData(nLength, '\0');
    for (size_t i = 0; i < nLength; ++i)
        strData[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return strData;
}

std::string Deflate(const std::string& strData)
{
    // compressBound gives the largest size possible; compress then overwrites nLength with the
    // size used, to which the string is cut.
    uLongf nLength = compressBound(strData.size());
    std::string strOut(nLength, '\0');
    compress(reinterpret_cast<Bytef*>(strOut.data()), &nLength, reinterpret_cast<const Bytef*>(strData.data()),
             strData.size());
    strOut.resize(nLength);
    return strOut;
}

// Most significant byte first: 1000 in 4 bytes becomes 00 00 03 E8.
std::string BigEndian(unsigned long nValue, int nBytes)
{
    std::string strBytes;
    for (int i = nBytes - 1; i >= 0; --i)
        strBytes += static_cast<char>((nValue >> (8 * i)) & 0xFF);
    return strBytes;
}

// Builds a 16-byte header (signature 4, type 2, version 2, zeros 4, length 4) followed by the zlib
// stream. The length is a separate argument so that a test can state one that differs from the
// data.
std::string SGZ(const std::string& strData, unsigned nType, unsigned nVersion, unsigned long nLength)
{
    return "SGZ!" + BigEndian(nType, 2) + BigEndian(nVersion, 2) + BigEndian(0, 4) + BigEndian(nLength, 4) +
           Deflate(strData);
}

class ZipUtilsTest : public SGEngineTest
{
protected:
    void SetUp() override
    {
        SGEngineTest::SetUp();
        m_dir = TestSupport::MakeTempDir("zip");
    }

    std::filesystem::path WriteGZip(const std::string& strName, const std::string& strData)
    {
        const std::filesystem::path path = m_dir / strName;
        gzFile file = gzopen(path.c_str(), "wb");
        gzwrite(file, strData.data(), static_cast<unsigned>(strData.size()));
        gzclose(file);
        return path;
    }

    // Inflates and compares, freeing the output.
    static void ExpectInflated(const std::string& strExpected, int nLength, unsigned char* pOut)
    {
        ASSERT_EQ(static_cast<int>(strExpected.size()), nLength);
        // Holds for empty data too: a length of 0 still comes with a buffer to free.
        ASSERT_NE(nullptr, pOut);
        EXPECT_EQ(strExpected, std::string(reinterpret_cast<char*>(pOut), strExpected.size()));
        std::free(pOut);
    }

    std::filesystem::path m_dir;
};

TEST_F(ZipUtilsTest, GZipFilesOfEverySizeAroundTheFirstChunk)
{
    // Covers empty, small, exactly 512 KiB, somewhat more, and one byte over three times that, so
    // that output growing more than once is checked as well.
    for (size_t nLength : {size_t(0), size_t(100), size_t(0x80000), size_t(600 * 1024), size_t(0x80000 * 3 + 1)})
    {
        SCOPED_TRACE(nLength);
        const std::string strData = Pattern(nLength);
        unsigned char* pOut = nullptr;
        const int nInflated = ZipUtils::sgInflateGZipFile(WriteGZip("f.gz", strData).c_str(), &pOut);
        ExpectInflated(strData, nInflated, pOut);
    }
}

TEST_F(ZipUtilsTest, BrokenOrMissingGZipFilesFail)
{
    const std::filesystem::path path = WriteGZip("whole.gz", Pattern(5000));
    const std::string strBytes = ReadBytes(path);
    // Half the file lacks the end of the stream and the gzip trailer.
    WriteBytes(m_dir / "cut.gz", strBytes.substr(0, strBytes.size() / 2));
    std::string strDamaged = strBytes;
    strDamaged[strDamaged.size() / 2] ^= 0x55;
    strDamaged[strDamaged.size() / 2 + 1] ^= 0x55;
    WriteBytes(m_dir / "damaged.gz", strDamaged);
    for (const char* szName : {"cut.gz", "damaged.gz", "missing.gz"})
    {
        SCOPED_TRACE(szName);
        SGLogCapture capture;
        // Starts as a non-null dummy, so the null check below proves that the call itself resets
        // the pointer on failure.
        unsigned char* pOut = reinterpret_cast<unsigned char*>(1);
        const std::string strPath = (m_dir / szName).string();
        EXPECT_EQ(-1, ZipUtils::sgInflateGZipFile(strPath.c_str(), &pOut));
        EXPECT_EQ(nullptr, pOut);
        ASSERT_EQ(1u, capture.Lines().size());
        const std::string strVerb = std::string(szName) == "missing.gz" ? "cannot open " : "cannot inflate ";
        EXPECT_EQ("SG2D: ZipUtils::sgInflateGZipFile(): " + strVerb + strPath, capture.Lines()[0]);
    }
}

TEST_F(ZipUtilsTest, SGZContainerOfVersionTwoInflates)
{
    const std::string strData = Pattern(10000);
    WriteBytes(m_dir / "ok.sgz", SGZ(strData, 0, 2, strData.size()));
    unsigned char* pOut = nullptr;
    const int nInflated = ZipUtils::sgInflateSGZFile((m_dir / "ok.sgz").c_str(), &pOut);
    ExpectInflated(strData, nInflated, pOut);
}

struct BadSGZCase
{
    const char* name;
    std::string strContent;
    const char* szReason;
};

// Uses WithParamInterface because the fixture already derives from testing::Test; TestWithParam
// would bring in that base a second time.
class ZipUtilsSGZRefusalTest : public ZipUtilsTest, public ::testing::WithParamInterface<BadSGZCase>
{
};

TEST_P(ZipUtilsSGZRefusalTest, RefusedWithTheReason)
{
    const std::filesystem::path path = m_dir / "bad.sgz";
    WriteBytes(path, GetParam().strContent);
    SGLogCapture capture;
    unsigned char* pOut = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(-1, ZipUtils::sgInflateSGZFile(path.c_str(), &pOut));
    EXPECT_EQ(nullptr, pOut);
    ASSERT_FALSE(capture.Lines().empty());
    // Just the last line is compared, so other messages may come before the refusal.
    EXPECT_EQ("SG2D: ZipUtils::sgInflateSGZFile(): refused " + path.string() + ": " + GetParam().szReason,
              capture.Lines().back());
}

// Has to stay above kBadSGZ: globals in one source file are initialized from top to bottom, and
// the table reads this string.
const std::string kSample = Pattern(1000);

// Each entry spoils one thing, so the reason tells which check refused it. The two lengths next to
// 1000 show that the inflated size must match exactly, while 0xFFFFFFF0 is refused with a reason
// of its own. NotZlib keeps the 16 header bytes and replaces the stream.
const BadSGZCase kBadSGZ[] = {
    {"Empty", "", "missing or empty"},
    {"ShorterThanHeader", "SGZ!\0\0", "shorter than the header"},
    {"WrongSignature", "SGY!" + SGZ(kSample, 0, 1, 1000).substr(4), "not a SGZ container"},
    {"VersionThree", SGZ(kSample, 0, 3, 1000), "unknown version"},
    {"CompressionOne", SGZ(kSample, 1, 1, 1000), "unknown compression type"},
    {"LengthTooSmall", SGZ(kSample, 0, 1, 999), "the data does not inflate to the length in the header"},
    {"LengthTooLarge", SGZ(kSample, 0, 1, 1001), "the data does not inflate to the length in the header"},
    {"ImpossibleLength", SGZ(kSample, 0, 1, 0xFFFFFFF0ul), "the uncompressed length cannot be true"},
    {"NotZlib", SGZ(kSample, 0, 1, 1000).substr(0, 16) + std::string(40, 'x'),
     "the data does not inflate to the length in the header"},
};

INSTANTIATE_TEST_SUITE_P(Containers, ZipUtilsSGZRefusalTest, ::testing::ValuesIn(kBadSGZ),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
