/*
 * Lets the player record regenerate its own tickets; without a player the command still ends
 * executed.
 */
#include "classes/common/control/commands/GameCmdGenerateTickets.h"

#include "classes/common/control/commands/CommandRecords.h"

void CGameCmdGenerateTickets::Execute()
{
    if (CGamePlayerData* pPlayer = CommandRecords::Player())
        pPlayer->RegenerateTickets();
    SetStatus(kExecuted, -1);
}
