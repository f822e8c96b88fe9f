#pragma once

#include "KeloFramework/classes/core/TDelegate.h"

template <typename T> class TEvent;

// One connection to a TEvent, usually a member of the listening object; destroying it disconnects it.
template <typename T> class TEventListener
{
public:
    TEventListener() = default;
    TEventListener(const TEventListener&) = delete;
    TEventListener& operator=(const TEventListener&) = delete;
    ~TEventListener();

    template <typename Object, typename Method> void Connect(TEvent<T>& event, Object* pObject, Method method)
    {
        Connect(event, TDelegate<T>(pObject, method));
    }
    template <typename Object, typename Method> void ConnectOnce(TEvent<T>& event, Object* pObject, Method method)
    {
        ConnectOnce(event, TDelegate<T>(pObject, method));
    }
    void Connect(TEvent<T>& event, TDelegate<T> handler);
    void ConnectOnce(TEvent<T>& event, TDelegate<T> handler);
    void Disconnect();

    // Called by the event for each listener of a firing.
    void Invoke(T arg);

    bool IsConnected() const { return m_pEvent != nullptr; }
    TEvent<T>* GetEvent() const { return m_pEvent; }
    bool IsOnce() const { return m_bOnce; }

private:
    friend class TEvent<T>;

    TEvent<T>* m_pEvent = nullptr;
    TDelegate<T> m_handler;
    bool m_bOnce = false;
    // Set while Invoke runs, so that a handler that destroys this listener is noticed.
    bool* m_pDestroyedFlag = nullptr;
    // True while the handler of a one-shot call runs.
    bool m_bInOnceCall = false;
};

#include "KeloFramework/classes/core/TEvent.h"
