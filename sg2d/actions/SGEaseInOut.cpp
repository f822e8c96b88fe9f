/*
 * Applies the power curve to each half of the time, mirrored about the midpoint.
 */
#include "sg2d/actions/SGEaseInOut.h"

#include <cmath>

namespace sg2d
{
void SGEaseInOut::update(float time)
{
    time *= 2;
    // With rate 2, time 0.25 gives 0.125 and 0.75 gives 0.875.
    if (time < 1)
        m_pOther->update(0.5f * powf(time, m_fRate));
    else
        m_pOther->update(1.0f - 0.5f * powf(2 - time, m_fRate));
}

SGActionInterval* SGEaseInOut::reverse()
{
    return SGEaseInOut::create(m_pOther->reverse(), m_fRate);
}
} // namespace sg2d
