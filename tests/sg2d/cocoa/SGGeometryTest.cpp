/*
 * Checks how points, sizes and rectangles are read from brace text, and how rectangles compare,
 * contain, overlap, copy and assign. Parameterised suites feed a table of cases through one test
 * body, and plain tests cover what needs a log capture, an assertion or a chain of steps. The
 * split to keep in mind is between text and code: malformed text gives a zero value in silence, a
 * well-formed rectangle text with a bad size gives zero plus a log line, and the same bad size
 * passed to a constructor or setter stops the program.
 */
#include "sg2d/cocoa/SGGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGGeometryTest : public SGEngineTest
{
};

struct PointTextCase
{
    const char* name;
    const char* text;
    float x;
    float y;
};

class SGPointFromStringTest : public SGEngineTest, public ::testing::WithParamInterface<PointTextCase>
{
};

TEST_P(SGPointFromStringTest, ParsesOnlyThePointForm)
{
    const PointTextCase& c = GetParam();
    SGPoint point = SGPointFromString(c.text);
    EXPECT_EQ(c.x, point.x);
    EXPECT_EQ(c.y, point.y);
    // The same text goes through the size parser, so x and y of the case also serve as width and
    // height. "{ 1.5, -2 }" must give a height of -2: a lone size read from text may be negative,
    // unlike the size inside a rectangle.
    SGSize size = SGSizeFromString(c.text);
    EXPECT_EQ(c.x, size.width);
    EXPECT_EQ(c.y, size.height);
}

// Refused texts expect (0, 0), so the accepted ones use non-zero numbers to tell the two outcomes
// apart. "{3,}" must give (0, 0) and not (3, 0), because one missing part discards the whole text.
const PointTextCase kPointTextCases[] = {
    {"Plain", "{3,4}", 3.0f, 4.0f},         {"Spaced", "{ 1.5, -2 }", 1.5f, -2.0f},
    {"OnePart", "{3}", 0.0f, 0.0f},         {"ThreeParts", "{3,4,5}", 0.0f, 0.0f},
    {"EmptyFirstPart", "{,4}", 0.0f, 0.0f}, {"EmptySecondPart", "{3,}", 0.0f, 0.0f},
    {"NoBraces", "3,4", 0.0f, 0.0f},        {"BracesReversed", "}3,4{", 0.0f, 0.0f},
    {"Nested", "{{3,4}}", 0.0f, 0.0f},      {"Empty", "", 0.0f, 0.0f},
    {"EmptyBraces", "{}", 0.0f, 0.0f},
};

// GoogleTest builds the test names from this result, so a new case needs a name that is unique in
// its table and has no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Texts, SGPointFromStringTest, ::testing::ValuesIn(kPointTextCases),
                         [](const ::testing::TestParamInfo<PointTextCase>& info) { return info.param.name; });

struct RectTextCase
{
    const char* name;
    const char* text;
    float x;
    float y;
    float width;
    float height;
};

class SGRectFromStringTest : public SGEngineTest, public ::testing::WithParamInterface<RectTextCase>
{
};

TEST_P(SGRectFromStringTest, ParsesOnlyTheRectangleForm)
{
    const RectTextCase& c = GetParam();
    // Opened before the parse so that a line logged by it would be seen; text of the wrong form
    // must be refused without one.
    SGLogCapture capture;
    SGRect rect = SGRectFromString(c.text);
    EXPECT_TRUE(rect.equals(SGRect(c.x, c.y, c.width, c.height)))
        << rect.origin.x << "," << rect.origin.y << "," << rect.size.width << "," << rect.size.height;
    EXPECT_TRUE(capture.Lines().empty());
}

// "{{1,2},{3,4}" has two closing braces where the form needs three. "{{1,2},{3}}" loses its valid
// origin as well, since a part that does not parse zeroes the whole rectangle.
const RectTextCase kRectTextCases[] = {
    {"Plain", "{{1,2},{3,4}}", 1.0f, 2.0f, 3.0f, 4.0f},
    {"SpacesAfterCommas", "{{1, 2}, {3, 4}}", 1.0f, 2.0f, 3.0f, 4.0f},
    {"NegativeOrigin", "{{-1.5,-2},{0,0}}", -1.5f, -2.0f, 0.0f, 0.0f},
    {"OnlyTwoClosingBraces", "{{1,2},{3,4}", 0.0f, 0.0f, 0.0f, 0.0f},
    {"NoSeparatingComma", "{{1,2}{3,4}}", 0.0f, 0.0f, 0.0f, 0.0f},
    {"SizeNotAPoint", "{{1,2},{3}}", 0.0f, 0.0f, 0.0f, 0.0f},
    {"Empty", "", 0.0f, 0.0f, 0.0f, 0.0f},
};

INSTANTIATE_TEST_SUITE_P(Texts, SGRectFromStringTest, ::testing::ValuesIn(kRectTextCases),
                         [](const ::testing::TestParamInfo<RectTextCase>& info) { return info.param.name; });

TEST_F(SGGeometryTest, RectangleTextWithABadSizeIsRefusedWithALogLine)
{
    for (const char* szText : {"{{0,0},{-1,5}}", "{{0,0},{5,nan}}"})
    {
        // A new capture for each text keeps the expected count at one line per pass.
        SGLogCapture capture;
        EXPECT_TRUE(SGRectFromString(szText).equals(SGRectZero)) << szText;
        ASSERT_EQ(1u, capture.Lines().size());
        EXPECT_EQ(std::string("SG2D: SGRectFromString(): negative or undefined size: ") + szText, capture.Lines()[0]);
    }
    EXPECT_TRUE(SGRectFromString(nullptr).equals(SGRectZero));
    EXPECT_TRUE(SGPointFromString(nullptr).equals(SGPointZero));
}

TEST_F(SGGeometryTest, NegativeOrUndefinedSizeInCodeStopsTheProgram)
{
    EXPECT_SG_ASSERT(SGRect(0, 0, -1, 5), "width >= 0.0f && height >= 0.0f");
    // NaN fails every ordered comparison, so "width >= 0.0f" style conditions refuse it. A check
    // rewritten as "height < 0.0f" would let it through.
    EXPECT_SG_ASSERT(SGRect().setRect(0, 0, 1, std::numeric_limits<float>::quiet_NaN()),
                     "width >= 0.0f && height >= 0.0f");
}

struct ContainsCase
{
    const char* name;
    float x;
    float y;
    bool inside;
};

class SGRectContainsTest : public SGEngineTest, public ::testing::WithParamInterface<ContainsCase>
{
};

TEST_P(SGRectContainsTest, IncludesTheEdges)
{
    SGRect rect(10, 20, 30, 40);
    EXPECT_EQ(GetParam().inside, rect.containsPoint(SGPoint(GetParam().x, GetParam().y)));
}

// The rectangle spans x 10 to 40 and y 20 to 60, with both ends included. The top edge is y 60, so
// y grows upwards, and 19.999 falls just below the bottom.
const ContainsCase kContainsCases[] = {
    {"Inside", 20, 30, true},      {"LeftEdge", 10, 30, true},         {"RightEdge", 40, 30, true},
    {"TopEdge", 20, 60, true},     {"BottomLeftCorner", 10, 20, true}, {"JustRight", 40.001f, 30, false},
    {"Below", 20, 19.999f, false}, {"Far", -100, -100, false},
};

INSTANTIATE_TEST_SUITE_P(Points, SGRectContainsTest, ::testing::ValuesIn(kContainsCases),
                         [](const ::testing::TestParamInfo<ContainsCase>& info) { return info.param.name; });

TEST_F(SGGeometryTest, RectanglesThatTouchIntersect)
{
    SGRect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.intersectsRect(SGRect(10, 0, 5, 5)));
    // This one spans x -5 to 0 and y 10 to 15, so the two share just the corner (0, 10), and that
    // already counts as intersecting.
    EXPECT_TRUE(rect.intersectsRect(SGRect(-5, 10, 5, 5)));
    EXPECT_TRUE(rect.intersectsRect(SGRect(2, 2, 1, 1)));
    EXPECT_FALSE(rect.intersectsRect(SGRect(10.5f, 0, 5, 5)));
    // Reaches from y -6 up to -1, which leaves a gap below the bottom edge at 0.
    EXPECT_FALSE(rect.intersectsRect(SGRect(0, -6, 5, 5)));
    EXPECT_EQ(10.0f, rect.getMaxX());
    EXPECT_EQ(10.0f, rect.getMaxY());
}

TEST_F(SGGeometryTest, CopiesAreNewObjectsAndAssignmentKeepsTheTarget)
{
    SGPoint source(1, 2);
    SGPoint copied(source);
    EXPECT_NE(source.getObjectID(), copied.getObjectID());
    // The reference count is not part of the copied value: a copy starts with its own single
    // reference.
    EXPECT_EQ(1u, copied.retainCount());
    EXPECT_TRUE(copied.equals(source));

    SGPoint target(5, 6);
    unsigned int uId = target.getObjectID();
    // Assignment carries over the coordinates but not the identity, so the target's id has to be
    // the one read before.
    target = source;
    EXPECT_EQ(uId, target.getObjectID());
    EXPECT_TRUE(target.equals(source));

    // The source is a temporary that dies at the end of this statement, so the copy must stand on
    // its own. It comes with one reference that belongs to the caller, hence the explicit release
    // below.
    SGRect* pRect = static_cast<SGRect*>(SGRect(1, 2, 3, 4).copy());
    EXPECT_TRUE(pRect->equals(SGRect(1, 2, 3, 4)));
    EXPECT_EQ(1u, pRect->retainCount());
    pRect->release();
    SGSize* pSize = static_cast<SGSize*>(SGSize(7, 8).copy());
    EXPECT_TRUE(pSize->equals(SGSize(7, 8)));
    pSize->release();
}
} // namespace
