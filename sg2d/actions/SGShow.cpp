/*
 * Makes the target visible when updated, at any time value, and skips the change when there is no
 * target; its reverse is an SGHide.
 */
#include "sg2d/actions/SGShow.h"

#include "sg2d/actions/SGHide.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGZone.h"

namespace sg2d
{
SGShow* SGShow::create()
{
    SGShow* pAction = new SGShow();
    pAction->autorelease();
    return pAction;
}

SGObject* SGShow::copyWithZone(SGZone* pZone)
{
    return sgBeginCopy<SGShow, SGActionInstant>(this, pZone);
}

void SGShow::update(float)
{
    if (m_pTarget)
        m_pTarget->setVisible(true);
}

SGFiniteTimeAction* SGShow::reverse()
{
    return SGHide::create();
}
} // namespace sg2d
