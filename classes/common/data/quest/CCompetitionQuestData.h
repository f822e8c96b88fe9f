#pragma once

#include "classes/common/data/quest/CQuestData.h"

// A quest of competition results: challenge matches, leagues joined and leagues finished.
class CCompetitionQuestData : public CQuestData
{
public:
    struct SCCQInitInfo : SUpdateInfo
    {
        SCCQInitInfo(int nResult, int nKind, int nLeagueType, int nEpisode)
            : result(nResult), kind(nKind), leagueType(nLeagueType), episode(nEpisode)
        {
        }
        // A match result (CMatch::ELocalResult): won, or lost when the league ended elsewhere than first; after a
        // challenge match also drawn.
        int result = 0;
        // A championship type (CChampionshipDef): challenge or league.
        int kind = 0;
        int leagueType = -1;
        int episode = 0;
    };

    int GetObjType() const override { return 115; }
    // Counts the update (a recount is no update: it counts nothing).
    void Update(const SUpdateInfo* pInfo) override;

protected:
    void Setup(bool bAfterInit) override;
};
