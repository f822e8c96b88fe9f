#pragma once

#include "classes/client/view/gui/tutorial/ITutorialLayer.h"

// A spinner over the whole window that swallows the touches while its step waits for its condition.
class CTutorialWait : public ITutorialLayer
{
public:
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void onEnter() override;
    void onExit() override;

private:
    // The ball spins only while the layer is on the stage: a spin started off stage would hold the ball for ever
    // when the step ends before its push (its condition met behind a wait popup).
    sg2d::SGNode* m_pBall = nullptr;
};
