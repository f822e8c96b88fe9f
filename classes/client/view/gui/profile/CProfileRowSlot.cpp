/*
 * Fills one row of an item grid and keeps the choice unique across the whole grid. Init hands each
 * icon its item id and chosen state; a tapped icon then comes back through SelectItem, which walks
 * all rows of the list before telling the editor.
 */
#include "classes/client/view/gui/profile/CProfileRowSlot.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/profile/CProfileEditableElement.h"
#include "classes/client/view/gui/profile/CProfileItemSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"

#include <string>

CProfileRowSlot::~CProfileRowSlot()
{
    CProfileRowSlot::Release();
}

bool CProfileRowSlot::Init(const CSceneLayer::TInitInfo& info)
{
    // Init info of another type falls back to the defaults: four ids of -1 and a selected id of
    // -2, so no icon starts chosen.
    const auto* pInfo = dynamic_cast<const TSlotInitInfo*>(&info);
    const TSlotInitInfo blank;
    const TSlotInitInfo& row = pInfo != nullptr ? *pInfo : blank;
    if (!CBaseSGBSlot::Init(info))
        return false;
    m_pOwner = row.pEditor;
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        if (m_items[i] == nullptr)
            continue;
        CProfileItemSlot::TProfileInfo icon;
        icon.pRow = this;
        icon.nItemId = row.anItemIds[i];
        // With ids {-2, 5, 6, 7} and selected id 6, only the third icon starts chosen.
        icon.bSelected = row.anItemIds[i] == row.nSelectedItemId;
        (void)m_items[i]->Init(icon);
    }
    return true;
}

void CProfileRowSlot::Release()
{
    if (!IsInitialised())
        return;
    m_pOwner = nullptr;
    for (CProfileItemSlot* pItem : m_items)
        if (pItem != nullptr)
            pItem->Release();
    CBaseSGBSlot::Release();
}

void CProfileRowSlot::OnAddedToList()
{
    CBaseSGBSlot::OnAddedToList();
    for (CProfileItemSlot* pItem : m_items)
        if (pItem != nullptr)
            pItem->SetupTouch(GetList());
}

bool CProfileRowSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // Layout names count from 1: "itemSlot1" goes to m_items[0].
    for (size_t i = 0; i < m_items.size(); ++i)
        if (WidgetBinding::Is(pName, ("itemSlot" + std::to_string(i + 1)).c_str()))
        {
            m_items[i] = dynamic_cast<CProfileItemSlot*>(pNode);
            return true;
        }
    return false;
}

void CProfileRowSlot::SelectItem(CProfileItemSlot* pTapped)
{
    CScrollList* pList = GetList();
    const int nRows = pList != nullptr ? pList->GetSlotCount() : 0;
    // Without a list the loop runs once, for this row alone; with a list of three rows it runs for
    // 0, 1 and 2.
    for (int r = 0; r < nRows || (pList == nullptr && r == 0); ++r)
    {
        auto* pRow = pList != nullptr ? dynamic_cast<CProfileRowSlot*>(pList->GetSlot(r)) : this;
        if (pRow == nullptr)
            continue;
        for (CProfileItemSlot* pItem : pRow->m_items)
            if (pItem != nullptr && pItem != pTapped)
                pItem->Deselect();
    }
    // The editor is told last, when the other icons are already cleared.
    if (m_pOwner != nullptr)
        m_pOwner->OnItemSelected(pTapped);
}
