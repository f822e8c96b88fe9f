/*
 * Turns a node to a given angle, choosing the direction from the rotation it has at the start.
 */
#include "sg2d/actions/SGRotateTo.h"

#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGZone.h"

#include <cmath>

namespace sg2d
{
SGRotateTo::SGRotateTo() : m_fDstAngle(0.0f), m_fStartAngle(0.0f), m_fDiffAngle(0.0f)
{
}

SGRotateTo* SGRotateTo::create(float fDuration, float fDeltaAngle)
{
    SGRotateTo* pAction = new SGRotateTo();
    pAction->initWithDuration(fDuration, fDeltaAngle);
    pAction->autorelease();
    return pAction;
}

bool SGRotateTo::initWithDuration(float fDuration, float fDeltaAngle)
{
    SGActionInterval::initWithDuration(fDuration);
    m_fDstAngle = fDeltaAngle;
    return true;
}

SGObject* SGRotateTo::copyWithZone(SGZone* pZone)
{
    SGRotateTo* pCopy = sgBeginCopy<SGRotateTo, SGActionInterval>(this, pZone);
    pCopy->initWithDuration(m_fDuration, m_fDstAngle);
    return pCopy;
}

void SGRotateTo::startWithTarget(SGNode* pTarget)
{
    SGActionInterval::startWithTarget(pTarget);
    m_fStartAngle = pTarget->getRotation();
    // fmod keeps the sign of the rotation, so 370 becomes 10 and -370 becomes -10.
    m_fStartAngle = std::fmod(m_fStartAngle, m_fStartAngle > 0 ? 360.0f : -360.0f);
    m_fDiffAngle = m_fDstAngle - m_fStartAngle;
    // From 10 to 350 the difference of 340 becomes -20, so the node ends at -10, the same
    // direction as 350. One correction suffices while the difference is within 540 either way.
    if (m_fDiffAngle > 180)
        m_fDiffAngle -= 360;
    if (m_fDiffAngle < -180)
        m_fDiffAngle += 360;
}

void SGRotateTo::update(float time)
{
    if (m_pTarget)
        m_pTarget->setRotation(m_fStartAngle + m_fDiffAngle * time);
}
} // namespace sg2d
