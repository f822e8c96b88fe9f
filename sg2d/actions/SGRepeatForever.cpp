/*
 * Restarts an interval action whenever it is done. The inner action is driven through its own step
 * and keeps the elapsed time, so the duration of this class plays no part in the timing.
 */
#include "sg2d/actions/SGRepeatForever.h"

#include "sg2d/cocoa/SGZone.h"
#include "sg2d/sgMacros.h"

namespace sg2d
{
SGRepeatForever::SGRepeatForever() : m_pInnerAction(nullptr)
{
}

SGRepeatForever::~SGRepeatForever()
{
    SG_SAFE_RELEASE(m_pInnerAction);
}

SGRepeatForever* SGRepeatForever::create(SGActionInterval* pAction)
{
    SGRepeatForever* pRepeat = new SGRepeatForever();
    pRepeat->initWithAction(pAction);
    pRepeat->autorelease();
    return pRepeat;
}

bool SGRepeatForever::initWithAction(SGActionInterval* pAction)
{
    SGAssert(pAction != NULL);
    sgAssignRetained(m_pInnerAction, pAction);
    return true;
}

SGObject* SGRepeatForever::copyWithZone(SGZone* pZone)
{
    SGRepeatForever* pCopy = sgBeginCopy<SGRepeatForever, SGActionInterval>(this, pZone);
    // The inner action is copied too, so that the two repeats do not share its progress. The
    // reference from copy is autoreleased, as the new repeat retains its own.
    pCopy->initWithAction(static_cast<SGActionInterval*>(m_pInnerAction->copy()->autorelease()));
    return pCopy;
}

void SGRepeatForever::startWithTarget(SGNode* pTarget)
{
    SGActionInterval::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void SGRepeatForever::step(float dt)
{
    m_pInnerAction->step(dt);
    if (m_pInnerAction->isDone())
    {
        // A cycle of 2 seconds that has reached 2.1 hands 0.1 to the next one, so the overshoot of
        // each cycle does not add up as drift.
        float diff = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
        m_pInnerAction->startWithTarget(m_pTarget);
        // The first step after a start only consumes the first tick.
        m_pInnerAction->step(0.0f);
        m_pInnerAction->step(diff);
    }
}

bool SGRepeatForever::isDone()
{
    // Ends only when stopped from outside.
    return false;
}

SGActionInterval* SGRepeatForever::reverse()
{
    return create(m_pInnerAction->reverse());
}
} // namespace sg2d
