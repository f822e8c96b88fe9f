/*
 * Previews a held pack and receives its cards in the command's result, checking the locker in
 * CanExecute and once more in Execute.
 */
#include "classes/common/control/commands/GameCmdPreOpenCardPack.h"

#include "classes/common/control/commands/CommandRecords.h"

int CGameCmdPreOpenCardPack::CanExecute()
{
    return HeldPack("CGameCmdPreOpenCardPack::CanExecute()") != nullptr ? kCanExecute : kCannotExecute;
}

void CGameCmdPreOpenCardPack::Execute()
{
    CGamePlayerData* pPlayer = CommandRecords::Player();
    // If the pack is no longer held, the result's cards stay as they were.
    if (pPlayer != nullptr && HeldPack("CGameCmdPreOpenCardPack::Execute()") != nullptr)
        pPlayer->PreviewPack(*m_pPack, m_result.cards);
    SetStatus(kExecuted, -1);
}
