/*
 * Takes the session length from the main record when the event is built and writes it as text when
 * the event is saved. Each step looks the record up anew: without it the length stays 0 at
 * building, and the key is left out at saving.
 */
#include "classes/common/SGameMetricDataEndSession.h"

#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"

#include <cjson/cJSON.h>

namespace
{
const CMainData* MainData()
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    return pData ? pData->GetMainData() : nullptr;
}
} // namespace

SGameMetricDataEndSession::SGameMetricDataEndSession(const std::string& strUserID)
    : SGameMetricRecord("end_session", strUserID, 1)
{
    if (const CMainData* pMain = MainData())
        nSessionLength = pMain->GetGameStats().nCurrentSessionLength;
}

void SGameMetricDataEndSession::SaveStandardData(cJSON* pStandardData) const
{
    if (MainData() != nullptr)
        cJSON_AddItemToObject(pStandardData, "session_length",
                              cJSON_CreateString(std::to_string(nSessionLength).c_str()));
}
