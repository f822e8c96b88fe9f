/*
 * These tests fix the exact output of a random generator whose whole state is a 32-bit number
 * owned by the caller. Each draw advances that state in place, so equal seeds give equal
 * sequences. getRandSigned maps one such draw into a range.
 */
#include "KeloFramework/classes/core/CRandom.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CRandomTest, FirstDrawFromZero)
{
    uint32_t uState = 0;
    // The draw comes from the upper half of the new state: 2531011 / 65536 is 38.6, giving 38.
    EXPECT_EQ(CRandom::getRand(uState), 38);
    EXPECT_EQ(uState, 2531011u);
}

TEST(CRandomTest, SequenceFromSeedOne)
{
    uint32_t uState = 1;
    std::vector<int> draws;
    for (int i = 0; i < 10; ++i)
        draws.push_back(CRandom::getRand(uState));
    EXPECT_EQ(draws, (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}));
}

TEST(CRandomTest, DrawsStayInFifteenBits)
{
    uint32_t uState = 0xffffffffu;
    for (int i = 0; i < 10000; ++i)
    {
        const int nDraw = CRandom::getRand(uState);
        ASSERT_GE(nDraw, 0);
        ASSERT_LE(nDraw, 32767);
    }
}

struct SSignedCase
{
    const char* name;
    int nMin;
    int nMax;
    int nExpected; // from state 0, whose first draw is 38
};

class CRandomSignedTest : public testing::TestWithParam<SSignedCase>
{
};

// The span is max - min + 1. For -3 to 3 it is 7, and 38 % 7 = 3 gives 0; for 0 to 9, 38 % 10
// gives 8. Swapped bounds 10 and 3 give -6, which wraps to a huge unsigned span, so 38 is added
// whole.
TEST_P(CRandomSignedTest, MinPlusDrawModuloSpan)
{
    uint32_t uState = 0;
    EXPECT_EQ(CRandom::getRandSigned(uState, GetParam().nMin, GetParam().nMax), GetParam().nExpected);
    EXPECT_EQ(uState, 2531011u); // one draw
}

const SSignedCase kSignedCases[] = {
    {"EqualBounds", 5, 5, 5},
    {"ZeroToNine", 0, 9, 8},
    {"AroundZero", -3, 3, 0},
    {"SpanLargerThanDraws", 100, 100000, 138},
    // Bounds in the wrong order wrap the span: the raw draw is added to min.
    {"SwappedBounds", 10, 3, 48},
};
INSTANTIATE_TEST_SUITE_P(Ranges, CRandomSignedTest, testing::ValuesIn(kSignedCases),
                         [](const testing::TestParamInfo<SSignedCase>& info) { return info.param.name; });

TEST(CRandomDeathTest, EmptySpanIsAProgrammingError)
{
    uint32_t uState = 0;
    // 4 - 5 + 1 is 0, which would be a division by zero in the modulo.
    EXPECT_DEATH(CRandom::getRandSigned(uState, 5, 4), "uDiv > 0");
}
