#pragma once

#include "classes/common/data/CCardData.h"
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

    // A player the pool kept, or a new one, initialised with the info; whoever takes it deletes it or gives it back
    // through Recycle.
    static CTeamPlayer* Create(const TInitInfo& info);
    // Gives a player of a squad that is rebuilt or released back to the pool, which keeps a few dozen (every match
    // makes its two squads anew); the rest are deleted.
    static void Recycle(CTeamPlayer* pPlayer);

    ~CTeamPlayer() override;

    // Expects a CTeamPlayer::TInitInfo (a bad cast otherwise).
    bool Init(const TInitInfoBase& info) override;
    void Release() override;

    bool IsInRightPosition() const override;
    // Inline, as the energy below: a match asks both for every player at every minute and every choice of player.
    bool IsInjured() const override
    {
        const CCardData* pData = GetCardData();
        return pData != nullptr && pData->IsInjured();
    }
    float GetEnergy() const override
    {
        const CCardData* pData = GetCardData();
        return (pData ? pData->GetEnergy() : 0.0f) - m_fSpentEnergy;
    }
    bool IsTired() const override { return GetEnergy() <= TiredThreshold(); }
    int GetTotalSkill(bool bApplyFactors) const override;
    int GetSkill(int nSkill, bool bApplyFactors) const override;

    void SetLineupPosition(int nSlot);
    // Spends match energy, never below 0, and tells the team when the player has just become tired.
    void SpendEnergy(float fAmount);
    // The same with the tired threshold the caller took once for a whole line-up; inline for the minute's fatigue
    // walk over every line-up.
    void SpendEnergy(float fAmount, float fTiredThreshold)
    {
        const CCardData* pData = GetCardData();
        const float fRecord = pData ? pData->GetEnergy() : 0.0f;
        const bool bWasTired = fRecord - m_fSpentEnergy <= fTiredThreshold;
        if (fRecord < m_fSpentEnergy + fAmount)
            m_fSpentEnergy = fRecord;
        else
            m_fSpentEnergy += fAmount;
        if (!bWasTired && fRecord - m_fSpentEnergy <= fTiredThreshold)
            OnBecameTired();
    }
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
    // What Init does once the info is known as a player's: Create calls it without Init's cast.
    bool InitPlayer(const TInitInfo& info);
    int PositionOfSlot(int nSlot) const;
    // Tells the team, if any, that the player has just become tired.
    void OnBecameTired();

    CTeam* m_pTeam = nullptr;
    int m_nLineupSlot = -1;
    int m_nSlotPosition = -1;
    float m_fSpentEnergy = 0.0f;
    int m_nMatchRating = 0;
    float m_fPendingFatigue = 0.0f;
    int32_t m_nMatchExperience = 0;
};
