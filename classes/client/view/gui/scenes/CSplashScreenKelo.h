#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// The maker's splash that opens the game: plays its timeline "anim" once, then hands over to the start-up scene.
class CSplashScreenKelo : public CBaseSGBLayer
{
public:
    void onEnter() override;
    void OnAnimationEnd();
};
