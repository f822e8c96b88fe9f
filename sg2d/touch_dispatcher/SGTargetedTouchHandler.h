#pragma once

#include "sg2d/touch_dispatcher/SGTouchHandler.h"

namespace sg2d
{
class SGSet;

// A registration that receives one touch at a time, keeps the touches its delegate claimed until they end, and
// may swallow them so that later handlers never see them.
class SGTargetedTouchHandler : public SGTouchHandler
{
public:
    SGTargetedTouchHandler() : m_bSwallowsTouches(false), m_pClaimedTouches(nullptr) {}
    ~SGTargetedTouchHandler() override;

    bool initWithDelegate(SGTouchDelegate* pDelegate, int nPriority, bool bSwallow);

    // An autoreleased handler.
    static SGTargetedTouchHandler* handlerWithDelegate(SGTouchDelegate* pDelegate, int nPriority, bool bSwallow);

    bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    void setSwallowsTouches(bool bSwallow) { m_bSwallowsTouches = bSwallow; }
    SGSet* getClaimedTouches() const { return m_pClaimedTouches; }

private:
    using SGTouchHandler::initWithDelegate;

    bool m_bSwallowsTouches;
    SGSet* m_pClaimedTouches;
};
} // namespace sg2d
