/*
 * Applies a bundle of signed changes to the player's record. CanExecute first makes sure that the
 * losses it checks are covered, and Execute then applies the whole bundle without testing amounts
 * again, so it must follow a successful check.
 */
#include "classes/common/control/commands/GameCmdModifyPlayer.h"

#include "classes/common/control/commands/CommandRecords.h"

namespace
{
constexpr int32_t kDay = 86400;
} // namespace

bool CGameCmdModifyPlayer::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_info = dynamic_cast<const TInitInfo&>(info);
    return IsInitialised();
}

int CGameCmdModifyPlayer::CanExecute()
{
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pPlayer == nullptr)
        return kCannotExecute;
    // A gain or a zero passes whatever is held, and a loss may go down to exactly 0: with 10 held,
    // -10 passes, but -11 would leave -1 and is refused.
    const auto covers = [](int64_t nHeld, int32_t nAmount) { return nAmount >= 0 || nHeld + nAmount >= 0; };
    bool bOk = covers(pPlayer->GetFans(), m_info.fans) && covers(pPlayer->GetCoins(), m_info.coins) &&
               covers(pPlayer->GetPremium(), m_info.premium) && covers(pPlayer->GetTickets(), m_info.tickets) &&
               covers(pPlayer->GetPrestige(), m_info.prestige) &&
               covers(pPlayer->GetLeaguePoints(), m_info.leaguePoints);
    // The loop ends at the first item that is not covered, and is skipped when a resource above
    // already failed.
    for (auto it = m_info.items.begin(); bOk && it != m_info.items.end(); ++it)
        bOk = covers(pPlayer->GetItemCountById(it->first), it->second);
    return bOk ? kCanExecute : kCannotExecute;
}

void CGameCmdModifyPlayer::Execute()
{
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pPlayer == nullptr)
    {
        SetStatus(kFailed, -1);
        return;
    }
    pPlayer->AddCoins(m_info.coins);
    pPlayer->AddPremium(m_info.premium);
    pPlayer->AddFans(m_info.fans);
    pPlayer->AddPrestige(m_info.prestige);
    pPlayer->AddTickets(m_info.tickets);
    pPlayer->AddMembers(m_info.members);
    pPlayer->AddXP(m_info.XP);
    pPlayer->AddLeaguePoints(m_info.leaguePoints);
    // Moves the reward time back by whole days: 200000 with 2 days back becomes 200000 - 172800 =
    // 27200. The product is formed in 64 bits, as a large day count would overflow 32.
    pPlayer->SetRewardTime(
        static_cast<int32_t>(int64_t{pPlayer->GetRewardTime()} - int64_t{m_info.rewardDaysBack} * kDay));
    pPlayer->SetConsecutiveDays(pPlayer->GetConsecutiveDays() + m_info.consecutiveDaysAdd);
    pPlayer->AddTeamCardsXP(m_info.teamCardXP);
    for (const auto& [nID, nAmount] : m_info.items)
    {
        // The sign picks the call, and a loss is handed over as a positive amount: -3 spends 3.
        if (nAmount < 0)
            pPlayer->SpendResource(nID, -nAmount);
        else
            pPlayer->ChangeResource(nID, nAmount);
    }
    SetStatus(kExecuted, -1);
}
