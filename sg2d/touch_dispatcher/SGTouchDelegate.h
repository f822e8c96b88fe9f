#pragma once

namespace sg2d
{
class SGEvent;
class SGSet;
class SGTouch;

// What a touchable object receives: one touch at a time (targeted) or whole sets (standard). Every delegate is
// also an SGObject, through which its handler retains it.
class SGTouchDelegate
{
public:
    virtual ~SGTouchDelegate() = default;

    // True claims the touch: its moves and end come to this delegate.
    virtual bool sgTouchBegan(SGTouch*, SGEvent*) { return false; }
    // True claims a touch that began while the on-screen keyboard was shown.
    virtual bool sgTouchOfferedWhileKeyboardShown(SGTouch*, SGEvent*) { return false; }
    virtual void sgTouchMoved(SGTouch*, SGEvent*) {}
    virtual void sgTouchEnded(SGTouch*, SGEvent*) {}
    virtual void sgTouchCancelled(SGTouch*, SGEvent*) {}

    virtual void sgTouchesBegan(SGSet*, SGEvent*) {}
    virtual void sgTouchesMoved(SGSet*, SGEvent*) {}
    virtual void sgTouchesEnded(SGSet*, SGEvent*) {}
    virtual void sgTouchesCancelled(SGSet*, SGEvent*) {}
};
} // namespace sg2d
