#pragma once

#include "BrevCore/brevcore/BrevCore.h"
#include "BrevCore/threadutils/Thread.h"

namespace BrevCoreLib
{
struct SJob;
class WorkQueue;

// One worker thread of the core: takes jobs from the queue and performs them with its own libcurl handle, which
// it keeps for its whole life so that open connections are reused between jobs.
class CurlWorker : public KeloMobile::ThreadUtils::Thread
{
public:
    CurlWorker(WorkQueue* pQueue, const BrevCore::SSettings& settings);
    ~CurlWorker() override;

    // Wakes the worker from waiting on a transfer, so that it sees the shutdown at once; any thread.
    void wakeUp();

protected:
    void* run() override;

private:
    void perform(SJob& job);
    static size_t writeCallback(char* pData, size_t size, size_t count, void* pJob);

    WorkQueue* mQueue;
    BrevCore::SSettings mSettings;
    // libcurl's easy and multi handles (kept opaque so that no libcurl type shows here).
    void* mCurl = nullptr;
    void* mMulti = nullptr;
};
} // namespace BrevCoreLib
