/*
 * Sells copies of one of the player's cards. Init copies the card record ID and the amount,
 * CanExecute checks them, and Execute passes the sale to the player record.
 */
#include "classes/common/control/commands/GameCmdSellCards.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CCardData.h"

bool CGameCmdSellCards::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    const auto& sellInfo = dynamic_cast<const TInitInfo&>(info);
    m_nCardDataID = sellInfo.cardDataID;
    m_nAmount = sellInfo.amount;
    return IsInitialised();
}

int CGameCmdSellCards::CanExecute()
{
    const CCardData* pCard = CommandRecords::Own<CCardData>(m_nCardDataID);
    // The comparison is strict: of 3 copies, 2 can be sold and 3 are refused.
    return m_nAmount >= 1 && pCard != nullptr && CommandRecords::Player() != nullptr && pCard->GetCopies() > m_nAmount
               ? kCanExecute
               : kCannotExecute;
}

void CGameCmdSellCards::Execute()
{
    const CCardData* pCard = CommandRecords::Own<CCardData>(m_nCardDataID);
    CGamePlayerData* pPlayer = CommandRecords::Player();
    // The sale goes by definition ID, which is read from the card record.
    if (pCard != nullptr && pPlayer != nullptr)
        pPlayer->SellCards(pCard->GetDefID(), m_nAmount);
    SetStatus(kExecuted, -1);
}
