#pragma once

#include "sg2d/cocoa/SGGeometry.h"

#include <vector>

// Cuts a simple polygon into triangles by ear clipping. It keeps no state between calls.
class Triangulator
{
public:
    // Twice the sign of the winding: positive for a counter-clockwise outline.
    static float PolygonArea(const std::vector<sg2d::SGPoint>& outline);
    // Appends the triangles, three points each, to out. False when the outline has fewer than three points or the
    // clipping runs out of attempts (a self-intersecting outline); the triangles found until then stay in out.
    bool TriangulatePolygon(const std::vector<sg2d::SGPoint>& outline, std::vector<sg2d::SGPoint>& out) const;
    // A point on an edge counts as inside.
    static bool PointInTriangle(const sg2d::SGPoint& a, const sg2d::SGPoint& b, const sg2d::SGPoint& c,
                                const sg2d::SGPoint& p);

private:
    static bool CanClipEar(const std::vector<sg2d::SGPoint>& outline, const std::vector<int>& indices, int u, int v,
                           int w);
};
