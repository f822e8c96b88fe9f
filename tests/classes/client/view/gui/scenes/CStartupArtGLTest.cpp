#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/scenes/CSplashScreen.h"
#include "classes/client/view/gui/scenes/CSplashScreenKelo.h"
#include "classes/client/view/gui/scenes/CStartupScene.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/client/view/gui/scenes/StartupSceneTestSupport.h"

namespace
{
using gui_test::CPicture;
using gui_test::Rgba;

// A pixel a player reads as drawn: not the black of an empty frame.
bool Lit(const Rgba& pixel)
{
    return pixel[0] + pixel[1] + pixel[2] > 30;
}

// Whether a light picture stands in the box (x, y from the bottom-left, in pixels) of a dark screen.
bool LightIn(const CPicture& picture, int nX0, int nY0, int nX1, int nY1)
{
    for (int y = nY0; y < nY1; ++y)
        for (int x = nX0; x < nX1; ++x)
            if (const Rgba pixel = picture.At(x, y); pixel[0] + pixel[1] + pixel[2] > 500)
                return true;
    return false;
}

std::string Show(const Rgba& pixel)
{
    return std::to_string(pixel[0]) + "," + std::to_string(pixel[1]) + "," + std::to_string(pixel[2]);
}

// A sprite a player sees: on the stage, visible up its parents, opaque enough, with a picture and an area.
bool ShowsPicture(sg2d::SGNode* pNode)
{
    auto* pSprite = dynamic_cast<sg2d::SGSprite*>(pNode);
    return pSprite != nullptr && pSprite->isRunning() && pSprite->isVisible(true) && pSprite->getOpacity() > 0 &&
           pSprite->getTexture() != nullptr && pSprite->getTextureRect().size.width > 0 &&
           pSprite->getTextureRect().size.height > 0 && pSprite->getScaleY() != 0;
}

// How many sprites under the node a player sees.
int PicturesShown(sg2d::SGNode* pNode)
{
    int nShown = ShowsPicture(pNode) ? 1 : 0;
    if (sg2d::SGArray* pChildren = pNode->getChildren())
        for (unsigned int i = 0; i < pChildren->count(); ++i)
            nShown += PicturesShown(static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i)));
    return nShown;
}

using CStartupArtGLTest = CStartupSceneGLTest;

// The maker's splash shows its logo on its first drawn frame, and hands over to the start-up scene when its
// timeline has run.
TEST_F(CStartupArtGLTest, TheSplashShowsItsLogoAtOnceAndHandsOverAfterItsTimeline)
{
    CGameScene* pFirst = CGameScene::create();
    CBaseSGBLayer* pSplash = m_pDirector->LoadSGB("common/resources/layout/splashScreen.sgbi", nullptr);
    ASSERT_NE(dynamic_cast<CSplashScreenKelo*>(pSplash), nullptr);
    pFirst->addChild(pSplash);
    m_pDirector->RunWithScene(pFirst);
    sg2d::SGDirector::sharedDirector()->mainLoop();
    const CPicture first(pFirst, 320, 480);
    // The ball of the logo, above the maker's name.
    EXPECT_TRUE(LightIn(first, 128, 246, 192, 310));
    EXPECT_TRUE(Lit(first.At(4, 4))) << Show(first.At(4, 4));
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<CStartupScene*>(CGameScene::GetRunning()) != nullptr; }, 100));
}

// Every frame of the splash shows its logo's picture, and the loading screen that follows shows its ball with the
// bar's picture under it on every frame it is on top, until the welcome screen covers it.
TEST_F(CStartupArtGLTest, TheSplashAndTheLoadingScreenShowTheirArtOnEveryFrameTheyRun)
{
    CGameScene* pFirst = CGameScene::create();
    CBaseSGBLayer* pSplash = m_pDirector->LoadSGB("common/resources/layout/splashScreen.sgbi", nullptr);
    ASSERT_NE(pSplash, nullptr);
    pFirst->addChild(pSplash);
    m_pDirector->RunWithScene(pFirst);
    sg2d::SGDirector::sharedDirector()->mainLoop();
    int nSplashFrames = 0;
    int nLoadingFrames = 0;
    int nBarFrames = 0;
    const bool bWelcome = RunUntil(
        [&]
        {
            if (CGameScene::GetRunning() == pFirst)
            {
                ++nSplashFrames;
                EXPECT_GE(PicturesShown(pSplash), 1) << "splash frame " << nSplashFrames;
            }
            else if (auto* pLoading = TopAs<CSplashScreen>())
            {
                ++nLoadingFrames;
                EXPECT_TRUE(ShowsPicture(pLoading->GetBall())) << "loading frame " << nLoadingFrames;
                EXPECT_GE(PicturesShown(pLoading), 2) << "loading frame " << nLoadingFrames;
                nBarFrames += ShowsPicture(pLoading->GetBar()) && pLoading->GetBar()->getScaleX() > 0 ? 1 : 0;
            }
            return !m_popups.shown.empty() && m_popups.shown.back() == "welcome";
        },
        600);
    ASSERT_TRUE(bWelcome) << "no welcome screen";
    EXPECT_GT(nSplashFrames, 0);
    EXPECT_GT(nLoadingFrames, 0);
    // The bar grows under the ball while the start-up runs.
    EXPECT_GT(nBarFrames, 0);
}

// The loading screen is on the stage with its background and bar from the start-up scene's first frame, and the
// preload goes on to the controller's start as soon as its entries are loaded, one a frame.
TEST_F(CStartupArtGLTest, TheLoadingScreenShowsItsArtAtOnceAndLeavesWhenThePreloadIsDone)
{
    CStartupScene* pScene = RunStartup();
    ASSERT_NE(TopAs<CSplashScreen>(), nullptr) << "no loading screen on the first frame";
    const CPicture first(pScene, 320, 480);
    for (const auto& [nX, nY] : {std::pair{4, 4}, std::pair{316, 476}, std::pair{160, 240}})
        EXPECT_TRUE(Lit(first.At(nX, nY))) << nX << "," << nY << ": " << Show(first.At(nX, nY));
    EXPECT_EQ(pScene->GetStep(), "preload");
    ASSERT_TRUE(RunUntil([pScene] { return pScene->GetStep() != "preload"; }, 60)) << "still preloading";
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
}
} // namespace
