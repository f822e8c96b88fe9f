#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/label_nodes/SGLabelPage.h"
#include "sg2d/label_nodes/SGLabelPageTexture.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/label_nodes/SGLabelTextureCache.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/textures/SGTexture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
constexpr const char* kFont = "DejaVu Sans";
// Channel steps a text filtered between pixels may differ by when its texels sit elsewhere on a page.
constexpr int kFilterTolerance = 2;

SGLabelTTF* AddLabel(SGNode* pRoot, const char* szText, float fSize, const SGPoint& position)
{
    SGLabelTTF* pLabel = SGLabelTTF::create(szText, kFont, fSize);
    pLabel->setPosition(position);
    pRoot->addChild(pLabel);
    return pLabel;
}

// Rows of labels on whole pixels, as a list's rows show their titles and figures.
void UprightRows(SGNode* pRoot)
{
    const char* const kTexts[] = {"Estadio", "1,000", "Nivel 3", "10 / 10", "Gol", "7,500"};
    for (int i = 0; i < 6; ++i)
        AddLabel(pRoot, kTexts[i], 10,
                 SGPoint(static_cast<float>(2 + (i % 2) * 30), static_cast<float>(4 + (i / 2) * 20)))
            ->setAnchorPoint(SGPoint(0, 0));
}

// The same rows centred on whole pixels: texts of odd sizes fall between pixels, the others are met one to one,
// and all of them still draw as one run.
void CentredRows(SGNode* pRoot)
{
    const char* const kTexts[] = {"Estadio", "1,000", "Nivel 3", "10 / 10", "Gol", "7,500"};
    for (int i = 0; i < 6; ++i)
        AddLabel(pRoot, kTexts[i], 10,
                 SGPoint(static_cast<float>(16 + (i % 2) * 30), static_cast<float>(10 + (i / 2) * 20)));
}

// Fractional places, scales, rotation, tints and fading: the border around each text is read by the filter.
void Transformed(SGNode* pRoot)
{
    for (int i = 0; i < 5; ++i)
    {
        SGLabelTTF* pLabel =
            AddLabel(pRoot, i % 2 == 0 ? "Wg" : "Hola", 12 + static_cast<float>(i) * 2,
                     SGPoint(10.3f + 10.7f * static_cast<float>(i), 8.6f + 11.1f * static_cast<float>(i)));
        pLabel->setScale(0.7f + 0.35f * static_cast<float>(i));
        pLabel->setRotation(17.0f * static_cast<float>(i));
        pLabel->setColor(sgc3(static_cast<uint8_t>(255 - i * 30), 200, static_cast<uint8_t>(90 + i * 30)));
        pLabel->setOpacity(static_cast<uint8_t>(120 + i * 30));
    }
}

// Labels in a box, aligned right and centred, the same text twice.
void Boxed(SGNode* pRoot)
{
    for (int i = 0; i < 4; ++i)
    {
        SGLabelTTF* pLabel = SGLabelTTF::createWithDimensions(i < 2 ? "Mismo" : "Otro texto", kFont, 9, SGSize(40, 14),
                                                              i % 2 == 0 ? 2 : 1, 1);
        pLabel->setPosition(SGPoint(32.5f, 8.0f + 14.0f * static_cast<float>(i)));
        pRoot->addChild(pLabel);
    }
}

struct PageCase
{
    const char* name;
    void (*build)(SGNode*);
    // Draw calls with every text on a texture of its own, and at most on the pages.
    unsigned int uDrawsOwnTextures;
    unsigned int uMostDrawsOnPages;
};

class SGLabelPageGLTest : public SGSpriteGLTest, public ::testing::WithParamInterface<PageCase>
{
protected:
    void TearDown() override
    {
        SGLabelPage::setEnabled(false);
        SGQuadBatch::shared().setEnabled(true);
        SGSpriteGLTest::TearDown();
    }

    // A frame of the scene built anew with the pages and batching on or off, its pixels and draw calls.
    static std::vector<uint8_t> Frame(const PageCase& c, bool bPages, unsigned int* pDraws)
    {
        SGLabelTextureCache::purgeSharedCache();
        SGLabelPage::setEnabled(bPages);
        SGQuadBatch::shared().setEnabled(bPages);
        SGNode* pRoot = SGNode::create();
        c.build(pRoot);
        const unsigned int uBefore = g_uNumberOfDraws;
        DrawFrame(pRoot);
        *pDraws = g_uNumberOfDraws - uBefore;
        std::vector<uint8_t> pixels;
        EXPECT_TRUE(SGEGLView::sharedOpenGLView()->readPixels(0, 0, kGLTestWidth, kGLTestHeight, pixels));
        return pixels;
    }
};

TEST_P(SGLabelPageGLTest, LabelsOnPagesDrawEveryPixelAsTheirOwnTexturesInFewerCalls)
{
    const PageCase& c = GetParam();
    glEnable(GL_BLEND);
    unsigned int uOwn = 0;
    unsigned int uOnPages = 0;
    const std::vector<uint8_t> expected = Frame(c, false, &uOwn);
    EXPECT_EQ(0u, SGLabelPage::pageCount());
    const std::vector<uint8_t> onPages = Frame(c, true, &uOnPages);
    EXPECT_EQ(1u, SGLabelPage::pageCount());
    EXPECT_EQ(c.uDrawsOwnTextures, uOwn);
    EXPECT_LE(uOnPages, c.uMostDrawsOnPages);
    ExpectSameFrame(expected, onPages, kFilterTolerance);
}

const PageCase kPageCases[] = {
    {"UprightRows", UprightRows, 6, 1},
    {"CentredRows", CentredRows, 6, 1},
    {"Transformed", Transformed, 5, 1},
    {"Boxed", Boxed, 4, 1},
};

INSTANTIATE_TEST_SUITE_P(Scenes, SGLabelPageGLTest, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SGLabelPageMemoryGLTest : public SGSpriteGLTest
{
protected:
    void SetUp() override
    {
        SGSpriteGLTest::SetUp();
        SGLabelPage::setEnabled(true);
    }
    void TearDown() override
    {
        SGLabelPage::setEnabled(false);
        SGSpriteGLTest::TearDown();
    }
};

TEST_F(SGLabelPageMemoryGLTest, APageIsFreedWhenItsLastTextGoes)
{
    SGLabelTTF* pLabel = SGLabelTTF::create("Ciudad", kFont, 12);
    pLabel->retain();
    auto* pOnPage = dynamic_cast<SGLabelPageTexture*>(pLabel->getTexture());
    ASSERT_NE(nullptr, pOnPage);
    EXPECT_EQ(SGLabelPage::kWidth, pOnPage->getPixelsWide());
    const SGSize size = pLabel->getContentSize();
    EXPECT_EQ(size.width, pOnPage->getTextSizeInPixels().width);
    EXPECT_EQ(size.height, pOnPage->getTextSizeInPixels().height);
    EXPECT_EQ(1u, SGLabelPage::pageCount());

    pLabel->release();
    drainPool();
    SGLabelTextureCache::sharedCache()->removeAllTextures();
    EXPECT_EQ(0u, SGLabelPage::pageCount()) << "neither the label nor the cache holds the text";
}

TEST_F(SGLabelPageMemoryGLTest, ATextChangedOverAndOverTakesNoMoreRoom)
{
    SGLabelTTF* pTimer = SGLabelTTF::create("00:00:00", kFont, 12);
    pTimer->retain();
    // A countdown's texts, each shown once.
    const auto count = [pTimer](int nFrom)
    {
        for (int i = nFrom; i < nFrom + 3000; ++i)
        {
            const std::string strText =
                std::to_string(i / 3600) + ":" + std::to_string(10 + i / 60 % 50) + ":" + std::to_string(10 + i % 50);
            pTimer->setString(strText.c_str());
            drainPool();
        }
    };
    count(0);
    const size_t nPages = SGLabelPage::pageCount();
    constexpr size_t kPageBytes = SGLabelPage::kWidth * SGLabelPage::kHeight * 2;
    EXPECT_LE(nPages * kPageBytes, SGLabelTextureCache::kIdleByteLimit) << "the cache's limits bound the old texts";
    count(3000);
    EXPECT_EQ(nPages, SGLabelPage::pageCount()) << "old texts give their room to new ones";
    EXPECT_LE(SGLabelTextureCache::sharedCache()->getIdleBytes(), SGLabelTextureCache::kIdleByteLimit);
    pTimer->release();
    drainPool();
    SGLabelTextureCache::sharedCache()->removeAllTextures();
    EXPECT_EQ(0u, SGLabelPage::pageCount());
}

TEST_F(SGLabelPageMemoryGLTest, TallTextsAndAFullPageAreHandledApart)
{
    // A text taller than the pages take keeps a texture of its own.
    SGLabelTTF* pTall = SGLabelTTF::createWithDimensions("Alto", kFont, 12, SGSize(40, 200), 0, 0);
    EXPECT_EQ(nullptr, dynamic_cast<SGLabelPageTexture*>(pTall->getTexture()));
    EXPECT_EQ(0u, SGLabelPage::pageCount());

    // Wide texts fill the first page's shelves; the next goes to a second page, which goes with it.
    std::vector<SGLabelTTF*> wide;
    const unsigned int nPerPage = (SGLabelPage::kHeight / 104) * (SGLabelPage::kWidth / 502);
    for (unsigned int i = 0; i <= nPerPage; ++i)
    {
        const std::string strText = "Ancho " + std::to_string(i);
        SGLabelTTF* pLabel = SGLabelTTF::createWithDimensions(strText.c_str(), kFont, 12, SGSize(500, 100), 0, 0);
        ASSERT_NE(nullptr, dynamic_cast<SGLabelPageTexture*>(pLabel->getTexture())) << i;
        pLabel->retain();
        wide.push_back(pLabel);
    }
    EXPECT_EQ(2u, SGLabelPage::pageCount());
    wide.back()->release();
    wide.pop_back();
    drainPool();
    SGLabelTextureCache::sharedCache()->removeAllTextures();
    EXPECT_EQ(1u, SGLabelPage::pageCount());
    for (SGLabelTTF* pLabel : wide)
        pLabel->release();
    drainPool();
    SGLabelTextureCache::sharedCache()->removeAllTextures();
    EXPECT_EQ(0u, SGLabelPage::pageCount());
}
} // namespace
