#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>

class CItemDef;
class CShadowLabel;

// A row of a reward list: "x" and an amount with an item's name, beside the item's icon.
class CRewardSlot : public CBaseSGBSlot
{
public:
    struct TRSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TRSInitInfo() { slotType = TLayoutClassName<CRewardSlot>::kName; }
        int amount = 0;
        int itemId = 0;
        std::string nameOverride; // shown as it stands instead of the item's name
        std::string suffix;       // in parentheses after the line
    };

    // The icon of the item added to the holder (held in rIcon for the row's release to take away),
    // and the line before its name ("x1,500 "). Ids come from the back end and other players' records: an
    // unknown one gives no icon and no "x" (logged), and null.
    static const CItemDef* FillRewardLine(int nItemId, int nAmount, sg2d::SGNode* pIconHolder,
                                          sg2d::SGRef<sg2d::SGNode>& rIcon, std::string& strLine);
    // Takes away an icon FillRewardLine added.
    static void RemoveIcon(sg2d::SGRef<sg2d::SGNode>& rIcon);

    ~CRewardSlot() override { CRewardSlot::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetLabel() const { return m_pLabel; }
    sg2d::SGNode* GetIconContainer() const { return m_pIconContainer; }

private:
    sg2d::SGNode* m_pIconContainer = nullptr;
    CShadowLabel* m_pLabel = nullptr;
    sg2d::SGRef<sg2d::SGNode> m_pIcon;
};
