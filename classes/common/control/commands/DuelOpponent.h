#pragma once

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CSharedProfileData.h"

#include <cjson/cJSON.h>

#include <map>
#include <memory>
#include <string>

// A user found to duel against: the public profile and the blackboard, kept while anyone holds them.
struct SDuelOpponent
{
    std::shared_ptr<CSharedProfileData> profile;
    std::shared_ptr<CMPBlackBoardData> blackboard;
};

// Found users by user ID.
using TDuelOpponents = std::map<std::string, SDuelOpponent>;

// Loads each object of a reply list into a new record under the owner its szOwnerKey names ("userID" in a profile,
// "userId" in a blackboard), except the player's; a record that names another user (fnUser) is skipped and logged.
// False when the text is no list.
template <typename Record, typename User, typename Keep>
bool ReadOwnedRecords(const std::string& strReply, const std::string& strSelf, const char* szOwnerKey, User fnUser,
                      Keep fnKeep)
{
    const CJson::Ptr json = CJson::Parse(strReply);
    if (!cJSON_IsArray(json.get()))
        return false;
    const cJSON* pElement = nullptr;
    cJSON_ArrayForEach(pElement, json.get())
    {
        const cJSON* pOwner =
            cJSON_IsObject(pElement) ? cJSON_GetObjectItemCaseSensitive(pElement, szOwnerKey) : nullptr;
        const std::string strOwner = cJSON_IsString(pOwner) ? pOwner->valuestring : "";
        if (strOwner.empty() || strOwner == strSelf)
            continue;
        auto pRecord = std::make_shared<Record>();
        CDataSnapshot::CObjectItemHandler handler(const_cast<cJSON*>(pElement));
        (void)pRecord->LoadFromSnapshot(strOwner, handler);
        if (fnUser(*pRecord) != strOwner)
        {
            g_pLogFunc("WARN", "ReadOwnedRecords: a record of another user skipped");
            continue;
        }
        fnKeep(strOwner, std::move(pRecord));
    }
    return true;
}
