/*
 * Runs the game's graphics interface against the real engine. Each definition found in the shipped
 * content has its frames checked, and one known frame is made into a sprite whose color, position,
 * scale and parent are read back from the engine itself. The fixture loads two sheets into the
 * shared frame cache and registers its own graphics object. Cache and registration are global, so
 * both are undone after each test.
 */
#include "classes/common/CEngineGameGraphics.h"
#include "classes/common/data/CGameContentMgr.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/sg2d/SGGLTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
// The definitions' graphics on the engine, over the placeholder sheets the build generates into the bundle.
class CEngineGameGraphicsGLTest : public sg2d_test::SGGLTest
{
protected:
    // The bundle path and resource directory come before the sheets, whose names are relative to
    // them.
    void SetUp() override
    {
        SGGLTest::SetUp();
        sg2d::SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
        sg2d::SGFileUtils::sharedFileUtils()->setResourceDirectory("hd/");
        for (const char* szSheet : {"GUI/Gui_icons.plist", "city/Models/buildings_01.plist"})
            sg2d::SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(szSheet);
        IGameGraphics::Register(&m_graphics);
    }

    // m_graphics dies with the fixture, so its registration is withdrawn here first.
    void TearDown() override
    {
        IGameGraphics::Register(nullptr);
        sg2d::SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        sg2d::SGFileUtils::setBundlePath("");
        SGGLTest::TearDown();
    }

    CEngineGameGraphics m_graphics;
};

TEST_F(CEngineGameGraphicsGLTest, EveryShippedDefinitionFindsItsFrames)
{
    DefTest::CFakeFaceGenerator faces;
    CGameContentMgr content;
    content.SetBundleDir(TestSupport::BundleDir());
    content.LoadAll();
    // Without this check the loop below would pass on empty content.
    ASSERT_GT(content.GetDefinitionCount(), 0u);
    // Ids may have gaps, so an id without a definition is skipped.
    for (int32_t nId = 0; nId < 100000; ++nId)
    {
        if (const CGameObjectDef* pDef = content.GetDef(nId))
        {
            EXPECT_EQ(DefTest::CheckText(*pDef), "") << "definition " << nId;
        }
    }
}

TEST_F(CEngineGameGraphicsGLTest, FramesAndSpritesComeFromTheCache)
{
    const std::string strFrame = "grpEsp_cardsFlagESP@2x.png";
    EXPECT_TRUE(m_graphics.HasSpriteFrame(strFrame));
    EXPECT_FALSE(m_graphics.HasSpriteFrame("no_such_frame.png"));
    // Asks through the registered interface; an empty name counts as no frame.
    EXPECT_FALSE(IGameGraphics::Get().FrameExists(""));
    EXPECT_EQ(m_graphics.CreateSprite("no_such_frame.png"), nullptr);

    sg2d::SGNode* pParent = m_graphics.CreateNode();
    ASSERT_NE(pParent, nullptr);
    auto* pSprite = dynamic_cast<sg2d::SGSprite*>(m_graphics.CreateSprite(strFrame));
    ASSERT_NE(pSprite, nullptr);
    // Three different values, so that a swapped channel would show.
    m_graphics.SetColor(pSprite, SColorRGB{10, 20, 30});
    m_graphics.SetPositionX(pSprite, 12.0f);
    m_graphics.SetPositionY(pSprite, -4.0f);
    m_graphics.SetScale(pSprite, 0.5f);
    m_graphics.AddChild(pParent, pSprite);

    EXPECT_EQ(pSprite->getColor().r, 10);
    EXPECT_EQ(pSprite->getColor().g, 20);
    EXPECT_EQ(pSprite->getColor().b, 30);
    EXPECT_FLOAT_EQ(pSprite->getPosition().x, 12.0f);
    EXPECT_FLOAT_EQ(pSprite->getPosition().y, -4.0f);
    EXPECT_FLOAT_EQ(pSprite->getScale(), 0.5f);
    EXPECT_EQ(pSprite->getParent(), pParent);
    drainPool();
}
} // namespace
