#pragma once

#include "KeloFramework/classes/core/CKeloLatentObject.h"

// The outcome of an asynchronous operation: pending until completed as done or failed (with an error code), when the
// listeners attached so far are called once, in the order they were added, inside the completing call.
class CKeloLatentResult : public CKeloLatentObject
{
public:
    // Stores the error when failing (a success keeps the previous error), then calls the listeners.
    virtual void Complete(bool bOk, int nError);

    // Calls the listener at once when the result is already done or failed; otherwise keeps it for the completion.
    void AddListener(const SDelegate& listener);

    // The process-wide result handed out when an operation that takes one request at a time is asked again while
    // busy. Nobody owns or destroys it; callers fail it again (Complete(false, -1)) before handing it out.
    static CKeloLatentResult* GetSharedFailedResult();
    // The shared failed result, failed again (error -1 unless given) for the caller that hands it out.
    static CKeloLatentResult* FailShared(int nError = -1) { return FailAgain(GetSharedFailedResult(), nError); }
    // True when the result is there and completed as done.
    static bool IsDone(const CKeloLatentResult* pResult)
    {
        return pResult != nullptr && pResult->GetState() == CKeloLatentObject::STATE_DONE;
    }

protected:
    void Completion(int nState);
    template <typename Result> static Result* FailAgain(Result* pResult, int nError)
    {
        pResult->Reset();
        (void)pResult->Start();
        pResult->Complete(false, nError);
        return pResult;
    }
};

// Attaches a member function of an object as a listener of the result (called at once when the result is ready).
template <typename Object, typename Method>
inline void AddListener(CKeloLatentResult* pResult, Object* pObject, Method method)
{
    pResult->AddListener(SDelegate(pObject, method));
}
