/*
 * Takes the layout sources in the bench directory through the whole chain: each is compiled,
 * compared with the file the build produced, dumped to text and compiled again, then read into a
 * node tree. The fixture points the file utilities at the bundle and its hd/ resources before the
 * test and undoes this afterwards. A read has to leave both the log and the message boxes empty.
 */
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/extensions/SGBReader/SGBReaderTestSupport.h"
#include "tests/sg2d/SGGLTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/sgbc/SGBCompiler.h"

using namespace sg2d;
using namespace sg2d::extension;
using namespace sgb_test;

namespace
{
std::string ReadAll(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are, since they are compared with compiled output. A
    // file that can't be opened gives an empty string, so a missing shipped layout shows up as a
    // byte mismatch.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SGBShippedLayoutsGLTest : public sg2d_test::SGGLTest
{
protected:
    void SetUp() override
    {
        SGGLTest::SetUp();
        SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
        SGFileUtils::sharedFileUtils()->setResourceDirectory("hd/");
    }
    void TearDown() override
    {
        // Dropped before the base class tears down, so that frames cached here do not reach the
        // next test.
        SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        SGFileUtils::sharedFileUtils()->setResourceDirectory("");
        SGFileUtils::setBundlePath("");
        SGGLTest::TearDown();
    }
};

TEST_F(SGBShippedLayoutsGLTest, EveryShippedLayoutCompilesRoundTripsAndReadsCleanly)
{
    const std::filesystem::path root = TestSupport::SourceDir();
    sgbc::SGBCompileContext context;
    context.strLayoutsDir = (root / "bench/extensions/layouts").string();
    context.strSheetsDir = (root / "art/sheets").string();
    int nLayouts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "bench/extensions/layouts"))
    {
        if (entry.path().extension() != ".sgbt")
            continue;
        ++nLayouts;
        const std::string strName = entry.path().stem().string();
        sgbc::SGBCompiler::Result result = sgbc::SGBCompiler::compile(ReadAll(entry.path()), strName, context);
        ASSERT_TRUE(result.bOk) << (result.errors.empty() ? strName : result.errors[0]);
        EXPECT_TRUE(result.warnings.empty()) << strName;

        // The build makes what the compiler makes, and the dump compiles back to the same bytes.
        const std::string strShipped =
            ReadAll(TestSupport::BundleDir().parent_path() / "bench_layouts" / (strName + ".sgbi"));
        EXPECT_EQ(std::string(result.bytes.begin(), result.bytes.end()), strShipped) << strName;
        std::string strText;
        std::string strError;
        ASSERT_TRUE(sgbc::SGBCompiler::dump(result.bytes, strText, strError)) << strError;
        EXPECT_EQ(result.bytes, sgbc::SGBCompiler::compile(strText, strName, context).bytes) << strName;

        SGNodeLoaderLibrary* pLibrary = SGNodeLoaderLibrary::newDefaultSGNodeLoaderLibrary();
        SGBReader* pReader = new SGBReader(pLibrary, nullptr, nullptr, nullptr);
        // Made anew for each layout, after compiling, so that only lines logged by this read
        // count.
        sg2d_test::SGLogCapture log;
        SGNode* pRoot = pReader->readNodeGraphFromData(DataOf(result.bytes), nullptr, SGSize(960, 640));
        pReader->release();
        pLibrary->release();
        EXPECT_NE(nullptr, pRoot) << strName;
        EXPECT_EQ(std::vector<std::string>{}, log.Lines()) << strName;
        EXPECT_TRUE(SGTakeRecordedMessageBoxes().empty()) << strName;
    }
    // A directory without .sgbt files would otherwise pass with nothing tested.
    EXPECT_GT(nLayouts, 0);
}
} // namespace
