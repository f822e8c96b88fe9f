/*
 * Changes a node's x and y scale linearly to given values, taking the starting scale when the
 * action begins. The axes are kept apart, so that each reaches its own goal at the same moment.
 */
#include "sg2d/actions/SGScaleTo.h"

#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGZone.h"

namespace sg2d
{
SGScaleTo::SGScaleTo()
    : m_fStartScaleX(0.0f), m_fStartScaleY(0.0f), m_fEndScaleX(0.0f), m_fEndScaleY(0.0f), m_fDeltaX(0.0f),
      m_fDeltaY(0.0f)
{
}

SGScaleTo* SGScaleTo::create(float duration, float s)
{
    return create(duration, s, s);
}

SGScaleTo* SGScaleTo::create(float duration, float sx, float sy)
{
    SGScaleTo* pAction = new SGScaleTo();
    pAction->initWithDuration(duration, sx, sy);
    pAction->autorelease();
    return pAction;
}

SGScaleTo* SGScaleTo::createXY(float duration, float sx, float sy)
{
    return create(duration, sx, sy);
}

bool SGScaleTo::initWithDuration(float duration, float sx, float sy)
{
    SGActionInterval::initWithDuration(duration);
    m_fEndScaleX = sx;
    m_fEndScaleY = sy;
    return true;
}

SGObject* SGScaleTo::copyWithZone(SGZone* pZone)
{
    SGScaleTo* pCopy = sgBeginCopy<SGScaleTo, SGActionInterval>(this, pZone);
    // Only the duration and goal are handed over; the start and the deltas depend on the target.
    pCopy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    return pCopy;
}

void SGScaleTo::startWithTarget(SGNode* pTarget)
{
    SGActionInterval::startWithTarget(pTarget);
    m_fStartScaleX = pTarget->getScaleX();
    m_fStartScaleY = pTarget->getScaleY();
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

// From 1 to 3, a time of 0.5 gives 2; a goal of the opposite sign passes through 0 on the way.
void SGScaleTo::update(float time)
{
    if (m_pTarget == nullptr)
        return;
    m_pTarget->setScaleX(m_fStartScaleX + m_fDeltaX * time);
    m_pTarget->setScaleY(m_fStartScaleY + m_fDeltaY * time);
}
} // namespace sg2d
