/*
 * Joins two cubics at the midpoint, where both give 0.5, and drives the inner action with the
 * result.
 */
#include "sg2d/actions/SGEaseBackInOut.h"

#include <cmath>

namespace sg2d
{
void SGEaseBackInOut::update(float time)
{
    time *= 2;
    if (time < 1)
    {
        m_pOther->update(time * time * (3.5949094f * time - 2.5949094f) * 0.5f);
        return;
    }
    time -= 2;
    // Time 0.75 becomes -0.5 here and gives about 1.1, past the end.
    m_pOther->update(time * time * (3.5949094f * time + 2.5949094f) * 0.5f + 1);
}

SGActionInterval* SGEaseBackInOut::reverse()
{
    return SGEaseBackInOut::create(m_pOther->reverse());
}
} // namespace sg2d
