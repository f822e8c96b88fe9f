#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"

#include <cstdint>
#include <deque>

// A club's streak: matches won, drawn and lost, and the latest outcomes, oldest first (2 a win, 1 a draw, 0 a
// loss, -1 an empty place). The player record keeps the player's own; league rows keep one each.
struct SStrikeInfo
{
    int32_t matchsWon = 0;
    int32_t matchsDraw = 0;
    int32_t matchsLost = 0;
    std::deque<int32_t> lastStrike;

    // The counters become 0 and five empty places are appended.
    void Reset();
    void Save(CDataSnapshot::CObjectItemHandler& handler) const;
    // Without an object: Reset. Otherwise the counters (0 when absent) and the outcomes of the array
    // "lastStrike", which must be present.
    void Load(const CDataSnapshot::CObjectItemHandler& handler);

    bool operator==(const SStrikeInfo&) const = default;
};
