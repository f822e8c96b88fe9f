/*
 * Checks the affine transform functions on points and rectangles small enough to work out by hand,
 * and the order in which combined transforms act. Exact comparison is used where the inputs are
 * whole numbers, a tolerance where an inverse brings in rounding.
 */
#include "sg2d/cocoa/SGAffineTransform.h"

#include <gtest/gtest.h>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGAffineTransformTest : public SGEngineTest
{
};

// The offsets get a wider tolerance than the other four terms, because they come from products
// with values as large as 50 and so carry larger float errors.
void ExpectTransformNear(const SGAffineTransform& expected, const SGAffineTransform& actual)
{
    EXPECT_NEAR(expected.a, actual.a, 1e-5f);
    EXPECT_NEAR(expected.b, actual.b, 1e-5f);
    EXPECT_NEAR(expected.c, actual.c, 1e-5f);
    EXPECT_NEAR(expected.d, actual.d, 1e-5f);
    EXPECT_NEAR(expected.tx, actual.tx, 1e-3f);
    EXPECT_NEAR(expected.ty, actual.ty, 1e-3f);
}

TEST_F(SGAffineTransformTest, MapsPointsAndBoundsRectangles)
{
    // x = 2 * 1 - 1 * 2 + 10 = 10 and y = 1 * 1 + 3 * 2 + 20 = 27.
    SGAffineTransform t = __SGAffineTransformMake(2, 1, -1, 3, 10, 20);
    SGPoint point = SGPointApplyAffineTransform(SGPoint(1, 2), t);
    EXPECT_EQ(10.0f, point.x);
    EXPECT_EQ(27.0f, point.y);

    // A quarter turn: (x, y) -> (-y, x).
    SGAffineTransform turn = __SGAffineTransformMake(0, 1, -1, 0, 0, 0);
    // x runs from 1 to 4 and y from 2 to 6, so the turned corners span -6 to -2 and 1 to 4: origin
    // (-6, 1), size 4 x 3.
    SGRect bounds = SGRectApplyAffineTransform(SGRect(1, 2, 3, 4), turn);
    EXPECT_TRUE(bounds.equals(SGRect(-6, 1, 4, 3)));
}

TEST_F(SGAffineTransformTest, TranslateActsBeforeTheTransform)
{
    SGAffineTransform scale = __SGAffineTransformMake(2, 0, 0, 3, 5, 5);
    // The origin is moved to (1, 1) first and then scaled and offset: 2 + 5 = 7, 3 + 5 = 8. The
    // other order would give (6, 6).
    SGAffineTransform t = SGAffineTransformTranslate(scale, 1, 1);
    SGPoint point = SGPointApplyAffineTransform(SGPoint(0, 0), t);
    EXPECT_EQ(7.0f, point.x);
    EXPECT_EQ(8.0f, point.y);
}

TEST_F(SGAffineTransformTest, ConcatAppliesTheFirstTransformFirst)
{
    SGAffineTransform translate = __SGAffineTransformMake(1, 0, 0, 1, 10, 0);
    SGAffineTransform scale = __SGAffineTransformMake(2, 0, 0, 2, 0, 0);
    // (1, 1) moves to (11, 1) and doubles to (22, 2); scaling first would give (12, 2).
    SGPoint point = SGPointApplyAffineTransform(SGPoint(1, 1), SGAffineTransformConcat(translate, scale));
    EXPECT_EQ(22.0f, point.x);
    EXPECT_EQ(2.0f, point.y);
}

TEST_F(SGAffineTransformTest, ATransformConcatenatedWithItsInverseIsTheIdentity)
{
    // An inverse needs a determinant other than zero; the last, skewed one has 2 * 0.7 + 0.3 * 1.2
    // = 1.76.
    const SGAffineTransform transforms[] = {
        __SGAffineTransformMake(1, 0, 0, 1, 12, -7),
        __SGAffineTransformMake(0.5f, 0.8660254f, -0.8660254f, 0.5f, 3, 4),
        __SGAffineTransformMake(2, 0.3f, -1.2f, 0.7f, -50, 25),
    };
    for (const SGAffineTransform& t : transforms)
        ExpectTransformNear(SGAffineTransformIdentity, SGAffineTransformConcat(t, SGAffineTransformInvert(t)));
}
} // namespace
