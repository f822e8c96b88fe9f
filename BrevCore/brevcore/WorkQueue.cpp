#include "BrevCore/brevcore/WorkQueue.h"

namespace BrevCoreLib
{
void WorkQueue::push(std::unique_ptr<SJob> pJob)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mJobs.push_back(std::move(pJob));
    }
    mCondition.notify_one();
}

std::unique_ptr<SJob> WorkQueue::pop()
{
    std::unique_lock<std::mutex> lock(mMutex);
    mCondition.wait(lock, [this] { return mAbort || !mJobs.empty(); });
    if (mAbort)
        return nullptr;
    std::unique_ptr<SJob> pJob = std::move(mJobs.front());
    mJobs.pop_front();
    return pJob;
}

std::unique_ptr<SJob> WorkQueue::tryPop()
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mJobs.empty())
        return nullptr;
    std::unique_ptr<SJob> pJob = std::move(mJobs.front());
    mJobs.pop_front();
    return pJob;
}

size_t WorkQueue::size()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mJobs.size();
}

void WorkQueue::setAbort(bool bAbort)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mAbort = bAbort;
    }
    if (bAbort)
        mCondition.notify_all();
}
} // namespace BrevCoreLib
