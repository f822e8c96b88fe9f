#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/data/CGameObjectData.h"

// The state of one hint whose condition was seen: whether its timer runs and since when.
class CHintData : public CGameObjectData
{
public:
    // Fired just before a hint dismissed for good is removed.
    static TEvent<CHintData*> ms_hintCompleted;
    // Fired when a running timer has passed the hint's "time".
    static TEvent<CHintData*> ms_hintDue;

    ~CHintData() override { CHintData::Unregister(); }

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    bool Init(const TInitInfo& info) override;

    void SetActive(bool bActive);
    // Due when the timer runs and more than the definition's "time" has passed.
    bool CheckTime();

    bool IsActive() const { return m_bActive; }
    int32_t GetTime() const { return m_iTime; }

private:
    bool m_bActive = false;
    int32_t m_iTime = 0;
};
