#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
class SGKeypadDelegate;

// One registration with the keypad dispatcher: the delegate, retained for the handler's lifetime.
class SGKeypadHandler : public SGObject
{
public:
    SGKeypadHandler() : m_pDelegate(nullptr) {}
    ~SGKeypadHandler() override;

    // An autoreleased handler for the delegate.
    static SGKeypadHandler* handlerWithDelegate(SGKeypadDelegate* pDelegate);

    // Asserts a delegate that is also an SGObject.
    virtual bool initWithDelegate(SGKeypadDelegate* pDelegate);

    SGKeypadDelegate* getDelegate() const { return m_pDelegate; }

protected:
    SGKeypadDelegate* m_pDelegate;
};
} // namespace sg2d
