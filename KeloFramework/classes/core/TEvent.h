#pragma once

#include "KeloFramework/classes/core/TEventListener.h"

#include <algorithm>
#include <vector>

// A multicast signal: firing calls every connected listener, in connection order, with one argument.
// Firing works on a snapshot, so handlers may connect, disconnect or destroy listeners (or the event) freely.
template <typename T> class TEvent
{
public:
    TEvent() = default;
    TEvent(const TEvent&) = delete;
    TEvent& operator=(const TEvent&) = delete;

    ~TEvent()
    {
        DetachListeners();
        for (SFiring* pFiring = m_pFiring; pFiring; pFiring = pFiring->pOuter)
            pFiring->bEventDestroyed = true;
    }

    // Leaves every listener disconnected, as the event's destruction does, while the event stays usable: the
    // owner of a class-wide event lets go of everyone still listening when it is released.
    void DetachAll()
    {
        DetachListeners();
        for (SFiring* pFiring = m_pFiring; pFiring; pFiring = pFiring->pOuter)
            std::fill(pFiring->snapshot.begin(), pFiring->snapshot.end(), nullptr);
    }

    void Fire(T arg)
    {
        SFiring firing{m_listeners, false, m_pFiring};
        m_pFiring = &firing;
        for (size_t i = 0; i < firing.snapshot.size(); ++i)
        {
            TEventListener<T>* pListener = firing.snapshot[i];
            if (pListener == nullptr)
                continue;
            try
            {
                pListener->Invoke(arg);
            }
            catch (...)
            {
                if (!firing.bEventDestroyed)
                    m_pFiring = firing.pOuter;
                throw;
            }
            if (firing.bEventDestroyed)
                return;
        }
        m_pFiring = firing.pOuter;
    }

    size_t GetListenerCount() const { return m_listeners.size(); }

private:
    friend class TEventListener<T>;

    struct SFiring
    {
        std::vector<TEventListener<T>*> snapshot;
        bool bEventDestroyed;
        SFiring* pOuter;
    };

    void Append(TEventListener<T>* pListener) { m_listeners.push_back(pListener); }

    void DetachListeners()
    {
        for (TEventListener<T>* pListener : m_listeners)
        {
            pListener->m_pEvent = nullptr;
            pListener->m_handler.Clear();
        }
        m_listeners.clear();
    }

    void Remove(TEventListener<T>* pListener)
    {
        m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), pListener), m_listeners.end());
        for (SFiring* pFiring = m_pFiring; pFiring; pFiring = pFiring->pOuter)
            std::replace(pFiring->snapshot.begin(), pFiring->snapshot.end(), pListener,
                         static_cast<TEventListener<T>*>(nullptr));
    }

    std::vector<TEventListener<T>*> m_listeners;
    SFiring* m_pFiring = nullptr;
};

template <typename T> TEventListener<T>::~TEventListener()
{
    if (m_pDestroyedFlag)
        *m_pDestroyedFlag = true;
    Disconnect();
}

template <typename T> void TEventListener<T>::Connect(TEvent<T>& event, TDelegate<T> handler)
{
    Disconnect();
    m_pEvent = &event;
    m_handler = std::move(handler);
    m_bOnce = false;
    event.Append(this);
}

template <typename T> void TEventListener<T>::ConnectOnce(TEvent<T>& event, TDelegate<T> handler)
{
    Connect(event, std::move(handler));
    m_bOnce = true;
}

template <typename T> void TEventListener<T>::Disconnect()
{
    if (m_pEvent == nullptr)
        return;
    m_pEvent->Remove(this);
    m_pEvent = nullptr;
    m_handler.Clear();
}

template <typename T> void TEventListener<T>::Invoke(T arg)
{
    // A one-shot listener leaves when its running handler returns: a firing started by that handler skips it, so
    // that it is called at most once.
    if (m_bInOnceCall)
        return;
    const bool bOnce = m_bOnce;
    bool bDestroyed = false;
    struct SRestore
    {
        TEventListener* pThis;
        bool& bDestroyed;
        bool* pOuterFlag;
        ~SRestore()
        {
            if (bDestroyed)
            {
                if (pOuterFlag)
                    *pOuterFlag = true;
                return;
            }
            pThis->m_pDestroyedFlag = pOuterFlag;
            pThis->m_bInOnceCall = false;
        }
    } restore{this, bDestroyed, m_pDestroyedFlag};
    m_pDestroyedFlag = &bDestroyed;
    m_bInOnceCall = bOnce;

    // A copy: the handler may disconnect or reconnect this listener, replacing the stored one while it runs.
    const TDelegate<T> handler = m_handler;
    handler(arg);
    if (!bDestroyed && bOnce && m_pEvent)
        Disconnect();
}
