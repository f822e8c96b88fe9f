/*
 * Stacks child rows by hand into one tall slot that a list can insert and remove as a unit.
 * AddSlot places each child on top of the previous ones, under the scissor node if there is one,
 * and grows the content size; update keeps the scissor node's height in step with the owner row's
 * position. The touch methods and Clear work from m_children, which holds plain pointers in the
 * order of adding.
 */
#include "classes/client/view/gui/widgets/CExpandableSlotContainer.h"

#include "classes/client/view/gui/components/CScissorNode.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CExpandableSlot.h"

#include <algorithm>

CExpandableSlotContainer::~CExpandableSlotContainer()
{
    CExpandableSlotContainer::Release();
}

bool CExpandableSlotContainer::Init(const CSceneLayer::TInitInfo& info)
{
    const TESCInitInfo& containerInfo = WidgetBinding::InfoAs<TESCInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    m_pClip = nullptr;
    setContentSize(sg2d::SGSize(0, 0));
    setAnchorPoint(sg2d::SGPoint(0, 0));
    if (containerInfo.clip)
    {
        m_pClip = new CScissorNode();
        m_pClip->autorelease();
        (void)m_pClip->Init(CSceneLayer::TInitInfo(true, false));
        m_pClip->setContentSize(sg2d::SGSize(0, 0));
        m_pClip->setAnchorPoint(sg2d::SGPoint(0, 0));
        addChild(m_pClip);
    }
    return true;
}

void CExpandableSlotContainer::Release()
{
    if (retainCount() != 0)
        return;
    Clear();
    CBaseSGBSlot::Release();
}

void CExpandableSlotContainer::update(float)
{
    // Once a released row has called SetOwner(nullptr), the clip is no longer resized and keeps
    // its last height.
    if (m_pOwner == nullptr || m_pClip == nullptr)
        return;
    // The clip ends one unit short of the owner's y plus its height, measured from the container's
    // y: an owner at 300 with height 80 and a container at 100 give 279.
    const float fHeight = m_pOwner->getPosition().y - getPosition().y + m_pOwner->getContentSize().height - 1.0f;
    m_pClip->setContentSize(sg2d::SGSize(getContentSize().width, fHeight));
}

void CExpandableSlotContainer::onExit()
{
    unscheduleUpdate();
    CBaseSGBSlot::onExit();
}

void CExpandableSlotContainer::AddSlot(CBaseSGBSlot* pSlot)
{
    if (pSlot == nullptr)
        return;
    sg2d::SGSize size = getContentSize();
    m_children.push_back(pSlot);
    // The height so far is the new child's y. Children 50 and 70 high land at 0 and 50 and leave a
    // height of 120; the width is that of the widest child.
    pSlot->setPosition(sg2d::SGPoint(0, size.height));
    if (m_pClip != nullptr)
        m_pClip->addChild(pSlot);
    else
        addChild(pSlot);
    size.height += pSlot->getContentSize().height;
    size.width = std::max(size.width, pSlot->getContentSize().width);
    setContentSize(size);
}

void CExpandableSlotContainer::Clear()
{
    std::vector<CBaseSGBSlot*> children;
    // The member list is emptied before the first child goes back, so code reached from
    // ReturnToPool finds no returned child in it.
    children.swap(m_children);
    for (CBaseSGBSlot* pChild : children)
        CBaseSGBLayer::ReturnToPool(pChild);
    if (m_pClip != nullptr)
    {
        CScissorNode* pClip = m_pClip;
        m_pClip = nullptr;
        CBaseSGBLayer::ReturnToPool(pClip);
    }
    // With the height at 0 the next AddSlot starts stacking from the bottom again; the width is
    // kept.
    setContentSize(sg2d::SGSize(getContentSize().width, 0));
}

bool CExpandableSlotContainer::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    // The first child under the touch decides the result, even if it declines; later children are
    // not asked.
    for (CBaseSGBSlot* pChild : m_children)
        if (pChild->IsTouchInside(pTouch))
            return pChild->sgTouchBegan(pTouch, pEvent);
    return false;
}

void CExpandableSlotContainer::sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    // The copy keeps the loop valid if a handler changes m_children. Moves go to the child under
    // the touch now, not to the one that took its start.
    const std::vector<CBaseSGBSlot*> children = m_children;
    for (CBaseSGBSlot* pChild : children)
        if (pChild->IsTouchInside(pTouch))
            pChild->sgTouchMoved(pTouch, pEvent);
}

void CExpandableSlotContainer::sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    // Copied for the same reason as in sgTouchMoved; a touch lifted outside the children gives
    // none of them an end.
    const std::vector<CBaseSGBSlot*> children = m_children;
    for (CBaseSGBSlot* pChild : children)
        if (pChild->IsTouchInside(pTouch))
            pChild->sgTouchEnded(pTouch, pEvent);
}
