#pragma once

#include "BrevCore/threadutils/Mutex.h"

namespace KeloMobile::ThreadUtils
{
// Holds a Mutex locked for one scope.
class MutexLock
{
public:
    explicit MutexLock(Mutex& mutex) : mMutex(mutex) { mMutex.lock(); }
    ~MutexLock() { mMutex.unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex& mMutex;
};
} // namespace KeloMobile::ThreadUtils
