#pragma once

#include "classes/client/view/gui/kit/CDelayedCardOverlay.h"

class CGameViewDirector;

// A hand over a card, shown after a delay, hinting that the card can be slid.
class CCardSlideHint : public CDelayedCardOverlay
{
public:
    static CCardSlideHint* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    // An armed hint ignores a second call.
    void ShowDelayed(sg2d::SGNode* pTarget, float fDelay) { (void)Arm(pTarget, fDelay); }

protected:
    void OnShow() override;
    void OnHide(bool bWasShown) override;
};
