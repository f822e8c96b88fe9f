#pragma once

#include "sg2d/cocoa/SGObject.h"
#include "sg2d/support/SGOrderedHash.h"

namespace sg2d
{
class SGScheduler;
struct sgArray;

// Repeat count of a timer that never stops (2^32 - 2).
constexpr unsigned int kSGRepeatForever = 0xfffffffeu;
// The lowest priority: the action manager's per-frame update and unscheduleAll.
constexpr int kSGPrioritySystem = -2147483647 - 1;

// A member-function timer: calls its selector on its target with the time accumulated since the previous call,
// every interval, after an optional delay, 1 + repeat times (or for ever).
class SGTimer : public SGObject
{
public:
    SGTimer();

    bool initWithTarget(SGScheduler* pScheduler, SGObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds,
                        unsigned int nRepeat, float fDelay);

    float getInterval() const { return m_fInterval; }
    void setInterval(float fInterval) { m_fInterval = fInterval; }
    SEL_SCHEDULE getSelector() const { return m_pfnSelector; }

    // One frame of the timer; the first update only starts its clock.
    void update(float dt) override;
    // The time still to run (unscaled) before it calls its selector; 0 when its next update does something.
    float getSecondsToNextCall() const;

private:
    void fire();

    SEL_SCHEDULE m_pfnSelector;
    float m_fInterval;
    SGObject* m_pTarget;
    float m_fElapsed;
    bool m_bRunForever;
    bool m_bUseDelay;
    unsigned int m_uTimesExecuted;
    unsigned int m_uRepeat;
    float m_fDelay;
    // The scheduler that runs the timer (not retained); a spent timer unschedules itself there.
    SGScheduler* m_pScheduler;
};

struct tListEntry;
struct tHashUpdateEntry;
struct tHashTimerEntry;

// The engine's clock: each frame it calls the per-frame updates (by priority: negative, zero, positive) and then
// the timers. Callbacks may schedule and unschedule anything, themselves included: removals made during the
// frame step are deferred (update entries) or salvaged (timers) until the step no longer runs them.
class SGScheduler : public SGObject
{
public:
    SGScheduler();
    ~SGScheduler() override;

    float getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(float fTimeScale) { m_fTimeScale = fTimeScale; }

    // The frame step.
    void update(float dt) override;
    // Real seconds until the frame step next calls anything, not counting pSkipped's per-frame update: 0 when a
    // per-frame update runs, infinity when nothing is scheduled or every target is paused.
    float getSecondsToNextCall(const SGObject* pSkipped) const;

    // A target's timers share its paused state; scheduling a selector again only changes its interval.
    void scheduleSelector(SEL_SCHEDULE pfnSelector, SGObject* pTarget, float fInterval, bool bPaused,
                          unsigned int repeat, float delay);
    void scheduleSelector(SEL_SCHEDULE pfnSelector, SGObject* pTarget, float fInterval, bool bPaused);
    // A target already scheduled keeps its entry (priority and paused state unchanged).
    void scheduleUpdateForTarget(SGObject* pTarget, int nPriority, bool bPaused);

    void unscheduleSelector(SEL_SCHEDULE pfnSelector, SGObject* pTarget);
    void unscheduleUpdateForTarget(const SGObject* pTarget);
    void unscheduleAllSelectorsForTarget(SGObject* pTarget);
    void unscheduleAll();
    void unscheduleAllWithMinPriority(int nMinPriority);

    void pauseTarget(SGObject* pTarget);
    void resumeTarget(SGObject* pTarget);
    bool isTargetPaused(SGObject* pTarget);

private:
    void setTargetPaused(SGObject* pTarget, bool bPaused);
    void removeHashElement(tHashTimerEntry* pElement);
    void removeUpdateFromHash(tListEntry* entry);
    void addUpdateEntry(tListEntry** ppList, SGObject* pTarget, int nPriority, bool bPaused);
    void salvageCurrentTimer(tHashTimerEntry* pElement, SGObject* pTimer);
    void dropEmptyTimerElement(tHashTimerEntry* pElement);
    // The end of a timer's step and of a target's timers within the frame step.
    void settleCurrentTimer(tHashTimerEntry* pElement);
    void settleCurrentTarget();
    // Removes what the pass deferred and unlocks the lists; runs also when a step throws.
    void endPass();

    float m_fTimeScale;
    tListEntry* m_pUpdatesNegList;
    tListEntry* m_pUpdates0List;
    tListEntry* m_pUpdatesPosList;
    SGOrderedHash<const SGObject*, tHashUpdateEntry> m_hashForUpdates;
    SGOrderedHash<const SGObject*, tHashTimerEntry> m_hashForTimers;
    tHashTimerEntry* m_pCurrentTarget;
    bool m_bCurrentTargetSalvaged;
    bool m_bUpdateHashLocked;
};
} // namespace sg2d
