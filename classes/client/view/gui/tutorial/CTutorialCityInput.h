#pragma once

#include "classes/client/view/gui/tutorial/CTutorialInput.h"

class CCitySlotDef;
class ICityPlots;

// Plays a city step: the map scrolls the step's plot to the middle of the screen, lifts it and lets only a tap on
// that plot through; drags do nothing.
class CTutorialCityInput : public CTutorialInput
{
public:
    static constexpr float kScrollSeconds = 1.0f;
    static constexpr int kScrollActionTag = 5601;

    void Setup() override;
    void Highlight(sg2d::SGNode*) override {}
    void SetTouchRect(sg2d::SGNode* pNode) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch*, sg2d::SGEvent*) override {}

    const CCitySlotDef* GetSlotDef() const { return m_pSlotDef; }
    sg2d::SGNode* GetPlot() const;

protected:
    void OnStepEnded() override;

private:
    void ShowPlot();

    const CCitySlotDef* m_pSlotDef = nullptr;
    ICityPlots* m_pPlots = nullptr;
};
