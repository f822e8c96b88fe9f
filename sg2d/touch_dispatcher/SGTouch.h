#pragma once

#include "sg2d/cocoa/SGGeometry.h"
#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
// One finger on the GL view: its slot (0-4, stable for the touch's life) and its current and previous positions
// in design points, origin at the top left as the platform reports them.
class SGTouch : public SGObject
{
public:
    SGTouch() : m_nId(0) {}

    // The current point in view coordinates.
    SGPoint getLocationInView() const { return m_point; }
    SGPoint getPreviousLocationInView() const { return m_prevPoint; }
    // The current point in the engine's bottom-left GL coordinates.
    SGPoint getLocation() const;
    SGPoint getPreviousLocation() const;
    // The last move in GL coordinates.
    SGPoint getDelta() const;

    // The previous point takes the old current point; the new one becomes current.
    void setTouchInfo(int nId, float x, float y)
    {
        m_nId = nId;
        m_prevPoint = m_point;
        m_point = SGPoint(x, y);
    }
    int getID() const { return m_nId; }

private:
    int m_nId;
    SGPoint m_point;
    SGPoint m_prevPoint;
};
} // namespace sg2d
