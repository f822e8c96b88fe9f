#pragma once

#include <pthread.h>

namespace KeloMobile::ThreadUtils
{
// A POSIX thread running the derived class's run(); the owner starts it and joins it before deleting it.
class Thread
{
public:
    Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    // A thread still running unjoined is cancelled and detached: owners must join first.
    virtual ~Thread();

    // The pthread_create result (0 on success).
    [[nodiscard]] int start();
    // -1 when never started, else the pthread_join result.
    int join();
    unsigned long getId() const { return static_cast<unsigned long>(mThread); }

protected:
    // The thread body; its result is the thread's exit value.
    virtual void* run() = 0;

private:
    static void* entry(void* pSelf);

    pthread_t mThread{};
    int mStarted = 0;
    int mJoined = 0;
};
} // namespace KeloMobile::ThreadUtils
