#pragma once

#include "sg2d/cocoa/SGGeometry.h"

namespace sg2d
{
// A 2D affine transform: (x, y) maps to (a·x + c·y + tx, b·x + d·y + ty).
struct SGAffineTransform
{
    float a, b, c, d;
    float tx, ty;
};

SGAffineTransform __SGAffineTransformMake(float a, float b, float c, float d, float tx, float ty);

inline const SGAffineTransform SGAffineTransformIdentity = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

SGPoint SGPointApplyAffineTransform(const SGPoint& point, const SGAffineTransform& t);
// The smallest upright rectangle holding the four transformed corners.
SGRect SGRectApplyAffineTransform(const SGRect& rect, const SGAffineTransform& anAffineTransform);
// A translation applied before t.
SGAffineTransform SGAffineTransformTranslate(const SGAffineTransform& t, float tx, float ty);
// t1 first, then t2.
SGAffineTransform SGAffineTransformConcat(const SGAffineTransform& t1, const SGAffineTransform& t2);
// No check: a singular transform yields infinities.
SGAffineTransform SGAffineTransformInvert(const SGAffineTransform& t);
} // namespace sg2d
