/*
 * Ties a delegate to its swallow flag and to the set of touches it has claimed, which the handler
 * owns and the dispatcher fills and empties.
 */
#include "sg2d/touch_dispatcher/SGTargetedTouchHandler.h"

#include "sg2d/cocoa/SGSet.h"
#include "sg2d/sgMacros.h"

namespace sg2d
{
SGTargetedTouchHandler::~SGTargetedTouchHandler()
{
    SG_SAFE_RELEASE(m_pClaimedTouches);
}

bool SGTargetedTouchHandler::initWithDelegate(SGTouchDelegate* pDelegate, int nPriority, bool bSwallow)
{
    if (!SGTouchHandler::initWithDelegate(pDelegate, nPriority))
        return false;
    // A repeated init starts with no claims, so touches in progress stop reaching the delegate.
    SG_SAFE_RELEASE(m_pClaimedTouches);
    m_pClaimedTouches = new SGSet();
    m_bSwallowsTouches = bSwallow;
    return true;
}

SGTargetedTouchHandler* SGTargetedTouchHandler::handlerWithDelegate(SGTouchDelegate* pDelegate, int nPriority,
                                                                    bool bSwallow)
{
    SGTargetedTouchHandler* pHandler = new SGTargetedTouchHandler();
    pHandler->initWithDelegate(pDelegate, nPriority, bSwallow);
    pHandler->autorelease();
    return pHandler;
}
} // namespace sg2d
