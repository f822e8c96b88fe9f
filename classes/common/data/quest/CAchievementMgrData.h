/*
 * Declares the record that ties achievements to quests: two maps keyed by category hold progress
 * and results, and a third leads from a quest record to its achievement. Init and Refresh take the
 * quest manager through which quests are activated, and OnQuestCompleted is the way back.
 */
#pragma once

#include "classes/common/data/CGameObjectData.h"

#include <map>
#include <set>

class CAchievementDef;
class CQuestData;
class CQuestMgrData;

// The player's achievements and trophies ("achievMgr" of the quest manager record): each is earned through the
// quest its definition names; the record remembers which quest record tracks which achievement.
class CAchievementMgrData : public CGameObjectData
{
public:
    struct SAMInitInfo : TInitInfo
    {
        SAMInitInfo(int32_t nDefID, bool bTransient, CQuestMgrData* pOwner)
            : TInitInfo(nDefID, bTransient), owner(pOwner)
        {
        }
        // Not owned; the record keeps this pointer after Init, so the manager must stay alive or
        // be replaced through Refresh.
        CQuestMgrData* owner = nullptr;
    };

    // Both bounds are inclusive: Init and Refresh do not visit definitions in a category outside
    // -1 to 36. Category -1 holds the trophies.
    static constexpr int kFirstCategory = -1;
    static constexpr int kLastCategory = 36;

    ~CAchievementMgrData() override { CAchievementMgrData::Unregister(); }

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    bool Init(const TInitInfo& info) override;

    void ActivateAchievement(const CAchievementDef* pDef);
    void OnAchievementCompleted(int nAchievementId);
    void OnQuestCompleted(const CQuestData* pQuest);
    const CAchievementDef* GetAchievementOfQuest(const CQuestData* pQuest) const;
    void Refresh(CQuestMgrData* pOwner);
    bool IsCompleted(const CAchievementDef* pDef) const;
    std::set<int> GetCompletedTrophies() const;
    bool IsTrophyCompleted(int nAchievementId) const;

    const std::map<int, std::map<int, bool>>& GetPending() const { return m_pending; }
    const std::map<int, std::set<int>>& GetCompleted() const { return m_completed; }

private:
    CQuestMgrData* m_pOwner = nullptr;
    // Category, then achievement id, then whether it is done.
    std::map<int, std::map<int, bool>> m_pending;
    std::map<int, std::set<int>> m_completed;
    // Quest data id to achievement id.
    std::map<int, int> m_questLinks;
};
