/*
 * Clears the player's market cards, passing no card, and finishes as executed even without a
 * player.
 */
#include "classes/common/control/commands/GameCmdCancelPromote.h"

#include "classes/common/control/commands/CommandRecords.h"

void CGameCmdCancelPromote::Execute()
{
    if (CGamePlayerData* pPlayer = CommandRecords::Player())
        pPlayer->ClearMarketCards(nullptr);
    SetStatus(kExecuted, -1);
}
