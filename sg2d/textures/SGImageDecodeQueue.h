#pragma once

#include <condition_variable>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sg2d
{
class SGImage;

// Decodes image files on worker threads ahead of the main thread's need, so that the main thread, making their
// textures in its own order, finds them decoded. A file asked for before a worker took it is decoded by the asker
// itself: asking never waits behind the files queued before it.
class SGImageDecodeQueue
{
public:
    explicit SGImageDecodeQueue(unsigned int nWorkers);
    ~SGImageDecodeQueue();
    SGImageDecodeQueue(const SGImageDecodeQueue&) = delete;
    SGImageDecodeQueue& operator=(const SGImageDecodeQueue&) = delete;

    // Queues the file (a full path) unless it is queued already.
    void add(const std::string& strFullPath);
    // The decoded image of a queued file, handed over to the caller (who releases it), waiting for a worker that is
    // decoding it. Null when the file was not queued, or when it could not be read or decoded: nothing is logged,
    // the caller's own load reports why.
    SGImage* take(const std::string& strFullPath);
    // Forgets the file (a file a worker is decoding is let go when it is done).
    void drop(const std::string& strFullPath);
    // Blocks until no file is waiting for a worker or being decoded by one.
    void waitUntilIdle();
    // Files queued and not taken or dropped.
    size_t getCount();

private:
    enum class EState
    {
        kQueued,
        kDecoding,
        kDone,
        kDropped
    };
    struct Entry
    {
        std::string strPath;
        EState eState = EState::kQueued;
        SGImage* pImage = nullptr;
    };
    using Entries = std::list<Entry>;

    static SGImage* decode(const std::string& strPath);
    Entries::iterator find(const std::string& strPath);
    void run();

    const unsigned int m_nWorkers;
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_decoded;
    Entries m_entries;
    std::vector<std::thread> m_workers;
    bool m_bQuit = false;
};
} // namespace sg2d
