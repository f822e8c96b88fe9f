#include "classes/common/game/CGameRandomizer.h"

#include "KeloFramework/classes/core/CRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <map>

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
}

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

struct SPercentCase
{
    const char* name;
    int nPercent;
    int nDraw;
    bool bExpected;
};

class CGameRandomizerPercentTest : public testing::TestWithParam<SPercentCase>
{
};

TEST_P(CGameRandomizerPercentTest, PassesWhenTheDrawModulo101IsBelowThePercent)
{
    CGameRandomizer randomizer;
    randomizer.SetState(StateBeforeDraw(GetParam().nDraw));
    EXPECT_EQ(randomizer.CheckPercent(GetParam().nPercent), GetParam().bExpected);
}

const SPercentCase kPercentCases[] = {
    {"ZeroNeverPasses", 0, 0, false},
    {"OnePassesOnZero", 1, 0, true},
    {"OneFailsOnOne", 1, 1, false},
    {"HundredFailsOnHundred", 100, 100, false},
    {"HundredFailsOn201", 100, 201, false},
    {"HundredPassesOn203", 100, 203, true},
    {"HundredAndOneAlwaysPasses", 101, 100, true},
    {"NegativeNeverPasses", -5, 0, false},
};
INSTANTIATE_TEST_SUITE_P(Percent, CGameRandomizerPercentTest, testing::ValuesIn(kPercentCases),
                         [](const testing::TestParamInfo<SPercentCase>& info) { return info.param.name; });

struct SIntCase
{
    const char* name;
    int a;
    int b;
    int nDraw;
    int nExpected;
};

class CGameRandomizerIntTest : public testing::TestWithParam<SIntCase>
{
};

TEST_P(CGameRandomizerIntTest, MinPlusDrawModuloSpanWithOneDraw)
{
    const SIntCase& c = GetParam();
    const uint32_t uState = StateBeforeDraw(c.nDraw);
    CGameRandomizer randomizer;
    randomizer.SetState(uState);
    EXPECT_EQ(randomizer.GetRandomInt(c.a, c.b), c.nExpected);
    EXPECT_EQ(randomizer.GetState(), StateAfterOneDraw(uState));
}

const SIntCase kIntCases[] = {
    {"Ordered", 1, 5, 38, 4},
    {"SwappedBounds", 5, 1, 38, 4},
    {"SwappedBoundsTopDraw", 5, 1, 32767, 3},
    {"EqualBounds", 7, 7, 12345, 7},
    {"Negative", -1, -10, 38, -2},
    {"WholeIntRange", INT_MIN, INT_MAX, 38, INT_MIN + 38},
    {"WholeIntRangeSwapped", INT_MAX, INT_MIN, 32767, INT_MIN + 32767},
};
INSTANTIATE_TEST_SUITE_P(Int, CGameRandomizerIntTest, testing::ValuesIn(kIntCases),
                         [](const testing::TestParamInfo<SIntCase>& info) { return info.param.name; });

struct SFloatCase
{
    const char* name;
    float a;
    float b;
    int nDraw;
    float fExpected;
};

class CGameRandomizerFloatTest : public testing::TestWithParam<SFloatCase>
{
};

TEST_P(CGameRandomizerFloatTest, ScalesTheDrawOverTheRange)
{
    const SFloatCase& c = GetParam();
    CGameRandomizer randomizer;
    randomizer.SetState(StateBeforeDraw(c.nDraw));
    EXPECT_EQ(randomizer.GetRandomFloat(c.a, c.b), c.fExpected);
}

const SFloatCase kFloatCases[] = {
    {"EqualBounds", 2.0f, 2.0f, 20000, 2.0f},
    {"BottomDrawGivesLow", 0.0f, 1.0f, 0, 0.0f},
    {"TopDrawGivesHigh", 0.0f, 1.0f, 32767, 1.0f},
    {"SwappedBounds", 1.0f, 0.0f, 32767, 1.0f},
    {"Middle", -1.0f, 1.0f, 16384, static_cast<float>(-1.0f + 2.0f * 16384.0f * (1 / 32767.0))},
    // Rounding would give 2.5000002 here: the top of the range is never passed.
    {"TopDrawNeverPassesHigh", 0.1f, 2.5f, 32767, 2.5f},
};
INSTANTIATE_TEST_SUITE_P(Float, CGameRandomizerFloatTest, testing::ValuesIn(kFloatCases),
                         [](const testing::TestParamInfo<SFloatCase>& info) { return info.param.name; });

struct SWeightedCase
{
    const char* name;
    std::map<int32_t, float> weights;
    int nDraw;
    int nExpected;
};

void PrintTo(const SWeightedCase& c, std::ostream* pOut)
{
    *pOut << c.name;
}

class CGameRandomizerWeightedTest : public testing::TestWithParam<SWeightedCase>
{
};

TEST_P(CGameRandomizerWeightedTest, FirstKeyWhoseRunningSumReachesTheDraw)
{
    const SWeightedCase& c = GetParam();
    const uint32_t uState = StateBeforeDraw(c.nDraw);
    CGameRandomizer randomizer;
    randomizer.SetState(uState);
    EXPECT_EQ(randomizer.GetWeightedRandom(c.weights), c.nExpected);
    EXPECT_EQ(randomizer.GetState(), StateAfterOneDraw(uState));
}

const SWeightedCase kWeightedCases[] = {
    {"ZeroWeightFirstWinsOnlyOnDrawZero", {{1, 0.0f}, {2, 1.0f}}, 0, 1},
    {"ZeroWeightFirstLosesOtherwise", {{1, 0.0f}, {2, 1.0f}}, 1, 2},
    {"TopDraw", {{1, 0.0f}, {2, 1.0f}}, 32767, 2},
    {"EmptyMapStillDraws", {}, 500, 0},
    {"AllZeroGivesTheFirstKey", {{3, 0.0f}, {5, 0.0f}}, 32767, 3},
    {"TieGoesToTheLowerKey", {{1, 1.0f}, {2, 0.0f}, {3, 1.0f}}, 16383, 1},
    {"ZeroWeightAfterAnotherKeyIsSkipped", {{1, 1.0f}, {2, 0.0f}, {3, 1.0f}}, 16384, 3},
    {"AscendingKeyOrder", {{10, 1.0f}, {-5, 1.0f}}, 0, -5},
    // The top draw scaled by 0.3 rounds above 0.3; it still picks the last key.
    {"TopDrawReachesTheLastKey", {{1, 0.3f}}, 32767, 1},
    {"TopDrawReachesTheLastWeightedKey", {{1, 0.2f}, {2, 0.1f}, {9, 0.0f}}, 32767, 2},
    {"NegativeTotal", {{1, -1.0f}, {2, -1.0f}}, 0, 1},
};
INSTANTIATE_TEST_SUITE_P(Weighted, CGameRandomizerWeightedTest, testing::ValuesIn(kWeightedCases),
                         [](const testing::TestParamInfo<SWeightedCase>& info) { return info.param.name; });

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
