/*
 * Implements the vector functions that need square roots, trigonometry or branches, on top of the
 * inline helpers in the header. No state is kept between calls.
 */
#include "sg2d/support/SGPointExtension.h"

#include <cmath>
#include <utility>

namespace sg2d
{
float sgpLength(const SGPoint& v)
{
    return std::sqrt(sgpLengthSQ(v));
}

float sgpDistance(const SGPoint& v1, const SGPoint& v2)
{
    return sgpLength(sgpSub(v1, v2));
}

SGPoint sgpNormalize(const SGPoint& v)
{
    return sgpMult(v, 1.0f / sgpLength(v));
}

// alpha is not limited: values outside 0 to 1 extrapolate beyond a or b.
SGPoint sgpLerp(const SGPoint& a, const SGPoint& b, float alpha)
{
    return sgpAdd(sgpMult(a, 1.0f - alpha), sgpMult(b, alpha));
}

float clampf(float value, float min_inclusive, float max_inclusive)
{
    if (min_inclusive > max_inclusive)
        std::swap(min_inclusive, max_inclusive);
    return value < min_inclusive ? min_inclusive : value < max_inclusive ? value : max_inclusive;
}

SGPoint sgpClamp(const SGPoint& p, const SGPoint& min_inclusive, const SGPoint& max_inclusive)
{
    return SGPoint(clampf(p.x, min_inclusive.x, max_inclusive.x), clampf(p.y, min_inclusive.y, max_inclusive.y));
}

// Moves the pivot to the origin, rotates and moves back: (2, 0) about (1, 0) by a quarter turn
// gives (1, 0), then (0, 1), then (1, 1).
SGPoint sgpRotateByAngle(const SGPoint& v, const SGPoint& pivot, float angle)
{
    const SGPoint r = sgpSub(v, pivot);
    const float cosa = std::cos(angle);
    const float sina = std::sin(angle);
    return sgpAdd(SGPoint(r.x * cosa - r.y * sina, r.x * sina + r.y * cosa), pivot);
}

// S and T are not limited to 0 to 1, so a caller testing segments must check that range itself.
// Neither is written when a line has two equal points. Example: A (0, 0), B (2, 2), C (0, 2), D
// (2, 0) give denom -8 and both numerators -4, so S = T = 0.5 and the hit is (1, 1).
bool sgpLineIntersect(const SGPoint& A, const SGPoint& B, const SGPoint& C, const SGPoint& D, float* S, float* T)
{
    if ((A.x == B.x && A.y == B.y) || (C.x == D.x && C.y == D.y))
        return false;
    const float BAx = B.x - A.x;
    const float BAy = B.y - A.y;
    const float DCx = D.x - C.x;
    const float DCy = D.y - C.y;
    const float ACx = A.x - C.x;
    const float ACy = A.y - C.y;
    const float denom = DCy * BAx - DCx * BAy;
    *S = DCx * ACy - DCy * ACx;
    *T = BAx * ACy - BAy * ACx;
    if (denom == 0)
        return *S == 0 || *T == 0;
    *S = *S / denom;
    *T = *T / denom;
    return true;
}
} // namespace sg2d
