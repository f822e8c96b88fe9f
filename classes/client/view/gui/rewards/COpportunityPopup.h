#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <string>
#include <vector>

class AdsMgr;
class CCustomBMFontLabel;
class CCustomButton;
class CShadowLabel;
class CShopPackDef;

// Offers one pack the moment the player lacks it: free for watching a rewarded video, or for gems. Its answer is
// the item the player got, 0 when none.
class COpportunityPopup : public TResultPopup<COpportunityPopup, int>
{
public:
    struct TOPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        const CShopPackDef* pack = nullptr;
        // 0 or less: the pack's.
        int price = 0;
        int quantity = 0;
        // The ads manager's zone: 0 match, 1 power-ups, 2 tickets, 3 accelerators.
        int zone = 0;
    };

    ~COpportunityPopup() override;

    static TResult* Show(const TOPInitInfo& info);
    // The video offer of an accelerator for a task with that many seconds left; null when none is made.
    static TResult* OfferForDuration(int nSeconds);

    // A script's way in ("FRAME open COpportunityPopup [PACK [ZONE]]"): empty when the screen was opened, else why not.
    static std::string OpenFromScript(const std::vector<std::string>& args);
    // False without a pack.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnPay(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnWatch(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    const CShopPackDef* GetPack() const { return m_pPack; }
    int GetPrice() const { return m_nPrice; }
    int GetQuantity() const { return m_nQuantity; }
    bool IsBought() const { return m_bBought; }
    bool IsAwaitingReward() const { return m_rewarded.IsConnected(); }
    CCustomButton* GetVideoButton() const { return m_pVideoButton; }

private:
    // The purchase command (free for a watched video); false when it refused itself.
    bool Buy(bool bFree);
    void OnAdRewarded(AdsMgr* pAds);

    const CShopPackDef* m_pPack = nullptr;
    int m_nPrice = 0;
    int m_nQuantity = 0;
    int m_nZone = 0;
    bool m_bBought = false;
    CCustomBMFontLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    CShadowLabel* m_pPackName = nullptr;
    CShadowLabel* m_pPackDescription = nullptr;
    sg2d::SGNode* m_pIconHolder = nullptr;
    CCustomButton* m_pVideoButton = nullptr;
    CShadowLabel* m_pVideoLabel = nullptr;
    CCustomButton* m_pPayButton = nullptr;
    CShadowLabel* m_pPriceLabel = nullptr;
    CCustomButton* m_pCloseButton = nullptr;
    TEventListener<AdsMgr*> m_rewarded;
    CScreenCommand m_purchase;
};
