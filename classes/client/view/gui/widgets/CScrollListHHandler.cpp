/*
 * Uses the list's content length as a cursor: a new slot goes where the content ends, and the
 * length then grows by its width. Layout handles the pending slot without animation and reports it
 * added or removed before returning.
 */
#include "classes/client/view/gui/widgets/CScrollListHHandler.h"

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "sg2d/actions/SGMoveTo.h"

bool CScrollListHHandler::Init(const THandlerConfig& config)
{
    // Any string other than "top" and "center", the empty one included, means bottom.
    m_nAlignment = config.alignment == "top" ? 0 : config.alignment == "center" ? 1 : 2;
    m_nHOffset = config.hOffset;
    return IScrollListHandler::Init(config);
}

void CScrollListHHandler::UpdateVisibility(CBaseSGBSlot* pSlot)
{
    if (m_pList->isClippingToBounds())
        ShowWhileInView(pSlot, false);
}

void CScrollListHHandler::Layout(bool, bool bRemoving, bool)
{
    CBaseSGBSlot* pSlot = m_pPendingSlot;
    const float fHeight = m_pList->getContentSize().height;
    const float fWidth = pSlot != nullptr ? pSlot->getContentSize().width : 0.0f;
    if (bRemoving)
    {
        m_pList->SetContentLength(m_pList->GetContentLength() - fWidth);
        m_pList->setContentSize(sg2d::SGSize(m_pList->GetContentLength(), fHeight));
        OnSlotRemoved(pSlot);
        return;
    }
    // For a content height of 200 the base y is 200, 100 or 0; an offset of 10 raises each by 10.
    float y = m_nAlignment == 0 ? fHeight : m_nAlignment == 1 ? fHeight / 2 : 0.0f;
    y += static_cast<float>(m_nHOffset);
    if (pSlot != nullptr)
        pSlot->setPosition(sg2d::SGPoint(m_pList->GetContentLength(), y));
    m_pList->SetContentLength(m_pList->GetContentLength() + fWidth);
    m_pList->setContentSize(sg2d::SGSize(m_pList->GetContentLength(), fHeight));
    OnSlotAdded(pSlot);
}

void CScrollListHHandler::ScrollToCurrent()
{
    sg2d::SGNode* pContainer = m_pList->getContainer();
    // A page move still running would fight the new one over the container's position.
    pContainer->stopAllActions();
    pContainer->runAction(sg2d::SGMoveTo::create(0.2f, sg2d::SGPoint(-SlotExtentBefore(m_nCurrentIndex, false), 0)));
}
