/*
 * Lets the player record recover its energy, and ends as executed even without a player.
 */
#include "classes/common/control/commands/GameCmdUpdateEnergyLevels.h"

#include "classes/common/control/commands/CommandRecords.h"

void CGameCmdUpdateEnergyLevels::Execute()
{
    if (CGamePlayerData* pPlayer = CommandRecords::Player())
        pPlayer->RecoverEnergy();
    SetStatus(kExecuted, -1);
}
