#pragma once

#include "classes/client/view/gui/tutorial/ITutorialLayer.h"

// Plays a tooltip step: one or several arrow bubbles over the current screen. A tap ends the step, or, for a step
// that waits on the header's home or the profile coming back, takes the bubbles away and lets the tap through.
class CTutorialTooltip : public ITutorialLayer
{
public:
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void SetupStep() override;
    void OnPushEnd() override;
    virtual void ShowTargets();
    sg2d::SGNode* FindTarget(const CQuestTutorialActionDef* pDef);
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    sg2d::SGNode* GetMainTarget() const { return m_pMainTarget; }
    bool IsWaitingEvent() const { return m_bWaitEvent; }

protected:
    void OnConditionEvent() override { Finish(); }

private:
    sg2d::SGNode* m_pMainTarget = nullptr;
    bool m_bWaitEvent = false;
};
