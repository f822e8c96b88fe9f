/*
 * Condenses the table of a finished league into one summary per row when the event is built, then
 * writes two views of it when the event is saved: match counts per human player, and the IDs of
 * the other human players. Bots stay in the summaries, so their indexes match the rows, and are
 * skipped only at writing.
 */
#include "classes/common/SGameMetricDataLeagueFinished.h"

#include "KeloFramework/classes/core/CJson.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// The fourth number of a result text such as "2,1,0,0"; -1 when it has fewer.
int FourthNumber(const std::string& strResult)
{
    int nIndex = 0;
    size_t nPos = 0;
    while (nPos < strResult.size())
    {
        const char* szStart = strResult.c_str() + nPos;
        char* szEnd = nullptr;
        const long nValue = std::strtol(szStart, &szEnd, 10);
        if (szEnd == szStart)
        {
            // strtol found no number here, so one character, such as a comma, is skipped. Without
            // this step the position would not move and the loop would not end.
            ++nPos;
            continue;
        }
        // The index counts numbers from 0, so 3 is the fourth: "2,1,0,0" gives 0, while "2,1,0"
        // runs out and gives -1. The clamp keeps the long within what an int holds.
        if (nIndex++ == 3)
            return static_cast<int>(std::clamp(nValue, -1000000L, 1000000L));
        nPos += static_cast<size_t>(szEnd - szStart);
    }
    return -1;
}
} // namespace

SGameMetricDataLeagueFinished::SGameMetricDataLeagueFinished(const std::vector<SLeagueRow>& rows,
                                                             const std::string& strUserID)
    : SGameMetricRecord("social_action", strUserID, 5), summaries(Summarise(rows))
{
}

std::vector<SGameMetricDataLeagueFinished::SPlayerSummary>
SGameMetricDataLeagueFinished::Summarise(const std::vector<SLeagueRow>& rows)
{
    std::vector<SPlayerSummary> result;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SPlayerSummary summary;
        // An empty data ID is the sole mark of a bot. Its player ID is dropped here, so it cannot
        // reach the saved event.
        summary.bIsBot = rows[i].strDataId.empty();
        summary.strPlayerId = summary.bIsBot ? std::string() : rows[i].strPlayerId;
        // Column j is the result against row j, so the row's own entry is skipped. Both bounds are
        // needed, since a row may hold fewer or more results than there are rows. A text with
        // fewer than four numbers gives -1 and does not count.
        for (size_t j = 0; j < rows.size() && j < rows[i].results.size(); ++j)
            if (j != i && FourthNumber(rows[i].results[j]) == 0)
                ++summary.nMatchesPlayed;
        result.push_back(summary);
    }
    return result;
}

void SGameMetricDataLeagueFinished::SaveCustomData(cJSON* pCustomData) const
{
    cJSON* pSummaries = cJSON_CreateArray();
    for (const SPlayerSummary& summary : summaries)
    {
        if (summary.bIsBot)
            continue;
        cJSON* pEntry = cJSON_CreateObject();
        cJSON_AddItemToObject(pEntry, "playerId", cJSON_CreateString(summary.strPlayerId.c_str()));
        cJSON_AddItemToObject(pEntry, "matchesPlayed", CJson::CreateNumber(summary.nMatchesPlayed));
        cJSON_AddItemToArray(pSummaries, pEntry);
    }
    cJSON_AddItemToObject(pCustomData, "playerSummaries", pSummaries);
}

void SGameMetricDataLeagueFinished::SaveStandardData(cJSON* pStandardData) const
{
    cJSON_AddItemToObject(pStandardData, "action_name", cJSON_CreateString("leagueFinished"));
    const std::string& strOwn = userId;
    cJSON* pTargets = cJSON_CreateArray();
    // The targets are the others in the league, so the user the event belongs to is left out,
    // although the player summaries do include that user.
    for (const SPlayerSummary& summary : summaries)
        if (!summary.bIsBot && summary.strPlayerId != strOwn)
            cJSON_AddItemToArray(pTargets, cJSON_CreateString(summary.strPlayerId.c_str()));
    cJSON_AddItemToObject(pStandardData, "target_ids", pTargets);
}
