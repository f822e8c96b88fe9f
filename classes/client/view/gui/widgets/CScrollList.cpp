/*
 * Connects a scroll layer with a handler that decides where the slots lie. New slots pass from
 * AddSlot through Insert to the handler, which places them and grows the content length by their
 * size, while the list itself accounts for the spacing. A touch picks a slot when it begins, loses
 * it once the finger moves beyond the tap slop, and otherwise ends as a tap on that slot. The
 * handler exists only between Init and Release, so the methods that use it check for null first.
 */
#include "classes/client/view/gui/widgets/CScrollList.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CTileableSprite.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/widgets/CScrollListHHandler.h"
#include "classes/client/view/gui/widgets/CScrollListVHandler.h"
#include "classes/common/IGameSound.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/sgMacros.h"
#include "sg2d/support/SGPointExtension.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <algorithm>
#include <cmath>

namespace
{
// Measured on each axis by itself, in the list's own coordinates.
constexpr float kTapSlop = 0.5f;
constexpr float kPageDrag = 50.0f;
constexpr float kSnapBackTime = 0.2f;
} // namespace

CScrollList::CScrollList()
    : m_pHandler(nullptr), m_fContentLength(0.0f), m_nTouchMode(1000), m_bPaging(false), m_nSpacing(0)
{
}

CScrollList::~CScrollList()
{
    CScrollList::Release();
}

CScrollList* CScrollList::create(const TListInitInfo& info)
{
    CScrollList* pList = new CScrollList();
    // The caller gets an autoreleased list, so it must retain it or give it a parent to keep it.
    pList->autorelease();
    (void)pList->Init(info);
    return pList;
}

bool CScrollList::Init(const TScrollInitInfo& info)
{
    // The info must really be a TListInitInfo: a plain TScrollInitInfo makes the cast null and
    // trips the assert.
    const auto* pInfo = dynamic_cast<const TListInitInfo*>(&info);
    SGAssert(pInfo != nullptr);
    if (!CBaseScrollLayer::Init(info))
        return false;
    CBaseScrollLayer::setContentSize(pInfo->viewSize);
    m_nSpacing = pInfo->spacing;
    if (!pInfo->backgroundName.empty())
    {
        m_pBackground.reset(CTileableSprite::create(pInfo->backgroundName.c_str(), m_pContainer->getContentSize()));
        if (m_pBackground != nullptr)
        {
            m_pBackground->setAnchorPoint(sg2d::SGPoint(0, 0));
            // Order -1 draws the background behind siblings of order 0 and above.
            SGScrollView::addChild(m_pBackground, -1);
            UpdateBackground();
        }
    }
    m_nTouchMode = pInfo->touchMode;
    m_bPaging = pInfo->paging;
    SetTouchedSlot(nullptr);
    // Only the vertical direction gets the V handler; any other value gets the H one. The
    // alignment string is read differently by each: the V handler knows "bottom" and takes the
    // rest as top, the H handler knows "top" and "center" and takes the rest as bottom.
    IScrollListHandler::THandlerConfig config;
    config.list = this;
    config.appendAtEnd = pInfo->appendAtEnd;
    config.initialLength = pInfo->initialLength;
    if (info.direction == sg2d::extension::kSGScrollViewDirectionVertical)
    {
        m_pHandler = new CScrollListVHandler();
        config.alignment = pInfo->alignBottom ? "bottom" : "";
    }
    else
    {
        m_pHandler = new CScrollListHHandler();
        config.alignment = pInfo->hAlignment;
        config.hOffset = pInfo->hOffset;
    }
    (void)m_pHandler->Init(config);
    return m_bInitialised;
}

void CScrollList::Release()
{
    if (!m_bInitialised)
        return;
    m_fContentLength = 0.0f;
    SetTouchedSlot(nullptr);
    // The field is emptied before the handler is released, so a call that comes back into the list
    // during the teardown finds no handler and stops at its null check.
    IScrollListHandler* pHandler = m_pHandler;
    // The field is cleared first.
    m_pHandler = nullptr;
    // A scroll still running keeps the handler alive after this list: it must not reach back into it then.
    pHandler->Release();
    pHandler->release();
    if (m_pBackground != nullptr)
    {
        m_pBackground->removeFromParentAndCleanup(true);
        m_pBackground.reset();
    }
    StopScrolling();
    CBaseScrollLayer::Release();
}

void CScrollList::ScrollStep(float fDt)
{
    // A paging list comes to rest on a slot through SnapPage, so the base's scroll step must not
    // move the container as well.
    if (m_bPaging)
    {
        StopScrolling();
        return;
    }
    CBaseScrollLayer::ScrollStep(fDt);
}

void CScrollList::update(float fDt)
{
    if (m_pHandler != nullptr && isVisible(true))
        m_pHandler->update(fDt);
}

void CScrollList::onEnter()
{
    CBaseScrollLayer::onEnter();
    scheduleUpdate();
}

void CScrollList::onExit()
{
    unscheduleUpdate();
    CBaseScrollLayer::onExit();
}

void CScrollList::SetTouchedSlot(CBaseSGBSlot* pSlot)
{
    m_pTouchedSlot.reset(pSlot);
}

bool CScrollList::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    // The base is asked last: a list with touches off or without a handler refuses the touch
    // before the base sees it.
    if (m_nTouchMode == kTouchNone || m_pHandler == nullptr || !CBaseScrollLayer::sgTouchBegan(pTouch, pEvent))
        return false;
    SetTouchedSlot(nullptr);
    // SnapPage measures the drag from this position and returns to it when the drag was too short.
    m_touchStartPosition = m_pContainer->getPosition();
    if (m_nTouchMode == kTouchSlots || m_nTouchMode == kTouchSlotsAndScroll)
    {
        // The first slot under the finger in index order wins.
        for (CBaseSGBSlot* pSlot : m_pHandler->GetSlots())
            if (pSlot->IsTouchInside(pTouch))
            {
                SetTouchedSlot(pSlot);
                break;
            }
        if (m_pTouchedSlot != nullptr)
            m_pTouchedSlot->sgTouchBegan(pTouch, pEvent);
    }
    OnTouchBegan.Fire(this);
    return true;
}

void CScrollList::sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    if (!IsTracking(pTouch))
        return;
    // Each axis is tested alone: an offset of (0.4, 0.4) still counts as a tap, while (0.6, 0) is
    // a drag.
    const sg2d::SGPoint d = sg2d::sgpSub(convertToNodeSpace(pTouch->getLocation()), m_tTouchPoint);
    if (std::fabs(d.x) <= kTapSlop && std::fabs(d.y) <= kTapSlop)
        return;
    if (m_pTouchedSlot != nullptr)
    {
        // The local reference keeps the slot alive while it gets this one move. With the field
        // empty, sgTouchEnded finds no slot, so a drag never fires OnSlotTouched.
        const sg2d::SGRef<CBaseSGBSlot> pSlot = m_pTouchedSlot;
        SetTouchedSlot(nullptr);
        pSlot->sgTouchMoved(pTouch, pEvent);
    }
    // In kTouchSlots mode the finger reaches slots but doesn't scroll the list.
    if (m_nTouchMode != kTouchSlots)
        CBaseScrollLayer::sgTouchMoved(pTouch, pEvent);
}

void CScrollList::sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    CBaseScrollLayer::sgTouchEnded(pTouch, pEvent);
    if (m_bPaging)
        SnapPage();
    // The slot stays alive until its end and the event are delivered, even when its tap removes it; a slot that
    // left the list before the end gets none.
    const sg2d::SGRef<CBaseSGBSlot> pSlot = m_pTouchedSlot;
    if (pSlot == nullptr)
        return;
    // Cleared before the callbacks, so a tap that changes the list finds no touch pending on this
    // slot.
    SetTouchedSlot(nullptr);
    if (GetSlotIndex(pSlot) >= 0)
    {
        pSlot->sgTouchEnded(pTouch, pEvent);
        OnSlotTouched.Fire(pSlot.get());
    }
}

void CScrollList::AddSlots(std::vector<const CBaseSGBSlot::TSlotInitInfoBase*> infos, bool bAnimated)
{
    // The vector is this method's own copy, so the caller's order stays as it was. Records with
    // equal order keys may come out in either order, as std::sort isn't stable.
    std::sort(infos.begin(), infos.end(), [](const auto* a, const auto* b) { return a->order < b->order; });
    for (const CBaseSGBSlot::TSlotInitInfoBase* pInfo : infos)
        if (pInfo != nullptr)
            AddSlot(*pInfo, bAnimated);
}

CBaseSGBSlot* CScrollList::AddSlot(const CBaseSGBSlot::TSlotInitInfoBase& info, bool bAnimated)
{
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    // A missing director, a null node and a node of another class all end in the same branch
    // below, because dynamic_cast of null gives null.
    CBaseSGBLayer* pNode = pDirector != nullptr ? pDirector->GetOrCreateNode(info.slotType.c_str(), this) : nullptr;
    auto* pSlot = dynamic_cast<CBaseSGBSlot*>(pNode);
    if (pSlot == nullptr)
    {
        // A node of another class is autoreleased (or parks itself again when it came from a pool).
        g_pLogFunc("WARN", "CScrollList::AddSlot(): \"%s\" gives no slot", info.slotType.c_str());
        return nullptr;
    }
    (void)pSlot->Init(info);
    InsertSlot(pSlot, bAnimated, -1);
    return pSlot;
}

void CScrollList::InsertSlot(CBaseSGBSlot* pSlot, bool bAnimated, int nIndex)
{
    Insert(pSlot, bAnimated, nIndex, false);
}

void CScrollList::InsertSlotKeepInView(CBaseSGBSlot* pSlot, bool bAnimated, int nIndex)
{
    Insert(pSlot, bAnimated, nIndex, true);
}

void CScrollList::Insert(CBaseSGBSlot* pSlot, bool bAnimated, int nIndex, bool bKeepInView)
{
    // A slot already in the list is ignored, otherwise its spacing would be counted twice.
    if (pSlot == nullptr || m_pHandler == nullptr || GetSlotIndex(pSlot) >= 0)
        return;
    // The list passes touches on to its slots itself, so the slot must not also receive them on
    // its own.
    pSlot->setTouchEnabled(false);
    pSlot->setAnchorPoint(sg2d::SGPoint(0, 0));
    GameUtils::SetTouchPriority(pSlot, getTouchPriority() - 1);
    m_pHandler->AddSlot(pSlot, bAnimated, nIndex, bKeepInView);
    // The handler adds only the slot's own size. In a horizontal list starting at length 0 with
    // spacing 10, a slot 100 wide lies at x 0 and makes the length 110, which is where the next
    // one goes.
    m_fContentLength += static_cast<float>(m_nSpacing);
    UpdateBackground();
}

void CScrollList::RemoveSlot(CBaseSGBSlot* pSlot, bool bAnimated)
{
    if (m_pHandler == nullptr)
        return;
    // Dropped before the removal, so the rest of the touch no longer reaches a slot that is
    // leaving.
    if (pSlot == m_pTouchedSlot)
        SetTouchedSlot(nullptr);
    // When the handler refuses the removal, the length must stay as it is: the spacing is taken
    // back only for a slot that was removed.
    if (!m_pHandler->RemoveSlot(pSlot, bAnimated))
        return;
    m_fContentLength -= static_cast<float>(m_nSpacing);
    UpdateBackground();
}

void CScrollList::RemoveAllSlots()
{
    m_fContentLength = 0.0f;
    SetTouchedSlot(nullptr);
    if (m_pHandler != nullptr)
        m_pHandler->Clear();
}

void CScrollList::RefreshSlots()
{
    if (m_pHandler == nullptr)
        return;
    // Loops over a copy, so a Refresh that adds or removes slots can't invalidate the iteration.
    const std::vector<CBaseSGBSlot*> slots = m_pHandler->GetSlots();
    for (CBaseSGBSlot* pSlot : slots)
        pSlot->Refresh();
}

void CScrollList::SetViewSize(const sg2d::SGSize& size)
{
    setViewSize(size);
    ClampToInsets();
}

void CScrollList::SnapPage()
{
    // The difference is start minus present position, so content dragged left or down gives
    // positive values. A container moved from x 0 to -60 gives 60 and goes to the next page; one
    // moved to 60 gives -60 and goes back. A move of 30 slides back to the start. The previous
    // page is tested first, so it wins when the two axes disagree.
    const sg2d::SGPoint d = sg2d::sgpSub(m_touchStartPosition, m_pContainer->getPosition());
    if (d.x <= -kPageDrag || d.y <= -kPageDrag)
        OnPrevPressed();
    else if (d.x > kPageDrag || d.y > kPageDrag)
        OnNextPressed();
    else
        m_pContainer->runAction(sg2d::SGMoveTo::create(kSnapBackTime, m_touchStartPosition));
}

void CScrollList::OnNextPressed()
{
    IGameSound::Get().PlayEffect("FX_CARDFLOW", false);
    if (m_pHandler == nullptr)
        return;
    // ScrollToCurrent reads the current index, so the index is set first. The event comes last,
    // when listeners can already read the new index.
    m_pHandler->SetCurrentIndex(m_pHandler->GetCurrentIndex() + 1);
    m_pHandler->ScrollToCurrent();
    OnPageNext.Fire(nullptr);
}

void CScrollList::OnPrevPressed()
{
    IGameSound::Get().PlayEffect("FX_CARDFLOW", false);
    if (m_pHandler == nullptr)
        return;
    m_pHandler->SetCurrentIndex(m_pHandler->GetCurrentIndex() - 1);
    m_pHandler->ScrollToCurrent();
    OnPagePrev.Fire(nullptr);
}

CBaseSGBSlot* CScrollList::GetSlot(int nIndex) const
{
    // With three slots, indexes 0 to 2 are valid. GetCurrentSlot relies on this check to return
    // null for an empty list.
    if (m_pHandler == nullptr || nIndex < 0 || nIndex >= GetSlotCount())
        return nullptr;
    return m_pHandler->GetSlots()[static_cast<size_t>(nIndex)];
}

int CScrollList::GetSlotCount() const
{
    return m_pHandler != nullptr ? static_cast<int>(m_pHandler->GetSlots().size()) : 0;
}

int CScrollList::GetSlotIndex(const CBaseSGBSlot* pSlot) const
{
    return m_pHandler != nullptr ? m_pHandler->GetSlotIndex(pSlot) : -1;
}

CBaseSGBSlot* CScrollList::GetCurrentSlot() const
{
    return m_pHandler != nullptr ? GetSlot(m_pHandler->GetCurrentIndex()) : nullptr;
}

void CScrollList::UpdateBackground()
{
    if (m_pBackground == nullptr)
        return;
    const sg2d::SGSize content = m_pContainer->getContentSize();
    // The background covers the larger of content and view, plus the bounce margin on both sides.
    // With a view 300 wide, content 200 wide and a margin of 60, it is 420 wide and starts at x
    // -160; with content 500 wide it is 620 wide and starts at -60.
    const float w = std::max(content.width, m_tViewSize.width);
    const float h = std::max(content.height, m_tViewSize.height);
    m_pBackground->SetSize(sg2d::SGSize(w + 2 * m_bounceMargin.x, h + 2 * m_bounceMargin.y));
    const float ox = std::max(0.0f, m_tViewSize.width - content.width);
    const float oy = std::max(0.0f, m_tViewSize.height - content.height);
    m_pBackground->setPosition(sg2d::SGPoint(-(ox + m_bounceMargin.x), -(oy + m_bounceMargin.y)));
}
