/*
 * Arms, clears and tears down the state that CKeloLatentResult completes.
 */
#include "KeloFramework/classes/core/CKeloLatentObject.h"

#include <algorithm>

CKeloLatentObject::~CKeloLatentObject()
{
    // The flag is a local of a running CKeloLatentResult::Completion, which reads it after a
    // listener returns and then leaves the object alone.
    if (m_pDestroyedFlag)
        *m_pDestroyedFlag = true;
}

bool CKeloLatentObject::Start()
{
    if (m_nState != STATE_IDLE && !m_bNotified)
        return false;
    Reset();
    m_nState = STATE_PENDING;
    m_bNotified = false;
    m_nError = 0;
    return true;
}

void CKeloLatentObject::Reset()
{
    m_nState = STATE_IDLE;
    m_listeners.clear();
}

void CKeloLatentObject::RemoveListenersOf(const void* pObject)
{
    std::erase_if(m_listeners, [pObject](const SDelegate& listener) { return listener.GetObject() == pObject; });
}
