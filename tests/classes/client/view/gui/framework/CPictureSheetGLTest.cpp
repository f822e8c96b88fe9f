#include "classes/client/view/gui/framework/CPictureSheet.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/sgMacros.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/textures/SGTexture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"

namespace
{
using namespace sg2d;

// A texture whose every texel differs from its neighbours, so that any change of where or how it is sampled shows.
SGTexture2D* PatternTexture(unsigned int nSide)
{
    std::vector<uint8_t> pixels;
    for (unsigned int y = 0; y < nSide; ++y)
        for (unsigned int x = 0; x < nSide; ++x)
            pixels.insert(pixels.end(),
                          {static_cast<uint8_t>(x * 37 + y * 11), static_cast<uint8_t>(y * 53),
                           static_cast<uint8_t>((x ^ y) * 29), static_cast<uint8_t>(128 + x * 7 + y * 3)});
    auto* pTexture = new SGTexture2D();
    EXPECT_TRUE(pTexture->initWithData(pixels.data(), kSGTexture2DPixelFormat_RGBA8888, nSide, nSide,
                                       SGSize(static_cast<float>(nSide), static_cast<float>(nSide))));
    pTexture->autorelease();
    return pTexture;
}

// A card-like node drawn small, as the pitch draws its cards: a faded layer, turned sprites off the pixel grid, and a
// sprite reaching beyond the node's box on both sides (a picture keeps only what lies within it). Each nKind differs.
SGNode* Source(SGTexture2D* pTexture, int nKind)
{
    SGNode* pNode = SGNode::create();
    pNode->setContentSize(SGSize(100, 140));
    pNode->setScale(0.37f);
    SGLayerColor* pLayer =
        SGLayerColor::createWithColorAndSize(sgColor4B{static_cast<GLubyte>(60 * nKind), 120, 200, 150}, 90, 120);
    pLayer->setPosition(SGPoint(5, 10));
    pNode->addChild(pLayer);
    for (int i = 0; i < 3; ++i)
    {
        SGSprite* pSprite = SGSprite::createWithTexture(pTexture, SGRect(static_cast<float>(3 * i), 2, 40, 50));
        pSprite->setPosition(SGPoint(20.3f + 29.0f * static_cast<float>(i), 40.7f + 17.0f * static_cast<float>(nKind)));
        pSprite->setRotation(11.0f * static_cast<float>(i + nKind));
        pSprite->setOpacity(static_cast<uint8_t>(140 + 40 * i));
        pNode->addChild(pSprite);
    }
    SGSprite* pWide = SGSprite::createWithTexture(pTexture, SGRect(0, 0, 64, 10));
    pWide->setScaleX(2.4f);
    pWide->setPosition(SGPoint(50, 120 - 15.0f * static_cast<float>(nKind)));
    pNode->addChild(pWide);
    return pNode;
}

class CPictureSheetGLTest : public framework_test::FrameworkGLTest
{
};

// Pictures drawn into a shared sheet look, pixel for pixel, as the pictures drawn into textures of their own, and a
// row of them goes out in one call instead of one each; a picture drawn next to another leaves it as it was.
TEST_F(CPictureSheetGLTest, SheetPicturesLookAsPicturesOfTheirOwnInOneCall)
{
    glEnable(GL_BLEND);
    SGTexture2D* pTexture = PatternTexture(64);
    constexpr int kPictures = 3;
    SGNode* rows[2] = {SGNode::create(), SGNode::create()};
    for (int nRow = 0; nRow < 2; ++nRow)
    {
        rows[nRow]->retain();
        for (int i = 0; i < kPictures; ++i)
        {
            SGNode* pSource = Source(pTexture, i);
            pSource->setPosition(SGPoint(3.0f + 40.0f * static_cast<float>(i), 4.0f));
            SGSprite* pPicture =
                nRow == 0 ? GameUtils::ConvertNodeToSprite(pSource) : GameUtils::ConvertNodeToSheetSprite(pSource);
            ASSERT_NE(nullptr, pPicture) << nRow << " " << i;
            rows[nRow]->addChild(pPicture);
        }
    }
    EXPECT_EQ(1u, CPictureSheet::GetSheetCount());
    unsigned int uDraws[2] = {0, 0};
    std::vector<gui_test::Rgba> pixels[2];
    for (int nRow = 0; nRow < 2; ++nRow)
    {
        const unsigned int uBefore = g_uNumberOfDraws;
        const gui_test::CPicture picture(rows[nRow], 130, 64);
        uDraws[nRow] = g_uNumberOfDraws - uBefore;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 130; ++x)
                pixels[nRow].push_back(picture.At(x, y));
    }
    size_t nDiffering = 0;
    size_t nDrawn = 0;
    for (size_t i = 0; i < pixels[0].size(); ++i)
    {
        nDiffering += pixels[0][i] != pixels[1][i] ? 1 : 0;
        nDrawn += pixels[0][i][3] != 0 ? 1 : 0;
    }
    EXPECT_EQ(0u, nDiffering) << "pixels that differ";
    EXPECT_GT(nDrawn, 3000u);
    EXPECT_EQ(static_cast<unsigned int>(kPictures), uDraws[0]);
    EXPECT_EQ(1u, uDraws[1]);
    for (SGNode* pRow : rows)
        pRow->release();
}

// A cell serves one picture: a picture that goes frees it for the next, a full sheet makes another, pictures of
// another size take a sheet of their own, and a sheet goes with its last picture.
TEST_F(CPictureSheetGLTest, CellsAreTakenAndFreedWithTheirPictures)
{
    drainPool();
    ASSERT_EQ(0u, CPictureSheet::GetSheetCount());
    SGTexture2D* pTexture = PatternTexture(64);
    pTexture->retain();
    SGNode* pSource = Source(pTexture, 1);
    pSource->retain();
    std::vector<SGSprite*> pictures;
    auto take = [&](SGNode* pNode)
    {
        SGSprite* pPicture = GameUtils::ConvertNodeToSheetSprite(pNode);
        EXPECT_NE(nullptr, pPicture);
        if (pPicture != nullptr)
        {
            pPicture->retain();
            pictures.push_back(pPicture);
        }
        return pPicture;
    };
    const int nCells = CPictureSheet::kColumns * CPictureSheet::kRows;
    for (int i = 0; i < nCells; ++i)
        take(pSource);
    drainPool();
    EXPECT_EQ(1u, CPictureSheet::GetSheetCount());
    // The cell of a picture that went is taken again: the sheet is not full.
    const SGRect freed = pictures[5]->getTextureRect();
    pictures[5]->release();
    pictures.erase(pictures.begin() + 5);
    SGSprite* pAgain = take(pSource);
    drainPool();
    ASSERT_NE(nullptr, pAgain);
    EXPECT_TRUE(pAgain->getTextureRect().equals(freed));
    EXPECT_EQ(1u, CPictureSheet::GetSheetCount());
    // Full: another sheet; another size: another one again.
    take(pSource);
    take(
        [&]
        {
            SGNode* pSmaller = Source(pTexture, 2);
            pSmaller->setScale(0.25f);
            return pSmaller;
        }());
    drainPool();
    EXPECT_EQ(3u, CPictureSheet::GetSheetCount());
    for (SGSprite* pPicture : pictures)
        pPicture->release();
    pictures.clear();
    pSource->release();
    pTexture->release();
    drainPool();
    EXPECT_EQ(0u, CPictureSheet::GetSheetCount());
}
} // namespace
