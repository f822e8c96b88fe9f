#pragma once

#include "classes/common/game/CCard.h"

#include <cstdint>

class CTeam;

// A card placed in a team: its line-up slot (-1 on the bench), the position kind of that slot, the energy spent
// in the current match and the factor for playing out of position.
class CTeamPlayer final : public CCard
{
public:
    struct TInitInfo : public CCard::TInitInfo
    {
        CTeam* team = nullptr;
        int lineupSlot = -1;
    };

    static CTeamPlayer* Create(const TInitInfo& info);

    ~CTeamPlayer() override;

    // Expects a CTeamPlayer::TInitInfo (a bad cast otherwise).
    bool Init(const TInitInfoBase& info) override;
    void Release() override;

    bool IsInRightPosition() const override;
    float GetEnergy() const override;
    int GetTotalSkill(bool bApplyFactors) const override;
    int GetSkill(int nSkill, bool bApplyFactors) const override;

    void SetLineupPosition(int nSlot);
    // Spends match energy, never below 0, and tells the team when the player has just become tired.
    void SpendEnergy(float fAmount);
    // The same with the tired threshold the caller took once for a whole line-up.
    void SpendEnergy(float fAmount, float fTiredThreshold);
    // The total skill as if the card stood in the slot.
    int GetTotalSkillAtPosition(int nSlot);
    float GetPositionFactor() const;

    CTeam* GetTeam() const { return m_pTeam; }
    int GetLineupSlot() const { return m_nLineupSlot; }
    // 0 goalkeeper, 1 defender, 2 midfielder, 3 forward, -1 none.
    int GetSlotPosition() const { return m_nSlotPosition; }
    float GetSpentEnergy() const { return m_fSpentEnergy; }
    // The match is over: its spent energy is in the record now.
    void ResetSpentEnergy() { m_fSpentEnergy = 0.0f; }

    // What a match keeps of the player: its rating, the fatigue its next event will cost and the experience won.
    int GetMatchRating() const { return m_nMatchRating; }
    void AddMatchRating(int nChange) { m_nMatchRating += nChange; }
    float GetPendingFatigue() const { return m_fPendingFatigue; }
    void SetPendingFatigue(float fFatigue) { m_fPendingFatigue = fFatigue; }
    int32_t GetMatchExperience() const { return m_nMatchExperience; }
    void AddMatchExperience(int32_t nExperience) { m_nMatchExperience += nExperience; }

private:
    int PositionOfSlot(int nSlot) const;

    CTeam* m_pTeam = nullptr;
    int m_nLineupSlot = -1;
    int m_nSlotPosition = -1;
    float m_fSpentEnergy = 0.0f;
    int m_nMatchRating = 0;
    float m_fPendingFatigue = 0.0f;
    int32_t m_nMatchExperience = 0;
};
