#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// The draws of the definitions, all through the game's randomizer (CGameRandomizer::GetInstance). Without a
// randomizer each draw logs and gives its lowest outcome, so that a missing service never breaks a caller.
class CDefRandom
{
public:
    // An integer from min to max inclusive (the bounds are swapped when given the wrong way round).
    static int GetRandomInt(int nMin, int nMax);
    static float GetRandomFloat(float fMin, float fMax);
    // The first key whose running sum of weights reaches the draw; 0 for an empty map.
    static int GetWeightedRandom(const std::map<int32_t, float>& weights);
    // A uniform index below the count (which must not be 0).
    static size_t PickIndex(size_t nCount);
    // Removes a uniformly drawn entry of the list and returns it; -1 (with a log line) for an empty list.
    static int32_t TakeRandom(std::vector<int32_t>& values);
};
