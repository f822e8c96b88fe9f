/*
 * Runs an inner action several times within one interval. The interval spans the cycles, and
 * m_fNextDt marks the fraction of it at which the current cycle ends. Once update passes that mark
 * it finishes and restarts the inner action, while m_uTotal counts the finished cycles.
 * startWithTarget has to come before update, since it sets the count and the first mark.
 */
#include "sg2d/actions/SGRepeat.h"

#include "sg2d/actions/SGActionInstant.h"
#include "sg2d/cocoa/SGZone.h"
#include "sg2d/sgMacros.h"

#include <cmath>

namespace sg2d
{
SGRepeat::SGRepeat() : m_uTimes(0), m_uTotal(0), m_fNextDt(0.0f), m_bActionInstant(false), m_pInnerAction(nullptr)
{
}

SGRepeat::~SGRepeat()
{
    SG_SAFE_RELEASE(m_pInnerAction);
}

SGRepeat* SGRepeat::create(SGFiniteTimeAction* pAction, unsigned int times)
{
    SGRepeat* pRepeat = new SGRepeat();
    pRepeat->initWithAction(pAction, times);
    pRepeat->autorelease();
    return pRepeat;
}

bool SGRepeat::initWithAction(SGFiniteTimeAction* pAction, unsigned int times)
{
    initWithDuration(pAction->getDuration() * times);
    m_uTimes = times;
    sgAssignRetained(m_pInnerAction, pAction);
    m_bActionInstant = dynamic_cast<SGActionInstant*>(pAction) != nullptr;
    // An instant action is performed once less than asked; a count of 0 stays 0 rather than wrapping round
    // to four thousand million performances in one frame.
    if (m_bActionInstant && m_uTimes > 0)
        m_uTimes -= 1;
    m_uTotal = 0;
    return true;
}

SGObject* SGRepeat::copyWithZone(SGZone* pZone)
{
    SGRepeat* pCopy = sgBeginCopy<SGRepeat, SGActionInterval>(this, pZone);
    pCopy->initWithAction(static_cast<SGFiniteTimeAction*>(m_pInnerAction->copy()->autorelease()), m_uTimes);
    return pCopy;
}

void SGRepeat::startWithTarget(SGNode* pTarget)
{
    m_uTotal = 0;
    // With 4 cycles the first mark is 0.25.
    m_fNextDt = m_pInnerAction->getDuration() / m_fDuration;
    SGActionInterval::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void SGRepeat::stop()
{
    m_pInnerAction->stop();
    SGActionInterval::stop();
}

void SGRepeat::update(float dt)
{
    if (dt < m_fNextDt)
    {
        // Scales the overall fraction to the cycle: with 4 times, 0.2 gives 0.8.
        m_pInnerAction->update(std::fmod(dt * m_uTimes, 1.0f));
        return;
    }
    // A long frame can pass several marks: with 4 times, a jump to 0.8 finishes three cycles and
    // moves the mark to 1.0.
    while (dt > m_fNextDt && m_uTotal < m_uTimes)
    {
        m_pInnerAction->update(1.0f);
        m_uTotal++;
        m_pInnerAction->stop();
        // Starting again lets a relative action such as SGMoveBy take its new start from where the
        // last cycle left the target.
        m_pInnerAction->startWithTarget(m_pTarget);
        m_fNextDt += m_pInnerAction->getDuration() / m_fDuration;
    }
    // The last cycle ends exactly on time.
    if (dt >= 1.0f && m_uTotal < m_uTimes)
        m_uTotal++;
    // An instant action has no duration to set back or to update.
    if (m_bActionInstant)
        return;
    if (m_uTotal == m_uTimes)
    {
        m_pInnerAction->update(1.0f);
        m_pInnerAction->stop();
    }
    else
    {
        m_pInnerAction->update(dt - (m_fNextDt - m_pInnerAction->getDuration() / m_fDuration));
    }
}

bool SGRepeat::isDone()
{
    // Goes by finished cycles, not by elapsed time.
    return m_uTotal == m_uTimes;
}

SGActionInterval* SGRepeat::reverse()
{
    return create(m_pInnerAction->reverse(), m_uTimes);
}
} // namespace sg2d
