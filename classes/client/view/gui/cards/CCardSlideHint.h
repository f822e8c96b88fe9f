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
    // The hint binds nothing of its layout.
    bool onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString*, sg2d::SGNode*) override { return false; }

protected:
    void OnShow() override;
    void OnHide(bool bWasShown) override;
};
