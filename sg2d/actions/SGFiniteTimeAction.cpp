/*
 * Supplies the fallback for actions that define no opposite: an assertion, then null.
 */
#include "sg2d/actions/SGFiniteTimeAction.h"

#include "sg2d/sgMacros.h"

namespace sg2d
{
SGFiniteTimeAction* SGFiniteTimeAction::reverse()
{
    SGAssert(false);
    return nullptr;
}
} // namespace sg2d
