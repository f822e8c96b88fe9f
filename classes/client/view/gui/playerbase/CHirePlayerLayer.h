/*
 * Declares the step of the player search page that presents the offered cards and acts on the
 * selected one. CPlayerBase obtains the layer from GetOrCreate and passes Init a TSCLInitInfo with
 * the building and itself as owner; when the page is asked for the card selection again, it calls
 * Refresh on a layer it already has. The state centres on the cards by place, the requirement
 * lists keyed by those same cards, and the current card.
 */
#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <map>

class CBuilding;
class CCard;
class CCardFlow;
class CCardFlowCard;
class CCustomButton;
class CGameViewDirector;
class CPlayerBase;
class CRequisitesList;
class CTaskData;

namespace sg2d
{
class SGLabelTTF;
}

// The players a finished search offers, in a carousel: the one in the centre can be hired (a hire task of the
// academy, its requirements shown) or bought with gems, or the whole offer discarded for a new search.
class CHirePlayerLayer : public CBaseSGBLayer
{
public:
    struct TSCLInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Both pointers default to null, so whoever makes the layer fills them in before Init, as
        // CPlayerBase::LayerOf does.
        CBuilding* building = nullptr;
        CPlayerBase* owner = nullptr;
    };

    static CHirePlayerLayer* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    ~CHirePlayerLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void setVisible(bool bVisible) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void Refresh();
    void OnCardSelected(CCardFlowCard* pComponent);
    // The default arguments let the three handlers serve as button callbacks, with sender and
    // event, and also be called directly with none.
    void OnHire(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnBuyNow(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnSearchAgain(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void StartHire();
    void OnTaskFinished(CTaskData* pTask);
    void ReturnToCategories();

    // The offered cards by their place in the offer, from 0.
    const std::map<int, CCard*>& GetCards() const { return m_cards; }
    CCard* GetCurrentCard() const { return m_pCurrent; }
    CRequisitesList* GetRequirementsOf(CCard* pCard) const;
    CCardFlow* GetCardFlow() const { return m_pCardFlow; }
    CCustomButton* GetHireButton() const { return m_pHireBtn; }
    CCustomButton* GetBuyButton() const { return m_pBuyBtn; }
    CCustomButton* GetSearchAgainButton() const { return m_pSearchAgainBtn; }
    sg2d::SGLabelTTF* GetPriceLabel() const { return m_pPrice; }
    sg2d::SGLabelTTF* GetBuyLabel() const { return m_pBuyLabel; }
    bool IsBlockingInput() const { return m_bBlocking; }

private:
    void ShowPendingOffer();
    void ClearCards();
    void ProceedWithHire();
    void OnHireStarted(bool bDone);
    void OnBought(bool bDone);
    void ThrowSelected();
    void Unblock();
    void ReturnAfterPurchase(float);
    void ReturnAfterHire(float);

    TSCLInitInfo m_info;
    // Ordered by place, so a walk goes from place 0 upwards. The pointers are plain: erasing an
    // entry neither deletes nor releases its card.
    std::map<int, CCard*> m_cards;
    // Keyed by the card's address, so an entry that outlived its card would leave a dangling key,
    // and the iteration order says nothing about places.
    std::map<CCard*, CRequisitesList*> m_lists;
    // Starts null, so a caller of GetCurrentCard must allow for there being no card.
    CCard* m_pCurrent = nullptr;
    CTaskData* m_pHireTask = nullptr;
    bool m_bBlocking = false;
    CScreenCommand m_command;
    CScreenCommand m_popup;
    TEventListener<CCardFlowCard*> m_selection;
    TEventListener<CTaskData*> m_finished;

    CCardFlow* m_pCardFlow = nullptr;
    sg2d::SGNode* m_pReqListNode = nullptr;
    CCustomButton* m_pHireBtn = nullptr;
    CCustomButton* m_pBuyBtn = nullptr;
    sg2d::SGLabelTTF* m_pBuyLabel = nullptr;
    sg2d::SGLabelTTF* m_pPrice = nullptr;
    CCustomButton* m_pSearchAgainBtn = nullptr;
    sg2d::SGLabelTTF* m_pText = nullptr;
};
