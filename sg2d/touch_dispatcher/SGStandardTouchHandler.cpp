/*
 * Makes handlers for delegates that take whole touch sets; initialisation is the base class's
 * alone, and the new handler comes back autoreleased, so a list must retain it.
 */
#include "sg2d/touch_dispatcher/SGStandardTouchHandler.h"

namespace sg2d
{
bool SGStandardTouchHandler::initWithDelegate(SGTouchDelegate* pDelegate, int nPriority)
{
    return SGTouchHandler::initWithDelegate(pDelegate, nPriority);
}

SGStandardTouchHandler* SGStandardTouchHandler::handlerWithDelegate(SGTouchDelegate* pDelegate, int nPriority)
{
    SGStandardTouchHandler* pHandler = new SGStandardTouchHandler();
    pHandler->initWithDelegate(pDelegate, nPriority);
    pHandler->autorelease();
    return pHandler;
}
} // namespace sg2d
