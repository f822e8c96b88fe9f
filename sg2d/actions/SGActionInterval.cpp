/*
 * Turns frame deltas into a clamped fraction of the duration and hands it to update. Initialising
 * or starting the action rewinds the clock.
 */
#include "sg2d/actions/SGActionInterval.h"

#include "sg2d/cocoa/SGZone.h"
#include "sg2d/sgMacros.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace sg2d
{
SGActionInterval::SGActionInterval() : m_elapsed(0.0f), m_bFirstTick(true)
{
}

SGActionInterval* SGActionInterval::create(float d)
{
    SGActionInterval* pAction = new SGActionInterval();
    pAction->initWithDuration(d);
    pAction->autorelease();
    return pAction;
}

bool SGActionInterval::initWithDuration(float d)
{
    // With a duration of 0, isDone would hold after the first step, which only sends update(0),
    // and update(1) would never come.
    m_fDuration = d == 0.0f ? FLT_EPSILON : d;
    m_elapsed = 0.0f;
    m_bFirstTick = true;
    return true;
}

SGObject* SGActionInterval::copyWithZone(SGZone* pZone)
{
    SGActionInterval* pCopy = sgBeginCopy<SGActionInterval, SGFiniteTimeAction>(this, pZone);
    pCopy->initWithDuration(m_fDuration);
    return pCopy;
}

bool SGActionInterval::isDone()
{
    return m_elapsed >= m_fDuration;
}

void SGActionInterval::step(float dt)
{
    // For a duration of 2 and frames of 0.5, the steps send 0, 0.25, 0.5, 0.75 and 1.
    if (m_bFirstTick)
    {
        m_bFirstTick = false;
        m_elapsed = 0.0f;
    }
    else
    {
        m_elapsed += dt;
    }
    float t = m_elapsed / std::max(m_fDuration, FLT_EPSILON);
    if (t >= 1.0f || std::isnan(t))
        t = 1.0f;
    else if (t <= 0.0f)
        t = 0.0f;
    update(t);
}

void SGActionInterval::startWithTarget(SGNode* pTarget)
{
    SGFiniteTimeAction::startWithTarget(pTarget);
    m_elapsed = 0.0f;
    m_bFirstTick = true;
}

SGActionInterval* SGActionInterval::reverse()
{
    SGAssert(false);
    return nullptr;
}

uint8_t SGActionInterval::byteOf(float v)
{
    // Outside the range of a 32-bit integer (or not a number) the conversion is undefined: read it as 0.
    if (!(v > -2147483648.0f && v < 2147483648.0f))
        return 0;
    // Going through a 32-bit integer makes the wrap well defined: 300.7 becomes 300, then 44; -1.5
    // becomes -1, then 255.
    return static_cast<uint8_t>(static_cast<int32_t>(v));
}
} // namespace sg2d
