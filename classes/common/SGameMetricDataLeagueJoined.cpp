/*
 * Saves a "leagueJoined" social action whose "created" flag is true for a player who founded the
 * league and false for one who joined it. The flag is fixed at construction.
 */
#include "classes/common/SGameMetricDataLeagueJoined.h"

#include <cjson/cJSON.h>

SGameMetricDataLeagueJoined::SGameMetricDataLeagueJoined(bool bCreatedLeague, const std::string& strUserID)
    : SGameMetricRecord("social_action", strUserID, 4), bCreated(bCreatedLeague)
{
}

void SGameMetricDataLeagueJoined::SaveStandardData(cJSON* pStandardData) const
{
    cJSON_AddItemToObject(pStandardData, "action_name", cJSON_CreateString("leagueJoined"));
    cJSON_AddItemToObject(pStandardData, "created", cJSON_CreateBool(bCreated));
}
