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

    // The last entry of the modifier, active or not; null when none.
    static const SModifierEntry* FindLast(const std::vector<SModifierEntry>& entries, const CModifierDef* pModifier);
    // The first active entry whose modifier's value of the field (ambit, property ...) is the given one.
    static const SModifierEntry* FindActive(const std::vector<SModifierEntry>& entries, int32_t nNow,
                                            int32_t (CModifierDef::*getter)() const, int32_t nValue);
    // Removes the entries whose end lies before now.
    static void PurgeExpired(std::vector<SModifierEntry>& entries, int32_t nNow);
    // A modifier bought again: an active entry of it lasts the duration longer, an expired one restarts at now,
    // and without one a new entry starts at now. Returns the entry.
    static SModifierEntry& Extend(std::vector<SModifierEntry>& entries, const CModifierDef* pModifier, int32_t nNow,
                                  int32_t nDuration);

    // An array of objects {"modifierID", "duration", "startTimeStamp"} under the key, in list order.
    static void SaveList(CDataSnapshot::CObjectItemHandler& handler, const char* szKey,
                         const std::vector<SModifierEntry>& entries);
    // Appends one entry per object of the array under the key (nothing when it is no array); the modifier is
    // looked up by "modifierID" (null when unknown).
    static void LoadList(const CDataSnapshot::CObjectItemHandler& handler, const char* szKey,
                         std::vector<SModifierEntry>& entries);
};
