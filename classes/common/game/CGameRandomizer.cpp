/*
 * Turns raw generator draws into percentage checks, integers, floats and weighted picks. Each
 * public pick spends exactly one Draw on the shared state, so the same starting state and order of
 * calls give the same results. Integers are scaled by remainder, floats and weights through
 * GetScaledDraw. Init must run first for a fresh seed; without it the state starts from the fixed
 * value of its initializer.
 */
#include "classes/common/game/CGameRandomizer.h"

#include "KeloFramework/classes/core/CRandom.h"

#include <algorithm>
#include <ctime>

CGameRandomizer* CGameRandomizer::ms_pInstance = nullptr;
bool CGameRandomizer::ms_bStartSeed = false;
uint32_t CGameRandomizer::ms_uStartSeed = 0;

void CGameRandomizer::SetStartSeed(const uint32_t* pSeed)
{
    ms_bStartSeed = pSeed != nullptr;
    ms_uStartSeed = pSeed != nullptr ? *pSeed : 0;
}

bool CGameRandomizer::Init()
{
    Release();
    m_bInitialized = true;
    // The clock counts whole seconds, so two Inits within one second start the same sequence. A
    // start seed repeats it on each Init.
    m_uState = ms_bStartSeed ? ms_uStartSeed : static_cast<uint32_t>(std::time(nullptr));
    return m_bInitialized;
}

void CGameRandomizer::Release()
{
    m_bInitialized = false;
}

int CGameRandomizer::Draw()
{
    return CRandom::getRand(m_uState);
}

bool CGameRandomizer::CheckPercent(int nPercent)
{
    return (Draw() % 101) < nPercent;
}

int CGameRandomizer::GetRandomInt(int a, int b)
{
    const int nMin = std::min(a, b);
    const int nMax = std::max(a, b);
    // Unsigned arithmetic keeps wide ranges from overflowing a signed int. For bounds 5 and 2 the
    // span is 4, and a draw of 10 gives offset 2, hence 4.
    const uint32_t uSpan = static_cast<uint32_t>(nMax) - static_cast<uint32_t>(nMin) + 1u;
    const uint32_t uDraw = static_cast<uint32_t>(Draw());
    // A span of 0 is the whole 32-bit range: every 15-bit draw fits.
    const uint32_t uOffset = uSpan == 0 ? uDraw : uDraw % uSpan;
    return static_cast<int>(static_cast<uint32_t>(nMin) + uOffset);
}

namespace
{
// lo + (hi - lo) * draw / 32767, with the product taken in float and the scaling in double. The rounding of the top
// draw can land just above hi (for a total weight of 0.3 or a range of 0.1 to 2.5, say); such a value is hi.
double GetScaledDraw(float lo, float hi, int nDraw)
{
    return std::min(lo + (hi - lo) * static_cast<float>(nDraw) * (1 / 32767.0), static_cast<double>(hi));
}
} // namespace

float CGameRandomizer::GetRandomFloat(float a, float b)
{
    return static_cast<float>(GetScaledDraw(std::min(a, b), std::max(a, b), Draw()));
}

namespace
{
template <typename TRange, typename TKeyOf, typename TWeightOf>
int WeightedKey(const TRange& weights, TKeyOf keyOf, TWeightOf weightOf, int nDraw)
{
    float fTotal = 0.0f;
    for (const auto& entry : weights)
        fTotal += weightOf(entry);
    // A negative total makes the range run from the total up to 0, so the lower bound never
    // exceeds the upper one.
    const float fLo = fTotal < 0.0f ? fTotal : 0.0f;
    const float fHi = fTotal > 0.0f ? fTotal : 0.0f;
    const double dDraw = GetScaledDraw(fLo, fHi, nDraw);
    float fRunning = 0.0f;
    // With weights 1 and 3, a draw of 16384 scales to just over 2: the first sum, 1, falls short
    // and the second, 4, reaches it.
    for (const auto& entry : weights)
    {
        fRunning += weightOf(entry);
        if (fRunning >= dDraw)
            return keyOf(entry);
    }
    return 0;
}
} // namespace

int CGameRandomizer::GetWeightedRandom(const std::map<int32_t, float>& weights)
{
    return WeightedKey(
        weights, [](const auto& entry) { return entry.first; }, [](const auto& entry) { return entry.second; }, Draw());
}

int CGameRandomizer::GetWeightedRandom(std::span<const TWeightedKey> weights)
{
    return WeightedKey(
        weights, [](const TWeightedKey& entry) { return entry.key; },
        [](const TWeightedKey& entry) { return entry.weight; }, Draw());
}

int CGameRandomizer::GetWeightedRandom(std::span<const float> weights)
{
    // The key is the element's distance from the start of the span, so the lambda must take the
    // weight by reference; a copy's address would give no index.
    return WeightedKey(
        weights, [&weights](const float& fWeight) { return static_cast<int>(&fWeight - weights.data()); },
        [](float fWeight) { return fWeight; }, Draw());
}

int CGameRandomizer::GetWeightedRandomIndex(std::span<const float> runningSums)
{
    // Drawn before the empty check, so an empty list moves the sequence on just as it does in the
    // other weighted forms.
    const int nDraw = Draw();
    if (runningSums.empty())
        return -1;
    const float fTotal = runningSums.back();
    const double dDraw = GetScaledDraw(fTotal < 0.0f ? fTotal : 0.0f, fTotal > 0.0f ? fTotal : 0.0f, nDraw);
    for (size_t i = 0; i < runningSums.size(); ++i)
        if (runningSums[i] >= dDraw)
            return static_cast<int>(i);
    return -1;
}
