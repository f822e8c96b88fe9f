/*
 * Checks that two threads adding to one plain int under a shared mutex lose no increment, and that
 * join() reports failure for a thread that was never started.
 */
#include "BrevCore/threadutils/Thread.h"

#include "BrevCore/threadutils/Mutex.h"
#include "BrevCore/threadutils/MutexLock.h"

#include <gtest/gtest.h>

namespace
{
class CCounterThread : public KeloMobile::ThreadUtils::Thread
{
public:
    CCounterThread(KeloMobile::ThreadUtils::Mutex& mutex, int& counter) : m_mutex(mutex), m_counter(counter) {}

protected:
    void* run() override
    {
        for (int i = 0; i < 10000; ++i)
        {
            // The lock is taken anew in each round, so the two threads can alternate instead of
            // running one after the other.
            KeloMobile::ThreadUtils::MutexLock lock(m_mutex);
            ++m_counter;
        }
        return nullptr;
    }

private:
    KeloMobile::ThreadUtils::Mutex& m_mutex;
    int& m_counter;
};
} // namespace

TEST(ThreadUtils, ThreadsRunUnderTheMutexAndJoin)
{
    KeloMobile::ThreadUtils::Mutex mutex;
    int counter = 0;
    CCounterThread first(mutex, counter);
    CCounterThread second(mutex, counter);
    ASSERT_EQ(first.start(), 0);
    ASSERT_EQ(second.start(), 0);
    EXPECT_NE(first.getId(), second.getId());
    EXPECT_EQ(first.join(), 0);
    EXPECT_EQ(second.join(), 0);
    // Read only after both joins: 2 threads times 10000 rounds.
    EXPECT_EQ(counter, 20000);
}

TEST(ThreadUtils, JoiningANeverStartedThreadFails)
{
    KeloMobile::ThreadUtils::Mutex mutex;
    int counter = 0;
    CCounterThread idle(mutex, counter);
    EXPECT_EQ(idle.join(), -1);
    EXPECT_EQ(counter, 0);
}
