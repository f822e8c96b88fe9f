/*
 * Reuses the move-to update for a relative move: the delta is fixed at creation and the start
 * position is read when the action starts.
 */
#include "sg2d/actions/SGMoveBy.h"

#include "sg2d/cocoa/SGZone.h"

namespace sg2d
{
SGMoveBy* SGMoveBy::create(float duration, const SGPoint& deltaPosition)
{
    SGMoveBy* pAction = new SGMoveBy();
    pAction->initWithDuration(duration, deltaPosition);
    pAction->autorelease();
    return pAction;
}

bool SGMoveBy::initWithDuration(float duration, const SGPoint& deltaPosition)
{
    // The inherited end position is not set here, as the delta made from it at start is discarded.
    SGActionInterval::initWithDuration(duration);
    m_delta = deltaPosition;
    return true;
}

SGObject* SGMoveBy::copyWithZone(SGZone* pZone)
{
    SGMoveBy* pCopy = sgBeginCopy<SGMoveBy, SGMoveTo>(this, pZone);
    pCopy->initWithDuration(m_fDuration, m_delta);
    return pCopy;
}

void SGMoveBy::startWithTarget(SGNode* pTarget)
{
    // The move-to start overwrites the delta with end - start: keep ours.
    SGPoint delta = m_delta;
    SGMoveTo::startWithTarget(pTarget);
    m_delta = delta;
}

SGActionInterval* SGMoveBy::reverse()
{
    // A delta of (30, -10) comes back as (-30, 10).
    return create(m_fDuration, SGPoint(-m_delta.x, -m_delta.y));
}
} // namespace sg2d
