#pragma once

#include "sg2d/base_nodes/SGNode.h"

namespace sg2d
{
// A node a menu can highlight and activate; activation calls the target's handler with the item as sender.
class SGMenuItem : public SGNode
{
public:
    SGMenuItem();
    ~SGMenuItem() override;

    // Only when enabled and both target and handler are set.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    // For a scripting layer this system does not have: the handler stays 0.
    virtual void registerScriptTapHandler(int nHandler);
    virtual void unregisterScriptTapHandler();
    virtual bool isEnabled();
    virtual void setEnabled(bool bEnabled);
    virtual bool isSelected();

    bool initWithTarget(SGObject* pTarget, SEL_MenuHandler selector);
    void setTarget(SGObject* pTarget, SEL_MenuHandler selector);
    // The item's box in its parent's space.
    SGRect rect();
    int getScriptTapHandler() const { return m_nScriptTapHandler; }

protected:
    bool m_bSelected;
    bool m_bEnabled;
    SGObject* m_pListener;
    SEL_MenuHandler m_pfnSelector;
    int m_nScriptTapHandler;
};
} // namespace sg2d
