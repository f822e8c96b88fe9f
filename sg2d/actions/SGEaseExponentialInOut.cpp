/*
 * Doubles in strength up to the midpoint, then mirrors that curve towards the end.
 */
#include "sg2d/actions/SGEaseExponentialInOut.h"

#include <cmath>

namespace sg2d
{
void SGEaseExponentialInOut::update(float time)
{
    time *= 2;
    if (time < 1)
        m_pOther->update(0.5f * exp2f(10 * (time - 1)));
    else
        m_pOther->update(0.5f * (2 - exp2f(-10 * (time - 1))));
}

SGActionInterval* SGEaseExponentialInOut::reverse()
{
    return SGEaseExponentialInOut::create(m_pOther->reverse());
}
} // namespace sg2d
