#include "sg2d/cocoa/SGArray.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGGLProgram.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/shaders/SGShaderCache.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteBatchNode.h"
#include "sg2d/textures/SGTexture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// A texture whose every texel differs from its neighbours, so that any change of where or how a quad samples it
// shows in the pixels.
SGTexture2D* PatternTexture(unsigned int nSide, uint8_t uSeed)
{
    std::vector<uint8_t> pixels;
    for (unsigned int y = 0; y < nSide; ++y)
        for (unsigned int x = 0; x < nSide; ++x)
            pixels.insert(pixels.end(),
                          {static_cast<uint8_t>(x * 37 + y * 11 + uSeed), static_cast<uint8_t>(y * 53 + uSeed),
                           static_cast<uint8_t>((x ^ y) * 29), static_cast<uint8_t>(128 + x * 7 + y * 3)});
    auto* pTexture = new SGTexture2D();
    EXPECT_TRUE(pTexture->initWithData(pixels.data(), kSGTexture2DPixelFormat_RGBA8888, nSide, nSide,
                                       SGSize(static_cast<float>(nSide), static_cast<float>(nSide))));
    pTexture->autorelease();
    return pTexture;
}

struct Scene
{
    SGNode* pRoot;
    SGTexture2D* pSheet;
    SGTexture2D* pOther;
};

SGSprite* AddSprite(const Scene& scene, SGTexture2D* pTexture, const SGRect& rect, const SGPoint& position)
{
    SGSprite* pSprite = SGSprite::createWithTexture(pTexture, rect);
    pSprite->setPosition(position);
    scene.pRoot->addChild(pSprite);
    return pSprite;
}

// Rows of upright sprites from one sheet on whole pixels, as a list of buttons and icons draws them.
void UprightRows(const Scene& scene)
{
    for (int i = 0; i < 12; ++i)
        AddSprite(scene, scene.pSheet, SGRect(static_cast<float>(i % 4) * 8, static_cast<float>(i / 4) * 8, 8, 8),
                  SGPoint(static_cast<float>(8 + (i % 4) * 14), static_cast<float>(10 + (i / 4) * 18)));
}

// Fractional places, scales, rotation, skew, flips, tints and fading: every corner off the pixel grid.
void Transformed(const Scene& scene)
{
    for (int i = 0; i < 10; ++i)
    {
        SGSprite* pSprite =
            AddSprite(scene, scene.pSheet, SGRect(1.5f * static_cast<float>(i), 2, 13, 11),
                      SGPoint(5.3f + 5.7f * static_cast<float>(i), 7.1f + 4.9f * static_cast<float>(i)));
        pSprite->setScale(0.6f + 0.17f * static_cast<float>(i));
        pSprite->setRotation(13.0f * static_cast<float>(i));
        pSprite->setSkewX(static_cast<float>(i % 3) * 7.0f);
        pSprite->setFlipX(i % 2 == 0);
        pSprite->setFlipY(i % 3 == 0);
        pSprite->setColor(sgc3(static_cast<uint8_t>(255 - i * 20), static_cast<uint8_t>(100 + i * 15), 200));
        pSprite->setOpacity(static_cast<uint8_t>(90 + i * 16));
    }
}

// Nested sprites: children drawn in their parents' spaces, below and above them.
void Nested(const Scene& scene)
{
    SGSprite* pParent = AddSprite(scene, scene.pSheet, SGRect(0, 0, 20, 20), SGPoint(30.5f, 31.25f));
    pParent->setRotation(21);
    pParent->setScale(1.4f);
    for (int i = 0; i < 4; ++i)
    {
        SGSprite* pChild = SGSprite::createWithTexture(scene.pSheet, SGRect(10, 10, 9, 7));
        pChild->setPosition(SGPoint(static_cast<float>(i) * 6.5f, static_cast<float>(i) * 3.0f));
        pChild->setRotation(-10.0f * static_cast<float>(i));
        pParent->addChild(pChild, i % 2 == 0 ? -1 : 1);
    }
}

// Runs broken by another texture, another blend, another program and a colour layer, in an order that only holds
// when each run is drawn before what follows it: (0 1 2) layer (3) (4 5) (6) (7) (8) (9) (10 11).
void Interleaved(const Scene& scene)
{
    for (int i = 0; i < 12; ++i)
    {
        SGTexture2D* pTexture = i == 4 || i == 5 ? scene.pOther : scene.pSheet;
        SGSprite* pSprite =
            AddSprite(scene, pTexture, SGRect(4, 4, 16, 16),
                      SGPoint(10.5f + 3.3f * static_cast<float>(i), 12.25f + 2.6f * static_cast<float>(i)));
        if (i == 7)
            pSprite->setBlendFunc(sgBlendFunc{GL_ONE, GL_ONE});
        if (i == 9)
            pSprite->setShaderProgram(
                SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTexture_uColor));
        if (i == 2)
        {
            SGLayerColor* pLayer = SGLayerColor::createWithColorAndSize(sgColor4B{0, 90, 160, 140}, 30, 20);
            pLayer->setPosition(SGPoint(14, 20));
            scene.pRoot->addChild(pLayer);
        }
    }
}

// White and tinted sprites in turn, and a batch node's atlas between sprites of its texture, one run for them all.
void WhiteTintedAndAtlas(const Scene& scene)
{
    for (int i = 0; i < 4; ++i)
    {
        SGSprite* pSprite =
            AddSprite(scene, scene.pSheet, SGRect(2.0f * static_cast<float>(i), 3, 12, 9),
                      SGPoint(9.25f + 7.0f * static_cast<float>(i), 9.5f + 3.0f * static_cast<float>(i)));
        if (i % 2 == 1)
            pSprite->setColor(sgc3(250, 120, 40));
    }
    SGSpriteBatchNode* pAtlas = SGSpriteBatchNode::createWithTexture(scene.pSheet, 4);
    pAtlas->setPosition(SGPoint(6.5f, 30.25f));
    pAtlas->setRotation(8);
    scene.pRoot->addChild(pAtlas);
    for (int i = 0; i < 4; ++i)
    {
        SGSprite* pChild = SGSprite::createWithTexture(scene.pSheet, SGRect(8.0f * static_cast<float>(i), 8, 8, 8));
        pChild->setPosition(SGPoint(10.0f * static_cast<float>(i), 5.0f * static_cast<float>(i)));
        pChild->setRotation(15.0f * static_cast<float>(i));
        if (i == 2)
            pChild->setOpacity(100);
        pAtlas->addChild(pChild);
    }
    AddSprite(scene, scene.pSheet, SGRect(16, 16, 16, 16), SGPoint(48.5f, 48.5f))->setScale(1.3f);
}

// Colour layers in turn (places off the pixel grid, a turn, fading, another blend), a sprite between them: the
// layers before it draw as one run, the two after it as another, the one of its own blend alone.
void ColourLayers(const Scene& scene)
{
    for (int i = 0; i < 6; ++i)
    {
        if (i == 3)
            AddSprite(scene, scene.pSheet, SGRect(4, 4, 16, 16), SGPoint(30.5f, 30.5f));
        SGLayerColor* pLayer = SGLayerColor::createWithColorAndSize(sgColor4B{static_cast<GLubyte>(40 * i), 200,
                                                                              static_cast<GLubyte>(250 - 30 * i),
                                                                              static_cast<GLubyte>(90 + 25 * i)},
                                                                    12.5f + static_cast<float>(i), 9);
        pLayer->setPosition(SGPoint(3.25f + 7.5f * static_cast<float>(i), 5.5f + 6.3f * static_cast<float>(i)));
        pLayer->setRotation(i == 1 ? 12.0f : 0.0f);
        if (i == 5)
            pLayer->setBlendFunc(sgBlendFunc{GL_ONE, GL_ONE});
        scene.pRoot->addChild(pLayer);
    }
}

// Sprites and colour layers wholly beyond each side of the target, between sprites of one sheet on it, then a sprite
// of the sheet across the right edge and a faded one larger than the target, turned so that its corners lie beyond
// four different sides: those two are drawn, the ones beyond the target break no run and draw nothing.
void OffTarget(const Scene& scene)
{
    const SGPoint outside[] = {SGPoint(-20, 30), SGPoint(90, 30), SGPoint(30, -20), SGPoint(30, 90)};
    for (int i = 0; i < 4; ++i)
    {
        AddSprite(scene, scene.pSheet, SGRect(4, 4, 12, 12),
                  SGPoint(10.5f + 12.0f * static_cast<float>(i), 20.25f + 6.0f * static_cast<float>(i)));
        SGSprite* pAway = AddSprite(scene, scene.pOther, SGRect(0, 0, 16, 16), outside[i]);
        pAway->setRotation(30.0f * static_cast<float>(i));
        SGLayerColor* pLayer = SGLayerColor::createWithColorAndSize(sgColor4B{200, 40, 40, 200}, 10, 10);
        pLayer->setPosition(outside[i]);
        scene.pRoot->addChild(pLayer);
    }
    AddSprite(scene, scene.pSheet, SGRect(0, 0, 16, 16), SGPoint(62, 5));
    SGSprite* pLarge = AddSprite(scene, scene.pOther, SGRect(0, 0, 32, 32), SGPoint(32, 32));
    pLarge->setScale(3.2f);
    pLarge->setRotation(45);
    pLarge->setOpacity(120);
}

// A node that clips what it draws to the left 40 points of the target, as a scroll view clips its rows.
class LeftClip : public SGNode
{
public:
    void visit() override
    {
        SGEGLView* pView = SGEGLView::sharedOpenGLView();
        pView->pushScissor(sgScissorState(true, SGPoint(0, 0), SGSize(40, 64)));
        SGNode::visit();
        pView->popScissor();
    }
};

// Under a clip, rows of a sheet sprite inside it and a sprite of the other texture wholly beyond its edge (yet on the
// target), then a sheet sprite across the edge: the one across is cut at the edge, the ones beyond break no run.
void OffScissor(const Scene& scene)
{
    auto* pClip = new LeftClip();
    pClip->autorelease();
    scene.pRoot->addChild(pClip);
    const Scene clipped{pClip, scene.pSheet, scene.pOther};
    for (int i = 0; i < 4; ++i)
    {
        const float y = 8.0f + 14.0f * static_cast<float>(i);
        AddSprite(clipped, scene.pSheet, SGRect(4, 4, 12, 12), SGPoint(10, y));
        AddSprite(clipped, scene.pOther, SGRect(0, 0, 12, 12), SGPoint(56, y));
    }
    AddSprite(clipped, scene.pSheet, SGRect(0, 0, 12, 12), SGPoint(38, 50));
}

// Bar timers of the sheet (filling from the left, from the middle upwards, tinted and faded, scaled off the pixel
// grid) between sprites of the sheet join their run; a radial timer and a bar filling in reverse, drawn as a fan and
// as two strips, draw alone after it.
void ProgressBars(const Scene& scene)
{
    const struct
    {
        SGPoint midpoint;
        SGPoint rate;
        float fPercentage;
    } bars[] = {{SGPoint(0, 0.5f), SGPoint(1, 0), 60.0f},
                {SGPoint(0.5f, 0), SGPoint(0, 1), 35.0f},
                {SGPoint(0.5f, 0.5f), SGPoint(1, 1), 80.0f}};
    for (int i = 0; i < 3; ++i)
    {
        const float fStep = static_cast<float>(i);
        AddSprite(scene, scene.pSheet, SGRect(2, 2, 10, 10), SGPoint(8.5f + 18.0f * fStep, 10));
        SGProgressTimer* pBar =
            SGProgressTimer::create(SGSprite::createWithTexture(scene.pSheet, SGRect(4 * fStep, 6, 16, 12)));
        pBar->setType(kSGProgressTimerTypeBar);
        pBar->setMidpoint(bars[i].midpoint);
        pBar->setBarChangeRate(bars[i].rate);
        pBar->setPercentage(bars[i].fPercentage);
        pBar->setPosition(SGPoint(10.0f + 18.0f * fStep, 30.5f));
        pBar->setScale(i == 2 ? 1.35f : 1.0f);
        if (i == 1)
        {
            pBar->setColor(sgColor3B{250, 120, 40});
            pBar->setOpacity(170);
        }
        scene.pRoot->addChild(pBar);
    }
    SGProgressTimer* pRadial = SGProgressTimer::create(SGSprite::createWithTexture(scene.pSheet, SGRect(0, 0, 16, 16)));
    pRadial->setPercentage(40.0f);
    pRadial->setPosition(SGPoint(20, 52));
    scene.pRoot->addChild(pRadial);
    SGProgressTimer* pReversed =
        SGProgressTimer::create(SGSprite::createWithTexture(scene.pSheet, SGRect(0, 0, 16, 16)));
    pReversed->setType(kSGProgressTimerTypeBar);
    pReversed->setMidpoint(SGPoint(0.5f, 0.5f));
    pReversed->setBarChangeRate(SGPoint(1, 0));
    pReversed->setReverseDirection(true);
    pReversed->setPercentage(50.0f);
    pReversed->setPosition(SGPoint(46, 52));
    scene.pRoot->addChild(pReversed);
}

struct BatchCase
{
    const char* name;
    void (*build)(const Scene&);
    // Draw calls with batching off, and at most with it on.
    unsigned int uDrawsOneByOne;
    unsigned int uMostDrawsBatched;
};

class SGQuadBatchGLTest : public SGSpriteGLTest, public ::testing::WithParamInterface<BatchCase>
{
protected:
    void TearDown() override
    {
        SGQuadBatch::shared().setEnabled(true);
        SGSpriteGLTest::TearDown();
    }

    // The whole drawable after one frame of the tree, and the draw calls the frame took.
    static std::vector<uint8_t> Frame(SGNode* pRoot, bool bBatched, unsigned int* pDraws)
    {
        SGQuadBatch::shared().setEnabled(bBatched);
        const unsigned int uBefore = g_uNumberOfDraws;
        DrawFrame(pRoot);
        *pDraws = g_uNumberOfDraws - uBefore;
        std::vector<uint8_t> pixels;
        EXPECT_TRUE(SGEGLView::sharedOpenGLView()->readPixels(0, 0, kGLTestWidth, kGLTestHeight, pixels));
        return pixels;
    }
};

TEST_P(SGQuadBatchGLTest, DrawsEveryPixelAsOneDrawPerQuadDoesInFewerCalls)
{
    const BatchCase& c = GetParam();
    glEnable(GL_BLEND);
    Scene scene{SGNode::create(), PatternTexture(32, 0), PatternTexture(32, 90)};
    c.build(scene);
    unsigned int uOneByOne = 0;
    unsigned int uBatched = 0;
    const std::vector<uint8_t> expected = Frame(scene.pRoot, false, &uOneByOne);
    const std::vector<uint8_t> batched = Frame(scene.pRoot, true, &uBatched);
    EXPECT_EQ(c.uDrawsOneByOne, uOneByOne);
    EXPECT_LE(uBatched, c.uMostDrawsBatched);
    ExpectSameFrame(expected, batched);
}

const BatchCase kBatchCases[] = {
    {"UprightRows", UprightRows, 12, 1},
    {"Transformed", Transformed, 10, 1},
    {"Nested", Nested, 5, 1},
    {"Interleaved", Interleaved, 13, 9},
    {"WhiteTintedAndAtlas", WhiteTintedAndAtlas, 6, 1},
    {"ColourLayers", ColourLayers, 7, 4},
    {"OffTarget", OffTarget, 14, 2},
    {"OffScissor", OffScissor, 9, 1},
    {"ProgressBars", ProgressBars, 9, 4},
};

// Places in a row under a node that collects draw passes, each a background of the sheet, a picture of the other
// texture (pass 1), a holder of sheet sprites (pass 2) with a text of the other texture inside (pass 3), and a hidden
// picture; a sprite of the sheet drawn after the collecting node covers part of the first place.
SGNode* Places(const Scene& scene, SGNode** ppCollecting)
{
    SGNode* pPlaces = SGNode::create();
    scene.pRoot->addChild(pPlaces);
    for (int i = 0; i < 4; ++i)
    {
        SGNode* pPlace = SGNode::create();
        pPlace->setPosition(SGPoint(3.5f + 15.0f * static_cast<float>(i), 10.25f));
        pPlaces->addChild(pPlace);
        SGSprite* pBack = SGSprite::createWithTexture(scene.pSheet, SGRect(0, 0, 12, 12));
        pBack->setPosition(SGPoint(6, 6));
        pPlace->addChild(pBack);
        SGSprite* pPicture = SGSprite::createWithTexture(scene.pOther, SGRect(2, 2, 10, 10));
        pPicture->setPosition(SGPoint(6, 7));
        pPicture->setRotation(5.0f * static_cast<float>(i));
        pPicture->setScale(0.9f);
        pPicture->setDrawPass(1);
        pPlace->addChild(pPicture);
        SGSprite* pHidden = SGSprite::createWithTexture(scene.pSheet, SGRect(0, 0, 12, 12));
        pHidden->setPosition(SGPoint(6, 6));
        pHidden->setVisible(false);
        pHidden->setDrawPass(1);
        pPlace->addChild(pHidden);
        SGNode* pOver = SGNode::create();
        pOver->setPosition(SGPoint(3, 3));
        pOver->setRotation(-7.0f);
        pOver->setDrawPass(2);
        pPlace->addChild(pOver);
        SGSprite* pMark = SGSprite::createWithTexture(scene.pSheet, SGRect(20, 20, 5, 5));
        pMark->setPosition(SGPoint(1, 8));
        pOver->addChild(pMark);
        SGSprite* pText = SGSprite::createWithTexture(scene.pOther, SGRect(0, 0, 4, 4));
        pText->setPosition(SGPoint(3, 3));
        pText->setDrawPass(3);
        pOver->addChild(pText);
    }
    SGSprite* pCover = SGSprite::createWithTexture(scene.pSheet, SGRect(8, 8, 10, 10));
    pCover->setPosition(SGPoint(10, 18));
    scene.pRoot->addChild(pCover);
    *ppCollecting = pPlaces;
    return pPlaces;
}

using SGDrawPassGLTest = SGQuadBatchGLTest;

// Drawn by passes, the places' like parts go out together: the same pixels as each place drawn whole in turn, in a
// call per pass instead of one per part; the cover drawn after the collecting node stays on top.
TEST_F(SGDrawPassGLTest, PlacesDrawnByPassesLookTheSameInACallPerPass)
{
    glEnable(GL_BLEND);
    Scene scene{SGNode::create(), PatternTexture(32, 0), PatternTexture(32, 90)};
    SGNode* pCollecting = nullptr;
    Places(scene, &pCollecting);
    unsigned int uInPlace = 0;
    unsigned int uByPasses = 0;
    const std::vector<uint8_t> inPlace = Frame(scene.pRoot, true, &uInPlace);
    pCollecting->setCollectsDrawPasses(true);
    const std::vector<uint8_t> byPasses = Frame(scene.pRoot, true, &uByPasses);
    // Background, picture, mark and text of each place, then the cover after the last text.
    EXPECT_EQ(17u, uInPlace);
    // Backgrounds, pictures, marks, texts, cover.
    EXPECT_EQ(5u, uByPasses);
    ExpectSameFrame(inPlace, byPasses);
    // Nothing is left over for a later frame: drawn again, the frame is the same.
    unsigned int uAgain = 0;
    ExpectSameFrame(byPasses, Frame(scene.pRoot, true, &uAgain));
    EXPECT_EQ(uByPasses, uAgain);
}

// A node of a negative pass starts a new group: what its collecting node left for later is drawn before it, so a
// group overlapping the one before it stands over it as when drawn in place.
TEST_F(SGDrawPassGLTest, ANegativePassDrawsWhatWasLeftBeforeIt)
{
    glEnable(GL_BLEND);
    Scene scene{SGNode::create(), PatternTexture(32, 0), PatternTexture(32, 90)};
    SGNode* pCollecting = nullptr;
    Places(scene, &pCollecting);
    // The third place moved down over the first two, starting a group of its own.
    auto* pThird = static_cast<SGNode*>(pCollecting->getChildren()->objectAtIndex(2));
    pThird->setPosition(SGPoint(10.5f, 16.25f));
    unsigned int uInPlace = 0;
    const std::vector<uint8_t> inPlace = Frame(scene.pRoot, true, &uInPlace);
    pThird->setDrawPass(-1);
    pCollecting->setCollectsDrawPasses(true);
    unsigned int uGrouped = 0;
    const std::vector<uint8_t> grouped = Frame(scene.pRoot, true, &uGrouped);
    ExpectSameFrame(inPlace, grouped);
    // Four calls for the first two places, four for the last two, the cover.
    EXPECT_EQ(9u, uGrouped);
    EXPECT_LT(uGrouped, uInPlace);
}

// A pass met with no collecting node above it draws in place; a collecting node within a deferred part collects
// its own tree's passes.
TEST_F(SGDrawPassGLTest, PassesOutsideACollectingNodeDrawInPlace)
{
    glEnable(GL_BLEND);
    Scene scene{SGNode::create(), PatternTexture(32, 0), PatternTexture(32, 90)};
    SGNode* pCollecting = nullptr;
    Places(scene, &pCollecting);
    unsigned int uInPlace = 0;
    const std::vector<uint8_t> inPlace = Frame(scene.pRoot, true, &uInPlace);
    // The places' holder itself deferred to a pass of an outer collecting node: its own collecting still applies.
    SGNode* pOuter = scene.pRoot;
    pOuter->setCollectsDrawPasses(true);
    pCollecting->setDrawPass(1);
    pCollecting->setCollectsDrawPasses(true);
    unsigned int uNested = 0;
    const std::vector<uint8_t> nested = Frame(scene.pRoot, true, &uNested);
    // The cover now goes first, with the backgrounds after it, then the pictures, marks and texts.
    EXPECT_EQ(4u, uNested);
    pOuter->setCollectsDrawPasses(false);
    pCollecting->setDrawPass(0);
    pCollecting->setCollectsDrawPasses(false);
    unsigned int uBack = 0;
    ExpectSameFrame(inPlace, Frame(scene.pRoot, true, &uBack));
    EXPECT_EQ(uInPlace, uBack);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SGQuadBatchGLTest, ::testing::ValuesIn(kBatchCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
