/*
 * Maps points and rectangles through 2D affine transforms, and derives new transforms by shifting,
 * chaining or inverting. Results are returned by value and no state is kept, so calls may come in
 * any order. Rectangles go through the point mapping corner by corner.
 */
#include "sg2d/cocoa/SGAffineTransform.h"

#include <algorithm>

namespace sg2d
{
SGAffineTransform __SGAffineTransformMake(float a, float b, float c, float d, float tx, float ty)
{
    return SGAffineTransform{a, b, c, d, tx, ty};
}

SGPoint SGPointApplyAffineTransform(const SGPoint& point, const SGAffineTransform& t)
{
    // A product of two floats is exact in double, so precision is lost mainly in the final casts.
    double x = static_cast<double>(t.a) * point.x + static_cast<double>(t.c) * point.y + t.tx;
    double y = static_cast<double>(t.b) * point.x + static_cast<double>(t.d) * point.y + t.ty;
    return SGPoint(static_cast<float>(x), static_cast<float>(y));
}

SGRect SGRectApplyAffineTransform(const SGRect& rect, const SGAffineTransform& anAffineTransform)
{
    float top = rect.getMinY();
    float left = rect.getMinX();
    float right = rect.getMaxX();
    float bottom = rect.getMaxY();

    SGPoint topLeft = SGPointApplyAffineTransform(SGPoint(left, top), anAffineTransform);
    SGPoint topRight = SGPointApplyAffineTransform(SGPoint(right, top), anAffineTransform);
    SGPoint bottomLeft = SGPointApplyAffineTransform(SGPoint(left, bottom), anAffineTransform);
    SGPoint bottomRight = SGPointApplyAffineTransform(SGPoint(right, bottom), anAffineTransform);

    // A rotation or flip can make any corner the extreme one, so all four are compared. A quarter
    // turn (a 0, b 1, c -1, d 0) takes a 2 by 1 box at the origin to x -1..0, y 0..2.
    float minX = std::min(std::min(topLeft.x, topRight.x), std::min(bottomLeft.x, bottomRight.x));
    float maxX = std::max(std::max(topLeft.x, topRight.x), std::max(bottomLeft.x, bottomRight.x));
    float minY = std::min(std::min(topLeft.y, topRight.y), std::min(bottomLeft.y, bottomRight.y));
    float maxY = std::max(std::max(topLeft.y, topRight.y), std::max(bottomLeft.y, bottomRight.y));
    return SGRect(minX, minY, maxX - minX, maxY - minY);
}

SGAffineTransform SGAffineTransformTranslate(const SGAffineTransform& t, float tx, float ty)
{
    return __SGAffineTransformMake(t.a, t.b, t.c, t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty);
}

SGAffineTransform SGAffineTransformConcat(const SGAffineTransform& t1, const SGAffineTransform& t2)
{
    // Order matters because t1's offset passes through t2: a shift of 3 then a scale of 2 gives tx
    // 6, the reverse gives 3.
    return __SGAffineTransformMake(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d, t1.c * t2.a + t1.d * t2.c,
                                   t1.c * t2.b + t1.d * t2.d, t1.tx * t2.a + t1.ty * t2.c + t2.tx,
                                   t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

SGAffineTransform SGAffineTransformInvert(const SGAffineTransform& t)
{
    // Holds the reciprocal of the determinant. Scale 2 with tx 10 gives 1/4, hence a 0.5 and tx
    // -5, which takes 10 back to 0.
    float determinant = 1 / (t.a * t.d - t.b * t.c);
    return __SGAffineTransformMake(determinant * t.d, -determinant * t.b, -determinant * t.c, determinant * t.a,
                                   determinant * (t.c * t.ty - t.d * t.tx), determinant * (t.b * t.tx - t.a * t.ty));
}
} // namespace sg2d
