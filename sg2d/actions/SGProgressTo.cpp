/*
 * Drives a progress timer from the percentage it shows at the start to the one given at creation.
 */
#include "sg2d/actions/SGProgressTo.h"

#include "sg2d/cocoa/SGZone.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"

namespace sg2d
{
SGProgressTo::SGProgressTo() : m_fTo(0), m_fFrom(0)
{
}

SGProgressTo* SGProgressTo::create(float duration, float fPercent)
{
    SGProgressTo* pAction = new SGProgressTo();
    pAction->initWithDuration(duration, fPercent);
    pAction->autorelease();
    return pAction;
}

bool SGProgressTo::initWithDuration(float duration, float fPercent)
{
    SGActionInterval::initWithDuration(duration);
    m_fTo = fPercent;
    return true;
}

SGObject* SGProgressTo::copyWithZone(SGZone* pZone)
{
    SGProgressTo* pCopy = sgBeginCopy<SGProgressTo, SGActionInterval>(this, pZone);
    pCopy->initWithDuration(m_fDuration, m_fTo);
    return pCopy;
}

void SGProgressTo::startWithTarget(SGNode* pTarget)
{
    SGActionInterval::startWithTarget(pTarget);
    m_fFrom = static_cast<SGProgressTimer*>(pTarget)->getPercentage();
    // Only an exact 100 counts as full: with a goal of 60 it then fills from 0 to 60 instead of
    // running down from 100.
    if (m_fFrom == 100)
        m_fFrom = 0;
}

void SGProgressTo::update(float time)
{
    // From 40 to 100, a time of 0.5 gives 70; the target must be an SGProgressTimer, as the cast
    // is unchecked.
    static_cast<SGProgressTimer*>(m_pTarget)->setPercentage(m_fFrom + (m_fTo - m_fFrom) * time);
}
} // namespace sg2d
