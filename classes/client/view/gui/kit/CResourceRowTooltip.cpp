/*
 * Opens one shared tooltip for a list of rows and marks the tapped row as selected.
 */
#include "classes/client/view/gui/kit/CResourceRowTooltip.h"

#include "classes/client/view/gui/kit/CResourceSlot.h"
#include "classes/client/view/gui/widgets/CTooltipResources.h"

void CResourceRowTooltip::Show(CResourceSlot* pRow)
{
    if (pRow == nullptr || pRow->GetTooltipText().empty())
        return;
    // The row is marked only when the call reports success, so a tooltip that was not shown leaves
    // it unmarked.
    if (CTooltipResources::ShowInCity(m_pTooltip, pRow, pRow->GetTooltipText(), CTooltipResources::kArrowDown))
        pRow->ShowSelected();
}

void CResourceRowTooltip::ForgetTarget()
{
    if (m_pTooltip != nullptr)
        m_pTooltip->SetTarget(nullptr);
}

void CResourceRowTooltip::Drop()
{
    CTooltipResources::DropFromCity(m_pTooltip);
}
