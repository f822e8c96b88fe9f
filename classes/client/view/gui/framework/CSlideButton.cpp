/*
 * Lays a touch layer over a button and decides whether a touch is a click or a drag. A touch
 * begins on the button; once it moves too far it is cancelled there and begun anew on the clip
 * layer, which then also receives its end. m_bHandedOver carries this decision from one touch call
 * to the next. Button and clip node are held without a reference, so whoever owns them must keep
 * them alive until Release.
 */
#include "classes/client/view/gui/framework/CSlideButton.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "sg2d/cocoa/SGRef.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

CSlideButton::CSlideButton() : m_pButton(nullptr), m_pClipNode(nullptr), m_bHandedOver(true)
{
}

CSlideButton::~CSlideButton()
{
    CSlideButton::Release();
}

CSlideButton* CSlideButton::Create(const TSlideBtnInfo& info)
{
    CSlideButton* pProxy = new CSlideButton();
    pProxy->autorelease();
    if (!pProxy->Init(info))
    {
        g_pLogFunc("WARN", "CSlideButton::Create(): no proxy without a button");
        return nullptr;
    }
    return pProxy;
}

bool CSlideButton::Init(const TSlideBtnInfo& info)
{
    if (info.pButton == nullptr)
    {
        // A reused proxy lets go of its old button even when the new info has none.
        Release();
        return false;
    }
    // On a reused proxy this runs Release, which clears the pointers and leaves the old parent, so
    // the fields are set after it. Release also resets m_bOutsideClip: call SetTouchOutsideClip
    // after Init.
    if (!CSceneLayer::Init(info))
        return false;
    // True while no touch is open, so a stray end can't click the button.
    m_bHandedOver = true;
    m_pClipNode = info.pClipNode;
    m_pButton = info.pButton;
    ignoreAnchorPointForPosition(m_pButton->isIgnoreAnchorPointForPosition());
    setAnchorPoint(m_pButton->getAnchorPoint());
    setPosition(m_pButton->getPosition());
    setContentSize(m_pButton->getContentSize());
    SGLayer::setVisible(m_pButton->isVisible());
    setTouchPriority(m_pButton->getTouchPriority());
    // The button would otherwise take touches from the dispatcher itself, beside those passed on
    // here.
    m_pButton->setTouchEnabled(false);
    if (sg2d::SGNode* pParent = m_pButton->getParent())
        pParent->addChild(this);
    return m_bInitialised;
}

void CSlideButton::Release()
{
    if (!m_bInitialised)
        return;
    m_pButton = nullptr;
    m_pClipNode = nullptr;
    m_bOutsideClip = false;
    CSceneLayer::Release();
    // Comes last, as the parent may hold the last reference and no member may be used afterwards.
    // The flag is off by now, so a Release reached again through onExit returns at once.
    if (getParent() != nullptr)
        removeFromParentAndCleanup(true);
}

void CSlideButton::setVisible(bool bVisible)
{
    // Both flags change together: the hit test reads the proxy's, so a hidden button takes no
    // touches.
    if (m_bInitialised && m_pButton != nullptr)
        m_pButton->setVisible(bVisible);
    SGLayer::setVisible(bVisible);
}

sg2d::SGLayer* CSlideButton::ClipLayer() const
{
    return dynamic_cast<sg2d::SGLayer*>(m_pClipNode);
}

bool CSlideButton::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    // A null clip node fails the hit test, so such a proxy takes touches only with m_bOutsideClip
    // on.
    if (m_pButton == nullptr || !IsTouchInside(pTouch) || (!m_bOutsideClip && !HitTest(m_pClipNode, pTouch)))
        return false;
    m_touchStart = pTouch->getLocation();
    const bool bClaimed = m_pButton->sgTouchBegan(pTouch, pEvent);
    m_bHandedOver = false;
    return bClaimed;
}

void CSlideButton::sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    const sg2d::SGPoint location = pTouch->getLocation();
    const float dx = location.x - m_touchStart.x;
    const float dy = location.y - m_touchStart.y;
    // Squares are compared, which saves the root: a move of (6, 8) gives 100, not more than 100,
    // and is still a tap; (8, 8) gives 128 and is a drag.
    if (dx * dx + dy * dy > kSlideDistance * kSlideDistance)
    {
        sg2d::SGLayer* pClip = ClipLayer();
        if (!m_bHandedOver)
        {
            // The flag limits the handover to one per touch. The clip layer gets a began before
            // its first move, at the finger's present place.
            m_bHandedOver = true;
            if (m_pButton != nullptr)
                m_pButton->sgTouchCancelled(pTouch, pEvent);
            if (pClip != nullptr)
                pClip->sgTouchBegan(pTouch, pEvent);
        }
        if (pClip != nullptr)
            pClip->sgTouchMoved(pTouch, pEvent);
    }
    else if (m_pButton != nullptr)
    {
        m_pButton->sgTouchMoved(pTouch, pEvent);
    }
}

void CSlideButton::sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    if (m_bHandedOver)
    {
        if (sg2d::SGLayer* pClip = ClipLayer())
            pClip->sgTouchEnded(pTouch, pEvent);
        return;
    }
    // Closed before the button's handler runs, so code called from it finds the proxy idle.
    m_bHandedOver = true;
    // The click may release this proxy (and the screen that holds it): it is kept alive through the call.
    const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
    if (m_pButton != nullptr)
        m_pButton->sgTouchEnded(pTouch, pEvent);
}

void CSlideButton::sgTouchCancelled(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    // Sent to both, whatever m_bHandedOver says, so button and clip layer must each accept a
    // cancel with no touch open.
    if (m_pButton != nullptr)
        m_pButton->sgTouchCancelled(pTouch, pEvent);
    if (sg2d::SGLayer* pClip = ClipLayer())
        pClip->sgTouchCancelled(pTouch, pEvent);
}
