#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CCardFlowList.h"
#include "classes/client/view/gui/kit/CCardFlowScroll.h"
#include "sg2d/cocoa/SGRef.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CCard;
class CCardFlowCard;
class CCardFlowSlot;
class CCardStatus;
class CLevelTooltip;
class CPerkTooltip;

namespace sg2d
{
class SGTouch;
}

// The game's card carousel: a row of cards with the selected one raised in the middle, dragged sideways to change
// the selection, the selected card pulled up to pick it, or a face-down stack peeled one card at a time. Screens hold
// it in their layouts by the name "cardFlow" and hear what the player did through its four events.
class CCardFlow : public TTypedInit<CCardFlow, CBaseSGBLayer>
{
public:
    static constexpr int kPanelTag = 505;
    static constexpr float kTooltipDelay = 3.0f;

    struct TCardFlowInitInfo : public CBaseSGBLayer::TSGBInitInfo, public CCardFlowList::TOptions
    {
        const std::map<int, CCard*>* pCards = nullptr;
        int nBottomMargin = 30;
        bool bStatusPanel = false;
        bool bStatusRecoverControls = false;
        bool bInfoPanels = false;
    };

    ~CCardFlow() override;

    void update(float fDt) override;
    void onEnter() override;
    void onExit() override;
    [[nodiscard]] bool Init(const TCardFlowInitInfo& info);
    void Release() override;

    void SetInteractive(bool bInteractive);
    bool IsInteractive() const { return m_bInteractive; }
    void SelectCard(int nDefID, float fSpeed);
    void SelectIndex(int nIndex, float fSpeed);
    void SelectAtScrollPosition(float fContainerX, float fSpeed);
    void SelectAtCurrentPosition(float fSpeed);
    void SetPositionFilter(int nPositionFilter);
    void RefreshSlots();
    void ThrowAllCards();
    // The choice made for a player out of time: the selected card is thrown as if pulled. False when no card can
    // be thrown (no selection, or a greyed one); then no pick follows.
    bool ThrowSelectedCard(float fSpeed);

    // Called by the slots and the scroll.
    bool BeginCardPull(sg2d::SGTouch* pTouch);
    void MoveCardPull(float fDy);
    void EndCardPull(float fDy);
    bool BeginGroupDrag(sg2d::SGTouch* pTouch);
    void DragGroup(float fDx);
    void EndGroupDrag(float fDx);
    void NotifyCardPicked(CCardFlowCard* pComponent);
    void OnCardLeftGroup(CCardFlowCard* pComponent);
    void ShiftForTakenCard(int nSteps);
    void RelayoutScroll();
    // The status panel, the perk tooltip and the level tooltip follow the selection.
    void ShowCardInfo(CCardFlowCard* pComponent);

    CCardFlowList& GetList() { return m_list; }
    const CCardFlowList& GetList() const { return m_list; }
    // The node the cards lie on, which scrolls sideways; null until Init.
    sg2d::SGNode* GetCardContent() const { return m_pContent; }
    CCardFlowScroll* GetScroll() const { return m_pScroll; }
    CCardStatus* GetStatusPanel() const { return m_pStatus; }
    CPerkTooltip* GetPerkTooltip() const { return m_pPerkTooltip; }
    CLevelTooltip* GetLevelTooltip() const { return m_pLevelTooltip; }
    size_t GetThrowQueueSize() const { return m_throwQueue.size(); }

    TEvent<CCardFlowCard*> m_CardPickedEvent;
    TEvent<CCardFlowCard*> m_CardLeftGroupEvent;
    TEvent<CCardFlowCard*> m_CardEligibleEvent;
    TEvent<CCardFlowCard*> m_SelectionChangedEvent;

private:
    void CreateStatusPanel(bool bRecoverControls);
    void CreateScroll();
    void CreateInfoPanels();
    void ScrollTo(float fX, float fDuration);
    void HideTooltips();
    void ArmTooltips(CCardFlowCard* pComponent);
    void ShowPerkInfo(CCardFlowCard* pComponent);
    void ShowLevelInfo(CCardFlowCard* pComponent);
    void PlaceTooltips();
    void OnThrowTick(float);

    bool m_bInteractive = false;
    sg2d::SGRef<sg2d::SGNode> m_pContent;
    CCardFlowList m_list;
    sg2d::SGRef<CCardFlowScroll> m_pScroll;
    CCardStatus* m_pStatus = nullptr;
    sg2d::SGNode* m_pStatusHolder = nullptr;
    CPerkTooltip* m_pPerkTooltip = nullptr;
    CLevelTooltip* m_pLevelTooltip = nullptr;
    std::vector<CCardFlowSlot*> m_throwQueue;
    int m_nBottomMargin = 30;
    float m_fCardScale = 1.0f;
};
