#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
class SGString;
}

namespace sg2d::extension
{
// A control callback: the sender and the control event.
typedef void (sg2d::SGObject::*SEL_SGControlHandler)(sg2d::SGObject*, unsigned int);
#define sgcontrol_selector(_SELECTOR) static_cast<sg2d::extension::SEL_SGControlHandler>(&_SELECTOR)

// Turns the callback names of a layout into member functions of a target; a null member function means not
// resolved.
class SGBSelectorResolver
{
public:
    virtual ~SGBSelectorResolver() = default;
    virtual sg2d::SEL_MenuHandler onResolveSGBSGMenuItemSelector(sg2d::SGObject* pTarget,
                                                                 sg2d::SGString* pSelectorName) = 0;
    virtual SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                               sg2d::SGString* pSelectorName) = 0;
};
} // namespace sg2d::extension
