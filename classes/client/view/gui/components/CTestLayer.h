#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CGameViewDirector;

// A developer screen for checking label layouts: every shadow label of its layout, at any depth, is made usable,
// and the first tap inside it closes it.
class CTestLayer : public CBaseSGBLayer
{
public:
    ~CTestLayer() override;

    // The pooled "testLayer" or its layout newly loaded; null when loading fails.
    static CTestLayer* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString*, sg2d::SGNode*) override { return false; }
};
