#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
// Geometry values. They are engine objects (each construction takes an object id) passed by value;
// assignment copies the values only.
class SGPoint : public SGObject
{
public:
    SGPoint();
    SGPoint(float x, float y);
    SGPoint(const SGPoint& other);
    SGPoint& operator=(const SGPoint& other);

    void setPoint(float x, float y);
    SGObject* copyWithZone(SGZone* pZone) override;
    bool equals(const SGPoint& target) const;

    float x;
    float y;
};

class SGSize : public SGObject
{
public:
    SGSize();
    SGSize(float width, float height);
    SGSize(const SGSize& other);
    SGSize& operator=(const SGSize& other);

    void setSize(float width, float height);
    SGObject* copyWithZone(SGZone* pZone) override;
    bool equals(const SGSize& target) const;

    float width;
    float height;
};

// An upright rectangle; its width and height are never negative (every way of setting them asserts it).
class SGRect : public SGObject
{
public:
    SGRect();
    SGRect(float x, float y, float width, float height);
    SGRect(const SGRect& other);
    SGRect& operator=(const SGRect& other);

    void setRect(float x, float y, float width, float height);
    SGObject* copyWithZone(SGZone* pZone) override;
    bool equals(const SGRect& rect) const;

    float getMinX() const;
    float getMaxX() const;
    float getMinY() const;
    float getMaxY() const;
    // Edges included.
    bool containsPoint(const SGPoint& point) const;
    // Rectangles that merely touch intersect.
    bool intersectsRect(const SGRect& rect) const;

    SGPoint origin;
    SGSize size;
};

inline const SGPoint SGPointZero;
inline const SGSize SGSizeZero;
inline const SGRect SGRectZero;

// The property-list text forms {x,y}, {w,h} and {{x,y},{w,h}}. Text that does not parse gives the zero value;
// a rectangle text with a negative or not-a-number size is refused with a log line and gives the zero rectangle.
SGPoint SGPointFromString(const char* szContent);
SGSize SGSizeFromString(const char* szContent);
SGRect SGRectFromString(const char* szContent);
} // namespace sg2d
