/*
 * Spends one recovery item to set the energy of one of the player's cards to 100. Init keeps only
 * the card's ID, so CanExecute and Execute each look the card and the player up again.
 */
#include "classes/common/control/commands/GameCmdRecoverCard.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CCardData.h"

bool CGameCmdRecoverCard::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_nCardDataID = dynamic_cast<const TInitInfo&>(info).cardDataID;
    return IsInitialised();
}

int CGameCmdRecoverCard::CanExecute()
{
    const CCardData* pCard = CommandRecords::Own<CCardData>(m_nCardDataID);
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    // An injured card is refused, and at least one recovery item must be held.
    return pCard != nullptr && pPlayer != nullptr && !pCard->IsInjured() && pPlayer->GetItemCountById(kRecoveryItem) > 0
               ? kCanExecute
               : kCannotExecute;
}

void CGameCmdRecoverCard::Execute()
{
    CCardData* pCard = CommandRecords::Own<CCardData>(m_nCardDataID);
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pCard != nullptr && pPlayer != nullptr)
    {
        pCard->SetEnergy(100.0f);
        pPlayer->SpendResource(kRecoveryItem, 1);
    }
    SetStatus(kExecuted, -1);
}
