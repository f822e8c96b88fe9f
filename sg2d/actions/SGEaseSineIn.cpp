/*
 * Drives the inner action along a quarter of a cosine wave, starting slowly.
 */
#include "sg2d/actions/SGEaseSineIn.h"

#include "sg2d/actions/SGEaseSineOut.h"

#include <cmath>

namespace sg2d
{
void SGEaseSineIn::update(float time)
{
    // The factor is half of pi; time 0.5 gives about 0.293.
    m_pOther->update(1 - cosf(time * 1.5707964f));
}

SGActionInterval* SGEaseSineIn::reverse()
{
    return SGEaseSineOut::create(m_pOther->reverse());
}
} // namespace sg2d
