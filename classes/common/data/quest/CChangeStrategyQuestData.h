/*
 * Declares a quest that counts changes of one type, reported to Update as a TCSQInitInfo.
 */
#pragma once

#include "classes/common/data/quest/CQuestData.h"

// A quest of formation ("sfcType" 0) or strategy (1) changes.
class CChangeStrategyQuestData : public CQuestData
{
public:
    struct TCSQInitInfo : SUpdateInfo
    {
        // The default 0 counts for a formation quest.
        explicit TCSQInitInfo(int nValue = 0) : change(nValue) {}
        int change = 0;
    };

    int GetObjType() const override { return 121; }
    void Update(const SUpdateInfo* pInfo) override;

protected:
    void Setup(bool bAfterInit) override;
};
