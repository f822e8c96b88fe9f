#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CShadowLabel;

// One gift of a safety box: its icon, its name and the amount.
class CSafetyBoxInfoPopupSlot : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CSafetyBoxInfoPopupSlot>::kName; }
        int itemId = 0;
        int amount = 0;
    };

    ~CSafetyBoxInfoPopupSlot() override;

    // An unknown item shows no name and no icon (logged).
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetName() const { return m_pName; }
    CShadowLabel* GetAmount() const { return m_pAmount; }
    sg2d::SGNode* GetIconHolder() const { return m_pIconHolder; }

private:
    CShadowLabel* m_pName = nullptr;
    CShadowLabel* m_pAmount = nullptr;
    sg2d::SGNode* m_pIconHolder = nullptr;
};
