/*
 * Keeps an ordered list of handlers, each wrapping one delegate. Adding does not look for an
 * existing entry, so a delegate added twice stays registered until it is removed twice.
 */
#include "sg2d/keypad_dispatcher/SGKeypadDispatcher.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/keypad_dispatcher/SGKeypadHandler.h"
#include "sg2d/sgMacros.h"

namespace sg2d
{
SGKeypadDispatcher::SGKeypadDispatcher() : m_pDelegates(new SGArray())
{
}

SGKeypadDispatcher::~SGKeypadDispatcher()
{
    SG_SAFE_RELEASE(m_pDelegates);
}

void SGKeypadDispatcher::addDelegate(SGKeypadDelegate* pDelegate)
{
    if (pDelegate == nullptr)
        return;
    m_pDelegates->addObject(SGKeypadHandler::handlerWithDelegate(pDelegate));
}

void SGKeypadDispatcher::removeDelegate(SGKeypadDelegate* pDelegate)
{
    if (pDelegate == nullptr)
        return;
    for (unsigned int i = 0; i < m_pDelegates->count(); ++i)
    {
        SGKeypadHandler* pHandler = static_cast<SGKeypadHandler*>(m_pDelegates->objectAtIndex(i));
        if (pHandler->getDelegate() == pDelegate)
        {
            // Leaves the loop at once: the removal shifts later entries down and may destroy
            // pHandler.
            m_pDelegates->removeObjectAtIndex(i);
            return;
        }
    }
}
} // namespace sg2d
