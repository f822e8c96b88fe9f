/*
 * Binds a target, a member function and a control event into one object, so a control can make the
 * call later knowing only the sender.
 */
#include "extensions/GUI/SGInvocation.h"

namespace sg2d::extension
{
SGInvocation::SGInvocation(sg2d::SGObject* pTarget, SEL_SGControlHandler action, int nControlEvent)
    : m_action(action), m_pTarget(pTarget), m_nControlEvent(nControlEvent)
{
}

SGInvocation* SGInvocation::create(sg2d::SGObject* pTarget, SEL_SGControlHandler action, int nControlEvent)
{
    SGInvocation* pInvocation = new SGInvocation(pTarget, action, nControlEvent);
    // Autoreleased, so whoever keeps the invocation must retain it.
    pInvocation->autorelease();
    return pInvocation;
}

void SGInvocation::invoke(sg2d::SGObject* pSender)
{
    if (m_pTarget != nullptr && m_action != nullptr)
        (m_pTarget->*m_action)(pSender, static_cast<unsigned int>(m_nControlEvent));
}
} // namespace sg2d::extension
