#pragma once

#include "BrevCore/paymentsmgr/STransactionInfo.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CCityInputBlock.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "sg2d/cocoa/SGRef.h"

#include <array>
#include <string>
#include <vector>

class CCustomBMFontLabel;
class CCustomButton;
class CCustomLabelTTF;
class COfferPopupPrize;
class CShadowLabel;
class CShopPackDef;

// The premium shop: six gem packs bought for money through the payments service, with the store's prices, the
// first-purchase bonus gems, and a celebration that counts the gem total up to its new amount.
class CPremiumShopPopUp : public CBaseSGBLayer
{
public:
    static constexpr int kRows = 6;

    struct SPSInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    ~CPremiumShopPopUp() override;

    // The popup made and pushed on the current city scene; null when it cannot be had.
    static CPremiumShopPopUp* Show();
    // "USD", "GBP", "JPY" and "EUR" as their signs; any other code as it stands.
    static std::string GetCurrencySymbol(const std::string& strCode);

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Gives back what a purchase still running holds (input block, wait popup, listeners).
    void Release() override;
    void onEnter() override;
    void update(float fDt) override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    void OnBuyPressed(sg2d::SGObject* pSender, unsigned int uEvent = 0);
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int GetShownGems() const { return m_nShownGems; }
    bool IsCounting() const { return m_bCounting; }
    bool IsPurchaseInProgress() const { return m_bPurchaseInProgress; }
    int GetSelectedRow() const { return m_nSelectedRow; }
    const std::vector<int>& GetOfferGems() const { return m_offerGems; }
    CShadowLabel* GetGemsLabel() const { return m_pGems; }
    CShadowLabel* GetDiscountFigure(int nIndex) const { return m_discountFigures[static_cast<size_t>(nIndex)]; }
    CCustomLabelTTF* GetPriceLabel(int nRow) const { return m_prices[static_cast<size_t>(nRow)]; }
    CShadowLabel* GetAmountLabel(int nRow) const { return m_amounts[static_cast<size_t>(nRow)]; }
    CCustomButton* GetBuyButton(int nRow) const { return m_buyButtons[static_cast<size_t>(nRow)]; }
    COfferPopupPrize* GetOfferBadge(int nRow) const { return m_offers[static_cast<size_t>(nRow)]; }
    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }
    sg2d::SGNode* GetFreeGemsBanner() const { return m_pFreeGems; }
    sg2d::SGNode* GetDiscountBadge(int nIndex) const { return m_discountNodes[static_cast<size_t>(nIndex)]; }

private:
    void FillFirstPurchase();
    void FillRows();
    // The percentage a gem of the row costs less than one of the first row.
    int DiscountOf(size_t uRow) const;
    void ShowDiscounts();
    void StartPurchase(const CShopPackDef& pack);
    void OnBuyDone(bool bDone, CKeloLatentResult* pResult);
    void OnTransactionProcessed(bool bDone);
    void EndPurchase();
    void OnPurchaseTimelineDone();
    void ShowGems(int nGems);

    std::array<CCustomLabelTTF*, kRows> m_prices{};
    std::array<CShadowLabel*, kRows> m_amounts{};
    std::array<CCustomButton*, kRows> m_buyButtons{};
    std::array<COfferPopupPrize*, kRows> m_offers{};
    std::array<sg2d::SGNode*, 2> m_discountNodes{};
    std::array<CShadowLabel*, 2> m_discountTexts{};
    std::array<CShadowLabel*, 2> m_discountFigures{};
    CCustomBMFontLabel* m_pTitle = nullptr;
    CShadowLabel* m_pPreferred = nullptr;
    CShadowLabel* m_pBest = nullptr;
    CCustomButton* m_pCloseButton = nullptr;
    CShadowLabel* m_pGems = nullptr;
    sg2d::SGNode* m_pFreeGems = nullptr;
    CShadowLabel* m_pFreeGemsText = nullptr;
    std::vector<int> m_offerGems;
    std::vector<const CShopPackDef*> m_packs;
    std::array<float, kRows> m_shownPrices{};
    int m_nSelectedRow = -1;
    const CShopPackDef* m_pSelectedPack = nullptr;
    bool m_bPurchaseInProgress = false;
    bool m_bBuyDone = false;
    BrevCoreLib::STransactionInfo m_transaction;
    bool m_bCounting = false;
    int m_nShownGems = 0;
    int m_nTargetGems = 0;
    float m_fCountTime = 0.0f;
    CScreenCommand m_purchase;
    CCityInputBlock m_block;
    sg2d::SGRef<CWaitPopup> m_pWait;             // while the purchase runs
    sg2d::SGRef<sg2d::SGObject> m_pPurchaseHold; // the popup itself, while the purchase runs
};
