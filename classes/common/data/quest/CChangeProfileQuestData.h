#pragma once

#include "classes/common/data/quest/CQuestData.h"

// A quest of profile changes of one kind ("cpType" 0 or 1; any other value never counts).
class CChangeProfileQuestData : public CQuestData
{
public:
    struct TQuestUpdateInfo : SUpdateInfo
    {
        explicit TQuestUpdateInfo(int nValue = 0) : kind(nValue) {}
        int kind = 0;
    };

    int GetObjType() const override { return 122; }
    void Update(const SUpdateInfo* pInfo) override;

protected:
    void Setup(bool bAfterInit) override;

private:
    static constexpr int kUnset = -1;
    int m_nKind = kUnset;
};
