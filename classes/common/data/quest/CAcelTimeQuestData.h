#pragma once

#include "classes/common/data/quest/CQuestData.h"

// A quest of accelerated seconds; "qType" 1 counts the player's lifetime seconds.
class CAcelTimeQuestData : public CQuestData
{
public:
    struct SATQInitInfo : SUpdateInfo
    {
        explicit SATQInitInfo(int nValue = 0) : seconds(nValue) {}
        int seconds = 0;
    };

    int GetObjType() const override { return 114; }
    void Update(const SUpdateInfo* pInfo) override;

protected:
    void Setup(bool bAfterInit) override;
};
