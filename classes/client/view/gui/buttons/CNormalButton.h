/*
 * Declares a layout layer that holds a pointer to one CCustomButton, and an init info that carries
 * that button's own settings.
 */
#pragma once

#include "classes/client/view/gui/buttons/CCustomButton.h"

// A layout wrapper around one button.
class CNormalButton : public CBaseSGBLayer
{
public:
    struct SBTInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CCustomButton::TCustomButtonInitInfo button;
    };

    ~CNormalButton() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetEnabled(bool bEnabled);
    void SetTitle(const std::string& strTitle);

    CCustomButton* GetButton() const { return m_pButton; }

private:
    // Null until it is assigned, so a caller of GetButton must allow for null.
    CCustomButton* m_pButton = nullptr;
};
