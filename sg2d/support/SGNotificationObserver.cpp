/*
 * Binds a target to a member function and calls it with the object posted, not the one given at
 * registration; without a target or selector the call does nothing.
 */
#include "sg2d/support/SGNotificationObserver.h"

namespace sg2d
{
// A null name becomes "", so getName() can go straight to strcmp.
SGNotificationObserver::SGNotificationObserver(SGObject* pTarget, SEL_CallFuncO pfnSelector, const char* szName,
                                               SGObject* pObject)
    : m_pTarget(pTarget), m_pfnSelector(pfnSelector), m_strName(szName ? szName : ""), m_pObject(pObject)
{
}

void SGNotificationObserver::performSelector(SGObject* pObject)
{
    if (m_pTarget && m_pfnSelector)
        (m_pTarget->*m_pfnSelector)(pObject);
}
} // namespace sg2d
