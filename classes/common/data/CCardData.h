#pragma once

#include "classes/common/data/CCardLevelsDef.h"
#include "classes/common/data/CGameObjectData.h"

#include <array>
#include <string>

class CCardDef;

// One football player card the player owns, standing for every copy of its card definition: skills and their
// maxima, energy, injury, training counters, experience and level, an optional custom name, and the copies held.
// Saved inside the player record's card lists.
class CCardData : public CGameObjectData
{
public:
    static constexpr int kSkillCount = 3;
    using TSkills = std::array<int32_t, kSkillCount>;

    struct TCDInitInfo : public CGameObjectData::TInitInfo
    {
        TCDInitInfo() = default;
        TCDInitInfo(int32_t nDefID, bool bTransient, bool bNerf) : TInitInfo(nDefID, bTransient), nerf(bNerf) {}
        // Weakens the new card at random.
        bool nerf = false;
    };

    CCardData() = default;
    ~CCardData() override = default;

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Expects a TCDInitInfo (any other info gives an unweakened card).
    bool Init(const TInitInfo& info) override;

    const CCardDef* GetCardDef() const;

    std::string GetName() const;
    std::string GetSurname() const;
    void SetName(const std::string& strName);
    void SetSurname(const std::string& strSurname);
    std::string GetFullName() const { return GetName() + " " + GetSurname(); }
    // The surname for languages of type 2; otherwise the name's first character, ". " and the surname.
    std::string GetShortName() const;

    // By skill index: 0 defence, 1 control, 2 attack.
    const TSkills& GetSkills() const { return m_skills; }
    const TSkills& GetMaxSkills() const { return m_maxSkills; }
    int32_t GetTotalSkill() const { return m_skills[0] + m_skills[1] + m_skills[2]; }
    int32_t GetTrainingPoints(int nSkill) const;
    void SetTrainingPoints(int nSkill, int32_t nPoints);
    // Replaces the maxima and the skills at once; fires changed.
    void SetSkills(const TSkills& maxSkills, const TSkills& skills);
    // -1 resets maxima and skills to the definition; otherwise each skill moves that percentage of the way to its
    // maximum. Fires nothing.
    void SetSkillPercent(int nPercent);

    float GetEnergy() const { return m_fEnergy; }
    bool IsTired() const;
    void SetEnergy(float fEnergy);
    void AddEnergy(float fDelta);

    // Without an injury on record (the common case) no clock is read.
    bool IsInjured() const { return (m_nInjuryStart != 0 || m_nInjuryFinish != 0) && GetInjuryTimeLeft() > 0; }
    int32_t GetInjuryTimeLeft() const;
    float GetInjuryProgress() const;
    int32_t GetInjuryStart() const { return m_nInjuryStart; }
    int32_t GetInjuryFinish() const { return m_nInjuryFinish; }
    // Draws the days of an injury by the card's category and returns them.
    int Injure();
    void Heal();

    int32_t GetXP() const { return m_nXP; }
    void AddXP(int32_t nAmount);
    // The card level entry, or null without a card level table.
    const CCardLevelsDef::SCardLevel* GetLevelEntry() const { return m_pLevel; }
    int32_t GetLevel() const { return m_pLevel ? m_pLevel->nLevel : 0; }

    int32_t GetCopies() const { return m_nCopies; }
    void SetCopies(int32_t nCopies) { m_nCopies = nCopies; }
    int32_t GetTrainTask() const { return m_nTrainTask; }
    void SetTrainTask(int32_t nTaskDataID) { m_nTrainTask = nTaskDataID; }
    // The definition ID of the task promoting the card; -1 when none.
    int32_t GetPromoteTaskID() const { return m_nPromoteTask; }
    void SetPromoteTaskID(int32_t nTaskDefID) { m_nPromoteTask = nTaskDefID; }

private:
    void FireChanged();
    // Copies the definition's maxima and base skills.
    void ResetSkillsToDef();
    void Nerf();
    const CCardLevelsDef* GetLevelTable() const;

    TSkills m_maxSkills{};
    TSkills m_skills{};
    float m_fEnergy = 100.0f;
    int32_t m_nInjuryStart = 0;
    int32_t m_nInjuryFinish = 0;
    int32_t m_nPromoteTask = -1;
    int32_t m_nTrainTask = -1;
    int32_t m_nCopies = 1;
    TSkills m_training{};
    std::string m_strName;
    std::string m_strSurname;
    int32_t m_nXP = 0;
    const CCardLevelsDef::SCardLevel* m_pLevel = nullptr;
    // The definition last cast and its card definition.
    mutable const CGameObjectDef* m_pCastDef = nullptr;
    mutable const CCardDef* m_pCardDef = nullptr;
};
