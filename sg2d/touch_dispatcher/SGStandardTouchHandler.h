#pragma once

#include "sg2d/touch_dispatcher/SGTouchHandler.h"

namespace sg2d
{
// A registration that receives whole touch sets.
class SGStandardTouchHandler : public SGTouchHandler
{
public:
    bool initWithDelegate(SGTouchDelegate* pDelegate, int nPriority) override;

    // An autoreleased handler.
    static SGStandardTouchHandler* handlerWithDelegate(SGTouchDelegate* pDelegate, int nPriority);
};
} // namespace sg2d
