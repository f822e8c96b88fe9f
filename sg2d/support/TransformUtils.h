#pragma once

#include "sg2d/cocoa/SGAffineTransform.h"

namespace sg2d
{
// An affine transform as a column-major 4x4 GL matrix: a, b, c, d, tx, ty in elements 0, 1, 4, 5, 12, 13 of an
// identity matrix.
void CGAffineToGL(const SGAffineTransform* t, float* m);
} // namespace sg2d
