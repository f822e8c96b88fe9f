#pragma once

namespace sg2d
{
class SGEvent;
class SGSet;

// The receiver of the GL view's touch sets (the director's touch dispatcher).
class EGLTouchDelegate
{
public:
    virtual void touchesBegan(SGSet* pTouches, SGEvent* pEvent) = 0;
    virtual void touchesBeganWhileKeyboardShown(SGSet* pTouches, SGEvent* pEvent) = 0;
    virtual void touchesMoved(SGSet* pTouches, SGEvent* pEvent) = 0;
    virtual void touchesEnded(SGSet* pTouches, SGEvent* pEvent) = 0;
    virtual void touchesCancelled(SGSet* pTouches, SGEvent* pEvent) = 0;
    virtual ~EGLTouchDelegate() = default;
};
} // namespace sg2d
