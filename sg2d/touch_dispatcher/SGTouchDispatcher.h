#pragma once

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/touch_dispatcher/EGLTouchDelegate.h"

#include <vector>

namespace sg2d
{
class SGArray;
class SGTouch;
class SGTouchDelegate;
class SGTouchHandler;

// Hands the GL view's touch sets to the registered delegates: targeted handlers (one touch at a time, claimed and
// possibly swallowed) first, then standard handlers (whole sets), each list by ascending priority. Registrations
// made while a set is being handed out wait until it is done. Main thread only.
class SGTouchDispatcher : public SGObject, public EGLTouchDelegate
{
public:
    enum ETouchType
    {
        kTouchBegan = 0,
        kTouchMoved,
        kTouchEnded,
        kTouchCancelled,
        kTouchMax
    };

    SGTouchDispatcher();
    ~SGTouchDispatcher() override;

    // Dispatching on, both lists empty.
    bool init();

    bool isDispatchEvents() const { return m_bDispatchEvents; }
    void setDispatchEvents(bool bDispatchEvents) { m_bDispatchEvents = bDispatchEvents; }
    // With one touch at a time, a touch that begins while another finger's touch is held by a targeted delegate
    // is offered to none of them (standard delegates still get it): two fingers cannot press two buttons at once.
    // Off by default.
    bool isOneTouchAtATime() const { return m_bOneTouchAtATime; }
    void setOneTouchAtATime(bool bOneTouchAtATime) { m_bOneTouchAtATime = bOneTouchAtATime; }

    // Among equal priorities the delegate added last is served first. A delegate already in the list asserts.
    void addTargetedDelegate(SGTouchDelegate* pDelegate, int nPriority, bool bSwallowsTouches);
    void addStandardDelegate(SGTouchDelegate* pDelegate, int nPriority);
    // A delegate without a handler, or null, changes nothing.
    void removeDelegate(SGTouchDelegate* pDelegate);
    void removeAllDelegates();

    // The first handler of the delegate in the list, or null.
    SGTouchHandler* findHandler(SGArray* pArray, SGTouchDelegate* pDelegate);
    SGArray* getTargetedHandlers() const { return m_pTargetedHandlers; }
    SGArray* getStandardHandlers() const { return m_pStandardHandlers; }

    void touches(SGSet* pTouches, SGEvent* pEvent, unsigned int uIndex);
    void touchesBegan(SGSet* pTouches, SGEvent* pEvent) override;
    // Offers each touch to every targeted delegate; those that answer true claim it. No began callback runs.
    void touchesBeganWhileKeyboardShown(SGSet* pTouches, SGEvent* pEvent) override;
    void touchesMoved(SGSet* pTouches, SGEvent* pEvent) override;
    void touchesEnded(SGSet* pTouches, SGEvent* pEvent) override;
    void touchesCancelled(SGSet* pTouches, SGEvent* pEvent) override;

private:
    void forceAddHandler(SGTouchHandler* pHandler, SGArray* pArray);
    void forceRemoveDelegate(SGTouchDelegate* pDelegate);
    void addHandler(SGTouchHandler* pHandler, SGArray* pArray);
    void dispatchTargeted(SGSet* pTouches, SGSet* pWorkingCopy, SGEvent* pEvent, unsigned int uIndex);
    // Whether a targeted delegate holds a touch other than this one of a finger still down.
    bool isAnotherTouchHeld(const SGTouch* pTouch) const;
    void applyPendingChanges();

    SGArray* m_pTargetedHandlers;
    SGArray* m_pStandardHandlers;
    bool m_bLocked;
    bool m_bToAdd;
    bool m_bToRemove;
    SGArray* m_pHandlersToAdd;
    std::vector<SGTouchDelegate*> m_handlersToRemove;
    bool m_bToQuit;
    bool m_bDispatchEvents;
    bool m_bOneTouchAtATime = false;
};
} // namespace sg2d
