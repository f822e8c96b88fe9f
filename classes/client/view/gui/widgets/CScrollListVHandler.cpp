/*
 * Stacks the slots and scrolls the container, with at most one scroll in progress. Layout resizes
 * the content, places the slots, works out where the container must go and completes any earlier
 * scroll before it starts its own. Each scroll ends in CompleteScroll, which reports the slot as
 * added or removed, whether the slide ran to its end, was cut short by FinishRunning or was never
 * animated.
 */
#include "classes/client/view/gui/widgets/CScrollListVHandler.h"

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGEaseInOut.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGSequence.h"

#include <algorithm>

namespace
{
constexpr float kSlideTime = 0.4f;
constexpr float kEaseRate = 2.0f;
constexpr float kPageTime = 0.2f;

sg2d::SGActionInterval* Slide(const sg2d::SGPoint& target)
{
    return sg2d::SGEaseInOut::create(sg2d::SGMoveTo::create(kSlideTime, target), kEaseRate);
}
} // namespace

bool CScrollListVHandler::Init(const THandlerConfig& config)
{
    m_nAlignment = config.alignment == "bottom" ? 1 : 0;
    return IScrollListHandler::Init(config);
}

void CScrollListVHandler::Clear()
{
    IScrollListHandler::Clear();
    if (m_pList == nullptr || m_pList->getContainer() == nullptr)
        return;
    sg2d::SGNode* pContainer = m_pList->getContainer();
    pContainer->stopAllActions();
    pContainer->setPosition(sg2d::SGPoint(pContainer->getPosition().x, 0));
}

void CScrollListVHandler::UpdateVisibility(CBaseSGBSlot* pSlot)
{
    ShowWhileInView(pSlot, true);
}

void CScrollListVHandler::Layout(bool bAnimated, bool bRemoving, bool bKeepInView)
{
    CBaseSGBSlot* pPending = m_pPendingSlot;
    const float fHeight = pPending != nullptr ? pPending->getContentSize().height : 0.0f;
    m_pList->SetContentLength(m_pList->GetContentLength() + (bRemoving ? -fHeight : fHeight));
    const sg2d::SGSize view = m_pList->getViewSize();
    // The content is never lower than the view. With a view of 400 and slots of 250 in total it is
    // 400 high, so a top-aligned stack still starts at the view's top.
    m_pList->setContentSize(sg2d::SGSize(view.width, std::max(view.height, m_pList->GetContentLength())));
    PlaceSlots(bAnimated);

    // Computed before FinishRunning, which may move the container whose position is read here.
    const sg2d::SGPoint target = ComputeScrollTarget(bRemoving, bKeepInView, fHeight);
    // Must come before the fields below are overwritten, because it still needs the earlier
    // scroll's target, slot and removal flag.
    FinishRunning();
    m_pFinishingSlot = pPending;
    m_bFinishingRemoval = bRemoving;
    m_scrollTarget = target;
    // Needed without animation too: CompleteScroll returns at once when the flag is not set.
    m_bScrollRunning = true;
    if (!bAnimated)
    {
        m_pList->getContainer()->setPosition(target);
        CompleteScroll();
        return;
    }
    m_pList->getContainer()->runAction(sg2d::SGSequence::createWithTwoActions(
        Slide(target), sg2d::SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CScrollListVHandler::CompleteScroll))));
}

void CScrollListVHandler::PlaceSlots(bool bAnimated)
{
    const bool bAdding = m_pPendingSlot != nullptr && GetSlotIndex(m_pPendingSlot) >= 0;
    if (m_nAlignment == 0)
    {
        // Runs from the last index downwards. Three slots of 50 in content 400 high get y 350, 300
        // and 250, with index 0 lowest; aligned to the bottom, the same slots get 100, 50 and 0.
        float y = m_pList->getContentSize().height;
        for (int i = static_cast<int>(m_slots.size()) - 1; i >= 0; --i)
        {
            CBaseSGBSlot* pSlot = m_slots[i];
            // The new slot starts at the top of its place and slides down into it with the others.
            if (bAdding && pSlot == m_pPendingSlot)
                pSlot->setPosition(sg2d::SGPoint(0, y));
            y -= pSlot->getContentSize().height;
            MoveSlot(pSlot, y, bAnimated);
        }
        return;
    }
    float y = 0.0f;
    for (CBaseSGBSlot* pSlot : m_slots)
    {
        if (bAdding && pSlot == m_pPendingSlot)
            pSlot->setPosition(sg2d::SGPoint(0, y));
        MoveSlot(pSlot, y, bAnimated);
        y += pSlot->getContentSize().height;
    }
}

void CScrollListVHandler::MoveSlot(CBaseSGBSlot* pSlot, float y, bool bAnimated)
{
    // Stops an earlier slide, which would otherwise pull the slot away from its new place. The tag
    // leaves the slot's other actions running.
    pSlot->stopActionByTag(kMoveTag);
    const sg2d::SGPoint target(0, y);
    if (!bAnimated)
    {
        pSlot->setPosition(target);
        return;
    }
    if (pSlot->getPosition().equals(target))
        return;
    sg2d::SGAction* pMove = Slide(target);
    pMove->setTag(kMoveTag);
    pSlot->runAction(pMove);
}

sg2d::SGPoint CScrollListVHandler::ComputeScrollTarget(bool bRemoving, bool bKeepInView, float fHeight)
{
    sg2d::SGPoint t = m_pList->getContainer()->getPosition();
    const float fViewHeight = m_pList->getViewSize().height;
    // The lowest y the container may take, which shows the top of the content; 0 shows its bottom.
    // A view of 400 with content of 1000 gives -600, and content that fits gives 0.
    const float fRange = std::min(0.0f, fViewHeight - m_pList->getContentSize().height);
    if (bKeepInView && bRemoving)
        t.y += fHeight;
    else if (bKeepInView && !m_slots.empty())
    {
        const int nLast = static_cast<int>(m_slots.size()) - 1;
        // Picks the slot just above the new one, or the new one itself when it is last: among five
        // slots, index 2 gives 3 and index 4 stays 4. With a view of 400, that slot at y 500 and
        // both heights 100, the target is 400 - 500 - 100 - 100 = -300.
        const int n = std::min(GetSlotIndex(m_pPendingSlot) + 1, nLast);
        CBaseSGBSlot* pAbove = m_slots[std::max(0, n)];
        t.y = fViewHeight - pAbove->getPosition().y - pAbove->getContentSize().height - fHeight;
    }
    else if (!bKeepInView && m_nAlignment == 0)
        t.y = fRange;
    // Where no case above applied, the present position is kept, limited to the range.
    t.y = std::max(fRange, std::min(t.y, 0.0f));
    return t;
}

void CScrollListVHandler::FinishRunning()
{
    if (!m_bScrollRunning)
        return;
    sg2d::SGNode* pContainer = m_pList->getContainer();
    // This also drops the callback at the end of the sequence, so CompleteScroll has to be called
    // by hand.
    pContainer->stopAllActions();
    pContainer->setPosition(m_scrollTarget);
    CompleteScroll();
}

void CScrollListVHandler::CompleteScroll()
{
    if (!m_bScrollRunning)
        return;
    // The flag and the slot are cleared before the report, so a new Layout started from it finds
    // no scroll running and keeps its own state.
    m_bScrollRunning = false;
    CBaseSGBSlot* pSlot = m_pFinishingSlot;
    m_pFinishingSlot = nullptr;
    if (m_bFinishingRemoval)
        OnSlotRemoved(pSlot);
    else
        OnSlotAdded(pSlot);
}

void CScrollListVHandler::ScrollToCurrent()
{
    // Stopping the actions alone would lose the callback, and the slot in progress would never be
    // reported.
    FinishRunning();
    sg2d::SGNode* pContainer = m_pList->getContainer();
    pContainer->stopAllActions();
    pContainer->runAction(
        sg2d::SGMoveTo::create(kPageTime, sg2d::SGPoint(0, -SlotExtentBefore(m_nCurrentIndex, true))));
}
