/*
 * Plays the layout's "anim" timeline on entering and, when its end callback arrives, replaces the
 * scene with a new start-up scene if a view director exists.
 */
#include "classes/client/view/gui/scenes/CSplashScreenKelo.h"

#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/scenes/CStartupScene.h"

void CSplashScreenKelo::onEnter()
{
    CBaseSGBLayer::onEnter();
    PlayAnimation("anim", this, static_cast<sg2d::SEL_CallFunc>(&CSplashScreenKelo::OnAnimationEnd));
}

void CSplashScreenKelo::OnAnimationEnd()
{
    if (CGameViewDirector* pDirector = CGameViewDirector::Get())
        pDirector->ReplaceScene(CStartupScene::Create(CGameScene::TInitInfo()));
}
