/*
 * Calls per-frame updates and interval timers for registered targets. Each pass of update walks
 * the negative, zero and positive priority lists and then every target's timers, with hash tables
 * finding a target's entries by address. Callbacks may schedule and unschedule freely during a
 * pass: update entries are marked and removed at its end, while the timer and the target being
 * stepped are kept until their step is over. A target is retained once for its update and once for
 * its group of timers, and releasing it is the last step of each removal.
 */
#include "sg2d/SGScheduler.h"

#include "sg2d/sgMacros.h"
#include "sg2d/support/data_support/sgCArray.h"

namespace sg2d
{
// An update entry in one of the three priority lists. The lists are doubly linked; the head's prev is the tail.
struct tListEntry
{
    tListEntry* prev = nullptr;
    // Null at the tail, which ends the walks; only prev wraps around.
    tListEntry* next = nullptr;
    SGObject* target = nullptr;
    int priority = 0;
    bool paused = false;
    // Set when the update is unscheduled during a pass. The entry stays linked until endPass, so
    // the walk's saved next pointer remains valid.
    bool markedForDeletion = false;
};

// A target's update entry, found by the target's address; the target is retained while the entry exists.
struct tHashUpdateEntry : SGHashHandle<tHashUpdateEntry>
{
    // The list the entry lies on, by address of its head, because removing the first or last entry
    // changes the head.
    tListEntry** list = nullptr;
    tListEntry* entry = nullptr;
    SGObject* target = nullptr;
};

// A target's timers, found by the target's address; the target is retained while the element exists.
struct tHashTimerEntry : SGHashHandle<tHashTimerEntry>
{
    sgArray* timers = nullptr;
    SGObject* target = nullptr;
    // Position of the running timer loop, kept here so that unscheduleSelector can shift it when a
    // timer is removed.
    unsigned int timerIndex = 0;
    SGTimer* currentTimer = nullptr;
    // True while an extra reference to currentTimer is held; settleCurrentTimer gives it back.
    bool currentTimerSalvaged = false;
    bool paused = false;
};

namespace
{
void listAppend(tListEntry** ppHead, tListEntry* pAdd)
{
    pAdd->next = nullptr;
    if (*ppHead == nullptr)
    {
        // A single entry is its own tail, which is how listDelete recognises the last one.
        pAdd->prev = pAdd;
        *ppHead = pAdd;
        return;
    }
    pAdd->prev = (*ppHead)->prev;
    (*ppHead)->prev->next = pAdd;
    (*ppHead)->prev = pAdd;
}

void listInsertBefore(tListEntry** ppHead, tListEntry* pBefore, tListEntry* pAdd)
{
    pAdd->next = pBefore;
    pAdd->prev = pBefore->prev;
    // When inserting at the front, the new head has just taken over the old head's prev, which is
    // the tail.
    if (pBefore == *ppHead)
        *ppHead = pAdd;
    else
        pBefore->prev->next = pAdd;
    pBefore->prev = pAdd;
}

// Unlinks without freeing; the caller deletes the entry.
void listDelete(tListEntry** ppHead, tListEntry* pDel)
{
    if (pDel->prev == pDel)
    {
        *ppHead = nullptr;
    }
    else if (pDel == *ppHead)
    {
        // The new head inherits the tail pointer. With two entries A and B, removing A leaves B
        // with itself as prev, the form of a single entry.
        pDel->next->prev = pDel->prev;
        *ppHead = pDel->next;
    }
    else
    {
        pDel->prev->next = pDel->next;
        // Without a next the entry was the tail, so the head's prev moves back by one.
        if (pDel->next)
            pDel->next->prev = pDel->prev;
        else
            (*ppHead)->prev = pDel->prev;
    }
}
} // namespace

SGTimer::SGTimer()
    : m_pfnSelector(nullptr), m_fInterval(0.0f), m_pTarget(nullptr), m_fElapsed(-1.0f), m_bRunForever(false),
      m_bUseDelay(false), m_uTimesExecuted(0), m_uRepeat(0), m_fDelay(0.0f), m_pScheduler(nullptr)
{
}

bool SGTimer::initWithTarget(SGScheduler* pScheduler, SGObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds,
                             unsigned int nRepeat, float fDelay)
{
    m_pScheduler = pScheduler;
    // Stored without a reference: the scheduler's hash element keeps the target alive while the
    // timer is scheduled.
    m_pTarget = pTarget;
    m_pfnSelector = pfnSelector;
    // -1 marks a timer that has not started its clock; the first update looks for exactly this
    // value.
    m_fElapsed = -1.0f;
    m_fInterval = fSeconds;
    m_fDelay = fDelay;
    m_bUseDelay = fDelay > 0.0f;
    // Counts the calls after the first, so 2 means three calls.
    m_uRepeat = nRepeat;
    m_bRunForever = nRepeat == kSGRepeatForever;
    m_uTimesExecuted = 0;
    return true;
}

void SGTimer::fire()
{
    // Passes the time really elapsed, not the interval, so update has to call this before it
    // resets the sum.
    if (m_pTarget && m_pfnSelector)
        (m_pTarget->*m_pfnSelector)(m_fElapsed);
}

void SGTimer::update(float dt)
{
    // The first step only starts the clock and its dt is dropped. With an interval of 0.1 and
    // steps of 0.05, the first call comes in the third step.
    if (m_fElapsed == -1.0f)
    {
        m_fElapsed = 0.0f;
        m_uTimesExecuted = 0;
        return;
    }
    m_fElapsed += dt;
    if (m_bRunForever && !m_bUseDelay)
    {
        if (m_fElapsed >= m_fInterval)
        {
            fire();
            // The overshoot is dropped and a step makes at most one call: an interval of 0.1 with
            // steps of 0.04 fires at 0.12 and counts again from zero. An interval of 0 fires at
            // every step after the first.
            m_fElapsed = 0.0f;
        }
        return;
    }
    if (m_bUseDelay)
    {
        if (m_fElapsed >= m_fDelay)
        {
            fire();
            // Unlike the interval branches, the remainder is carried over: a delay of 1 reached at
            // 1.25 leaves 0.25 towards the first interval.
            m_fElapsed = m_fElapsed - m_fDelay;
            m_uTimesExecuted += 1;
            // The delay itself ends in the first call. From now on the interval applies, and a
            // timer that runs forever takes the branch above.
            m_bUseDelay = false;
        }
    }
    else if (m_fElapsed >= m_fInterval)
    {
        fire();
        m_fElapsed = 0.0f;
        m_uTimesExecuted += 1;
    }
    // With a repeat of 2 the third call makes the count 3 and the timer removes itself. The
    // scheduler holds an extra reference to it until this step has returned.
    if (m_uTimesExecuted > m_uRepeat && m_pScheduler)
        m_pScheduler->unscheduleSelector(m_pfnSelector, m_pTarget);
}

SGScheduler::SGScheduler()
    : m_fTimeScale(1.0f), m_pUpdatesNegList(nullptr), m_pUpdates0List(nullptr), m_pUpdatesPosList(nullptr),
      m_pCurrentTarget(nullptr), m_bCurrentTargetSalvaged(false), m_bUpdateHashLocked(false)
{
}

SGScheduler::~SGScheduler()
{
    unscheduleAll();
}

void SGScheduler::removeHashElement(tHashTimerEntry* pElement)
{
    // The target is kept aside and released last: that may destroy it, and its destructor may call
    // the scheduler, which by then no longer knows the element.
    SGObject* pTarget = pElement->target;
    m_hashForTimers.remove(pTarget);
    sgArrayFree(pElement->timers);
    delete pElement;
    pTarget->release();
}

void SGScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, SGObject* pTarget, float fInterval, bool bPaused)
{
    scheduleSelector(pfnSelector, pTarget, fInterval, bPaused, kSGRepeatForever, 0.0f);
}

void SGScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, SGObject* pTarget, float fInterval, bool bPaused,
                                   unsigned int repeat, float delay)
{
    SGAssert(pfnSelector);
    SGAssert(pTarget);

    tHashTimerEntry* pElement = m_hashForTimers.find(pTarget);
    if (pElement == nullptr)
    {
        pElement = new tHashTimerEntry();
        pElement->target = pTarget;
        // One reference for the whole group of timers, given back by removeHashElement.
        pTarget->retain();
        pElement->paused = bPaused;
        m_hashForTimers.add(pTarget, pElement);
    }
    else
    {
        // The paused state belongs to the target, so a further timer has to be added with the
        // state already in force.
        SGAssert(pElement->paused == bPaused);
    }

    if (pElement->timers == nullptr)
    {
        pElement->timers = sgArrayNew(10);
    }
    else
    {
        for (unsigned int i = 0; i < pElement->timers->num; ++i)
        {
            SGTimer* pTimer = static_cast<SGTimer*>(pElement->timers->arr[i]);
            if (pfnSelector == pTimer->getSelector())
            {
                // Scheduling the same selector again changes its interval alone; repeat, delay and
                // elapsed time stay as they were.
                pTimer->setInterval(fInterval);
                return;
            }
        }
        sgArrayEnsureExtraCapacity(pElement->timers, 1);
    }

    SGTimer* pTimer = new SGTimer();
    pTimer->initWithTarget(this, pTarget, pfnSelector, fInterval, repeat, delay);
    sgArrayAppendObject(pElement->timers, pTimer);
    // The array keeps the timer from here on, so the creation reference is dropped.
    pTimer->release();
}

void SGScheduler::salvageCurrentTimer(tHashTimerEntry* pElement, SGObject* pTimer)
{
    // The timer being stepped stays alive until its step returns.
    if (pTimer == pElement->currentTimer && !pElement->currentTimerSalvaged)
    {
        pElement->currentTimer->retain();
        pElement->currentTimerSalvaged = true;
    }
}

void SGScheduler::dropEmptyTimerElement(tHashTimerEntry* pElement)
{
    if (pElement->timers->num > 0)
        return;
    // update still needs the element it is stepping to find the next one, so it is only flagged,
    // and settleCurrentTarget removes it.
    if (m_pCurrentTarget == pElement)
        m_bCurrentTargetSalvaged = true;
    else
        removeHashElement(pElement);
}

void SGScheduler::unscheduleSelector(SEL_SCHEDULE pfnSelector, SGObject* pTarget)
{
    if (pTarget == nullptr || pfnSelector == nullptr)
        return;
    tHashTimerEntry* pElement = m_hashForTimers.find(pTarget);
    if (pElement == nullptr)
        return;
    for (unsigned int i = 0; i < pElement->timers->num; ++i)
    {
        SGTimer* pTimer = static_cast<SGTimer*>(pElement->timers->arr[i]);
        if (pfnSelector != pTimer->getSelector())
            continue;
        // Has to come before the removal, which may release the timer whose update is still on the
        // call stack.
        salvageCurrentTimer(pElement, pTimer);
        // If the timer at index 0 removes itself, its follower moves to 0; the loop's index wraps
        // below zero and the increment brings it back to 0, so the follower is not skipped.
        sgArrayRemoveObjectAtIndex(pElement->timers, i, true);
        // The running loop goes on with the timer that followed (the index is unsigned and wraps back).
        if (pElement->timerIndex >= i)
            pElement->timerIndex--;
        dropEmptyTimerElement(pElement);
        return;
    }
}

void SGScheduler::addUpdateEntry(tListEntry** ppList, SGObject* pTarget, int nPriority, bool bPaused)
{
    tListEntry* pListElement = new tListEntry();
    pListElement->target = pTarget;
    pListElement->priority = nPriority;
    pListElement->paused = bPaused;

    // Priority 0, the common case, is appended without a search; the others go before the first entry of
    // greater priority, so equal priorities keep their scheduling order.
    tListEntry* pBefore = nPriority == 0 ? nullptr : *ppList;
    // Adding priority 3 to 1, 3, 3, 5 passes both threes and stops before 5.
    while (pBefore && nPriority >= pBefore->priority)
        pBefore = pBefore->next;
    if (pBefore)
        listInsertBefore(ppList, pBefore, pListElement);
    else
        listAppend(ppList, pListElement);

    tHashUpdateEntry* pHashElement = new tHashUpdateEntry();
    pHashElement->target = pTarget;
    pTarget->retain();
    pHashElement->list = ppList;
    pHashElement->entry = pListElement;
    m_hashForUpdates.add(pTarget, pHashElement);
}

void SGScheduler::scheduleUpdateForTarget(SGObject* pTarget, int nPriority, bool bPaused)
{
    tHashUpdateEntry* pHashElement = m_hashForUpdates.find(pTarget);
    if (pHashElement)
    {
        // Cancels a removal still waiting for the end of the pass. The given priority and paused
        // state are ignored for a target that is already scheduled.
        pHashElement->entry->markedForDeletion = false;
        return;
    }
    tListEntry** ppList = nPriority == 0 ? &m_pUpdates0List : (nPriority < 0 ? &m_pUpdatesNegList : &m_pUpdatesPosList);
    addUpdateEntry(ppList, pTarget, nPriority, bPaused);
}

void SGScheduler::removeUpdateFromHash(tListEntry* entry)
{
    tHashUpdateEntry* pElement = m_hashForUpdates.remove(entry->target);
    if (pElement == nullptr)
        return;
    listDelete(pElement->list, pElement->entry);
    delete pElement->entry;
    // Copied out before the element is deleted; the release comes last because it may destroy the
    // target.
    SGObject* pTarget = pElement->target;
    delete pElement;
    pTarget->release();
}

void SGScheduler::unscheduleUpdateForTarget(const SGObject* pTarget)
{
    if (pTarget == nullptr)
        return;
    tHashUpdateEntry* pElement = m_hashForUpdates.find(pTarget);
    if (pElement == nullptr)
        return;
    // During a pass the entry is only marked: the walk skips it from now on, and the target stays
    // retained until endPass.
    if (m_bUpdateHashLocked)
        pElement->entry->markedForDeletion = true;
    else
        removeUpdateFromHash(pElement->entry);
}

void SGScheduler::unscheduleAllSelectorsForTarget(SGObject* pTarget)
{
    if (pTarget == nullptr)
        return;
    tHashTimerEntry* pElement = m_hashForTimers.find(pTarget);
    if (pElement)
    {
        // A current timer no longer in the array was removed earlier in its own step and already
        // holds its extra reference.
        if (sgArrayContainsObject(pElement->timers, pElement->currentTimer))
            salvageCurrentTimer(pElement, pElement->currentTimer);
        sgArrayRemoveAllObjects(pElement->timers);
        dropEmptyTimerElement(pElement);
    }
    // The address serves as a lookup key here. Dropping the timers may have released the target's
    // last reference, but an update entry would still hold its own.
    unscheduleUpdateForTarget(pTarget);
}

void SGScheduler::unscheduleAll()
{
    // Reaches down to the priority the director gives the action manager, so that update is
    // removed as well.
    unscheduleAllWithMinPriority(kSGPrioritySystem);
}

void SGScheduler::unscheduleAllWithMinPriority(int nMinPriority)
{
    // Timers have no priority, so they go whatever the minimum is. The next element is read first
    // because the current one may be deleted.
    for (tHashTimerEntry* pElement = m_hashForTimers.first(); pElement;)
    {
        tHashTimerEntry* pNext = pElement->hhNext;
        unscheduleAllSelectorsForTarget(pElement->target);
        pElement = pNext;
    }

    auto unscheduleFrom = [this, nMinPriority](tListEntry* pList, bool bCheckPriority)
    {
        for (tListEntry* pEntry = pList; pEntry;)
        {
            tListEntry* pNext = pEntry->next;
            if (!bCheckPriority || pEntry->priority >= nMinPriority)
                unscheduleUpdateForTarget(pEntry->target);
            pEntry = pNext;
        }
    };
    // A minimum of -5 checks the negative entries one by one and clears both other lists; a
    // minimum of 3 leaves the negative and zero lists alone and keeps 1 and 2 in the positive one.
    if (nMinPriority < 0)
        unscheduleFrom(m_pUpdatesNegList, true);
    if (nMinPriority <= 0)
        unscheduleFrom(m_pUpdates0List, false);
    unscheduleFrom(m_pUpdatesPosList, true);
}

void SGScheduler::pauseTarget(SGObject* pTarget)
{
    setTargetPaused(pTarget, true);
}

void SGScheduler::resumeTarget(SGObject* pTarget)
{
    setTargetPaused(pTarget, false);
}

// Covers both the timers and the update of the target; one that has neither is left without
// effect.
void SGScheduler::setTargetPaused(SGObject* pTarget, bool bPaused)
{
    SGAssert(pTarget != NULL);
    if (tHashTimerEntry* pElement = m_hashForTimers.find(pTarget))
        pElement->paused = bPaused;
    if (tHashUpdateEntry* pElementUpdate = m_hashForUpdates.find(pTarget))
    {
        SGAssert(pElementUpdate->entry != NULL);
        pElementUpdate->entry->paused = bPaused;
    }
}

bool SGScheduler::isTargetPaused(SGObject* pTarget)
{
    SGAssert(pTarget != NULL);
    if (tHashTimerEntry* pElement = m_hashForTimers.find(pTarget))
        return pElement->paused;
    if (tHashUpdateEntry* pElementUpdate = m_hashForUpdates.find(pTarget))
        return pElementUpdate->entry->paused;
    return false;
}

void SGScheduler::update(float dt)
{
    // A step that throws still ends the pass: the current timer and target are settled, the deferred removals done
    // and the lists unlocked, so that the scheduler can be emptied afterwards.
    struct SPassEnd
    {
        SGScheduler& scheduler;
        ~SPassEnd() { scheduler.endPass(); }
    } passEnd{*this};
    m_bUpdateHashLocked = true;
    // The scale applies to updates and timers alike: 0.5 turns a step of 0.02 into 0.01.
    if (m_fTimeScale != 1.0f)
        dt *= m_fTimeScale;

    // Each list's head is read when its walk begins: an update scheduled by an earlier list runs in this pass.
    for (tListEntry** ppList : {&m_pUpdatesNegList, &m_pUpdates0List, &m_pUpdatesPosList})
    {
        for (tListEntry* pEntry = *ppList; pEntry;)
        {
            // Read before the call, so an entry linked in directly behind the current one waits
            // for the next pass.
            tListEntry* pNext = pEntry->next;
            if (!pEntry->paused && !pEntry->markedForDeletion)
                pEntry->target->update(dt);
            pEntry = pNext;
        }
    }

    for (tHashTimerEntry* pElement = m_hashForTimers.first(); pElement;)
    {
        m_pCurrentTarget = pElement;
        m_bCurrentTargetSalvaged = false;
        // Tested once per target, so pausing it from one of its timers takes effect in the next
        // pass.
        if (!pElement->paused)
        {
            // The count is read again each time round, so a timer added by a callback is also
            // stepped in this pass, which starts its clock.
            for (pElement->timerIndex = 0; pElement->timerIndex < pElement->timers->num; ++pElement->timerIndex)
            {
                pElement->currentTimer = static_cast<SGTimer*>(pElement->timers->arr[pElement->timerIndex]);
                pElement->currentTimerSalvaged = false;
                pElement->currentTimer->update(dt);
                settleCurrentTimer(pElement);
            }
        }
        // Read after the callbacks, which may have removed the neighbouring element, and before
        // settleCurrentTarget, which may delete this one.
        pElement = pElement->hhNext;
        settleCurrentTarget();
    }
}

void SGScheduler::settleCurrentTimer(tHashTimerEntry* pElement)
{
    if (pElement->currentTimer && pElement->currentTimerSalvaged)
        pElement->currentTimer->release();
    pElement->currentTimer = nullptr;
    pElement->currentTimerSalvaged = false;
}

void SGScheduler::settleCurrentTarget()
{
    tHashTimerEntry* pElement = m_pCurrentTarget;
    m_pCurrentTarget = nullptr;
    if (pElement == nullptr)
        return;
    settleCurrentTimer(pElement);
    // A callback may have added a timer after the element ran empty; the element then stays.
    if (m_bCurrentTargetSalvaged && pElement->timers->num == 0)
        removeHashElement(pElement);
    m_bCurrentTargetSalvaged = false;
}

void SGScheduler::endPass()
{
    // Has work to do only when a timer threw; after a normal pass no target is current.
    settleCurrentTarget();
    for (tListEntry** ppList : {&m_pUpdatesNegList, &m_pUpdates0List, &m_pUpdatesPosList})
    {
        for (tListEntry* pEntry = *ppList; pEntry;)
        {
            tListEntry* pNext = pEntry->next;
            // An entry scheduled again later in the pass lost its mark and stays.
            if (pEntry->markedForDeletion)
                removeUpdateFromHash(pEntry);
            pEntry = pNext;
        }
    }
    // Unlocked last: releasing a target above may unschedule others, and while locked those are
    // marked and not freed, which keeps the saved next pointer valid.
    m_bUpdateHashLocked = false;
}
} // namespace sg2d
