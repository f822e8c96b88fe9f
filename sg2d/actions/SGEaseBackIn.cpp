/*
 * Bends the time with a cubic before passing it to the inner action.
 */
#include "sg2d/actions/SGEaseBackIn.h"

#include "sg2d/actions/SGEaseBackOut.h"

#include <cmath>

namespace sg2d
{
void SGEaseBackIn::update(float time)
{
    // Time 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
    m_pOther->update(time * time * (2.70158f * time - 1.70158f));
}

SGActionInterval* SGEaseBackIn::reverse()
{
    return SGEaseBackOut::create(m_pOther->reverse());
}
} // namespace sg2d
