/*
 * Ties the delegate's lifetime to the handler's, with one retain in initWithDelegate and the
 * matching release in the destructor.
 */
#include "sg2d/touch_dispatcher/SGTouchHandler.h"

#include "sg2d/sgMacros.h"
#include "sg2d/touch_dispatcher/SGTouchDelegate.h"

namespace sg2d
{
namespace
{
SGObject* AsObject(SGTouchDelegate* pDelegate)
{
    // Casts across the object's run-time type, giving null for a delegate that is not an SGObject.
    return dynamic_cast<SGObject*>(pDelegate);
}
} // namespace

SGTouchHandler::~SGTouchHandler()
{
    if (m_pDelegate)
        AsObject(m_pDelegate)->release();
}

bool SGTouchHandler::initWithDelegate(SGTouchDelegate* pDelegate, int nPriority)
{
    SGAssert(pDelegate != nullptr);
    SGAssert(AsObject(pDelegate) != nullptr);
    m_pDelegate = pDelegate;
    AsObject(pDelegate)->retain();
    m_nPriority = nPriority;
    return true;
}
} // namespace sg2d
