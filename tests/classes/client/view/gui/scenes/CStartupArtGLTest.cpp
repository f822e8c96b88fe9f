#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/scenes/CSplashScreen.h"
#include "classes/client/view/gui/scenes/CSplashScreenKelo.h"
#include "classes/client/view/gui/scenes/CStartupScene.h"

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

using CStartupArtGLTest = CStartupSceneGLTest;

// The maker's splash shows its logo on its first drawn frame, and hands over to the start-up scene when its
// timeline of 1.5 s has run.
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
