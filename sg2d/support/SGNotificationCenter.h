#pragma once

#include "sg2d/cocoa/SGObject.h"

namespace sg2d
{
class SGArray;

// The registry of named notifications: objects add an observer (target, member function, name) and remove it
// again; posting a name calls its observers. Main thread only.
class SGNotificationCenter : public SGObject
{
public:
    SGNotificationCenter();
    ~SGNotificationCenter() override;

    static SGNotificationCenter* sharedNotificationCenter();
    static void purgeNotificationCenter();
    // The singleton when it exists, without making one (for observers that leave while the engine shuts down).
    static SGNotificationCenter* existingNotificationCenter();

    // Nothing when the target already observes the name (the new selector and object are ignored).
    void addObserver(SGObject* pTarget, SEL_CallFuncO pfnSelector, const char* szName, SGObject* pObject);
    // Removes the target's observer of the name; nothing when there is none.
    void removeObserver(SGObject* pTarget, const char* szName);
    // Calls every observer of the name, in the order they were added, with the object.
    void postNotification(const char* szName, SGObject* pObject = nullptr);

    // Tells the script engine to drop the script handler, if one is set.
    void unregisterScriptObserver();
    int getScriptHandler() const { return m_nScriptHandler; }

    // The observers, in the order they were added.
    SGArray* getObservers() const { return m_pObservers; }

private:
    bool observerExisted(SGObject* pTarget, const char* szName) const;

    SGArray* m_pObservers;
    int m_nScriptHandler;
};
} // namespace sg2d
