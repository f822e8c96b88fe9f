#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/common/data/CProfileMgr.h"

#include <array>
#include <vector>

class CGenericScrollList;
class CProfileColorPicker;
class CProfileItemSlot;
class CShadowLabel;

// The base of the two item editors (a crest layer, the kit): a grid of item icons in rows of four, two colour
// fields with their captions, and the plumbing between them. Subclasses bind the members and react to a chosen
// item or colour.
class CProfileEditableElement : public CBaseSGBLayer
{
public:
    static constexpr int kRowCells = 4;
    static constexpr int32_t kNoneCell = -2;
    static constexpr int32_t kBlankCell = -1;

    // The ids of the grid's cells, row by row: the empty choice first when asked, then the items, the last row
    // filled up with blank cells (a count that is a multiple of four ends with a row of blanks).
    static std::vector<std::array<int32_t, kRowCells>> LayoutRows(const CProfileMgr::TItemList& items, bool bWithNone);

    ~CProfileEditableElement() override;

    virtual void OnItemSelected(CProfileItemSlot* pSlot) = 0;
    [[nodiscard]] virtual bool InitElement(const CBaseSGBLayer::TSGBInitInfo& info);
    virtual void OnColorChanged(CProfileColorPicker* pPicker) = 0;
    void Release() override;

    // Appends the rows of the items to the grid.
    void FillList(const CProfileMgr::TItemList& items, bool bWithNone);

    bool IsChanged() const { return m_bChanged; }
    int32_t GetSelectedItemId() const { return m_nSelectedItemId; }
    CGenericScrollList* GetList() const { return m_pList; }
    CProfileColorPicker* GetPicker1() const { return m_pPicker1; }
    CProfileColorPicker* GetPicker2() const { return m_pPicker2; }
    CShadowLabel* GetColor1Label() const { return m_pColor1Label; }
    CShadowLabel* GetColor2Label() const { return m_pColor2Label; }

protected:
    // Binds the base's members under their layout names.
    bool BindElementMember(sg2d::SGString* pName, sg2d::SGNode* pNode);

    bool m_bChanged = false;
    int32_t m_nSelectedItemId = TProfileItem::kNoItem;
    CGenericScrollList* m_pList = nullptr;
    CProfileColorPicker* m_pPicker1 = nullptr;
    CProfileColorPicker* m_pPicker2 = nullptr;
    CShadowLabel* m_pColor1Label = nullptr;
    CShadowLabel* m_pColor2Label = nullptr;
    CShadowLabel* m_pTitleLabel = nullptr;
    TEventListener<CProfileColorPicker*> m_Picker1Listener;
    TEventListener<CProfileColorPicker*> m_Picker2Listener;
};
