#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/game/CGameObject.h"

#include <array>
#include <map>
#include <memory>
#include <span>
#include <vector>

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

    // One line-up slot and its player, as the flat line-up lists them.
    struct TLineupSlot
    {
        int slot = 0;
        CTeamPlayer* player = nullptr;
    };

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

    // The record as a team record, cast once at Init: a match asks for it at every choice of player.
    CTeamData* GetTeamData() const { return m_pTeamData; }
    CTeamPlayer* GetTeamPlayer(int nSlot) const;
    // The line-up slot of the card's player; -1 on the bench; -2 when the card is not in the team.
    int GetCardSlot(const CCard& card) const;
    bool HasInjuredPlayer() const;
    bool HasTiredPlayer() const;

    const TPlayers& GetLineup() const { return m_lineup; }
    // The line-up in ascending slot order, as GetLineup walks it, from a flat array: the match walks the line-up
    // every minute and at every choice of player.
    std::span<const TLineupSlot> GetLineupSlots() const { return m_lineupSlots; }
    const TPlayers& GetBench() const { return m_bench; }
    const TStrength& GetStrength() const { return m_strength; }
    bool HasBoost() const { return m_bHasBoost; }
    TEvents* GetEvents() const { return m_pEvents.get(); }

protected:
    // A match team moves players between line-up and bench during its substitutions; after changing the line-up
    // it calls LineupEdited, so that the flat line-up follows.
    TPlayers& MutableLineup() { return m_lineup; }
    TPlayers& MutableBench() { return m_bench; }
    void LineupEdited();

private:
    void CreatePlayers();
    void DeletePlayers();
    void OnRecordChanged(CTeamData* pTeam);
    void OnCardChanged(CCardData* pCard);

    CTeamData* m_pTeamData = nullptr;
    TPlayers m_lineup;
    std::vector<TLineupSlot> m_lineupSlots;
    TPlayers m_bench;
    TStrength m_strength{};
    std::unique_ptr<TEvents> m_pEvents;
    bool m_bPlayersDirty = false;
    bool m_bStatsDirty = false;
    bool m_bHasBoost = false;
    TEventListener<CTeamData*> m_recordListener;
    TEventListener<CCardData*> m_cardListener;
};
