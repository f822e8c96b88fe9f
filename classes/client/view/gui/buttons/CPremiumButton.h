/*
 * Declares a button layer made of a nested CCustomButton and two shadow labels, one for the text
 * and one for the price, with SBTInitInfo carrying the values for them.
 */
#pragma once

#include "classes/client/view/gui/buttons/CCustomButton.h"

class CShadowLabel;

// A button with a main text and a price.
class CPremiumButton : public CBaseSGBLayer
{
public:
    struct SBTInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string mainText;
        int price = 0;
        CCustomButton::TCustomButtonInitInfo button;
    };

    ~CPremiumButton() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetText(const std::string& strText);
    void SetPrice(int nPrice);

    CCustomButton* GetButton() const { return m_pButton; }
    CShadowLabel* GetMainLabel() const { return m_pMainLabel; }
    CShadowLabel* GetPriceLabel() const { return m_pPrice; }

private:
    // These three pointers stay null until onAssignSGBMemberVariable binds them, and the getters
    // pass that null on.
    CCustomButton* m_pButton = nullptr;
    CShadowLabel* m_pMainLabel = nullptr;
    CShadowLabel* m_pPrice = nullptr;
};
