#pragma once

#include "KeloFramework/classes/core/IKeloUpdatable.h"
#include "KeloFramework/classes/core/TEvent.h"
#include "sg2d/cocoa/SGRef.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sg2d
{
class SGFiniteTimeAction;
}

// A seekable timeline of engine actions placed at start times: played either way at a speed on the game's time
// manager, or moved by hand. Listeners hear when an entry starts, when one ends and when playing reaches an end;
// they may stop, reload or delete the controller from inside an event.
class CActionController : public IKeloUpdatable
{
public:
    struct SEntry
    {
        sg2d::SGFiniteTimeAction* pAction = nullptr; // already started on its target by the creator
        float fStartTime = 0.0f;
        int nTag = -1;
    };

    enum EState
    {
        kStopped = -1,
        kLoaded = 0,
        kReady = 1,
        kPlayingForward = 2,
        kFinishedForward = 3,
        kPlayingBackward = 4,
        kFinishedBackward = 5
    };

    CActionController();
    ~CActionController() override;
    CActionController(const CActionController&) = delete;
    CActionController& operator=(const CActionController&) = delete;

    void Update(float fDt) override;
    virtual bool SetActions(const std::vector<SEntry>& entries);
    virtual void Stop();
    virtual void Reset(bool bPlay);
    virtual void AdvanceFraction(float fFraction);
    virtual float GetProgress();
    virtual void PlayForward(float fSpeed);
    virtual void PlayBackward(float fSpeed);
    virtual bool IsFinished();
    virtual bool IsFinishedForward();
    virtual bool IsFinishedBackward();
    // Moves the timeline by that many seconds (negative: back), starting, updating and ending the entries crossed.
    void Advance(float fDelta);

    int GetState() const { return m_nState; }
    float GetPosition() const { return m_fPosition; }
    float GetDuration() const { return m_fDuration; }
    float GetSpeed() const { return m_fSpeed; }

    TEvent<const SEntry&> m_entryStartedEvent;
    TEvent<const SEntry&> m_entryEndedEvent;
    TEvent<CActionController*> m_finishedEvent;

private:
    // Changes whenever the entries are replaced or the controller dies, so that a walk over them can tell that a
    // listener did so.
    struct SGuard
    {
        std::shared_ptr<uint64_t> pStamp;
        uint64_t uSeen;
        bool Broken() const { return *pStamp != uSeen; }
    };
    SGuard Guard() const { return SGuard{m_pStamp, *m_pStamp}; }
    void AdvanceEntry(const SEntry& entry, float fOld, float fNew, const SGuard& guard);
    void Register();
    void Unregister();
    void ReleaseActions();

    int m_nState = kStopped;
    std::vector<SEntry> m_entries;
    std::vector<sg2d::SGRef<sg2d::SGFiniteTimeAction>> m_heldActions; // one per entry, while it is set
    float m_fSpeed = 1.0f;
    float m_fPosition = 0.0f;
    float m_fDuration = 0.0f;
    std::shared_ptr<uint64_t> m_pStamp;
};
