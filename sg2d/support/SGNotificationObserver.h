#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <string>

namespace sg2d
{
// One registration of the notification center: the target (not retained), its member function, the name (a copy)
// and the object given at registration (not retained).
class SGNotificationObserver : public SGObject
{
public:
    SGNotificationObserver(SGObject* pTarget, SEL_CallFuncO pfnSelector, const char* szName, SGObject* pObject);

    virtual SGObject* getTarget() const { return m_pTarget; }
    virtual SEL_CallFuncO getSelector() const { return m_pfnSelector; }
    virtual const char* getName() const { return m_strName.c_str(); }
    virtual SGObject* getObject() const { return m_pObject; }

    // Calls the selector on the target with the object posted.
    void performSelector(SGObject* pObject);

private:
    SGObject* m_pTarget;
    SEL_CallFuncO m_pfnSelector;
    std::string m_strName;
    SGObject* m_pObject;
};
} // namespace sg2d
