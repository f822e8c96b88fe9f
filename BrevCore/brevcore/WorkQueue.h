#pragma once

#include "BrevCore/brevcore/SJob.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace BrevCoreLib
{
// Jobs waiting for a worker, first in first out, shared by the main thread and every worker.
class WorkQueue
{
public:
    void push(std::unique_ptr<SJob> pJob);
    // Blocks until a job is queued or the queue aborts; null once aborted, even with jobs left.
    std::unique_ptr<SJob> pop();
    // Null when the queue is empty; never blocks (used to drain the queue at shutdown).
    std::unique_ptr<SJob> tryPop();
    size_t size();
    // Sets or clears the abort flag; setting it wakes every waiting worker.
    void setAbort(bool bAbort);

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    std::deque<std::unique_ptr<SJob>> mJobs;
    bool mAbort = false;
};
} // namespace BrevCoreLib
