#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/CBaseItemSlot.h"

class AdsMgr;
class CCustomButton;
class CTaskData;

namespace sg2d::extension
{
class SGControlButton;
}

// A row of the item list popups: one item with what the player holds of it, and one action: use it (an
// accelerator on its task), or buy it with gems, with coins, or for a rewarded video.
class CPopupItemSlot : public TTypedInit<CPopupItemSlot, CBaseItemSlot>
{
public:
    // Mode 0 uses the item; 1 and 2 buy the pack.
    enum EMode
    {
        kUseRow = 0,
        kBuyRow = 2
    };

    struct TSlotInitInfo : public CBaseItemSlot::TSlotInitInfo
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CPopupItemSlot>::kName; }
        CTaskData* target = nullptr;
        int price = 0;
        int mode = kUseRow;
    };

    ~CPopupItemSlot() override;

    [[nodiscard]] bool Init(const TSlotInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    sg2d::SEL_MenuHandler onResolveSGBSGMenuItemSelector(sg2d::SGObject* pTarget, sg2d::SGString* pName) override;

    void OnUseButton(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnPremiumButton(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnCoinButton(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnVideo(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    // The purchase or premium use behind the premium and coin buttons; true when something was started.
    bool Buy();

    int GetMode() const { return m_nMode; }
    int GetPrice() const { return m_nPrice; }
    int GetAdZone() const { return m_nAdZone; }
    const CShopPackDef* GetPack() const { return m_pRowPack; }
    sg2d::extension::SGControlButton* GetUseButton() const { return m_pUseButton; }
    CCustomButton* GetPremiumButton() const { return m_pPremiumButton; }
    CCustomButton* GetCoinButton() const { return m_pCoinButton; }
    CCustomButton* GetVideoButton() const { return m_pVideoButton; }
    sg2d::SGNode* GetPremiumNode() const { return m_pPremiumNode; }
    sg2d::SGNode* GetCoinNode() const { return m_pCoinNode; }
    sg2d::SGNode* GetVideoNode() const { return m_pVideoNode; }
    bool IsWaitingForVideo() const { return m_videoListener.IsConnected(); }

private:
    bool CanWatchVideo(const CShopPackDef* pPack);
    void OnVideoRewarded(AdsMgr* pAds);
    void ShowUseOrPremium(int nHeld);
    // Buys the row's pack (free after a video); false when the command refused itself.
    bool BuyPack(bool bFree);
    void CloseOwnPopup();
    int CountedItem() const;

    CTaskData* m_pTarget = nullptr;
    int m_nPrice = 0;
    int m_nMode = kUseRow;
    int m_nAdZone = 0;
    const CShopPackDef* m_pRowPack = nullptr;
    TEventListener<AdsMgr*> m_videoListener;
    CScreenCommand m_purchase;

    sg2d::extension::SGControlButton* m_pUseButton = nullptr;
    CCustomButton* m_pPremiumButton = nullptr;
    sg2d::SGNode* m_pPremiumNode = nullptr;
    CShadowLabel* m_pPremiumPrice = nullptr;
    CCustomButton* m_pCoinButton = nullptr;
    sg2d::SGNode* m_pCoinNode = nullptr;
    CShadowLabel* m_pCoinPrice = nullptr;
    CCustomButton* m_pVideoButton = nullptr;
    sg2d::SGNode* m_pVideoNode = nullptr;

    // The row whose video is on screen: only it is paid for the reward.
    static CPopupItemSlot* ms_pWatching;
};
