#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

class CShadowLabel;

// A tooltip that belongs to one card on screen: armed with a text and a delay, it writes the text and plays "show"
// once the delay has passed, and plays "hide" when it is taken away.
class CCardTooltip : public CBaseSGBLayer
{
public:
    ~CCardTooltip() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;

    // The text is kept in every case; an armed tooltip keeps its target and timer.
    void ShowDelayed(sg2d::SGNode* pTarget, const std::string& strText, float fDelay);
    void Hide();

    bool IsArmed() const { return m_bArmed; }
    bool IsShown() const { return m_bShown; }
    const std::string& GetText() const { return m_strText; }
    sg2d::SGNode* GetTarget() const { return m_pTarget; }
    CShadowLabel* GetLabel() const { return m_pLabel; }

protected:
    CShadowLabel* m_pLabel = nullptr;

private:
    void OnDelay(float);

    bool m_bArmed = false;
    bool m_bShown = false;
    std::string m_strText;
    sg2d::SGNode* m_pTarget = nullptr;
    sg2d::SGNode* m_pPendingTarget = nullptr;
};
