/*
 * Joins two rectangles by their outermost edges; a zero rectangle is not skipped, so the result
 * then also reaches the point (0, 0).
 */
#include "extensions/GUI/RectUnion.h"

#include <algorithm>

namespace sg2d::extension
{
sg2d::SGRect RectUnion(const sg2d::SGRect& a, const sg2d::SGRect& b)
{
    const float left = std::min(a.getMinX(), b.getMinX());
    const float bottom = std::min(a.getMinY(), b.getMinY());
    const float right = std::max(a.getMaxX(), b.getMaxX());
    const float top = std::max(a.getMaxY(), b.getMaxY());
    return sg2d::SGRect(left, bottom, right - left, top - bottom);
}
} // namespace sg2d::extension
