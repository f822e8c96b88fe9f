/*
 * Enters the logged-in user into the league through a shared save, then brings the player's own
 * record in line. CanExecute admits a player without a league ID to a league in state 0. Execute
 * hands over Join as the change and OnJoined as the follow-up, and both look the records up
 * afresh.
 */
#include "classes/common/control/commands/GameCmdJoinLeague.h"

#include "classes/common/IGameMetrics.h"
#include "classes/common/SGameMetricDataLeagueJoined.h"
#include "classes/common/control/commands/LeagueCommandSupport.h"

int CGameCmdJoinLeague::CanExecute()
{
    const CGamePlayerData* pPlayer = LeagueLookup::Player();
    const CLeagueData* pLeague = LeagueLookup::League();
    return pPlayer != nullptr && pLeague != nullptr && pPlayer->GetLeagueID().empty() && pLeague->GetState() == 0
               ? kCanExecute
               : kCannotExecute;
}

void CGameCmdJoinLeague::Execute()
{
    SetStatus(kExecuted, -1);
    CLeagueData* pLeague = LeagueLookup::League();
    SaveShared(
        "LEAGUE", pLeague, pLeague ? pLeague->GetId() : std::string(), [this]() { return Join(); },
        [this]() { OnJoined(); });
}

bool CGameCmdJoinLeague::Join()
{
    CLeagueData* pLeague = LeagueLookup::League();
    CGamePlayerData* pPlayer = LeagueLookup::Player();
    if (pLeague == nullptr || pPlayer == nullptr)
        return false;
    // The state is tested again because it may have changed since CanExecute. The player's league
    // fields are then cleared, so the empty league ID lets CanExecute accept another league.
    if (pLeague->GetState() != 0)
    {
        pPlayer->SetLeagueState(0);
        pPlayer->SetLeagueID("");
        return false;
    }
    const CMainData* pMain = CommandRecords::Main();
    pLeague->AddPlayer(LeagueLookup::LoggedUser(), IGameServerInfo::Get().GetLoggedUserProperty("mainDataID"),
                       pMain ? pMain->GetNick() : std::string(), pPlayer->GetProfile(), pPlayer->GetLeaguePoints(),
                       pPlayer->GetStrike(), IGameServerInfo::Get().GetLocalHourOffset());
    // The result is read back from the league itself: if the user is not in it after AddPlayer,
    // the join counts as failed.
    return pLeague->HasPlayer(LeagueLookup::LoggedUser());
}

void CGameCmdJoinLeague::OnJoined()
{
    CLeagueData* pLeague = LeagueLookup::League();
    CGamePlayerData* pPlayer = LeagueLookup::Player();
    if (pLeague == nullptr || pPlayer == nullptr)
        return SetStatus(kFailed, -1);
    LeagueLookup::EnterLeague(*pPlayer, *pLeague);
    LeagueLookup::SetLeaguePlayed(*pPlayer, pLeague->GetStart());
    LeagueLookup::ReinitLeagueObject();
    IGameMetrics::Get().TrackMetric(SGameMetricDataLeagueJoined(false, ""));
    SetStatus(kExecuted, -1);
}
