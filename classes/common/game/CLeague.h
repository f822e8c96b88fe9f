#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/game/CChampionship.h"

#include <functional>
#include <map>
#include <set>
#include <string>

class CLeagueData;

// The championship of the player's league. It drives the player's way into a league (join road: own league,
// else an open one, else a new one), keeps it current (refresh road: start, simulation, exit once over) and out
// of it (exit road), each road a chain of league commands answered through its own latent result, and sends the
// score of the player's league match.
class CLeague : public CChampionship
{
public:
    ~CLeague() override;

    std::string GetTitleTextId() const override { return "##IDS_WTT_JOR##"; }
    // Announces the end first, then sends the score (not awaited).
    void OnMatchFinished(CMatch* pMatch) override;

    // The record as a league record, or null.
    CLeagueData* GetLeagueData() const;

    // Each road answers with its own result, or with the shared failed result while that road is pending.
    CKeloLatentResult* JoinLeague();
    CKeloLatentResult* RefreshLeague();
    CKeloLatentResult* ExitLeague();
    // Completes every pending road, in the order refresh, join, exit.
    void CompleteRequests(bool bOk, int nError);

    CKeloLatentResult& GetRefreshResult() { return m_refreshResult; }
    CKeloLatentResult& GetJoinResult() { return m_joinResult; }
    CKeloLatentResult& GetExitResult() { return m_exitResult; }

private:
    using Next = std::function<void(bool bOk, int nError)>;

    // Starts the road's result; false (the shared failed result handed out) while it is pending.
    static bool BeginRoad(CKeloLatentResult& result);
    // Adds the command (vetted first) and continues with its outcome; a refused command ends the roads failed.
    template <typename T, typename Info> void Step(const Info& info, Next fnNext);
    void OnStepDone(CKeloLatentResult* pResult);
    // Completes the roads with the command's outcome.
    Next Finish();

    void SearchOwn();
    void SearchOpen();
    void JoinFound();
    void Create();
    void Start();
    void RunExit();
    void Reset();

    CKeloLatentResult m_refreshResult;
    CKeloLatentResult m_joinResult;
    CKeloLatentResult m_exitResult;
    std::map<CKeloLatentResult*, Next> m_steps;
    // Leagues whose join failed in the running join road.
    std::set<std::string> m_failedJoins;
};
