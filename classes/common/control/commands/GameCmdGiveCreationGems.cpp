/*
 * Adds the creation gems to the player and sets a flag in the main record. CanExecute reads that
 * flag, so once Execute has run a further try is refused.
 */
#include "classes/common/control/commands/GameCmdGiveCreationGems.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CMainData.h"

int CGameCmdGiveCreationGems::CanExecute()
{
    const CMainData* pMain = CommandRecords::Main();
    if (pMain == nullptr || CommandRecords::Player() == nullptr)
        return kCannotExecute;
    if (pMain->GetInitialGems())
    {
        g_pLogFunc("INFO", "CGameCmdGiveCreationGems::CanExecute(): the creation gems were given already");
        return kCannotExecute;
    }
    return kCanExecute;
}

void CGameCmdGiveCreationGems::Execute()
{
    CMainData* pMain = CommandRecords::Main();
    CGamePlayerData* pPlayer = CommandRecords::Player();
    // Both records are needed before paying: without the main record the payment could not be
    // marked.
    if (pMain == nullptr || pPlayer == nullptr)
        return SetStatus(kFailed, -1);
    // The amount comes from the game settings, with 50 passed as the default.
    pPlayer->AddPremium(static_cast<int32_t>(IGameSettings::Get().GetNumber("accountCreationGems", 50)));
    pMain->SetInitialGems(true);
    SetStatus(kExecuted, -1);
}
