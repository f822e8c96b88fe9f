/*
 * Saves the level passed to the constructor, as decimal text, in the standard data of a "level_up"
 * event; level 12 is written as "12".
 */
#include "classes/common/SGameMetricDataLevelUp.h"

#include <cjson/cJSON.h>

#include <string>

SGameMetricDataLevelUp::SGameMetricDataLevelUp(int nLevel, const std::string& strUserID)
    : SGameMetricRecord("level_up", strUserID, 9), nLevelReached(nLevel)
{
}

void SGameMetricDataLevelUp::SaveStandardData(cJSON* pStandardData) const
{
    cJSON_AddItemToObject(pStandardData, "level_reached", cJSON_CreateString(std::to_string(nLevelReached).c_str()));
}
