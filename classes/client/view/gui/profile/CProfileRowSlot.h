#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <array>
#include <cstdint>

class CProfileEditableElement;
class CProfileItemSlot;

// One row of four item icons of an editor's grid. Choosing an icon makes it the only chosen one of the whole grid
// and tells the editor.
class CProfileRowSlot : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CProfileRowSlot>::kName; }
        CProfileEditableElement* pEditor = nullptr;
        // -2 the empty choice, -1 a blank cell.
        std::array<int32_t, 4> anItemIds{-1, -1, -1, -1};
        int32_t nSelectedItemId = -2;
    };

    ~CProfileRowSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void OnAddedToList() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Every other icon of the grid is chosen no more; the editor gets the tapped one.
    void SelectItem(CProfileItemSlot* pTapped);
    CProfileItemSlot* GetItem(int nIndex) const { return nIndex >= 0 && nIndex < 4 ? m_items[nIndex] : nullptr; }

private:
    CProfileEditableElement* m_pOwner = nullptr;
    std::array<CProfileItemSlot*, 4> m_items{};
};
