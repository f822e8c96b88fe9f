#pragma once

#include "classes/common/data/quest/CQuestData.h"

// A quest of challenge stars: the player's total over the challenges, read when the challenge records tell.
class CStarsQuestData : public CQuestData
{
public:
    int GetObjType() const override { return 116; }
    // The total of the player's challenge records; without them the amount stays.
    void Update(const SUpdateInfo* pInfo) override;

protected:
    void Setup(bool bAfterInit) override;
};
