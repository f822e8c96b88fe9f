/*
 * Performs its whole effect in one step: step calls update(1), and isDone is true from the start,
 * so the action manager removes it after that step.
 */
#include "sg2d/actions/SGActionInstant.h"

#include "sg2d/cocoa/SGZone.h"

namespace sg2d
{
SGActionInstant::SGActionInstant()
{
    m_fDuration = 0.0f;
}

SGObject* SGActionInstant::copyWithZone(SGZone* pZone)
{
    return sgBeginCopy<SGActionInstant, SGFiniteTimeAction>(this, pZone);
}

bool SGActionInstant::isDone()
{
    return true;
}

void SGActionInstant::step(float)
{
    update(1);
}

void SGActionInstant::update(float)
{
}

SGFiniteTimeAction* SGActionInstant::reverse()
{
    return static_cast<SGFiniteTimeAction*>(copy()->autorelease());
}
} // namespace sg2d
