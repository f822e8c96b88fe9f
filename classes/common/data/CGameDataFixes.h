#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"

#include <map>

struct cJSON;

// Brings a stored main record ("MAIN_DATA", type 100) of an older data version up to the current layout, one
// version at a time. Every step checks the types it meets: a member that is missing or not of the expected type
// leaves that step's change out.
class CGameDataFixes
{
public:
    // The oldest and the current data version.
    static constexpr int kFirstFixedVersion = 16;
    static constexpr int kCurrentVersion = 21;

    CGameDataFixes();

    // Runs the fixes from the stored version on; true when the item reached the current version.
    bool Run(int nVersion, CDataSnapshot::CObjectItemHandler& item);

    // The quests whose active records become star quests (116) and match quests (112).
    static bool IsStarQuest(int nDefID);
    static bool IsMatchQuest(int nDefID);

private:
    using Fix = bool (*)(cJSON* pItem);

    static bool AddWorldRecord(cJSON* pItem);
    static bool MoveTutorialAction(cJSON* pItem);
    static bool MarkTutorialDone(cJSON* pItem);
    static bool MakeStarQuests(cJSON* pItem);
    static bool MakeMatchQuests(cJSON* pItem);
    static void RetypeActiveQuests(cJSON* pItem, bool (*fnSelected)(int), int nObjType);

    std::map<int, Fix> m_fixes;
};
