/*
 * Hands touch sets to registered delegates in priority order, first to targeted handlers touch by
 * touch, then to standard handlers as a set. A targeted delegate that claims a beginning touch
 * gets its later phases, and a swallowing handler also takes the touch out of the set the standard
 * handlers see. While touches() runs the lists are locked: adds, removals and a full clear are
 * only noted, and applyPendingChanges makes them when the event ends. init must come before any
 * registration or touch, since the constructor leaves the lists null.
 */
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGSet.h"
#include "sg2d/platform/SGEGLViewProtocol.h"
#include "sg2d/sgMacros.h"
#include "sg2d/touch_dispatcher/SGStandardTouchHandler.h"
#include "sg2d/touch_dispatcher/SGTargetedTouchHandler.h"
#include "sg2d/touch_dispatcher/SGTouch.h"
#include "sg2d/touch_dispatcher/SGTouchDelegate.h"

#include <algorithm>

namespace sg2d
{
SGTouchDispatcher::SGTouchDispatcher()
    : m_pTargetedHandlers(nullptr), m_pStandardHandlers(nullptr), m_bLocked(false), m_bToAdd(false), m_bToRemove(false),
      m_pHandlersToAdd(nullptr), m_bToQuit(false), m_bDispatchEvents(false)
{
}

SGTouchDispatcher::~SGTouchDispatcher()
{
    SG_SAFE_RELEASE(m_pTargetedHandlers);
    SG_SAFE_RELEASE(m_pStandardHandlers);
    SG_SAFE_RELEASE(m_pHandlersToAdd);
}

bool SGTouchDispatcher::init()
{
    m_bDispatchEvents = true;
    SG_SAFE_RELEASE(m_pTargetedHandlers);
    SG_SAFE_RELEASE(m_pStandardHandlers);
    SG_SAFE_RELEASE(m_pHandlersToAdd);
    m_pTargetedHandlers = new SGArray(8);
    m_pStandardHandlers = new SGArray(4);
    m_pHandlersToAdd = new SGArray(8);
    m_handlersToRemove.clear();
    m_handlersToRemove.reserve(8);
    m_bToRemove = m_bToAdd = m_bToQuit = m_bLocked = false;
    return true;
}

// Keeps the list in ascending priority, where the number of lower priorities is the insertion
// point. Adding priority 0 to -1, 0, 5 gives index 1, so a newcomer goes ahead of older handlers
// of equal priority and is served before them.
void SGTouchDispatcher::forceAddHandler(SGTouchHandler* pHandler, SGArray* pArray)
{
    unsigned int uIndex = 0;
    for (unsigned int i = 0; i < pArray->count(); ++i)
    {
        SGTouchHandler* pOld = static_cast<SGTouchHandler*>(pArray->objectAtIndex(i));
        if (pOld->getPriority() < pHandler->getPriority())
            ++uIndex;
        // One delegate registers once per list.
        SGAssert(pOld->getDelegate() != pHandler->getDelegate());
    }
    pArray->insertObject(pHandler, uIndex);
}

// The dispatch loops walk the lists by index, so an insertion during an event would shift handlers
// under them; the new handler waits in m_pHandlersToAdd instead.
void SGTouchDispatcher::addHandler(SGTouchHandler* pHandler, SGArray* pArray)
{
    if (!m_bLocked)
    {
        forceAddHandler(pHandler, pArray);
        return;
    }
    // Asking again for a delegate due for removal cancels the removal; the new handler is dropped,
    // and its priority and swallow flag with it.
    auto it = std::find(m_handlersToRemove.begin(), m_handlersToRemove.end(), pHandler->getDelegate());
    if (it != m_handlersToRemove.end())
    {
        // The delegate keeps the handler it already has.
        m_handlersToRemove.erase(it);
        return;
    }
    m_pHandlersToAdd->addObject(pHandler);
    m_bToAdd = true;
}

void SGTouchDispatcher::addTargetedDelegate(SGTouchDelegate* pDelegate, int nPriority, bool bSwallowsTouches)
{
    addHandler(SGTargetedTouchHandler::handlerWithDelegate(pDelegate, nPriority, bSwallowsTouches),
               m_pTargetedHandlers);
}

void SGTouchDispatcher::addStandardDelegate(SGTouchDelegate* pDelegate, int nPriority)
{
    addHandler(SGStandardTouchHandler::handlerWithDelegate(pDelegate, nPriority), m_pStandardHandlers);
}

// A delegate may be registered in both lists, so both are searched; being in neither is no error.
void SGTouchDispatcher::forceRemoveDelegate(SGTouchDelegate* pDelegate)
{
    for (SGArray* pArray : {m_pStandardHandlers, m_pTargetedHandlers})
        if (SGTouchHandler* pHandler = findHandler(pArray, pDelegate))
            pArray->removeObject(pHandler);
}

void SGTouchDispatcher::removeDelegate(SGTouchDelegate* pDelegate)
{
    if (pDelegate == nullptr)
        return;
    if (!m_bLocked)
    {
        forceRemoveDelegate(pDelegate);
        return;
    }
    // A registration still waiting from the same event is simply withdrawn.
    if (SGTouchHandler* pHandler = findHandler(m_pHandlersToAdd, pDelegate))
    {
        m_pHandlersToAdd->removeObject(pHandler);
        return;
    }
    // The handler stays listed until the event ends, so its delegate can still be called for the
    // rest of it. The noted pointer is only compared, never dereferenced.
    m_handlersToRemove.push_back(pDelegate);
    m_bToRemove = true;
}

void SGTouchDispatcher::removeAllDelegates()
{
    if (m_bLocked)
    {
        m_bToQuit = true;
        return;
    }
    m_pStandardHandlers->removeAllObjects();
    m_pTargetedHandlers->removeAllObjects();
}

SGTouchHandler* SGTouchDispatcher::findHandler(SGArray* pArray, SGTouchDelegate* pDelegate)
{
    SGAssert(pArray != nullptr && pDelegate != nullptr);
    for (unsigned int i = 0; i < pArray->count(); ++i)
    {
        SGTouchHandler* pHandler = static_cast<SGTouchHandler*>(pArray->objectAtIndex(i));
        if (pHandler->getDelegate() == pDelegate)
            return pHandler;
    }
    return nullptr;
}

bool SGTouchDispatcher::isAnotherTouchHeld(const SGTouch* pTouch) const
{
    // A claim outlives its finger only when the platform lost the finger's end: with no other finger down on the
    // view, nothing is held.
    const unsigned int uFingers = SGEGLViewProtocol::getTouchIndexMask();
    // Clearing the lowest set bit leaves zero when at most one finger is down: 0100 & 0011 is 0,
    // while 0101 & 0100 is 0100, so two are down.
    if ((uFingers & (uFingers - 1)) == 0)
        return false;
    for (unsigned int i = 0; i < m_pTargetedHandlers->count(); ++i)
    {
        const auto* pHandler = static_cast<SGTargetedTouchHandler*>(m_pTargetedHandlers->objectAtIndex(i));
        SGSet* pClaimed = pHandler->getClaimedTouches();
        for (SGSetIterator it = pClaimed->begin(); it != pClaimed->end(); ++it)
            if (*it != pTouch)
                return true;
    }
    return false;
}

// Offers a beginning touch to the handlers in list order and sends later phases only to those
// holding its claim. It walks pTouches while swallowing edits the copy, so the iteration is
// undisturbed; the copy is null when there are no standard handlers. The dispatch flag is read
// again before each touch, so a callback that clears it stops the touches after the current one.
void SGTouchDispatcher::dispatchTargeted(SGSet* pTouches, SGSet* pWorkingCopy, SGEvent* pEvent, unsigned int uIndex)
{
    for (SGSetIterator it = pTouches->begin(); it != pTouches->end() && m_bDispatchEvents; ++it)
    {
        SGTouch* pTouch = static_cast<SGTouch*>(*it);
        // A touch skipped here gets no claim, so its moves and end reach no targeted delegate
        // either; it stays in the set for the standard handlers.
        if (uIndex == kTouchBegan && m_bOneTouchAtATime && isAnotherTouchHeld(pTouch))
            continue;
        for (unsigned int i = 0; i < m_pTargetedHandlers->count(); ++i)
        {
            SGTargetedTouchHandler* pHandler =
                static_cast<SGTargetedTouchHandler*>(m_pTargetedHandlers->objectAtIndex(i));
            SGTouchDelegate* pDelegate = pHandler->getDelegate();
            if (uIndex == kTouchBegan)
            {
                if (!pDelegate->sgTouchBegan(pTouch, pEvent))
                    continue;
                pHandler->getClaimedTouches()->addObject(pTouch);
            }
            else
            {
                SGSet* pClaimed = pHandler->getClaimedTouches();
                if (!pClaimed->containsObject(pTouch))
                    continue;
                if (uIndex == kTouchMoved)
                    pDelegate->sgTouchMoved(pTouch, pEvent);
                else if (uIndex == kTouchEnded)
                    pDelegate->sgTouchEnded(pTouch, pEvent);
                else
                    pDelegate->sgTouchCancelled(pTouch, pEvent);
                // The claim goes after the callback, so the delegate still holds the touch while
                // handling its end.
                if (uIndex != kTouchMoved)
                    pClaimed->removeObject(pTouch);
            }
            // Reached only by a handler that claimed the touch. Without swallowing the loop goes
            // on, so several handlers can claim the same touch.
            if (pHandler->isSwallowsTouches())
            {
                if (pWorkingCopy)
                    pWorkingCopy->removeObject(pTouch);
                break;
            }
        }
    }
}

void SGTouchDispatcher::touches(SGSet* pTouches, SGEvent* pEvent, unsigned int uIndex)
{
    SGAssert(uIndex < kTouchMax);
    m_bLocked = true;
    const unsigned int uTargeted = m_pTargetedHandlers->count();
    const unsigned int uStandard = m_pStandardHandlers->count();
    // Swallowing only changes what the standard handlers see, so the set is copied only when both lists are used.
    SGSet* pCopy = (uTargeted > 0 && uStandard > 0) ? pTouches->mutableCopy() : nullptr;
    SGSet* pWorking = pCopy ? pCopy : pTouches;
    // A delegate that throws still ends the event: the copy goes, the lists unlock and the changes asked meanwhile
    // are made.
    struct SEventEnd
    {
        SGTouchDispatcher& dispatcher;
        SGSet*& pCopy;
        // Unlocking must come before the pending changes, since removeAllDelegates under the lock
        // would only set m_bToQuit again and clear nothing.
        ~SEventEnd()
        {
            SG_SAFE_RELEASE(pCopy);
            dispatcher.m_bLocked = false;
            dispatcher.applyPendingChanges();
        }
    } eventEnd{*this, pCopy};

    if (uTargeted > 0)
        dispatchTargeted(pTouches, pCopy, pEvent, uIndex);

    // With two touches and one swallowed, the standard handlers get a set of one; with both
    // swallowed, they are not called.
    if (uStandard > 0 && pWorking->count() > 0)
    {
        for (unsigned int i = 0; i < m_pStandardHandlers->count(); ++i)
        {
            SGTouchDelegate* pDelegate =
                static_cast<SGTouchHandler*>(m_pStandardHandlers->objectAtIndex(i))->getDelegate();
            if (uIndex == kTouchBegan)
                pDelegate->sgTouchesBegan(pWorking, pEvent);
            else if (uIndex == kTouchMoved)
                pDelegate->sgTouchesMoved(pWorking, pEvent);
            else if (uIndex == kTouchEnded)
                pDelegate->sgTouchesEnded(pWorking, pEvent);
            else
                pDelegate->sgTouchesCancelled(pWorking, pEvent);
        }
    }
}

void SGTouchDispatcher::applyPendingChanges()
{
    if (m_bToRemove)
    {
        m_bToRemove = false;
        std::vector<SGTouchDelegate*> pending;
        // Emptied before the loop, so whatever the release of a handler sets off cannot change the
        // vector being walked.
        pending.swap(m_handlersToRemove);
        for (SGTouchDelegate* pDelegate : pending)
            forceRemoveDelegate(pDelegate);
    }
    if (m_bToAdd)
    {
        m_bToAdd = false;
        for (unsigned int i = 0; i < m_pHandlersToAdd->count(); ++i)
        {
            SGTouchHandler* pHandler = static_cast<SGTouchHandler*>(m_pHandlersToAdd->objectAtIndex(i));
            // Both kinds wait in one list, so the handler's type tells where it belongs.
            forceAddHandler(pHandler, dynamic_cast<SGTargetedTouchHandler*>(pHandler) ? m_pTargetedHandlers
                                                                                      : m_pStandardHandlers);
        }
        m_pHandlersToAdd->removeAllObjects();
    }
    // Coming last, a full clear also takes out handlers added during the same event.
    if (m_bToQuit)
    {
        m_bToQuit = false;
        removeAllDelegates();
    }
}

void SGTouchDispatcher::touchesBegan(SGSet* pTouches, SGEvent* pEvent)
{
    if (m_bDispatchEvents)
        touches(pTouches, pEvent, kTouchBegan);
}

void SGTouchDispatcher::touchesMoved(SGSet* pTouches, SGEvent* pEvent)
{
    if (m_bDispatchEvents)
        touches(pTouches, pEvent, kTouchMoved);
}

void SGTouchDispatcher::touchesEnded(SGSet* pTouches, SGEvent* pEvent)
{
    if (m_bDispatchEvents)
        touches(pTouches, pEvent, kTouchEnded);
}

void SGTouchDispatcher::touchesCancelled(SGSet* pTouches, SGEvent* pEvent)
{
    if (m_bDispatchEvents)
        touches(pTouches, pEvent, kTouchCancelled);
}

// Offers a touch to the targeted handlers in turn, whatever earlier ones answered and without
// regard to swallowing or the one-touch rule; standard handlers are not told. sgTouchBegan is not
// called, but a claim recorded here lets touches() deliver the moves and the end. This path sets
// no lock itself.
void SGTouchDispatcher::touchesBeganWhileKeyboardShown(SGSet* pTouches, SGEvent* pEvent)
{
    if (!m_bDispatchEvents)
        return;
    for (SGSetIterator it = pTouches->begin(); it != pTouches->end() && m_bDispatchEvents; ++it)
    {
        SGTouch* pTouch = static_cast<SGTouch*>(*it);
        for (unsigned int i = 0; i < m_pTargetedHandlers->count(); ++i)
        {
            SGTargetedTouchHandler* pHandler =
                static_cast<SGTargetedTouchHandler*>(m_pTargetedHandlers->objectAtIndex(i));
            // Delegates must not register or unregister here, but one that does must not leave a freed handler.
            pHandler->retain();
            if (pHandler->getDelegate()->sgTouchOfferedWhileKeyboardShown(pTouch, pEvent))
                pHandler->getClaimedTouches()->addObject(pTouch);
            pHandler->release();
        }
    }
}
} // namespace sg2d
