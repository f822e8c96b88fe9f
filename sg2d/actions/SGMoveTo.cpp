/*
 * Moves a node in a straight line by writing start plus delta times the elapsed fraction, with
 * both worked out when the action starts.
 */
#include "sg2d/actions/SGMoveTo.h"

#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGZone.h"

namespace sg2d
{
SGMoveTo* SGMoveTo::create(float duration, const SGPoint& position)
{
    SGMoveTo* pAction = new SGMoveTo();
    pAction->initWithDuration(duration, position);
    pAction->autorelease();
    return pAction;
}

bool SGMoveTo::initWithDuration(float duration, const SGPoint& position)
{
    SGActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

SGObject* SGMoveTo::copyWithZone(SGZone* pZone)
{
    SGMoveTo* pCopy = sgBeginCopy<SGMoveTo, SGActionInterval>(this, pZone);
    // Start and delta are left out: the copy works them out when it starts.
    pCopy->SGMoveTo::initWithDuration(m_fDuration, m_endPosition);
    return pCopy;
}

void SGMoveTo::startWithTarget(SGNode* pTarget)
{
    SGActionInterval::startWithTarget(pTarget);
    m_startPosition = pTarget->getPosition();
    m_delta.setPoint(m_endPosition.x - m_startPosition.x, m_endPosition.y - m_startPosition.y);
}

// Positions are absolute: from x 10 to 50, a time of 0.25 gives 20, and a position set by other
// code meanwhile is overwritten.
void SGMoveTo::update(float time)
{
    if (m_pTarget)
        m_pTarget->setPosition(m_startPosition.x + m_delta.x * time, m_startPosition.y + m_delta.y * time);
}
} // namespace sg2d
