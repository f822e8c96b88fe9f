#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/common/game/CGameObject.h"
#include "classes/common/game/CLeague.h"

#include <memory>
#include <string>
#include <vector>

class CChampionshipMgr;
class CTeamData;
class IStorableObject;

// Holds the player's league object, initialises it from the championship manager's league record (or from the
// player's division alone), and once a second tells the league screen when the player's match of the day is due.
class CLeagueMgr : public CGameObject
{
public:
    struct TLInitInfo : public TInitInfoBase
    {
        CChampionshipMgr* owner = nullptr;
    };

    CLeagueMgr();
    ~CLeagueMgr() override;

    // The info must be a TLInitInfo; any other is refused with a log line.
    bool Init(const TInitInfoBase& info) override;
    void Release() override;
    void Tick() override;

    // Points the league object at the championship manager's league record when it is registered, else at the
    // player's division alone.
    void InitLeague();
    // Game load: loads the player's "LEAGUE" entity (its "leagueID") into the league record and points the league
    // object of the world's league manager at it once answered; null (nothing to load) without a league ID or a
    // record. A league manager initialised later finds the loaded record by itself.
    static TKeloLatentResult<IStorableObject*>* LoadLeague();

    // A transient team of the bot's team definition (its row's "pId"), kept until ClearMatchTeams; null for an
    // unknown definition.
    CTeamData* MakeBotTeam(const std::string& strTeamDefID, bool bLocal);
    static std::unique_ptr<CTeamData> NewBotTeam(const std::string& strTeamDefID, bool bLocal);
    void ClearMatchTeams();

    CLeague m_league;
    bool m_bPlayingLeagueMatch = false;

    // Raised with a null argument when the player's match of the day is due.
    static TEvent<CLeagueMgr*> ms_OnLeagueMatchDue;

    int GetLastNotifiedDay() const { return m_iLastNotifiedDay; }

private:
    void OnChampionshipMatchFinished(CChampionship* pChampionship);
    void OnLeagueLoaded(CKeloLatentResult* pResult);

    int m_iLastNotifiedDay = -1;
    std::vector<std::unique_ptr<CTeamData>> m_matchTeams;
    // The game load's read of the league while it runs.
    CKeloLatentResult* m_pLoading = nullptr;
    CChampionshipMgr* m_pOwner = nullptr;
    TEventListener<CChampionship*> m_finishedListener;
};
