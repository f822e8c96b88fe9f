/*
 * Sells the player one card for premium: Init fixes the card and its price, CanExecute compares
 * the price with the balance, and Execute reports the spending, takes the price and adds the card.
 */
#include "classes/common/control/commands/GameCmdBuyCard.h"

#include "classes/common/SGameMetricEvent.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/RecordLookup.h"

bool CGameCmdBuyCard::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    const auto& buyInfo = dynamic_cast<const TInitInfo&>(info);
    const CCardDef* pDef = RecordLookup::FindDef<CCardDef>(buyInfo.cardDefId);
    // An ID without a definition becomes -1, which CanExecute refuses, and its price is 0.
    m_nCardDefID = pDef ? buyInfo.cardDefId : -1;
    m_bClearMarket = buyInfo.clearMarket;
    m_nPrice = pDef == nullptr ? 0 : buyInfo.isOffer ? pDef->GetOfferPrice() : pDef->GetPremium();
    return IsInitialised();
}

int CGameCmdBuyCard::CanExecute()
{
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    // The balance may equal the price: 50 premium buys a card that costs 50.
    return pPlayer != nullptr && m_nCardDefID != -1 && pPlayer->GetPremium() >= m_nPrice ? kCanExecute : kCannotExecute;
}

void CGameCmdBuyCard::Execute()
{
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pPlayer == nullptr || m_nCardDefID == -1)
        return SetStatus(kExecuted, -1);
    SGameMetricEvent event(GameMetricNames::kSpendDiamondsOnPlayerAlbum);
    event.SetPriceRankParam(0, m_nPrice, "");
    event.Send();
    // The balance is not compared again here, so CanExecute must have accepted the command first.
    pPlayer->AddPremium(-m_nPrice);
    m_result.card = pPlayer->AddCard(m_nCardDefID, false);
    if (m_bClearMarket)
        pPlayer->ClearMarketCards(nullptr);
    SetStatus(kExecuted, -1);
}
