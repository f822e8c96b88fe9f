#pragma once

#include <cstdint>
#include <map>

// What a finished match leaves behind: the prestige it is worth, the energy each home card lost (by card data
// ID), the experience each home card earned (by card definition ID) and the two scores.
struct TMatchResult
{
    int32_t prestige = 0;
    int32_t reserved1 = 0;
    int32_t reserved2 = 0;
    std::map<int32_t, float> energyLost;
    std::map<int32_t, int32_t> experience;
    int32_t homeGoals = 0;
    int32_t awayGoals = 0;
};
