/*
 * Reads the current day from the league object, writes the following one to the player record, and
 * ends as executed even when either is missing.
 */
#include "classes/common/control/commands/GameCmdUpdateNextDayLeague.h"

#include "classes/common/control/commands/LeagueCommandSupport.h"

int CGameCmdUpdateNextDayLeague::CanExecute()
{
    const CGamePlayerData* pPlayer = LeagueLookup::Player();
    return pPlayer != nullptr && !pPlayer->GetLeagueID().empty() ? kCanExecute : kCannotExecute;
}

void CGameCmdUpdateNextDayLeague::Execute()
{
    SetStatus(kExecuted, -1);
    const CLeague* pObject = LeagueLookup::LeagueObject();
    const CLeagueData* pLeague = pObject ? pObject->GetLeagueData() : nullptr;
    // With the league on day 4, the player's next day becomes 5.
    if (CGamePlayerData* pPlayer = LeagueLookup::Player(); pPlayer != nullptr && pLeague != nullptr)
        pPlayer->SetNextLeagueDay(pLeague->GetCurrentDay() + 1);
}
