/*
 * Runs another action from its end to its beginning by passing it the mirrored time over the same
 * duration. That action is retained here, and started and stopped together with this one.
 */
#include "sg2d/actions/SGReverseTime.h"

#include "sg2d/cocoa/SGZone.h"
#include "sg2d/sgMacros.h"

namespace sg2d
{
SGReverseTime::SGReverseTime() : m_pOther(nullptr)
{
}

SGReverseTime::~SGReverseTime()
{
    SG_SAFE_RELEASE(m_pOther);
}

SGReverseTime* SGReverseTime::create(SGFiniteTimeAction* pAction)
{
    SGReverseTime* pReverse = new SGReverseTime();
    pReverse->initWithAction(pAction);
    pReverse->autorelease();
    return pReverse;
}

bool SGReverseTime::initWithAction(SGFiniteTimeAction* pAction)
{
    SGAssert(pAction != NULL);
    // Wrapping the action already held is ruled out.
    SGAssert(pAction != m_pOther);
    initWithDuration(pAction->getDuration());
    sgAssignRetained(m_pOther, pAction);
    return true;
}

SGObject* SGReverseTime::copyWithZone(SGZone* pZone)
{
    SGReverseTime* pCopy = sgBeginCopy<SGReverseTime, SGActionInterval>(this, pZone);
    pCopy->initWithAction(static_cast<SGFiniteTimeAction*>(m_pOther->copy()->autorelease()));
    return pCopy;
}

void SGReverseTime::startWithTarget(SGNode* pTarget)
{
    SGActionInterval::startWithTarget(pTarget);
    m_pOther->startWithTarget(pTarget);
}

void SGReverseTime::stop()
{
    m_pOther->stop();
    SGActionInterval::stop();
}

// A time of 0.25 reaches the inner action as 0.75, so its end state is applied first.
void SGReverseTime::update(float time)
{
    if (m_pOther)
        m_pOther->update(1 - time);
}

// Returns a copy, so that running it does not disturb the progress of m_pOther.
SGActionInterval* SGReverseTime::reverse()
{
    // Played the other way, the reversed action is simply itself again (an interval action here).
    SGActionInterval* pCopy = dynamic_cast<SGActionInterval*>(m_pOther->copy()->autorelease());
    SGAssert(pCopy != NULL);
    return pCopy;
}
} // namespace sg2d
