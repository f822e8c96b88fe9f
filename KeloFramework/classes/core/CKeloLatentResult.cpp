#include "KeloFramework/classes/core/CKeloLatentResult.h"

void CKeloLatentResult::Complete(bool bOk, int nError)
{
    if (!bOk)
        m_nError = nError;
    Completion(bOk ? STATE_DONE : STATE_FAILED);
}

void CKeloLatentResult::AddListener(const SDelegate& listener)
{
    if (IsReady())
        listener(this);
    else
        m_listeners.push_back(listener);
}

CKeloLatentResult* CKeloLatentResult::GetSharedFailedResult()
{
    static CKeloLatentResult s_sharedFailedResult;
    return &s_sharedFailedResult;
}

void CKeloLatentResult::Completion(int nState)
{
    m_nState = nState;
    if (!IsReady())
        return;
    const std::vector<SDelegate> listeners = std::move(m_listeners);
    m_listeners.clear();

    // A listener may destroy this result (its owner's handler deletes the owner); from then on nothing here is
    // touched and the listeners left would only receive a dangling pointer.
    bool bDestroyed = false;
    bool* const pOuterFlag = m_pDestroyedFlag;
    m_pDestroyedFlag = &bDestroyed;
    struct SRestore
    {
        CKeloLatentResult* pThis;
        bool& bDestroyed;
        bool* pOuterFlag;
        ~SRestore()
        {
            if (!bDestroyed)
                pThis->m_pDestroyedFlag = pOuterFlag;
            else if (pOuterFlag)
                *pOuterFlag = true;
        }
    } restore{this, bDestroyed, pOuterFlag};

    for (size_t i = 0; i < listeners.size() && !bDestroyed; ++i)
    {
        // Only the last listener may re-arm the result with Start.
        if (i + 1 == listeners.size())
            m_bNotified = true;
        listeners[i](this);
    }
    if (!bDestroyed)
        m_bNotified = true;
}
