#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "classes/common/data/TProfileItem.h"

#include <cstdint>
#include <string>
#include <vector>

// A club's public appearance: team name, kit, crest layers (drawn in list order) and the trophies shown.
struct TTeamProfile
{
    static constexpr int kTrophySlots = 3;
    static constexpr int kDefaultShieldLayers = 4;
    // Profiles come from other players: a stored layer count above this is cut down to it.
    static constexpr int kMaxShieldLayers = 64;

    TTeamProfile() : shieldLayers(kDefaultShieldLayers) {}

    std::string teamName;
    // The kit: "shirtDID", "shirtBC", "shirtDC"; its frame colour is not stored.
    TProfileItem shirt;
    std::vector<TProfileItem> shieldLayers;
    // Trophy IDs; -1 marks an empty slot. Stored as exactly three entries.
    std::vector<int32_t> trophyIds;

    void Save(CDataSnapshot::CObjectItemHandler& handler) const;
    // Fills every field from the object (an absent layer count gives no layers).
    void Load(const CDataSnapshot::CObjectItemHandler& handler);

    bool operator==(const TTeamProfile&) const = default;
};
