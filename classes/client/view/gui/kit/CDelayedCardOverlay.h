#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// Something shown over one card after a delay (a tooltip, a hint): armed with its card, it shows once the delay has
// passed unless it is hidden first; a second arming while armed is ignored.
class CDelayedCardOverlay : public CBaseSGBLayer
{
public:
    ~CDelayedCardOverlay() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;

    void Hide();

    bool IsArmed() const { return m_bArmed; }
    bool IsShown() const { return m_bShown; }
    sg2d::SGNode* GetTarget() const { return m_pTarget; }

protected:
    // False when already armed: the first target and delay hold.
    bool Arm(sg2d::SGNode* pTarget, float fDelay);
    // The delay has passed: the overlay shows for its target.
    virtual void OnShow() = 0;
    // An armed overlay is taken away; bWasShown tells whether it had shown.
    virtual void OnHide(bool bWasShown) = 0;

private:
    void OnDelay(float);
    void Disarm();

    bool m_bArmed = false;
    bool m_bShown = false;
    sg2d::SGNode* m_pTarget = nullptr;
    sg2d::SGNode* m_pPendingTarget = nullptr;
};
