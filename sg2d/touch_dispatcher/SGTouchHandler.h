#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
class SGTouchDelegate;

// One registration with the touch dispatcher: the delegate (retained) and its priority (lower is served first).
class SGTouchHandler : public SGObject
{
public:
    SGTouchHandler() : m_pDelegate(nullptr), m_nPriority(0) {}
    ~SGTouchHandler() override;

    // Asserts a delegate that is also an SGObject.
    virtual bool initWithDelegate(SGTouchDelegate* pDelegate, int nPriority);

    SGTouchDelegate* getDelegate() const { return m_pDelegate; }
    int getPriority() const { return m_nPriority; }

protected:
    SGTouchDelegate* m_pDelegate;
    int m_nPriority;
};
} // namespace sg2d
