/*
 * Shows a stack of cards as one slot and lets its top card be peeled off sideways. The components
 * lie in one layer, which MoveTo shifts as a whole, while the peel is a separate timeline acting
 * on the top component alone. StartPeel builds that timeline, DragPeel advances it with the
 * finger, and EndPeel lets it run on or back. OnPeelFinished then removes the card from the group
 * and hands it to the flow, but only after a forward run. The last element of m_components is the
 * top of the stack throughout.
 */
#include "classes/client/view/gui/kit/CCardFlowSlotGroup.h"

#include "classes/client/system/CSystemMgr.h"
#include "classes/client/view/gui/components/CActionController.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "sg2d/actions/SGEaseSineInOut.h"
#include "sg2d/actions/SGEaseSineOut.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/cocoa/SGRef.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"

#include <algorithm>
#include <cmath>

CCardFlowSlotGroup::~CCardFlowSlotGroup()
{
    CCardFlowSlotGroup::Release();
}

bool CCardFlowSlotGroup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"proxy", WidgetBinding::Slot(m_pProxy)}});
}

sg2d::SGNode* CCardFlowSlotGroup::GetCardsLayer() const
{
    return m_pCardsLayer;
}

bool CCardFlowSlotGroup::Init(const TSlotInitInfo& groupInfo)
{
    if (!InitSlot(groupInfo))
        return false;
    // The layer is made anew by each Init, as Release drops it.
    m_pCardsLayer = sg2d::SGLayer::create();
    m_pCardsLayer->setPosition(m_right);
    addChild(m_pCardsLayer);
    m_nSpacing = groupInfo.nSpacing;
    m_fExtraWidth = groupInfo.fExtraWidth;
    m_cards = groupInfo.cards;
    // The offset depends on the number of cards and is the same for each component: five cards
    // give 4.0.
    const float fX = 0.8f * static_cast<float>(m_cards.size());
    for (CCard* pCard : m_cards)
    {
        CCardFlowCard* pComponent = m_pFlow != nullptr ? m_pFlow->GetList().CreateCardComponent(pCard) : nullptr;
        if (pComponent == nullptr)
            continue;
        pComponent->setPosition(sg2d::SGPoint(fX, 0.0f));
        pComponent->SetStacked(true);
        pComponent->setScale(kSideScale);
        const sg2d::SGRef<sg2d::SGNode> pKeepAlive(pComponent);
        pComponent->removeFromParentAndCleanup(false);
        // Later children are drawn over earlier ones of the same z-order, so the last card added
        // is the top one that GetTopCard returns.
        m_pCardsLayer->addChild(pComponent);
        m_components.push_back(pComponent);
    }
    m_topStart = m_components.empty() ? sg2d::SGPoint(0.0f, 0.0f) : m_components.back()->getPosition();
    // With the default extra width of 150 and a spacing of 30 the top card travels to x = 180.
    m_peelTarget = sg2d::SGPoint(m_fExtraWidth + static_cast<float>(m_nSpacing), 0.0f);
    return true;
}

void CCardFlowSlotGroup::ReleaseComponents()
{
    std::vector<CCardFlowCard*> components;
    // The swap empties the member first, so nothing reached from the release calls finds a
    // component that is already being handed back.
    components.swap(m_components);
    for (CCardFlowCard* pComponent : components)
    {
        if (m_pFlow != nullptr)
            m_pFlow->GetList().ReleaseCardComponent(pComponent);
        else
            ReturnToPool(pComponent);
    }
}

void CCardFlowSlotGroup::Release()
{
    if (!IsInitialised())
        return;
    // Disconnected first, so that taking the group apart cannot bring in OnPeelFinished. The
    // components go back before their layer is removed.
    m_peelFinished.Disconnect();
    ReleaseComponents();
    m_cards.clear();
    if (m_pCardsLayer != nullptr)
        m_pCardsLayer->removeFromParentAndCleanup(false);
    m_pCardsLayer = nullptr;
    m_pPeel.reset();
    CCardFlowSlot::Release();
}

void CCardFlowSlotGroup::Refresh()
{
    for (CCardFlowCard* pComponent : m_components)
        pComponent->RefreshCard(nullptr);
}

void CCardFlowSlotGroup::Select(float fSpeed)
{
    CCardFlowSlot::Select(fSpeed);
    if (CCardFlowCard* pTop = GetTopCard())
        pTop->ShowFront(GetMoveDuration(kMoveDuration, fSpeed));
}

void CCardFlowSlotGroup::PlaceRight(float fSpeed)
{
    CCardFlowSlot::PlaceRight(fSpeed);
    if (CCardFlowCard* pTop = GetTopCard())
        pTop->SendBack(GetMoveDuration(kMoveDuration, fSpeed));
}

void CCardFlowSlotGroup::PlaceLeft(float fSpeed)
{
    CCardFlowSlot::PlaceLeft(fSpeed);
    if (CCardFlowCard* pTop = GetTopCard())
        pTop->SendBack(GetMoveDuration(kMoveDuration, fSpeed));
}

// The scale is ignored: the components keep the side scale given in Init. Stopping the layer's
// actions leaves a running peel alone, as that one acts on the top component.
void CCardFlowSlotGroup::MoveTo(const sg2d::SGPoint& point, float fDuration, float, bool bEaseInOut)
{
    if (m_pCardsLayer == nullptr)
        return;
    m_pCardsLayer->stopAllActions();
    if (fDuration <= kInstant)
    {
        m_pCardsLayer->setPosition(point);
        return;
    }
    sg2d::SGActionInterval* pMove = sg2d::SGMoveTo::create(fDuration, point);
    if (bEaseInOut)
        m_pCardsLayer->runAction(sg2d::SGEaseSineInOut::create(pMove));
    else
        m_pCardsLayer->runAction(sg2d::SGEaseSineOut::create(pMove));
}

bool CCardFlowSlotGroup::StartPeel()
{
    CCardFlowCard* pTop = GetTopCard();
    // A second peel is refused until the earlier timeline has finished, because both would move
    // the same top card.
    if (!IsGroupDragEnabled() || pTop == nullptr || (m_pPeel != nullptr && !m_pPeel->IsFinished()))
        return false;
    // The listener is tied to the old controller's event, so it lets go before the next line
    // destroys that controller.
    m_peelFinished.Disconnect();
    m_pPeel = std::make_unique<CActionController>();
    sg2d::SGFiniteTimeAction* pMove =
        sg2d::SGEaseSineInOut::create(sg2d::SGMoveTo::create(kPeelDuration, m_peelTarget));
    // The move takes the card's present position as its start, so this must happen while the card
    // still lies on the stack.
    pMove->startWithTarget(pTop);
    (void)m_pPeel->SetActions({{pMove, 0.0f, -1}});
    m_peelFinished.Connect(m_pPeel->m_finishedEvent, this, &CCardFlowSlotGroup::OnPeelFinished);
    m_pPeel->Reset(false);
    pTop->Unstack();
    return true;
}

void CCardFlowSlotGroup::DragPeel(float fDx)
{
    if (m_pPeel == nullptr)
        return;
    // Turns a finger distance into a share of the timeline. With a start at 4 and a target at 180
    // the span is 176, so a drag of 88 advances it by 88 * 0.65 / 176 = 0.325. A zero span is
    // skipped to avoid dividing by it.
    const float fSpan = std::fabs(m_peelTarget.x - m_topStart.x);
    if (fSpan > 0.0f)
        m_pPeel->AdvanceFraction(fDx * kFollowShare / fSpan);
}

void CCardFlowSlotGroup::EndPeel(float fSpeed)
{
    CCardFlowCard* pTop = GetTopCard();
    if (m_pPeel == nullptr || pTop == nullptr)
        return;
    // The divisor is 12 * 0.65 = 7.8: a speed of 7.8 plays at rate 1, a speed of 3 is lifted to
    // 0.5 and a speed of 20 is held at 1.5.
    const float fRate = std::clamp(std::fabs(fSpeed) / (kSpeedDivisor * kFollowShare), 0.5f, 1.5f);
    const CSystemMgr* pSystem = CSystemMgr::GetInstance();
    const float fBand = m_slotSize.width * (pSystem != nullptr && pSystem->IsTablet() ? 0.16f : 0.24f);
    // The card returns only if it is both near the stack and slow. For a slot 200 wide the band
    // ends at 32 on a tablet and at 48 elsewhere; beyond it the card leaves at whatever speed.
    if (pTop->getPositionX() <= fBand && fSpeed < 5.0f)
    {
        m_pPeel->PlayBackward(fRate);
        pTop->ReturnToStack(GetMoveDuration(kPeelDuration, std::fabs(fSpeed)));
        return;
    }
    m_pPeel->PlayForward(fRate);
    if (m_pFlow != nullptr)
        m_pFlow->ShiftForTakenCard(1);
    // The limits are half and one and a half times kPeelDuration. A speed at or above the divisor
    // gives a duration of 0, which becomes 0.35 here.
    const float fLeave = std::clamp(GetMoveDuration(kPeelDuration, std::fabs(fSpeed)), 0.35f, 1.05f);
    pTop->LeaveStack(fLeave);
    // The leaving card stays in m_components until OnPeelFinished, so the card beneath it is the
    // last but one.
    if (m_components.size() >= 2)
        m_components[m_components.size() - 2]->ShowFront(fLeave);
}

void CCardFlowSlotGroup::OnPeelFinished(CActionController* pTimeline)
{
    if (pTimeline == nullptr)
        return;
    const bool bForward = pTimeline->IsFinishedForward();
    pTimeline->Stop();
    // After a backward run the card is home again and the group keeps it.
    if (!bForward || m_components.empty())
        return;
    CCardFlowCard* pTop = m_components.back();
    m_components.pop_back();
    if (!m_cards.empty())
        m_cards.pop_back();
    // Holds the card while it has no parent, until the flow has dealt with it. It has already left
    // m_components, so the flow meets a group without it and ReleaseComponents will not hand it
    // back.
    const sg2d::SGRef<sg2d::SGNode> pKeepAlive(pTop);
    pTop->removeFromParentAndCleanup(false);
    if (m_pFlow != nullptr)
        m_pFlow->OnCardLeftGroup(pTop);
}
