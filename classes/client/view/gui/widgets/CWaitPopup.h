#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

class CShadowLabel;

// The modal wait popup: one line of text while a command or a query runs; the scene holds its other pushes and
// pops while it is on top. Its caller pops it when the work is done.
class CWaitPopup : public CBaseSGBLayer
{
public:
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string text; // already localized
    };

    // The popup pushed on the current game scene; null (logged) without a scene or a layout.
    static CWaitPopup* Show(const TPopupInitInfo& info);

    // A foreign init info is a programming error.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetDescription() const { return m_pDescription; }

private:
    CShadowLabel* m_pDescription = nullptr;
};
