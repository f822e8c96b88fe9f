/*
 * Draws random numbers, indices and list entries for the definitions through the shared game
 * randomizer. It is looked up anew for each draw, and the three basic draws fall back to a fixed
 * low result when there is none. PickIndex and TakeRandom build on GetRandomInt and so inherit
 * that fallback.
 */
#include "classes/common/data/CDefRandom.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/game/CGameRandomizer.h"

#include <algorithm>
#include <climits>

namespace
{
CGameRandomizer* GetRandomizer(const char* szCaller)
{
    CGameRandomizer* pRandomizer = CGameRandomizer::GetInstance();
    if (pRandomizer == nullptr)
        g_pLogFunc("ERROR", "CDefRandom::%s(): no game randomizer", szCaller);
    return pRandomizer;
}
} // namespace

int CDefRandom::GetRandomInt(int nMin, int nMax)
{
    CGameRandomizer* pRandomizer = GetRandomizer("GetRandomInt");
    return pRandomizer ? pRandomizer->GetRandomInt(nMin, nMax) : std::min(nMin, nMax);
}

float CDefRandom::GetRandomFloat(float fMin, float fMax)
{
    CGameRandomizer* pRandomizer = GetRandomizer("GetRandomFloat");
    return pRandomizer ? pRandomizer->GetRandomFloat(fMin, fMax) : std::min(fMin, fMax);
}

int CDefRandom::GetWeightedRandom(const std::map<int32_t, float>& weights)
{
    CGameRandomizer* pRandomizer = GetRandomizer("GetWeightedRandom");
    // The map is ordered, so its first key is the lowest one.
    if (pRandomizer == nullptr)
        return weights.empty() ? 0 : weights.begin()->first;
    return pRandomizer->GetWeightedRandom(weights);
}

size_t CDefRandom::PickIndex(size_t nCount)
{
    // Without this, nCount - 1 would wrap round to the largest size_t.
    if (nCount == 0)
        return 0;
    // GetRandomInt includes its upper bound, so three entries draw from 0 to 2. The cap keeps the
    // cast to int in range.
    const int nLast = static_cast<int>(std::min<size_t>(nCount - 1, INT_MAX));
    return static_cast<size_t>(GetRandomInt(0, nLast));
}

int32_t CDefRandom::TakeRandom(std::vector<int32_t>& values)
{
    if (values.empty())
    {
        g_pLogFunc("ERROR", "CDefRandom::TakeRandom(): empty list");
        return -1;
    }
    // From {5, 7, 9}, index 1 returns 7 and leaves {5, 9}, with the order of the rest unchanged.
    const size_t nIndex = PickIndex(values.size());
    const int32_t nValue = values[nIndex];
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(nIndex));
    return nValue;
}
