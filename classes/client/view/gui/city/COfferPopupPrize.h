#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CShadowLabel;

// The ribbon on a premium shop row: a plus sign and the extra gems of a first purchase, under a free-gift caption.
class COfferPopupPrize : public CBaseSGBLayer
{
public:
    struct TOPPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int amount = 0;
    };

    ~COfferPopupPrize() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetAmountLabel() const { return m_pAmount; }
    CShadowLabel* GetCaption() const { return m_pCaption; }

private:
    CShadowLabel* m_pAmount = nullptr;
    CShadowLabel* m_pCaption = nullptr;
};
