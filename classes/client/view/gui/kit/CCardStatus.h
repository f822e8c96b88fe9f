/*
 * Declares a layer that displays one card at a time and offers to heal it or restore its energy.
 * Callers obtain it through Create, or through GetOrCreate followed by Init, and then hand it
 * cards with ShowCard or SetCard. The private Refresh methods read the current card and write into
 * the widget members, which are bound by name from the layout. The listener, the tick switch and
 * the drink-list command bring later changes back into the panel until Release ends them.
 */
#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/CMemberTable.h"

#include <string>

class CCard;
class CCardData;
class CCardFlow;
class CCardFlowCard;
class CCustomButton;
class CGameViewDirector;
class CShadowLabel;
class CTooltipResources;

namespace sg2d
{
class SGLayerGradient;
class SGSprite;
} // namespace sg2d

// The panel the carousel shows under its selected card: name, booking, line-up position, and either the energy
// with the energy-drink button or, while injured, the time to heal with the button that heals at once.
class CCardStatus : public TTypedInit<CCardStatus, CBaseSGBLayer>, public IKeloTickable
{
public:
    // Four line-up positions and, as the last index, the sprite for a card without one;
    // RefreshPosition relies on that order.
    static constexpr int kPositionCount = 5;

    struct TStatusInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Only stored and handed out again by GetOwnerFlow; Release clears it.
        CCardFlow* pOwnerFlow = nullptr;
        // Shows the drink count and, for a healthy card, the premium node, and lets a touch on the
        // energy node open the recovery tooltip.
        bool bFullInfo = false;
    };

    static CCardStatus* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    // Get-or-create and Init; null when either fails.
    static CCardStatus* Create(const TStatusInitInfo& info, sg2d::SGNode* pParent = nullptr);

    ~CCardStatus() override;

    void onEnter() override;
    void onExit() override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch*, sg2d::SGEvent*) override {}
    [[nodiscard]] bool Init(const TStatusInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void Tick() override;

    // Null hides the panel.
    void ShowCard(CCardFlowCard* pComponent);
    // Null hides the panel. bAnimate matters only for a card that is not injured, since it
    // concerns the energy bar alone.
    void SetCard(CCard* pCard, bool bAnimate);

    void OnHeal(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnDrink(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    // The recovery-time text of the energy tooltip for a card at that energy and a recovery rate per second.
    static std::string RecoveryText(float fEnergy, float fRatePerSecond);

    CCard* GetCard() const { return m_pCard; }
    CCardFlowCard* GetComponent() const { return m_pComponent; }
    CCardFlow* GetOwnerFlow() const { return m_pOwnerFlow; }
    CTooltipResources* GetTooltip() const { return m_pTooltip; }
    sg2d::SGNode* GetMember(const char* szName) const;

private:
    static const CMemberTable<CCardStatus>& Members();

    void RefreshDrinkCount();
    // This method and the next three read m_pCard without a check, so they may run only while a
    // card is set.
    void RefreshVisibility();
    void RefreshInjuryTime();
    void RefreshEnergy(bool bAnimate);
    void RefreshPosition();
    void OnCardChanged(CCardData* pData);
    void ShowRecoveryTooltip();
    void DropTooltip();

    CCardFlow* m_pOwnerFlow = nullptr;
    bool m_bFullInfo = false;
    CCardFlowCard* m_pComponent = nullptr;
    // Null while no card is shown; Tick, OnCardChanged and the button handlers return early then.
    CCard* m_pCard = nullptr;
    TEventListener<CCardData*> m_changedListener;
    // Follows the shop list that OnDrink opens when no drink is left.
    CScreenCommand m_drinkList;
    CTickSwitch m_ticking{this};
    CTooltipResources* m_pTooltip = nullptr;

    // The widgets from here on are filled through Members as the layout assigns its nodes, and are
    // null before that.
    CShadowLabel* m_pName = nullptr;
    sg2d::SGSprite* m_pYellow = nullptr;
    sg2d::SGSprite* m_pRed = nullptr;
    sg2d::SGSprite* m_pPositionGK = nullptr;
    sg2d::SGSprite* m_pPositionDF = nullptr;
    sg2d::SGSprite* m_pPositionMF = nullptr;
    sg2d::SGSprite* m_pPositionFW = nullptr;
    sg2d::SGSprite* m_pPositionNone = nullptr;
    sg2d::SGNode* m_pEnergyNode = nullptr;
    sg2d::SGLayerGradient* m_pBar = nullptr;
    sg2d::SGNode* m_pEnergyDown = nullptr;
    CShadowLabel* m_pPercent = nullptr;
    CCustomButton* m_pRecoverBtn = nullptr;
    CShadowLabel* m_pRecoverLbl = nullptr;
    CShadowLabel* m_pPriceLbl = nullptr;
    sg2d::SGSprite* m_pCoin = nullptr;
    CShadowLabel* m_pDrinkCount = nullptr;
    sg2d::SGNode* m_pPremiumNode = nullptr;
    sg2d::SGNode* m_pInjuredNode = nullptr;
    CShadowLabel* m_pInjuryTime = nullptr;
    sg2d::SGNode* m_pHealNode = nullptr;
    CCustomButton* m_pHealBtn = nullptr;
    CShadowLabel* m_pHealLbl = nullptr;
    CShadowLabel* m_pHealPrice = nullptr;
};
