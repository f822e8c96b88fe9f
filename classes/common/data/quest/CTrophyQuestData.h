#pragma once

#include "classes/common/data/quest/CQuestData.h"

// A quest of earned trophies (achievements of the category -1).
class CTrophyQuestData : public CQuestData
{
public:
    int GetObjType() const override { return 118; }
    void Update(const SUpdateInfo* pInfo) override;

protected:
    void Setup(bool bAfterInit) override;
};
