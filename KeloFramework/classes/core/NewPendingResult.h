#pragma once

#include <cassert>

// A new heap result of the given latent-result class, already pending; the issuer owns it.
template <typename Result> Result* NewPendingResult()
{
    Result* pResult = new Result();
    [[maybe_unused]] const bool bStarted = pResult->Start();
    assert(bStarted);
    return pResult;
}
