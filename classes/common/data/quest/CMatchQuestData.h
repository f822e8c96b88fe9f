#pragma once

#include "classes/common/data/quest/CQuestData.h"

#include <set>

// A quest of matches and match statistics: matches played or won (also in a row), goals and substitutions, by
// competition kind, formation, strategy or distinct challenges.
class CMatchQuestData : public CQuestData
{
public:
    struct SPMUpdateInfo : SUpdateInfo
    {
        SPMUpdateInfo(int nKind, int nFormation, int nStrategy, int nChanges, int nResult, int nChallenge)
            : kind(nKind), formationId(nFormation), strategyId(nStrategy), changes(nChanges), result(nResult),
              challengeId(nChallenge)
        {
        }
        // A championship type (CChampionshipDef): challenge, league, duel or event challenge.
        int kind = 0;
        int formationId = 0;
        int strategyId = 0;
        int changes = 0;
        // A match result (CMatch::ELocalResult): lost, drawn or won.
        int result = 0;
        int challengeId = 0;
    };

    int GetObjType() const override { return 112; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CQuestData::LoadFromSnapshot;
    bool Init(const TInitInfo& info) override;
    void Update(const SUpdateInfo* pInfo) override;
    void Refresh() override;

    // The player's statistic the quest counts.
    int Statistic() const;
    int GetInitialAmount() const { return m_iInitialAmount; }

protected:
    void Setup(bool bAfterInit) override;

private:
    bool KindMatches(const SPMUpdateInfo& info) const;
    bool PassesFilter(const SPMUpdateInfo& info);

    std::set<int> m_setChallengeIds;
    int m_iUnlockOrder = 0;
    int m_iInitialAmount = 0;
    bool m_bWinOnly = false;
    bool m_bGoals = false;
    bool m_bChanges = false;
};
