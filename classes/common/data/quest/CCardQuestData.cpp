/*
 * Counts the player's cards afresh from the collection, so the amount can fall as well as rise and
 * the update info is not needed.
 */
#include "classes/common/data/quest/CCardQuestData.h"

#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CityLookup.h"

void CCardQuestData::Setup(bool bAfterInit)
{
    m_iTarget = Req().nQuantity;
    if (bAfterInit)
        Update(nullptr);
}

void CCardQuestData::Update(const SUpdateInfo* /*pInfo*/)
{
    const CGamePlayerData* pPlayer = CityLookup::Player();
    if (pPlayer == nullptr)
        return;
    const int nCategory = Req().nCardCat;
    int nCount = 0;
    for (const auto& [nDefID, pCard] : pPlayer->GetCards())
    {
        const CCardDef* pDef = pCard->GetCardDef();
        // With -1 a card counts even without a definition; otherwise it needs a definition of the
        // wanted category.
        if (nCategory == -1 || (pDef != nullptr && pDef->GetCategory() == nCategory))
            ++nCount;
    }
    m_iAmount = nCount;
}
