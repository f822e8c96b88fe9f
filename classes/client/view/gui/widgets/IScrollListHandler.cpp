/*
 * Keeps the slots of a scroll list in order and steers their insertion and removal. AddSlot and
 * RemoveSlot first finish any running layout, then block the scene's input, change the order and
 * hand over to the derived class's Layout. OnSlotAdded and OnSlotRemoved are the completions that
 * give the block back. The generation counter tells a running update that the order changed under
 * it.
 */
#include "classes/client/view/gui/widgets/IScrollListHandler.h"

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/widgets/CScrollList.h"

#include <algorithm>
#include <utility>

IScrollListHandler::~IScrollListHandler()
{
    // During destruction, virtual calls no longer reach the derived class, so FinishRunning does
    // nothing here and a layout cut short leaves its input block behind. The loop gives back what
    // is left.
    IScrollListHandler::Release();
    while (!m_blocked.empty())
        UnblockInput();
}

bool IScrollListHandler::Init(const THandlerConfig& config)
{
    // Must precede the new m_pList, so that the old slots are cleared against the list they belong
    // to.
    Release();
    m_pList = config.list;
    m_bAppendAtEnd = config.appendAtEnd;
    m_nInitialLength = config.initialLength;
    m_nCurrentIndex = 0;
    m_bInitialised = true;
    Clear();
    return true;
}

void IScrollListHandler::Release()
{
    if (!m_bInitialised)
        return;
    Clear();
    m_bInitialised = false;
}

void IScrollListHandler::Clear()
{
    FinishRunning();
    std::vector<CBaseSGBSlot*> slots;
    // Empties m_slots before any slot goes back, so code reached from ReturnToPool does not find a
    // slot that is already on its way out.
    slots.swap(m_slots);
    ++m_uGeneration;
    m_pPendingSlot = nullptr;
    for (CBaseSGBSlot* pSlot : slots)
        CBaseSGBLayer::ReturnToPool(pSlot);
    m_nCurrentIndex = 0;
    if (m_pList == nullptr)
        return;
    m_pList->SetContentLength(static_cast<float>(m_nInitialLength));
    m_pList->setContentSize(m_pList->getViewSize());
}

void IScrollListHandler::update(float fDt)
{
    // A slot's update may add or remove slots: walk a snapshot that keeps each slot alive, and skip the ones gone.
    const std::vector<sg2d::SGRef<CBaseSGBSlot>> slots(m_slots.begin(), m_slots.end());
    const unsigned uGeneration = m_uGeneration;
    for (CBaseSGBSlot* pSlot : slots)
    {
        // The search is made only once the order has changed. If the first of three slots removes
        // the second, the second yields -1 and is skipped; a slot added meanwhile waits for the
        // next update.
        if (m_uGeneration != uGeneration && GetSlotIndex(pSlot) < 0)
            continue;
        pSlot->update(fDt);
        UpdateVisibility(pSlot);
    }
}

void IScrollListHandler::AddSlot(CBaseSGBSlot* pSlot, bool bAnimated, int nIndex, bool bKeepInView)
{
    FinishRunning();
    BlockInput();
    m_pPendingSlot = pSlot;
    const int nCount = static_cast<int>(m_slots.size());
    // An index equal to the count is valid and appends. With three slots, -1 or 7 becomes 3 when
    // appending at the end, else 0.
    if (nIndex < 0 || nIndex > nCount)
        nIndex = m_bAppendAtEnd ? nCount : 0;
    m_slots.insert(m_slots.begin() + nIndex, pSlot);
    ++m_uGeneration;
    sg2d::SGNode* pContainer = m_pList->getContainer();
    pContainer->addChild(pSlot, nIndex);
    // Each slot's z-order equals its index: inserting at 1 into three slots gives the new one 1
    // and moves the later two to 2 and 3.
    for (int i = nIndex; i < static_cast<int>(m_slots.size()); ++i)
        pContainer->reorderChild(m_slots[i], i);
    pContainer->sortAllChildren();
    Layout(bAnimated, false, bKeepInView);
}

bool IScrollListHandler::RemoveSlot(CBaseSGBSlot* pSlot, bool bAnimated)
{
    FinishRunning();
    auto it = std::find(m_slots.begin(), m_slots.end(), pSlot);
    if (it == m_slots.end())
        return false;
    // Taken only after the slot was found, so the early return leaves no block behind.
    BlockInput();
    m_pPendingSlot = pSlot;
    // Out of the order at once: the slot only stays on screen, under the others, until its removal completes.
    m_slots.erase(it);
    ++m_uGeneration;
    Layout(bAnimated, true, true);
    return true;
}

void IScrollListHandler::OnSlotAdded(CBaseSGBSlot* pSlot)
{
    // Comes before the null check: the block has to be given back even without a slot.
    UnblockInput();
    if (pSlot != nullptr)
        pSlot->SetList(m_pList);
}

void IScrollListHandler::OnSlotRemoved(CBaseSGBSlot* pSlot)
{
    UnblockInput();
    if (pSlot == nullptr)
        return;
    pSlot->OnRemovedFromList();
    CBaseSGBLayer::ReturnToPool(pSlot);
}

int IScrollListHandler::GetSlotIndex(const CBaseSGBSlot* pSlot) const
{
    auto it = std::find(m_slots.begin(), m_slots.end(), pSlot);
    return it != m_slots.end() ? static_cast<int>(it - m_slots.begin()) : -1;
}

void IScrollListHandler::SetCurrentIndex(int nIndex)
{
    const int nLast = static_cast<int>(m_slots.size()) - 1;
    // The lower bound is applied last: for an empty list nLast is -1, which max lifts to 0. With
    // five slots, 9 becomes 4.
    m_nCurrentIndex = std::max(0, std::min(nIndex, nLast));
}

// Leaves out the slot at nIndex itself: heights of 40, 50 and 60 with index 2 give 90. An index
// past the end sums all slots.
float IScrollListHandler::SlotExtentBefore(int nIndex, bool bVertical) const
{
    float fSum = 0.0f;
    for (int i = 0; i < nIndex && i < static_cast<int>(m_slots.size()); ++i)
    {
        const sg2d::SGSize& size = m_slots[i]->getContentSize();
        fSum += bVertical ? size.height : size.width;
    }
    return fSum;
}

void IScrollListHandler::ShowWhileInView(CBaseSGBSlot* pSlot, bool bVertical) const
{
    if (pSlot->getParent() != m_pList->getContainer())
        return;
    auto along = [bVertical](const sg2d::SGPoint& point) { return bVertical ? point.y : point.x; };
    const float fStart = along(m_pList->convertToWorldSpace(sg2d::SGPoint(0, 0)));
    const float fSlot = along(pSlot->convertToWorldSpace(sg2d::SGPoint(0, 0)));
    const sg2d::SGSize& size = pSlot->getContentSize();
    const float fExtent = bVertical ? size.height : size.width;
    const sg2d::SGSize& view = m_pList->getViewSize();
    // An overlap test with both edges included. For a view from 100 to 400 and a slot of extent 50
    // with its anchor at 0, starts from 50 to 400 count as visible.
    const bool bVisible = fStart <= fSlot + fExtent && fSlot - along(pSlot->getAnchorPointInPoints()) <=
                                                           fStart + (bVertical ? view.height : view.width);
    if (pSlot->isVisible() != bVisible)
        pSlot->setVisible(bVisible);
}

void IScrollListHandler::BlockInput()
{
    sg2d::SGRef<CGameScene> pScene(CGameScene::GetRunning());
    if (pScene != nullptr)
        pScene->BlockInput();
    // An empty entry is pushed even without a running scene, so that each unblock matches its own
    // block. The reference keeps the blocked scene alive until then, even if another scene runs by
    // that time.
    m_blocked.push_back(std::move(pScene));
}

void IScrollListHandler::UnblockInput()
{
    if (m_blocked.empty())
        return;
    const sg2d::SGRef<CGameScene> pScene = std::move(m_blocked.back());
    m_blocked.pop_back();
    if (pScene != nullptr)
        pScene->UnblockInput();
}
