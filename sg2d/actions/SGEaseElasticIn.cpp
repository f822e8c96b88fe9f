/*
 * Drives the inner action with a sine wave that grows towards the end.
 */
#include "sg2d/actions/SGEaseElasticIn.h"

#include "sg2d/actions/SGEaseElasticOut.h"

#include <cmath>

namespace sg2d
{
void SGEaseElasticIn::update(float time)
{
    // The ends bypass the formula, which at 0 can leave a remainder of up to 2^-10.
    if (time == 0 || time == 1)
    {
        m_pOther->update(time);
        return;
    }
    float period = usablePeriod();
    // A quarter-period shift puts the sine at 1 when the time reaches 1.
    float s = period * 0.25f;
    time -= 1;
    m_pOther->update(exp2f(10 * time) * sinf((time - s) * -3.1415927f * 2 / period));
}

SGActionInterval* SGEaseElasticIn::reverse()
{
    return SGEaseElasticOut::create(m_pOther->reverse(), m_fPeriod);
}
} // namespace sg2d
