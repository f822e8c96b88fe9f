/*
 * Keeps a list of observer registrations and, when a name is posted, calls the observers
 * registered under it in list order. Adding and removing both go through the same match on target
 * and name, so one target holds at most one entry per name. Posting works on a copy of the list
 * and checks each entry against the live one, which lets callbacks change the registrations while
 * a post is running. The shared instance is created on first use and stays until it is purged.
 */
#include "sg2d/support/SGNotificationCenter.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/platform/SGScriptEngineManager.h"
#include "sg2d/sgMacros.h"
#include "sg2d/support/SGNotificationObserver.h"

#include <cstring>

namespace sg2d
{
namespace
{
SGNotificationCenter* s_pSharedNotifCenter = nullptr;

// A null name counts as the empty string, just as the observer stores it, so null and "" match
// each other. The cast is unchecked and relies on the list holding nothing but
// SGNotificationObserver objects.
bool Observes(SGObject* pObject, SGObject* pTarget, const char* szName)
{
    auto* pObserver = static_cast<SGNotificationObserver*>(pObject);
    return pObserver->getTarget() == pTarget && std::strcmp(pObserver->getName(), szName ? szName : "") == 0;
}
} // namespace

SGNotificationCenter::SGNotificationCenter() : m_pObservers(new SGArray(3)), m_nScriptHandler(0)
{
}

SGNotificationCenter::~SGNotificationCenter()
{
    unregisterScriptObserver();
    m_pObservers->release();
}

SGNotificationCenter* SGNotificationCenter::sharedNotificationCenter()
{
    if (s_pSharedNotifCenter == nullptr)
        s_pSharedNotifCenter = new SGNotificationCenter();
    return s_pSharedNotifCenter;
}

SGNotificationCenter* SGNotificationCenter::existingNotificationCenter()
{
    return s_pSharedNotifCenter;
}

void SGNotificationCenter::purgeNotificationCenter()
{
    sgReleaseShared(s_pSharedNotifCenter);
}

bool SGNotificationCenter::observerExisted(SGObject* pTarget, const char* szName) const
{
    SGARRAY_FOREACH(m_pObservers, pObject)
    {
        if (Observes(pObject, pTarget, szName))
            return true;
    }
    return false;
}

void SGNotificationCenter::addObserver(SGObject* pTarget, SEL_CallFuncO pfnSelector, const char* szName,
                                       SGObject* pObject)
{
    if (observerExisted(pTarget, szName))
        return;
    auto* pObserver = new SGNotificationObserver(pTarget, pfnSelector, szName, pObject);
    m_pObservers->addObject(pObserver);
    // Drops the reference from new, leaving the array's own as the one that keeps the observer
    // alive.
    pObserver->release();
}

void SGNotificationCenter::removeObserver(SGObject* pTarget, const char* szName)
{
    SGARRAY_FOREACH(m_pObservers, pObject)
    {
        if (Observes(pObject, pTarget, szName))
        {
            m_pObservers->removeObject(pObject);
            // Stop here: addObserver allows one match at most, and the walk must not go on over an
            // array that has just shifted.
            return;
        }
    }
}

void SGNotificationCenter::postNotification(const char* szName, SGObject* pObject)
{
    // An observer may remove itself or others while it is called: walk a retained copy of the list.
    SGArray* pObservers = new SGArray(m_pObservers->count());
    SGARRAY_FOREACH(m_pObservers, pEntry)
    {
        pObservers->addObject(pEntry);
    }
    SGARRAY_FOREACH(pObservers, pEntry)
    {
        auto* pObserver = static_cast<SGNotificationObserver*>(pEntry);
        // The live list is asked again because an earlier callback may have removed this observer.
        // One added during the post is not in the copy and is first called by the next post.
        if (std::strcmp(pObserver->getName(), szName ? szName : "") == 0 && m_pObservers->containsObject(pObserver))
            pObserver->performSelector(pObject);
    }
    pObservers->release();
}

void SGNotificationCenter::unregisterScriptObserver()
{
    if (m_nScriptHandler)
    {
        SGScriptEngineProtocol* pEngine = SGScriptEngineManager::sharedManager()->getScriptEngine();
        if (pEngine)
            pEngine->removeScriptHandler(m_nScriptHandler);
    }
    // Cleared even when there is no engine, so a second call does nothing.
    m_nScriptHandler = 0;
}
} // namespace sg2d
