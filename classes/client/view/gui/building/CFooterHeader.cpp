/*
 * Turns touches on the handle into movement of a target node between y 0, closed, and m_openPos,
 * open. A touch records where it began, moves drag the target directly, and the end of the touch
 * picks Open or Close, which both go through SlideTo. The slide blocks the scene's input and ends
 * in OnArrived, which gives it back. A target that is a CFooterNode hears of opening as the slide
 * starts, but of closing only once it has arrived.
 */
#include "classes/client/view/gui/building/CFooterHeader.h"

#include "classes/client/view/gui/building/CFooterNode.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/IGameSound.h"
#include "sg2d/SGDirector.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGEaseSineOut.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <algorithm>
#include <cstdlib>

using namespace sg2d;

namespace
{
// Marks the slide among the target's actions, so that it can be stopped without touching others.
constexpr int kSlideTag = 0x4648;
constexpr uint8_t kArrowRest = 200;
constexpr uint8_t kArrowTouched = 255;
} // namespace

CFooterHeader::~CFooterHeader()
{
    CFooterHeader::Release();
}

bool CFooterHeader::Init(const CSceneLayer::TInitInfo& info)
{
    const TFHinitInfo& headerInfo = WidgetBinding::InfoAs<TFHinitInfo>(info);
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    m_pTarget = headerInfo.target;
    WidgetBinding::SetText(m_pTitle, headerInfo.title);
    // The panel opens until topPos points remain above it: with a window 960 high and a topPos of
    // 160 it stops at y 800.
    m_openPos = SGPoint(0, SGDirector::sharedDirector()->getWinSize().height - headerInfo.topPos);
    m_bMoving = m_bForceGrab = false;
    if (m_pBadge != nullptr)
    {
        CCounterNotifier::SCNInitInfo badgeInfo;
        badgeInfo.look = CCounterNotifier::kLookColoured;
        (void)m_pBadge->Init(badgeInfo);
    }
    if (m_pArrow != nullptr)
        m_pArrow->setOpacity(kArrowRest);
    if (m_pHighlight != nullptr)
        m_pHighlight->setVisible(false);
    return IsInitialised();
}

void CFooterHeader::Release()
{
    if (IsInitialised())
    {
        // The slide runs on the target but calls back into this object, so it has to stop while
        // the target is still known. OnArrived then never comes, which is why the input is given
        // back here.
        if (m_pTarget != nullptr)
            m_pTarget->stopActionByTag(kSlideTag);
        m_block.Give();
        m_bMoving = false;
        m_pTarget = nullptr;
        if (m_pBadge != nullptr)
            m_pBadge->Release();
    }
    CBaseSGBLayer::Release();
}

bool CFooterHeader::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"label_v2", Slot(m_pTitle)},
                                {"numero", Slot(m_pCounter)},
                                {"arrowDetail", Slot(m_pArrow)},
                                {"notifier", Slot(m_pBadge)},
                                {"highlight", Slot(m_pHighlight)}});
}

void CFooterHeader::SetBadgeCount(int nCount)
{
    if (m_pBadge != nullptr)
        m_pBadge->SetCount(nCount);
}

void CFooterHeader::SetCounter(int nCount)
{
    WidgetBinding::SetText(m_pCounter, std::to_string(nCount));
}

bool CFooterHeader::sgTouchBegan(SGTouch* pTouch, SGEvent*)
{
    if (m_pTarget == nullptr)
        return false;
    // A running slide refuses new touches unless a grab was forced. The forced grab counts for one
    // touch and skips the hit test as well.
    const bool bGrab = m_bForceGrab || (!m_bMoving && IsTouchInside(pTouch));
    if (!bGrab)
        return false;
    m_bForceGrab = false;
    m_fTouchStartY = pTouch->getLocation().y;
    m_bStartedClosed = m_pTarget->getPositionY() == 0.0f;
    // Keeps the handle from jumping to the finger. A touch at 30 on a handle at 10 gives an offset
    // of 20, so a finger moved to 230 puts the target at 210.
    m_fGrabOffset = m_fTouchStartY - convertToWorldSpace(SGPointZero).y;
    if (m_pArrow != nullptr)
        m_pArrow->setOpacity(kArrowTouched);
    if (m_pHighlight != nullptr)
        m_pHighlight->setVisible(true);
    return true;
}

void CFooterHeader::sgTouchMoved(SGTouch* pTouch, SGEvent*)
{
    if (m_pTarget != nullptr)
        m_pTarget->setPositionY(std::clamp(pTouch->getLocation().y - m_fGrabOffset, 0.0f, m_openPos.y));
}

// The result depends on how far the target moved, not on speed. With an open height of 600, a drag
// up by 200 opens and one down by 100 closes; up by 40 falls back to closed and down by 30 returns
// to open.
void CFooterHeader::sgTouchEnded(SGTouch* pTouch, SGEvent*)
{
    if (m_pArrow != nullptr)
        m_pArrow->setOpacity(kArrowRest);
    if (m_pHighlight != nullptr)
        m_pHighlight->setVisible(false);
    if (m_pTarget == nullptr)
        return;
    const int nOpenY = static_cast<int>(m_openPos.y);
    const int nNewY = std::clamp(static_cast<int>(pTouch->getLocation().y - m_fGrabOffset), 0, nOpenY);
    const int nStartY = static_cast<int>(m_fTouchStartY - m_fGrabOffset);
    const int nMoved = nNewY - nStartY;
    const int nDistance = std::abs(nMoved);
    if (nDistance < kTapDistance)
    {
        // A tap toggles from where the panel stood when the finger came down (the small move may have lifted it).
        if (m_bStartedClosed)
            Open(0.0f);
        else
            Close(0.0f);
        return;
    }
    // The share of the full height not covered by the drag sets the slide's time: 200 of 600
    // leaves 0.67, or about 0.33 seconds. The check avoids a division by zero when there is no
    // height to open.
    const float fFraction = nOpenY > 0 ? static_cast<float>(nOpenY - nDistance) / static_cast<float>(nOpenY) : 0.0f;
    // Up by 60 or less, or down by 60 or more, closes; so does a short drag that began closed.
    if ((nMoved > 0 && nMoved <= kDragDistance) || nMoved <= -kDragDistance)
        Close(fFraction);
    else
        Open(fFraction);
}

void CFooterHeader::Open(float fFraction)
{
    IGameSound::Get().PlayEffect("FX_IN", false);
    SetBadgeCount(0);
    // The target may be any node; only a CFooterNode is told.
    if (auto* pFooter = dynamic_cast<CFooterNode*>(m_pTarget))
        pFooter->OnOpened();
    SlideTo(m_openPos, fFraction);
}

void CFooterHeader::Close(float fFraction)
{
    IGameSound::Get().PlayEffect("FX_OUT", false);
    SlideTo(SGPointZero, fFraction);
}

void CFooterHeader::SlideTo(const SGPoint& point, float fFraction)
{
    if (m_pTarget == nullptr)
        return;
    m_block.Take();
    // Stopping the old slide also drops its call to OnArrived, so only the newest slide reports
    // its arrival.
    m_pTarget->stopActionByTag(kSlideTag);
    // A full fraction takes half a second and 0, as a tap passes, takes no time. A negative
    // fraction, from a drag longer than the open height, is raised to 0.
    SGAction* pSlide = SGSequence::createWithTwoActions(
        SGEaseSineOut::create(SGMoveTo::create(0.5f * std::max(fFraction, 0.0f), point)),
        SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CFooterHeader::OnArrived)));
    pSlide->setTag(kSlideTag);
    m_pTarget->runAction(pSlide);
    m_bMoving = true;
}

void CFooterHeader::OnArrived()
{
    // Close slides to exactly 0, so the position tells which end was reached. A missing target
    // counts as closed.
    const bool bClosed = m_pTarget == nullptr || m_pTarget->getPositionY() == 0.0f;
    if (m_pArrow != nullptr)
        m_pArrow->setFlipY(!bClosed);
    if (bClosed)
        if (auto* pFooter = dynamic_cast<CFooterNode*>(m_pTarget))
            pFooter->OnClosed();
    m_bMoving = false;
    m_block.Give();
}
