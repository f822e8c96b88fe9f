/*
 * Fills an open league with bots and writes it through the shared-save loop, repeating StartPass
 * after each conflict.
 */
#include "classes/common/control/commands/GameCmdStartLeague.h"

#include "classes/common/control/commands/LeagueCommandSupport.h"

void CGameCmdStartLeague::Execute()
{
    SetStatus(kExecuted, -1);
    CLeagueData* pLeague = LeagueLookup::League();
    RunShared("LEAGUE", pLeague, pLeague ? pLeague->GetId() : std::string(), [this]() { StartPass(); });
}

void CGameCmdStartLeague::StartPass()
{
    CLeagueData* pLeague = LeagueLookup::League();
    // A reload can show the league already started, and filling it again would change a running
    // league.
    if (pLeague->GetState() != 0)
        return SetStatus(kExecuted, -1);
    if (!pLeague->FillWithBots())
        return Fail("no bot team for the division");
    Write(SaveRecord(), [this]() { SetStatus(kExecuted, -1); });
}
