#pragma once

#include "platform/linux/CDemoRect.h"
#include "sg2d/touch_dispatcher/SGTouchDelegate.h"

// A marker that follows the touch it claims and prints where each touch goes, so scripted input shows in the
// demonstration's output and pictures.
class CDemoTouchMarker : public CDemoRect, public sg2d::SGTouchDelegate
{
public:
    static CDemoTouchMarker* Create(float fSide, int nRed, int nGreen, int nBlue);

    void onEnter() override;
    void onExit() override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

private:
    void Follow(const char* szWhat, sg2d::SGTouch* pTouch);
};
