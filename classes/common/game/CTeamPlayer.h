#pragma once

#include "classes/common/game/CCard.h"

class CTeam;

// A card placed in a team: its line-up slot (-1 on the bench), the position kind of that slot, the energy spent
// in the current match and the factor for playing out of position.
class CTeamPlayer : public CCard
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
    // The total skill as if the card stood in the slot.
    int GetTotalSkillAtPosition(int nSlot);
    float GetPositionFactor() const;

    CTeam* GetTeam() const { return m_pTeam; }
    int GetLineupSlot() const { return m_nLineupSlot; }
    // 0 goalkeeper, 1 defender, 2 midfielder, 3 forward, -1 none.
    int GetSlotPosition() const { return m_nSlotPosition; }
    float GetSpentEnergy() const { return m_fSpentEnergy; }

private:
    int PositionOfSlot(int nSlot) const;

    CTeam* m_pTeam = nullptr;
    int m_nLineupSlot = -1;
    int m_nSlotPosition = -1;
    float m_fSpentEnergy = 0.0f;
};
