/*
 * Upgrades the cJSON tree of a stored main record in place, one data version per step, until it
 * has the current layout. Run picks the steps from a map keyed by the version each one starts
 * from, and the steps edit the tree directly. The order matters because later steps build on
 * earlier ones: the quest and tutorial steps reach the city through "worldData", which the first
 * step creates where it is missing, and the step from 18 edits the "tutoMgr" object that the step
 * from 17 makes.
 */
#include "classes/common/data/CGameDataFixes.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <iterator>

namespace
{
constexpr int kStarQuests[] = {7200, 7201, 7202, 7203, 55179, 55180, 55181, 55182, 55194};
constexpr int kMatchQuests[] = {59008, 59009, 59013, 59014, 59016, 59018, 59023, 59024, 59025, 59026,
                                59028, 59032, 59033, 59041, 59042, 59043, 59046, 59048, 59054, 59055,
                                59056, 59057, 59058, 59059, 59060, 59065, 59066, 59067, 59068, 59069,
                                59080, 59085, 59086, 59087, 59089, 59090, 59091, 59094, 59095, 59096,
                                59098, 59099, 59101, 59102, 59103, 59104, 59105, 59107, 59108, 59109};
constexpr int kFirstTutorialAction = 56000;

// The member when it is an object, else null (also for a null parent).
cJSON* ObjectMember(cJSON* pParent, const char* szName)
{
    cJSON* pMember = pParent ? cJSON_GetObjectItem(pParent, szName) : nullptr;
    return cJSON_IsObject(pMember) ? pMember : nullptr;
}

cJSON* CityData(cJSON* pItem)
{
    return ObjectMember(ObjectMember(pItem, "worldData"), "cityData");
}

// A whole number that fits an int: a stored value outside that range is no valid ID or counter.
bool IntMember(cJSON* pParent, const char* szName, int& nOut)
{
    const cJSON* pMember = pParent ? cJSON_GetObjectItem(pParent, szName) : nullptr;
    // The range is tested on the double because casting one that does not fit an int is undefined.
    // The negated form also turns away NaN, for which both comparisons are false. On failure nOut
    // keeps its value.
    if (!cJSON_IsNumber(pMember) || !(pMember->valuedouble >= -2147483648.0 && pMember->valuedouble <= 2147483647.0))
        return false;
    nOut = static_cast<int>(pMember->valuedouble);
    return true;
}

// Replaces the member (or adds it at the end).
void SetMember(cJSON* pParent, const char* szName, cJSON* pValue)
{
    // Adding alone would append a second member of the same name, and lookups would go on finding
    // the old one. The parent owns pValue afterwards.
    cJSON_DeleteItemFromObject(pParent, szName);
    cJSON_AddItemToObject(pParent, szName, pValue);
}

template <size_t N> bool Contains(const int (&ids)[N], int nID)
{
    return std::find(std::begin(ids), std::end(ids), nID) != std::end(ids);
}
} // namespace

// Each key is the version its fix starts from, so the last one, 20, leads to kCurrentVersion, 21.
// A new fix needs both a new key and a raised kCurrentVersion.
CGameDataFixes::CGameDataFixes()
    : m_fixes{{16, &AddWorldRecord},
              {17, &MoveTutorialAction},
              {18, &MarkTutorialDone},
              {19, &MakeStarQuests},
              {20, &MakeMatchQuests}}
{
}

bool CGameDataFixes::IsStarQuest(int nDefID)
{
    return Contains(kStarQuests, nDefID);
}

bool CGameDataFixes::IsMatchQuest(int nDefID)
{
    return Contains(kMatchQuests, nDefID);
}

bool CGameDataFixes::Run(int nVersion, CDataSnapshot::CObjectItemHandler& item)
{
    cJSON* pItem = item.GetJSON();
    if (!cJSON_IsObject(pItem))
        return false;
    // The map runs in ascending order, which the chain relies on: a record of version 18 skips 16
    // and 17, then runs 18, 19 and 20 and ends at 21. A version of 15 matches no key, stays 15 and
    // gives false, while 21 succeeds without a fix.
    for (const auto& [nFixVersion, fnFix] : m_fixes)
    {
        if (nFixVersion != nVersion)
            continue;
        if (!fnFix(pItem))
            break;
        ++nVersion;
    }
    return nVersion == kCurrentVersion;
}

bool CGameDataFixes::AddWorldRecord(cJSON* pItem)
{
    cJSON* pWorld = ObjectMember(pItem, "worldData");
    if (pWorld == nullptr)
    {
        pWorld = cJSON_CreateObject();
        // The members are moved, not copied, and one that is missing becomes an empty object.
        for (const char* szName : {"cityData", "playerData", "nextDataID"})
        {
            cJSON* pMember = cJSON_DetachItemFromObject(pItem, szName);
            cJSON_AddItemToObject(pWorld, szName, pMember ? pMember : cJSON_CreateObject());
        }
        SetMember(pItem, "worldData", pWorld);
    }
    int nNextDataID = 0;
    // The counter belongs at the top of the record, so one that the loop above has just moved into
    // the world, say 500, comes back out here.
    if (IntMember(pWorld, "nextDataID", nNextDataID))
    {
        SetMember(pItem, "nextDataID", cJSON_CreateNumber(nNextDataID));
        cJSON_DeleteItemFromObject(pWorld, "nextDataID");
    }
    return true;
}

bool CGameDataFixes::MoveTutorialAction(cJSON* pItem)
{
    cJSON* pCity = CityData(pItem);
    cJSON* pQuests = ObjectMember(pCity, "questMgr");
    int nAction = 0;
    // Having nothing to move is a success: returning false would stop Run and fail the whole
    // record.
    if (!IntMember(pQuests, "actionId", nAction))
        return true;
    cJSON* pTutorial = cJSON_CreateObject();
    cJSON_AddNumberToObject(pTutorial, "actionId", nAction);
    SetMember(pCity, "tutoMgr", pTutorial);
    cJSON_DeleteItemFromObject(pQuests, "actionId");
    return true;
}

bool CGameDataFixes::MarkTutorialDone(cJSON* pItem)
{
    cJSON* pTutorial = ObjectMember(CityData(pItem), "tutoMgr");
    if (pTutorial == nullptr)
        return true;
    // The action ID goes whatever its value, and the list of finished actions becomes [56000].
    cJSON_DeleteItemFromObject(pTutorial, "actionId");
    cJSON* pDone = cJSON_CreateArray();
    cJSON_AddItemToArray(pDone, cJSON_CreateNumber(kFirstTutorialAction));
    SetMember(pTutorial, "done", pDone);
    return true;
}

bool CGameDataFixes::MakeStarQuests(cJSON* pItem)
{
    RetypeActiveQuests(pItem, &IsStarQuest, 116);
    return true;
}

bool CGameDataFixes::MakeMatchQuests(cJSON* pItem)
{
    RetypeActiveQuests(pItem, &IsMatchQuest, 112);
    return true;
}

void CGameDataFixes::RetypeActiveQuests(cJSON* pItem, bool (*fnSelected)(int), int nObjType)
{
    cJSON* pActive = cJSON_GetObjectItem(ObjectMember(CityData(pItem), "questMgr"), "activeQuests");
    if (!cJSON_IsArray(pActive))
        return;
    cJSON* pQuest = nullptr;
    cJSON_ArrayForEach(pQuest, pActive)
    {
        int nDefID = 0;
        int nOldType = 0;
        // Reading "OBJTYPE" first proves that it exists and is a number, so the lookup below
        // cannot give null. A quest with defID 7200 gets type 116 in the star step and is left
        // alone by the match step.
        if (!cJSON_IsObject(pQuest) || !IntMember(pQuest, "defID", nDefID) || !fnSelected(nDefID) ||
            !IntMember(pQuest, "OBJTYPE", nOldType))
            continue;
        cJSON_SetNumberValue(cJSON_GetObjectItem(pQuest, "OBJTYPE"), nObjType);
    }
}
