/*
 * Creates the slots of a card flow and works out where a slot's content rests when it is selected,
 * to the right, to the left or pulled. Create picks the slot class from the info's kind and takes
 * the slot from the pool, and InitSlot stores the common settings and computes the places. Select,
 * PlaceRight and PlaceLeft then pass a place, a scale and a duration derived from the speed to
 * MoveTo.
 */
#include "classes/client/view/gui/kit/CCardFlowSlot.h"

#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/kit/CCardFlowSlotCard.h"
#include "classes/client/view/gui/kit/CCardFlowSlotGroup.h"

#include <cmath>

namespace
{
template <class T> CCardFlowSlot* Made(const CCardFlowSlot::TSlotInitInfoBase& info)
{
    T* pSlot = GetOrCreateLayer<T>(CGameViewDirector::Get(), nullptr);
    if (pSlot == nullptr)
        return nullptr;
    // Through the layer's Init, which checks the info against the slot's own kind.
    if (!static_cast<CSceneLayer*>(pSlot)->Init(info))
    {
        CBaseSGBLayer::ReturnToPool(pSlot);
        return nullptr;
    }
    return pSlot;
}
} // namespace

CCardFlowSlot* CCardFlowSlot::Create(const TSlotInitInfoBase& info)
{
    if (info.nKind == kKindCard)
        return Made<CCardFlowSlotCard>(info);
    if (info.nKind == kKindGroup)
        return Made<CCardFlowSlotGroup>(info);
    g_pLogFunc("WARN", "CCardFlowSlot::Create(): unknown slot kind %d", info.nKind);
    return nullptr;
}

// The faster the scroll, the shorter the move, falling with the square: at half of kSpeedDivisor
// it takes 0.5 * 0.5 = a quarter of fBase. A speed of zero or less gives 0, as does one at or
// above the divisor.
float CCardFlowSlot::GetMoveDuration(float fBase, float fSpeed)
{
    if (fSpeed <= 0.0f)
        return 0.0f;
    const float fShare = std::fabs(fSpeed) / kSpeedDivisor;
    const float f = fShare > 1.0f ? 0.0f : 1.0f - fShare;
    return fBase * f * f;
}

CCardFlowSlot::~CCardFlowSlot()
{
    CCardFlowSlot::Release();
}

bool CCardFlowSlot::InitSlot(const TSlotInitInfoBase& slotInfo)
{
    // The base has to be initialised before ComputePlaces, which reads the content size.
    if (!CBaseSGBLayer::Init(slotInfo))
        return false;
    m_pFlow = slotInfo.pFlow;
    m_bPullEnabled = slotInfo.bPullEnabled;
    m_bGroupDragEnabled = slotInfo.bGroupDragEnabled;
    m_bGreyed = slotInfo.bGreyed;
    ComputePlaces(slotInfo, slotInfo.nKind == kKindGroup);
    return true;
}

void CCardFlowSlot::Release()
{
    if (!IsInitialised())
        return;
    m_pFlow = nullptr;
    CBaseSGBLayer::Release();
}

void CCardFlowSlot::ComputePlaces(const TSlotInitInfoBase& info, bool bGroup)
{
    m_slotSize = getContentSize();
    const float w = m_slotSize.width;
    const float h = m_slotSize.height;
    const float fSpacing = static_cast<float>(info.nSpacing);
    m_right = sg2d::SGPoint(0.0f, kRestHeight);
    // A group has the same raised and right place, so selecting it does not lift it.
    m_raised = bGroup ? m_right : sg2d::SGPoint(0.0f, kRestHeight + kRaise);
    // With a width of 200 and a spacing of 30 a card shifts to -170, which puts its right edge,
    // before scaling, at the next slot's left edge. A group shifts only to 30 - 100 = -70.
    m_left = sg2d::SGPoint(bGroup ? fSpacing - 0.5f * w : fSpacing - w, kRestHeight);
    // A pull height of 0 means none was chosen and falls back to 1.6 times the slot's height, so
    // 480 for a height of 300.
    m_pulled = sg2d::SGPoint(0.0f, info.fPullHeight != 0.0f ? info.fPullHeight : 1.6f * h);
}

void CCardFlowSlot::Select(float fSpeed)
{
    MoveTo(m_raised, GetMoveDuration(kMoveDuration, fSpeed), kRaisedScale, true);
}

void CCardFlowSlot::PlaceRight(float fSpeed)
{
    MoveTo(m_right, GetMoveDuration(kMoveDuration, fSpeed), kSideScale, true);
}

void CCardFlowSlot::PlaceLeft(float fSpeed)
{
    MoveTo(m_left, GetMoveDuration(kMoveDuration, fSpeed), kSideScale, true);
}

void CCardFlowSlot::MoveTo(const sg2d::SGPoint&, float, float, bool)
{
}
