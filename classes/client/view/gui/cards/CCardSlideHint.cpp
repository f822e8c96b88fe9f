/*
 * Supplies what a delayed card overlay does when it appears and goes: it starts "anim", then stops
 * it and takes the sprites' opacity to 0.
 */
#include "classes/client/view/gui/cards/CCardSlideHint.h"

#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"

CCardSlideHint* CCardSlideHint::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CCardSlideHint>(pDirector, pParent);
}

void CCardSlideHint::OnShow()
{
    PlayAnimation("anim", nullptr, nullptr);
}

void CCardSlideHint::OnHide(bool bWasShown)
{
    // Hidden during its delay, the hint never started its animation.
    if (!bWasShown)
        return;
    StopAnimation();
    GameUtils::SetSpritesOpacity(this, 0, 0.2f);
}
