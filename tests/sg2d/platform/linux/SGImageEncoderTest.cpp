/*
 * Writes a small PNG through the encoder over each kind of thing that can already stand at its
 * path, and checks both the result and what is left on disk. Each row of the table gives one
 * starting state and open mode. A refused write must report why and leave the file, the link and
 * the link's target untouched.
 */
#include "sg2d/platform/linux/SGImageEncoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"

namespace
{
using sg2d::SGImageEncoder;

// A file that can't be opened reads as an empty string, so a missing file and an empty one look
// alike here.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// What stands at the path before the write.
enum class EBefore
{
    kNothing,
    kFile,
    kLinkToAFile,
    kDanglingLink,
};

struct SOpenCase
{
    const char* name;
    EBefore eBefore;
    SGImageEncoder::EOpen eOpen;
    bool bWritten;
};

const SOpenCase kOpenCases[] = {
    {"NewFileMadeNew", EBefore::kNothing, SGImageEncoder::EOpen::kCreateNew, true},
    {"PresentFileIsAnErrorWhenMadeNew", EBefore::kFile, SGImageEncoder::EOpen::kCreateNew, false},
    {"LinkIsNeverWrittenThroughWhenMadeNew", EBefore::kLinkToAFile, SGImageEncoder::EOpen::kCreateNew, false},
    {"DanglingLinkMakesNoFileWhenMadeNew", EBefore::kDanglingLink, SGImageEncoder::EOpen::kCreateNew, false},
    {"PresentFileReplaced", EBefore::kFile, SGImageEncoder::EOpen::kReplace, true},
};

class SGImageEncoderOpenTest : public testing::TestWithParam<SOpenCase>
{
};

TEST_P(SGImageEncoderOpenTest, WritesOnlyWhereTheModeAllows)
{
    const SOpenCase& c = GetParam();
    const std::filesystem::path dir = TestSupport::MakeTempDir("encoder");
    const std::filesystem::path path = dir / "frame-1.png";
    const std::filesystem::path target = dir / "target.txt";
    if (c.eBefore == EBefore::kFile)
        std::ofstream(path) << "before";
    if (c.eBefore == EBefore::kLinkToAFile)
        std::ofstream(target) << "before";
    // A symlink can be made without its target existing; the dangling case relies on target.txt
    // not having been written above.
    if (c.eBefore == EBefore::kLinkToAFile || c.eBefore == EBefore::kDanglingLink)
        std::filesystem::create_symlink(target, path);
    const unsigned char pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
    std::string strError;
    EXPECT_EQ(SGImageEncoder::writePNG(path.string(), pixels, 2, 2, true, strError, c.eOpen), c.bWritten);
    if (c.bWritten)
    {
        EXPECT_EQ(strError, "");
        // A PNG starts with one non-text byte followed by the letters PNG, hence the offset of 1.
        EXPECT_EQ(ReadAll(path).substr(1, 3), "PNG");
        return;
    }
    EXPECT_EQ(strError, "File exists");
    // What stood there stays as it was.
    EXPECT_EQ(std::filesystem::is_symlink(path), c.eBefore != EBefore::kFile);
    EXPECT_EQ(ReadAll(c.eBefore == EBefore::kFile ? path : target),
              c.eBefore == EBefore::kDanglingLink ? "" : "before");
    // The read above gives "" for a missing target as for an empty one, so this check shows that
    // no file was created through the dangling link.
    EXPECT_EQ(std::filesystem::exists(target), c.eBefore == EBefore::kLinkToAFile);
}

INSTANTIATE_TEST_SUITE_P(Cases, SGImageEncoderOpenTest, testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
