/*
 * Drives the inner action quickly at first, then ever more slowly.
 */
#include "sg2d/actions/SGEaseExponentialOut.h"

#include "sg2d/actions/SGEaseExponentialIn.h"

#include <cmath>

namespace sg2d
{
void SGEaseExponentialOut::update(float time)
{
    // Without the test, time 1 would stop at 1 - 2^-10, about 0.999.
    m_pOther->update(time == 1 ? 1 : 1 - exp2f(-10 * time));
}

SGActionInterval* SGEaseExponentialOut::reverse()
{
    return SGEaseExponentialIn::create(m_pOther->reverse());
}
} // namespace sg2d
