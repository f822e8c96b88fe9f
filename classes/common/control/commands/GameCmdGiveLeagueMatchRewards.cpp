/*
 * Pays a league match from figures the caller worked out: coins, league points and prestige come
 * in the init info, while the experience comes from the player definition. The win streak raises
 * both a counter and the prestige.
 */
#include "classes/common/control/commands/GameCmdGiveLeagueMatchRewards.h"

#include "classes/common/control/commands/LeagueCommandSupport.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CPlayerDef.h"

#include <cmath>

bool CGameCmdGiveLeagueMatchRewards::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        if (const auto* pInfo = dynamic_cast<const TInitInfo*>(&info))
            m_info = *pInfo;
    return IsInitialised();
}

int32_t CGameCmdGiveLeagueMatchRewards::GateMoney(int32_t nAttendance, float fCoinsPerSpectator)
{
    // Rounds up: 1001 spectators at 0.5 coins make 500.5, paid as 501.
    return static_cast<int32_t>(std::ceil(static_cast<float>(nAttendance) * fCoinsPerSpectator));
}

void CGameCmdGiveLeagueMatchRewards::Execute()
{
    SetStatus(kExecuted, -1);
    CGamePlayerData* pPlayer = LeagueLookup::Player();
    if (pPlayer == nullptr)
        return;
    pPlayer->AddCoins(m_info.coins);
    pPlayer->AddLeaguePoints(m_info.leaguePoints);
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pDef = pContent ? pContent->GetPlayerDef() : nullptr;
    // The factor of this very outcome, the same the result screen shows: applied once, here.
    const float fStreak = pPlayer->GetWinStreakFactorAfter(m_info.outcome);
    // An outcome outside 0 to 2 gives no experience and leaves the streak alone.
    if (m_info.outcome >= 0 && m_info.outcome <= 2)
    {
        // Ordered by outcome: 0 lost, 1 drawn, 2 won.
        const int32_t rewards[] = {pDef ? pDef->GetMatchLoseReward() : 0, pDef ? pDef->GetMatchDrawReward() : 0,
                                   pDef ? pDef->GetMatchWinReward() : 0};
        pPlayer->AddXP(rewards[m_info.outcome]);
        // Changes the streak only after the factor was read, which already takes this outcome into
        // account.
        pPlayer->SetMatchesWon(m_info.outcome == 2 ? pPlayer->GetMatchesWon() + 1 : 0);
    }
    // A factor of 1.5 on 7 prestige gives 10.5, granted as 11; the members' anger follows the same
    // raised amount.
    const int32_t nGranted = static_cast<int32_t>(std::ceil(fStreak * static_cast<float>(m_info.prestige)));
    pPlayer->AddPrestige(nGranted);
    pPlayer->UpdateMembersAnger(nGranted, m_info.angerValue);
}
