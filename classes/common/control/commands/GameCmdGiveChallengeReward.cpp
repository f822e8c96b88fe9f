#include "classes/common/control/commands/GameCmdGiveChallengeReward.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/championship/CChallengeData.h"

#include <algorithm>
#include <numeric>

namespace
{
int Strength(const CTeamData* pTeam)
{
    if (!pTeam)
        return 0;
    const CTeamData::TLines lines = pTeam->ComputeStrength(false, false);
    return std::accumulate(lines.begin(), lines.end(), 0);
}
} // namespace

bool CGameCmdGiveChallengeReward::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_info = dynamic_cast<const SGCGCRInitInfo&>(info);
    return IsInitialised();
}

int CGameCmdGiveChallengeReward::CanExecute()
{
    if (!CommandRecords::Own<CMatchData>(m_info.matchDataID))
        return 0;
    return m_info.challengeDataID == -1 || CommandRecords::Own<CChallengeData>(m_info.challengeDataID) ? 1 : 0;
}

void CGameCmdGiveChallengeReward::Execute()
{
    const CMatchData* pMatch = CommandRecords::Own<CMatchData>(m_info.matchDataID);
    CGamePlayerData* pPlayer = CommandRecords::Player();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pPlayerDef = pContent ? pContent->GetPlayerDef() : nullptr;
    if (!pMatch || !pPlayer || !pPlayerDef)
        return SetStatus(kExecuted, -1);
    pPlayer->AddCoins(m_info.coins);
    const int32_t nPrestige = pMatch->GetResult().prestige;
    pPlayer->AddPrestige(nPrestige);
    pPlayer->UpdateMembersAnger(nPrestige,
                                std::min(Strength(pMatch->GetLocalTeam()), Strength(pMatch->GetVisitorTeam())));
    switch (m_info.matchResult)
    {
    case 2:
        pPlayer->AddXP(pPlayerDef->GetMatchWinReward());
        pPlayer->SetMatchesWon(pPlayer->GetMatchesWon() + 1);
        break;
    case 1:
        pPlayer->AddXP(pPlayerDef->GetMatchDrawReward());
        pPlayer->SetMatchesWon(0);
        break;
    case 0:
        pPlayer->AddXP(pPlayerDef->GetMatchLoseReward());
        pPlayer->SetMatchesWon(0);
        break;
    default:
        break;
    }
    PayStars(*pPlayer);
    SetStatus(kExecuted, -1);
}

void CGameCmdGiveChallengeReward::PayStars(CGamePlayerData& player)
{
    CChallengeData* pChallenge = CommandRecords::Own<CChallengeData>(m_info.challengeDataID);
    const CChallengeDef* pDef = pChallenge ? pChallenge->GetChallengeDef() : nullptr;
    CChampionshipMgrData* pChampionships = CommandRecords::ChampionshipMgr();
    if (!pDef || !pChallenge->IsCompleted())
        return;
    for (int nStar = 1; nStar <= std::min(pChallenge->GetBestStars(), 3); ++nStar)
    {
        if (pChallenge->IsStarRewardCollected(nStar) || pDef->GetStarRewardType(nStar) < 0)
            continue;
        player.ChangeResource(pDef->GetStarRewardType(nStar), pDef->GetStarRewardAmount(nStar));
        player.AddXP(pDef->GetStarRewardXP(nStar));
        if (pChampionships)
            pChampionships->GetChallengeMgrData().SetStarRewardCollected(pChallenge, nStar);
        else
            pChallenge->MarkStarRewardCollected(nStar);
    }
}
