/*
 * Ear clipping on a list of indices into the outline. TriangulatePolygon puts the list in
 * counter-clockwise order by the sign of PolygonArea, then goes round it three neighbours at a
 * time and removes the middle one when CanClipEar accepts the corner.
 */
#include "classes/3rd/polygon/Triangulator.h"

#include <cstddef>

using sg2d::SGPoint;

namespace
{
float Cross(const SGPoint& origin, const SGPoint& a, const SGPoint& b)
{
    // Twice the signed area of the triangle, positive for a counter-clockwise turn: (0,0), (1,0),
    // (0,1) gives 1.
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}
} // namespace

float Triangulator::PolygonArea(const std::vector<SGPoint>& outline)
{
    float fArea = 0.0f;
    const size_t n = outline.size();
    // Starts with the closing edge, from the last point to the first. An empty outline never
    // enters the loop.
    for (size_t p = n - 1, q = 0; q < n; p = q++)
        fArea += outline[p].x * outline[q].y - outline[p].y * outline[q].x;
    return fArea * 0.5f;
}

bool Triangulator::PointInTriangle(const SGPoint& a, const SGPoint& b, const SGPoint& c, const SGPoint& p)
{
    // Holds for a counter-clockwise triangle, where an inside point lies left of each edge.
    return Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f && Cross(a, b, p) >= 0.0f;
}

bool Triangulator::CanClipEar(const std::vector<SGPoint>& outline, const std::vector<int>& indices, int u, int v, int w)
{
    const SGPoint& a = outline[indices[u]];
    const SGPoint& b = outline[indices[v]];
    const SGPoint& c = outline[indices[w]];
    // Turns down reflex corners and those that are practically straight.
    if (Cross(a, b, c) < 1e-10f)
        return false;
    for (int p = 0; p < static_cast<int>(indices.size()); ++p)
    {
        if (p != u && p != v && p != w && PointInTriangle(a, b, c, outline[indices[p]]))
            return false;
    }
    return true;
}

bool Triangulator::TriangulatePolygon(const std::vector<SGPoint>& outline, std::vector<SGPoint>& out) const
{
    const int n = static_cast<int>(outline.size());
    if (n < 3)
        return false;
    std::vector<int> indices(n);
    const bool bCounterClockwise = PolygonArea(outline) > 0.0f;
    for (int i = 0; i < n; ++i)
        indices[i] = bCounterClockwise ? i : n - 1 - i;
    // Two attempts per remaining corner, renewed after each cut, so a list without an ear ends the
    // loop.
    int nBudget = 2 * n;
    int v = n - 1;
    while (indices.size() > 2)
    {
        const int nRemaining = static_cast<int>(indices.size());
        if (nBudget-- <= 0)
            return false;
        // Wraps round the list: with four corners and v = 3, the three are 3, 0 and 1.
        int u = v >= nRemaining ? 0 : v;
        v = u + 1 >= nRemaining ? 0 : u + 1;
        int w = v + 1 >= nRemaining ? 0 : v + 1;
        if (CanClipEar(outline, indices, u, v, w))
        {
            out.push_back(outline[indices[u]]);
            out.push_back(outline[indices[v]]);
            out.push_back(outline[indices[w]]);
            indices.erase(indices.begin() + v);
            nBudget = 2 * static_cast<int>(indices.size());
        }
    }
    return true;
}
