/*
 * Drives a progress timer linearly between two percentages fixed at creation; the value shown
 * before the start plays no part.
 */
#include "sg2d/actions/SGProgressFromTo.h"

#include "sg2d/cocoa/SGZone.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"

namespace sg2d
{
SGProgressFromTo::SGProgressFromTo() : m_fTo(0), m_fFrom(0)
{
}

SGProgressFromTo* SGProgressFromTo::create(float duration, float fFromPercentage, float fToPercentage)
{
    SGProgressFromTo* pAction = new SGProgressFromTo();
    pAction->initWithDuration(duration, fFromPercentage, fToPercentage);
    pAction->autorelease();
    return pAction;
}

bool SGProgressFromTo::initWithDuration(float duration, float fFromPercentage, float fToPercentage)
{
    SGActionInterval::initWithDuration(duration);
    m_fFrom = fFromPercentage;
    m_fTo = fToPercentage;
    return true;
}

SGObject* SGProgressFromTo::copyWithZone(SGZone* pZone)
{
    SGProgressFromTo* pCopy = sgBeginCopy<SGProgressFromTo, SGActionInterval>(this, pZone);
    pCopy->initWithDuration(m_fDuration, m_fFrom, m_fTo);
    return pCopy;
}

SGActionInterval* SGProgressFromTo::reverse()
{
    // Same duration with the two ends swapped: 20 to 80 becomes 80 to 20.
    return create(m_fDuration, m_fTo, m_fFrom);
}

void SGProgressFromTo::update(float time)
{
    // The cast is unchecked, so the target must be an SGProgressTimer and must be set. From 20 to
    // 80, a time of 0.5 gives 50.
    static_cast<SGProgressTimer*>(m_pTarget)->setPercentage(m_fFrom + (m_fTo - m_fFrom) * time);
}
} // namespace sg2d
