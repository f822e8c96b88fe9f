/*
 * Drives the inner action along half a cosine wave, slow at both ends.
 */
#include "sg2d/actions/SGEaseSineInOut.h"

#include <cmath>

namespace sg2d
{
void SGEaseSineInOut::update(float time)
{
    // Time 0.25 gives about 0.146.
    m_pOther->update((cosf(time * 3.1415927f) - 1) * -0.5f);
}

SGActionInterval* SGEaseSineInOut::reverse()
{
    return SGEaseSineInOut::create(m_pOther->reverse());
}
} // namespace sg2d
