#pragma once

#include "classes/client/view/gui/tutorial/CTutorialInput.h"

class CKeloLatentResult;

// Plays a conditional step: like an input step, but the step ends on its condition (a screen closed, a card
// picked, a pack opened, the effort slider moved, a timed release...) rather than on the release. A step without
// tags waits off the scene for its signal alone.
class CTutorialConditionalInput : public CTutorialInput
{
public:
    enum EMode
    {
        kModeEvent = 0,
        kModeCardPick = 1,
        kModeTimedRelease = 2,
        kModeSliderAttack = 3,
        kModeSliderDefence = 4
    };

    ~CTutorialConditionalInput() override;

    void SetupStep() override;
    void Setup() override;
    void Finish() override;
    void Highlight(sg2d::SGNode* pNode) override;
    void HandOverRelease(sg2d::SGTouch* pTouch) override;
    bool IsTouchAccepted(sg2d::SGTouch* pTouch) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    virtual void OnConditionMet();

    int GetMode() const { return m_nMode; }

protected:
    void OnConditionEvent() override { OnConditionMet(); }
    void OnStepEnded() override;

private:
    void OnSliderResult(CKeloLatentResult* pResult);
    void SetHeaderButtons(bool bEnabled);

    int m_nMode = kModeEvent;
    bool m_bHeaderDisabled = false;
    CKeloLatentResult* m_pSliderResult = nullptr;
};
