#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CShadowLabel;

// One prize a duel may give: the item's icon, its amount and its rareness.
class CDuelRewardSlot : public TTypedInit<CDuelRewardSlot, CBaseSGBSlot>
{
public:
    struct TDRSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TDRSInitInfo() { slotType = TLayoutClassName<CDuelRewardSlot>::kName; }
        int rareness = 0;
        int itemID = 0;
        int amount = 0;
    };

    ~CDuelRewardSlot() override;

    // False (logged, nothing shown) for an item without definition.
    [[nodiscard]] bool Init(const TDRSInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // "x" and the abbreviated amount; no "x" for items without subcategory or of category 11; empty up to 1.
    static std::string AmountText(int nAmount, int nCategory, int nSubcat);
    static const char* RarenessKey(int nRareness);

    CShadowLabel* GetAmountLabel() const { return m_pAmount; }
    CShadowLabel* GetRarenessLabel() const { return m_pRareness; }
    sg2d::SGNode* GetIconNode() const { return m_pIcon; }

private:
    sg2d::SGNode* m_pIcon = nullptr;
    CShadowLabel* m_pAmount = nullptr;
    CShadowLabel* m_pRareness = nullptr;
};
