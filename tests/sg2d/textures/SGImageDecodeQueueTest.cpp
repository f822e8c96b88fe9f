#include "sg2d/textures/SGImageDecodeQueue.h"

#include "sg2d/platform/SGImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/sg2d/ImageFixtures.h"
#include "tests/sg2d/SGTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// The pixels of the bytes as the main thread decodes them; empty when they are refused.
std::vector<unsigned char> DecodedHere(const std::string& strBytes)
{
    SGImage image;
    SGLogCapture quiet;
    if (!image.initWithImageData(strBytes.data(), static_cast<int>(strBytes.size())))
        return {};
    return std::vector<unsigned char>(image.getData(), image.getData() + image.getDataLen());
}

std::vector<unsigned char> PixelsOf(SGImage* pImage)
{
    return std::vector<unsigned char>(pImage->getData(), pImage->getData() + pImage->getDataLen());
}

struct Case
{
    const char* name;
    std::string strBytes;
    bool bWritten;
};

std::string Truncated(std::string strBytes)
{
    strBytes.resize(strBytes.size() / 2);
    return strBytes;
}

const Case kCases[] = {
    {"PNGWithAlpha", EncodePNG(Solid(7, 3, 200, 40, 10, 128), true), true},
    {"OpaquePNG", EncodePNG(Solid(5, 5, 1, 2, 3, 255), false), true},
    {"JPEG", EncodeJPEG(Solid(9, 4, 0, 90, 200, 255)), true},
    {"NotAnImage", "not an image", true},
    {"CutPNG", Truncated(EncodePNG(Solid(64, 64, 9, 9, 9, 255), false)), true},
    {"EmptyFile", "", true},
    {"MissingFile", "", false},
};

class SGImageDecodeQueueTest : public testing::TestWithParam<Case>
{
protected:
    void SetUp() override { m_folder = TestSupport::MakeTempDir("decode"); }

    std::string Write(const std::string& strName, const std::string& strBytes)
    {
        WriteBytes(m_folder / strName, strBytes);
        return (m_folder / strName).string();
    }

    std::filesystem::path m_folder;
};

// What a worker decodes is what the main thread would have decoded; what it cannot decode comes back as nothing,
// without a word: the caller's own load reports it. Asked for at once or once the worker is done, alike.
TEST_P(SGImageDecodeQueueTest, HandsOverTheImageTheMainThreadWouldDecode)
{
    const Case& c = GetParam();
    const std::string strPath = c.bWritten ? Write("image.png", c.strBytes) : (m_folder / "image.png").string();
    const std::vector<unsigned char> expected = DecodedHere(c.strBytes);
    for (bool bWaitForTheWorker : {false, true})
    {
        SCOPED_TRACE(bWaitForTheWorker ? "after the worker" : "at once");
        SGLogCapture capture;
        SGImageDecodeQueue queue(2);
        queue.add(strPath);
        queue.add(strPath);
        EXPECT_EQ(1u, queue.getCount());
        if (bWaitForTheWorker)
            queue.waitUntilIdle();
        SGImage* pImage = queue.take(strPath);
        if (expected.empty())
            EXPECT_EQ(nullptr, pImage);
        else
        {
            ASSERT_NE(nullptr, pImage);
            EXPECT_EQ(expected, PixelsOf(pImage));
            EXPECT_EQ(1u, pImage->retainCount());
            pImage->release();
        }
        EXPECT_EQ(nullptr, queue.take(strPath));
        EXPECT_EQ(0u, queue.getCount());
        EXPECT_TRUE(capture.Lines().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SGImageDecodeQueueTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The file is decoded by the worker, not when it is taken: the bytes on disk by then do not matter.
TEST_F(SGImageDecodeQueueTest, AFileDecodedAheadIsNotReadAgain)
{
    const std::string strPath = Write("sheet.png", EncodePNG(Solid(4, 2, 10, 20, 30, 255), false));
    SGImageDecodeQueue queue(1);
    queue.add(strPath);
    queue.waitUntilIdle();
    std::filesystem::remove(strPath);
    SGImage* pImage = queue.take(strPath);
    ASSERT_NE(nullptr, pImage);
    EXPECT_EQ(4, pImage->getWidth());
    EXPECT_EQ(10, pImage->getData()[0]);
    pImage->release();
    EXPECT_EQ(nullptr, queue.take("never added"));
}

// Many files on a few workers, taken in the order they were queued while the workers still run: each image is its
// own file's (each file is one colour), and none is lost or handed over twice.
TEST_F(SGImageDecodeQueueTest, ManyFilesTakenInTheirOrderWhileTheWorkersRun)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 24; ++i)
        paths.push_back(Write("f" + std::to_string(i) + ".png",
                              EncodePNG(Solid(40 + i, 30, static_cast<uint8_t>(i * 10), 0, 0, 255), false)));
    SGImageDecodeQueue queue(3);
    for (const std::string& strPath : paths)
        queue.add(strPath);
    for (int i = 0; i < 24; ++i)
    {
        SGImage* pImage = queue.take(paths[static_cast<size_t>(i)]);
        ASSERT_NE(nullptr, pImage) << i;
        EXPECT_EQ(40 + i, pImage->getWidth());
        EXPECT_EQ(i * 10, pImage->getData()[0]);
        pImage->release();
    }
    EXPECT_EQ(0u, queue.getCount());
}

// Files dropped before, while or after they are decoded, and files never taken, are let go (the leak checker
// holds the images); a file dropped is decoded again when it is queued again.
TEST_F(SGImageDecodeQueueTest, DroppedAndUntakenFilesAreLetGo)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 8; ++i)
        paths.push_back(Write("d" + std::to_string(i) + ".png", EncodePNG(Solid(300, 300, 1, 1, 1, 255), false)));
    {
        SGImageDecodeQueue queue(2);
        for (const std::string& strPath : paths)
            queue.add(strPath);
        for (size_t i = 0; i < paths.size(); i += 2)
            queue.drop(paths[i]);
        EXPECT_EQ(4u, queue.getCount());
        EXPECT_EQ(nullptr, queue.take(paths[0]));
        queue.waitUntilIdle();
        queue.drop(paths[1]);
        EXPECT_EQ(3u, queue.getCount());
        Write("d1.png", EncodePNG(Solid(2, 2, 77, 1, 1, 255), false));
        queue.add(paths[1]);
        SGImage* pImage = queue.take(paths[1]);
        ASSERT_NE(nullptr, pImage);
        EXPECT_EQ(77, pImage->getData()[0]);
        pImage->release();
        queue.drop("never added");
    }
    SGImageDecodeQueue unused(4);
}
} // namespace

namespace
{
// The red of each file's pixels: which bytes of the file a decoding read.
std::vector<int> RedsTaken(SGImageDecodeQueue& queue, const std::vector<std::string>& paths)
{
    std::vector<int> reds;
    for (const std::string& strPath : paths)
    {
        SGImage* pImage = queue.take(strPath);
        reds.push_back(pImage ? pImage->getData()[0] : -1);
        if (pImage)
            pImage->release();
    }
    return reds;
}

// Only the number held ahead is decoded ahead: the files after them are decoded once the main thread has taken
// the files before them (their bytes on disk by then are the ones decoded), never all at once. A file that gave
// nothing holds no place.
TEST_F(SGImageDecodeQueueTest, OnlyTheNumberHeldAheadIsDecodedAhead)
{
    std::vector<std::string> paths;
    const auto writeAll = [&](uint8_t red)
    {
        paths.clear();
        for (const char* szName : {"a.png", "b.png", "c.png", "d.png"})
            paths.push_back(Write(szName, EncodePNG(Solid(3, 2, red, 0, 0, 255), false)));
    };
    writeAll(10);
    SGImageDecodeQueue queue(4, 2);
    for (const std::string& strPath : paths)
        queue.add(strPath);
    queue.waitUntilIdle();
    writeAll(20);
    EXPECT_EQ((std::vector<int>{10, 10}), RedsTaken(queue, {paths[0], paths[1]}));
    queue.waitUntilIdle();
    writeAll(30);
    EXPECT_EQ((std::vector<int>{20, 20}), RedsTaken(queue, {paths[2], paths[3]}));
    EXPECT_EQ(0u, queue.getCount());

    const std::string strBroken = Write("broken.png", "not an image");
    SGImageDecodeQueue single(2, 1);
    single.add(strBroken);
    single.add(paths[0]);
    single.add(paths[1]);
    single.waitUntilIdle();
    writeAll(40);
    EXPECT_EQ((std::vector<int>{-1, 30, 40}), RedsTaken(single, {strBroken, paths[0], paths[1]}));
}

// Requests are decoded whatever is held ahead, each collected by its own ticket once it is decoded; the same file
// asked for twice is decoded twice; a file that cannot be read or decoded is collected as nothing, silently.
TEST_F(SGImageDecodeQueueTest, RequestsAreCollectedByTicketBesideTheFilesDecodedAhead)
{
    const std::string strAhead = Write("ahead.png", EncodePNG(Solid(2, 2, 1, 0, 0, 255), false));
    const std::string strAsked = Write("asked.png", EncodePNG(Solid(5, 1, 2, 0, 0, 255), false));
    SGLogCapture capture;
    SGImageDecodeQueue queue(2, 1);
    queue.add(strAhead);
    const uint64_t nFirst = queue.request(strAsked);
    const uint64_t nSecond = queue.request(strAsked);
    const uint64_t nMissing = queue.request((m_folder / "missing.png").string());
    EXPECT_NE(nFirst, nSecond);
    EXPECT_EQ(4u, queue.getCount());
    queue.waitUntilIdle();
    std::filesystem::remove(strAsked);
    for (const uint64_t nTicket : {nSecond, nFirst})
    {
        SGImage* pImage = nullptr;
        ASSERT_TRUE(queue.collect(nTicket, pImage));
        ASSERT_NE(nullptr, pImage);
        EXPECT_EQ(5, pImage->getWidth());
        EXPECT_EQ(1u, pImage->retainCount());
        pImage->release();
    }
    for (const uint64_t nTicket : {nMissing, nFirst, uint64_t{0}, uint64_t{999}})
    {
        SGImage sentinel;
        SGImage* pImage = &sentinel;
        EXPECT_TRUE(queue.collect(nTicket, pImage));
        EXPECT_EQ(nullptr, pImage);
    }
    EXPECT_EQ(1u, queue.getCount());
    EXPECT_EQ(nullptr, queue.take(strAsked));
    SGImage* pAhead = queue.take(strAhead);
    ASSERT_NE(nullptr, pAhead);
    pAhead->release();
    EXPECT_TRUE(capture.Lines().empty());
}
} // namespace
