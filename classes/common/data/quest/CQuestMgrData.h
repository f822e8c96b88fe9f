#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/quest/CQuestData.h"

#include <map>
#include <vector>

class CAchievementMgrData;
class CDailyQuestData;

// The player's quest book ("questMgr" of the city record): the active quests by category, the completed quests
// waiting for collection, the collected quest ids, the day's daily set and the achievements. It decides which
// quests become available, routes progress to them, moves them when they complete and pays their rewards.
class CQuestMgrData : public CGameObjectData
{
public:
    // The creation data of the record; the flag is kept for the stored form and not read.
    struct QMDInitInfo : TInitInfo
    {
        QMDInitInfo(int32_t nDefID, bool bTransient, bool bExtra) : TInitInfo(nDefID, bTransient), extra(bExtra) {}
        bool extra = false;
    };

    static TEvent<CQuestData*> ms_questCompleted;
    static TEvent<CQuestData*> ms_questCollected;

    CQuestMgrData() = default;
    ~CQuestMgrData() override { CQuestMgrData::Unregister(); }

    bool Init(const TInitInfo& info) override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    void Unregister() override;

    void ActivateAvailableQuests();
    bool ArePreconditionsMet(const CQuestDef::TPrecondition& precond) const;
    CQuestData* ActivateQuest(const CQuestDef* pDef);
    CQuestData* CreateQuestFromType(int32_t nDefID, int nType);
    // A new, uninitialised quest record of a type code (110 to 122), or null.
    static constexpr int kFirstRecordCode = 110;
    static constexpr int kLastRecordCode = 122;
    static CQuestData* NewRecordOfCode(int nObjType);
    bool IsQuestActive(const CQuestDef* pDef) const;
    CQuestData* FindActiveQuest(int32_t nDefID) const;
    // The update type that reaches the active quests of every type.
    static constexpr int kAllTypes = 0;
    void UpdateQuests(int nType, const CQuestData::SUpdateInfo* pInfo, bool bRefresh);
    void RefreshQuests();
    CQuestData* OnQuestCompleted(CQuestData* pQuest);
    void AddCompletedQuest(CQuestData* pQuest);
    void ActivateChildren(CQuestData* pQuest);
    void CollectQuest(CQuestData* pQuest);
    void MarkQuestSeen(CQuestData* pQuest);
    void CreateDailyQuest(int32_t nDailyDefID);
    CDailyQuestData* GetDailyQuest() const { return m_pCurrDailyQuest; }
    CAchievementMgrData* GetAchievementMgr() const { return m_pAchievementMgr; }
    int GetPendingQuestCount() const;
    CQuestData* FindUncollectedQuest() const;

    // Brings the loaded quests up to the current game once the whole game is loaded.
    void AfterLoad() { RefreshQuests(); }

    const std::map<int, std::vector<CQuestData*>>& GetActiveQuests() const { return m_mapActiveQuests; }
    const std::vector<CQuestData*>& GetCompletedQuests() const { return m_vecCompletedQuests; }
    const std::vector<int>& GetCollectedQuestIds() const { return m_vecCollectedQuestIds; }

private:
    void RemoveActive(const CQuestData* pQuest);
    void PayRewards(const CQuestDef& def) const;
    void LoadActiveQuests(const CDataSnapshot::CObjectItemHandler& handler);
    void LoadCompletedQuests(const CDataSnapshot::CObjectItemHandler& handler);

    CAchievementMgrData* m_pAchievementMgr = nullptr;
    std::map<int, std::vector<CQuestData*>> m_mapActiveQuests;
    CDailyQuestData* m_pCurrDailyQuest = nullptr;
    std::vector<CQuestData*> m_vecCompletedQuests;
    std::vector<int> m_vecCollectedQuestIds;
    // While a daily set places its steps, a step that completes at once is the set's, not an orphan.
    bool m_bPlacingDaily = false;
};
