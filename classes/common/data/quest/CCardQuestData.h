#pragma once

#include "classes/common/data/quest/CQuestData.h"

// A quest of owned cards, of any category ("cardCat" -1) or of one; recounted at every update.
class CCardQuestData : public CQuestData
{
public:
    int GetObjType() const override { return 113; }
    void Update(const SUpdateInfo* pInfo) override;

protected:
    void Setup(bool bAfterInit) override;
};
