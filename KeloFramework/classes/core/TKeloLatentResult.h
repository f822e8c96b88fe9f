#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"

#include <cassert>

// A latent result that also carries a value of type T, readable once the result is done or failed.
template <typename T> class TKeloLatentResult : public CKeloLatentResult
{
public:
    using CKeloLatentResult::Complete;

    // Precondition: IsReady().
    virtual T* GetResult()
    {
        assert(IsReady());
        return &m_value;
    }
    const T* GetResult() const
    {
        assert(IsReady());
        return &m_value;
    }

    // Precondition: not IsReady(). For answers that learn the value before the outcome is decided.
    virtual void SetResult(const T& value)
    {
        assert(!IsReady());
        m_value = value;
    }

    // Writes the value also when failing, then completes as Complete(bOk, nError).
    virtual void Complete(bool bOk, const T& value, int nError)
    {
        SetResult(value);
        Complete(bOk, nError);
    }

    // The shared failed result of operations that hand out this value type (one per type; see
    // CKeloLatentResult::GetSharedFailedResult).
    static TKeloLatentResult* GetSharedFailedResult()
    {
        static TKeloLatentResult s_sharedFailedResult;
        return &s_sharedFailedResult;
    }
    // That result failed again for the caller (see CKeloLatentResult::FailShared).
    static TKeloLatentResult* FailShared(int nError = -1) { return FailAgain(GetSharedFailedResult(), nError); }

private:
    T m_value{};
};
