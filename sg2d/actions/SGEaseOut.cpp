/*
 * Speeds up the start of the inner action when the rate is above 1.
 */
#include "sg2d/actions/SGEaseOut.h"

#include <cmath>

namespace sg2d
{
void SGEaseOut::update(float time)
{
    // The rate must not be 0. With rate 2, time 0.25 gives 0.5.
    m_pOther->update(powf(time, 1 / m_fRate));
}

SGActionInterval* SGEaseOut::reverse()
{
    return SGEaseOut::create(m_pOther->reverse(), 1 / m_fRate);
}
} // namespace sg2d
