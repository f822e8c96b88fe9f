#pragma once

#include "classes/common/data/CGameObjectData.h"

// The quest manager record ("questMgr" of the city record): quests, achievements and daily quests. It keeps only
// its record identity until its manager's rules come.
class CQuestMgrData : public CGameObjectData
{
public:
    // The creation data of the record: whether the first quests are given at once.
    struct QMDInitInfo : TInitInfo
    {
        QMDInitInfo(int32_t nDefID, bool bTransient, bool bExtra) : TInitInfo(nDefID, bTransient), extra(bExtra) {}
        bool extra = false;
    };

    CQuestMgrData() = default;
    ~CQuestMgrData() override { CQuestMgrData::Unregister(); }

    // Brings the loaded quests up to the current content once the whole game is loaded.
    void AfterLoad() {}
};
