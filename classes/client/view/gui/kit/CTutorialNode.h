#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// A plain node that layouts place to hold what a tutorial step points at; it never takes a touch.
class CTutorialNode : public CBaseSGBLayer
{
public:
    // A holder made in code, initialised and autoreleased; null when its Init fails.
    static CTutorialNode* Create();

    void onEnter() override;
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch*, sg2d::SGEvent*) override {}
    void sgTouchEnded(sg2d::SGTouch*, sg2d::SGEvent*) override {}
};
