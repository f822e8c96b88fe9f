/*
 * Checks the power-of-two helper and the 2D point functions against values worked out by hand.
 * Plain arithmetic is compared with EXPECT_FLOAT_EQ, while rotations use an absolute tolerance.
 * Line intersection runs as a parameterized test over a table that holds both the hit flag and the
 * two line parameters.
 */
#include "sg2d/support/SGPointExtension.h"

#include "sg2d/support/sgUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace sg2d;

namespace
{
struct POTCase
{
    unsigned long nValue;
    unsigned long nExpected;
};

TEST(sgUtilsTest, NextPowerOfTwo)
{
    // Powers of two and zero map to themselves, others round up: 1025 gives 2048. The last case
    // needs an unsigned long of 64 bits, as its result is 2 to the 32nd.
    const POTCase kCases[] = {
        {0, 0}, {1, 1}, {2, 2}, {3, 4}, {1024, 1024}, {1025, 2048}, {0x80000001ul, 0x100000000ul}};
    for (const POTCase& c : kCases)
        EXPECT_EQ(c.nExpected, sgNextPOT(c.nValue)) << c.nValue;
}

TEST(SGPointExtensionTest, LengthsAndInterpolation)
{
    EXPECT_FLOAT_EQ(5.0f, sgpLength(sgp(3, 4)));
    EXPECT_FLOAT_EQ(5.0f, sgpDistance(sgp(4, 6), sgp(1, 2)));
    const SGPoint unit = sgpNormalize(sgp(0, -3));
    EXPECT_FLOAT_EQ(0.0f, unit.x);
    EXPECT_FLOAT_EQ(-1.0f, unit.y);
    // A quarter of the way: x is 0 + 0.25 * 8 = 2 and y is 10 + 0.25 * (2 - 10) = 8.
    const SGPoint quarter = sgpLerp(sgp(0, 10), sgp(8, 2), 0.25f);
    EXPECT_FLOAT_EQ(2.0f, quarter.x);
    EXPECT_FLOAT_EQ(8.0f, quarter.y);
}

TEST(SGPointExtensionTest, ClampTakesTheRangeInEitherOrder)
{
    EXPECT_FLOAT_EQ(5.0f, clampf(5, 10, 0));
    EXPECT_FLOAT_EQ(0.0f, clampf(-1, 10, 0));
    EXPECT_FLOAT_EQ(10.0f, clampf(11, 0, 10));
    const SGPoint clamped = sgpClamp(sgp(-5, 50), sgp(0, 0), sgp(10, 10));
    EXPECT_FLOAT_EQ(0.0f, clamped.x);
    EXPECT_FLOAT_EQ(10.0f, clamped.y);
}

TEST(SGPointExtensionTest, RotationAboutAPivotIsCounterClockwise)
{
    // The float sine and cosine leave a tiny remainder where zero is expected, hence the absolute
    // tolerance.
    const SGPoint r = sgpRotateByAngle(sgp(1, 0), sgp(0, 0), static_cast<float>(M_PI / 2));
    EXPECT_NEAR(0.0f, r.x, 1e-6f);
    EXPECT_NEAR(1.0f, r.y, 1e-6f);
    // Relative to the pivot the point is (1, 0); half a turn makes it (-1, 0), and adding the
    // pivot back gives (0, 1).
    const SGPoint p = sgpRotateByAngle(sgp(2, 1), sgp(1, 1), static_cast<float>(M_PI));
    EXPECT_NEAR(0.0f, p.x, 1e-6f);
    EXPECT_NEAR(1.0f, p.y, 1e-6f);
}

struct IntersectCase
{
    const char* name;
    SGPoint A, B, C, D;
    bool bHit;
    // A value of -99 in fS means that neither parameter is checked.
    float fS, fT;
};

class SGLineIntersectTest : public ::testing::TestWithParam<IntersectCase>
{
};

TEST_P(SGLineIntersectTest, HitAndParameters)
{
    const IntersectCase& c = GetParam();
    float fS = -99;
    float fT = -99;
    EXPECT_EQ(c.bHit, sgpLineIntersect(c.A, c.B, c.C, c.D, &fS, &fT));
    if (c.fS != -99)
    {
        EXPECT_FLOAT_EQ(c.fS, fS);
        EXPECT_FLOAT_EQ(c.fT, fT);
    }
}

// The lines are treated as endless: in BeyondTheSegments the first reaches x = 3 at parameter 3,
// outside its segment, and still hits. Coincident lines count as a hit with both parameters 0,
// while a line whose two points are equal does not.
const IntersectCase kIntersectCases[] = {
    {"Diagonals", sgp(0, 0), sgp(1, 1), sgp(0, 1), sgp(1, 0), true, 0.5f, 0.5f},
    {"BeyondTheSegments", sgp(0, 0), sgp(1, 0), sgp(3, -1), sgp(3, 1), true, 3.0f, 0.5f},
    {"ParallelDistinct", sgp(0, 0), sgp(1, 0), sgp(0, 1), sgp(1, 1), false, -99, -99},
    {"Coincident", sgp(0, 0), sgp(1, 0), sgp(2, 0), sgp(3, 0), true, 0.0f, 0.0f},
    {"DegenerateFirst", sgp(1, 1), sgp(1, 1), sgp(0, 1), sgp(1, 0), false, -99, -99},
    {"DegenerateSecond", sgp(0, 0), sgp(1, 1), sgp(2, 2), sgp(2, 2), false, -99, -99},
};

INSTANTIATE_TEST_SUITE_P(Lines, SGLineIntersectTest, ::testing::ValuesIn(kIntersectCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
