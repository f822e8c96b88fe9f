/*
 * Checks labels that render their text into textures: when a texture is made, when it is shared or
 * kept, and what hiding a label does to it. Much of this is tested by comparing texture pointers,
 * since labels asking for equal text and settings get one texture from a shared cache. The cache
 * itself is then driven directly, and there the order of retaining, draining the autorelease pool
 * and trimming decides which textures count as idle. Sizes are in points and differ from pixels
 * once the content scale is not 1.
 */
#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/label_nodes/SGLabelPageTexture.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/label_nodes/SGLabelTextureCache.h"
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
    // Pixels across the label's text, whether it has a texture of its own or a rectangle of a label page.
    static unsigned int TextPixelsWide(SGLabelTTF* pLabel)
    {
        // A page texture reports the width of the whole page, so the text's own size has to be
        // asked for separately.
        if (auto* pOnPage = dynamic_cast<SGLabelPageTexture*>(pLabel->getTexture()))
            return static_cast<unsigned int>(pOnPage->getTextSizeInPixels().width);
        return pLabel->getTexture()->getPixelsWide();
    }
    // Lit pixels (red above the threshold) in the rectangle.
    static int LitPixels(int x0, int y0, int x1, int y1)
    {
        // The upper bounds are excluded: a call with y from 0 to 8 reads rows 0 to 7.
        int nLit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                nLit += PixelAt(x, y)[0] > 128 ? 1 : 0;
        return nLit;
    }
};

TEST_F(SGLabelTTFGLTest, RendersTheTextIntoAnRGBA4444TextureAndDrawsIt)
{
    // A default the label must not pick up: its texture still comes out as RGBA4444. Afterwards
    // the default reads RGBA8888, not the value set here, so creating a label changes this global
    // setting.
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
    // The label is centred on (32, 32), so its box reaches half its size to either side.
    int nInside = LitPixels(32 - static_cast<int>(size.width / 2), 32 - static_cast<int>(size.height / 2),
                            32 + static_cast<int>(size.width / 2), 32 + static_cast<int>(size.height / 2));
    EXPECT_GT(nInside, 20) << "the glyphs are drawn";
    EXPECT_EQ(0, LitPixels(0, 0, 64, 8)) << "nothing below the label";
}

// Changing the size, alignment or box of an empty label makes no texture, but the ellipsis switch
// does. With a box set, the content size is the box and not the extent of the text, hence 40 x 20
// for "Go".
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

// Setting a text or font equal to the current one must leave the very same texture in place.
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

// Hiding the parent is enough to swap the child's texture for a placeholder one pixel wide, which
// at content scale 2 measures 1 / 2 = 0.5 points. Code that reads a hidden label's content size
// therefore gets the placeholder's size, unless it forces an update first.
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
    EXPECT_EQ(1u, TextPixelsWide(pLabel));
    EXPECT_TRUE(pLabel->getContentSize().equals(SGSize(0.5f, 0.5f)));

    // A new text set while hidden is stored but not rendered; the placeholder stays until the
    // forced update or until the label is shown.
    pLabel->setString("Score 10");
    EXPECT_EQ(1u, TextPixelsWide(pLabel));
    pLabel->updateTexture(true);
    EXPECT_GT(pLabel->getContentSize().width, textSize.width) << "a forced update measures the real text";

    pParent->setVisible(true);
    EXPECT_FALSE(pLabel->isHiddenTexture());
    EXPECT_GT(pLabel->getContentSize().width, textSize.width);
}

TEST_F(SGLabelTTFGLTest, ALabelShownAgainGetsItsTextTextureBackWithoutTypesetting)
{
    SGNode* pParent = SGNode::create();
    SGLabelTTF* pLabel = SGLabelTTF::create("Row 12", kFont, 12);
    pParent->addChild(pLabel);
    SGTexture2D* pText = pLabel->getTexture();
    const SGSize textSize = pLabel->getContentSize();

    // The second round shows that the text's texture survives repeated hiding, not just the first.
    for (int nRound = 0; nRound < 2; ++nRound)
    {
        pParent->setVisible(false);
        EXPECT_TRUE(pLabel->isHiddenTexture());
        EXPECT_NE(pText, pLabel->getTexture()) << "hidden, the label shows the placeholder";
        pParent->setVisible(true);
        EXPECT_EQ(pText, pLabel->getTexture()) << "round " << nRound;
        EXPECT_TRUE(pLabel->getContentSize().equals(textSize));
    }
    // The label's own visibility must bring the texture back just as its parent's does.
    pLabel->setVisible(false);
    pLabel->setVisible(true);
    EXPECT_EQ(pText, pLabel->getTexture());
}

// Two labels built alike share one texture. Each case then changes a single setting on a third
// label and expects a different texture. A setting that affects the pixels but is left out of the
// cache key would make labels show each other's text image, so a new one needs a case here.
TEST_F(SGLabelTTFGLTest, LabelsShareATextureOnlyWhenEverythingThatShapesItIsEqual)
{
    SGLabelTTF* pFirst = SGLabelTTF::createWithDimensions("Gol", kFont, 14, SGSize(60, 20), 1, 0);
    SGLabelTTF* pSame = SGLabelTTF::createWithDimensions("Gol", kFont, 14, SGSize(60, 20), 1, 0);
    EXPECT_EQ(pFirst->getTexture(), pSame->getTexture());

    struct Case
    {
        const char* szName;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*change)(SGLabelTTF*);
    };
    const Case cases[] = {
        {"text", [](SGLabelTTF* p) { p->setString("Gol!"); }},
        {"font size", [](SGLabelTTF* p) { p->setFontSize(15); }},
        {"font", [](SGLabelTTF* p) { p->setFontName("DejaVu Serif"); }},
        {"box", [](SGLabelTTF* p) { p->setDimensions(SGSize(61, 20)); }},
        {"horizontal alignment", [](SGLabelTTF* p) { p->setHorizontalAlignment(2); }},
        {"vertical alignment", [](SGLabelTTF* p) { p->setVerticalAlignment(1); }},
        {"ellipsis", [](SGLabelTTF* p) { p->setTruncateWithEllipsis(true); }},
    };
    for (const Case& c : cases)
    {
        SGLabelTTF* pOther = SGLabelTTF::createWithDimensions("Gol", kFont, 14, SGSize(60, 20), 1, 0);
        c.change(pOther);
        EXPECT_NE(pFirst->getTexture(), pOther->getTexture()) << c.szName;
    }

    // Set only after the first label has rendered, so the two differ in scale alone. The box of 60
    // points becomes 60 * 2 = 120 pixels.
    SGDirector::sharedDirector()->setContentScaleFactor(2.0f);
    SGLabelTTF* pScaled = SGLabelTTF::createWithDimensions("Gol", kFont, 14, SGSize(60, 20), 1, 0);
    EXPECT_NE(pFirst->getTexture(), pScaled->getTexture()) << "another content scale renders other pixels";
    EXPECT_EQ(120u, TextPixelsWide(pScaled));
}

// Covers the two limits of the cache: the bytes of textures that nothing else holds, and the
// number of entries. In both, the least recently used goes first.
TEST_F(SGLabelTTFGLTest, TheTextureCacheKeepsIdleTexturesWithinItsBudget)
{
    SGLabelTextureCache* pCache = SGLabelTextureCache::sharedCache();
    SGLabelTextureCache::Key key;
    // Textures of 2 MB each (RGBA8888, 1024 x 512): the budget holds two that nothing else holds.
    SGTexture2D* pHeld = SolidTexture(1024, 512, 1);
    // This reference outlives the pool drains, so the texture never counts as idle, and it keeps
    // the object valid for the count read after the purge.
    pHeld->retain();
    key.text = "held";
    pCache->addTexture(key, pHeld);
    for (int i = 0; i < 4; ++i)
    {
        key.text = "idle " + std::to_string(i);
        pCache->addTexture(key, SolidTexture(1024, 512, 1));
        // A new texture is still held by the autorelease pool and becomes idle only here. That is
        // why 6 MB remain after the loop: adding "idle 3" finds 6 MB idle and drops "idle 0" to
        // get back to 4, then this drain adds 2 again. The explicit trim below removes "idle 1".
        drainPool();
    }
    EXPECT_EQ(6u * 1024 * 1024, pCache->getIdleBytes()) << "textures let go since the last trim";
    pCache->trimToBudget();
    EXPECT_EQ(SGLabelTextureCache::kIdleByteLimit, pCache->getIdleBytes());
    key.text = "held";
    EXPECT_EQ(pHeld, pCache->textureForKey(key)) << "a texture in use elsewhere costs the budget nothing";
    for (const char* szGone : {"idle 0", "idle 1"})
    {
        key.text = szGone;
        EXPECT_EQ(nullptr, pCache->textureForKey(key)) << szGone << ": the oldest idle textures went first";
    }
    key.text = "idle 3";
    // A lookup also marks the entry as recently used, so the order of the lookups here affects
    // what is dropped later.
    EXPECT_NE(nullptr, pCache->textureForKey(key));
    EXPECT_EQ(pCache->getIdleBytes(), SGLabelTextureCache::kIdleByteLimit);

    // The number of entries is bounded too, the least recently asked for going first.
    for (size_t i = 0; i < SGLabelTextureCache::kEntryLimit; ++i)
    {
        SGLabelTextureCache::Key tiny;
        tiny.text = "tiny " + std::to_string(i);
        pCache->addTexture(tiny, SolidTexture(1, 1, 1));
        key.text = "held";
        if (i == 10)
        {
            // This lookup makes "held" newer than "tiny 10". Three entries were present before the
            // loop, so filling it to the limit pushes out three: "idle 2", "idle 3" and, in place
            // of "held", "tiny 0".
            EXPECT_EQ(pHeld, pCache->textureForKey(key));
        }
    }
    drainPool();
    EXPECT_EQ(SGLabelTextureCache::kEntryLimit, pCache->getCount());
    const std::pair<const char*, bool> kept[] = {
        {"held", true}, {"tiny 1", true}, {"tiny 0", false}, {"idle 3", false}};
    for (const auto& entry : kept)
    {
        key.text = entry.first;
        EXPECT_EQ(entry.second, pCache->textureForKey(key) != nullptr) << entry.first;
    }

    // Purging the director empties the cache as well. The one reference left on the held texture
    // is the test's own, released below.
    SGDirector::sharedDirector()->purgeDirector();
    EXPECT_EQ(0u, SGLabelTextureCache::sharedCache()->getCount()) << "the cache belongs to the purged context";
    EXPECT_EQ(1u, pHeld->retainCount()) << "the purge gives the cache's references back";
    pHeld->release();
}

// The two ways of making a label differ in their default alignment: create() gives 1, centred, and
// initWithString() gives 0, left.
TEST_F(SGLabelTTFGLTest, CreateCentresWhileInitWithStringAlignsLeft)
{
    EXPECT_EQ(1, SGLabelTTF::create("a", kFont, 12)->getHorizontalAlignment());
    // Made with new and not autoreleased, so the test has to release it itself.
    SGLabelTTF* pLabel = new SGLabelTTF();
    ASSERT_TRUE(pLabel->initWithString("a", kFont, 12));
    EXPECT_EQ(0, pLabel->getHorizontalAlignment());
    EXPECT_EQ(0, pLabel->getVerticalAlignment());
    pLabel->release();
}
} // namespace
