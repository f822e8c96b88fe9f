#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/textures/SGTexture2D.h"

#include <gtest/gtest.h>

#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
constexpr const char* kFont = "DejaVu Sans";

class SGLabelTTFGLTest : public SGSpriteGLTest
{
protected:
    // Lit pixels (red above the threshold) in the rectangle.
    static int LitPixels(int x0, int y0, int x1, int y1)
    {
        int nLit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                nLit += PixelAt(x, y)[0] > 128 ? 1 : 0;
        return nLit;
    }
};

TEST_F(SGLabelTTFGLTest, RendersTheTextIntoAnRGBA4444TextureAndDrawsIt)
{
    SGTexture2D::setDefaultAlphaPixelFormat(kSGTexture2DPixelFormat_RGB565);
    SGLabelTTF* pLabel = SGLabelTTF::create("Hi", kFont, 24);
    ASSERT_NE(nullptr, pLabel);
    ASSERT_NE(nullptr, pLabel->getTexture());
    EXPECT_EQ(kSGTexture2DPixelFormat_RGBA4444, pLabel->getTexture()->getPixelFormat());
    EXPECT_EQ(kSGTexture2DPixelFormat_RGBA8888, SGTexture2D::defaultAlphaPixelFormat());
    const SGSize size = pLabel->getContentSize();
    EXPECT_GT(size.width, 10);
    EXPECT_LT(size.width, 64);
    EXPECT_GT(size.height, 14);

    pLabel->setPosition(SGPoint(32, 32));
    DrawFrame(pLabel);
    int nInside = LitPixels(32 - static_cast<int>(size.width / 2), 32 - static_cast<int>(size.height / 2),
                            32 + static_cast<int>(size.width / 2), 32 + static_cast<int>(size.height / 2));
    EXPECT_GT(nInside, 20) << "the glyphs are drawn";
    EXPECT_EQ(0, LitPixels(0, 0, 64, 8)) << "nothing below the label";
}

TEST_F(SGLabelTTFGLTest, AnEmptyLabelRendersNothingUntilItHasText)
{
    SGLabelTTF* pLabel = SGLabelTTF::create("", kFont, 12);
    EXPECT_EQ(nullptr, pLabel->getTexture());
    pLabel->setFontSize(20);
    pLabel->setHorizontalAlignment(2);
    pLabel->setDimensions(SGSize(40, 20));
    EXPECT_EQ(nullptr, pLabel->getTexture());
    pLabel->setTruncateWithEllipsis(true);
    EXPECT_NE(nullptr, pLabel->getTexture()) << "the ellipsis switch renders whatever the text";
    pLabel->setString("Go");
    EXPECT_TRUE(pLabel->getContentSize().equals(SGSize(40, 20)));
}

TEST_F(SGLabelTTFGLTest, TheSameTextDoesNotRenderAgain)
{
    SGLabelTTF* pLabel = SGLabelTTF::create("Same", kFont, 12);
    SGTexture2D* pTexture = pLabel->getTexture();
    pLabel->setString("Same");
    pLabel->setFontName(kFont);
    EXPECT_EQ(pTexture, pLabel->getTexture());
    pLabel->setString("Other");
    EXPECT_NE(pTexture, pLabel->getTexture());
}

TEST_F(SGLabelTTFGLTest, AHiddenLabelHoldsAPlaceholderUntilShown)
{
    SGDirector::sharedDirector()->setContentScaleFactor(2.0f);
    SGNode* pParent = SGNode::create();
    SGLabelTTF* pLabel = SGLabelTTF::create("Score", kFont, 12);
    pParent->addChild(pLabel);
    const SGSize textSize = pLabel->getContentSize();
    ASSERT_GT(textSize.width, 5);

    pParent->setVisible(false);
    EXPECT_TRUE(pLabel->isHiddenTexture());
    EXPECT_EQ(1u, pLabel->getTexture()->getPixelsWide());
    EXPECT_TRUE(pLabel->getContentSize().equals(SGSize(0.5f, 0.5f)));

    pLabel->setString("Score 10");
    EXPECT_EQ(1u, pLabel->getTexture()->getPixelsWide());
    pLabel->updateTexture(true);
    EXPECT_GT(pLabel->getContentSize().width, textSize.width) << "a forced update measures the real text";

    pParent->setVisible(true);
    EXPECT_FALSE(pLabel->isHiddenTexture());
    EXPECT_GT(pLabel->getContentSize().width, textSize.width);
}

TEST_F(SGLabelTTFGLTest, CreateCentresWhileInitWithStringAlignsLeft)
{
    EXPECT_EQ(1, SGLabelTTF::create("a", kFont, 12)->getHorizontalAlignment());
    SGLabelTTF* pLabel = new SGLabelTTF();
    ASSERT_TRUE(pLabel->initWithString("a", kFont, 12));
    EXPECT_EQ(0, pLabel->getHorizontalAlignment());
    EXPECT_EQ(0, pLabel->getVerticalAlignment());
    pLabel->release();
}
} // namespace
