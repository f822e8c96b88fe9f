/*
 * Runs a horizontal row of cards with an optional status panel and tooltips. The list lays out its
 * slots in a content node, the scroll view moves that node, and the horizontal middle of the
 * window decides which card a scroll position selects. ShowCardInfo passes a card on to the status
 * panel, the tooltips and the selection event. Pulling, peeling and throwing are handed to the
 * selected slot. Init builds the panel, the list and the scroll in that order, because the
 * scroll's size depends on both others.
 */
#include "classes/client/view/gui/kit/CCardFlow.h"

#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/CCardFlowScroll.h"
#include "classes/client/view/gui/kit/CCardFlowSlotCard.h"
#include "classes/client/view/gui/kit/CCardFlowSlotGroup.h"
#include "classes/client/view/gui/kit/CCardLevel.h"
#include "classes/client/view/gui/kit/CCardStatus.h"
#include "classes/client/view/gui/kit/CLevelTooltip.h"
#include "classes/client/view/gui/kit/CPerkTooltip.h"
#include "classes/client/view/gui/kit/CTutorialNode.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CCardLevelsDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGameRandomizer.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGRef.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <cmath>
#include <string>

namespace
{
// Layer height above which the extra room is shared out: half of it lifts the row and 0.3 of it
// lowers the status panel.
constexpr float kTallLayout = 360.0f;

float WindowWidth()
{
    return sg2d::SGDirector::sharedDirector()->getWinSize().width;
}

bool TouchOnCard(sg2d::SGNode* pCard, sg2d::SGTouch* pTouch)
{
    if (pCard == nullptr || pTouch == nullptr)
        return false;
    // In the card's own space its position and scale drop out, so the unscaled content size is the
    // right box to test against. The edges count as inside.
    const sg2d::SGPoint local = pCard->convertToNodeSpace(pTouch->getLocation());
    const sg2d::SGSize size = pCard->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}
} // namespace

CCardFlow::~CCardFlow()
{
    CCardFlow::Release();
}

bool CCardFlow::Init(const TCardFlowInitInfo& flowInfo)
{
    if (!CBaseSGBLayer::Init(flowInfo))
        return false;
    m_pContent.reset(sg2d::SGNode::create());
    m_pContent->setAnchorPoint(sg2d::SGPoint(0.0f, 0.0f));
    m_pContent->ignoreAnchorPointForPosition(false);
    m_pContent->setPosition(sg2d::SGPoint(0.0f, 0.0f));
    m_nBottomMargin = flowInfo.nBottomMargin;
    m_fCardScale = flowInfo.fCardScale;
    setTouchEnabled(false);
    if (flowInfo.bStatusPanel)
        CreateStatusPanel(flowInfo.bStatusRecoverControls);
    CCardFlowList::TSettings settings;
    // Copies only the TOptions part of the init info. The cards are set separately and keep their
    // default when no list is given.
    static_cast<CCardFlowList::TOptions&>(settings) = flowInfo;
    if (flowInfo.pCards != nullptr)
        settings.cards = *flowInfo.pCards;
    const float H = getContentSize().height;
    // With a margin of 20, a height of 460 gives 20 + 100 * 0.5 = 70, and a height of 320 gives
    // just 20.
    const float fY = H >= kTallLayout ? static_cast<float>(m_nBottomMargin) + (H - kTallLayout) * 0.5f
                                      : static_cast<float>(m_nBottomMargin);
    // Truncated so that the row stands at a whole coordinate.
    m_list.Init(this, settings, m_pContent, std::trunc(fY));
    CreateScroll();
    if (flowInfo.bInfoPanels)
        CreateInfoPanels();
    // -1 means that no card was asked for, so the one at the middle of the window with the row
    // unscrolled is selected.
    if (flowInfo.nSelectedCardId == -1)
        SelectAtScrollPosition(0.0f, 0.0f);
    else
        SelectCard(flowInfo.nSelectedCardId, 0.0f);
    // Comes last because it turns on the scroll's touch and shows the selected card's info, which
    // need the scroll, the panels and the selection in place.
    SetInteractive(true);
    return true;
}

void CCardFlow::CreateStatusPanel(bool bRecoverControls)
{
    CCardStatus::TStatusInitInfo statusInfo;
    statusInfo.pOwnerFlow = this;
    statusInfo.bFullInfo = bRecoverControls;
    m_pStatus = CCardStatus::Create(statusInfo);
    auto* pHolder = CTutorialNode::Create();
    if (m_pStatus == nullptr || pHolder == nullptr)
        return;
    const sg2d::SGSize panel = m_pStatus->getContentSize();
    const sg2d::SGSize own = getContentSize();
    // Gap between the layer's top edge and the panel: a height of 460 gives 100 * 0.3 = 30, and
    // 360 or less gives none.
    const float d = own.height >= kTallLayout ? (own.height - kTallLayout) * 0.3f : 0.0f;
    pHolder->setContentSize(panel);
    pHolder->setAnchorPoint(sg2d::SGPoint(0.0f, 0.0f));
    pHolder->setPosition(sg2d::SGPoint((own.width - panel.width) * 0.5f, own.height - panel.height - d));
    pHolder->setTag(kPanelTag);
    // Leaving the old parent drops its reference; this one keeps the panel alive until the holder
    // has taken it. Passing false for cleanup leaves its actions and scheduled calls in place.
    const sg2d::SGRef<sg2d::SGNode> pKeepAlive(m_pStatus);
    m_pStatus->removeFromParentAndCleanup(false);
    pHolder->addChild(m_pStatus);
    addChild(pHolder, 0);
    m_pStatusHolder = pHolder;
}

void CCardFlow::CreateScroll()
{
    const float fPanel = m_pStatus != nullptr ? m_pStatus->getContentSize().height : 0.0f;
    // The panel's height is taken off the view along with the bottom margin: a height of 460 with
    // a margin of 20 and a panel of 100 leaves a view 340 high.
    const float fBottom = static_cast<float>(m_nBottomMargin) + fPanel;
    const sg2d::SGSize own = getContentSize();
    CCardFlowScroll::TInitInfo scrollInfo;
    scrollInfo.viewSize = sg2d::SGSize(own.width, own.height - fBottom);
    // Content wider than the view by the list's width gives a scroll range of that width: a view
    // of 480 and a list of 900 make 1380, so the row can travel 900.
    scrollInfo.contentSize = sg2d::SGSize(own.width + m_list.GetContentWidth(), own.height - fBottom);
    // The row moves sideways only.
    scrollInfo.direction = sg2d::extension::kSGScrollViewDirectionHorizontal;
    scrollInfo.inertia = true;
    scrollInfo.edgeSlowdown = 150.0f;
    scrollInfo.bounce = true;
    scrollInfo.bounceMargin = sg2d::SGPoint(30.0f, 0.0f);
    scrollInfo.exactBounds = false;
    scrollInfo.touchPriority = 1;
    scrollInfo.container = m_pContent;
    scrollInfo.pFlow = this;
    m_pScroll.reset(CCardFlowScroll::Create(scrollInfo));
    // Without a scroll view the content is added directly, so the row still shows; ScrollTo then
    // moves the content itself.
    if (m_pScroll == nullptr)
    {
        addChild(m_pContent);
        return;
    }
    m_pScroll->setPosition(sg2d::SGPoint(0.0f, 0.0f));
    addChild(m_pScroll, 1);
}

void CCardFlow::CreateInfoPanels()
{
    m_pPerkTooltip = CPerkTooltip::GetOrCreate(CGameViewDirector::Get(), nullptr);
    m_pLevelTooltip = CLevelTooltip::GetOrCreate(CGameViewDirector::Get(), nullptr);
    for (CCardTooltip* pTooltip :
         {static_cast<CCardTooltip*>(m_pPerkTooltip), static_cast<CCardTooltip*>(m_pLevelTooltip)})
    {
        if (pTooltip == nullptr)
            continue;
        (void)pTooltip->Init(CBaseSGBLayer::TSGBInitInfo());
        // Anchored at the top middle, so a tooltip hangs below the point it is placed at.
        pTooltip->setAnchorPoint(sg2d::SGPoint(0.5f, 1.0f));
        // Keeps the tooltip alive between leaving its old parent and joining this layer.
        const sg2d::SGRef<sg2d::SGNode> pKeepAlive(pTooltip);
        pTooltip->removeFromParentAndCleanup(false);
        addChild(pTooltip, 4);
    }
}

void CCardFlow::Release()
{
    if (!IsInitialised())
        return;
    // The tick and its queue refer to the list's slots, so both have to go before the list is
    // cleared.
    unschedule(SG_SCHEDULE_SELECTOR(CCardFlow::OnThrowTick));
    m_throwQueue.clear();
    m_list.Clear();
    // The panel goes back to the pool before its holder is removed, since removing the holder with
    // cleanup would also clean up a panel still inside it.
    if (m_pStatus != nullptr)
        ReturnToPool(m_pStatus);
    m_pStatus = nullptr;
    if (m_pStatusHolder != nullptr)
        m_pStatusHolder->removeFromParentAndCleanup(true);
    m_pStatusHolder = nullptr;
    for (CCardTooltip* pTooltip :
         {static_cast<CCardTooltip*>(m_pPerkTooltip), static_cast<CCardTooltip*>(m_pLevelTooltip)})
        if (pTooltip != nullptr)
            ReturnToPool(pTooltip);
    m_pPerkTooltip = nullptr;
    m_pLevelTooltip = nullptr;
    // Taken out of the scroll view before that is released.
    if (m_pContent != nullptr)
        m_pContent->removeFromParentAndCleanup(true);
    m_pContent.reset();
    if (m_pScroll != nullptr)
    {
        m_pScroll->Release();
        m_pScroll->removeFromParentAndCleanup(true);
    }
    m_pScroll.reset();
    m_bInteractive = false;
    // Comes last, after the parts this class added have been let go.
    CBaseSGBLayer::Release();
}

void CCardFlow::onEnter()
{
    CBaseSGBLayer::onEnter();
    // Per-frame updates run only while the layer is on stage; onExit stops them again.
    scheduleUpdate();
}

void CCardFlow::onExit()
{
    CBaseSGBLayer::onExit();
    unscheduleUpdate();
}

void CCardFlow::update(float)
{
    // Cards move with the scroll while the tooltips are children of this layer, so their positions
    // have to be worked out again each frame.
    PlaceTooltips();
    m_list.RecheckGreyedCards();
}

void CCardFlow::PlaceTooltips()
{
    if (m_pPerkTooltip != nullptr && m_pPerkTooltip->GetTarget() != nullptr)
    {
        sg2d::SGNode* pTarget = m_pPerkTooltip->GetTarget();
        // The point is halfway across the card and 35 units above its bottom edge. It goes through
        // world space because the card and the tooltip have different parents.
        const sg2d::SGPoint world =
            pTarget->convertToWorldSpace(sg2d::SGPoint(pTarget->getContentSize().width * 0.5f, 35.0f));
        m_pPerkTooltip->setPosition(convertToNodeSpace(world));
    }
    if (m_pLevelTooltip != nullptr && m_pLevelTooltip->GetTarget() != nullptr)
    {
        // The target may be a node inside the card, so the card is looked up from it to reach its
        // level badge.
        CCardFlowCard* pCard = CCardFlowCard::Under(m_pLevelTooltip->GetTarget());
        sg2d::SGNode* pBadge = pCard != nullptr ? pCard->GetLevelBadge() : nullptr;
        // A node's position is given in its parent's space, so the badge's parent does the
        // conversion.
        if (pBadge != nullptr && pBadge->getParent() != nullptr)
            m_pLevelTooltip->setPosition(
                convertToNodeSpace(pBadge->getParent()->convertToWorldSpace(pBadge->getPosition())));
    }
}

void CCardFlow::SetInteractive(bool bInteractive)
{
    if (bInteractive == m_bInteractive)
        return;
    // Stored before the calls below, because ShowCardInfo reads it to decide whether to arm the
    // tooltips.
    m_bInteractive = bInteractive;
    m_list.RefreshSlots();
    if (m_pScroll != nullptr)
        m_pScroll->setTouchEnabled(bInteractive);
    if (bInteractive)
        ShowCardInfo(m_list.GetSelectedCard());
}

void CCardFlow::ScrollTo(float fX, float fDuration)
{
    // With no scroll view the content jumps straight to the position and the duration is not used.
    if (m_pScroll != nullptr)
        m_pScroll->ScrollTo(fX, fDuration);
    else if (m_pContent != nullptr)
        m_pContent->setPositionX(fX);
}

void CCardFlow::SelectCard(int nDefID, float fSpeed)
{
    const float fCentre = m_list.SelectCard(nDefID, fSpeed);
    // Brings the card's centre to the middle of the window: with a width of 480 and a centre at
    // 700 the content goes to 240 - 700 = -460. The zero duration makes it a jump, whereas
    // SelectIndex passes 1.0.
    ScrollTo(WindowWidth() / 2 - fCentre, 0.0f);
}

void CCardFlow::SelectIndex(int nIndex, float fSpeed)
{
    const float fCentre = m_list.SelectIndex(nIndex, fSpeed);
    ScrollTo(WindowWidth() / 2 - fCentre, 1.0f);
}

void CCardFlow::SelectAtScrollPosition(float fContainerX, float fSpeed)
{
    // The reverse of the sum in SelectCard: content at -460 in a window 480 wide gives 240 + 460 =
    // 700, the offset within the row that lies at the middle.
    m_list.SelectAtOffset(WindowWidth() / 2 - fContainerX, fSpeed);
}

void CCardFlow::SelectAtCurrentPosition(float fSpeed)
{
    SelectAtScrollPosition(m_pContent != nullptr ? m_pContent->getPositionX() : 0.0f, fSpeed);
}

void CCardFlow::SetPositionFilter(int nPositionFilter)
{
    // Only the position filter changes; the card filter is passed back as it was.
    m_list.SetFilters(nPositionFilter, m_list.GetCardFilter());
    // Runs after the filter, which can change the row's width, and before the selection, which
    // assumes a row scrolled back to 0.
    RelayoutScroll();
    SelectAtScrollPosition(0.0f, 0.0f);
}

void CCardFlow::RefreshSlots()
{
    m_list.RefreshSlots();
}

void CCardFlow::RelayoutScroll()
{
    if (m_pScroll == nullptr)
        return;
    // The same width rule as in CreateScroll, with the height kept as it is.
    m_pScroll->SetContentSize(
        sg2d::SGSize(getContentSize().width + m_list.GetContentWidth(), m_pScroll->getContentSize().height));
    ScrollTo(0.0f, 0.0f);
}

void CCardFlow::ShiftForTakenCard(int nSteps)
{
    m_list.ShiftSlots(1, nSteps);
    if (m_pScroll != nullptr)
        m_pScroll->AddContentWidth(nSteps);
}

void CCardFlow::ThrowAllCards()
{
    if (m_pScroll != nullptr)
        m_pScroll->setTouchEnabled(false);
    // The queue is a separate list, so the ticks can remove entries from it without touching the
    // row.
    m_throwQueue = m_list.GetSlots();
    // An empty row has nothing to throw (and no interval to divide).
    if (m_throwQueue.empty())
        return;
    // Spreads the throws over about 0.4 seconds whatever the number of slots: eight slots give an
    // interval of 0.05.
    schedule(SG_SCHEDULE_SELECTOR(CCardFlow::OnThrowTick), 0.4f / static_cast<float>(m_throwQueue.size()));
}

bool CCardFlow::ThrowSelectedCard(float fSpeed)
{
    CCardFlowSlot* pSlot = m_list.GetSelectedSlot();
    // Refused before anything is changed, so after a false result the scroll and the tooltips are
    // as they were.
    if (pSlot == nullptr || pSlot->GetKind() != CCardFlowSlot::kKindCard || pSlot->IsGreyed())
        return false;
    if (m_pScroll != nullptr)
        m_pScroll->setTouchEnabled(false);
    HideTooltips();
    // Pulling is switched on before the throw, here and in OnThrowTick.
    pSlot->SetPullEnabled(true);
    pSlot->Throw(fSpeed);
    return true;
}

void CCardFlow::OnThrowTick(float)
{
    // The tick after the last slot finds the queue empty and ends the schedule.
    if (m_throwQueue.empty())
    {
        unschedule(SG_SCHEDULE_SELECTOR(CCardFlow::OnThrowTick));
        return;
    }
    // Drawn among the slots still queued, so every slot is thrown once.
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    const int nLast = static_cast<int>(m_throwQueue.size()) - 1;
    // Without a randomizer the slots go in row order, as index 0 is taken each time.
    int nIndex = pRandom != nullptr ? pRandom->GetRandomInt(0, nLast) : 0;
    if (nIndex < 0 || nIndex > nLast)
        nIndex = 0;
    CCardFlowSlot* pSlot = m_throwQueue[static_cast<size_t>(nIndex)];
    // Removed before the check below, so a slot that cannot be thrown uses up one tick and does
    // not come up again.
    m_throwQueue.erase(m_throwQueue.begin() + nIndex);
    if (pSlot->GetKind() != CCardFlowSlot::kKindCard || pSlot->IsGreyed())
        return;
    pSlot->SetPullEnabled(true);
    pSlot->Throw(1.0f);
}

void CCardFlow::ShowCardInfo(CCardFlowCard* pComponent)
{
    // A null component is passed on as well, to the panel and to the event, so listeners must be
    // ready for a selection without a card.
    if (m_pStatus != nullptr)
        m_pStatus->ShowCard(pComponent);
    if (m_bInteractive)
    {
        // Hidden first, so the previous card's text does not linger when the new card has no perk
        // or level to show.
        HideTooltips();
        ArmTooltips(pComponent);
    }
    // Fires even when the flow is not interactive; only the tooltips depend on that.
    m_SelectionChangedEvent.Fire(pComponent);
}

void CCardFlow::HideTooltips()
{
    if (m_pPerkTooltip != nullptr)
        m_pPerkTooltip->Hide();
    if (m_pLevelTooltip != nullptr)
        m_pLevelTooltip->Hide();
}

void CCardFlow::ArmTooltips(CCardFlowCard* pComponent)
{
    if (pComponent == nullptr)
        return;
    const CCardDef* pDef = pComponent->GetCardDef();
    // A perk ID of -1 means the card has no perk. ShowPerkInfo uses the definition without
    // checking it, so the null test has to stay here.
    if (m_pPerkTooltip != nullptr && pDef != nullptr && pDef->GetPerkID() != -1)
        ShowPerkInfo(pComponent);
    if (m_pLevelTooltip != nullptr)
        ShowLevelInfo(pComponent);
}

void CCardFlow::ShowPerkInfo(CCardFlowCard* pComponent)
{
    const CCardDef* pDef = pComponent->GetCardDef();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CMatchEventDef* pEvent = pContent != nullptr ? pContent->FindMatchEventDefByType(pDef->GetPerkID()) : nullptr;
    std::string strName;
    // The event's first text is preferred and its label is the fallback. With no event found the
    // name stays empty, and the points are still added after it.
    if (pEvent != nullptr)
        strName = pEvent->GetTexts().empty() ? pEvent->GetLabel() : pEvent->GetTexts().front().strId;
    // A localised name followed by the points, so 5 points end the text with " +5".
    const std::string strText =
        IGameLocalization::Get().Localize(strName) + " +" + std::to_string(pDef->GetPerkPoints());
    m_pPerkTooltip->ShowDelayed(pComponent, strText, kTooltipDelay);
}

void CCardFlow::ShowLevelInfo(CCardFlowCard* pComponent)
{
    const CCard* pCard = pComponent->GetCard();
    const CCardData* pData = pCard != nullptr ? pCard->GetCardData() : nullptr;
    // Cards with no data or with less than 1 XP get no level tooltip.
    if (pData == nullptr || pData->GetXP() < 1)
        return;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CCardLevelsDef* pLevels = pContent != nullptr ? pContent->GetCardLevelsDef() : nullptr;
    const CCardLevelsDef::SCardLevel* pEntry = pData->GetLevelEntry();
    const CCardLevelsDef::SCardLevel* pNext =
        pLevels != nullptr && pEntry != nullptr ? pLevels->GetNext(pEntry) : nullptr;
    std::string strText;
    // Progress is counted from the start of the current level: 130 XP, in a level that starts at
    // 100 with the next at 200, reads "30/100".
    if (pEntry != nullptr && pNext != nullptr)
        strText = std::to_string(pData->GetXP() - pEntry->nXP) + "/" + std::to_string(pNext->nXP - pEntry->nXP);
    else
        strText = IGameLocalization::Get().Localize("##IDS_MAX_STAT##");
    m_pLevelTooltip->ShowDelayed(pComponent, strText, kTooltipDelay);
}

bool CCardFlow::BeginCardPull(sg2d::SGTouch* pTouch)
{
    // The cast limits pulling to single-card slots; groups are handled by BeginGroupDrag.
    auto* pSlot = dynamic_cast<CCardFlowSlotCard*>(m_list.GetSelectedSlot());
    // The touch must land on the card itself, so a touch elsewhere keeps the tooltips up and
    // returns false.
    if (pSlot == nullptr || !TouchOnCard(pSlot->GetComponent(), pTouch) || !pSlot->CanPull())
        return false;
    HideTooltips();
    return true;
}

void CCardFlow::MoveCardPull(float fDy)
{
    if (CCardFlowSlot* pSlot = m_list.GetSelectedSlot())
        pSlot->MovePull(fDy);
}

void CCardFlow::EndCardPull(float fDy)
{
    CCardFlowSlot* pSlot = m_list.GetSelectedSlot();
    // When EndPull returns true the tooltips stay hidden; otherwise they are armed again for the
    // selected card.
    if (pSlot == nullptr || pSlot->EndPull(fDy))
        return;
    if (m_bInteractive)
        ArmTooltips(m_list.GetSelectedCard());
}

bool CCardFlow::BeginGroupDrag(sg2d::SGTouch* pTouch)
{
    auto* pGroup = dynamic_cast<CCardFlowSlotGroup*>(m_list.GetSelectedSlot());
    // StartPeel stands last so that a peel begins only once the group has a top card and the touch
    // is on it.
    return pGroup != nullptr && pGroup->GetTopCard() != nullptr && TouchOnCard(pGroup->GetTopCard(), pTouch) &&
           pGroup->StartPeel();
}

void CCardFlow::DragGroup(float fDx)
{
    if (CCardFlowSlot* pSlot = m_list.GetSelectedSlot())
        pSlot->DragPeel(fDx);
}

void CCardFlow::EndGroupDrag(float fDx)
{
    if (CCardFlowSlot* pSlot = m_list.GetSelectedSlot())
        pSlot->EndPeel(fDx);
    // Played at the end of a drag whatever EndPeel did with the movement.
    IGameSound::Get().PlayEffect("FX_CARDFLOW", false);
}

void CCardFlow::NotifyCardPicked(CCardFlowCard* pComponent)
{
    m_CardPickedEvent.Fire(pComponent);
}

void CCardFlow::OnCardLeftGroup(CCardFlowCard* pComponent)
{
    // The list is updated before the event, so listeners find the card already taken out of its
    // group.
    m_list.TakeCardOutOfGroup(pComponent);
    m_CardLeftGroupEvent.Fire(pComponent);
}
