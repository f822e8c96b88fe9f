#pragma once

#include "classes/client/view/gui/kit/CDelayedCardOverlay.h"

#include <string>

class CShadowLabel;

// A tooltip that belongs to one card on screen: armed with a text and a delay, it writes the text and plays "show"
// once the delay has passed, and plays "hide" when it is taken away.
class CCardTooltip : public CDelayedCardOverlay
{
public:
    // The text is kept in every case; an armed tooltip keeps its target and timer.
    void ShowDelayed(sg2d::SGNode* pTarget, const std::string& strText, float fDelay);

    const std::string& GetText() const { return m_strText; }
    CShadowLabel* GetLabel() const { return m_pLabel; }

protected:
    void OnShow() override;
    void OnHide(bool bWasShown) override;

    CShadowLabel* m_pLabel = nullptr;

private:
    std::string m_strText;
};
