#pragma once

#include "classes/common/SGameMetricRecord.h"

#include <vector>

// The player left a finished league: one summary per row of its table.
struct SGameMetricDataLeagueFinished : public SGameMetricRecord
{
    // One row of the league table: the player's user id ("pId"), data id ("dId", empty for a bot) and the stored
    // result text ("r") against each row, in row order (its own entry unused).
    struct SLeagueRow
    {
        std::string strPlayerId;
        std::string strDataId;
        std::vector<std::string> results;
    };
    struct SPlayerSummary
    {
        std::string strPlayerId;
        bool bIsBot = false;
        int nMatchesPlayed = 0;
    };

    SGameMetricDataLeagueFinished(const std::vector<SLeagueRow>& rows, const std::string& strUserID);

    // A match counts as played when the fourth number of its result text is 0.
    static std::vector<SPlayerSummary> Summarise(const std::vector<SLeagueRow>& rows);

    std::vector<SPlayerSummary> summaries;

protected:
    void SaveCustomData(cJSON* pCustomData) const override;
    void SaveStandardData(cJSON* pStandardData) const override;
};
