/*
 * Measures match objectives mostly as a difference: the player's running statistic minus a
 * baseline kept in m_iInitialAmount. Setup turns the match condition into flags, which Statistic
 * and PassesFilter read, so it has to run before either. Update then resets a broken streak,
 * filters the match and recomputes the amount. Quests on distinct challenges can count a set of
 * ids instead. Baseline, unlock order and ids are saved, while the flags are rebuilt by Setup
 * after a load.
 */
#include "classes/common/data/quest/CMatchQuestData.h"

#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChallengeEpisodeDef.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/championship/CChallengeEpData.h"
#include "classes/common/data/championship/CChallengeMgrData.h"
#include "classes/common/game/CMatch.h"

#include <algorithm>

namespace
{
// The statistic of a row for a kind: challenge, league, duel.
int Row(const SPlayerStats& stats, int nKind, const int32_t SPlayerStats::*const (&row)[3])
{
    // Kind -1 adds up all three competitions; another kind outside 0 to 2 has no statistic and
    // yields 0.
    if (nKind == -1)
        return stats.*row[0] + stats.*row[1] + stats.*row[2];
    return nKind >= 0 && nKind <= 2 ? stats.*row[nKind] : 0;
}

// The order of the player's current challenge episode; 0 without one.
int CurrentEpisodeOrder()
{
    const CChallengeMgrData* pChallenges = CityLookup::Challenges();
    const CChallengeEpData* pEpisode = pChallenges ? pChallenges->GetCurrentEpisode() : nullptr;
    const CChallengeEpisodeDef* pDef = pEpisode ? pEpisode->GetEpisodeDef() : nullptr;
    return pDef ? pDef->GetOrd() : 0;
}

} // namespace

int CMatchQuestData::Statistic() const
{
    const CGamePlayerData* pPlayer = CityLookup::Player();
    if (pPlayer == nullptr)
        return 0;
    const SPlayerStats& stats = pPlayer->GetStats();
    const int nKind = Req().nCompType;
    static const int32_t SPlayerStats::*const kGoals[3] = {&SPlayerStats::cGoals, &SPlayerStats::lGoals,
                                                           &SPlayerStats::dGoals};
    static const int32_t SPlayerStats::*const kChanges[3] = {&SPlayerStats::challengeChanges,
                                                             &SPlayerStats::leagueChanges, &SPlayerStats::duelChanges};
    static const int32_t SPlayerStats::*const kWins[3] = {&SPlayerStats::MCWIN, &SPlayerStats::MLWIN,
                                                          &SPlayerStats::MDWIN};
    static const int32_t SPlayerStats::*const kPlayed[3] = {&SPlayerStats::MCPlayed, &SPlayerStats::MLPlayed,
                                                            &SPlayerStats::MDPlayed};
    // Goals and substitutions are tested first, since their statistics do not depend on winning.
    // The distinct-challenge statistics apply to kind 0 only.
    if (m_bGoals)
        return Row(stats, nKind, kGoals);
    if (m_bChanges)
        return Row(stats, nKind, kChanges);
    if (nKind == 0 && Req().bDifChall)
        return m_bWinOnly ? stats.cwdm : stats.cpdm;
    return Row(stats, nKind, m_bWinOnly ? kWins : kPlayed);
}

bool CMatchQuestData::Init(const TInitInfo& info)
{
    // Cleared before the base call, because that runs Setup and Refresh, and Refresh fixes the
    // order only while it is 0.
    m_iUnlockOrder = 0;
    return CQuestData::Init(info);
}

void CMatchQuestData::Setup(bool bAfterInit)
{
    const int nCondition = Req().nMatchCond;
    // Conditions 2 and 3 both count wins; 3 also needs them in a row, which Update enforces by
    // resetting on any other result.
    m_bWinOnly = nCondition == 2 || nCondition == 3;
    m_bGoals = nCondition == 5;
    m_bChanges = nCondition == 4;
    m_iTarget = Req().nQuantity;
    Refresh();
    // After a load the saved baseline and amount have to stay, or the progress would start over.
    if (!bAfterInit)
        return;
    m_iInitialAmount = 0;
    if (Req().nQType == 0)
    {
        // Type 0 counts from now on: a player with 40 wins gets baseline 40, and at 43 wins the
        // amount is 3. Other types keep baseline 0 and so count the whole statistic.
        m_iInitialAmount = Statistic();
        m_iAmount = 0;
    }
}

void CMatchQuestData::Refresh()
{
    const CQuestDef::TRequisites& req = Req();
    if (CityLookup::City() != nullptr && req.nCompType == 0 && req.nVIndx >= 0)
    {
        // Until the challenge records are there (early in a new game or a load), the order waits.
        if (const int nOrder = CurrentEpisodeOrder(); m_iUnlockOrder == 0 && nOrder > 0)
            m_iUnlockOrder = std::max(1, nOrder - req.nVIndx);
        // The name is not saved, so it is looked up again after a load, and only while it is
        // empty.
        if (const CChallengeEpisodeDef* pEpisode =
                m_sName.empty()
                    ? (RecordLookup::Content() ? RecordLookup::Content()->GetChallengeEpisodeByOrder(m_iUnlockOrder)
                                               : nullptr)
                    : nullptr)
            m_sName = pEpisode->GetName();
    }
    UpdateCompletion();
}

bool CMatchQuestData::KindMatches(const SPMUpdateInfo& info) const
{
    return Req().nCompType == -1 || Req().nCompType == info.kind;
}

bool CMatchQuestData::PassesFilter(const SPMUpdateInfo& info)
{
    const CQuestDef::TRequisites& req = Req();
    if (!KindMatches(info))
        return false;
    if (req.nCompType == 0 && req.nVIndx >= 0)
    {
        const CChallengeDef* pChallenge = RecordLookup::FindDef<CChallengeDef>(info.challengeId);
        const CChallengeEpisodeDef* pEpisode =
            pChallenge ? RecordLookup::FindDef<CChallengeEpisodeDef>(pChallenge->GetEpId()) : nullptr;
        if (pEpisode != nullptr && pEpisode->GetOrd() < m_iUnlockOrder)
        {
            // A match from an episode before the unlock order must not count later, so the
            // baseline rises with the statistic. With amount 3 and the statistic now at 14, the
            // baseline becomes 11, and the amount stays 3.
            m_iInitialAmount = Statistic() - m_iAmount;
            return false;
        }
    }
    // An id of 0 in the requisites accepts every strategy, and likewise every formation below.
    if (req.nStraId != 0 && info.strategyId != req.nStraId)
        return false;
    if (req.nFormId != 0 && info.formationId != req.nFormId)
        return false;
    return !m_bWinOnly || info.result == CMatch::kResultWon;
}

void CMatchQuestData::Update(const SUpdateInfo* pInfo)
{
    const auto* pMatch = dynamic_cast<const SPMUpdateInfo*>(pInfo);
    if (pMatch == nullptr)
        return;
    // A draw breaks the streak as a loss does, but a match of another kind leaves it alone. Moving
    // the baseline to the current statistic makes the next win count as 1.
    if (Req().nMatchCond == 3 && pMatch->result != CMatch::kResultWon && KindMatches(*pMatch))
    {
        m_iInitialAmount = Statistic();
        m_iAmount = 0;
        m_setChallengeIds.clear();
        return;
    }
    if (!PassesFilter(*pMatch))
        return;
    if (Req().bDifChall && Req().nQType == 0)
    {
        // Replaying a challenge adds nothing: ids 7, 9 and 7 give an amount of 2.
        m_setChallengeIds.insert(pMatch->challengeId);
        m_iAmount = static_cast<int>(m_setChallengeIds.size());
    }
    else
        m_iAmount = Statistic() - m_iInitialAmount;
}

bool CMatchQuestData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CQuestData::SaveToSnapshot(handler))
        return false;
    if (m_iInitialAmount > 0)
        handler.SaveProperty("iAmnt", m_iInitialAmount);
    if (m_iUnlockOrder > 0)
        handler.SaveProperty("unlOrd", m_iUnlockOrder);
    if (!m_setChallengeIds.empty())
    {
        CDataSnapshot::CArrayItemHandler ids = handler.SaveInnerArray("chalIds");
        for (int nId : m_setChallengeIds)
            ids.SaveElement(nId);
    }
    return true;
}

bool CMatchQuestData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    // The own keys first: the setup that the base load runs reads them.
    handler.LoadProperty("iAmnt", m_iInitialAmount, 0);
    handler.LoadProperty("unlOrd", m_iUnlockOrder, 0);
    // Without the saved ids, the next match would set the amount to the size of a set that had
    // started again from empty.
    const CDataSnapshot::CArrayItemHandler ids = handler.LoadInnerArray("chalIds");
    for (int i = 0; ids.HasJSON() && i < ids.Length(); ++i)
    {
        int nId = 0;
        ids.LoadElement(i, nId, 0);
        m_setChallengeIds.insert(nId);
    }
    return CQuestData::LoadFromSnapshot(handler);
}
