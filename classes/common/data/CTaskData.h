#pragma once

#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/CTaskDef.h"

#include <cstdint>
#include <string>

class CBuildingData;
class CModifierDef;

// One task of a city building (construction, demolition, research, shop work, search, hiring, training): its
// level and, while it runs, its server times with the corrections of acceleration and time modifiers. The design
// of the task is its CTaskDef; the kinds derive from this record and fill the start and finish hooks.
class CTaskData : public CGameObjectData
{
public:
    // Record type codes of the kinds.
    static constexpr int kConstruction = 101;
    static constexpr int kDemolish = 102;
    static constexpr int kGeneric = 103;
    static constexpr int kPromote = 104;
    static constexpr int kSearch = 105;
    static constexpr int kTraining = 106;

    struct TTaskInitInfo : TInitInfo
    {
        TTaskInitInfo(int32_t nDefID, bool bTransient, int32_t nBuildingDataID)
            : TInitInfo(nDefID, bTransient), buildingDataID(nBuildingDataID)
        {
        }
        int32_t buildingDataID = -1;
    };

    // The request to start a run of the task taskID.
    class TStartInfo : public IStorableObject
    {
    public:
        TStartInfo() = default;
        TStartInfo(int32_t nTaskID, bool bPremium) : taskID(nTaskID), premium(bPremium) {}
        int GetObjType() const override { return 107; }
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;

        int32_t taskID = -1;
        bool premium = false;
    };

    explicit CTaskData(int nObjType) : m_nObjType(nObjType) {}
    ~CTaskData() override;

    // The record of the definition's task type, initialised; null for a definition or type it does not know.
    static CTaskData* Create(const TTaskInitInfo& info);

    int GetObjType() const override { return m_nObjType; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    bool Init(const TInitInfo& info) override;
    void Unregister() override;

    virtual CTaskDef::SCosts GetCosts() const;
    virtual int32_t GetDuration() const;
    virtual int32_t GetModifiedDuration() const;
    // Refuses while a run is in progress; otherwise the player's costs and requisites for this task.
    virtual bool CanStart(const TStartInfo& info) const;
    virtual void Start(const TStartInfo& info);
    virtual std::string GetTitleText() const;
    virtual std::string GetProgressText() const;
    virtual std::string GetCompletionText() const;
    std::string GetRewardsText() const;
    // The definition's description with its figure: the rewarded modifier's value (research), the reward coins
    // (shop work), the members (fan tasks); -1 for other kinds.
    std::string GetDescriptionText() const;
    // The definition's summary with the figure of the description, research having none (-1).
    std::string GetSummaryText() const;
    // The title of the requirement bar for the task's kind, with the level the run leads to where it has one.
    std::string GetBarText() const { return BarText(false); }
    // The same in English whatever the player's language, for metric labels.
    std::string GetBarTextEnglish() const { return BarText(true); }
    // What the wait popup of a premium start says while the run completes; empty for kinds that have none.
    virtual std::string GetWaitText() const;
    // The modifier the current level rewards; null (logged) when the rewards name none the content knows.
    const CModifierDef* GetRewardModifier() const;
    virtual void PayCosts(bool bPremium);
    virtual void GiveRewards();
    virtual int32_t GetPremiumDuration() const { return 2; }

    const CTaskDef* GetTaskDef() const { return GetDef<CTaskDef>(); }
    // The definition's task type; -1 without a definition.
    int GetTaskType() const;
    void SetBuilding(CBuildingData* pBuilding);
    CBuildingData* GetBuildingData() const;
    int32_t GetBuildingDataID() const { return m_nBuildingDataID; }

    // The index of the definition's level lists: the level, the last entry at (or beyond) the maximum level.
    int GetLevelIndex() const;
    bool IsMaxLevel() const;
    void RaiseLevel();
    const CTaskDef::SRequisites* GetRequisites() const;
    const CTaskDef::SRewards* GetNextRewards() const;

    bool IsRunning() const { return m_nStartTS != 0 || m_nFinishTS != 0; }
    // Not clamped: negative once the run is due; 0 when idle.
    int32_t GetTimeLeft() const;
    int32_t GetEffectiveFinishTS() const;
    // A run with no effective length is complete (1).
    float GetProgress() const;
    void Accelerate(int32_t nSeconds);
    // A percentage modifier started during the run covers as much of it as it lasts.
    void ApplyTimeModifier(const CModifierDef& modifier, int32_t nStart, int32_t nDuration);
    // Rewards, times back to idle, the kind's finish, the statistics and the finished event.
    void Finish();
    void ResetTimes();

    int32_t GetRewardCoins() const;
    int32_t GetRewardCoinsBuildingBonus() const;
    int32_t GetTotalRewardCoins() const { return GetRewardCoins() + GetRewardCoinsBuildingBonus(); }

    int32_t GetLevel() const { return m_nLevel; }
    void SetLevel(int32_t nLevel) { m_nLevel = nLevel; }
    bool IsPremiumStart() const { return m_bPremiumStart; }
    int32_t GetStartTS() const { return m_nStartTS; }
    int32_t GetFinishTS() const { return m_nFinishTS; }
    int32_t GetAccelTime() const { return m_nAccelTime; }

protected:
    // The bar text in the player's language, or in English.
    virtual std::string BarText(bool bEnglish) const;
    virtual void OnStart(const TStartInfo& info) { (void)info; }
    virtual void OnFinish() {}
    virtual void OnFinished() {}
    // The part of the run the two modifiers take away.
    int32_t GetModifierReduction() const;
    void StartRun(const TStartInfo& info, int32_t nDuration);

private:
    void CountFinishInStats() const;
    // The figure the description (and, without the research one, the summary) shows.
    int32_t TextFigure(bool bResearch) const;

    int m_nObjType;
    int32_t m_nBuildingDataID = -1;
    int32_t m_nLevel = 0;
    bool m_bPremiumStart = false;
    int32_t m_nStartTS = 0;
    int32_t m_nFinishTS = 0;
    int32_t m_nAccelTime = 0;
    int32_t m_nBaseTimeAcceleratedByModifier = 0;
    int32_t m_nBaseTimeAcceleratedByGlobalModifier = 0;
    int32_t m_nModifierPercent = 0;
    int32_t m_nGlobalModifierPercent = 0;
    mutable CBuildingData* m_pBuilding = nullptr;
};
