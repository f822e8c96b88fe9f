/*
 * Clears the player's league ID and sets the league state to 0, if a player record exists.
 */
#include "classes/common/control/commands/GameCmdResetLeague.h"

#include "classes/common/control/commands/LeagueCommandSupport.h"

void CGameCmdResetLeague::Execute()
{
    SetStatus(kExecuted, -1);
    if (CGamePlayerData* pPlayer = LeagueLookup::Player())
    {
        pPlayer->SetLeagueID("");
        pPlayer->SetLeagueState(0);
    }
}
