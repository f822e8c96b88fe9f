/*
 * Makes the target invisible when updated, whatever time it is given, and does nothing without a
 * target; reversing it yields an SGShow, whose reverse is an SGHide.
 */
#include "sg2d/actions/SGHide.h"

#include "sg2d/actions/SGShow.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGZone.h"

namespace sg2d
{
SGHide* SGHide::create()
{
    SGHide* pAction = new SGHide();
    pAction->autorelease();
    return pAction;
}

SGObject* SGHide::copyWithZone(SGZone* pZone)
{
    return sgBeginCopy<SGHide, SGActionInstant>(this, pZone);
}

void SGHide::update(float)
{
    if (m_pTarget)
        m_pTarget->setVisible(false);
}

SGFiniteTimeAction* SGHide::reverse()
{
    return SGShow::create();
}
} // namespace sg2d
