/*
 * Runs an interval action inside another one. The wrapper keeps the clock through the inherited
 * step and isDone, and calls the inner action's update directly, so the inner action's own elapsed
 * time never advances. Start and stop are passed on to both.
 */
#include "sg2d/actions/SGActionEase.h"

#include "sg2d/cocoa/SGZone.h"
#include "sg2d/sgMacros.h"

namespace sg2d
{
SGActionEase::SGActionEase() : m_pOther(nullptr)
{
}

SGActionEase::~SGActionEase()
{
    SG_SAFE_RELEASE(m_pOther);
}

SGActionEase* SGActionEase::create(SGActionInterval* pAction)
{
    SGActionEase* pEase = new SGActionEase();
    pEase->initWithAction(pAction);
    pEase->autorelease();
    return pEase;
}

bool SGActionEase::initWithAction(SGActionInterval* pAction)
{
    SGAssert(pAction != NULL);
    initWithDuration(pAction->getDuration());
    sgAssignRetained(m_pOther, pAction);
    return true;
}

SGActionInterval* SGActionEase::copyInner() const
{
    return static_cast<SGActionInterval*>(m_pOther->copy()->autorelease());
}

void SGActionEase::copyParametersTo(SGActionEase* pCopy) const
{
    // The copy gets its own inner action, because a shared one would have its target overwritten
    // by whichever ease started last.
    pCopy->initWithAction(copyInner());
}

SGObject* SGActionEase::copyWithZone(SGZone* pZone)
{
    SGActionEase* pCopy = sgBeginCopy<SGActionEase, SGActionInterval>(this, pZone);
    copyParametersTo(pCopy);
    return pCopy;
}

void SGActionEase::startWithTarget(SGNode* pTarget)
{
    // The base call comes first because it sets m_pTarget, which the next line reads.
    SGActionInterval::startWithTarget(pTarget);
    m_pOther->startWithTarget(m_pTarget);
}

void SGActionEase::stop()
{
    m_pOther->stop();
    SGActionInterval::stop();
}

void SGActionEase::update(float time)
{
    m_pOther->update(time);
}

SGActionInterval* SGActionEase::reverse()
{
    return create(m_pOther->reverse());
}
} // namespace sg2d
