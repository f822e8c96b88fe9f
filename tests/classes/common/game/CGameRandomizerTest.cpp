#include "classes/common/game/CGameRandomizer.h"

#include "KeloFramework/classes/core/CRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <functional>
#include <map>
#include <span>
#include <vector>

namespace
{
// A generator state whose next draw is nDraw (0 to 32767): the step is inverted modulo 2^32.
uint32_t StateBeforeDraw(int nDraw)
{
    uint32_t uInverse = 214013u; // Newton's iteration: each step doubles the correct low bits
    for (int i = 0; i < 5; ++i)
        uInverse *= 2u - 214013u * uInverse;
    return ((static_cast<uint32_t>(nDraw) << 16) - 2531011u) * uInverse;
}

uint32_t StateAfterOneDraw(uint32_t uState)
{
    CRandom::getRand(uState);
    return uState;
}
} // namespace

TEST(CGameRandomizerTest, DrawHelperForcesTheNextDraw)
{
    for (int nDraw : {0, 1, 38, 16384, 32767})
    {
        uint32_t uState = StateBeforeDraw(nDraw);
        EXPECT_EQ(CRandom::getRand(uState), nDraw);
    }
}

TEST(CGameRandomizerTest, BeforeInitItDrawsFromTheFixedSeed)
{
    CGameRandomizer randomizer;
    EXPECT_FALSE(randomizer.IsInitialized());
    EXPECT_EQ(randomizer.GetState(), 0x12345678u);
    uint32_t uState = 0x12345678u;
    EXPECT_EQ(randomizer.GetRandomInt(0, 32767), CRandom::getRand(uState));
}

TEST(CGameRandomizerTest, FirstDrawFromStateZero)
{
    CGameRandomizer randomizer;
    randomizer.SetState(0);
    EXPECT_EQ(randomizer.GetRandomInt(0, 32767), 38);
    EXPECT_EQ(randomizer.GetState(), 2531011u);
}

TEST(CGameRandomizerTest, InitSeedsWithTheTimeAndReleaseClearsTheFlag)
{
    CGameRandomizer randomizer;
    const auto tBefore = static_cast<uint32_t>(std::time(nullptr));
    ASSERT_TRUE(randomizer.Init());
    const auto tAfter = static_cast<uint32_t>(std::time(nullptr));
    EXPECT_TRUE(randomizer.IsInitialized());
    EXPECT_GE(randomizer.GetState(), tBefore);
    EXPECT_LE(randomizer.GetState(), tAfter);
    randomizer.Release();
    EXPECT_FALSE(randomizer.IsInitialized());
}

// One roll from a state whose next draw is nDraw; every roll makes exactly one draw. Results are compared as double,
// which holds every bool, int and float exactly.
struct SRollCase
{
    const char* name;
    int nDraw;
    std::function<double(CGameRandomizer&)> fnRoll;
    double dExpected;
};

void PrintTo(const SRollCase& c, std::ostream* pOut)
{
    *pOut << c.name;
}

std::function<double(CGameRandomizer&)> Percent(int nPercent)
{
    return [=](CGameRandomizer& r) { return r.CheckPercent(nPercent) ? 1.0 : 0.0; };
}
std::function<double(CGameRandomizer&)> Int(int a, int b)
{
    return [=](CGameRandomizer& r) { return double(r.GetRandomInt(a, b)); };
}
std::function<double(CGameRandomizer&)> Float(float a, float b)
{
    return [=](CGameRandomizer& r) { return double(r.GetRandomFloat(a, b)); };
}
std::function<double(CGameRandomizer&)> Weighted(std::map<int32_t, float> weights)
{
    return [=](CGameRandomizer& r) { return double(r.GetWeightedRandom(weights)); };
}

// The weights' running sums in float, added in order from 0 as the weighted draws add them.
std::vector<float> RunningSums(const std::vector<float>& weights)
{
    std::vector<float> sums;
    float fSum = 0.0f;
    for (float fWeight : weights)
        sums.push_back(fSum += fWeight);
    return sums;
}
std::function<double(CGameRandomizer&)> ByRunningSums(std::vector<float> weights)
{
    return [=](CGameRandomizer& r) { return double(r.GetWeightedRandomIndex(RunningSums(weights))); };
}

class CGameRandomizerRollTest : public testing::TestWithParam<SRollCase>
{
};

TEST_P(CGameRandomizerRollTest, RollUsesOneDraw)
{
    const SRollCase& c = GetParam();
    const uint32_t uState = StateBeforeDraw(c.nDraw);
    CGameRandomizer randomizer;
    randomizer.SetState(uState);
    EXPECT_EQ(c.fnRoll(randomizer), c.dExpected);
    EXPECT_EQ(randomizer.GetState(), StateAfterOneDraw(uState));
}

const SRollCase kRollCases[] = {
    // CheckPercent: (draw mod 101) < percent.
    {"PercentZeroNeverPasses", 0, Percent(0), 0},
    {"PercentOnePassesOnZero", 0, Percent(1), 1},
    {"PercentOneFailsOnOne", 1, Percent(1), 0},
    {"PercentHundredFailsOnHundred", 100, Percent(100), 0},
    {"PercentHundredFailsOn201", 201, Percent(100), 0},
    {"PercentHundredPassesOn203", 203, Percent(100), 1},
    {"PercentHundredAndOneAlwaysPasses", 100, Percent(101), 1},
    {"PercentNegativeNeverPasses", 0, Percent(-5), 0},
    // GetRandomInt: min + draw mod (max - min + 1), bounds in either order.
    {"IntOrdered", 38, Int(1, 5), 4},
    {"IntSwappedBounds", 38, Int(5, 1), 4},
    {"IntSwappedBoundsTopDraw", 32767, Int(5, 1), 3},
    {"IntEqualBounds", 12345, Int(7, 7), 7},
    {"IntNegative", 38, Int(-1, -10), -2},
    {"IntWholeRange", 38, Int(INT_MIN, INT_MAX), double(INT_MIN) + 38},
    {"IntWholeRangeSwapped", 32767, Int(INT_MAX, INT_MIN), double(INT_MIN) + 32767},
    // GetRandomFloat: lo + (hi - lo) * draw / 32767, both ends reachable.
    {"FloatEqualBounds", 20000, Float(2.0f, 2.0f), 2.0f},
    {"FloatBottomDrawGivesLow", 0, Float(0.0f, 1.0f), 0.0f},
    {"FloatTopDrawGivesHigh", 32767, Float(0.0f, 1.0f), 1.0f},
    {"FloatSwappedBounds", 32767, Float(1.0f, 0.0f), 1.0f},
    {"FloatMiddle", 16384, Float(-1.0f, 1.0f), static_cast<float>(-1.0f + 2.0f * 16384.0f * (1 / 32767.0))},
    // Rounding would give 2.5000002 here: the top of the range is never passed.
    {"FloatTopDrawNeverPassesHigh", 32767, Float(0.1f, 2.5f), 2.5f},
    // GetWeightedRandom: the first key, ascending, whose running sum reaches the scaled draw.
    {"WeightedZeroWeightFirstWinsOnlyOnDrawZero", 0, Weighted({{1, 0.0f}, {2, 1.0f}}), 1},
    {"WeightedZeroWeightFirstLosesOtherwise", 1, Weighted({{1, 0.0f}, {2, 1.0f}}), 2},
    {"WeightedTopDraw", 32767, Weighted({{1, 0.0f}, {2, 1.0f}}), 2},
    {"WeightedEmptyMapStillDraws", 500, Weighted({}), 0},
    {"WeightedAllZeroGivesTheFirstKey", 32767, Weighted({{3, 0.0f}, {5, 0.0f}}), 3},
    {"WeightedTieGoesToTheLowerKey", 16383, Weighted({{1, 1.0f}, {2, 0.0f}, {3, 1.0f}}), 1},
    {"WeightedZeroWeightAfterAnotherKeyIsSkipped", 16384, Weighted({{1, 1.0f}, {2, 0.0f}, {3, 1.0f}}), 3},
    {"WeightedAscendingKeyOrder", 0, Weighted({{10, 1.0f}, {-5, 1.0f}}), -5},
    // The top draw scaled by 0.3 rounds above 0.3; it still picks the last weighted key.
    {"WeightedTopDrawReachesTheLastKey", 32767, Weighted({{1, 0.3f}}), 1},
    {"WeightedTopDrawSkipsTrailingZeroWeights", 32767, Weighted({{1, 0.2f}, {2, 0.1f}, {9, 0.0f}}), 2},
    {"WeightedNegativeTotal", 0, Weighted({{1, -1.0f}, {2, -1.0f}}), 1},
    // GetWeightedRandomIndex: the index of the first running sum that reaches the draw scaled to the last sum.
    {"RunningSumsZeroWeightFirstWinsOnlyOnDrawZero", 0, ByRunningSums({0.0f, 1.0f}), 0},
    {"RunningSumsZeroWeightFirstLosesOtherwise", 1, ByRunningSums({0.0f, 1.0f}), 1},
    {"RunningSumsZeroWeightInsideIsSkipped", 16384, ByRunningSums({1.0f, 0.0f, 1.0f}), 2},
    {"RunningSumsTopDrawReachesTheLast", 32767, ByRunningSums({0.3f}), 0},
    {"RunningSumsEmptyStillDrawsAndFindsNone", 500, ByRunningSums({}), -1},
    {"RunningSumsNegativeTotal", 0, ByRunningSums({-1.0f, -1.0f}), 0},
};
INSTANTIATE_TEST_SUITE_P(Rolls, CGameRandomizerRollTest, testing::ValuesIn(kRollCases),
                         [](const testing::TestParamInfo<SRollCase>& info) { return info.param.name; });

TEST(CGameRandomizerTest, EveryOperationDrawsFromTheSameSequence)
{
    CGameRandomizer randomizer;
    randomizer.SetState(0);
    uint32_t uState = 0;
    const int nFirst = CRandom::getRand(uState);
    const int nSecond = CRandom::getRand(uState);
    EXPECT_EQ(randomizer.CheckPercent(101), true);
    EXPECT_EQ(randomizer.GetRandomInt(0, 32767), nSecond);
    EXPECT_NE(nFirst, nSecond);
}

// For every draw, the draw over running sums picks the entry the draw over the weights picks, and both leave the
// same state: a caller may use either with the same matches.
TEST(CGameRandomizerTest, RunningSumsDrawAsTheWeightsDo)
{
    const std::vector<std::vector<float>> lists = {
        {100.0f, 1.0f, 1.0f, 1.0f, 150.0f, 1.0f, 1.0f, 100.0f, 0.3f},
        {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f},
        {0.0f, 2.5f, 0.0f, 1e-7f, 7.25f, 0.0f},
    };
    for (const std::vector<float>& weights : lists)
    {
        const std::vector<float> sums = RunningSums(weights);
        for (int nDraw = 0; nDraw <= 32767; ++nDraw)
        {
            CGameRandomizer byWeights;
            CGameRandomizer bySums;
            byWeights.SetState(StateBeforeDraw(nDraw));
            bySums.SetState(StateBeforeDraw(nDraw));
            ASSERT_EQ(bySums.GetWeightedRandomIndex(sums), byWeights.GetWeightedRandom(std::span<const float>(weights)))
                << "draw " << nDraw;
            ASSERT_EQ(bySums.GetState(), byWeights.GetState());
        }
    }
}
