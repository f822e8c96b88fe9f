/*
 * Keeps a menu item's selected and enabled flags and the target and handler that activate() calls
 * with the item as sender. An item starts disabled and without a target; initWithTarget() enables
 * it.
 */
#include "sg2d/menu_nodes/SGMenuItem.h"

namespace sg2d
{
SGMenuItem::SGMenuItem()
    : m_bSelected(false), m_bEnabled(false), m_pListener(nullptr), m_pfnSelector(nullptr), m_nScriptTapHandler(0)
{
}

SGMenuItem::~SGMenuItem()
{
    unregisterScriptTapHandler();
}

bool SGMenuItem::initWithTarget(SGObject* pTarget, SEL_MenuHandler selector)
{
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    setTarget(pTarget, selector);
    m_bSelected = false;
    m_bEnabled = true;
    return true;
}

void SGMenuItem::setTarget(SGObject* pTarget, SEL_MenuHandler selector)
{
    // No reference is taken, so the target has to outlive the item or be replaced before it goes.
    m_pListener = pTarget;
    m_pfnSelector = selector;
}

void SGMenuItem::activate()
{
    if (m_bEnabled && m_pListener && m_pfnSelector)
        (m_pListener->*m_pfnSelector)(this);
}

void SGMenuItem::selected()
{
    m_bSelected = true;
}

void SGMenuItem::unselected()
{
    m_bSelected = false;
}

void SGMenuItem::registerScriptTapHandler(int nHandler)
{
    unregisterScriptTapHandler();
    m_nScriptTapHandler = nHandler;
}

void SGMenuItem::unregisterScriptTapHandler()
{
    m_nScriptTapHandler = 0;
}

bool SGMenuItem::isEnabled()
{
    return m_bEnabled;
}

void SGMenuItem::setEnabled(bool bEnabled)
{
    m_bEnabled = bEnabled;
}

bool SGMenuItem::isSelected()
{
    return m_bSelected;
}

SGRect SGMenuItem::rect()
{
    // Position (100, 50), size 40 by 20 and anchor (0.5, 0.5) give origin (80, 40); scale and
    // rotation are not applied.
    return SGRect(m_obPosition.x - m_obContentSize.width * m_obAnchorPoint.x,
                  m_obPosition.y - m_obContentSize.height * m_obAnchorPoint.y, m_obContentSize.width,
                  m_obContentSize.height);
}
} // namespace sg2d
