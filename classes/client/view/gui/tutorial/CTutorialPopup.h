#pragma once

#include "classes/client/view/gui/tutorial/ITutorialLayer.h"

class CCustomBMFontLabel;
class CShadowLabel;

// A tutorial message over the whole screen: a title, a text and a blinking continue line; any tap closes it and
// the tutorial goes on.
class CTutorialPopup : public ITutorialLayer
{
public:
    ~CTutorialPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void onExit() override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject*, sg2d::SGString*) override
    {
        return nullptr;
    }
    sg2d::SEL_MenuHandler onResolveSGBSGMenuItemSelector(sg2d::SGObject*, sg2d::SGString*) override { return nullptr; }

    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetText() const { return m_pText; }
    CShadowLabel* GetContinue() const { return m_pContinue; }

private:
    CCustomBMFontLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    CShadowLabel* m_pContinue = nullptr;
};
