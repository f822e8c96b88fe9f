#pragma once

#include "classes/common/data/quest/CQuestData.h"

// A quest of challenge stars: the player's total over the challenges, read when the challenge records tell.
class CStarsQuestData : public CQuestData
{
public:
    int GetObjType() const override { return 116; }
    void Update(const SUpdateInfo* pInfo) override;

    // Where the total comes from; until the challenge records answer, the amount stays.
    static int (*ms_pfnTotalStars)();

protected:
    void Setup(bool bAfterInit) override;
};
