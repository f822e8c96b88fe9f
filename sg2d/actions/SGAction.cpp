/*
 * Gives actions their neutral defaults: stepping does nothing, the action is done at once, and
 * starting records the target twice so that stop can clear one.
 */
#include "sg2d/actions/SGAction.h"

#include "sg2d/cocoa/SGZone.h"

namespace sg2d
{
SGAction::SGAction() : m_pStartTarget(nullptr), m_pTarget(nullptr), m_nTag(kSGActionTagInvalid)
{
}

SGAction* SGAction::create()
{
    SGAction* pAction = new SGAction();
    pAction->autorelease();
    return pAction;
}

SGObject* SGAction::copyWithZone(SGZone* pZone)
{
    // An object already in the zone is filled instead of a new one; targets are not copied.
    SGAction* pCopy = (pZone && pZone->m_pCopyObject) ? static_cast<SGAction*>(pZone->m_pCopyObject) : new SGAction();
    pCopy->m_nTag = m_nTag;
    return pCopy;
}

void SGAction::update(float)
{
}

bool SGAction::isDone()
{
    return true;
}

void SGAction::startWithTarget(SGNode* pTarget)
{
    m_pStartTarget = m_pTarget = pTarget;
}

void SGAction::stop()
{
    m_pTarget = nullptr;
}

void SGAction::step(float)
{
}
} // namespace sg2d
