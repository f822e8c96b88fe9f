#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/data/TTeamProfile.h"
#include "classes/common/game/CGameObject.h"

#include <string>

class CChampionshipData;
class CChampionshipDef;
class CMatch;
class CTeamData;

// Base of every competition in which the player's team plays a match (league, challenge, event challenge,
// duel): the two sides and their club appearance, the stadium attendance of the match, and the match the manager
// prepared for it, whose end it hears and announces to the whole game.
class CChampionship : public CGameObject
{
public:
    ~CChampionship() override;

    // Forgets the attendance and the match; the sides stay.
    bool Init(const TInitInfoBase& info) override;
    virtual std::string GetTitleTextId() const { return ""; }
    // Members plus the stadium's share, at most the stadium's capacity; computed once per Init.
    virtual int GetAttendance();
    virtual void OnMatchFinished(CMatch* pMatch);
    virtual void OnMatchClosed(CMatch* pMatch);

    void SetTeams(CTeamData* pHome, const TTeamProfile& homeProfile, CTeamData* pAway, const TTeamProfile& awayProfile);
    // Listens to the match's end; a later match replaces this one.
    void SetMatch(CMatch* pMatch);

    const CChampionshipDef* GetChampionshipDef() const;
    CChampionshipData* GetChampionshipData() const;
    CTeamData* GetHomeTeam() const { return m_pHomeTeam; }
    CTeamData* GetAwayTeam() const { return m_pAwayTeam; }
    const TTeamProfile& GetHomeProfile() const { return m_homeProfile; }
    const TTeamProfile& GetAwayProfile() const { return m_awayProfile; }
    CMatch* GetMatch() const { return m_pMatch; }

    static TEvent<CChampionship*> ms_OnMatchFinished;
    static TEvent<CChampionship*> ms_OnMatchClosed;

private:
    CTeamData* m_pHomeTeam = nullptr;
    TTeamProfile m_homeProfile;
    CTeamData* m_pAwayTeam = nullptr;
    TTeamProfile m_awayProfile;
    int m_nAttendance = -1;
    CMatch* m_pMatch = nullptr;
    TEventListener<CMatch*> m_finishedListener;
    TEventListener<CMatch*> m_closedListener;
};
