/*
 * Turns a touch on the bar into a scroll position and moves the owner's card content to match. A
 * touch goes through HandleX into the bar's own space, then PlaceHandle clamps it and stores
 * m_fPosition, and Follow brings the content to minus that position. Init has to run first, since
 * it sets the range and the handle limits that all of this arithmetic depends on. The coloured
 * segments are laid out separately from the category counts and play no part in scrolling.
 */
#include "classes/client/view/gui/cards/CCardSliderBar.h"

#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/common/data/CCardDef.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <algorithm>
#include <cmath>

using WidgetBinding::Slot;

CCardSliderBar* CCardSliderBar::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CCardSliderBar>(pDirector, pParent);
}

sg2d::sgColor3B CCardSliderBar::CategoryColor(int nCategory)
{
    switch (nCategory)
    {
    case CCardDef::kCategoryBronze:
        return sg2d::sgc3(131, 66, 56);
    case CCardDef::kCategorySilver:
        return sg2d::sgc3(168, 170, 170);
    case CCardDef::kCategoryGold:
        return sg2d::sgc3(219, 171, 75);
    case CCardDef::kCategoryDiamond:
        return sg2d::sgc3(133, 204, 221);
    // Category 0 lands here as well, which is what SetCategoryColor passes for a card without a
    // definition.
    default:
        return sg2d::sgc3(44, 44, 44);
    }
}

CCardSliderBar::~CCardSliderBar()
{
    CCardSliderBar::Release();
}

bool CCardSliderBar::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // Segment order has to match the order of the counts given to SetCategoryCounts. Divider i
    // lies between segments i and i + 1, which is why there is one fewer of them.
    return WidgetBinding::Bind(pName, pNode,
                               {{"diamond_base", Slot(m_segments[0])},
                                {"gold_base", Slot(m_segments[1])},
                                {"silver_base", Slot(m_segments[2])},
                                {"bronze_base", Slot(m_segments[3])},
                                {"standard_base", Slot(m_segments[4])},
                                {"divisordg", Slot(m_dividers[0])},
                                {"divisorgs", Slot(m_dividers[1])},
                                {"divisorsb", Slot(m_dividers[2])},
                                {"divisorbs", Slot(m_dividers[3])},
                                {"base", Slot(m_pBase)},
                                {"colorListenerNode", Slot(m_pHandle)},
                                {"colorNode", Slot(m_pColorNode)},
                                {"baseColor", Slot(m_pBaseColor)}});
}

sg2d::SGNode* CCardSliderBar::GetSegment(int nIndex) const
{
    return nIndex >= 0 && nIndex < kSegmentCount ? m_segments[nIndex] : nullptr;
}

sg2d::SGNode* CCardSliderBar::GetDivider(int nIndex) const
{
    return nIndex >= 0 && nIndex < kSegmentCount - 1 ? m_dividers[nIndex] : nullptr;
}

bool CCardSliderBar::Init(const CSceneLayer::TInitInfo& info)
{
    const TSliderInitInfo& sliderInfo = WidgetBinding::InfoAs<TSliderInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_bDragging = false;
    if (m_pColorNode != nullptr)
        GameUtils::FadeChildren(m_pColorNode, 0.1f, 0);
    m_pOwner = sliderInfo.pOwnerFlow;
    m_fRange = sliderInfo.fRange;
    m_fPosition = 0;
    const float fHandle = m_pHandle != nullptr ? m_pHandle->getContentSize().width : 0.0f;
    // Half a handle is kept free at either end. A bar 300 wide with a handle 40 wide gives limits
    // of 20 and 280.
    m_fMinX = fHandle / 2;
    m_fMaxX = getContentSize().width - fHandle / 2;
    SetCategoryCounts(sliderInfo.pCategoryCounts);
    return true;
}

void CCardSliderBar::Release()
{
    if (!IsInitialised())
        return;
    // Without an owner Follow finds no content and returns, so the carousel is no longer moved
    // from here.
    m_pOwner = nullptr;
    CBaseSGBLayer::Release();
}

// Expects six numbers, the five counts and then their total, or null for no cards. With counts 2,
// 0, 3, 5, 10, total 20 and a width of 200, the segments are 20, 0, 30, 50 and 100 wide and start
// at 0, 20, 20, 50 and 100; the empty second one is hidden with its divider.
void CCardSliderBar::SetCategoryCounts(const int* pCounts)
{
    const float fWidth = getContentSize().width;
    const int nTotal = pCounts != nullptr ? pCounts[kSegmentCount] : 0;
    float fX = 0;
    for (int i = 0; i < kSegmentCount; ++i)
    {
        sg2d::SGNode* pSegment = m_segments[i];
        // A divider marks the left edge of its segment and shares its visibility; the first
        // segment has none.
        sg2d::SGNode* pDivider = i > 0 ? m_dividers[i - 1] : nullptr;
        // Without cards the segments have no width to share: all of them stay hidden.
        const float fFraction = nTotal > 0 ? static_cast<float>(pCounts[i]) / static_cast<float>(nTotal) : 0.0f;
        const bool bVisible = fFraction != 0;
        if (pSegment != nullptr)
        {
            pSegment->setContentSize(sg2d::SGSize(fFraction * fWidth, pSegment->getContentSize().height));
            pSegment->setPositionX(fX);
            pSegment->setVisible(bVisible);
        }
        if (pDivider != nullptr)
        {
            pDivider->setPositionX(fX);
            pDivider->setVisible(bVisible);
        }
        if (pSegment != nullptr)
            fX += pSegment->getContentSize().width;
    }
}

void CCardSliderBar::PlaceHandle(float fX)
{
    const float fSpan = m_fMaxX - m_fMinX;
    // A bar no wider than its handle has no span to map: the handle rests at min.
    if (fSpan <= 0)
        fX = m_fMinX;
    // std::clamp requires the upper bound not to be below the lower one, which the inner max
    // guarantees when the handle is wider than the bar.
    fX = std::clamp(fX, m_fMinX, std::max(m_fMinX, m_fMaxX));
    // With limits 20 and 280 and a range of 1300, x 150 gives 1300 * 130 / 260 = 650, and x 400 is
    // clamped to 280 and gives the full 1300.
    m_fPosition = fSpan > 0 ? m_fRange * (fX - m_fMinX) / fSpan : 0.0f;
    if (m_pHandle != nullptr)
        m_pHandle->setPositionX(fX);
}

float CCardSliderBar::HandleX(sg2d::SGTouch* pTouch)
{
    return convertToNodeSpace(pTouch->getLocation()).x;
}

// The content's target x is minus the position, so their sum is the distance still to go. As a
// share of the range, capped at 0.5, it is multiplied by the factor to give the duration: with
// range 1000 and factor 1, a distance of 300 takes 0.3 and one of 800 takes 0.5. Factor 0 places
// the content at once.
void CCardSliderBar::Follow(float fFactor)
{
    sg2d::SGNode* pContent = m_pOwner != nullptr ? m_pOwner->GetCardContent() : nullptr;
    if (pContent == nullptr)
        return;
    const float fShare =
        m_fRange > 0 ? std::min(std::fabs(pContent->getPositionX() + m_fPosition) / m_fRange, 0.5f) : 0.0f;
    const float fDuration = std::max(0.0f, fFactor * fShare);
    const sg2d::SGPoint target(-m_fPosition, pContent->getPositionY());
    // A glide still running would otherwise go on pulling the content towards its old target.
    pContent->stopAllActions();
    if (fDuration > 0)
        pContent->runAction(sg2d::SGMoveTo::create(fDuration, target));
    else
        pContent->setPosition(target);
}

bool CCardSliderBar::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    if (!HitTest(this, pTouch))
        return false;
    PlaceHandle(HandleX(pTouch));
    m_bDragging = true;
    Follow(1.0f);
    if (m_pColorNode != nullptr)
        GameUtils::FadeChildren(m_pColorNode, 0.2f, 1);
    return true;
}

void CCardSliderBar::sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    // Once a drag has begun the finger may leave the bar; PlaceHandle keeps the handle within its
    // limits.
    if (!m_bDragging && !HitTest(this, pTouch))
        return;
    PlaceHandle(HandleX(pTouch));
    Follow(0.0f);
}

void CCardSliderBar::sgTouchEnded(sg2d::SGTouch*, sg2d::SGEvent*)
{
    if (!m_bDragging)
        return;
    // After a drag the content is already in place and the duration is 0. After a mere tap this
    // starts the glide again from wherever the content has got to.
    Follow(1.0f);
    if (m_pColorNode != nullptr)
        GameUtils::FadeChildren(m_pColorNode, 0.2f, 0);
    m_bDragging = false;
}

void CCardSliderBar::SetScrollPosition(float fOffset)
{
    const float fSpan = m_fRange - m_fMinX;
    const float fX = fSpan > 0 ? m_fMinX + fOffset * m_fMaxX / fSpan : m_fMinX;
    PlaceHandle(fX);
    m_bDragging = true;
}

void CCardSliderBar::SetCategoryColor(const CCardFlowCard* pCard)
{
    if (pCard == nullptr || m_pBaseColor == nullptr)
        return;
    const CCardDef* pDef = pCard->GetCardDef();
    m_pBaseColor->setColor(CategoryColor(pDef != nullptr ? pDef->GetCategory() : 0));
}
