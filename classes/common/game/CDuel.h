#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/game/CChampionship.h"

#include <string>

class CDuelData;
class CDuelDef;
class CSharedTeamData;

// The championship of one duel: the player's selected team at home against a rival's published team. It keeps
// the duel record's bets in step with the player's team.
class CDuel : public CChampionship
{
public:
    struct TInitInfo : public CGameObject::TInitInfoBase
    {
        // Kept by the championship manager for as long as it lives.
        const CSharedTeamData* rivalTeam = nullptr;
        std::string rivalNick;
        TTeamProfile rivalProfile;
    };

    static CDuel* Create(const TInitInfo& info);
    ~CDuel() override;

    bool Init(const TInitInfoBase& info) override;
    void Release() override;
    std::string GetTitleTextId() const override { return "##IDS_DUELS_HEADER_BTN##"; }

    CDuelData* GetDuelData() const;
    const CDuelDef* GetDuelDef() const;
    const std::string& GetRivalNick() const { return m_strRivalNick; }
    // The ticket cost of the duel's configuration.
    int GetTicketCost() const;
    // The bench raises the selected team by more than 5 percent.
    bool IsTeamBoosted() const;

    // More than 5 percent above the quality without the bench.
    static bool IsBoost(int nWithBench, int nWithoutBench);
    // Sum of the line values, team modifiers ignored; 0 without a team.
    static int Quality(const CTeamData* pTeam, bool bIncludeBench);

private:
    void OnTeamChanged(CTeamData* pTeam);

    std::string m_strRivalNick;
    TEventListener<CTeamData*> m_teamListener;
};
