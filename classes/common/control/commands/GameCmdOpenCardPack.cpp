/*
 * Confirms the previewed pack on the player's record, provided the locker still holds it.
 */
#include "classes/common/control/commands/GameCmdOpenCardPack.h"

#include "classes/common/control/commands/CommandRecords.h"

int CGameCmdOpenCardPack::CanExecute()
{
    return HeldPack("CGameCmdOpenCardPack::CanExecute()") != nullptr ? kCanExecute : kCannotExecute;
}

void CGameCmdOpenCardPack::Execute()
{
    CGamePlayerData* pPlayer = CommandRecords::Player();
    // HeldPack returns m_pPack itself, so a non-null answer also covers the dereference below.
    if (pPlayer != nullptr && HeldPack("CGameCmdOpenCardPack::Execute()") != nullptr)
        pPlayer->ConfirmPreviewPack(*m_pPack);
    SetStatus(kExecuted, -1);
}
