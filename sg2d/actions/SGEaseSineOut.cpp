/*
 * Drives the inner action along a quarter of a sine wave, ending slowly.
 */
#include "sg2d/actions/SGEaseSineOut.h"

#include "sg2d/actions/SGEaseSineIn.h"

#include <cmath>

namespace sg2d
{
void SGEaseSineOut::update(float time)
{
    // The factor is half of pi; time 0.5 gives about 0.707.
    m_pOther->update(sinf(time * 1.5707964f));
}

SGActionInterval* SGEaseSineOut::reverse()
{
    return SGEaseSineIn::create(m_pOther->reverse());
}
} // namespace sg2d
