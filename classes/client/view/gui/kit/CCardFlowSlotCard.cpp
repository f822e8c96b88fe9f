/*
 * Shows one card in the carousel row and carries the gesture that pulls it out. Moves act on the
 * root node, while the card itself is drawn by a component that setVisible and Select attach and
 * Detach hands back. During a pull, MovePull shifts the root directly; EndPull then either throws
 * the card to the pulled place or selects it again. An animated MoveTo ends in OnMoveDone, which
 * tells the flow of a picked card if the root has come to rest at the pulled place.
 */
#include "classes/client/view/gui/kit/CCardFlowSlotCard.h"

#include "classes/client/system/CSystemMgr.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/CCardFlowScroll.h"
#include "classes/common/IGameSound.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGEaseSineInOut.h"
#include "sg2d/actions/SGEaseSineOut.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGScaleTo.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/cocoa/SGRef.h"
#include "sg2d/support/SGPointExtension.h"

#include <algorithm>

CCardFlowSlotCard::~CCardFlowSlotCard()
{
    // The qualified name makes it plain that this class's own Release runs, as virtual dispatch in
    // a destructor goes no further down.
    CCardFlowSlotCard::Release();
}

bool CCardFlowSlotCard::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode,
        {{"rootNode", WidgetBinding::Slot(m_pRoot)}, {"cardContainer", WidgetBinding::Slot(m_pContainer)}});
}

bool CCardFlowSlotCard::Init(const TSlotInitInfo& slotInfo)
{
    // InitSlot comes first because it computes m_right, where the root is placed below.
    if (!InitSlot(slotInfo))
        return false;
    m_pComponent = nullptr;
    // A ready component decides the card, and pCard is then ignored. Without one the slot starts
    // with no component and gets it from setVisible(true) or Select.
    m_pCard = slotInfo.pReadyComponent != nullptr ? slotInfo.pReadyComponent->GetCard() : slotInfo.pCard;
    if (slotInfo.pReadyComponent != nullptr)
        Attach(slotInfo.pReadyComponent);
    if (m_pRoot != nullptr)
    {
        m_pRoot->stopAllActions();
        m_pRoot->setPosition(m_right);
        m_pRoot->setScale(kSideScale);
    }
    return true;
}

void CCardFlowSlotCard::Release()
{
    if (!IsInitialised())
        return;
    if (m_pRoot != nullptr)
        m_pRoot->stopAllActions();
    // Detach hands the component back through m_pFlow, so it runs ahead of the base's Release.
    Detach();
    m_pCard = nullptr;
    CCardFlowSlot::Release();
}

void CCardFlowSlotCard::visit()
{
    if (!IsBesideTheView())
        CCardFlowSlot::visit();
}

// What a card shows may overhang its rectangle a little (a mark at its corner, a label centred on its edge): a card
// counts as beside the view only with a quarter of its width to spare.
bool CCardFlowSlotCard::IsBesideTheView()
{
    CCardFlowScroll* pScroll = m_pFlow != nullptr ? m_pFlow->GetScroll() : nullptr;
    if (m_pComponent == nullptr || pScroll == nullptr || !pScroll->isClippingToBounds() || !isVisible())
        return false;
    const sg2d::SGSize& card = m_pComponent->getContentSize();
    const float fMargin = card.width * 0.25f;
    float fLeft = 0.0f;
    float fRight = 0.0f;
    bool bFirst = true;
    // All four corners are converted because a rotated or mirrored card may have any of them
    // outermost. The loop keeps the smallest and largest world x.
    for (const sg2d::SGPoint& corner : {sg2d::SGPoint(0, 0), sg2d::SGPoint(card.width, 0),
                                        sg2d::SGPoint(0, card.height), sg2d::SGPoint(card.width, card.height)})
    {
        const float x = m_pComponent->convertToWorldSpace(corner).x;
        fLeft = bFirst ? x : std::min(fLeft, x);
        fRight = bFirst ? x : std::max(fRight, x);
        bFirst = false;
    }
    const float fViewLeft = pScroll->convertToWorldSpace(sg2d::SGPoint(0, 0)).x;
    const float fViewRight = pScroll->convertToWorldSpace(sg2d::SGPoint(pScroll->getViewSize().width, 0)).x;
    // With a view from 0 to 800 and a card 200 wide, the margin is 50: a left edge at 860 gives
    // 810 and the card is skipped, while one at 840 gives 790 and it is still drawn. The min and
    // max allow for a view whose edges come out swapped.
    return fRight + fMargin < std::min(fViewLeft, fViewRight) || fLeft - fMargin > std::max(fViewLeft, fViewRight);
}

// Passing null asks the flow's list for a component showing m_pCard. The slot takes over the
// component's content size.
void CCardFlowSlotCard::Attach(CCardFlowCard* pComponent)
{
    if (pComponent == nullptr && m_pFlow != nullptr)
        pComponent = m_pFlow->GetList().CreateCardComponent(m_pCard);
    if (pComponent == nullptr || m_pContainer == nullptr)
        return;
    m_pComponent = pComponent;
    pComponent->SetStacked(false);
    pComponent->setPosition(sg2d::SGPoint(0.0f, 0.0f));
    setContentSize(pComponent->getContentSize());
    // Leaving the old parent drops that parent's reference, which may be the last one. This one
    // holds the component until addChild takes its own.
    const sg2d::SGRef<sg2d::SGNode> pKeepAlive(pComponent);
    pComponent->removeFromParentAndCleanup(false);
    m_pContainer->addChild(pComponent, pComponent->getZOrder());
}

void CCardFlowSlotCard::Detach()
{
    if (m_pComponent == nullptr)
        return;
    CCardFlowCard* pComponent = m_pComponent;
    // Cleared before the component is handed back, so the slot no longer points at it while the
    // pool takes it.
    m_pComponent = nullptr;
    if (m_pFlow != nullptr)
        m_pFlow->GetList().ReleaseCardComponent(pComponent);
    else
        ReturnToPool(pComponent);
}

void CCardFlowSlotCard::setVisible(bool bVisible)
{
    // The component follows visibility only on an initialised slot; otherwise just the node's flag
    // changes.
    if (IsInitialised())
    {
        if (bVisible && m_pComponent == nullptr)
            Attach(nullptr);
        else if (!bVisible && m_pComponent != nullptr)
            Detach();
    }
    CCardFlowSlot::setVisible(bVisible);
}

void CCardFlowSlotCard::SetGreyed(bool bGreyed)
{
    CCardFlowSlot::SetGreyed(bGreyed);
    if (m_pComponent != nullptr)
        m_pComponent->SetGreyed(bGreyed);
}

void CCardFlowSlotCard::Refresh()
{
    if (m_pComponent != nullptr)
        m_pComponent->RefreshCard(nullptr);
}

void CCardFlowSlotCard::Select(float fSpeed)
{
    CCardFlowSlot::Select(fSpeed);
    // A selected card needs a component to turn to its front, so one is fetched even if setVisible
    // has not done it yet.
    if (m_pComponent == nullptr)
        Attach(nullptr);
    if (m_pComponent != nullptr)
        m_pComponent->ShowFront(GetMoveDuration(kMoveDuration, fSpeed));
}

void CCardFlowSlotCard::PlaceRight(float fSpeed)
{
    CCardFlowSlot::PlaceRight(fSpeed);
    if (m_pComponent != nullptr)
        m_pComponent->SendBack(GetMoveDuration(kMoveDuration, fSpeed));
}

void CCardFlowSlotCard::PlaceLeft(float fSpeed)
{
    CCardFlowSlot::PlaceLeft(fSpeed);
    if (m_pComponent != nullptr)
        m_pComponent->SendBack(GetMoveDuration(kMoveDuration, fSpeed));
}

void CCardFlowSlotCard::MoveTo(const sg2d::SGPoint& point, float fDuration, float fScale, bool bEaseInOut)
{
    if (m_pRoot == nullptr)
        return;
    // The move and the scale share the tag.
    m_pRoot->stopActionByTag(kMoveTag);
    // One call for each of the two actions an earlier MoveTo may have left running; a leftover one
    // would pull against the new move.
    m_pRoot->stopActionByTag(kMoveTag);
    // This path does not reach OnMoveDone, so a caller that depends on it, as Throw does, must
    // call it itself.
    if (fDuration <= kInstant)
    {
        m_pRoot->setPosition(point);
        m_pRoot->setScale(fScale);
        return;
    }
    sg2d::SGActionInterval* pMove = sg2d::SGMoveTo::create(fDuration, point);
    sg2d::SGActionInterval* pEased = bEaseInOut
                                         ? static_cast<sg2d::SGActionInterval*>(sg2d::SGEaseSineInOut::create(pMove))
                                         : static_cast<sg2d::SGActionInterval*>(sg2d::SGEaseSineOut::create(pMove));
    // The callback is part of the tagged sequence, so a move stopped by a newer MoveTo does not
    // report its end.
    sg2d::SGAction* pPath = sg2d::SGSequence::create(
        pEased, sg2d::SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CCardFlowSlotCard::OnMoveDone)), nullptr);
    pPath->setTag(kMoveTag);
    m_pRoot->runAction(pPath);
    sg2d::SGAction* pScale = sg2d::SGEaseSineInOut::create(sg2d::SGScaleTo::create(fDuration, fScale));
    pScale->setTag(kMoveTag);
    m_pRoot->runAction(pScale);
}

void CCardFlowSlotCard::MovePull(float fDy)
{
    if (!IsActive() || m_pRoot == nullptr)
        return;
    const sg2d::SGPoint at = m_pRoot->getPosition();
    // The card follows the finger but does not sink below its raised place: with the raised y at
    // 30, a card at 35 dragged by -10 stops at 30, not 25.
    m_pRoot->setPosition(sg2d::SGPoint(at.x, std::max(at.y + fDy, m_raised.y)));
}

bool CCardFlowSlotCard::EndPull(float fDy)
{
    if (!IsActive() || m_pRoot == nullptr)
        return false;
    const CSystemMgr* pSystem = CSystemMgr::GetInstance();
    // The height to reach is a share of the slot's: for a slot 300 high, 60 on a tablet and 90
    // elsewhere. The last movement must also be upwards.
    const float fThreshold = m_slotSize.height * (pSystem != nullptr && pSystem->IsTablet() ? 0.2f : 0.3f);
    if (fDy > 0.0f && m_pRoot->getPositionY() > fThreshold)
    {
        // Capping the speed at kReturnSpeed, half the speed divisor, keeps even a fast flick out
        // of the range where GetMoveDuration gives 0, so the throw is seen.
        Throw(std::min(kReturnSpeed, fDy));
        return true;
    }
    Select(kReturnSpeed);
    IGameSound::Get().PlayEffect("FX_CARDFLOW", false);
    return false;
}

void CCardFlowSlotCard::Throw(float fSpeed)
{
    if (!IsActive())
        return;
    const float fDuration = GetMoveDuration(kThrowDuration, fSpeed);
    MoveTo(m_pulled, fDuration, kRaisedScale, false);
    if (m_pComponent != nullptr)
        m_pComponent->SendBack(fDuration);
    IGameSound::Get().PlayEffect("FX_CARDTHROW", false);
    // A throw made at once has no move to end.
    if (fDuration <= kInstant)
        OnMoveDone();
}

// Runs at the end of each animated move, including plain selections and side placements, so the
// position has to tell whether the card was thrown.
void CCardFlowSlotCard::OnMoveDone()
{
    if (m_pRoot == nullptr || m_pFlow == nullptr)
        return;
    const sg2d::SGPoint d = sg2d::sgpSub(m_pRoot->getPosition(), m_pulled);
    // The squared distance is compared with 4, so the root counts as arrived when less than 2
    // units from the pulled place.
    if (d.x * d.x + d.y * d.y < 4.0f)
        m_pFlow->NotifyCardPicked(m_pComponent);
}
