#pragma once

#include "extensions/SGBReader/SGBSelectorResolver.h"
#include "sg2d/cocoa/SGObject.h"

namespace sg2d::extension
{
// One entry of a control's target-action table: a member function to call on a target for one control event.
// The target is not retained.
class SGInvocation : public sg2d::SGObject
{
public:
    SGInvocation(sg2d::SGObject* pTarget, SEL_SGControlHandler action, int nControlEvent);

    static SGInvocation* create(sg2d::SGObject* pTarget, SEL_SGControlHandler action, int nControlEvent);

    virtual SEL_SGControlHandler getAction() { return m_action; }
    virtual sg2d::SGObject* getTarget() { return m_pTarget; }
    virtual int getControlEvent() { return m_nControlEvent; }

    // Calls the action on the target with the sender and this invocation's event; nothing when either is null.
    void invoke(sg2d::SGObject* pSender);

private:
    SEL_SGControlHandler m_action;
    sg2d::SGObject* m_pTarget;
    int m_nControlEvent;
};
} // namespace sg2d::extension
