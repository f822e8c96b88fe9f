/*
 * Implements the point, size and rectangle values and reads them from property-list text. Copies
 * and assignments move only the numbers, so each object keeps its own id and reference count.
 * Every rectangle value set through a constructor, assignment or setRect passes the size assertion
 * in setRect. The text readers share SplitPointText, which SGRectFromString runs once for the
 * origin and once for the size, and they fall back to zero values instead of failing.
 */
#include "sg2d/cocoa/SGGeometry.h"

#include "sg2d/sgMacros.h"

#include <cstdlib>
#include <string>

namespace sg2d
{
SGPoint::SGPoint() : x(0), y(0)
{
}

SGPoint::SGPoint(float fx, float fy) : x(fx), y(fy)
{
}

SGPoint::SGPoint(const SGPoint& other) : SGObject(other), x(other.x), y(other.y)
{
}

SGPoint& SGPoint::operator=(const SGPoint& other)
{
    setPoint(other.x, other.y);
    return *this;
}

void SGPoint::setPoint(float fx, float fy)
{
    x = fx;
    y = fy;
}

SGObject* SGPoint::copyWithZone(SGZone*)
{
    return new SGPoint(x, y);
}

bool SGPoint::equals(const SGPoint& target) const
{
    // Exact float comparison without tolerance; a not-a-number coordinate makes a point unequal
    // even to itself.
    return x == target.x && y == target.y;
}

SGSize::SGSize() : width(0), height(0)
{
}

SGSize::SGSize(float fWidth, float fHeight) : width(fWidth), height(fHeight)
{
}

SGSize::SGSize(const SGSize& other) : SGObject(other), width(other.width), height(other.height)
{
}

SGSize& SGSize::operator=(const SGSize& other)
{
    setSize(other.width, other.height);
    return *this;
}

void SGSize::setSize(float fWidth, float fHeight)
{
    width = fWidth;
    height = fHeight;
}

SGObject* SGSize::copyWithZone(SGZone*)
{
    return new SGSize(width, height);
}

bool SGSize::equals(const SGSize& target) const
{
    return width == target.width && height == target.height;
}

SGRect::SGRect()
{
    setRect(0.0f, 0.0f, 0.0f, 0.0f);
}

SGRect::SGRect(float x, float y, float width, float height)
{
    setRect(x, y, width, height);
}

SGRect::SGRect(const SGRect& other) : SGObject(other)
{
    setRect(other.origin.x, other.origin.y, other.size.width, other.size.height);
}

SGRect& SGRect::operator=(const SGRect& other)
{
    setRect(other.origin.x, other.origin.y, other.size.width, other.size.height);
    return *this;
}

void SGRect::setRect(float x, float y, float width, float height)
{
    // Not-a-number sizes fail here as well, because every ordered comparison with them is false.
    SGAssert(width >= 0.0f && height >= 0.0f);
    origin.x = x;
    origin.y = y;
    size.width = width;
    size.height = height;
}

SGObject* SGRect::copyWithZone(SGZone*)
{
    return new SGRect(origin.x, origin.y, size.width, size.height);
}

bool SGRect::equals(const SGRect& rect) const
{
    return origin.equals(rect.origin) && size.equals(rect.size);
}

float SGRect::getMinX() const
{
    return origin.x;
}

float SGRect::getMaxX() const
{
    return origin.x + size.width;
}

float SGRect::getMinY() const
{
    return origin.y;
}

float SGRect::getMaxY() const
{
    return origin.y + size.height;
}

bool SGRect::containsPoint(const SGPoint& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool SGRect::intersectsRect(const SGRect& rect) const
{
    // The rectangles are apart only if one ends strictly before the other starts on some axis.
    // Spans 0 to 10 and 10 to 20 share the edge 10, and 10 < 10 is false, so they intersect.
    return !(getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX() || getMaxY() < rect.getMinY() ||
             rect.getMaxY() < getMinY());
}

namespace
{
// The point form: "{a,b}" with the first "{" before the first "}", nothing braced inside, exactly two
// non-empty parts. Fills the two parts' C floating-point conversions.
bool SplitPointText(const std::string& strContent, float& fFirst, float& fSecond)
{
    // Text outside the braces is ignored. For "{10,20}" the braces stand at 0 and 6, the inner
    // text is "10,20" and its comma is at 2.
    size_t nOpen = strContent.find('{');
    size_t nClose = strContent.find('}');
    if (strContent.empty() || nOpen == std::string::npos || nClose == std::string::npos || nOpen > nClose)
        return false;
    std::string strInner = strContent.substr(nOpen + 1, nClose - nOpen - 1);
    // Refuses "{{1,2}", whose inner text "{1,2" still holds a brace.
    if (strInner.empty() || strInner.find_first_of("{}") != std::string::npos)
        return false;
    size_t nComma = strInner.find(',');
    if (nComma == std::string::npos || strInner.find(',', nComma + 1) != std::string::npos)
        return false;
    std::string strFirst = strInner.substr(0, nComma);
    std::string strSecond = strInner.substr(nComma + 1);
    if (strFirst.empty() || strSecond.empty())
        return false;
    // atof reads a leading number and gives 0 when there is none, so "{5px,a}" yields 5 and 0.
    // Both outputs stay untouched until all checks have passed.
    fFirst = static_cast<float>(std::atof(strFirst.c_str()));
    fSecond = static_cast<float>(std::atof(strSecond.c_str()));
    return true;
}
} // namespace

SGPoint SGPointFromString(const char* szContent)
{
    float x = 0.0f;
    float y = 0.0f;
    if (szContent == nullptr || !SplitPointText(szContent, x, y))
        return SGPoint(0.0f, 0.0f);
    return SGPoint(x, y);
}

SGSize SGSizeFromString(const char* szContent)
{
    float width = 0.0f;
    float height = 0.0f;
    if (szContent == nullptr || !SplitPointText(szContent, width, height))
        return SGSize(0.0f, 0.0f);
    return SGSize(width, height);
}

SGRect SGRectFromString(const char* szContent)
{
    if (szContent == nullptr)
        return SGRect();
    std::string strContent = szContent;
    size_t nOpen = strContent.find('{');
    size_t nClose = strContent.find('}');
    // Moves on to the third closing brace, which ends the outer pair. The npos test matters: npos
    // + 1 wraps to 0 and would restart the search from the beginning.
    for (int i = 0; i < 2 && nClose != std::string::npos; ++i)
        nClose = strContent.find('}', nClose + 1);
    if (nOpen == std::string::npos || nClose == std::string::npos || nClose < nOpen)
        return SGRect();

    // For "{{1,2},{3,4}}" the third closing brace is at 12, so the inner text is "{1,2},{3,4}".
    // Its first closing brace is at 4 and the comma after it at 5, which splits it into "{1,2}"
    // and "{3,4}".
    std::string strInner = strContent.substr(nOpen + 1, nClose - nOpen - 1);
    size_t nPointEnd = strInner.find('}');
    size_t nComma = nPointEnd == std::string::npos ? std::string::npos : strInner.find(',', nPointEnd);
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    if (nComma == std::string::npos || !SplitPointText(strInner.substr(0, nComma), x, y) ||
        !SplitPointText(strInner.substr(nComma + 1), width, height))
        return SGRect();
    // Tested before the SGRect is built, so bad text is logged here and does not reach the
    // assertion in setRect. The negated form also catches not-a-number.
    if (!(width >= 0.0f && height >= 0.0f))
    {
        SGLog("SGRectFromString(): negative or undefined size: %s", szContent);
        return SGRect();
    }
    return SGRect(x, y, width, height);
}
} // namespace sg2d
