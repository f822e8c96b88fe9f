/*
 * Reports a finished league match from copies of both sides taken at construction, so the caller's
 * objects need not outlive the call. The custom data describes both sides in full, bots included,
 * while the standard data lists only the human sides as targets.
 */
#include "classes/common/SGameMetricDataLeagueMatchFinished.h"

#include "KeloFramework/classes/core/CJson.h"

#include <cjson/cJSON.h>

SGameMetricDataLeagueMatchFinished::SGameMetricDataLeagueMatchFinished(const SSide& localSide, const SSide& visitorSide,
                                                                       const std::string& strUserID)
    : SGameMetricRecord("social_action", strUserID, 7), local(localSide), visitor(visitorSide)
{
}

void SGameMetricDataLeagueMatchFinished::SaveCustomData(cJSON* pCustomData) const
{
    cJSON_AddItemToObject(pCustomData, "localId", cJSON_CreateString(local.strUserId.c_str()));
    cJSON_AddItemToObject(pCustomData, "visitorId", cJSON_CreateString(visitor.strUserId.c_str()));
    cJSON_AddItemToObject(pCustomData, "localScore", CJson::CreateNumber(local.nScore));
    cJSON_AddItemToObject(pCustomData, "visitorScore", CJson::CreateNumber(visitor.nScore));
    cJSON_AddItemToObject(pCustomData, "localIsBot", cJSON_CreateBool(local.bIsBot));
    cJSON_AddItemToObject(pCustomData, "visitorIsBot", cJSON_CreateBool(visitor.bIsBot));
}

void SGameMetricDataLeagueMatchFinished::SaveStandardData(cJSON* pStandardData) const
{
    cJSON_AddItemToObject(pStandardData, "action_name", cJSON_CreateString("leagueMatchFinished"));
    cJSON* pTargets = cJSON_CreateArray();
    // Walks pointers to the members, which avoids copying the sides, and keeps the local side
    // first. The user's own ID is not filtered out, so a match between two humans gives two
    // targets and one between two bots an empty array.
    for (const SSide* pSide : {&local, &visitor})
        if (!pSide->bIsBot)
            cJSON_AddItemToArray(pTargets, cJSON_CreateString(pSide->strUserId.c_str()));
    cJSON_AddItemToObject(pStandardData, "target_ids", pTargets);
}
