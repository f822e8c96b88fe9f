#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CGameViewDirector;

// A hand over a card, shown after a delay, hinting that the card can be slid.
class CCardSlideHint : public CBaseSGBLayer
{
public:
    static constexpr const char* kName = "slideHandUp";

    static CCardSlideHint* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    ~CCardSlideHint() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    const char* GetSGBFile() override;

    // An armed hint ignores a second call.
    void ShowDelayed(sg2d::SGNode* pTarget, float fDelay);
    void Hide();

    bool IsArmed() const { return m_bArmed; }
    bool IsShown() const { return m_bShown; }
    sg2d::SGNode* GetTarget() const { return m_pTarget; }

private:
    void OnDelay(float);

    bool m_bArmed = false;
    bool m_bShown = false;
    sg2d::SGNode* m_pTarget = nullptr;
    sg2d::SGNode* m_pPendingTarget = nullptr;
};
