#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/IKeloUpdatable.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

// Drives the clock-based logic: ticks the registered tickables at a fixed rate and updates the registered updatables
// once per frame, keeping its own running time. Objects are called in the order they were registered; they may
// register and unregister (themselves or others) while being called. The manager does not own them: an object must
// unregister before it is destroyed.
class CKeloTimeMgr
{
public:
    struct SInitInfo
    {
        int m_nTickRate = 1; // ticks per second
    };

    CKeloTimeMgr() = default;
    virtual ~CKeloTimeMgr();
    CKeloTimeMgr(const CKeloTimeMgr&) = delete;
    CKeloTimeMgr& operator=(const CKeloTimeMgr&) = delete;

    virtual bool Init(const SInitInfo& info);
    virtual void Release();
    // Restarts the time at 0. Requires an initialised, stopped manager with a positive tick rate.
    virtual void Start();
    // Update is ignored until the next Start; time, accumulator and registrations are kept.
    virtual void Stop();

    virtual int GetTickRate() const { return m_nTickRate; }
    // May be called while running; the frame time not yet ticked is kept.
    virtual void SetTickRate(int nRate);
    // Seconds since Start: the sum of the frame times, or during a tick the time of that tick.
    virtual float GetTime() const { return m_fTime; }

    // Registering an object twice keeps its place. Adding it again after removing it during the same walk cancels
    // the removal. A removal during a walk takes effect at once for the walk (the object is not called again) and
    // leaves the object registered until the next walk of its kind starts.
    virtual void AddTickableObj(IKeloTickable* a_pTickableObj);
    virtual void RemoveTickableObj(IKeloTickable* a_pTickableObj);
    virtual void AddUpdatableObj(IKeloUpdatable* a_pUpdatableObj);
    virtual void RemoveUpdatableObj(IKeloUpdatable* a_pUpdatableObj);

    // Once per frame, with the frame time in seconds.
    virtual void Update(float fDt);

    bool IsOk() const { return m_bIsOk; }
    bool IsStarted() const { return m_bStarted; }
    bool HasTickableObj(IKeloTickable* pObj) const { return m_tickables.Contains(pObj); }
    bool HasUpdatableObj(IKeloUpdatable* pObj) const { return m_updatables.Contains(pObj); }

protected:
    virtual void UpdateBody(float fDt);
    // Runs one tick per whole tick period in the accumulator.
    virtual void TickLoop();

private:
    // Objects in registration order, with constant-time membership. An entry removed during a walk is only marked;
    // marked entries are dropped when the next walk starts. Dropped entries leave holes that are squeezed out
    // (outside walks) once they make up half of the list.
    template <typename T> class TRegistry
    {
    public:
        void Add(T* pObj);
        void Remove(T* pObj, bool bDefer);
        bool Contains(T* pObj) const { return m_slots.count(pObj) != 0; }
        void Clear();
        // Calls fnCall on every object not marked for removal, objects registered during the walk included.
        template <typename Fn> void Walk(Fn fnCall);

    private:
        struct SEntry
        {
            T* pObj;
            bool bRemoving;
        };
        void Drop(size_t nSlot);
        void CompactIfSparse();

        std::vector<SEntry> m_entries;
        std::unordered_map<T*, size_t> m_slots;
        size_t m_nRemoving = 0;
        size_t m_nHoles = 0;
        int m_nWalkDepth = 0;
    };

    bool m_bIsOk = false;
    bool m_bStarted = false;
    float m_fTime = 0.0f;
    float m_fAccumulator = 0.0f;
    bool m_bIterating = false;
    int m_nTickRate = 0;
    float m_fTickRate = 0.0f; // the tick period in seconds
    TRegistry<IKeloTickable> m_tickables;
    TRegistry<IKeloUpdatable> m_updatables;
};
