/*
 * Shows a text bubble with one of four arrows next to a target node in the city scene. ShowInCity
 * either retargets the tooltip the caller already holds or takes one from GetOrCreate, runs Init
 * and puts it under the city. While updates are scheduled, each frame takes the target's position
 * from TargetCentre and hands it to PlaceAt, which sizes and places the parts. A touch stops the
 * updates and hides the bubble; DropFromCity is what clears the caller's pointer and gives the
 * layer back to the pool.
 */
#include "classes/client/view/gui/widgets/CTooltipResources.h"

#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/ICityScene.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

using sg2d::SGPoint;

namespace
{
// Added once per axis, not per side: a text of 100 x 20 gets a box of 113 x 33.
constexpr float kPadding = 13.0f;

// A null node is skipped, because an arrow member stays null when the layout binds nothing to it.
void MoveBy(sg2d::SGNode* pNode, float dx, float dy)
{
    if (pNode != nullptr)
        pNode->setPosition(SGPoint(pNode->getPosition().x + dx, pNode->getPosition().y + dy));
}
} // namespace

CTooltipResources* CTooltipResources::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CTooltipResources>(pDirector, pParent);
}

bool CTooltipResources::ShowInCity(CTooltipResources*& rpTooltip, sg2d::SGNode* pTarget, const std::string& strText,
                                   int nArrowSide)
{
    if (rpTooltip != nullptr)
    {
        // A touch may have hidden this tooltip and stopped its updates: SetTarget shows it again
        // for a non-null target and scheduleUpdate makes it follow again. The arrow side stays as
        // Init set it, since nArrowSide is read only when a tooltip is opened.
        rpTooltip->SetTarget(pTarget);
        rpTooltip->SetText(strText);
        rpTooltip->scheduleUpdate();
        return true;
    }
    CGameScene* pCity = ICityScene::GetCurrent();
    CTooltipResources* pTooltip = pCity != nullptr ? GetOrCreate(CGameViewDirector::Get(), nullptr) : nullptr;
    if (pTooltip == nullptr)
        return false;
    STRInitInfo tooltip;
    tooltip.text = strText;
    tooltip.arrowSide = nArrowSide;
    tooltip.target = pTarget;
    // Init runs before the layer goes under the city, so that onEnter finds a target; without one
    // it neither places the bubble nor plays the animation.
    if (!pTooltip->Init(tooltip))
    {
        ReturnToPool(pTooltip);
        return false;
    }
    GameUtils::ReparentNode(pTooltip, pCity, 1000, false);
    GameUtils::SetTouchPriority(pTooltip, 0);
    pTooltip->scheduleUpdate();
    // Set last, so the caller gets a pointer only after every step has succeeded.
    rpTooltip = pTooltip;
    return true;
}

void CTooltipResources::DropFromCity(CTooltipResources*& rpTooltip)
{
    if (rpTooltip == nullptr)
        return;
    CTooltipResources* pTooltip = rpTooltip;
    // Cleared before the layer goes back, so the caller's pointer does not outlast its use.
    // SetTarget(nullptr) then drops the reference to the target and hides the bubble.
    rpTooltip = nullptr;
    pTooltip->SetTarget(nullptr);
    pTooltip->unscheduleUpdate();
    ReturnToPool(pTooltip);
}

TEvent<int>& CTooltipResources::OnTooltipClosed()
{
    // One event shared by all tooltips, built on the first call.
    static TEvent<int> s_closed;
    return s_closed;
}

bool CTooltipResources::Init(const CSceneLayer::TInitInfo& info)
{
    const STRInitInfo& tooltipInfo = WidgetBinding::InfoAs<STRInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    sg2d::sgAssignRetained(m_pTarget, tooltipInfo.target);
    SetText(tooltipInfo.text);
    m_nArrowSide = tooltipInfo.arrowSide;
    // Leaves only the chosen arrow visible. A side outside 0 to 3 hides all four, and PlaceAt then
    // lays the bubble out as for kArrowRight.
    for (int nSide = kArrowDown; nSide <= kArrowRight; ++nSide)
        if (sg2d::SGSprite* pArrow = GetArrow(nSide))
            pArrow->setVisible(nSide == m_nArrowSide);
    setTouchEnabled(true);
    return true;
}

void CTooltipResources::Release()
{
    // The destructor calls this as well, so a layer that is not initialised must pass through
    // untouched.
    if (!m_bInitialised)
        return;
    unscheduleUpdate();
    sg2d::sgAssignRetained(m_pTarget, static_cast<sg2d::SGNode*>(nullptr));
    CBaseSGBLayer::Release();
}

void CTooltipResources::onEnter()
{
    CBaseSGBLayer::onEnter();
    if (m_pTarget == nullptr)
        return;
    // Placed here rather than left to the first update, so the animation starts with the bubble
    // already at the target.
    PlaceAt(TargetCentre());
    PlayTimeline("anim");
}

void CTooltipResources::update(float)
{
    if (m_pTarget != nullptr)
        PlaceAt(TargetCentre());
}

bool CTooltipResources::sgTouchBegan(sg2d::SGTouch*, sg2d::SGEvent*)
{
    unscheduleUpdate();
    // Listeners run while the bubble is still visible. The target stays retained until it is
    // replaced, dropped or released.
    OnTooltipClosed().Fire(0);
    setVisible(false);
    return false;
}

bool CTooltipResources::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"base", WidgetBinding::Slot(m_pBase)},
                                {"text", WidgetBinding::Slot(m_pText)},
                                {"top", WidgetBinding::Slot(m_pTopArrow)},
                                {"down", WidgetBinding::Slot(m_pDownArrow)},
                                {"left", WidgetBinding::Slot(m_pLeftArrow)},
                                {"right", WidgetBinding::Slot(m_pRightArrow)}});
}

void CTooltipResources::SetTarget(sg2d::SGNode* pTarget)
{
    sg2d::sgAssignRetained(m_pTarget, pTarget);
    setVisible(m_pTarget != nullptr);
}

void CTooltipResources::SetText(const std::string& strText)
{
    if (m_pText != nullptr)
        m_pText->setString(strText.c_str());
}

sg2d::SGSprite* CTooltipResources::GetArrow(int nSide) const
{
    // The order must match EArrowSide, whose values index this array. An entry may be null, so
    // callers check the result.
    sg2d::SGSprite* const arrows[] = {m_pDownArrow, m_pTopArrow, m_pLeftArrow, m_pRightArrow};
    return nSide >= 0 && nSide < 4 ? arrows[nSide] : nullptr;
}

SGPoint CTooltipResources::TargetCentre() const
{
    if (m_pTarget == nullptr)
        return SGPoint(0, 0);
    const sg2d::SGSize size = m_pTarget->getContentSize();
    const SGPoint anchor = m_pTarget->getAnchorPoint();
    const SGPoint position = m_pTarget->getPosition();
    // The anchor says which point of the node its position marks. At x = 100 with width 40, an
    // anchor of 0 gives a centre of 120 and an anchor of 0.5 gives 100. The result is in the
    // parent's space, hence the conversion through the parent.
    const SGPoint centre(position.x + (0.5f - anchor.x) * size.width, position.y + (0.5f - anchor.y) * size.height);
    return m_pTarget->getParent() != nullptr ? m_pTarget->getParent()->convertToWorldSpace(centre) : centre;
}

void CTooltipResources::PlaceAt(const SGPoint& worldCentre)
{
    if (m_pBase == nullptr || m_pText == nullptr)
        return;
    const SGPoint c = convertToNodeSpace(worldCentre);
    const sg2d::SGSize text = m_pText->getContentSize();
    const sg2d::SGSize box(text.width + kPadding, text.height + kPadding);
    // With the anchor at the lower left corner, the position of the base is the corner that the
    // clamping below works on.
    m_pBase->setAnchorPoint(SGPoint(0, 0));
    m_pBase->setPreferredSize(box);
    for (int nSide = kArrowDown; nSide <= kArrowRight; ++nSide)
        if (sg2d::SGSprite* pArrow = GetArrow(nSide))
            pArrow->setPosition(c);
    // Starts with the box centred on the target; the switch then pushes it off to one side.
    SGPoint base(c.x - box.width / 2, c.y - box.height / 2);
    const float fArrow = m_pTopArrow != nullptr ? m_pTopArrow->getContentSize().height : 0.0f;
    const SGPoint d(text.width / 2 + fArrow, text.height / 2 + fArrow);
    const sg2d::SGSize target = m_pTarget != nullptr ? m_pTarget->getContentSize() : sg2d::SGSize(0, 0);
    const SGPoint h(target.width / 2, target.height / 2);
    // Moves the box by half the text, the arrow and half the target, and the arrow to the target's
    // edge. For a centre of (200, 200), a text of 100 x 20, an arrow height of 10 and a target of
    // 40 x 40, kArrowDown lifts base.y from 183.5 to 223.5 and puts the arrow at y = 220.
    switch (m_nArrowSide)
    {
    case kArrowDown:
        base.y += d.y + h.y;
        MoveBy(m_pDownArrow, 0, h.y);
        break;
    case kArrowTop:
        base.y -= d.y + h.y;
        MoveBy(m_pTopArrow, 0, -h.y);
        break;
    case kArrowLeft:
        base.x += d.x + h.x;
        MoveBy(m_pLeftArrow, h.x, 0);
        break;
    default:
        base.x -= d.x + h.x;
        MoveBy(m_pRightArrow, -h.x, 0);
        break;
    }
    const sg2d::SGSize layer = getContentSize();
    // Keeps the box inside the layer: with a layer width of 480 and a box width of 113, x stays
    // within 0 to 367. A box wider than the layer makes the upper bound negative, and the outer
    // max then settles on 0.
    const SGPoint clamped(std::max(0.0f, std::min(layer.width - box.width, base.x)),
                          std::max(0.0f, std::min(layer.height - box.height, base.y)));
    // The arrows take the same shift as the box, or they would come apart from it at the screen
    // edge: a base.x of -10 moves both by +10.
    for (int nSide = kArrowDown; nSide <= kArrowRight; ++nSide)
        MoveBy(GetArrow(nSide), clamped.x - base.x, clamped.y - base.y);
    m_pBase->setPosition(clamped);
    m_pText->setPosition(SGPoint(clamped.x + box.width / 2, clamped.y + box.height / 2));
}
