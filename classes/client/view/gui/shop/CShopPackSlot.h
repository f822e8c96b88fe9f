#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/widgets/CBaseItemSlot.h"
#include "classes/common/control/commands/CGameCommand.h"

#include <cstdint>

class CCounterNotifier;
class CCustomButton;
class CTimerComponent;

namespace sg2d
{
class SGSprite;
}

// The row of the shop and locker lists: in the shop a pack with its price in coins or gems, a running timed offer
// with its countdown, and a buy button; in the locker an owned pack or item with its new-item badge and an open
// button. Its locker flag is the base's counting of the row's own item.
class CShopPackSlot : public CBaseItemSlot, public IKeloTickable
{
public:
    static constexpr int32_t kNever = 2147483647;

    struct TSlotInitInfo : public CBaseItemSlot::TSlotInitInfo
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CShopPackSlot>::kName; }
    };

    ~CShopPackSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void ShowPack() override;
    void ShowItem() override;
    void Tick() override { OnTick(); }

    virtual void OnTick();
    virtual void OnBuy(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    virtual void OnUse(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    // The locker's badge: the player's new-item count of the row's pack or item.
    void RefreshNewCount();
    bool IsLocker() const { return m_bCountItself; }
    bool HasOffer() const { return m_nOfferEnd > 0; }
    int32_t GetOfferPrice() const { return m_nOfferPrice; }
    int32_t GetOfferEnd() const { return m_nOfferEnd; }
    CItemDef* GetItem() const { return m_pItem; }
    CShopPackDef* GetPack() const { return m_pPack; }
    CCounterNotifier* GetNotifier() const { return m_pNotifier; }
    sg2d::SGNode* GetPremiumBuyGroup() const { return m_pBuyNode; }
    sg2d::SGNode* GetCoinBuyGroup() const { return m_pCoinNode; }
    CCustomButton* GetBuyButton() const { return m_pBuyButton; }
    CCustomButton* GetCoinButton() const { return m_pCoinButton; }
    CCustomButton* GetUseButton() const { return m_pUseButton; }
    CShadowLabel* GetPremiumPrice() const { return m_pPrice; }
    CShadowLabel* GetCoinPrice() const { return m_pCoinPrice; }
    sg2d::SGNode* GetOfferGroup() const { return m_pOfferNode; }
    CShadowLabel* GetOldPrice() const { return m_pOldPrice; }
    CTimerComponent* GetTimer() const { return m_pTimer; }

protected:
    // The shop's prices and buy buttons, at the offer price while the offer runs.
    void ShowPrices();
    // The countdown of a running offer; when it ends the row shows and charges the definition's price.
    void UpdateOfferTimer();
    void ForgetOffer();
    // The buy command at the price the row shows; null when refused.
    CGameCommand::TResult* IssueBuy();
    // Binds the members every shop row names; false for other names.
    bool BindPackMember(sg2d::SGString* pName, sg2d::SGNode* pNode);

    CCounterNotifier* m_pNotifier = nullptr;
    sg2d::SGNode* m_pBuyNode = nullptr;
    CCustomButton* m_pBuyButton = nullptr;
    CShadowLabel* m_pPrice = nullptr;
    sg2d::SGNode* m_pCoinNode = nullptr;
    CCustomButton* m_pCoinButton = nullptr;
    CShadowLabel* m_pCoinPrice = nullptr;
    sg2d::SGSprite* m_pCoinSprite = nullptr;
    CCustomButton* m_pUseButton = nullptr;
    sg2d::SGNode* m_pOfferBackground = nullptr;
    sg2d::SGNode* m_pOfferNode = nullptr;
    CShadowLabel* m_pOfferCaption = nullptr;
    CShadowLabel* m_pBefore = nullptr;
    CShadowLabel* m_pOldPrice = nullptr;
    CTimerComponent* m_pTimer = nullptr;
    int32_t m_nOfferPrice = 0;
    int32_t m_nOfferEnd = 0;
    CTickSwitch m_ticking{this};
};
