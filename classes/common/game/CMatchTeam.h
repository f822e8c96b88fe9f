#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CTeam.h"

#include <set>
#include <string>
#include <vector>

class CMatch;
class CMatchDef;
class CMatchEvent;

// One side of a running match: a team with the effort slider and the effort levels that follow it, the fatigue
// its players take each minute and in each event, its substitutions (made by itself for the away side), its
// power-move charge, a strength factor, and the choice of the player an event involves.
class CMatchTeam : public CTeam
{
public:
    struct TInitInfo : public CTeam::TInitInfo
    {
        CMatch* match = nullptr;
        std::string name;
    };

    struct TSubstitutionRequest
    {
        int position = -1;
        CTeamPlayer* player = nullptr;
        bool confirmed = false;
    };

    struct TSubstitution
    {
        CTeamPlayer* out = nullptr;
        CTeamPlayer* in = nullptr;
        int32_t half = 0;
        int32_t minute = 0;
    };

    class TMEvents : public CTeam::TEvents
    {
    public:
        TEvent<const TSubstitutionRequest*> OnSubstitutionRequested;
        TEvent<const TSubstitutionRequest*> OnSubstitutionConfirmed;
        TEvent<const TSubstitutionRequest*> OnSubstitutionRemoved;
        TEvent<CTeamPlayer*> OnPlayerExhausted;
    };

    // Power-move state: charging, ready, used (until the match's power move is over).
    enum EPowerMoveState : int32_t
    {
        kCharging = 0,
        kReady = 1,
        kUsed = 2,
    };

    ~CMatchTeam() override;

    // Expects a CMatchTeam::TInitInfo; a line-up without a goalkeeper slot gets its first player there.
    bool Init(const TInitInfoBase& info) override;
    void Release() override;
    // The base update, then the effort levels.
    void Update(float fDt) override;
    // The base strengths with the effort bonus, then the strength factor.
    bool ComputeStrength(const TPlayers& lineup, TStrength& strength) override;
    TEvents* CreateEvents() override { return new TMEvents(); }
    void OnPlayerTired(CTeamPlayer* pPlayer) override;
    // The base team's position check, except for a player coming in through a requested substitution: its card
    // role must be the line of the formation slot it comes into.
    bool IsSubstitutionLegal(const CCard& card) const;
    bool IsInRightPosition(const CCard& card) const override { return IsSubstitutionLegal(card); }

    void SetEffort(float fEffort);
    void SetStrengthFactor(float fFactor);
    bool IsTired() const;
    void ApplyMinuteFatigue();
    float GetLineFatigueFactor(int nLine) const;
    float GetNormalEventFatigue(int nLine) const;
    float GetCardEventFatigue(int nLine) const;
    // Flags: 1 tired players first, 2 fresh players first, 4 by the skill of the line, 8 by the team's strength.
    CTeamPlayer* ChoosePlayer(const std::vector<CTeamPlayer*>& exclusions, int nRole, int nZone, int nLine,
                              int nFlags) const;
    // The weight of a drawn player in ChoosePlayer: 100, or by its energy (flags 1 and 2), plus its skill in the line
    // against a fifth of the line's value (flag 4) or the team's strength against its own (flag 8).
    float GetChoiceScore(const CTeamPlayer& player, int nLine, int nFlags) const;
    // After each event: automatic substitutions (away side), the power-move charge and automatic power moves.
    void OnEvent(CMatchEvent* pEvent);

    bool RequestSubstitution(int nPosition, CTeamPlayer* pPlayer);
    void ConfirmSubstitution(int nPosition);
    void CancelSubstitution(int nPosition);
    void DropUnconfirmedSubstitutions();
    const TSubstitution* ApplyFirstSubstitution(int32_t nHalf, int32_t nMinute);
    bool IsPendingSubstitution(const CTeamPlayer* pPlayer) const;
    bool IsAvailableForSubstitution(const CTeamPlayer* pPlayer) const;
    CTeamPlayer* GetBestBenchPlayer(int nPosition) const;
    // The strengths of the line-up with every requested substitution applied; true as ComputeStrength.
    bool ComputeStrengthWithSubstitutions(TStrength& strength);
    bool HasUnconfirmedSubstitution() const;
    bool HasRequestedSubstitutions() const { return !m_requests.empty(); }
    const std::vector<TSubstitutionRequest>& GetRequestedSubstitutions() const { return m_requests; }
    const std::vector<TSubstitution>& GetSubstitutionsMade() const { return m_made; }
    int32_t GetSubstitutionsLeft() const { return m_nSubstitutionsLeft; }

    int32_t GetGoals() const;
    bool CanUsePowerMove() const;
    bool TryPowerMove();
    void CollectEnergyLost(std::map<int32_t, float>& out) const;
    void CollectExperience(std::map<int32_t, int32_t>& out) const;

    CMatch* GetMatch() const { return m_pMatch; }
    bool IsHome() const { return m_bIsHome; }
    const std::string& GetName() const { return m_strName; }
    float GetStrengthFactor() const { return m_fStrengthFactor; }
    float GetEffort() const { return m_fEffort; }
    float GetDefenceEffort() const { return m_fDefenceEffort; }
    float GetAttackEffort() const { return m_fAttackEffort; }
    int32_t GetPowerMoveCharge() const { return m_nPowerMoveCharge; }
    int32_t GetPowerMoveState() const { return m_nPowerMoveState; }
    int32_t GetRequestedActionKind() const { return m_nRequestedActionKind; }
    void SetRequestedActionKind(int32_t nKind) { m_nRequestedActionKind = nKind; }
    TMEvents* GetMatchEvents() const { return static_cast<TMEvents*>(GetEvents()); }
    // The strategy type of the team's record, -1 without one.
    int GetStrategyType() const;
    // Whether the player was taken off earlier in this match.
    bool WasSubstitutedOut(const CTeamPlayer* pPlayer) const;

private:
    const CMatchDef* MatchDef() const;
    void UpdateEffortLevels(float fDt);
    void RemoveRequest(size_t nIndex, bool bRestoreCount);
    void MakeAutomaticSubstitutions();
    void UpdatePowerMove(CMatchEvent* pEvent);

    CMatch* m_pMatch = nullptr;
    bool m_bIsHome = false;
    std::string m_strName;
    float m_fStrengthFactor = 1.0f;
    float m_fEffort = 0.0f;
    float m_fDefenceEffort = 0.0f;
    float m_fAttackEffort = 0.0f;
    int32_t m_nSubstitutionsLeft = 3;
    std::vector<TSubstitutionRequest> m_requests;
    std::vector<TSubstitution> m_made;
    int32_t m_nPowerMoveCharge = 0;
    int32_t m_nPowerMoveState = kCharging;
    int32_t m_nRequestedActionKind = 1;
    // A slot a choice of player draws from: its weight and its player.
    struct TDrawSlot
    {
        int32_t slot = 0;
        float weight = 0.0f;
        CTeamPlayer* player = nullptr;
    };
    // The slots a choice of player draws from and the running sums of their weights, reused by every choice.
    mutable std::vector<TDrawSlot> m_drawSlots;
    mutable std::vector<float> m_drawSums;
};
