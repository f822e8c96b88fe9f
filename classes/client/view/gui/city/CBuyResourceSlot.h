/*
 * Declares a list row that is described by an item id and an amount and shows them through an icon
 * holder and two labels from its layout.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CShadowLabel;

// One missing resource of the missing-resources popup: its icon, its name and how much is missing.
class CBuyResourceSlot : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // The row's registered layout name is set here, so a caller such as FillList sets only the
        // item and the amount.
        TSlotInitInfo() { slotType = TLayoutClassName<CBuyResourceSlot>::kName; }
        int itemId = -1;
        int amount = 0;
    };

    ~CBuyResourceSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetNameLabel() const { return m_pName; }
    CShadowLabel* GetAmountLabel() const { return m_pAmount; }
    sg2d::SGNode* GetIconHolder() const { return m_pIconHolder; }

private:
    // Bound from the layout by name, and null until then.
    sg2d::SGNode* m_pIconHolder = nullptr;
    CShadowLabel* m_pName = nullptr;
    CShadowLabel* m_pAmount = nullptr;
};
