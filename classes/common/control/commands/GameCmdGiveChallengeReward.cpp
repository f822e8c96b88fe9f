/*
 * Pays out a finished match to the player in three steps: the match itself, then the stars of a
 * single-player challenge, then the stars of an event stage. Execute looks the records up by the
 * IDs in m_info and passes the player on to PayStars and PayEventStars, which each return without
 * paying when their part does not apply. Challenge stars are guarded by a collected mark on each
 * star, event stars by the range between the stars held before and those now recorded.
 */
#include "classes/common/control/commands/GameCmdGiveChallengeReward.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/data/event/CEventData.h"

#include <algorithm>
#include <numeric>

namespace
{
// Adds up the team's lines; a missing team counts as 0.
int Strength(const CTeamData* pTeam)
{
    if (!pTeam)
        return 0;
    const CTeamData::TLines lines = pTeam->ComputeStrength(false, false);
    return std::accumulate(lines.begin(), lines.end(), 0);
}
} // namespace

int32_t CGameCmdGiveChallengeReward::MatchStrength(const CMatchData& match)
{
    // Line-ups of 210 and 180 give 180.
    return std::min(Strength(match.GetLocalTeam()), Strength(match.GetVisitorTeam()));
}

bool CGameCmdGiveChallengeReward::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_info = dynamic_cast<const SGCGCRInitInfo&>(info);
    return IsInitialised();
}

int CGameCmdGiveChallengeReward::CanExecute()
{
    if (!CommandRecords::Own<CMatchData>(m_info.matchDataID))
        return kCannotExecute;
    // An ID of -1 passes because there is no challenge to pay; another ID has to lead to a record
    // of the player's.
    return m_info.challengeDataID == -1 || CommandRecords::Own<CChallengeData>(m_info.challengeDataID) ? kCanExecute
                                                                                                       : kCannotExecute;
}

void CGameCmdGiveChallengeReward::Execute()
{
    const CMatchData* pMatch = CommandRecords::Own<CMatchData>(m_info.matchDataID);
    CGamePlayerData* pPlayer = CommandRecords::Player();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pPlayerDef = pContent ? pContent->GetPlayerDef() : nullptr;
    // Tested before the first payment, so a missing record means nothing is paid rather than a
    // part of it.
    if (!pMatch || !pPlayer || !pPlayerDef)
        return SetStatus(kExecuted, -1);
    pPlayer->AddCoins(m_info.coins);
    // Prestige comes from the result stored in the match record, not from the init info, so that
    // result has to be stored before this command runs.
    const int32_t nPrestige = pMatch->GetResult().prestige;
    pPlayer->AddPrestige(nPrestige);
    pPlayer->UpdateMembersAnger(nPrestige, MatchStrength(*pMatch));
    // The matches won are a streak: a win after three makes it 4, a draw or a loss sets it to 0.
    // Another result value changes neither experience nor streak.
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
    PayEventStars(*pPlayer);
    SetStatus(kExecuted, -1);
}

void CGameCmdGiveChallengeReward::PayStars(CGamePlayerData& player)
{
    CChallengeData* pChallenge = CommandRecords::Own<CChallengeData>(m_info.challengeDataID);
    const CChallengeDef* pDef = pChallenge ? pChallenge->GetChallengeDef() : nullptr;
    CChampionshipMgrData* pChampionships = CommandRecords::ChampionshipMgr();
    if (!pDef || !pChallenge->IsCompleted())
        return;
    // Goes through each star up to the best result, at most three. With two stars reached and the
    // first already collected, only the second is paid.
    for (int nStar = 1; nStar <= std::min(pChallenge->GetBestStars(), 3); ++nStar)
    {
        // A negative reward type means the star has no reward; it is skipped without being marked.
        if (pChallenge->IsStarRewardCollected(nStar) || pDef->GetStarRewardType(nStar) < 0)
            continue;
        player.ChangeResource(pDef->GetStarRewardType(nStar), pDef->GetStarRewardAmount(nStar));
        player.AddXP(pDef->GetStarRewardXP(nStar));
        // The mark keeps a later run from paying this star again. It goes through the challenge
        // manager's data when there is one, otherwise straight to the challenge.
        if (pChampionships)
            pChampionships->GetChallengeMgrData().SetStarRewardCollected(pChallenge, nStar);
        else
            pChallenge->MarkStarRewardCollected(nStar);
    }
}

void CGameCmdGiveChallengeReward::PayEventStars(CGamePlayerData& player)
{
    if (m_info.eventKey.empty())
        return;
    const CEventData* pEvent = CommandRecords::Event(m_info.eventKey);
    const CEventDef* pDef = pEvent != nullptr ? pEvent->GetEventDef() : nullptr;
    // Without an event or its definition the count is 0, so the range check below refuses every
    // stage and also guards the pointer uses and the index after it.
    const int nStages = pDef != nullptr ? static_cast<int>(pDef->GetRivalTeams().size()) : 0;
    if (m_info.eventStage < 0 || m_info.eventStage >= nStages)
    {
        g_pLogFunc("WARN", "CGameCmdGiveChallengeReward::PayEventStars(): no stage %d of event \"%s\": no star paid",
                   m_info.eventStage, m_info.eventKey.c_str());
        return;
    }
    // Only stars the stage's record holds are paid: the result saved first, a claim above it pays nothing.
    const int nLast = std::min({m_info.eventStars, pEvent->GetStageStars(m_info.eventStage), 3});
    const auto& stars = pDef->GetRivalTeams()[static_cast<size_t>(m_info.eventStage)].stars;
    // Starts one above the stars held before. With 1 before, 3 claimed and 2 on record, only star
    // 2 is paid.
    for (int nStar = std::max(m_info.eventStarsBefore, 0) + 1; nStar <= nLast; ++nStar)
    {
        const auto it = stars.find(nStar);
        if (it == stars.end())
            continue;
        const CEventDef::TStarsRow& row = it->second;
        // Columns 2 and 3 are the item and its amount, column 4 the experience, which is added
        // even without an item.
        if (row[2] != 0)
            player.ChangeResource(row[2], row[3]);
        player.AddXP(row[4]);
    }
}
