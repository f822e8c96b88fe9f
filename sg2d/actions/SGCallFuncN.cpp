/*
 * Hands the node being acted on to a stored member function, relying on the base class for the
 * retained object and for the update that leads to execute.
 */
#include "sg2d/actions/SGCallFuncN.h"

#include "sg2d/cocoa/SGZone.h"

#include <typeinfo>

namespace sg2d
{
SGCallFuncN::SGCallFuncN() : m_pCallFuncN(nullptr)
{
}

SGCallFuncN* SGCallFuncN::create(SGObject* pSelectorTarget, SEL_CallFuncN selector)
{
    SGCallFuncN* pAction = new SGCallFuncN();
    pAction->initWithTarget(pSelectorTarget, selector);
    pAction->autorelease();
    return pAction;
}

bool SGCallFuncN::initWithTarget(SGObject* pSelectorTarget, SEL_CallFuncN selector)
{
    SGCallFunc::initWithTarget(pSelectorTarget);
    // Kept apart from m_pCallFunc, which stays null here because this execute doesn't use it.
    m_pCallFuncN = selector;
    return true;
}

SGObject* SGCallFuncN::copyWithZone(SGZone* pZone)
{
    SGCallFuncN* pCopy = sgBeginCopy<SGCallFuncN, SGCallFunc>(this, pZone);
    pCopy->initWithTarget(m_pSelectorTarget, m_pCallFuncN);
    return pCopy;
}

void SGCallFuncN::execute()
{
    SGObject* pSelectorTarget = m_pSelectorTarget;
    SEL_CallFuncN pfnCallback = m_pCallFuncN;
    // m_pTarget is read before the callback is entered, and no member is touched afterwards.
    if (pfnCallback && pSelectorTarget)
        (pSelectorTarget->*pfnCallback)(m_pTarget);
}

int SGCallFuncN::getClassTypeInfo()
{
    // Computed on the first call, then reused.
    static const int nId = static_cast<int>(getHashCodeByString(typeid(SGCallFunc).name()));
    return nId;
}
} // namespace sg2d
