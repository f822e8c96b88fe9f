/*
 * Declares the item quest together with the update it understands; updates of another type or for
 * another item leave its amount alone.
 */
#pragma once

#include "classes/common/data/quest/CQuestData.h"

class CItemDef;

// A quest on one item ("itemId"): gaining it ("adType" 0), holding it (1) or spending it (2).
class CItemsQuestData : public CQuestData
{
public:
    struct SHIQDupdateInfo : SUpdateInfo
    {
        SHIQDupdateInfo(int nItemId, int nAmount, bool bGained) : itemId(nItemId), amount(nAmount), gained(bGained) {}
        int itemId = 0;
        int amount = 0;
        // Gives the direction, so amount is a plain count both for gains and for spending.
        bool gained = false;
    };

    int GetObjType() const override { return 111; }
    void Update(const SUpdateInfo* pInfo) override;
    void Refresh() override;
    const CItemDef* GetItem() const { return m_pItem; }

protected:
    void Setup(bool bAfterInit) override;

private:
    int HeldCount() const;

    // Stays null when no definition matches, and updates are then ignored.
    const CItemDef* m_pItem = nullptr;
};
