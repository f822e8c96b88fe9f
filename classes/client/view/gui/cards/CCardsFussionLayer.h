#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CCityInputBlock.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "sg2d/cocoa/SGRef.h"

#include <array>

class CCard;
class CCardFlowCard;
class CCustomButton;
class CGameViewDirector;
class CKeloLatentResult;
class CNormalButton;
class CSaveGameNotify;
class CShadowLabel;

// The fusion screen: the player puts three repeated cards in its places, sees their average and the coin price,
// and fuses them into one new card, revealed in the result place; the store button then leaves.
class CCardsFussionLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr int kPlaceCount = 3;
    static constexpr int kCoinsItem = 100;
    // The card picker's filter of repeated cards not yet placed.
    static constexpr int kRepeatedCardsFilter = 4;

    struct SCFInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };
    // What Screens::Open<CCardsFussionLayer> takes.
    using TInfo = SCFInitInfo;

    static CCardsFussionLayer* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    // Made, initialised and pushed on the current city scene, as the album opens it; null (logged) on failure.
    static CCardsFussionLayer* Open();

    CCardsFussionLayer();
    ~CCardsFussionLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Gives back the input block and the saving indicator still held, and the four card components.
    void Release() override;
    void onEnter() override;
    void onExit() override;
    TLayerInfo GetLayerInfo() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    // Opens the card picker (repeated cards not yet placed) for the place (0 to 2).
    void OnSlotPressed(int nSlot);
    // The picker's answer for the place being filled: null when it closed without a card.
    void OnCardPicked(CCard* pCard);
    void OnFusePressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnStorePressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    // The fusion command's result; a failure, or a success without a card, ends the wait with the error popup.
    void OnFusionDone(bool bDone, CKeloLatentResult* pResult);
    void OnRevealDone();

    CCard* GetPlacedCard(int nSlot) const;
    CCardFlowCard* GetComponent(int nSlot) const;
    CCardFlowCard* GetResultComponent() const { return m_components[kPlaceCount]; }
    int GetFillingSlot() const { return m_nFillingSlot; }
    int GetAverage() const { return m_nAverage; }
    bool IsFusing() const { return m_fusion.IsRunning(); }
    bool IsInputBlocked() const { return m_block.IsHeld(); }
    bool IsSavingShown() const { return m_pSaveNotify != nullptr; }
    CCustomButton* GetFuseButton() const { return m_pFuseButton; }
    CNormalButton* GetStoreButton() const { return m_pStoreButton; }
    CShadowLabel* GetAverageLabel() const { return m_pAverageValue; }
    CShadowLabel* GetPriceLabel() const { return m_pPrice; }
    CShadowLabel* GetQuantityLabel() const { return m_pQuantity; }
    sg2d::SGNode* GetItemButtonNode() const { return m_pItemButtonNode; }
    sg2d::SGNode* GetIconContainer() const { return m_pIconContainer; }

private:
    void OnSlotPressed01(sg2d::SGObject*, unsigned int) { OnSlotPressed(0); }
    void OnSlotPressed02(sg2d::SGObject*, unsigned int) { OnSlotPressed(1); }
    void OnSlotPressed03(sg2d::SGObject*, unsigned int) { OnSlotPressed(2); }
    void OnItemAmountChanged(const CPlayerDataEvents::SResourceEvent&) { UpdateCoinCount(); }
    void UpdateCoinCount();
    void UpdateAverage();
    void CreateComponents();
    void ShowSaving();
    void HideSaving();
    void FailFusion();
    void LoopFinalTimeline();
    void PlayBattleSound(float);
    void PlayFallSound(float);
    void PlayFlashSound(float);

    std::array<CCard*, kPlaceCount> m_placed = {};
    std::array<CCardFlowCard*, kPlaceCount + 1> m_components = {};
    std::array<sg2d::SGNode*, kPlaceCount + 1> m_holders = {};
    std::array<CCustomButton*, kPlaceCount> m_placeButtons = {};
    int m_nFillingSlot = -1;
    int m_nAverage = 0;
    CScreenCommand m_fusion;
    CScreenCommand m_pick;
    CCityInputBlock m_block;
    sg2d::SGRef<CSaveGameNotify> m_pSaveNotify; // while shown
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_gained;
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_lost;

    CShadowLabel* m_pDescription = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    CNormalButton* m_pStoreButton = nullptr;
    CShadowLabel* m_pAverageCaption = nullptr;
    CShadowLabel* m_pAverageValue = nullptr;
    sg2d::SGNode* m_pItemButtonNode = nullptr;
    CCustomButton* m_pFuseButton = nullptr;
    CShadowLabel* m_pFuseCaption = nullptr;
    CShadowLabel* m_pPrice = nullptr;
    CShadowLabel* m_pQuantity = nullptr;
    sg2d::SGNode* m_pIconContainer = nullptr;
};
