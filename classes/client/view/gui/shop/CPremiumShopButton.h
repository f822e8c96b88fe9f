#pragma once

#include "classes/client/view/gui/buttons/CCustomButton.h"

class CShadowLabel;

// A small button with a gem price, for layouts that embed one.
class CPremiumShopButton : public CBaseSGBLayer
{
public:
    struct TPSBInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int price = 0;
        CCustomButton::TCustomButtonInitInfo button;
    };

    ~CPremiumShopButton() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Binds its two members and answers false, so the reader's own handling of the names goes on.
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CCustomButton* GetButton() const { return m_pButton; }
    CShadowLabel* GetPriceLabel() const { return m_pPrice; }

private:
    CCustomButton* m_pButton = nullptr;
    CShadowLabel* m_pPrice = nullptr;
};
