/*
 * Turns touches on the row into scrolling, a card pull or a group drag, and reports each to the
 * CCardFlow. The base layer handles a touch first; a group drag can begin with the touch itself, a
 * pull only during a move, and either one holds until the touch ends. Scroll positions go to the
 * flow through Scrolled, which depends on the base's m_tScrollDistance, while GetDragFactor keeps
 * the row still during the other two gestures.
 */
#include "classes/client/view/gui/kit/CCardFlowScroll.h"

#include "classes/client/view/gui/kit/CCardFlow.h"
#include "sg2d/actions/SGEaseSineOut.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <cmath>

CCardFlowScroll* CCardFlowScroll::Create(const TInitInfo& info)
{
    auto* pScroll = new CCardFlowScroll();
    if (!pScroll->Init(info))
    {
        delete pScroll;
        return nullptr;
    }
    pScroll->autorelease();
    return pScroll;
}

CCardFlowScroll::~CCardFlowScroll()
{
    CCardFlowScroll::Release();
}

bool CCardFlowScroll::Init(const TInitInfo& info)
{
    if (!CBaseScrollLayer::Init(info))
        return false;
    setTag(kTag);
    m_pFlow = info.pFlow;
    m_bPulling = false;
    m_bGroupDragging = false;
    m_lastDelta = sg2d::SGPoint(0.0f, 0.0f);
    ClearDragState();
    return true;
}

void CCardFlowScroll::Release()
{
    if (!IsInitialised())
        return;
    m_pFlow = nullptr;
    CBaseScrollLayer::Release();
}

void CCardFlowScroll::ClearDragState()
{
    m_bDragging = false;
    m_bTouchMoved = false;
    m_tScrollDistance = sg2d::SGPoint(0.0f, 0.0f);
}

void CCardFlowScroll::scrollViewDidScroll(sg2d::extension::SGScrollView*)
{
    Scrolled();
}

void CCardFlowScroll::Scrolled()
{
    // A distance of zero means no sideways movement, so the flow is not asked to select again.
    if (m_pFlow == nullptr || m_pContainer == nullptr || m_tScrollDistance.x == 0.0f)
        return;
    m_pFlow->SelectAtScrollPosition(m_pContainer->getPositionX(), std::fabs(m_tScrollDistance.x));
}

void CCardFlowScroll::ScrollTo(float fX, float fDuration)
{
    if (m_pContainer == nullptr)
        return;
    // Selects for the target position before the row moves, because the speed is taken from the
    // distance still to go: 80 away gives 80 / 0.8 = 100.
    if (m_pFlow != nullptr)
        m_pFlow->SelectAtScrollPosition(fX, std::fabs(fX - m_pContainer->getPositionX()) / 0.8f);
    // Ends an earlier move, which would otherwise go on pulling the row towards its old target.
    m_pContainer->stopAllActions();
    if (fDuration > 0.02f)
        m_pContainer->runAction(
            sg2d::SGEaseSineOut::create(sg2d::SGMoveTo::create(fDuration, sg2d::SGPoint(fX, 0.0f))));
    else
        m_pContainer->setPositionX(fX);
    StopScrolling();
}

void CCardFlowScroll::SetContentSize(const sg2d::SGSize& size)
{
    CBaseScrollLayer::setContentSize(size);
    // Clears the distance gathered under the old size, so that Scrolled does not report it as
    // movement.
    ClearDragState();
}

void CCardFlowScroll::AddContentWidth(int nSteps)
{
    sg2d::SGSize size = getContentSize();
    const int nSpacing = m_pFlow != nullptr ? m_pFlow->GetList().GetSpacing() : 0;
    // Six steps at a spacing of 30 add 180, and a negative count narrows the content. Without a
    // flow the width stays the same.
    size.width += static_cast<float>(nSteps * nSpacing);
    SetContentSize(size);
}

bool CCardFlowScroll::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    const bool bTaken = CBaseScrollLayer::sgTouchBegan(pTouch, pEvent);
    // Asks for a group drag only when the base took the touch and no gesture is under way, so a
    // second touch cannot overwrite the flag of a running drag.
    if (bTaken && !m_bPulling && !m_bGroupDragging && m_pFlow != nullptr)
        m_bGroupDragging = m_pFlow->BeginGroupDrag(pTouch);
    return bTaken;
}

void CCardFlowScroll::sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    CBaseScrollLayer::sgTouchMoved(pTouch, pEvent);
    if (!IsTracking(pTouch) || m_pFlow == nullptr)
        return;
    // This move's change in GL coordinates: y up.
    m_lastDelta = sg2d::SGPoint(pTouch->getLocation().x - pTouch->getPreviousLocation().x,
                                pTouch->getLocation().y - pTouch->getPreviousLocation().y);
    // A pull needs a single move that is clearly upward: 6 up with 2 sideways passes, as 6 > 2.5 *
    // 2, but 6 up with 3 sideways does not. If the flow refuses the pull, the next move may try
    // again.
    if (m_bPulling)
        m_pFlow->MoveCardPull(m_lastDelta.y);
    else if (m_bGroupDragging)
        m_pFlow->DragGroup(m_lastDelta.x);
    else if (m_lastDelta.y > kPullMinimum && m_lastDelta.y > kPullSlope * std::fabs(m_lastDelta.x))
    {
        m_bPulling = m_pFlow->BeginCardPull(pTouch);
        if (m_bPulling)
            m_pFlow->MoveCardPull(m_lastDelta.y);
    }
    Scrolled();
}

void CCardFlowScroll::sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    if (!isVisible())
        return;
    if (IsTracking(pTouch) && m_pFlow != nullptr)
    {
        if (m_bPulling)
        {
            // The flag drops before the flow is told, so IsPulling is already false during
            // EndCardPull. The last move's change is passed on as the movement at release.
            m_bPulling = false;
            m_pFlow->EndCardPull(m_lastDelta.y);
        }
        if (m_bGroupDragging)
        {
            m_bGroupDragging = false;
            m_pFlow->EndGroupDrag(m_lastDelta.x);
        }
    }
    CBaseScrollLayer::sgTouchEnded(pTouch, pEvent);
}

sg2d::SGPoint CCardFlowScroll::GetDragFactor()
{
    sg2d::SGPoint factor = CBaseScrollLayer::GetDragFactor();
    // During a pull or group drag the finger moves the card, so the row gets no sideways share.
    factor.x *= m_bPulling || m_bGroupDragging ? 0.0f : 0.5f;
    factor.y *= 0.5f;
    return factor;
}
