/*
 * Sizes a text bubble to its label, sets it beside a target node and turns on the one arrow that
 * matches the orientation. Init takes the target, orientation and text from the info; onEnter
 * places the bubble and schedules update, which places it again each frame while there is a
 * target. Both go through TargetCentre for the world point and PlaceAt for the layout. The target
 * is a raw pointer that update dereferences, so the node has to outlive the bubble or the bubble
 * has to be released first.
 */
#include "classes/client/view/gui/tutorial/CTooltipLayer.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

using WidgetBinding::Slot;

CTooltipLayer::~CTooltipLayer()
{
    CTooltipLayer::Release();
}

bool CTooltipLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const STTInitInfo& tooltip = WidgetBinding::InfoAs<STTInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_pTarget = tooltip.pTarget;
    m_nOrient = tooltip.nOrient;
    if (m_pText != nullptr)
        m_pText->setString(IGameLocalization::Get().Localize(tooltip.strText).c_str());
    // An orientation outside the four values matches none of them, so every bound arrow is hidden.
    for (int nOrient : {kDown, kTop, kLeft, kRight})
        if (sg2d::SGSprite* pArrow = GetArrow(nOrient))
            pArrow->setVisible(nOrient == m_nOrient);
    return true;
}

void CTooltipLayer::Release()
{
    if (!IsInitialised())
        return;
    m_pTarget = nullptr;
    unscheduleUpdate();
    CBaseSGBLayer::Release();
}

bool CTooltipLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"text", Slot(m_pText)},
                                {"base", Slot(m_pBase)},
                                {"top", Slot(m_pTop)},
                                {"down", Slot(m_pDown)},
                                {"left", Slot(m_pLeft)},
                                {"right", Slot(m_pRight)}});
}

sg2d::SGSprite* CTooltipLayer::GetArrow(int nOrient) const
{
    switch (nOrient)
    {
    case kDown:
        return m_pDown;
    case kTop:
        return m_pTop;
    case kLeft:
        return m_pLeft;
    case kRight:
        return m_pRight;
    default:
        return nullptr;
    }
}

void CTooltipLayer::onEnter()
{
    CBaseSGBLayer::onEnter();
    // Placed here as well as in update, so the bubble is already at its target before the first
    // scheduled update.
    if (m_pTarget != nullptr)
        PlaceAt(TargetCentre());
    PlayTimeline("anim");
    scheduleUpdate();
}

void CTooltipLayer::onExit()
{
    unscheduleUpdate();
    CBaseSGBLayer::onExit();
}

void CTooltipLayer::update(float)
{
    if (m_pTarget != nullptr)
        PlaceAt(TargetCentre());
}

sg2d::SGPoint CTooltipLayer::TargetCentre() const
{
    const sg2d::SGSize size = m_pTarget->getContentSize();
    const sg2d::SGPoint anchor = m_pTarget->getAnchorPoint();
    const sg2d::SGPoint position = m_pTarget->getPosition();
    // The position refers to the anchor, so the distance from anchor to middle is added: at x 20
    // with width 100 and anchor 0 the centre is 20 + 100 * 0.5 = 70.
    const sg2d::SGPoint centre(position.x + size.width * (0.5f - anchor.x),
                               position.y + size.height * (0.5f - anchor.y));
    sg2d::SGNode* pParent = m_pTarget->getParent();
    return pParent != nullptr ? pParent->convertToWorldSpace(centre) : centre;
}

void CTooltipLayer::PlaceAt(const sg2d::SGPoint& point)
{
    if (m_pBase == nullptr || m_pText == nullptr)
        return;
    const sg2d::SGSize own = getContentSize();
    const sg2d::SGSize target = m_pTarget != nullptr ? m_pTarget->getContentSize() : sg2d::SGSize(0, 0);
    const float fHalfW = target.width / 2;
    const float fHalfH = target.height / 2;
    const sg2d::SGSize label = m_pText->getContentSize();
    // The top arrow's height is the gap for all four orientations, the sideways ones included.
    const float fArrow = m_pTop != nullptr ? m_pTop->getContentSize().height : 0.0f;
    const sg2d::SGSize base(label.width + 13, label.height + 13);
    m_pBase->setContentSize(base);
    // Indexed by EOrient, so the enum values must stay 0 to 3.
    sg2d::SGPoint arrows[4] = {point, point, point, point};
    sg2d::SGPoint b(point.x - base.width / 2, point.y - base.height / 2);
    const float fDx = fArrow + label.width / 2;
    const float fDy = fArrow + label.height / 2;
    switch (m_nOrient)
    {
    case kDown:
        // With point y 100, label height 20, arrow 10 and target height 40, the base is 33 high
        // and its y becomes 83.5 + 20 + 20 = 123.5, while the arrow sits on the target's edge at
        // 120.
        b.y += fDy + fHalfH;
        arrows[kDown].y += fHalfH;
        break;
    case kTop:
        b.y -= fDy + fHalfH;
        arrows[kTop].y -= fHalfH;
        break;
    case kLeft:
        b.x += fDx + fHalfW;
        arrows[kLeft].x += fHalfW;
        break;
    case kRight:
        b.x -= fDx + fHalfW;
        arrows[kRight].x -= fHalfW;
        break;
    default:
        break;
    }
    // In a layer 480 wide, a base of 113 wanted at x 400 is held at 367, and the arrows move by
    // the same -33. A base larger than the layer ends at 0, because the max is applied last.
    const sg2d::SGPoint c(std::max(0.0f, std::min(own.width - base.width, b.x)),
                          std::max(0.0f, std::min(own.height - base.height, b.y)));
    for (int nOrient : {kDown, kTop, kLeft, kRight})
        if (sg2d::SGSprite* pArrow = GetArrow(nOrient))
            pArrow->setPosition(sg2d::SGPoint(arrows[nOrient].x + c.x - b.x, arrows[nOrient].y + c.y - b.y));
    m_pBase->setPosition(c);
    m_pText->setPosition(sg2d::SGPoint(c.x + base.width / 2, c.y + base.height / 2));
}
