/*
 * Declares a tile that holds one shop pack, the widgets its layout may bind and the state of its
 * purchase. The pack arrives through TSlotInitInfo; both buy handlers follow their command in the
 * shared m_buy, so IsBuying() covers gems and coins alike. The widget getters return null for what
 * the layout has not bound.
 */
#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

class CCustomButton;
class CGamePlayerData;
class CShadowLabel;
class CShopPackDef;

namespace sg2d
{
class SGSprite;
}

// A card-pack tile of the shop's carousel: the pack's picture, bought for gems or coins and then opened; the two
// once-a-day packs go grey once bought for the day.
class CShopCardPackSlot : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // Tags the info with this class's layout name, so code that holds only a TSlotInitInfoBase
        // can tell what kind of slot it describes.
        TSlotInitInfo() { slotType = TLayoutClassName<CShopCardPackSlot>::kName; }
        CShopPackDef* pack = nullptr;
    };

    // Matches by pack id alone; a further daily pack has to be added here to get the grey state in
    // Init and OnBought.
    static bool IsDailyPack(int nPackId) { return nPackId == 5202 || nPackId == 5209; }

    ~CShopCardPackSlot() override;

    // False without a pack.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetDailyPackAvailable(bool bAvailable);
    void OnBuyPremium(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnBuyCoins(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    const CShopPackDef* GetPack() const { return m_pPack; }
    CShadowLabel* GetName() const { return m_pName; }
    CShadowLabel* GetDescription() const { return m_pDescription; }
    CShadowLabel* GetCoins() const { return m_pCoins; }
    CShadowLabel* GetCoinPrice() const { return m_pCoinPrice; }
    CShadowLabel* GetPremiumPrice() const { return m_pPrice; }
    CCustomButton* GetCoinButton() const { return m_pCoinButton; }
    CCustomButton* GetBuyButton() const { return m_pBuyButton; }
    sg2d::SGNode* GetPackImage() const { return m_pImage; }
    bool IsBuying() const { return m_buy.IsRunning(); }

private:
    void ShowCoins(CGamePlayerData* pPlayer);
    void Buy();
    void OnBought(bool bDone);

    // Can change after Init: OnBuyCoins may put a tutorial step's pack here.
    CShopPackDef* m_pPack = nullptr;
    // Created in Init and held by its parent m_pPackContainer, so it is taken down by removal, not
    // deletion.
    sg2d::SGNode* m_pImage = nullptr;
    CShadowLabel* m_pName = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    sg2d::SGNode* m_pPackContainer = nullptr;
    sg2d::SGNode* m_pBuyNode = nullptr;
    CCustomButton* m_pBuyButton = nullptr;
    CShadowLabel* m_pPrice = nullptr;
    sg2d::SGNode* m_pCoinNode = nullptr;
    CCustomButton* m_pCoinButton = nullptr;
    CShadowLabel* m_pCoinPrice = nullptr;
    CShadowLabel* m_pCoins = nullptr;
    sg2d::SGSprite* m_pCoinIcon = nullptr;
    TEventListener<CGamePlayerData*> m_playerDataListener;
    CScreenCommand m_buy;
    CScreenCommand m_coinList;
};
