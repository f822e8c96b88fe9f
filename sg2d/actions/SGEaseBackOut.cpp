/*
 * Drives the inner action along a cubic that overshoots the end and returns.
 */
#include "sg2d/actions/SGEaseBackOut.h"

#include "sg2d/actions/SGEaseBackIn.h"

#include <cmath>

namespace sg2d
{
void SGEaseBackOut::update(float time)
{
    time -= 1;
    // Time 0.5 becomes -0.5 and gives about 1.088.
    m_pOther->update(time * time * (2.70158f * time + 1.70158f) + 1);
}

SGActionInterval* SGEaseBackOut::reverse()
{
    return SGEaseBackIn::create(m_pOther->reverse());
}
} // namespace sg2d
