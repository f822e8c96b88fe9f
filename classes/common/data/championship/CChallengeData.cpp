/*
 * Keeps the progress record of one challenge and turns it into a sparse snapshot and back. A match
 * result enters through SetResult, which merges it with what is already held and then tells the
 * listeners; taken star rewards are flagged apart from that, star n at index n - 1 of m_bReward.
 * Reward types and the attendance factor are read from the content definitions, so they need the
 * record's own definition to be found.
 */
#include "classes/common/data/championship/CChallengeData.h"

#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CTeamDef.h"
#include "classes/common/game/CGameRandomizer.h"

#include <algorithm>

namespace
{
const char* const kRewardKeys[3] = {"bR1", "bR2", "bR3"};
}

bool CChallengeData::Init(const TInitInfo& info)
{
    // If the base refuses, the progress fields keep their values and the caller gets the present
    // registration state.
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    m_nBestStars = 0;
    m_bCompleted = m_bPlayed = false;
    std::fill(std::begin(m_bReward), std::end(m_bReward), false);
    return IsRegistered();
}

bool CChallengeData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    // Fields at their default are left out, so a fresh challenge adds nothing to the base's data.
    // LoadFromSnapshot has to use the same defaults (0 and false) for absent keys.
    if (m_nBestStars != 0)
        handler.SaveProperty("bs", m_nBestStars);
    if (m_bCompleted)
        handler.SaveProperty("cpl", true);
    for (int i = 0; i < 3; ++i)
        if (m_bReward[i])
            handler.SaveProperty(kRewardKeys[i], true);
    if (m_bPlayed)
        handler.SaveProperty("played", true);
    return true;
}

bool CChallengeData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    // A record of a definition the content no longer has is refused.
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return false;
    handler.LoadProperty("cpl", m_bCompleted, false);
    handler.LoadProperty("bs", m_nBestStars, 0);
    for (int i = 0; i < 3; ++i)
        handler.LoadProperty(kRewardKeys[i], m_bReward[i], false);
    handler.LoadProperty("played", m_bPlayed, false);
    return IsRegistered();
}

void CChallengeData::SetResult(bool bWon, int nStars)
{
    m_bPlayed = true;
    // Completion sticks: a later defeat does not take it back. Stars keep their maximum likewise,
    // so 2 after a stored 3 leaves 3.
    m_bCompleted = m_bCompleted || bWon;
    m_nBestStars = std::max(m_nBestStars, nStars);
    Changed.Fire(this);
}

void CChallengeData::MarkStarRewardCollected(int nStar)
{
    if (nStar >= 1 && nStar <= 3)
        m_bReward[nStar - 1] = true;
}

bool CChallengeData::IsStarRewardCollected(int nStar) const
{
    return nStar >= 1 && nStar <= 3 && m_bReward[nStar - 1];
}

int CChallengeData::GetPendingStarRewardType(int nStar) const
{
    const CChallengeDef* pDef = GetChallengeDef();
    if (nStar < 1 || nStar > 3 || m_bReward[nStar - 1] || !pDef)
        return -1;
    return pDef->GetStarRewardType(nStar);
}

const CChallengeDef* CChallengeData::GetChallengeDef() const
{
    return GetDef<CChallengeDef>();
}

float CChallengeData::GetAttendanceFactor() const
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CChallengeDef* pDef = GetChallengeDef();
    const CGameWorldData* pWorld = pData ? pData->GetWorldData() : nullptr;
    const CGamePlayerData* pPlayer = pWorld ? pWorld->GetPlayerData() : nullptr;
    if (!pContent || !pDef || !pPlayer || !pContent->GetPlayerDef())
        return 0.0f;
    const CLeagueDef* pLeague = pContent->GetLeagueDefForPoints(pPlayer->GetLeaguePoints());
    const CTeamDef* pRival = pContent->GetDef<CTeamDef>(pDef->GetRivId());
    // A league or rival that is not found counts as 0 and is still looked up, so a row with 0 in
    // that column can match.
    const int nLeagueType = pLeague ? pLeague->GetLeagueType() : 0;
    const int nCategory = pRival ? pRival->GetCategory() : 0;
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    // The row's numbers are percentages: a drawn 85 becomes 0.85. Without a randomizer the low end
    // is used, and the first matching row ends the search.
    for (const CPlayerDef::SQualityDiffFactor& row : pContent->GetPlayerDef()->GetAforoReward().qualityDiffFactors)
        if (row.nA == nLeagueType && row.nB == nCategory)
            return (pRandom ? pRandom->GetRandomInt(row.nLow, row.nHigh) : row.nLow) * 0.01f;
    return 0.0f;
}
