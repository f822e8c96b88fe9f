/*
 * Asks the player record, then its selected team, to drop expired modifiers; with no player or
 * team it still ends as executed.
 */
#include "classes/common/control/commands/GameCmdPurgeModifiers.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CTeamData.h"

void CGameCmdPurgeModifiers::Execute()
{
    if (CGamePlayerData* pPlayer = CommandRecords::Player())
    {
        pPlayer->PurgeExpiredModifiers();
        if (CTeamData* pTeam = pPlayer->GetSelectedTeam())
            pTeam->PurgeExpiredModifiers();
    }
    SetStatus(kExecuted, -1);
}
