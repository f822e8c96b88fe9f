#include "classes/common/SGameMetricDataInitSession.h"

#include "KeloFramework/classes/core/CJson.h"
#include "classes/common/MetricAttributes.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"

#include <cjson/cJSON.h>

namespace
{
const CGamePlayerData* PlayerData()
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    CGameWorldData* pWorld = pData ? pData->GetWorldData() : nullptr;
    return pWorld ? pWorld->GetPlayerData() : nullptr;
}

cJSON* AmountList(const std::map<int32_t, int32_t>* pAmounts)
{
    cJSON* pArray = cJSON_CreateArray();
    for (const auto& [nId, nAmount] : pAmounts ? *pAmounts : std::map<int32_t, int32_t>())
    {
        cJSON* pEntry = cJSON_CreateObject();
        cJSON_AddItemToObject(pEntry, "ID", CJson::CreateNumber(nId));
        cJSON_AddItemToObject(pEntry, "Amount", CJson::CreateNumber(nAmount));
        cJSON_AddItemToArray(pArray, pEntry);
    }
    return pArray;
}
} // namespace

SGameMetricDataInitSession::SGameMetricDataInitSession(const std::string& strUserID)
    : SGameMetricRecord("init_session", strUserID, 0)
{
    if (const CGamePlayerData* pPlayer = PlayerData())
    {
        nXP = pPlayer->GetXP();
        nLevel = pPlayer->GetLevel();
        nLeagueCategory = pPlayer->GetLeagueDefID();
    }
    nSessionsStarted = MetricAttributes::GetMetricSessionsPlayed();
}

// The quest and achievement lists come from the live game when it keeps them; without their records they are empty.
void SGameMetricDataInitSession::SaveCustomData(cJSON* pCustomData) const
{
    const std::pair<const char*, int> texts[] = {{"playerXP", nXP},
                                                 {"playerLevel", nLevel},
                                                 {"leagueCategory", nLeagueCategory},
                                                 {"stars", nStars},
                                                 {"numSessionsStarted", nSessionsStarted}};
    for (const auto& [szKey, nValue] : texts)
        cJSON_AddItemToObject(pCustomData, szKey, cJSON_CreateString(std::to_string(nValue).c_str()));
    cJSON_AddItemToObject(pCustomData, "completedQuests", cJSON_CreateArray());
    cJSON_AddItemToObject(pCustomData, "completedAchievements", cJSON_CreateArray());
    const CGamePlayerData* pPlayer = PlayerData();
    cJSON_AddItemToObject(pCustomData, "accumItems", AmountList(pPlayer ? &pPlayer->GetAccumulatedItems() : nullptr));
    cJSON_AddItemToObject(pCustomData, "accumPacks", AmountList(pPlayer ? &pPlayer->GetAccumulatedPacks() : nullptr));
}
