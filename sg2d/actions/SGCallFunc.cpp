/*
 * Turns an instant action into one call on a stored object: update ignores the time and goes
 * straight to execute.
 */
#include "sg2d/actions/SGCallFunc.h"

#include "sg2d/cocoa/SGZone.h"
#include "sg2d/sgMacros.h"

namespace sg2d
{
SGCallFunc::SGCallFunc() : m_pSelectorTarget(nullptr), m_pCallFunc(nullptr)
{
}

SGCallFunc::~SGCallFunc()
{
    SG_SAFE_RELEASE(m_pSelectorTarget);
}

SGCallFunc* SGCallFunc::create(SGObject* pSelectorTarget, SEL_CallFunc selector)
{
    SGCallFunc* pAction = new SGCallFunc();
    pAction->initWithTarget(pSelectorTarget);
    pAction->m_pCallFunc = selector;
    pAction->autorelease();
    return pAction;
}

bool SGCallFunc::initWithTarget(SGObject* pSelectorTarget)
{
    // The reference taken here is given back by the destructor.
    sgAssignRetained(m_pSelectorTarget, pSelectorTarget);
    return true;
}

SGObject* SGCallFunc::copyWithZone(SGZone* pZone)
{
    SGCallFunc* pCopy = sgBeginCopy<SGCallFunc, SGActionInstant>(this, pZone);
    // The copy holds its own reference to the same object; the object itself isn't copied.
    pCopy->initWithTarget(m_pSelectorTarget);
    pCopy->m_pCallFunc = m_pCallFunc;
    return pCopy;
}

void SGCallFunc::update(float)
{
    // execute is virtual, so a subclass can change the call without overriding update.
    execute();
}

void SGCallFunc::execute()
{
    if (m_pCallFunc && m_pSelectorTarget)
        (m_pSelectorTarget->*m_pCallFunc)();
}
} // namespace sg2d
