/*
 * Opens the held pack through the player record and passes it the two gain maps of the result to
 * fill. Card packs are refused in CanExecute; Execute itself does not test the category.
 */
#include "classes/common/control/commands/GameCmdUsePack.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CShopPackDef.h"

int CGameCmdUsePack::CanExecute()
{
    const CShopPackDef* pPack = HeldPack("CGameCmdUsePack::CanExecute()");
    return pPack != nullptr && pPack->GetCategory() != CItemDef::kCategoryCardPacks ? kCanExecute : kCannotExecute;
}

void CGameCmdUsePack::Execute()
{
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pPlayer != nullptr && HeldPack("CGameCmdUsePack::Execute()") != nullptr)
        pPlayer->OpenPack(*m_pPack, &m_result.fixedGains, &m_result.randomGains);
    SetStatus(kExecuted, -1);
}
