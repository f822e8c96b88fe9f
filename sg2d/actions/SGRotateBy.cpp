/*
 * Turns a node by a fixed angle added to the rotation it has when the action starts, without
 * wrapping either value into one turn.
 */
#include "sg2d/actions/SGRotateBy.h"

#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGZone.h"

namespace sg2d
{
SGRotateBy::SGRotateBy() : m_fAngle(0.0f), m_fStartAngle(0.0f)
{
}

SGRotateBy* SGRotateBy::create(float fDuration, float fDeltaAngle)
{
    SGRotateBy* pAction = new SGRotateBy();
    pAction->initWithDuration(fDuration, fDeltaAngle);
    pAction->autorelease();
    return pAction;
}

bool SGRotateBy::initWithDuration(float fDuration, float fDeltaAngle)
{
    SGActionInterval::initWithDuration(fDuration);
    m_fAngle = fDeltaAngle;
    return true;
}

SGObject* SGRotateBy::copyWithZone(SGZone* pZone)
{
    SGRotateBy* pCopy = sgBeginCopy<SGRotateBy, SGActionInterval>(this, pZone);
    pCopy->initWithDuration(m_fDuration, m_fAngle);
    return pCopy;
}

void SGRotateBy::startWithTarget(SGNode* pTarget)
{
    SGActionInterval::startWithTarget(pTarget);
    m_fStartAngle = pTarget->getRotation();
}

// From 30 with an angle of 90, a time of 0.5 gives 75; an angle of 720 makes two full turns.
void SGRotateBy::update(float time)
{
    if (m_pTarget)
        m_pTarget->setRotation(m_fStartAngle + m_fAngle * time);
}

SGActionInterval* SGRotateBy::reverse()
{
    // The opposite angle, applied from the rotation found when the reverse starts.
    return create(m_fDuration, -m_fAngle);
}
} // namespace sg2d
