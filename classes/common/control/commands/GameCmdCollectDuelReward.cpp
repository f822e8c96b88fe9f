/*
 * Settles a duel that is over: it pays each reward, then the selected prize, and finally empties
 * the duel book. Prestige takes its own path through DuelRecords, because it can cost the team
 * members, and the command's result adds up those losses.
 */
#include "classes/common/control/commands/GameCmdCollectDuelReward.h"

#include "classes/common/control/commands/DuelRecords.h"
#include "classes/common/data/CGamePlayerData.h"

#include <algorithm>

namespace
{
} // namespace

bool CGameCmdCollectDuelReward::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_nDuelDataID = dynamic_cast<const TInitInfo&>(info).duelDataID;
    return IsInitialised();
}

int CGameCmdCollectDuelReward::CanExecute()
{
    const CDuelData* pDuel = DuelRecords::Duel(m_nDuelDataID);
    if (pDuel == nullptr || DuelRecords::Book() == nullptr)
        return kCannotExecute;
    // Only the two states before the end are refused, so any other value, even an unknown one, can
    // be collected.
    return pDuel->GetState() == CDuelData::kStateSetUp || pDuel->GetState() == CDuelData::kStateStarted ? kCannotExecute
                                                                                                        : kCanExecute;
}

void CGameCmdCollectDuelReward::Execute()
{
    CDuelData* pDuel = DuelRecords::Duel(m_nDuelDataID);
    CDuelMgrData* pBook = DuelRecords::Book();
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pDuel == nullptr || pBook == nullptr || pPlayer == nullptr)
        return SetStatus(kFailed, -1);
    for (const auto& [nItem, nAmount] : pDuel->GetRewards())
    {
        if (nItem != CGamePlayerData::kPrestige)
        {
            pPlayer->ChangeResource(nItem, nAmount);
            continue;
        }
        m_result.membersLost += DuelRecords::PayPrestige(nAmount);
        // The weaker side's quality counts: a team of 80 against a rival of 60 passes 60 to
        // UpdateAnger. The report command passes the team's own quality instead.
        const int nQuality = std::min(DuelRecords::TeamQualityWithoutBench(), pDuel->GetRivalQuality());
        m_result.membersLost += DuelRecords::UpdateAnger(nAmount, nQuality);
    }
    const CDuelData::TPrize& prize = pDuel->GetSelectedPrize();
    // A rareness of -1 stands for no prize selected, and nothing is paid for it.
    if (prize.nRareness != -1)
        pPlayer->ChangeResource(prize.nItemID, prize.nQuantity);
    // Must come last, since the rewards and the prize reference above are read from a duel of this
    // book.
    pBook->ClearDuels();
    SetStatus(kExecuted, -1);
}
