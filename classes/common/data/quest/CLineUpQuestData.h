#pragma once

#include "classes/common/data/quest/CQuestData.h"

// A quest of line-up changes of one kind ("luType": 0 a card placed, 1 a card sent to the reserves).
class CLineUpQuestData : public CQuestData
{
public:
    struct TLUQInitInfo : SUpdateInfo
    {
        explicit TLUQInitInfo(int nValue = 0) : kind(nValue) {}
        int kind = 0;
    };

    int GetObjType() const override { return 120; }
    void Update(const SUpdateInfo* pInfo) override;

protected:
    void Setup(bool bAfterInit) override;
};
