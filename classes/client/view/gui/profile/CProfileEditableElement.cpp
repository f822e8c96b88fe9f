/*
 * Holds what the item editors share: the grid of item rows, two colour pickers and their captions.
 * InitElement sets up the widgets and then routes both pickers' colour events to the subclass's
 * OnColorChanged. FillList turns an item list into rows through LayoutRows and gives each row a
 * pointer back to this editor. The subclass must set m_nSelectedItemId before filling the grid,
 * because the rows take a copy of it.
 */
#include "classes/client/view/gui/profile/CProfileEditableElement.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/profile/CProfileColorPicker.h"
#include "classes/client/view/gui/profile/CProfileRowSlot.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/data/CProfileItemDef.h"

using WidgetBinding::Slot;

std::vector<std::array<int32_t, CProfileEditableElement::kRowCells>>
CProfileEditableElement::LayoutRows(const CProfileMgr::TItemList& items, bool bWithNone)
{
    const int nCount = static_cast<int>(items.size()) + (bWithNone ? 1 : 0);
    // Whole-number division plus one, so there is at least one row even for no items. Five items
    // with the empty choice make 6 cells and 6 / 4 + 1 = 2 rows: none and items 0 to 2, then items
    // 3 and 4 and two blanks.
    std::vector<std::array<int32_t, kRowCells>> rows(static_cast<size_t>(nCount / kRowCells + 1));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int k = 0; k < kRowCells; ++k)
        {
            const int g = static_cast<int>(r) * kRowCells + k;
            // The empty choice takes cell 0 and shifts the items by one, so cell 3 shows item 2.
            const int nItem = bWithNone ? g - 1 : g;
            // Tested first, so that the lookup below never indexes past the end of the items. A
            // null item also becomes a blank cell and keeps its place.
            if (g >= nCount)
                rows[r][k] = kBlankCell;
            else if (nItem < 0)
                rows[r][k] = kNoneCell;
            else
                rows[r][k] = items[static_cast<size_t>(nItem)] != nullptr ? items[static_cast<size_t>(nItem)]->GetID()
                                                                          : kBlankCell;
        }
    return rows;
}

CProfileEditableElement::~CProfileEditableElement()
{
    CProfileEditableElement::Release();
}

bool CProfileEditableElement::InitElement(const CBaseSGBLayer::TSGBInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    WidgetBinding::SetText(m_pTitleLabel, ProfileScreens::Localize("##IDS_PERS_SHIRT_COLORS##"));
    WidgetBinding::SetText(m_pColor1Label, ProfileScreens::Localize("##IDS_PERS_SHIRT_COLOR_1##"));
    WidgetBinding::SetText(m_pColor2Label, ProfileScreens::Localize("##IDS_PERS_SHIRT_COLOR_2##"));
    if (m_pList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchSlotsAndScroll;
        (void)m_pList->Init(list);
    }
    for (CProfileColorPicker* pPicker : {m_pPicker1, m_pPicker2})
        if (pPicker != nullptr)
            (void)pPicker->InitPicker(CProfileColorPicker::TProfileInfo());
    // Connected after InitPicker, so nothing the pickers raise during their own set-up reaches the
    // subclass.
    if (m_pPicker1 != nullptr)
        m_Picker1Listener.Connect(m_pPicker1->ColorChangedEvent, this, &CProfileEditableElement::OnColorChanged);
    if (m_pPicker2 != nullptr)
        m_Picker2Listener.Connect(m_pPicker2->ColorChangedEvent, this, &CProfileEditableElement::OnColorChanged);
    return true;
}

void CProfileEditableElement::Release()
{
    // Disconnected ahead of the initialised check, so it happens on every release. When the
    // destructor gets here the subclass part is already gone, and OnColorChanged has no body in
    // this class.
    m_Picker1Listener.Disconnect();
    m_Picker2Listener.Disconnect();
    if (!IsInitialised())
        return;
    if (m_pList != nullptr)
        m_pList->Release();
    for (CProfileColorPicker* pPicker : {m_pPicker1, m_pPicker2})
        if (pPicker != nullptr)
            pPicker->Release();
    CBaseSGBLayer::Release();
}

void CProfileEditableElement::FillList(const CProfileMgr::TItemList& items, bool bWithNone)
{
    if (m_pList == nullptr)
        return;
    // Rows are added to those already in the list; nothing is cleared here.
    for (const auto& cells : LayoutRows(items, bWithNone))
    {
        CProfileRowSlot::TSlotInitInfo row;
        row.pEditor = this;
        row.anItemIds = cells;
        row.nSelectedItemId = m_nSelectedItemId;
        (void)m_pList->AddSlot(row, false);
    }
}

bool CProfileEditableElement::BindElementMember(sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"list", Slot(m_pList)},
                                {"picker1", Slot(m_pPicker1)},
                                {"picker2", Slot(m_pPicker2)},
                                {"primario_lbl", Slot(m_pColor1Label)},
                                {"secundario_lbl", Slot(m_pColor2Label)},
                                {"choose_lbl", Slot(m_pTitleLabel)}});
}
