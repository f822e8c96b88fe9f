/*
 * Writes the stored text into the label when the delay has passed and plays the animations for
 * showing and hiding.
 */
#include "classes/client/view/gui/kit/CCardTooltip.h"

#include "classes/client/view/gui/components/CShadowLabel.h"

void CCardTooltip::ShowDelayed(sg2d::SGNode* pTarget, const std::string& strText, float fDelay)
{
    m_strText = strText;
    (void)Arm(pTarget, fDelay);
}

void CCardTooltip::OnShow()
{
    if (m_pLabel != nullptr)
        m_pLabel->SetText(m_strText);
    PlayAnimation("show", nullptr, nullptr);
}

void CCardTooltip::OnHide(bool bWasShown)
{
    // A tooltip taken away during its delay never appeared, so there is nothing to animate out.
    if (bWasShown)
        PlayAnimation("hide", nullptr, nullptr);
}
