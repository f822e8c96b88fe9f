/*
 * Ties a delegate's lifetime to a handler, retaining it on initialisation and releasing it on
 * destruction.
 */
#include "sg2d/keypad_dispatcher/SGKeypadHandler.h"

#include "sg2d/keypad_dispatcher/SGKeypadDelegate.h"
#include "sg2d/sgMacros.h"

namespace sg2d
{
namespace
{
// A cross-cast, since the two classes are unrelated; null when the delegate is not also an
// SGObject.
SGObject* AsObject(SGKeypadDelegate* pDelegate)
{
    return dynamic_cast<SGObject*>(pDelegate);
}
} // namespace

SGKeypadHandler::~SGKeypadHandler()
{
    // Still null if initWithDelegate never ran, and then there is no reference to release.
    if (m_pDelegate)
        AsObject(m_pDelegate)->release();
}

SGKeypadHandler* SGKeypadHandler::handlerWithDelegate(SGKeypadDelegate* pDelegate)
{
    SGKeypadHandler* pHandler = new SGKeypadHandler();
    if (!pHandler->initWithDelegate(pDelegate))
    {
        delete pHandler;
        return nullptr;
    }
    pHandler->autorelease();
    return pHandler;
}

bool SGKeypadHandler::initWithDelegate(SGKeypadDelegate* pDelegate)
{
    SGAssert(pDelegate != NULL);
    SGAssert(AsObject(pDelegate) != NULL);
    m_pDelegate = pDelegate;
    AsObject(pDelegate)->retain();
    return true;
}
} // namespace sg2d
