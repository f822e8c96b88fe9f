#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// Sheets the build generates into the bundle, read through the resolution folder the game picks.
class SGBundleSheetGLTest : public SGSpriteGLTest
{
protected:
    void SetUp() override
    {
        SGSpriteGLTest::SetUp();
        SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
        SGFileUtils::sharedFileUtils()->setResourceDirectory("hd/");
    }

    // Frame names and aliases as the sheet lists them.
    static void ListFrames(const char* szSheet, std::vector<std::string>& names, std::vector<std::string>& aliases)
    {
        SGDictionary* pSheet = SGFileUtils::sharedFileUtils()->createSGDictionaryWithContentsOfFile(szSheet);
        SGDictionary* pFrames = dynamic_cast<SGDictionary*>(pSheet->objectForKey("frames"));
        if (pFrames)
        {
            SGArray* pNames = pFrames->allKeys();
            for (unsigned int i = 0; pNames && i < pNames->count(); ++i)
            {
                const std::string strName = static_cast<SGString*>(pNames->objectAtIndex(i))->getCString();
                names.push_back(strName);
                SGDictionary* pFrame = dynamic_cast<SGDictionary*>(pFrames->objectForKey(strName));
                SGArray* pAliases = pFrame ? dynamic_cast<SGArray*>(pFrame->objectForKey("aliases")) : nullptr;
                for (unsigned int j = 0; pAliases && j < pAliases->count(); ++j)
                    aliases.push_back(static_cast<SGString*>(pAliases->objectAtIndex(j))->getCString());
            }
        }
        pSheet->release();
    }
};

TEST_F(SGBundleSheetGLTest, TheGeneratedIconSheetGivesSpritesForItsFramesAndAliases)
{
    std::vector<std::string> names;
    std::vector<std::string> aliases;
    ListFrames("GUI/Gui_icons.plist", names, aliases);
    ASSERT_GE(names.size(), 5u) << "the generated icon sheet is missing from " << TestSupport::BundleDir();

    SGSpriteFrameCache* pCache = SGSpriteFrameCache::sharedSpriteFrameCache();
    pCache->addSpriteFramesWithFile("GUI/Gui_icons.plist");
    EXPECT_TRUE(pCache->isLoaded("GUI/Gui_icons.plist"));
    EXPECT_EQ(names.size() + aliases.size(), pCache->frameCount());

    // Named frames the game's code asks for, then a few more of the list, then every alias.
    std::vector<std::string> wanted = {"grpEsp_cardsFlagESP@2x.png", "GrpEsp_iconachievement_base_01@2x.png",
                                       "grpEsp_icontaskshop_durationbar@2x.png"};
    wanted.insert(wanted.end(), names.begin(), names.begin() + 3);
    wanted.insert(wanted.end(), aliases.begin(), aliases.end());
    SGTexture2D* pSheetTexture = nullptr;
    for (const std::string& strName : wanted)
    {
        SGSprite* pSprite = SGSprite::createWithSpriteFrameName(strName.c_str());
        ASSERT_NE(nullptr, pSprite) << strName;
        SGSpriteFrame* pFrame = pCache->spriteFrameByName(strName.c_str());
        EXPECT_TRUE(pSprite->isFrameDisplayed(pFrame)) << strName;
        EXPECT_GT(pFrame->getRect().size.width, 0) << strName;
        if (pSheetTexture == nullptr)
            pSheetTexture = pSprite->getTexture();
        EXPECT_EQ(pSheetTexture, pSprite->getTexture()) << strName << " is not on the sheet's one texture";
    }
    // Sizes in points are the list file's, drawn at two pixels a point.
    const SGSize flag = pCache->spriteFrameByName("grpEsp_cardsFlagESP@2x.png")->getOriginalSizeInPixels();
    EXPECT_EQ(64, flag.width);
    EXPECT_EQ(40, flag.height);
}

TEST_F(SGBundleSheetGLTest, ASpriteFromTheSheetDrawsItsFrame)
{
    SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("GUI/Gui_icons.plist");
    SGSprite* pSprite = SGSprite::createWithSpriteFrameName("GrpEsp_iconachievement_base_01@2x.png");
    ASSERT_NE(nullptr, pSprite);
    pSprite->setAnchorPoint(SGPoint(0, 0));
    DrawFrame(pSprite);
    // The base is a round badge 80 pixels wide, drawn from the corner of the 64-pixel drawable: opaque in its middle
    // and as far as the drawable's far corner, clear in the corner outside its circle.
    EXPECT_EQ(0, PixelAt(1, 1)[3]);
    EXPECT_EQ(255, PixelAt(40, 40)[3]);
    EXPECT_EQ(255, PixelAt(63, 63)[3]);
}
} // namespace
