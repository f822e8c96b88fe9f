/*
 * Settles the player's season and takes them out of the shared league record. Execute gives the
 * end rewards and then hands ExitPass to RunShared. ExitPass marks the player's row and picks
 * between saving and deleting the league, and OnExited reports the final table once the write is
 * done. A player without a row skips all of this and just has the league id and state cleared.
 */
#include "classes/common/control/commands/GameCmdExitLeague.h"

#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/common/IGameMetrics.h"
#include "classes/common/SGameMetricDataLeagueFinished.h"
#include "classes/common/control/commands/LeagueCommandSupport.h"

namespace
{

// Both limits apply to rows and columns: 10 players with 8 taken rows give 8 rows of 8 results.
std::vector<SGameMetricDataLeagueFinished::SLeagueRow> MetricRows(const CLeagueData& league)
{
    std::vector<SGameMetricDataLeagueFinished::SLeagueRow> rows;
    const int n = static_cast<int>(league.GetPlayers().size());
    for (int i = 0; i < n && i < league.GetTakenRows(); ++i)
    {
        SGameMetricDataLeagueFinished::SLeagueRow row;
        row.strPlayerId = league.GetPlayers()[i].pId;
        row.strDataId = league.GetPlayers()[i].dId;
        for (int j = 0; j < n && j < league.GetTakenRows(); ++j)
            row.results.push_back(league.GetResult(i, j).ToString());
        rows.push_back(std::move(row));
    }
    return rows;
}
} // namespace

int CGameCmdExitLeague::CanExecute()
{
    const CGamePlayerData* pPlayer = LeagueLookup::Player();
    return pPlayer != nullptr && !pPlayer->GetLeagueID().empty() ? kCanExecute : kCannotExecute;
}

void CGameCmdExitLeague::Execute()
{
    // Set first because the early return for a player without a row leaves this status standing.
    SetStatus(kExecuted, -1);
    CLeagueData* pLeague = LeagueLookup::League();
    CGamePlayerData* pPlayer = LeagueLookup::Player();
    if (pLeague == nullptr || pPlayer == nullptr)
        return SetStatus(kFailed, -1);
    if (!pLeague->HasPlayer(LeagueLookup::LoggedUser()))
    {
        g_pLogFunc("WARN",
                   "CGameCmdExitLeague: the player has no row in league \"%s\"; only the player's "
                   "league is cleared",
                   pLeague->GetId().c_str());
        pPlayer->SetLeagueID("");
        pPlayer->SetLeagueState(0);
        return;
    }
    // Rewards are given outside ExitPass, so running the pass again would not pay them twice. A
    // player in league state 2 gets none here.
    if (pPlayer->GetLeagueState() != 2)
        pLeague->GiveEndRewards(*pPlayer);
    RunShared("LEAGUE", pLeague, pLeague->GetId(), [this]() { ExitPass(); });
}

void CGameCmdExitLeague::ExitPass()
{
    CLeagueData* pLeague = LeagueLookup::League();
    const int nRow = pLeague->FindPlayerByUserId(LeagueLookup::LoggedUser());
    if (nRow < 0)
        return Fail("the player has no row in the reloaded league");
    pLeague->MarkExited(nRow);
    const CLeagueDef* pDef = pLeague->GetDef<CLeagueDef>();
    const int n = pDef ? pDef->GetNumPlayers() : 0;
    // Without a definition, or with a player count below 1, the league counts as empty and is
    // deleted.
    bool bAllGone = n < 1;
    if (!bAllGone)
    {
        bAllGone = true;
        // A missing flag counts as not gone: 3 players with only two exit flags stored keep the
        // league alive.
        for (int i = 0; i < n; ++i)
            bAllGone = bAllGone && i < static_cast<int>(pLeague->GetExited().size()) && pLeague->GetExited()[i];
    }
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    const std::string strVersion = std::to_string(pLeague->GetVersion());
    // Stays null when a delete is due but there is no storage; Write then receives null.
    CKeloLatentResult* pWrite = nullptr;
    if (!bAllGone)
        pWrite = SaveRecord();
    else if (pStorage != nullptr)
        pWrite = pStorage->DeleteEntity("LEAGUE", pLeague->GetId().c_str(), strVersion.c_str());
    Write(
        pWrite, [this]() { OnExited(); }, KeloServer::HTTP_NOT_FOUND);
}

void CGameCmdExitLeague::OnExited()
{
    if (const CLeagueData* pLeague = LeagueLookup::League())
        IGameMetrics::Get().TrackMetric(SGameMetricDataLeagueFinished(MetricRows(*pLeague), ""));
    SetStatus(kExecuted, -1);
}
