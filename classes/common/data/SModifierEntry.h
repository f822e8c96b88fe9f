#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"

#include <cstdint>
#include <vector>

class CModifierDef;

// A timed modifier held by the player or a team: the modifier, its start and its duration in seconds.
struct SModifierEntry
{
    const CModifierDef* pModifier = nullptr;
    int32_t nStart = 0;
    int32_t nDuration = 0;

    // Active while start + duration is not before now.
    bool IsActive(int32_t nNow) const { return nNow <= nStart + nDuration; }
    bool operator==(const SModifierEntry&) const = default;

    // An array of objects {"modifierID", "duration", "startTimeStamp"} under the key, in list order.
    static void SaveList(CDataSnapshot::CObjectItemHandler& handler, const char* szKey,
                         const std::vector<SModifierEntry>& entries);
    // Appends one entry per object of the array under the key (nothing when it is no array); the modifier is
    // looked up by "modifierID" (null when unknown).
    static void LoadList(const CDataSnapshot::CObjectItemHandler& handler, const char* szKey,
                         std::vector<SModifierEntry>& entries);
};
