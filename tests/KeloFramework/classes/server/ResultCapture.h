#pragma once

#include "KeloFramework/classes/core/TKeloLatentResult.h"

// Records what a latent result delivered to its listener (results may be destroyed right after).
class CResultCapture
{
public:
    int nCalls = 0;
    int nState = CKeloLatentObject::STATE_IDLE;
    int nError = 0;

    void Listen(CKeloLatentResult* pResult) { AddListener(pResult, this, &CResultCapture::OnComplete); }
    bool Done() const { return nCalls == 1 && nState == CKeloLatentObject::STATE_DONE; }
    bool Failed(int nExpectedError) const
    {
        return nCalls == 1 && nState == CKeloLatentObject::STATE_FAILED && nError == nExpectedError;
    }

protected:
    virtual void OnComplete(CKeloLatentResult* pResult)
    {
        ++nCalls;
        nState = pResult->GetState();
        nError = pResult->GetError();
    }
};

// The same, with the value of a typed result.
template <typename T> class TValueCapture : public CResultCapture
{
public:
    T value{};

    void Listen(TKeloLatentResult<T>* pResult) { CResultCapture::Listen(pResult); }

protected:
    void OnComplete(CKeloLatentResult* pResult) override
    {
        CResultCapture::OnComplete(pResult);
        value = *static_cast<TKeloLatentResult<T>*>(pResult)->GetResult();
    }
};
