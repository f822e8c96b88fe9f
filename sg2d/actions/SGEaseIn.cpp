/*
 * Slows the start of the inner action when the rate is above 1.
 */
#include "sg2d/actions/SGEaseIn.h"

#include <cmath>

namespace sg2d
{
void SGEaseIn::update(float time)
{
    m_pOther->update(powf(time, m_fRate));
}

SGActionInterval* SGEaseIn::reverse()
{
    // The inverse power undoes the curve: rate 2 becomes 0.5. The rate must not be 0.
    return SGEaseIn::create(m_pOther->reverse(), 1 / m_fRate);
}
} // namespace sg2d
