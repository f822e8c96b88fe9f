/*
 * Injures or heals one card, by the flag kept in Init. Healing is charged in premium, while an
 * injury is reported in the result and counted in the player's stats. CanExecute and Execute take
 * the price from the same helper, so the amount checked and the amount charged follow one rule.
 */
#include "classes/common/control/commands/GameCmdModifyInjury.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"

bool CGameCmdModifyInjury::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    const auto& injuryInfo = dynamic_cast<const TInitInfo&>(info);
    m_nCardDataID = injuryInfo.cardDataID;
    m_bHeal = injuryInfo.heal;
    return IsInitialised();
}

int32_t CGameCmdModifyInjury::GetRecoveryCost() const
{
    const CCardData* pCard = CommandRecords::Own<CCardData>(m_nCardDataID);
    const CCardDef* pDef = pCard ? pCard->GetCardDef() : nullptr;
    // A missing card or definition gives a cost of 0.
    return pDef ? pDef->GetRecoveryCost() : 0;
}

int CGameCmdModifyInjury::CanExecute()
{
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    if (CommandRecords::Own<CCardData>(m_nCardDataID) == nullptr || pPlayer == nullptr)
        return kCannotExecute;
    // Injuring needs no premium. For a healing that costs 5, a player with 5 passes and one with 4
    // is refused.
    return !m_bHeal || pPlayer->GetPremium() >= GetRecoveryCost() ? kCanExecute : kCannotExecute;
}

void CGameCmdModifyInjury::Execute()
{
    CCardData* pCard = CommandRecords::Own<CCardData>(m_nCardDataID);
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pCard == nullptr || pPlayer == nullptr)
    {
        SetStatus(kFailed, -1);
        return;
    }
    if (m_bHeal)
    {
        // Read before Heal, so the price cannot depend on what healing changes in the card.
        const int32_t nCost = GetRecoveryCost();
        pCard->Heal();
        pPlayer->AddPremium(-nCost);
    }
    else
    {
        m_result.injuryDays = pCard->Injure();
        ++pPlayer->GetStats().injCards;
    }
    SetStatus(kExecuted, -1);
}
