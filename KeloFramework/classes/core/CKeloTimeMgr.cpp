/*
 * Turns frame times into fixed-rate ticks followed by one update pass per frame. Update adds the
 * frame time to an accumulator, TickLoop pays it out in whole periods, and then the updatables are
 * walked. Both kinds of object sit in registries that map a pointer to its slot in an ordered
 * list, so lookup is quick and calls keep registration order. A removal during a frame only marks
 * the entry, and the next walk of that registry drops it. Update does nothing until Start has run.
 */
#include "KeloFramework/classes/core/CKeloTimeMgr.h"

#include <cassert>
#include <cmath>

template <typename T> void CKeloTimeMgr::TRegistry<T>::Add(T* pObj)
{
    auto it = m_slots.find(pObj);
    if (it == m_slots.end())
    {
        m_slots.emplace(pObj, m_entries.size());
        m_entries.push_back({pObj, false});
        return;
    }
    // A marked entry is just unmarked, so the object keeps its old slot and its place in the call
    // order.
    SEntry& entry = m_entries[it->second];
    if (entry.bRemoving)
    {
        entry.bRemoving = false;
        --m_nRemoving;
    }
}

template <typename T> void CKeloTimeMgr::TRegistry<T>::Remove(T* pObj, bool bDefer)
{
    auto it = m_slots.find(pObj);
    if (it == m_slots.end())
        return;
    SEntry& entry = m_entries[it->second];
    if (!bDefer)
    {
        // The entry may still carry a mark from an earlier frame, and Drop leaves the count of
        // marks alone.
        if (entry.bRemoving)
            --m_nRemoving;
        Drop(it->second);
        CompactIfSparse();
    }
    else if (!entry.bRemoving)
    {
        entry.bRemoving = true;
        ++m_nRemoving;
    }
}

template <typename T> void CKeloTimeMgr::TRegistry<T>::Clear()
{
    m_entries.clear();
    m_slots.clear();
    m_nRemoving = 0;
    m_nHoles = 0;
}

template <typename T> template <typename Fn> void CKeloTimeMgr::TRegistry<T>::Walk(Fn fnCall)
{
    // Ends once no mark is left, so a walk without removals scans nothing here.
    for (size_t i = 0; m_nRemoving > 0 && i < m_entries.size(); ++i)
    {
        if (m_entries[i].bRemoving)
        {
            Drop(i);
            --m_nRemoving;
        }
    }
    CompactIfSparse();

    // Indexed, because objects registered by the calls are appended and must be reached by this walk.
    ++m_nWalkDepth;
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        // A copy, because the call may register objects and reallocate the list, which would leave
        // a reference dangling.
        const SEntry entry = m_entries[i];
        if (entry.pObj && !entry.bRemoving)
            fnCall(entry.pObj);
    }
    --m_nWalkDepth;
}

template <typename T> void CKeloTimeMgr::TRegistry<T>::Drop(size_t nSlot)
{
    // The map key is read from the entry, so this must come before the entry is blanked.
    m_slots.erase(m_entries[nSlot].pObj);
    m_entries[nSlot] = {nullptr, false};
    ++m_nHoles;
}

// Of 10 entries, 5 holes are tolerated and 6 trigger the squeeze.
template <typename T> void CKeloTimeMgr::TRegistry<T>::CompactIfSparse()
{
    // Slots must not move under a running walk.
    if (m_nWalkDepth > 0 || m_nHoles * 2 <= m_entries.size())
        return;
    size_t nKept = 0;
    for (const SEntry& entry : m_entries)
    {
        if (!entry.pObj)
            continue;
        m_slots[entry.pObj] = nKept;
        m_entries[nKept++] = entry;
    }
    m_entries.resize(nKept);
    m_nHoles = 0;
}

CKeloTimeMgr::~CKeloTimeMgr()
{
    CKeloTimeMgr::Release();
}

bool CKeloTimeMgr::Init(const SInitInfo& info)
{
    // Drops the registrations of an earlier Init; before the first one it returns early and keeps
    // them.
    Release();
    m_bIsOk = true;
    m_fTime = 0.0f;
    m_fAccumulator = 0.0f;
    m_bIterating = false;
    m_bStarted = false;
    SetTickRate(info.m_nTickRate);
    return m_bIsOk;
}

void CKeloTimeMgr::Release()
{
    if (!m_bIsOk)
        return;
    if (m_bStarted)
        Stop();
    m_tickables.Clear();
    m_updatables.Clear();
    m_bIsOk = false;
}

void CKeloTimeMgr::Start()
{
    // A rate of 0 gives an infinite period, which is refused as well.
    assert(m_bIsOk && !m_bStarted && (m_fTickRate > 0) && std::isfinite(m_fTickRate));
    m_bStarted = true;
    m_fTime = 0.0f;
    m_fAccumulator = 0.0f;
}

void CKeloTimeMgr::Stop()
{
    m_bStarted = false;
}

void CKeloTimeMgr::SetTickRate(int nRate)
{
    m_nTickRate = nRate;
    // A rate of 4 gives 0.25 s.
    m_fTickRate = static_cast<float>(1.0 / nRate);
}

void CKeloTimeMgr::AddTickableObj(IKeloTickable* a_pTickableObj)
{
    assert(a_pTickableObj);
    m_tickables.Add(a_pTickableObj);
}

void CKeloTimeMgr::RemoveTickableObj(IKeloTickable* a_pTickableObj)
{
    m_tickables.Remove(a_pTickableObj, m_bIterating);
}

void CKeloTimeMgr::AddUpdatableObj(IKeloUpdatable* a_pUpdatableObj)
{
    assert(a_pUpdatableObj);
    m_updatables.Add(a_pUpdatableObj);
}

void CKeloTimeMgr::RemoveUpdatableObj(IKeloUpdatable* a_pUpdatableObj)
{
    m_updatables.Remove(a_pUpdatableObj, m_bIterating);
}

void CKeloTimeMgr::Update(float fDt)
{
    if (m_bStarted)
        UpdateBody(fDt);
}

// With a period of 0.25 and an empty accumulator, a frame of 0.6 ticks at start + 0.25 and start +
// 0.5, keeps 0.1 for the next frame and ends at start + 0.6.
void CKeloTimeMgr::UpdateBody(float fDt)
{
    // Covers ticks and updates alike, so a removal from either registry is deferred for the whole
    // frame.
    m_bIterating = true;
    const float fStartTime = m_fTime;
    m_fAccumulator += fDt;
    if (m_fAccumulator >= m_fTickRate)
        TickLoop();
    m_updatables.Walk([fDt](IKeloUpdatable* pObj) { pObj->Update(fDt); });
    // The ticks' own advances are replaced, so that the time is exactly the sum of the frame times.
    m_fTime = fStartTime + fDt;
    m_bIterating = false;
}

void CKeloTimeMgr::TickLoop()
{
    // A period that is not positive (a negative rate set while running) would never drain the accumulator.
    while (m_fTickRate > 0 && m_fAccumulator >= m_fTickRate)
    {
        m_fTime += m_fTickRate;
        m_tickables.Walk([](IKeloTickable* pObj) { pObj->Tick(); });
        m_fAccumulator -= m_fTickRate;
    }
}
