/*
 * Squeezes a mirrored bounce into the first half and a plain one into the second.
 */
#include "sg2d/actions/SGEaseBounceInOut.h"

#include <cmath>

namespace sg2d
{
void SGEaseBounceInOut::update(float time)
{
    // Time 0.25 gives 0.1171875, and 0.75 gives 0.8828125.
    if (time < 0.5f)
        m_pOther->update((1 - bounceTime(1 - time * 2)) * 0.5f);
    else
        m_pOther->update(bounceTime(time * 2 - 1) * 0.5f + 0.5f);
}

SGActionInterval* SGEaseBounceInOut::reverse()
{
    return SGEaseBounceInOut::create(m_pOther->reverse());
}
} // namespace sg2d
