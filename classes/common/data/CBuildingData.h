#pragma once

#include "classes/common/data/CGameObjectData.h"

#include <map>
#include <vector>

class CBuildingDef;
class CTaskData;

// One building of the player's city: its definition, its plot, its level and construction state, one task record
// per task definition of the building and, for shops, the income earned over time.
class CBuildingData : public CGameObjectData
{
public:
    // The states a building goes through.
    enum EState : int32_t
    {
        kStateCreated = -1,
        kStateBuilding = 0,
        kStateReady = 1,
        kStateUpgrading = 2,
        kStateDemolishing = 3,
        kStateDemolished = 4,
    };
    struct TBuildingInitInfo : TInitInfo
    {
        TBuildingInitInfo(int32_t nDefID, bool bTransient, int32_t nSlot) : TInitInfo(nDefID, bTransient), slot(nSlot)
        {
        }
        int32_t slot = -1;
    };

    CBuildingData() = default;
    ~CBuildingData() override;

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // A level outside the definition's levels is clamped into them; tasks that do not load are dropped.
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    bool Init(const TInitInfo& info) override;
    void Unregister() override;

    const CBuildingDef* GetBuildingDef() const;
    bool IsBuilt() const { return m_nState == 1 || m_nState == 2; }
    // The first task (in task definition order) of the task type; every match is appended when a vector is given.
    CTaskData* FindTaskOfType(int nTaskType, std::vector<CTaskData*>* pOut = nullptr) const;
    // The last running task of the type; null when none runs.
    CTaskData* GetActiveTaskOfType(int nTaskType) const;
    CTaskData* GetTaskForDef(int32_t nTaskDefID) const;
    // Some task other than the construction runs.
    bool HasActiveTask() const;
    bool IsDestructible(bool bNeedItem) const;
    bool CanPayUpgrade(bool bPremium) const;
    int32_t GetIncomePerHour() const;
    float GetMembersBonusFactor() const;
    float GetMembersIncomeFactor() const;
    float GetMembersRewardFactor() const;
    float GetIncomeBonus() const;

    void SetState(int32_t nState);
    void LevelUp();
    void AddMissingTasks();
    void StartDemolition(bool bPremium);
    void OnDemolished();
    // Pays the shop income earned since the last collection; the coins paid.
    int32_t CollectShopIncome();
    void ApplyStadiumTickets();

    int32_t GetSlot() const { return m_nSlot; }
    int32_t GetLevel() const { return m_nLevel; }
    int32_t GetState() const { return m_nState; }
    int32_t GetUpgradeTS() const { return m_nUpgradeTS; }
    int32_t GetRewardTS() const { return m_nRewardTS; }
    float GetRewardRemainder() const { return m_fRewardRemaind; }
    const std::map<int32_t, CTaskData*>& GetTasks() const { return m_tasks; }

private:
    void AddTask(int32_t nTaskDefID);
    void DeleteTasks();
    int LevelIndex() const;

    int32_t m_nSlot = -1;
    int32_t m_nLevel = 0;
    float m_fRewardRemaind = 0.0f;
    int32_t m_nState = -1;
    std::map<int32_t, CTaskData*> m_tasks;
    int32_t m_nUpgradeTS = 0;
    int32_t m_nRewardTS = 0;
};
