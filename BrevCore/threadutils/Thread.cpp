/*
 * Starts a POSIX thread whose static entry() receives the object and calls its virtual run(), so
 * the object must outlive the thread.
 */
#include "BrevCore/threadutils/Thread.h"

namespace KeloMobile::ThreadUtils
{
Thread::~Thread()
{
    if (mStarted && !mJoined)
    {
        pthread_cancel(mThread);
        pthread_detach(mThread);
    }
}

int Thread::start()
{
    int result = pthread_create(&mThread, nullptr, &Thread::entry, this);
    if (result == 0)
        mStarted = 1;
    return result;
}

int Thread::join()
{
    if (!mStarted)
        return -1;
    int result = pthread_join(mThread, nullptr);
    // After a successful join the destructor leaves the handle alone.
    if (result == 0)
        mJoined = 1;
    return result;
}

void* Thread::entry(void* pSelf)
{
    return static_cast<Thread*>(pSelf)->run();
}
} // namespace KeloMobile::ThreadUtils
