#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/system/resources/CResourcesList.h"
#include "classes/client/system/resources/CSpriteMgr.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/sg2d/ImageFixtures.h"
#include "tests/sg2d/SGGLTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// A sheet description naming its texture file and one frame.
std::string Sheet(const std::string& strTexture, const std::string& strFrame)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict><key>" +
           strFrame +
           "</key><dict><key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{2,2}</string>"
           "<key>spriteSourceSize</key><string>{2,2}</string><key>textureRect</key><string>{{0,0},{2,2}}</string>"
           "<key>textureRotated</key><false/></dict></dict><key>metadata</key><dict><key>format</key>"
           "<integer>3</integer><key>textureFileName</key><string>" +
           strTexture + "</string></dict></dict></plist>\n";
}

// A resource and a sprite manager over a bundle of sheets, on the shared headless context.
class CResourcesListGLTest : public SGGLTest
{
protected:
    void SetUp() override
    {
        SGGLTest::SetUp();
        m_bundle = UseNewTempBundle();
        CSpriteMgr::SetInstance(&m_sprites);
        CResourceMgr::SetInstance(&m_resources);
        ASSERT_TRUE(m_sprites.Init());
        ASSERT_TRUE(m_resources.Init());
    }
    void TearDown() override
    {
        m_resources.Shutdown();
        CResourceMgr::SetInstance(nullptr);
        CSpriteMgr::SetInstance(nullptr);
        SGTextureCache::sharedTextureCache()->removeAllTextures();
        SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        SGFileUtils::setBundlePath("");
        SGGLTest::TearDown();
    }

    void WriteSheet(const std::string& strName, const std::string& strImageBytes)
    {
        WriteBytes(m_bundle / (strName + ".plist"), Sheet(strName + ".png", strName + "_frame.png"));
        WriteBytes(m_bundle / (strName + ".png"), strImageBytes);
    }

    static SGTexture2D* Texture(const char* szName)
    {
        return SGTextureCache::sharedTextureCache()->textureForKey(szName);
    }

    std::filesystem::path m_bundle;
    CSpriteMgr m_sprites;
    CResourceMgr m_resources;
};

// The list decodes its sheets and images ahead when it starts loading, and still loads them one per call in its
// order: a broken sheet fails at its turn with the lines a load without the decoding ahead writes, and the list
// goes on to its end.
TEST_F(CResourcesListGLTest, SheetsDecodedAheadLoadInTheirOrderAndABrokenOneStillFails)
{
    WriteSheet("first", EncodePNG(Solid(2, 2, 255, 0, 0, 255), true));
    WriteSheet("broken", "not an image");
    WriteBytes(m_bundle / "photo.jpg", EncodeJPEG(Solid(3, 3, 0, 0, 200, 255)));
    CResourcesList list;
    ASSERT_TRUE(list.Start());
    list.AddAtlas("first.plist", 0);
    list.AddAtlas("broken.plist", 0);
    list.AddImage("photo.jpg", 0);
    CLogCapture log;
    SGLogCapture engineLog;
    EXPECT_EQ(1, list.LoadNext());
    SGTextureCache::sharedTextureCache()->waitForAsyncLoads();
    // Files decoded ahead are not read again: what lies on disk by their turn does not matter.
    WriteBytes(m_bundle / "photo.jpg", "gone");
    ASSERT_NE(nullptr, Texture("first.png"));
    EXPECT_NE(nullptr, SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("first_frame.png"));
    EXPECT_EQ(nullptr, Texture("photo.jpg"));
    EXPECT_EQ(-1, list.LoadNext());
    EXPECT_EQ(std::vector<std::string>{"SG2D: SGImage::initWithImageData(): cannot decode the image: not a PNG, JPEG "
                                       "or TIFF image"},
              engineLog.Lines());
    EXPECT_EQ(1u, log.Count("ERROR: CResource: cannot load atlas broken.plist"));
    EXPECT_EQ(3, list.LoadNext());
    ASSERT_NE(nullptr, Texture("photo.jpg"));
    EXPECT_EQ(3u, Texture("photo.jpg")->getPixelsWide());
    EXPECT_TRUE(list.IsComplete());
}

// A list stopped before its end lets go of what it decoded ahead: a later load reads the file as it is then.
TEST_F(CResourcesListGLTest, AStoppedListDropsWhatItDecodedAhead)
{
    WriteSheet("first", EncodePNG(Solid(2, 2, 255, 0, 0, 255), true));
    WriteSheet("later", EncodePNG(Solid(2, 2, 0, 255, 0, 255), true));
    CResourcesList list;
    ASSERT_TRUE(list.Start());
    list.AddAtlas("first.plist", 0);
    list.AddAtlas("later.plist", 0);
    EXPECT_EQ(1, list.LoadNext());
    SGTextureCache::sharedTextureCache()->waitForAsyncLoads();
    list.Stop();
    WriteBytes(m_bundle / "later.png", EncodePNG(Solid(8, 2, 0, 255, 0, 255), true));
    CResourcesList again;
    ASSERT_TRUE(again.Start());
    again.AddAtlas("later.plist", 0);
    EXPECT_TRUE(again.LoadAll());
    ASSERT_NE(nullptr, Texture("later.png"));
    EXPECT_EQ(8u, Texture("later.png")->getPixelsWide());
}
} // namespace
