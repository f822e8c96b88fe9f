/*
 * Tests sprites that share one texture and are drawn together by a batch node. Each sprite in the
 * batch has a quad in the node's texture atlas, and its atlas index must equal its place in the
 * node's list of descendants. Adding and removing change that list at once, while sorting by z
 * waits for the next draw, so tests about order draw a frame before they look. Results are read
 * from the atlas, from the count of draw calls and from pixels of the drawn frame.
 */
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteBatchNode.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTextureAtlas.h"
#include "sg2d/textures/SGTextureCache.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// Sprites cut from one 16-pixel quadrant texture: red, green, blue and white 8-pixel squares.
class SGSpriteBatchNodeGLTest : public SGSpriteGLTest
{
protected:
    void SetUp() override
    {
        SGSpriteGLTest::SetUp();
        WriteImage("q.png", Quadrants(16));
        m_pTexture = SGTextureCache::sharedTextureCache()->addImage("q.png");
        // A fatal failure in the set-up keeps the test body from running, so the tests can use the
        // texture without checking it.
        ASSERT_NE(nullptr, m_pTexture);
    }

    // Quadrants are numbered row by row: 3 gives column 3 % 2 = 1 and row 3 / 2 = 1, so the
    // rectangle starts at (8, 8). The division must stay an integer one, or the row would be a
    // fraction.
    SGSprite* Square(int nQuadrant, float x, float y)
    {
        SGSprite* pSprite =
            SGSprite::createWithTexture(m_pTexture, SGRect(8.0f * (nQuadrant % 2), 8.0f * (nQuadrant / 2), 8, 8));
        pSprite->setPosition(SGPoint(x, y));
        return pSprite;
    }
    SGSprite* Red(float x = 32, float y = 32) { return Square(0, x, y); }
    SGSprite* Green(float x = 32, float y = 32) { return Square(1, x, y); }
    SGSprite* Blue(float x = 32, float y = 32) { return Square(2, x, y); }

    // Lists the sprites in the batch's order and checks on the way that their atlas indices run 0,
    // 1, 2 without a gap. A wrong index fails the test but the list is still returned for
    // comparison.
    static std::vector<SGSprite*> AtlasOrder(SGSpriteBatchNode* pBatch)
    {
        std::vector<SGSprite*> sprites;
        SGARRAY_FOREACH(pBatch->getDescendants(), pObject)
        {
            SGSprite* pSprite = static_cast<SGSprite*>(pObject);
            EXPECT_EQ(sprites.size(), pSprite->getAtlasIndex());
            sprites.push_back(pSprite);
        }
        return sprites;
    }

    // Borrowed from the shared texture cache; the fixture neither retains nor releases it.
    SGTexture2D* m_pTexture = nullptr;
};

TEST_F(SGSpriteBatchNodeGLTest, TheAtlasGrowsByAThird)
{
    // A capacity of 0 does not give an empty atlas but one of 29 quads.
    SGSpriteBatchNode* pBatch = SGSpriteBatchNode::createWithTexture(m_pTexture, 0);
    EXPECT_EQ(29u, pBatch->getTextureAtlas()->getCapacity());
    for (int i = 0; i < 29; ++i)
        pBatch->addChild(Red());
    EXPECT_EQ(29u, pBatch->getTextureAtlas()->getCapacity());
    // The 30th sprite no longer fits, and the new capacity is (29 + 1) * 4 / 3 = 40.
    pBatch->addChild(Red());
    EXPECT_EQ(40u, pBatch->getTextureAtlas()->getCapacity());
    EXPECT_EQ(30u, pBatch->getTextureAtlas()->getTotalQuads());
    // Eleven more make 41 sprites, one past 40, so the atlas grows again: (40 + 1) * 4 / 3 = 54
    // after rounding down.
    for (int i = 0; i < 11; ++i)
        pBatch->addChild(Red());
    EXPECT_EQ(54u, pBatch->getTextureAtlas()->getCapacity());
}

TEST_F(SGSpriteBatchNodeGLTest, ChildrenWithNegativeZComeBeforeTheirParentInTheAtlas)
{
    SGSpriteBatchNode* pBatch = SGSpriteBatchNode::createWithTexture(m_pTexture, 0);
    SGSprite* pA = Red();
    SGSprite* pB = Green();
    SGSprite* pC = Blue();
    pBatch->addChild(pA, 0);
    pA->addChild(pB, -1);
    pA->addChild(pC, 1);
    // Before the draw the sprites still stand in the order they were added, whatever their z.
    EXPECT_EQ((std::vector<SGSprite*>{pA, pB, pC}), AtlasOrder(pBatch));
    // Drawing sorts the children, which puts the one at z -1 ahead of its parent.
    DrawFrame(pBatch);
    EXPECT_EQ((std::vector<SGSprite*>{pB, pA, pC}), AtlasOrder(pBatch));
}

TEST_F(SGSpriteBatchNodeGLTest, RemovingASpriteMovesTheLaterOnesDown)
{
    SGSpriteBatchNode* pBatch = SGSpriteBatchNode::createWithTexture(m_pTexture, 0);
    SGSprite* pFirst = Red();
    SGSprite* pSecond = Green();
    SGSprite* pThird = Blue();
    pBatch->addChild(pFirst);
    pBatch->addChild(pSecond);
    pBatch->addChild(pThird);
    // Keeps the sprite alive after the batch lets go of it, since its state is read below.
    pFirst->retain();
    pBatch->removeChild(pFirst, true);
    // The second sprite must have moved from index 1 to 0, which AtlasOrder checks along with the
    // order.
    EXPECT_EQ((std::vector<SGSprite*>{pSecond, pThird}), AtlasOrder(pBatch));
    EXPECT_EQ(2u, pBatch->getTextureAtlas()->getTotalQuads());
    EXPECT_EQ(nullptr, pFirst->getBatchNode());
    // A removed sprite must not keep its old index, which now belongs to another sprite's quad.
    EXPECT_EQ(kSGSpriteIndexNotInitialized, pFirst->getAtlasIndex());
    pFirst->release();

    pBatch->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(0u, pBatch->getTextureAtlas()->getTotalQuads());
    EXPECT_TRUE(AtlasOrder(pBatch).empty());
}

TEST_F(SGSpriteBatchNodeGLTest, DrawsAllSpritesInOrderWithOneDrawCall)
{
    SGSpriteBatchNode* pBatch = SGSpriteBatchNode::createWithTexture(m_pTexture, 0);
    SGSprite* pRed = Red(32, 32);
    SGSprite* pGreen = Green(36, 32);
    pBatch->addChild(pRed, 1);
    pBatch->addChild(pGreen, 0);
    pBatch->addChild(Blue(10, 10));
    // The counter is global and keeps running, so only the difference across the draw means
    // anything.
    const unsigned int uDraws = g_uNumberOfDraws;
    DrawFrame(pBatch);
    EXPECT_EQ(uDraws + 1, g_uNumberOfDraws);
    // The squares are 8 pixels wide around their position: red covers x from 28 to 36 and green
    // from 32 to 40. They overlap at 34, and 39 is green alone.
    EXPECT_TRUE(ColorNear(PixelAt(34, 32), {255, 0, 0, 255}, 0)) << "red (z 1) over green (z 0)";
    EXPECT_TRUE(ColorNear(PixelAt(39, 32), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(10, 10), {0, 0, 255, 255}, 0));

    pBatch->reorderChild(pRed, -1);
    // Green now covers 29 to 37, so 34 still lies in both, 28 is red alone and 38 is empty.
    pGreen->setPosition(SGPoint(33, 32));
    DrawFrame(pBatch);
    EXPECT_TRUE(ColorNear(PixelAt(34, 32), {0, 255, 0, 255}, 0)) << "green now over red";
    EXPECT_TRUE(ColorNear(PixelAt(28, 32), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(38, 32), {0, 0, 0, 0}, 0)) << "green moved away";
}

TEST_F(SGSpriteBatchNodeGLTest, BatchedChildrenFollowTheirParentAndItsVisibility)
{
    SGSpriteBatchNode* pBatch = SGSpriteBatchNode::createWithTexture(m_pTexture, 0);
    SGSprite* pParent = Red(16, 16);
    SGSprite* pChild = Green(24, 4); // parent space: the parent's corner is at (12, 12)
    pBatch->addChild(pParent);
    pParent->addChild(pChild);
    DrawFrame(pBatch);
    // The corner at (12, 12) plus (24, 4) puts the child's centre at (36, 16).
    EXPECT_TRUE(ColorNear(PixelAt(36, 16), {0, 255, 0, 255}, 0));

    // Only the parent moves; its corner is now at (12, 36), so the child's centre must come out at
    // (36, 40).
    pParent->setPosition(SGPoint(16, 40));
    DrawFrame(pBatch);
    EXPECT_TRUE(ColorNear(PixelAt(36, 40), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(36, 16), {0, 0, 0, 0}, 0));

    pParent->setVisible(false);
    DrawFrame(pBatch);
    EXPECT_TRUE(pParent->shouldBeHidden());
    EXPECT_TRUE(pChild->shouldBeHidden());
    // A hidden sprite keeps its place in the atlas, but its corners fall together at the origin,
    // so the quad covers no pixel.
    for (const sgV3F_C4B_T2F& vertex : {pChild->getQuad().bl, pChild->getQuad().tr})
        EXPECT_TRUE(vertex.vertices.x == 0 && vertex.vertices.y == 0);
    EXPECT_TRUE(ColorNear(PixelAt(36, 40), {0, 0, 0, 0}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(16, 40), {0, 0, 0, 0}, 0));
}

TEST_F(SGSpriteBatchNodeGLTest, AnEmptyBatchNodeDrawsNothing)
{
    SGSpriteBatchNode* pBatch = SGSpriteBatchNode::createWithTexture(m_pTexture, 0);
    const unsigned int uDraws = g_uNumberOfDraws;
    DrawFrame(pBatch);
    EXPECT_EQ(uDraws, g_uNumberOfDraws);
}

TEST_F(SGSpriteBatchNodeGLTest, AStraightAlphaTextureKeepsItsBlendAfterAPremultipliedOne)
{
    // Four bytes for each of 4 x 4 pixels. A texture made from raw data like this does not count
    // as premultiplied, which gives the node its GL_SRC_ALPHA blend.
    std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    SGTexture2D* pStraight = new SGTexture2D();
    ASSERT_TRUE(pStraight->initWithData(pixels.data(), kSGTexture2DPixelFormat_RGBA8888, 4, 4, SGSize(4, 4)));
    pStraight->autorelease();
    SGSpriteBatchNode* pBatch = SGSpriteBatchNode::createWithTexture(pStraight, 0);
    EXPECT_EQ(static_cast<uint32_t>(GL_SRC_ALPHA), pBatch->getBlendFunc().src);
    pBatch->setTexture(m_pTexture);
    ASSERT_TRUE(m_pTexture->hasPremultipliedAlpha());
    // The blend is chosen when the node is created; giving it a premultiplied texture later does
    // not change it. A new node made with that texture starts with GL_ONE.
    EXPECT_EQ(static_cast<uint32_t>(GL_SRC_ALPHA), pBatch->getBlendFunc().src);

    EXPECT_EQ(static_cast<uint32_t>(GL_ONE), SGSpriteBatchNode::createWithTexture(m_pTexture, 0)->getBlendFunc().src);
}

TEST_F(SGSpriteBatchNodeGLTest, AMissingImageGivesNoBatchNode)
{
    SGLogCapture log;
    EXPECT_EQ(nullptr, SGSpriteBatchNode::create("missing.png"));
    SGTakeRecordedMessageBoxes();
}

TEST_F(SGSpriteBatchNodeGLTest, ABatchedSpriteTintRewritesItsQuadInTheAtlas)
{
    SGSpriteBatchNode* pBatch = SGSpriteBatchNode::createWithTexture(m_pTexture, 0);
    // The white quadrant, because a tint multiplies the texture's colour and white leaves exactly
    // the tint.
    SGSprite* pSprite = Square(3, 32, 32);
    pBatch->addChild(pSprite);
    DrawFrame(pBatch);
    pSprite->setColor(sgc3(0, 0, 255));
    // Read before the next draw: the new colour must reach the atlas within setColor. The only
    // sprite has quad 0.
    EXPECT_EQ(255, pBatch->getTextureAtlas()->getQuads()[0].bl.colors.b);
    EXPECT_EQ(0, pBatch->getTextureAtlas()->getQuads()[0].bl.colors.r);
    // Draws again to show that the changed quad also reaches GL, not just the atlas's own memory.
    DrawFrame(pBatch);
    EXPECT_TRUE(ColorNear(PixelAt(32, 32), {0, 0, 255, 255}, 0));
}
} // namespace
