/*
 * Drives the inner action with a power of two that rises steeply near the end.
 */
#include "sg2d/actions/SGEaseExponentialIn.h"

#include "sg2d/actions/SGEaseExponentialOut.h"

#include <cmath>

namespace sg2d
{
void SGEaseExponentialIn::update(float time)
{
    // Without the test, time 0 would give 2^-10 - 0.001, slightly below 0.
    m_pOther->update(time == 0 ? 0 : exp2f(10 * (time - 1)) - 0.001f);
}

SGActionInterval* SGEaseExponentialIn::reverse()
{
    return SGEaseExponentialOut::create(m_pOther->reverse());
}
} // namespace sg2d
