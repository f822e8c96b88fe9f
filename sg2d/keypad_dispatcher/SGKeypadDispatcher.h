#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
class SGArray;
class SGKeypadDelegate;

// Keeps the objects (keypad-enabled layers on stage) that asked for keypad events; the director owns one.
class SGKeypadDispatcher : public SGObject
{
public:
    SGKeypadDispatcher();
    ~SGKeypadDispatcher() override;

    // Appends a handler for the delegate; null is ignored.
    void addDelegate(SGKeypadDelegate* pDelegate);
    // Removes the first handler of the delegate; null is ignored.
    void removeDelegate(SGKeypadDelegate* pDelegate);

    // The handlers (SGKeypadHandler) in the order they were added.
    SGArray* getHandlers() const { return m_pDelegates; }

private:
    SGArray* m_pDelegates;
};
} // namespace sg2d
