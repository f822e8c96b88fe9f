/*
 * Writes the common frame of a game metric record and lets the derived record fill its two inner
 * objects through virtual calls. The method is final in the header, so records can vary the
 * content but not the frame.
 */
#include "classes/common/SGameMetricRecord.h"

#include "KeloFramework/classes/server/CKeloServer.h"

#include <cjson/cJSON.h>

bool SGameMetricRecord::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    // The base fields go first; if they fail, nothing has been allocated yet and there is nothing
    // to free.
    if (!Metrics::SMetricData::SaveToSnapshot(handler))
        return false;
    cJSON* pCustom = cJSON_CreateObject();
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    cJSON* pHeader = pServer ? pServer->GetMetricsHeader() : nullptr;
    // Adding the header hands it over to the tree. An empty object takes its place when there is
    // no server or header, so the key is present either way.
    cJSON_AddItemToObject(pCustom, "header", pHeader ? pHeader : cJSON_CreateObject());
    cJSON* pCustomData = cJSON_CreateObject();
    SaveCustomData(pCustomData);
    cJSON_AddItemToObject(pCustom, "custom_data", pCustomData);
    cJSON* pStandard = cJSON_CreateObject();
    SaveStandardData(pStandard);
    cJSON_AddItemToObject(pCustom, GetStandardDataName(), pStandard);
    return handler.SaveInnerObject("custom", pCustom).HasJSON();
}
