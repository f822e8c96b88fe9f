#pragma once

#include <pthread.h>

namespace KeloMobile::ThreadUtils
{
// A POSIX mutex with default attributes; users lock and unlock it directly or through MutexLock.
class Mutex
{
public:
    Mutex() { pthread_mutex_init(&mMutex, nullptr); }
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;
    virtual ~Mutex() { pthread_mutex_destroy(&mMutex); }

    void lock() { pthread_mutex_lock(&mMutex); }
    void unlock() { pthread_mutex_unlock(&mMutex); }
    pthread_mutex_t* get() { return &mMutex; }

private:
    pthread_mutex_t mMutex;
};
} // namespace KeloMobile::ThreadUtils
