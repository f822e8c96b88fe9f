/*
 * Counts gains or spendings of one item by adding up updates, or takes the held quantity straight
 * from the player's stock, depending on nAdType.
 */
#include "classes/common/data/quest/CItemsQuestData.h"

#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/RecordLookup.h"

void CItemsQuestData::Setup(bool /*bAfterInit*/)
{
    m_pItem = RecordLookup::FindDef<CItemDef>(Req().nItemId);
    m_iTarget = Req().nQuantity;
    SetDisplayFlags(true, false);
    Refresh();
}

int CItemsQuestData::HeldCount() const
{
    const CGamePlayerData* pPlayer = CityLookup::Player();
    // Without a player the old amount is returned, so a recount changes nothing.
    return pPlayer ? pPlayer->GetItemCount(m_pItem) : m_iAmount;
}

void CItemsQuestData::Update(const SUpdateInfo* pInfo)
{
    const auto* pItems = dynamic_cast<const SHIQDupdateInfo*>(pInfo);
    if (pItems == nullptr || m_pItem == nullptr || pItems->itemId != m_pItem->GetID())
        return;
    switch (Req().nAdType)
    {
    case 0:
        if (pItems->gained)
            m_iAmount += pItems->amount;
        break;
    case 1:
        // The stock is read again instead of adding the gain, so repeated updates cannot count
        // twice.
        if (pItems->gained)
            m_iAmount = HeldCount();
        break;
    case 2:
        if (!pItems->gained)
            m_iAmount += pItems->amount;
        break;
    default:
        break;
    }
}

void CItemsQuestData::Refresh()
{
    // Recounting stops once the quest leaves the active state, so spending the item later does not
    // undo the progress.
    if (m_iState == kActive && Req().nAdType == 1 && m_pItem != nullptr)
        m_iAmount = HeldCount();
    UpdateCompletion();
}
