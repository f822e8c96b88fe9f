#pragma once

#include "KeloFramework/classes/core/SDelegate.h"

#include <vector>

// The state machine of an asynchronous outcome: idle, pending, done or failed, with the listeners to call once it
// completes. CKeloLatentResult adds the completion itself.
class CKeloLatentObject
{
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_PENDING = 1;
    static constexpr int STATE_DONE = 2;
    static constexpr int STATE_FAILED = 3;

    CKeloLatentObject() = default;
    virtual ~CKeloLatentObject();
    CKeloLatentObject(const CKeloLatentObject&) = delete;
    CKeloLatentObject& operator=(const CKeloLatentObject&) = delete;

    // Arms the result for a new request. Refused while a request is pending, and during a completion until its last
    // listener is being called.
    [[nodiscard]] virtual bool Start();
    // Idle, with no listeners; error, notified flag, tag and value are kept.
    virtual void Reset();

    bool IsReady() const { return m_nState == STATE_DONE || m_nState == STATE_FAILED; }
    int GetState() const { return m_nState; }
    int GetError() const { return m_nError; }
    bool IsNotified() const { return m_bNotified; }
    size_t GetListenerCount() const { return m_listeners.size(); }
    // Drops the listeners of the object, for an owner that goes away before the result completes.
    void RemoveListenersOf(const void* pObject);

    // A free word for the requester; the framework never reads it.
    int GetTag() const { return m_nTag; }
    void SetTag(int nTag) { m_nTag = nTag; }

protected:
    std::vector<SDelegate> m_listeners;
    int m_nState = STATE_IDLE;
    int m_nError = 0;
    bool m_bNotified = false;
    int m_nTag = 0;
    // Set while listeners run, so that a listener that destroys this result is noticed.
    bool* m_pDestroyedFlag = nullptr;
};
