#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/game/CGameObject.h"

#include <array>
#include <map>
#include <memory>

class CCard;
class CCardData;
class CTeamData;
class CTeamPlayer;

// The live object of one team record: a player per card of its line-up and bench, the three line strengths
// (defence, midfield, attack) computed from them, and events that announce changes once per frame.
class CTeam : public CGameObject
{
public:
    struct TInitInfo : public CGameObject::TInitInfoBase
    {
    };

    class TEvents
    {
    public:
        virtual ~TEvents() = default;

        TEvent<CTeam*> OnStrengthChanged;
        TEvent<CTeam*> OnPlayersChanged;
        TEvent<CTeam*> OnChanged;
    };

    using TPlayers = std::map<int, CTeamPlayer*>;
    using TStrength = std::array<int, 3>;

    static CTeam* Create(const TInitInfo& info);

    ~CTeam() override;

    // Expects a CTeam::TInitInfo (a bad cast otherwise).
    bool Init(const TInitInfoBase& info) override;
    void Release() override;
    // Rebuilds the players and recomputes the strengths that changed during the frame, then announces them.
    void Update(float fDt) override;

    // The strengths of the line-up into the output; true when an active team modifier raises a skill.
    virtual bool ComputeStrength(const TPlayers& lineup, TStrength& strength);
    virtual bool IsInRightPosition(const CCard& card) const;
    virtual bool HasCard(const CCard& card, bool bIncludeBench) const;
    virtual void MarkStatsDirty() { m_bStatsDirty = true; }
    virtual TEvents* CreateEvents() { return new TEvents(); }
    // A player of this team has just become tired; a match team reacts.
    virtual void OnPlayerTired(CTeamPlayer* pPlayer) { (void)pPlayer; }

    CTeamData* GetTeamData() const;
    CTeamPlayer* GetTeamPlayer(int nSlot) const;
    // The line-up slot of the card's player; -1 on the bench; -2 when the card is not in the team.
    int GetCardSlot(const CCard& card) const;
    bool HasInjuredPlayer() const;
    bool HasTiredPlayer() const;

    const TPlayers& GetLineup() const { return m_lineup; }
    const TPlayers& GetBench() const { return m_bench; }
    const TStrength& GetStrength() const { return m_strength; }
    bool HasBoost() const { return m_bHasBoost; }
    TEvents* GetEvents() const { return m_pEvents.get(); }

protected:
    // A match team moves players between line-up and bench during its substitutions.
    TPlayers& MutableLineup() { return m_lineup; }
    TPlayers& MutableBench() { return m_bench; }

private:
    void CreatePlayers();
    void DeletePlayers();
    void OnRecordChanged(CTeamData* pTeam);
    void OnCardChanged(CCardData* pCard);

    TPlayers m_lineup;
    TPlayers m_bench;
    TStrength m_strength{};
    std::unique_ptr<TEvents> m_pEvents;
    bool m_bPlayersDirty = false;
    bool m_bStatsDirty = false;
    bool m_bHasBoost = false;
    TEventListener<CTeamData*> m_recordListener;
    TEventListener<CCardData*> m_cardListener;
};
