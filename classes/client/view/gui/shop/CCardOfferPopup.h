#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <string>
#include <vector>

class CCard;
class CCardFlowCard;
class CCardData;
class CCustomButton;
class CPremiumButton;
class CShadowLabel;

// The popup that offers the player search's bonus card for gems at the card-offer discount.
class CCardOfferPopup : public CBaseSGBLayer
{
public:
    struct InitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CCardData* card = nullptr;
    };

    ~CCardOfferPopup() override;

    // A script's way in ("FRAME open CCardOfferPopup"): empty when the screen was opened, else why not.
    static std::string OpenFromScript(const std::vector<std::string>& args);
    // False without a card of a known definition (logged).
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnBuy(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CCard* GetCard() const { return m_pCard; }
    CCardFlowCard* GetCardView() const { return m_pCardView; }
    CPremiumButton* GetBuyButton() const { return m_pBuyButton; }
    CShadowLabel* GetOldPrice() const { return m_pOldPrice; }
    bool IsBuying() const { return m_buy.IsRunning(); }

private:
    void OnBought(bool bDone);
    // The offered card, raised, in the "cardflowcard" holder.
    void ShowCard();

    CCard* m_pCard = nullptr; // owned
    CCardFlowCard* m_pCardView = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pSubtitle = nullptr;
    sg2d::SGNode* m_pCardComponent = nullptr;
    sg2d::SGNode* m_pCardHolder = nullptr;
    CShadowLabel* m_pDiscount = nullptr;
    CShadowLabel* m_pDiscountText = nullptr;
    CShadowLabel* m_pBefore = nullptr;
    CShadowLabel* m_pOldPrice = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    CCustomButton* m_pCloseButton = nullptr;
    CPremiumButton* m_pBuyButton = nullptr;
    CScreenCommand m_buy;
};
