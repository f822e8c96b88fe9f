#pragma once

#include "sg2d/cocoa/SGGeometry.h"

namespace sg2d::extension
{
// The smallest rectangle holding both.
sg2d::SGRect RectUnion(const sg2d::SGRect& a, const sg2d::SGRect& b);
} // namespace sg2d::extension
