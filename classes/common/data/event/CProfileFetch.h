#pragma once

#include "classes/common/data/CAnswerWaits.h"

#include <functional>
#include <string>
#include <vector>

class CSharedProfileData;

// Fetches the shared profiles of a list of main-data ids into "TRANSIENT", in order, in batches no larger than
// the back end's batch size. An empty list still begins and commits one batch.
class CProfileFetch
{
public:
    // The record to fill for the id at the index; the caller keeps it until the fetch ends.
    using Target = std::function<CSharedProfileData*(size_t uIndex)>;
    // Called once: true when every batch was answered done.
    using Finish = std::function<void(bool bOk)>;

    void Start(std::vector<std::string> ids, Target fnTarget, Finish fnFinish);
    // Stops listening; the finish is never called.
    void Cancel();
    bool IsRunning() const { return m_waits.IsWaiting(); }
    // Profiles requested so far.
    size_t GetRequested() const { return m_uNext; }

private:
    void FetchNext();
    void OnBatch(CKeloLatentResult* pResult);
    void End(bool bOk);

    std::vector<std::string> m_ids;
    size_t m_uNext = 0;
    Target m_fnTarget;
    Finish m_fnFinish;
    CAnswerWaits m_waits;
};
