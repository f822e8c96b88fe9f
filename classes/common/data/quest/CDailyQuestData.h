#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/data/CGameObjectData.h"

#include <vector>

class CQuestData;

// The player's daily quest set ("daily" of the quest manager record): which set was handed out and when, its
// running steps (held by the quest manager record too) and its completed steps (owned here until collected).
class CDailyQuestData : public CGameObjectData
{
public:
    enum EState
    {
        kRunning = 0,
        kFinished = 1,
        kCollected = 2,
        kExpired = 3
    };

    ~CDailyQuestData() override { CDailyQuestData::Unregister(); }

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    bool Init(const TInitInfo& info) override;
    void Unregister() override;

    // The day of a server time: days start H hours after midnight UTC.
    static int32_t DayOf(int32_t nTime);

    const std::vector<CQuestData*>& GetActiveQuestDatas() const { return m_active; }
    const std::vector<CQuestData*>& GetCompletedQuestDatas() const { return m_completed; }
    int GetCompletedCount() const;
    int GetTimeToNextDay() const;
    bool CanRenew() const;
    void OnQuestCompleted(CQuestData* pQuest);
    void OnQuestCollected(CQuestData* pQuest);

    // The quest manager record places a step it has just activated.
    void AddActiveQuest(CQuestData* pQuest) { m_active.push_back(pQuest); }
    // A step that completed on activation goes straight to the completed list.
    void AddCompletedQuest(CQuestData* pQuest) { m_completed.push_back(pQuest); }
    // Once every step is placed: a set with nothing left running is finished.
    void SettleState();
    bool HoldsActive(const CQuestData* pQuest) const;

    int32_t GetCreationTime() const { return m_nCTime; }
    int GetState() const { return m_nState; }
    void SetState(int nState) { m_nState = nState; }

    TEvent<CDailyQuestData*> OnCompleted;

private:
    int32_t m_nCTime = 0;
    int m_nState = kRunning;
    std::vector<CQuestData*> m_active;
    std::vector<CQuestData*> m_completed;
};
