#pragma once

#include "classes/common/data/CTaskData.h"

class CCardData;
class CTrainingStepDef;

// The training of one skill of one card: cost and length come from the training ladder step of the card's
// trainings of that skill, priced by the card's category. One training runs at a time.
class CTrainingTaskData : public CTaskData
{
public:
    // The card (cId), the skill (0 defence, 1 control, 2 attack) and the points it gains.
    class TTTDStartInfo : public TStartInfo
    {
    public:
        TTTDStartInfo() : TStartInfo(-1, false) {}
        TTTDStartInfo(int32_t nTaskID, bool bPremium, int32_t nCardID, int32_t nSkillID, int32_t nInc)
            : TStartInfo(nTaskID, bPremium), cId(nCardID), skillID(nSkillID), inc(nInc)
        {
        }
        int GetObjType() const override { return 108; }
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;

        int32_t cId = -1;
        int32_t skillID = -1;
        int32_t inc = 1;
    };

    CTrainingTaskData() : CTaskData(kTraining) {}

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // A training running at save time gets its costs and step length back from the card.
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    CTaskDef::SCosts GetCosts() const override { return m_costs; }
    int32_t GetDuration() const override { return m_nStepDuration; }
    int32_t GetModifiedDuration() const override { return 0; }
    // Refuses while a training runs and when the card has no further training step.
    bool CanStart(const TStartInfo& info) const override;
    void Start(const TStartInfo& info) override;
    std::string GetProgressText() const override;
    std::string GetCompletionText() const override;

    CCardData* GetCardData() const;
    // The skill of the running training; -1 when idle.
    int GetSkillId() const { return GetFinishTS() >= 1 ? m_startInfo.skillID : -1; }
    const TTTDStartInfo& GetStartInfo() const { return m_startInfo; }
    void SetCardDataID(int32_t nCardID) { m_startInfo.cId = nCardID; }
    // False when the card, its definition or its ladder step is missing.
    bool GetTrainingCosts(const CCardData* pCard, int nSkill, CTaskDef::SCosts& costs) const;
    int32_t GetDurationForCard(const CCardData* pCard, int nSkill) const;

protected:
    // The training's skill: "##IDS_REQ_BAR_TRAIN_DEF##", "##IDS_REQ_BAR_TRAIN_CONTROL##" or
    // "##IDS_REQ_BAR_TRAIN_ATK##".
    std::string BarText(bool bEnglish) const override;
    void OnStart(const TStartInfo& info) override;
    void OnFinish() override;

private:
    CCardData* FindCardData(int32_t nCardID) const;
    static const CTrainingStepDef* FindStep(const CCardData* pCard, int nSkill);
    void SendPremiumMetric() const;

    TTTDStartInfo m_startInfo;
    CTaskDef::SCosts m_costs;
    int32_t m_nStepDuration = 0;
};
