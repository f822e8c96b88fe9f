#pragma once

#include "sg2d/cocoa/SGGeometry.h"

namespace sg2d
{
inline SGPoint sgp(float x, float y)
{
    return SGPoint(x, y);
}
inline SGPoint sgpAdd(const SGPoint& v1, const SGPoint& v2)
{
    return SGPoint(v1.x + v2.x, v1.y + v2.y);
}
inline SGPoint sgpSub(const SGPoint& v1, const SGPoint& v2)
{
    return SGPoint(v1.x - v2.x, v1.y - v2.y);
}
inline SGPoint sgpNeg(const SGPoint& v)
{
    return SGPoint(-v.x, -v.y);
}
inline SGPoint sgpMult(const SGPoint& v, float s)
{
    return SGPoint(v.x * s, v.y * s);
}
inline float sgpDot(const SGPoint& v1, const SGPoint& v2)
{
    return v1.x * v2.x + v1.y * v2.y;
}
inline float sgpCross(const SGPoint& v1, const SGPoint& v2)
{
    return v1.x * v2.y - v1.y * v2.x;
}
inline float sgpLengthSQ(const SGPoint& v)
{
    return sgpDot(v, v);
}

// Square root of x² + y².
float sgpLength(const SGPoint& v);
// Length of v1 - v2.
float sgpDistance(const SGPoint& v1, const SGPoint& v2);
// v × 1 / length (no guard for the zero vector).
SGPoint sgpNormalize(const SGPoint& v);
// a × (1 - alpha) + b × alpha.
SGPoint sgpLerp(const SGPoint& a, const SGPoint& b, float alpha);
// The value limited to the range between min_inclusive and max_inclusive, given in either order.
float clampf(float value, float min_inclusive, float max_inclusive);
// Each coordinate clamped like clampf.
SGPoint sgpClamp(const SGPoint& p, const SGPoint& min_inclusive, const SGPoint& max_inclusive);
// v rotated counter-clockwise about the pivot by the angle in radians.
SGPoint sgpRotateByAngle(const SGPoint& v, const SGPoint& pivot, float angle);
// Whether the lines AB and CD meet; *S and *T give the hit as A + S × (B - A) = C + T × (D - C). Parallel lines
// meet only when they coincide (S or T is then 0 and left undivided); a line of two equal points never meets.
bool sgpLineIntersect(const SGPoint& A, const SGPoint& B, const SGPoint& C, const SGPoint& D, float* S, float* T);
} // namespace sg2d
