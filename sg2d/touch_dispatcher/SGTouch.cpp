/*
 * Converts the stored view points through the director on each call; nothing converted is kept.
 */
#include "sg2d/touch_dispatcher/SGTouch.h"

#include "sg2d/SGDirector.h"

namespace sg2d
{
SGPoint SGTouch::getLocation() const
{
    return SGDirector::sharedDirector()->convertToGL(m_point);
}

SGPoint SGTouch::getPreviousLocation() const
{
    return SGDirector::sharedDirector()->convertToGL(m_prevPoint);
}

SGPoint SGTouch::getDelta() const
{
    // Converting before subtracting gives y its GL sign: a finger moving up yields a positive y.
    const SGPoint now = getLocation();
    const SGPoint before = getPreviousLocation();
    return SGPoint(now.x - before.x, now.y - before.y);
}
} // namespace sg2d
