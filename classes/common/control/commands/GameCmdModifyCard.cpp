/*
 * Renames a card and takes the payment for it. Init copies the whole request, CanExecute checks
 * the records and the payment, and Execute fetches the records again.
 */
#include "classes/common/control/commands/GameCmdModifyCard.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CCardData.h"

bool CGameCmdModifyCard::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_info = dynamic_cast<const TGCMCInitInfo&>(info);
    return IsInitialised();
}

int CGameCmdModifyCard::CanExecute()
{
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    if (CommandRecords::Own<CCardData>(m_info.cardDataID) == nullptr || pPlayer == nullptr)
        return kCannotExecute;
    // One held unit is enough, because Execute spends exactly 1; an ID of -1 skips the count.
    return m_info.costItemID == -1 || pPlayer->GetItemCountById(m_info.costItemID) > 0 ? kCanExecute : kCannotExecute;
}

void CGameCmdModifyCard::Execute()
{
    CCardData* pCard = CommandRecords::Own<CCardData>(m_info.cardDataID);
    CGamePlayerData* pPlayer = CommandRecords::Player();
    // Renaming and paying happen together or not at all.
    if (pCard != nullptr && pPlayer != nullptr)
    {
        pCard->SetName(m_info.name);
        pCard->SetSurname(m_info.surname);
        if (m_info.costItemID != -1)
            pPlayer->SpendResource(m_info.costItemID, 1);
    }
    SetStatus(kExecuted, -1);
}
