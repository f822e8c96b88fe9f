/*
 * Turns one touch at a time into highlighting and activation of menu items. sgTouchBegan() finds
 * the item under the finger and moves the state from waiting to tracking; moves shift the
 * highlight, and an end or cancel returns the state to waiting. The handlers share that state and
 * the retained selected item, and those after sgTouchBegan() assert that a touch was accepted
 * first. onExit() closes a touch still in progress.
 */
#include "sg2d/menu_nodes/SGMenu.h"

#include "sg2d/SGDirector.h"
#include "sg2d/menu_nodes/SGMenuItem.h"
#include "sg2d/sgMacros.h"
#include "sg2d/support/sgRGBAChildren.h"
#include "sg2d/touch_dispatcher/SGTouch.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

namespace sg2d
{
SGMenu::SGMenu()
    : m_tColor{0, 0, 0}, m_cOpacity(0), m_bEnabled(false), m_eState(kSGMenuStateWaiting), m_pSelectedItem(nullptr)
{
}

SGMenu::~SGMenu()
{
    SG_SAFE_RELEASE(m_pSelectedItem);
}

SGMenu* SGMenu::create()
{
    return createWithArray(nullptr);
}

SGMenu* SGMenu::createWithArray(SGArray* pItems)
{
    SGMenu* pMenu = new SGMenu();
    if (!pMenu->initWithArray(pItems))
    {
        delete pMenu;
        return nullptr;
    }
    pMenu->autorelease();
    return pMenu;
}

bool SGMenu::init()
{
    return initWithArray(nullptr);
}

bool SGMenu::initWithArray(SGArray* pItems)
{
    if (!SGLayer::init())
        return false;
    setTouchEnabled(true);
    m_bEnabled = true;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    SGSize winSize = SGDirector::sharedDirector()->getWinSize();
    setContentSize(winSize);
    // With the anchor ignored, this puts the menu's own origin mid-window: in a 480 by 320 window
    // it is (240, 160), so an item at (0, 0) starts from the centre.
    setPosition(SGPoint(winSize.width / 2, winSize.height / 2));
    int z = 0;
    SGARRAY_FOREACH(pItems, pObject)
    addChild(static_cast<SGMenuItem*>(pObject), z++);
    setSelectedItem(nullptr);
    m_eState = kSGMenuStateWaiting;
    return true;
}

void SGMenu::addChild(SGNode* child, int zOrder, int tag)
{
    SGAssert(dynamic_cast<SGMenuItem*>(child) != NULL);
    SGLayer::addChild(child, zOrder, tag);
}

void SGMenu::registerWithTouchDispatcher()
{
    SGDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kSGMenuHandlerPriority, true);
}

void SGMenu::setSelectedItem(SGMenuItem* pItem)
{
    sgAssignRetained(m_pSelectedItem, pItem);
}

SGMenuItem* SGMenu::itemForTouch(SGTouch* pTouch)
{
    SGPoint location = pTouch->getLocation();
    SGARRAY_FOREACH(m_pChildren, pObject)
    {
        SGMenuItem* pItem = dynamic_cast<SGMenuItem*>(pObject);
        if (!pItem || !pItem->isVisible() || !pItem->isEnabled())
            continue;
        SGPoint local = pItem->convertToNodeSpace(location);
        SGRect r = pItem->rect();
        // The touch is already in the item's own space, whose origin is its lower left corner, so
        // only the size of the box counts.
        r.origin = SGPointZero;
        if (r.containsPoint(local))
            return pItem;
    }
    return nullptr;
}

bool SGMenu::sgTouchBegan(SGTouch* pTouch, SGEvent*)
{
    // A second finger is refused here while the first is being tracked.
    if (m_eState != kSGMenuStateWaiting || !m_bVisible || !m_bEnabled)
        return false;
    for (SGNode* pAncestor = m_pParent; pAncestor; pAncestor = pAncestor->getParent())
        if (!pAncestor->isVisible())
            return false;
    setSelectedItem(itemForTouch(pTouch));
    if (!m_pSelectedItem)
        return false;
    m_eState = kSGMenuStateTrackingTouch;
    m_pSelectedItem->selected();
    return true;
}

void SGMenu::sgTouchMoved(SGTouch* pTouch, SGEvent*)
{
    SGAssert(m_eState == kSGMenuStateTrackingTouch);
    SGMenuItem* pItem = itemForTouch(pTouch);
    if (pItem == m_pSelectedItem)
        return;
    if (m_pSelectedItem)
        m_pSelectedItem->unselected();
    // A null item is stored too: the finger is off the items, but tracking goes on and it may
    // slide back.
    setSelectedItem(pItem);
    if (m_pSelectedItem)
        m_pSelectedItem->selected();
}

void SGMenu::sgTouchEnded(SGTouch*, SGEvent*)
{
    SGAssert(m_eState == kSGMenuStateTrackingTouch);
    // Set before the handler runs: if activation makes the menu exit, onExit() then finds no touch
    // in progress and does not release the item inside its own activate().
    m_eState = kSGMenuStateWaiting;
    if (m_pSelectedItem)
    {
        m_pSelectedItem->unselected();
        m_pSelectedItem->activate();
    }
}

void SGMenu::sgTouchCancelled(SGTouch*, SGEvent*)
{
    SGAssert(m_eState == kSGMenuStateTrackingTouch);
    if (m_pSelectedItem)
        m_pSelectedItem->unselected();
    m_eState = kSGMenuStateWaiting;
}

void SGMenu::onExit()
{
    // Left in tracking, the menu would refuse later touches in sgTouchBegan().
    if (m_eState == kSGMenuStateTrackingTouch)
    {
        if (m_pSelectedItem)
            m_pSelectedItem->unselected();
        m_eState = kSGMenuStateWaiting;
        setSelectedItem(nullptr);
    }
    SGLayer::onExit();
}

void SGMenu::setColor(const sgColor3B& color)
{
    // Items added later do not receive this colour.
    m_tColor = color;
    sgForEachRGBAChild(m_pChildren, [&](SGRGBAProtocol* pRGBA) { pRGBA->setColor(color); });
}

void SGMenu::setOpacity(uint8_t opacity)
{
    m_cOpacity = opacity;
    sgForEachRGBAChild(m_pChildren, [&](SGRGBAProtocol* pRGBA) { pRGBA->setOpacity(opacity); });
}
} // namespace sg2d
