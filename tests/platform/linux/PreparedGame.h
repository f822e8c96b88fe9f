#pragma once

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/Encrypt.h"

#include <cjson/cJSON.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

// A saved game of a first start changed in place before the next start: the player's club as a long-time player
// would have it, on the device and on the offline back end alike.
namespace PreparedGame
{
using TEdit = std::function<void(cJSON*)>;

struct SEdits
{
    TEdit club;   // the main data (its worldData holds the club)
    TEdit others; // every other entity of the back end; may be empty
};

inline std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string Print(const cJSON* pItem)
{
    char* szText = cJSON_PrintUnformatted(pItem);
    std::string text = szText != nullptr ? szText : "";
    cJSON_free(szText);
    return text;
}

inline cJSON* Item(const cJSON* pObject, const char* szKey)
{
    return cJSON_GetObjectItemCaseSensitive(pObject, szKey);
}

inline void Set(cJSON* pObject, const char* szKey, cJSON* pValue)
{
    cJSON_DeleteItemFromObjectCaseSensitive(pObject, szKey);
    cJSON_AddItemToObject(pObject, szKey, pValue);
}

inline void SetNumber(cJSON* pObject, const char* szKey, double fValue)
{
    Set(pObject, szKey, cJSON_CreateNumber(fValue));
}

// The next free record id of the main data, taken.
inline int NextDataID(cJSON* pMain)
{
    const int nID = Item(pMain, "nextDataID")->valueint;
    SetNumber(pMain, "nextDataID", nID + 1);
    return nID;
}

inline std::string EditEntities(const std::string& strEntities, const SEdits& edits)
{
    const CJson::Ptr entities = CJson::Parse(strEntities);
    cJSON* pEntity = nullptr;
    cJSON_ArrayForEach(pEntity, entities.get())
    {
        if (Item(pEntity, "worldData") != nullptr)
            edits.club(pEntity);
        else if (edits.others)
            edits.others(pEntity);
    }
    return Print(entities.get());
}

inline void EditDefaults(cJSON* pDefaults, const SEdits& edits)
{
    const std::string strEntities = EditEntities(cJSON_GetStringValue(Item(pDefaults, "ENTITIESDB")), edits);
    cJSON_ReplaceItemInObjectCaseSensitive(pDefaults, "ENTITIESDB", cJSON_CreateString(strEntities.c_str()));
}

// Rewrites a stored value that holds JSON; unscrambled text reads back as it stands.
inline void Rewrite(cJSON* pStore, const char* szKey, const TEdit& edit)
{
    std::string strPlain;
    DecryptString(cJSON_GetStringValue(Item(pStore, szKey)), strPlain);
    const CJson::Ptr value = CJson::Parse(strPlain);
    edit(value.get());
    cJSON_ReplaceItemInObjectCaseSensitive(pStore, szKey, cJSON_CreateString(Print(value.get()).c_str()));
}

// The saved game in the user data folder changed: the client's own copy (which it loads) and the offline back end's
// store (which later saves must agree with).
inline void Edit(const std::filesystem::path& home, const SEdits& edits)
{
    const std::filesystem::path dir = home / "KeloFootball";
    std::string strStore;
    DecryptString(ReadFile(dir / "GameData.dat"), strStore);
    const CJson::Ptr store = CJson::Parse(strStore);
    Rewrite(store.get(), "mainData", edits.club);
    Rewrite(store.get(), "userDefaultsCopy", [&edits](cJSON* pDefaults) { EditDefaults(pDefaults, edits); });
    std::ofstream(dir / "GameData.dat", std::ios::binary | std::ios::trunc) << Print(store.get());
    const CJson::Ptr defaults = CJson::Parse(ReadFile(dir / "UserDefaults.json"));
    EditDefaults(defaults.get(), edits);
    std::ofstream(dir / "UserDefaults.json", std::ios::binary | std::ios::trunc) << Print(defaults.get());
}
} // namespace PreparedGame
