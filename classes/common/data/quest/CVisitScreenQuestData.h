/*
 * Counts visits to the required screen; whoever reports a visit passes Update a TVSQInitInfo
 * holding the screen's id, and other screens are ignored.
 */
#pragma once

#include "classes/common/data/quest/CQuestData.h"

// A quest of visits of one screen ("screenId").
class CVisitScreenQuestData : public CQuestData
{
public:
    struct TVSQInitInfo : SUpdateInfo
    {
        explicit TVSQInitInfo(int nValue = 0) : screenId(nValue) {}
        int screenId = 0;
    };

    int GetObjType() const override { return 119; }
    void Update(const SUpdateInfo* pInfo) override;

protected:
    void Setup(bool bAfterInit) override;
};
