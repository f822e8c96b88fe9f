#pragma once

#include "BrevCore/brevcore/SJob.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace BrevCoreLib
{
// The hand-over of finished jobs from the workers to the main thread, in the order they finished.
class DoneList
{
public:
    void append(std::unique_ptr<SJob> pJob)
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mJobs.push_back(std::move(pJob));
        }
        mCondition.notify_all();
    }
    // Moves every finished job out; the lock is held only for the move.
    std::vector<std::unique_ptr<SJob>> takeAll()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return std::exchange(mJobs, {});
    }
    // Blocks until a finished job waits here or the timeout passes; true when one waits.
    bool waitForJob(std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        return mCondition.wait_for(lock, timeout, [this] { return !mJobs.empty(); });
    }
    // From shutdown on, running transfers are cut short and workers end after handing over their job.
    void setShutdown() { mShutdown.store(true); }
    bool isShutdown() const { return mShutdown.load(); }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    std::vector<std::unique_ptr<SJob>> mJobs;
    std::atomic<bool> mShutdown{false};
};
} // namespace BrevCoreLib
