/*
 * Swings with growing strength up to the midpoint and with fading strength after it.
 */
#include "sg2d/actions/SGEaseElasticInOut.h"

#include <cmath>

namespace sg2d
{
void SGEaseElasticInOut::update(float time)
{
    if (time == 0 || time == 1)
    {
        m_pOther->update(time);
        return;
    }
    float period = usablePeriod();
    // The time now runs from -1 to 1. At 0 the sine is -1, so the second branch gives -0.5 + 1 =
    // 0.5 and meets the first.
    time = time * 2 - 1;
    float s = period * 0.25f;
    float w = (time - s) * 3.1415927f * 2 / period;
    if (time < 0)
        m_pOther->update(exp2f(10 * time) * -0.5f * sinf(w));
    else
        m_pOther->update(exp2f(-10 * time) * sinf(w) * 0.5f + 1);
}

SGActionInterval* SGEaseElasticInOut::reverse()
{
    return SGEaseElasticInOut::create(m_pOther->reverse(), m_fPeriod);
}
} // namespace sg2d
