/*
 * Checks the cutting of outlines into triangles and the two geometric helpers beside it, the
 * point-in-triangle test and the signed area. The result is a flat list of points in which each
 * three form a triangle. A table of outlines gives the expected return value, point count and
 * total area, and separate tests cover a crossing outline and the helpers.
 */
#include "classes/3rd/polygon/Triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using sg2d::SGPoint;

namespace
{
struct TriangulationCase
{
    const char* name;
    std::vector<SGPoint> outline;
    // Expected return value: true only when the whole outline was cut up.
    bool bWhole;
    // A simple outline of n corners gives n - 2 triangles, so 3 * (n - 2) points: the nine corners
    // of JaggedTop give 21.
    size_t nPoints;
    float fArea; // of the triangles found
};

// Sums absolute areas, so a triangle wound the wrong way cannot cancel another. The bound is
// written i + 2 < size because size() - 2 would wrap around on an empty list.
float AreaOfTriangles(const std::vector<SGPoint>& points)
{
    float fArea = 0.0f;
    for (size_t i = 0; i + 2 < points.size(); i += 3)
        fArea += std::fabs(Triangulator::PolygonArea({points[i], points[i + 1], points[i + 2]}));
    return fArea;
}

class TriangulationTest : public ::testing::TestWithParam<TriangulationCase>
{
};

TEST_P(TriangulationTest, CutsTheOutlineIntoTrianglesCoveringIt)
{
    std::vector<SGPoint> out;
    EXPECT_EQ(GetParam().bWhole, Triangulator().TriangulatePolygon(GetParam().outline, out));
    EXPECT_EQ(GetParam().nPoints, out.size());
    EXPECT_FLOAT_EQ(GetParam().fArea, AreaOfTriangles(out));
    // Also holds for the clockwise square: the triangles come out counter-clockwise whatever the
    // winding of the outline, and none is flat.
    for (size_t i = 0; i + 2 < out.size(); i += 3)
        EXPECT_GT(Triangulator::PolygonArea({out[i], out[i + 1], out[i + 2]}), 0.0f) << "counter-clockwise " << i;
}

const TriangulationCase kCases[] = {
    {"SquareCounterClockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 6, 100},
    {"SquareClockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true, 6, 100},
    {"ConcaveL", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, true, 12, 300},
    {"JaggedTop", {{0, 0}, {30, 0}, {30, 10}, {25, 14}, {20, 8}, {15, 16}, {10, 9}, {5, 13}, {0, 10}}, true, 21, 350},
    {"TwoPoints", {{0, 0}, {10, 0}}, false, 0, 0},
    {"Empty", {}, false, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Triangulator, TriangulationTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TriangulatorTest, ASelfIntersectingOutlineKeepsTheTrianglesFoundBeforeTheBudgetRunsOut)
{
    // A square whose last corner crosses over: one ear can still be cut before the walk stalls.
    std::vector<SGPoint> out;
    // The call returns false but leaves what it found in the list, in whole triangles.
    EXPECT_FALSE(Triangulator().TriangulatePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {20, 5}}, out));
    EXPECT_EQ(0u, out.size() % 3);
    EXPECT_GT(out.size(), 0u);
}

TEST(TriangulatorTest, PointsOnAnEdgeOrCornerCountAsInside)
{
    // The long edge is x + y = 10, so (5, 5) lies on it and (6, 6) just beyond.
    const SGPoint a(0, 0), b(10, 0), c(0, 10);
    EXPECT_TRUE(Triangulator::PointInTriangle(a, b, c, SGPoint(5, 0)));
    EXPECT_TRUE(Triangulator::PointInTriangle(a, b, c, SGPoint(5, 5)));
    EXPECT_TRUE(Triangulator::PointInTriangle(a, b, c, a));
    EXPECT_FALSE(Triangulator::PointInTriangle(a, b, c, SGPoint(6, 6)));
    EXPECT_FALSE(Triangulator::PointInTriangle(a, b, c, SGPoint(-1, 2)));
}

TEST(TriangulatorTest, TheAreaIsSignedByTheWinding)
{
    EXPECT_FLOAT_EQ(50.0f, Triangulator::PolygonArea({{0, 0}, {10, 0}, {0, 10}}));
    EXPECT_FLOAT_EQ(-50.0f, Triangulator::PolygonArea({{0, 0}, {0, 10}, {10, 0}}));
}
} // namespace
