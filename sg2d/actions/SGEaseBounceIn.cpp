/*
 * Plays the bounce curve backwards and upside down, so the small bounces come first.
 */
#include "sg2d/actions/SGEaseBounceIn.h"

#include "sg2d/actions/SGEaseBounceOut.h"

#include <cmath>

namespace sg2d
{
void SGEaseBounceIn::update(float time)
{
    // Time 0.5 gives 1 - 0.765625 = 0.234375.
    m_pOther->update(1 - bounceTime(1 - time));
}

SGActionInterval* SGEaseBounceIn::reverse()
{
    return SGEaseBounceOut::create(m_pOther->reverse());
}
} // namespace sg2d
