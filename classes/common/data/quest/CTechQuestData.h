#pragma once

#include "classes/common/data/quest/CQuestData.h"

// A quest of researched technologies of one building definition ("building") at a level ("lvl") or more.
class CTechQuestData : public CQuestData
{
public:
    int GetObjType() const override { return 117; }
    void Update(const SUpdateInfo* pInfo) override;
    void Refresh() override;

protected:
    void Setup(bool bAfterInit) override;
};
