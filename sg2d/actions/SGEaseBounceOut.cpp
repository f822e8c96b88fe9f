/*
 * Feeds the shared bounce curve unchanged to the inner action, so the bounces come last.
 */
#include "sg2d/actions/SGEaseBounceOut.h"

#include "sg2d/actions/SGEaseBounceIn.h"

#include <cmath>

namespace sg2d
{
void SGEaseBounceOut::update(float time)
{
    m_pOther->update(bounceTime(time));
}

SGActionInterval* SGEaseBounceOut::reverse()
{
    // Both the curve and the inner action are turned round.
    return SGEaseBounceIn::create(m_pOther->reverse());
}
} // namespace sg2d
