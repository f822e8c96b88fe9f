#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"

class CItemDef;
class CShadowLabel;

// The ticket counter of the city header: tickets over their maximum and the time to the next free ticket, with a
// sparkle every 13 s while a ticket is being earned. It ticks while on stage.
class CHeaderCityFxTickets : public CBaseSGBLayer, public IKeloTickable
{
public:
    static constexpr float kSparklePeriod = 13.0f;

    ~CHeaderCityFxTickets() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void onEnter() override;
    void onExit() override;
    void Tick() override;

    bool IsBlinking() const { return m_bBlinking; }
    CShadowLabel* GetCounterLabel() const { return m_pCounter; }
    CShadowLabel* GetCountdownLabel() const { return m_pCountdown; }

private:
    void RefreshCounter();
    void RefreshCountdown();
    void Sparkle(float fDt);

    const CItemDef* m_pTickets = nullptr;
    bool m_bBlinking = false;
    CShadowLabel* m_pName = nullptr;
    CShadowLabel* m_pCaption = nullptr;
    CShadowLabel* m_pCounter = nullptr;
    CShadowLabel* m_pCountdown = nullptr;
    CTickSwitch m_ticking{this};
};
