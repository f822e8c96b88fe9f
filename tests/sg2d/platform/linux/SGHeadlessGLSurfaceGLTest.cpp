#include "sg2d/SGDirector.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/actions/SGRepeatForever.h"
#include "sg2d/actions/SGRotateBy.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGGLSurface.h"
#include "sg2d/platform/SGHeadlessFrameLoopDriver.h"
#include "sg2d/platform/linux/SGDriverCodePages.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/textures/SGTexture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sg2d/SGGLTestSupport.h"
#include "tests/sg2d/SGViewTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// A view over the shared drawable that ends each frame as the game's headless view does: through the surface.
class SurfaceEndedView : public NoSurfaceView
{
public:
    void swapBuffers() override { SGEGLView::sharedOpenGLView()->getSurface()->swapBuffers(); }
};

// A 16-pixel texture whose every pixel differs in colour and coverage, autoreleased.
SGTexture2D* PatternTexture()
{
    constexpr unsigned int kSide = 16;
    std::vector<uint8_t> pixels;
    for (unsigned int y = 0; y < kSide; ++y)
        for (unsigned int x = 0; x < kSide; ++x)
        {
            const auto a = static_cast<uint8_t>(64 + (x + y) * 6);
            pixels.insert(pixels.end(), {static_cast<uint8_t>(x * 16 * a / 255), static_cast<uint8_t>(y * 16 * a / 255),
                                         static_cast<uint8_t>(128 * a / 255), a});
        }
    SGTexture2D* pTexture = new SGTexture2D();
    pTexture->initWithData(pixels.data(), kSGTexture2DPixelFormat_RGBA8888, kSide, kSide,
                           SGSize(static_cast<float>(kSide), static_cast<float>(kSide)));
    pTexture->autorelease();
    return pTexture;
}

// A view that lets go of the shader compiler's code after every frame, whatever the frame did.
class CodeReleasingView : public NoSurfaceView
{
public:
    void swapBuffers() override
    {
        glFinish();
        SGDriverCodePages::release();
    }
};

// Kilobytes of the shader-compiler library's code mapped into the process (its executable mappings' "Rss").
long CompilerCodeResidentKB()
{
    std::ifstream smaps("/proc/self/smaps");
    long nKB = 0;
    bool bCode = false;
    for (std::string strLine; std::getline(smaps, strLine);)
    {
        std::istringstream line(strLine);
        std::string strFirst, strSecond;
        line >> strFirst >> strSecond;
        if (strFirst.find('-') != std::string::npos && strFirst.back() != ':')
            bCode = strSecond == "r-xp" && strLine.find("/libLLVM") != std::string::npos;
        else if (bCode && strFirst == "Rss:")
            nKB += std::stol(strSecond);
    }
    return nKB;
}

class SGHeadlessGLSurfaceGLTest : public SGGLTest
{
protected:
    // The drawable after the frames of a small moving scene (a translucent layer, a turning and gliding sprite, a
    // label whose text changes every frame) drawn through the view, on a fixed step from a new director.
    static std::vector<uint8_t> DrawScene(SGEGLViewProtocol& view, int nFrames)
    {
        SGDirector::sharedDirector()->purgeDirector();
        SGHeadlessFrameLoopDriver driver;
        SGDirector* pDirector = SGDirector::sharedDirector();
        view.setFrameSize(kGLTestWidth, kGLTestHeight);
        pDirector->setOpenGLView(&view);
        pDirector->setProjection(kSGDirectorProjection2D);
        glClearColor(0, 0, 0, 0);

        SGScene* pScene = SGScene::create();
        pScene->addChild(SGLayerColor::createWithColorAndSize(sgColor4B{40, 90, 160, 200}, 48, 40));
        SGSprite* pSprite = SGSprite::createWithTexture(PatternTexture());
        pSprite->setPosition(SGPoint(20, 24));
        pSprite->setScale(1.7f);
        pSprite->runAction(SGRepeatForever::create(SGRotateBy::create(1.0f, 97.0f)));
        pSprite->runAction(SGRepeatForever::create(SGMoveBy::create(0.5f, SGPoint(0.7f, 0.45f))));
        pScene->addChild(pSprite);
        SGLabelTTF* pLabel = SGLabelTTF::create("0", "DejaVu Sans", 14);
        pLabel->setPosition(SGPoint(40, 48));
        pScene->addChild(pLabel);
        pDirector->runWithScene(pScene);
        for (int i = 1; i <= nFrames; ++i)
        {
            pLabel->setString(std::to_string(i * 37).c_str());
            driver.advanceClock(driver.getStep());
            pDirector->mainLoop();
        }
        std::vector<uint8_t> pixels;
        EXPECT_TRUE(SGEGLView::sharedOpenGLView()->readPixels(0, 0, kGLTestWidth, kGLTestHeight, pixels));
        return pixels;
    }

    // Outlive the fixture's purge.
    NoSurfaceView m_unendedView;
    SurfaceEndedView m_endedView;
    CodeReleasingView m_releasingView;
};

TEST_F(SGHeadlessGLSurfaceGLTest, EndingEachFrameLeavesItsPixelsAsTheyWereDrawn)
{
    constexpr int kFrames = 45;
    const std::vector<uint8_t> unended = DrawScene(m_unendedView, kFrames);
    const std::vector<uint8_t> ended = DrawScene(m_endedView, kFrames);
    ASSERT_EQ(static_cast<size_t>(kGLTestWidth * kGLTestHeight * 4), ended.size());
    size_t nDiffering = 0;
    for (size_t i = 0; i < ended.size(); ++i)
        nDiffering += ended[i] != unended[i] ? 1 : 0;
    EXPECT_EQ(0u, nDiffering) << "bytes that differ between the frame ended by the surface and the one left open";
    size_t nLit = 0;
    for (size_t i = 0; i + 3 < ended.size(); i += 4)
        nLit += (ended[i] | ended[i + 1] | ended[i + 2]) != 0 ? 1 : 0;
    EXPECT_GT(nLit, 1000u) << "the scene covers most of the drawable";
}

TEST_F(SGHeadlessGLSurfaceGLTest, LettingTheCompilersCodeGoEveryFrameLeavesThePixelsAsTheyWere)
{
    constexpr int kFrames = 45;
    const std::vector<uint8_t> kept = DrawScene(m_unendedView, kFrames);
    const long nCodeKB = CompilerCodeResidentKB();
    if (nCodeKB == 0)
        GTEST_SKIP() << "the driver draws without LLVM";
    EXPECT_GT(SGDriverCodePages::release(), 0u);
    // The driver's idle threads may fault a page or two in again meanwhile.
    EXPECT_LT(CompilerCodeResidentKB(), nCodeKB / 10) << "the code's pages are no longer the process's";
    const std::vector<uint8_t> released = DrawScene(m_releasingView, kFrames);
    ASSERT_EQ(kept.size(), released.size());
    EXPECT_TRUE(kept == released) << "the frames drawn after the code went differ";
}
} // namespace
