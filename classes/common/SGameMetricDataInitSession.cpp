/*
 * Builds the session start event in two stages. The constructor copies the player's numbers into
 * the fields, so they stay as they were at that moment, while saving reads the quest, achievement
 * and accumulated item lists from the game. A change between building and saving therefore shows
 * in the lists but not in the numbers. The helpers return new cJSON trees, which belong to the
 * custom data object once added to it.
 */
#include "classes/common/SGameMetricDataInitSession.h"

#include "KeloFramework/classes/core/CJson.h"
#include "classes/common/MetricAttributes.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/championship/CChallengeMgrData.h"
#include "classes/common/data/quest/CAchievementMgrData.h"
#include "classes/common/data/quest/CQuestData.h"
#include "classes/common/data/quest/CQuestMgrData.h"

#include <cjson/cJSON.h>

namespace
{
const CQuestMgrData* QuestBook()
{
    const CCityData* pCity = CityLookup::City();
    return pCity ? pCity->GetQuestMgrData() : nullptr;
}

// The array is created before the quest records are looked up, so the caller gets an empty list,
// not null, when there is no city or quest book.
cJSON* CompletedQuests()
{
    cJSON* pArray = cJSON_CreateArray();
    if (const CQuestMgrData* pQuests = QuestBook())
        for (const CQuestData* pQuest : pQuests->GetCompletedQuests())
            cJSON_AddItemToArray(pArray, cJSON_CreateString(std::to_string(pQuest->GetDefID()).c_str()));
    return pArray;
}

// Each entry of the achievement record's completed map as [key, [IDs ...]], all as texts.
cJSON* CompletedAchievements()
{
    cJSON* pArray = cJSON_CreateArray();
    const CQuestMgrData* pQuests = QuestBook();
    const CAchievementMgrData* pAchievements = pQuests ? pQuests->GetAchievementMgr() : nullptr;
    if (pAchievements == nullptr)
        return pArray;
    for (const auto& [nKey, ids] : pAchievements->GetCompleted())
    {
        // A map entry 5 with the IDs 1 and 2 becomes ["5", ["1", "2"]]. The key is added first
        // because only the position tells it from the ID list.
        cJSON* pEntry = cJSON_CreateArray();
        cJSON_AddItemToArray(pEntry, cJSON_CreateString(std::to_string(nKey).c_str()));
        cJSON* pIds = cJSON_CreateArray();
        for (int nId : ids)
            cJSON_AddItemToArray(pIds, cJSON_CreateString(std::to_string(nId).c_str()));
        cJSON_AddItemToArray(pEntry, pIds);
        cJSON_AddItemToArray(pArray, pEntry);
    }
    return pArray;
}

// Turns an amount map into a list of objects with "ID" and "Amount", in rising ID order because
// std::map is sorted. Unlike the quest lists, the values are written as numbers.
cJSON* AmountList(const std::map<int32_t, int32_t>* pAmounts)
{
    cJSON* pArray = cJSON_CreateArray();
    // A null pointer stands for an empty map. The conditional yields a temporary map, which the
    // range-for keeps alive until the loop ends; with a non-null pointer it is a copy of the
    // player's map.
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
    // Without a player record the three fields keep their initial 0, so the event can still be
    // built and saved.
    if (const CGamePlayerData* pPlayer = CityLookup::Player())
    {
        nXP = pPlayer->GetXP();
        nLevel = pPlayer->GetLevel();
        nLeagueCategory = pPlayer->GetLeagueDefID();
    }
    if (const CChallengeMgrData* pChallenges = CityLookup::Challenges())
        nStars = pChallenges->GetTotalStars();
    nSessionsStarted = MetricAttributes::GetMetricSessionsPlayed();
}

// The quest and achievement lists come from the live game when it is saved; without their records they are empty.
void SGameMetricDataInitSession::SaveCustomData(cJSON* pCustomData) const
{
    const std::pair<const char*, int> texts[] = {{"playerXP", nXP},
                                                 {"playerLevel", nLevel},
                                                 {"leagueCategory", nLeagueCategory},
                                                 {"stars", nStars},
                                                 {"numSessionsStarted", nSessionsStarted}};
    // The keys are string literals and the five values go out as decimal texts, so level 12 is
    // saved as "12".
    for (const auto& [szKey, nValue] : texts)
        cJSON_AddItemToObject(pCustomData, szKey, cJSON_CreateString(std::to_string(nValue).c_str()));
    cJSON_AddItemToObject(pCustomData, "completedQuests", CompletedQuests());
    cJSON_AddItemToObject(pCustomData, "completedAchievements", CompletedAchievements());
    const CGamePlayerData* pPlayer = CityLookup::Player();
    cJSON_AddItemToObject(pCustomData, "accumItems", AmountList(pPlayer ? &pPlayer->GetAccumulatedItems() : nullptr));
    cJSON_AddItemToObject(pCustomData, "accumPacks", AmountList(pPlayer ? &pPlayer->GetAccumulatedPacks() : nullptr));
}
