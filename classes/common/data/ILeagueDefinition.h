#pragma once

#include <cstdint>

// What the records read of a league division definition ("LigueDefs.json"). The league definition class
// implements it beside its definition base.
class ILeagueDefinition
{
public:
    virtual ~ILeagueDefinition() = default;

    virtual int32_t GetLeagueDefID() const = 0;
    // 1 for a league.
    virtual int GetChampionshipType() const = 0;
    virtual int32_t GetLeaguePoints() const = 0;
    virtual int32_t GetRelegationPoints() const = 0;
    virtual int32_t GetLosePoints() const = 0;
    virtual int32_t GetNumPlayers() const = 0;
    // Points of a final position (0 = first); 0 outside the table.
    virtual int32_t GetRewardPoints(int nPosition) const = 0;
    virtual int32_t GetLeagueType() const = 0;
};
