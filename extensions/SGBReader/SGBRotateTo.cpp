/*
 * Turns a node evenly to a fixed angle over a duration. The start angle and the difference are
 * worked out in startWithTarget(), which must run before update().
 */
#include "extensions/SGBReader/SGBRotateTo.h"

#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGZone.h"

namespace sg2d::extension
{
SGBRotateTo* SGBRotateTo::create(float fDuration, float fAngle)
{
    SGBRotateTo* pAction = new SGBRotateTo();
    pAction->initWithDuration(fDuration);
    pAction->m_fDstAngle = fAngle;
    pAction->autorelease();
    return pAction;
}

sg2d::SGObject* SGBRotateTo::copyWithZone(sg2d::SGZone* pZone)
{
    // The start angle and difference are not copied, because the copy works them out when it
    // starts.
    SGBRotateTo* pCopy = sg2d::sgBeginCopy<SGBRotateTo, sg2d::SGActionInterval>(this, pZone);
    pCopy->initWithDuration(m_fDuration);
    pCopy->m_fDstAngle = m_fDstAngle;
    return pCopy;
}

void SGBRotateTo::startWithTarget(sg2d::SGNode* pNode)
{
    sg2d::SGActionInterval::startWithTarget(pNode);
    m_fStartAngle = pNode->getRotation();
    // From 350 to 10 the difference is -340, so update(0.5) sets 180.
    m_fDiffAngle = m_fDstAngle - m_fStartAngle;
}

void SGBRotateTo::update(float time)
{
    if (m_pTarget)
        m_pTarget->setRotation(m_fStartAngle + m_fDiffAngle * time);
}
} // namespace sg2d::extension
