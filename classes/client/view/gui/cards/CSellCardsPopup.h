#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

class CCardData;
class CCollectRewardSlot;
class CCustomButton;
class CGameViewDirector;
class CNormalButton;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// The popup that sells repeated copies of one card for coins, always keeping one; its result completes when it
// has closed, whether or not copies were sold.
class CSellCardsPopup : public CBaseSGBLayer
{
public:
    static constexpr int kCoinsItem = 100;

    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CCardData* card = nullptr; // owned by the data manager
    };
    // What Screens::Open<CSellCardsPopup> takes.
    using TInfo = TPopupInitInfo;

    // The popup's result, pending until it closes; while one is open, the shared failed result (error -1).
    static CKeloLatentResult* Show(const TPopupInitInfo& info);
    static CSellCardsPopup* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    static CKeloLatentResult* GetResult() { return &ms_result; }

    ~CSellCardsPopup() override;

    // False without a card (logged).
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Completes a result still pending: the popup went away with its scene.
    void Release() override;
    void OnPopEnd() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::SEL_MenuHandler onResolveSGBSGMenuItemSelector(sg2d::SGObject* pTarget, sg2d::SGString* pName) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    void OnSellPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnLessPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnMorePressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnCloseItem(sg2d::SGObject* pSender) { OnClose(pSender); }

    // The coins one copy of the card sells for, by its category; 0 for an unknown card.
    static int PricePerCopy(const CCardData* pCard);

    int GetCount() const { return m_nCount; }
    sg2d::SGSprite* GetLessActive() const { return m_pLessActive; }
    sg2d::SGSprite* GetLessInactive() const { return m_pLessInactive; }
    sg2d::SGSprite* GetMoreActive() const { return m_pMoreActive; }
    sg2d::SGSprite* GetMoreInactive() const { return m_pMoreInactive; }
    CShadowLabel* GetCountLabel() const { return m_pCountLabel; }
    CNormalButton* GetSellButton() const { return m_pSell; }
    CCustomButton* GetLessButton() const { return m_pLess; }
    CCustomButton* GetMoreButton() const { return m_pMore; }
    CCollectRewardSlot* GetReward() const { return m_pReward; }

private:
    void SetCount(int nCount);
    void OnSellDone(bool bDone);

    static CKeloLatentResult ms_result;

    CCardData* m_pCard = nullptr;
    int m_nCount = 1;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    CShadowLabel* m_pRewardTitle = nullptr;
    CShadowLabel* m_pCountLabel = nullptr;
    CNormalButton* m_pSell = nullptr;
    CCustomButton* m_pClose = nullptr;
    CCustomButton* m_pLess = nullptr;
    sg2d::SGSprite* m_pLessActive = nullptr;
    sg2d::SGSprite* m_pLessInactive = nullptr;
    CCustomButton* m_pMore = nullptr;
    sg2d::SGSprite* m_pMoreActive = nullptr;
    sg2d::SGSprite* m_pMoreInactive = nullptr;
    CCollectRewardSlot* m_pReward = nullptr;
    CScreenCommand m_sell;
    CScreenCommand m_collect;
};
