/*
 * Moves a set of actions along one shared time position. Update() turns frame time into a signed
 * step for Advance(), which gives the old and new position to AdvanceEntry() for each entry, and
 * that picks the event and the update. A walk compares the shared stamp after events and stops
 * once a listener has replaced the entries or destroyed the controller. SetActions() does not
 * rewind, so Reset() belongs between loading and playing.
 */
#include "classes/client/view/gui/components/CActionController.h"

#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "classes/common/IGameServiceLink.h"
#include "classes/common/data/GameUtils.h"
#include "sg2d/actions/SGFiniteTimeAction.h"

#include <algorithm>

using sg2d::SGFiniteTimeAction;

// The counter lives on the heap because a guard on the stack may still read it after the
// controller is gone.
CActionController::CActionController() : m_pStamp(std::make_shared<uint64_t>(0))
{
}

CActionController::~CActionController()
{
    Stop();
    Unregister();
    // Breaks the guards of a walk that is still running; they share ownership of the counter, so
    // their check stays valid.
    ++*m_pStamp;
}

bool CActionController::SetActions(const std::vector<SEntry>& entries)
{
    Stop();
    // Stop() returns early on a stopped controller without touching the stamp, so it is raised
    // here too.
    ++*m_pStamp;
    m_nState = kLoaded;
    m_entries = entries;
    m_fDuration = 0.0f;
    for (const SEntry& entry : m_entries)
    {
        m_heldActions.emplace_back(entry.pAction);
        // The duration is the latest end, not the sum: 2 s from 0 and 1 s from 1.5 give 2.5. Each
        // entry needs an action, as it is dereferenced here.
        m_fDuration = std::max(m_fDuration, entry.fStartTime + entry.pAction->getDuration());
    }
    return true;
}

void CActionController::ReleaseActions()
{
    m_entries.clear();
    ++*m_pStamp;
    // The references are dropped at the end of the scope, when the member list is already empty
    // and the stamp already raised.
    std::vector<sg2d::SGRef<SGFiniteTimeAction>> held;
    held.swap(m_heldActions);
}

void CActionController::Stop()
{
    if (m_nState == kStopped)
        return;
    ReleaseActions();
    m_nState = kStopped;
    Unregister();
}

void CActionController::Reset(bool bPlay)
{
    m_nState = kReady;
    // Only the position is rewound; the targets keep their last look until the next Advance().
    m_fPosition = 0.0f;
    if (bPlay)
        PlayForward(1.0f);
}

void CActionController::AdvanceFraction(float fFraction)
{
    Advance(fFraction * m_fDuration);
}

float CActionController::GetProgress()
{
    // The position is not clamped, so a last step to 2.1 s of 2 s gives 1.05.
    return m_fDuration > 0.0f ? m_fPosition / m_fDuration : 0.0f;
}

void CActionController::PlayForward(float fSpeed)
{
    m_nState = kPlayingForward;
    m_fSpeed = fSpeed;
    Register();
}

void CActionController::PlayBackward(float fSpeed)
{
    m_nState = kPlayingBackward;
    m_fSpeed = fSpeed;
    Register();
}

bool CActionController::IsFinished()
{
    return m_nState == kStopped || m_nState == kFinishedForward || m_nState == kFinishedBackward;
}

bool CActionController::IsFinishedForward()
{
    return m_nState == kFinishedForward;
}

bool CActionController::IsFinishedBackward()
{
    return m_nState == kFinishedBackward;
}

void CActionController::Advance(float fDelta)
{
    const float fOld = m_fPosition;
    const float fNew = m_fPosition + fDelta;
    m_fPosition = fNew;
    const SGuard guard = Guard();
    // By index over the live list: a listener that replaces or frees the entries ends the walk.
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        // A copy, because a listener may replace the vector and leave a reference dangling.
        const SEntry entry = m_entries[i];
        AdvanceEntry(entry, fOld, fNew, guard);
        if (guard.Broken())
            return;
    }
}

namespace
{
// Where a time stands against an entry, in entry lengths from its start. An entry without duration is an instant:
// before it, on it (its start) or past it.
float Phase(float fTime, float fStart, float fDuration)
{
    // With a start at 1 s and a length of 2 s, time 2 gives 0.5 and time 4 gives 1.5.
    if (fDuration > 0.0f)
        return (fTime - fStart) / fDuration;
    if (fTime < fStart)
        return -1.0f;
    return fTime == fStart ? 0.0f : 2.0f;
}
} // namespace

void CActionController::AdvanceEntry(const SEntry& entry, float fOld, float fNew, const SGuard& guard)
{
    SGFiniteTimeAction* pAction = entry.pAction;
    const float c = Phase(fOld, entry.fStartTime, pAction->getDuration());
    const float e = Phase(fNew, entry.fStartTime, pAction->getDuration());
    const float f = GameUtils::ClampFloat(e, 0.0f, 1.0f);
    // Zero counts as not yet started, so an entry at time 0 starts on the first forward step from
    // 0.
    if (c <= 0.0f && e > 0.0f)
    {
        m_entryStartedEvent.Fire(entry);
        // The listener may have released the action, so it must not be touched once the guard is
        // broken.
        if (guard.Broken())
            return;
        pAction->startWithTarget(pAction->getTarget());
        pAction->update(f);
    }
    else if ((c < 1.0f && e >= 1.0f) || (c > 1.0f && e <= 1.0f))
    {
        m_entryEndedEvent.Fire(entry);
        if (!guard.Broken())
            pAction->update(f);
    }
    else if (c >= 0.0f && e < 0.0f)
    {
        m_entryStartedEvent.Fire(entry);
        if (!guard.Broken())
            pAction->update(f);
    }
    else if (e >= 0.0f && e <= 1.0f)
    {
        pAction->update(f);
    }
}

void CActionController::Update(float fDt)
{
    const SGuard guard = Guard();
    if (m_nState == kPlayingForward)
    {
        Advance(fDt * m_fSpeed);
        if (guard.Broken())
            return;
        if (m_fPosition >= m_fDuration)
        {
            // State and registration are settled before the event, so a listener can start playing
            // again from inside it.
            m_nState = kFinishedForward;
            Unregister();
            m_finishedEvent.Fire(this);
            if (guard.Broken())
                return;
        }
    }
    // Tested afresh, not as an else: a finish listener that calls PlayBackward() gets its first
    // backward step in this same update.
    if (m_nState == kPlayingBackward)
    {
        Advance(-(fDt * m_fSpeed));
        if (guard.Broken())
            return;
        if (m_fPosition <= 0.0f)
        {
            m_nState = kFinishedBackward;
            Unregister();
            m_finishedEvent.Fire(this);
        }
    }
}

void CActionController::Register()
{
    if (CKeloTimeMgr* pTimeMgr = IGameServiceLink::Get().GetTimeMgr())
        pTimeMgr->AddUpdatableObj(this);
}

void CActionController::Unregister()
{
    if (CKeloTimeMgr* pTimeMgr = IGameServiceLink::Get().GetTimeMgr())
        pTimeMgr->RemoveUpdatableObj(this);
}
