/*
 * Checks the texture cache through files written to a temporary bundle: loading at once, decoding
 * ahead of use and loading asynchronously with a callback. Files are often overwritten after a
 * step, so the size of the resulting texture, or the lack of a log line, tells when the file was
 * read. Asynchronous requests are decoded first, then turned into textures and called back as
 * frames are stepped by hand. Retain counts show who holds the cache, the textures and the targets
 * at each stage.
 */
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/sg2d/ImageFixtures.h"
#include "tests/sg2d/SGGLTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// Records every callback: the frame it came in and the texture (null for a failed load).
class Requester : public SGObject
{
public:
    // Keeps the pointer without retaining it, so it is good only while the cache holds the
    // texture. Both vectors grow together: entry i of each belongs to the same callback.
    void loaded(SGObject* pTexture)
    {
        textures.push_back(static_cast<SGTexture2D*>(pTexture));
        frames.push_back(*pFrame);
    }

    // Must point to the frame counter before the first callback, which reads through it; SetUp()
    // sees to that.
    int* pFrame = nullptr;
    std::vector<SGTexture2D*> textures;
    std::vector<int> frames;
};

class SGTextureCacheGLTest : public SGGLTest
{
protected:
    // Each test starts with a bundle directory of its own, so no file from another test can be
    // found by name.
    void SetUp() override
    {
        SGGLTest::SetUp();
        m_bundle = UseNewTempBundle();
        m_requester.pFrame = &m_nFrame;
    }
    void TearDown() override
    {
        SGFileUtils::setBundlePath("");
        SGGLTest::TearDown();
    }

    SGTextureCache* cache() { return SGTextureCache::sharedTextureCache(); }

    // Always 4 x 2 pixels; tests that replace a file use another width to tell the two versions
    // apart.
    void WritePNG(const std::string& strName, uint8_t r)
    {
        WriteBytes(m_bundle / strName, EncodePNG(Solid(4, 2, r, 0, 0, 255), true));
    }

    void Request(const char* szName)
    {
        cache()->addImageAsync(szName, &m_requester, SG_CALLFUNCO_SELECTOR(Requester::loaded));
    }

    // One frame of the engine: the scheduler's step and the end-of-frame drain.
    void Frame()
    {
        // Counted before the update, so callbacks in the first frame record 1. Draining the pool
        // afterwards lets go of autoreleased references, without which the retain counts checked
        // later would be higher.
        ++m_nFrame;
        scheduler()->update(1.0f / 60);
        drainPool();
    }

    std::filesystem::path m_bundle;
    // A plain member, not made with new: every retain on it must be matched by one release, as a
    // count reaching zero would delete memory that is not its own.
    Requester m_requester;
    int m_nFrame = 0;
};

TEST_F(SGTextureCacheGLTest, EachFileIsDecodedOnce)
{
    WritePNG("common/a.PNG", 10);
    SGTexture2D* pTexture = cache()->addImage("common/a.PNG");
    ASSERT_NE(nullptr, pTexture);
    EXPECT_EQ(4u, pTexture->getPixelsWide());
    EXPECT_TRUE(pTexture->hasPremultipliedAlpha());
    // Only the cache holds the texture, so removing its key can destroy it.
    EXPECT_EQ(1u, pTexture->retainCount());
    // The second call reads no file: garbage in its place goes unnoticed.
    WriteBytes(m_bundle / "common/a.PNG", "garbage");
    SGLogCapture capture;
    EXPECT_EQ(pTexture, cache()->addImage("common/a.PNG"));
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(pTexture, cache()->textureForKey("common/a.PNG"));
    // Width 4 times height 2 times 4 bytes makes 32.
    EXPECT_EQ(4ul * 2 * 4, cache()->dumpCachedTextureInfo());

    // Unknown and null keys are ignored and leave other entries alone.
    cache()->removeTextureForKey("common/never.png");
    cache()->removeTextureForKey(nullptr);
    EXPECT_EQ(pTexture, cache()->textureForKey("common/a.PNG"));
    cache()->removeTextureForKey("common/a.PNG");
    EXPECT_EQ(nullptr, cache()->textureForKey("common/a.PNG"));
}

TEST_F(SGTextureCacheGLTest, JPEGAndTIFFFilesAndPVRsByName)
{
    WriteBytes(m_bundle / "photo.jpeg", EncodeJPEG(Solid(3, 3, 0, 0, 200, 255)));
    WriteTIFF(m_bundle / "scan.tif", Solid(5, 1, 0, 0, 0, 255), false);
    ASSERT_NE(nullptr, cache()->addImage("photo.jpeg"));
    // JPEG has no alpha, so there is nothing to premultiply. This call gets the texture cached by
    // the one above.
    EXPECT_FALSE(cache()->addImage("photo.jpeg")->hasPremultipliedAlpha());
    ASSERT_NE(nullptr, cache()->addImage("scan.tif"));
    EXPECT_EQ(5u, cache()->addImage("scan.tif")->getPixelsWide());
}

TEST_F(SGTextureCacheGLTest, MissingOrBrokenFilesCacheNothing)
{
    SGLogCapture capture;
    EXPECT_EQ(nullptr, cache()->addImage("missing.png"));
    EXPECT_EQ(nullptr, cache()->textureForKey("missing.png"));
    ASSERT_EQ(1u, SGTakeRecordedMessageBoxes().size());
    WriteBytes(m_bundle / "broken.png", "not an image");
    EXPECT_EQ(nullptr, cache()->addImage("broken.png"));
    EXPECT_EQ(nullptr, cache()->textureForKey("broken.png"));
    EXPECT_EQ("SG2D: SGImage::initWithImageData(): cannot decode the image: not a PNG, JPEG or TIFF image",
              capture.Lines().back());
    // No bytes are counted, so neither failure left an entry behind.
    EXPECT_EQ(0ul, cache()->dumpCachedTextureInfo());
}

// A file decoded ahead becomes its texture without being read again; a broken or missing one is refused as it
// would be without the decoding ahead, with the same single log line or message box.
TEST_F(SGTextureCacheGLTest, FilesDecodedAheadBecomeTheirTextures)
{
    WritePNG("sheet.png", 10);
    cache()->decodeAhead("sheet.png");
    // A name that is no image and a null name are both passed over without a log line or message
    // box.
    cache()->decodeAhead("sheet.plist");
    cache()->decodeAhead(nullptr);
    // The decoding must be over before the file is overwritten, or the garbage could be what gets
    // decoded.
    cache()->waitForAsyncLoads();
    WriteBytes(m_bundle / "sheet.png", "garbage");
    SGLogCapture capture;
    SGTexture2D* pTexture = cache()->addImage("sheet.png");
    ASSERT_NE(nullptr, pTexture);
    EXPECT_EQ(4u, pTexture->getPixelsWide());
    EXPECT_TRUE(pTexture->hasPremultipliedAlpha());
    // The texture exists already, so nothing is decoded: the file is garbage by now and reading it
    // would leave a log line.
    cache()->decodeAhead("sheet.png");
    EXPECT_EQ(pTexture, cache()->addImage("sheet.png"));
    EXPECT_TRUE(capture.Lines().empty());

    WriteBytes(m_bundle / "broken.png", "not an image");
    cache()->decodeAhead("broken.png");
    cache()->decodeAhead("missing.png");
    // Called without waiting, so it must cope with a decoding that has not finished yet.
    EXPECT_EQ(nullptr, cache()->addImage("broken.png"));
    // The whole list is compared, so the error may be logged neither twice nor once for each
    // stage.
    EXPECT_EQ(std::vector<std::string>{"SG2D: SGImage::initWithImageData(): cannot decode the image: not a PNG, "
                                       "JPEG or TIFF image"},
              capture.Lines());
    EXPECT_EQ(nullptr, cache()->addImage("missing.png"));
    EXPECT_EQ(1u, SGTakeRecordedMessageBoxes().size());
    EXPECT_EQ(nullptr, cache()->textureForKey("broken.png"));
}

// Only two files are held decoded ahead: the others are decoded as the first ones are taken, from the bytes on disk
// by then, so that a long list of sheets is never in memory whole.
TEST_F(SGTextureCacheGLTest, OnlyTwoFilesAreHeldDecodedAhead)
{
    const std::vector<std::string> names = {"s1.png", "s2.png", "s3.png", "s4.png"};
    for (const std::string& strName : names)
    {
        WritePNG(strName, 10);
        cache()->decodeAhead(strName.c_str());
    }
    cache()->waitForAsyncLoads();
    // The new files are 7 pixels wide instead of 4, so each width tells which version was decoded.
    for (const std::string& strName : names)
        WriteBytes(m_bundle / strName, EncodePNG(Solid(7, 1, 0, 0, 0, 255), true));
    std::vector<unsigned int> widths;
    for (const std::string& strName : names)
    {
        SGTexture2D* pTexture = cache()->addImage(strName.c_str());
        ASSERT_NE(nullptr, pTexture);
        widths.push_back(pTexture->getPixelsWide());
    }
    // The first two were decoded before the files changed; the other two only once a place came
    // free, from the new files.
    EXPECT_EQ((std::vector<unsigned int>{4, 4, 7, 7}), widths);
}

// A decoding ahead that is dropped is not used: the texture made later is the file's as it is then.
TEST_F(SGTextureCacheGLTest, ADroppedDecodingAheadIsNotUsed)
{
    WritePNG("late.png", 10);
    cache()->decodeAhead("late.png");
    cache()->waitForAsyncLoads();
    cache()->dropDecodeAhead("late.png");
    cache()->dropDecodeAhead(nullptr);
    WriteBytes(m_bundle / "late.png", EncodePNG(Solid(6, 1, 0, 0, 0, 255), true));
    // A width of 6 comes from the file as rewritten; the dropped picture was 4 wide.
    SGTexture2D* pTexture = cache()->addImage("late.png");
    ASSERT_NE(nullptr, pTexture);
    EXPECT_EQ(6u, pTexture->getPixelsWide());
}

TEST_F(SGTextureCacheGLTest, CachedTextureIsHandedBackAtOnce)
{
    WritePNG("ready.png", 1);
    SGTexture2D* pTexture = cache()->addImage("ready.png");
    Request("ready.png");
    // No frame has been run: the callback came from within the request itself. Nothing was
    // scheduled either, so the cache's count stays 1.
    ASSERT_EQ(1u, m_requester.textures.size());
    EXPECT_EQ(pTexture, m_requester.textures[0]);
    EXPECT_EQ(0, cache()->getPendingAsyncCount());
    EXPECT_EQ(1u, cache()->retainCount());
}

TEST_F(SGTextureCacheGLTest, ThreeAsyncLoadsFinishOverThreeFrames)
{
    for (const char* szName : {"one.png", "two.png", "three.png"})
        WritePNG(szName, 50);
    EXPECT_EQ(1u, m_requester.retainCount());
    Request("one.png");
    Request("two.png");
    Request("three.png");
    EXPECT_EQ(3, cache()->getPendingAsyncCount());
    // Each pending request retains its target: the count of 1 plus three requests.
    EXPECT_EQ(4u, m_requester.retainCount());
    // Scheduled for the frame step: the scheduler holds the cache.
    EXPECT_EQ(2u, cache()->retainCount());
    // Only the decoding is finished here; the textures are made and handed over in the frames that
    // follow.
    cache()->waitForAsyncLoads();
    // The first frame after scheduling only starts the step's clock; then one texture a frame.
    Frame();
    EXPECT_TRUE(m_requester.textures.empty());
    Frame();
    Frame();
    Frame();
    ASSERT_EQ(3u, m_requester.textures.size());
    // Frame 1 starts the clock, so the callbacks fall in frames 2, 3 and 4, in the order of the
    // requests.
    EXPECT_EQ((std::vector<int>{2, 3, 4}), m_requester.frames);
    EXPECT_EQ(cache()->textureForKey("one.png"), m_requester.textures[0]);
    EXPECT_EQ(cache()->textureForKey("two.png"), m_requester.textures[1]);
    EXPECT_EQ(cache()->textureForKey("three.png"), m_requester.textures[2]);
    EXPECT_EQ(1u, m_requester.textures[0]->retainCount());
    EXPECT_EQ(0, cache()->getPendingAsyncCount());
    // With nothing pending the step is unscheduled, so the scheduler gives up its reference, and
    // the requester is back to its own.
    EXPECT_EQ(1u, cache()->retainCount());
    EXPECT_EQ(1u, m_requester.retainCount());
    Frame();
    EXPECT_EQ(3u, m_requester.textures.size());
}

TEST_F(SGTextureCacheGLTest, LoadsTheLoaderCannotDoCallBackWithNothing)
{
    // Both hold the same PNG data as fine.png, so it is their names that make the loader refuse
    // them.
    WritePNG("anim.gif", 1);
    WritePNG("mixed.Png", 1);
    WriteBytes(m_bundle / "broken.png", "garbage");
    WritePNG("fine.png", 1);
    SGLogCapture capture;
    for (const char* szName : {"anim.gif", "mixed.Png", "broken.png", "gone.png", "fine.png"})
        Request(szName);
    EXPECT_EQ(5, cache()->getPendingAsyncCount());
    cache()->waitForAsyncLoads();
    // The loader must not show a box itself: the missing file is reported only when its turn comes
    // in a frame.
    EXPECT_TRUE(SGTakeRecordedMessageBoxes().empty());
    // One frame to start the clock and one for each of the five requests.
    for (int i = 0; i < 6; ++i)
        Frame();
    // Failures call back too, in the order of the requests, so a target waiting for a number of
    // loads always reaches it.
    ASSERT_EQ(5u, m_requester.textures.size());
    EXPECT_EQ(nullptr, m_requester.textures[0]);
    EXPECT_EQ(nullptr, m_requester.textures[1]);
    EXPECT_EQ(nullptr, m_requester.textures[2]);
    EXPECT_EQ(nullptr, m_requester.textures[3]);
    EXPECT_NE(nullptr, m_requester.textures[4]);
    EXPECT_EQ(0, cache()->getPendingAsyncCount());
    EXPECT_EQ(1u, m_requester.retainCount());
    // The unreadable file is reported on the main thread, during its frame.
    const std::vector<SGMessageBoxRecord> boxes = SGTakeRecordedMessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Get data from file(gone.png) failed!", boxes[0].strMessage);
    const std::string strExpected =
        "SG2D: SGTextureCache::addImageAsync(): no texture from " + (m_bundle / "anim.gif").string();
    // Searched for among all the lines, since the other failures log as well.
    EXPECT_NE(capture.Lines().end(), std::find(capture.Lines().begin(), capture.Lines().end(), strExpected));
    EXPECT_EQ(nullptr, cache()->textureForKey("anim.gif"));
}

TEST_F(SGTextureCacheGLTest, PurgeWhileLoadingReleasesTheTargets)
{
    class TrackedRequester : public TrackedObject
    {
    public:
        using TrackedObject::TrackedObject;
        void loaded(SGObject*) {}
    };
    bool bDestroyed = false;
    TrackedRequester* pTarget = new TrackedRequester(&bDestroyed);
    WritePNG("slow.png", 1);
    cache()->addImageAsync("slow.png", pTarget, SG_CALLFUNCO_SELECTOR(TrackedRequester::loaded));
    // The same file and target again: both requests keep their own reference, and both must be
    // given back.
    cache()->addImageAsync("slow.png", pTarget, SG_CALLFUNCO_SELECTOR(TrackedRequester::loaded));
    // From here on only the pending requests keep the target alive.
    pTarget->release();
    EXPECT_FALSE(bDestroyed);
    SGTextureCache::purgeSharedTextureCache();
    // The scheduler still holds the cache while loads are pending, so the director is purged too
    // before the target is expected to be gone.
    SGDirector::sharedDirector()->purgeDirector();
    EXPECT_TRUE(bDestroyed);
}
} // namespace
