#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"

// Counts the firings of a server signal while it lives.
template <typename T> class CSignalCount
{
public:
    explicit CSignalCount(TEvent<T>& event) { m_listener.Connect(event, this, &CSignalCount::OnFire); }
    int nFired = 0;
    T last{};

private:
    void OnFire(T value)
    {
        ++nFired;
        last = value;
    }
    TEventListener<T> m_listener;
};
