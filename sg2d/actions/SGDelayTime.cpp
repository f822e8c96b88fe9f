/*
 * Lets time pass without touching the target; the duration kept by the base class is the whole
 * effect.
 */
#include "sg2d/actions/SGDelayTime.h"

#include "sg2d/cocoa/SGZone.h"

namespace sg2d
{
SGDelayTime* SGDelayTime::create(float d)
{
    SGDelayTime* pAction = new SGDelayTime();
    pAction->initWithDuration(d);
    pAction->autorelease();
    return pAction;
}

SGObject* SGDelayTime::copyWithZone(SGZone* pZone)
{
    SGDelayTime* pCopy = sgBeginCopy<SGDelayTime, SGActionInterval>(this, pZone);
    pCopy->initWithDuration(m_fDuration);
    return pCopy;
}

void SGDelayTime::update(float)
{
}

SGActionInterval* SGDelayTime::reverse()
{
    // Waiting has no direction, so the opposite is another delay of equal length.
    return create(m_fDuration);
}
} // namespace sg2d
