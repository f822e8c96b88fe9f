/*
 * Gives a layer an initialisation that can be repeated, and hands its touch priority down to its
 * children. Init first releases the earlier state, and leaving the stage releases it too, at once
 * or through the game scene; m_bInitialised makes a second release harmless. The three addChild
 * forms end in the one with z order and tag, where the priority is set.
 */
#include "classes/client/view/gui/framework/CSceneLayer.h"

#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "extensions/GUI/SGScrollView.h"
#include "sg2d/SGDirector.h"
#include "sg2d/touch_dispatcher/SGTouch.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

TEvent<CSceneLayer*> CSceneLayer::ms_CardChosenEvent;
TEvent<CSceneLayer*> CSceneLayer::PackRevealedEvent;
TEvent<CSceneLayer*> CSceneLayer::ms_MatchScreenFinishedEvent;

CSceneLayer::CSceneLayer() : m_bInitialised(false)
{
}

CSceneLayer::~CSceneLayer()
{
    // Only this class's part is left: the derived releases ran in their own destructors.
    CSceneLayer::Release();
}

bool CSceneLayer::Init(const TInitInfo& info)
{
    // Virtual, so on a reused layer the derived Release runs here too. A derived Init must set its
    // fields after calling this one, or they would be cleared again.
    Release();
    if (info.initLayer)
    {
        m_bInitialised = SGLayer::init();
        if (!m_bInitialised)
            return false;
    }
    else
    {
        m_bInitialised = true;
    }
    // Set on each successful Init, so a reused layer doesn't keep its earlier touch setting.
    setTouchEnabled(info.touchEnabled);
    return m_bInitialised;
}

void CSceneLayer::Release()
{
    if (!m_bInitialised)
        return;
    stopAllActions();
    m_bInitialised = false;
}

CSceneLayer::TLayerInfo CSceneLayer::GetLayerInfo()
{
    return TLayerInfo();
}

CSceneLayer::TLayerInfo CSceneLayer::SlidingScreenInfo()
{
    TLayerInfo info;
    info.hidesPrevious = true;
    info.kind = kKindScreen;
    info.transition = 1;
    info.slideBoth = true;
    return info;
}

void CSceneLayer::onEnter()
{
    SGLayer::onEnter();
}

void CSceneLayer::onExit()
{
    SGLayer::onExit();
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    // Without a game scene the derived state is gone when this returns, so an override must read
    // its fields before calling it.
    if (pScene != nullptr)
        pScene->AddDeferredRelease(this);
    else
        Release();
}

void CSceneLayer::addChild(sg2d::SGNode* pChild)
{
    addChild(pChild, pChild ? pChild->getZOrder() : 0, pChild ? pChild->getTag() : sg2d::kSGNodeTagInvalid);
}

void CSceneLayer::addChild(sg2d::SGNode* pChild, int nZOrder)
{
    addChild(pChild, nZOrder, pChild ? pChild->getTag() : sg2d::kSGNodeTagInvalid);
}

void CSceneLayer::addChild(sg2d::SGNode* pChild, int nZOrder, int nTag)
{
    // Done before the base call, in which the child may enter the stage and register for touches.
    // A layer with priority -10 passes on -10 and -11.
    if (pChild != nullptr)
        GameUtils::SetTouchPriorityRange(pChild, m_nTouchPriority, m_nTouchPriority - 1);
    SGLayer::addChild(pChild, nZOrder, nTag);
}

bool CSceneLayer::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    return IsTouchInside(pTouch);
}

void CSceneLayer::registerWithTouchDispatcher()
{
    if (m_nTouchPriority == -1)
        return;
    // The last argument makes the layer swallow the touches it claims, so they don't go on to the
    // delegates behind it.
    sg2d::SGDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
}

bool CSceneLayer::IsTouchInside(sg2d::SGTouch* pTouch)
{
    return HitTest(this, pTouch);
}

bool CSceneLayer::HitTest(sg2d::SGNode* pNode, sg2d::SGTouch* pTouch)
{
    if (pNode == nullptr || pTouch == nullptr || !pNode->isVisible())
        return false;
    // In the node's own space its position, scale and rotation are already accounted for: a 100 x
    // 40 node takes points from (0, 0) to (100, 40).
    const sg2d::SGPoint point = pNode->convertToNodeSpace(pTouch->getLocation());
    sg2d::SGSize size = pNode->getContentSize();
    // The content of a scroll view can be larger than its window; by content size, touches beside
    // the window would count as inside.
    if (auto* pScroll = dynamic_cast<sg2d::extension::SGScrollView*>(pNode))
        size = pScroll->getViewSize();
    return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
}
