/*
 * Checks that the container builds its tiled sprite from the layout's spriteName property and
 * swaps it for a new one on each Init, without piling up children. The content size is set before
 * the property arrives, because the sprite takes its size from the container.
 */
#include "classes/client/view/gui/components/CTiableSpriteContainer.h"
#include "classes/client/view/gui/components/CTileableSprite.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/textures/SGTextureCache.h"

#include <gtest/gtest.h>

#include "tests/sg2d/SGWindowGLTestSupport.h"

using namespace sg2d;

namespace
{
class CTiableSpriteContainerGLTest : public sg2d_test::SGWindowGLTest
{
protected:
    void SetUp() override
    {
        SGWindowGLTest::SetUp();
        SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
    }
    void TearDown() override
    {
        // The cached textures belong to the window's GL context, so they are dropped before the
        // base class takes the window down.
        SGTextureCache::sharedTextureCache()->removeAllTextures();
        SGFileUtils::setBundlePath("");
        SGWindowGLTest::TearDown();
    }
};

TEST_F(CTiableSpriteContainerGLTest, EachInitReplacesTheSpriteSoThatThereIsAlwaysExactlyOne)
{
    CTiableSpriteContainer* pContainer = new CTiableSpriteContainer();
    pContainer->autorelease();
    pContainer->setContentSize(SGSize(200, 100));
    pContainer->OnSGBPropertyString("other", SGString::create("x"));
    EXPECT_EQ(nullptr, pContainer->GetSprite()) << "another string makes no sprite";
    ASSERT_TRUE(
        pContainer->OnSGBPropertyString("spriteName", SGString::create("common/resources/images/tileableTest.png")));
    ASSERT_NE(nullptr, pContainer->GetSprite());
    EXPECT_EQ(1u, pContainer->getChildrenCount());
    EXPECT_TRUE(pContainer->GetSprite()->GetSize().equals(SGSize(200, 100)));
    for (int i = 0; i < 3; ++i)
    {
        // The old pointer is only compared, never followed, because Init may already have freed
        // that sprite. A child count of one shows that the old sprite was removed and not just
        // forgotten.
        CTileableSprite* pBefore = pContainer->GetSprite();
        ASSERT_TRUE(pContainer->Init(CBaseSGBLayer::TSGBInitInfo()));
        EXPECT_NE(pBefore, pContainer->GetSprite());
        EXPECT_EQ(1u, pContainer->getChildrenCount()) << "init " << i;
        EXPECT_EQ(pContainer, pContainer->GetSprite()->getParent());
    }
}
} // namespace
