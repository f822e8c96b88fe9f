#pragma once

#include <condition_variable>
#include <cstdint>
#include <limits>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sg2d
{
class SGImage;

// The engine's image workers: a few threads that read and decode image files off the main thread, which makes the
// textures. Two kinds of work share them, each taken in the order it was queued:
// - files decoded ahead of the main thread's need (add, take): at most a set number of them are held decoded or
//   being decoded at once, so that a long list does not sit in memory whole; a file asked for before a worker took
//   it is decoded by the asker itself, so asking never waits behind the files queued before it;
// - requests (request, collect), every one decoded, collected by the main thread when it polls.
// A worker that cannot read or decode a file says nothing: the caller reads it again in its own way to report why.
class SGImageDecodeQueue
{
public:
    static constexpr unsigned int kNoLimit = std::numeric_limits<unsigned int>::max();

    // nHeldAhead: the files decoded ahead that may be held decoded or in decoding at once (at least 1).
    explicit SGImageDecodeQueue(unsigned int nWorkers, unsigned int nHeldAhead = kNoLimit);
    ~SGImageDecodeQueue();
    SGImageDecodeQueue(const SGImageDecodeQueue&) = delete;
    SGImageDecodeQueue& operator=(const SGImageDecodeQueue&) = delete;

    // Queues the file (a full path) to be decoded ahead unless it is queued already.
    void add(const std::string& strFullPath);
    // The decoded image of a file queued by add, handed over to the caller (who releases it), waiting for a worker
    // that is decoding it. Null when the file was not queued, or when it could not be read or decoded: nothing is
    // logged, the caller's own load reports why.
    SGImage* take(const std::string& strFullPath);
    // Forgets a file queued by add (a file a worker is decoding is let go when it is done).
    void drop(const std::string& strFullPath);

    // Queues the file (a full path) to be decoded as a request of its own; the ticket collects it.
    uint64_t request(const std::string& strFullPath);
    // False while the request waits or is decoded. Otherwise true, with the decoded image handed over to the
    // caller in pImage (null when the file could not be read or decoded, or the ticket is not queued), and the
    // request forgotten. Never waits.
    bool collect(uint64_t nTicket, SGImage*& pImage);

    // Blocks until no worker decodes and no queued file may be started: every request is decoded, and the files
    // decoded ahead are decoded as far as the number held allows.
    void waitUntilIdle();
    // Files queued (by add or request) and not taken, dropped or collected.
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
        // 0 for a file decoded ahead.
        uint64_t nTicket = 0;
        EState eState = EState::kQueued;
        SGImage* pImage = nullptr;
    };
    using Entries = std::list<Entry>;

    static SGImage* decode(const std::string& strPath);
    Entries::iterator findAhead(const std::string& strPath);
    // The oldest queued entry a worker may start now, or end().
    Entries::iterator nextToStart();
    // Whether the entry holds (or will hold) decoded pixels that count against the files held ahead.
    static bool holdsAhead(const Entry& entry);
    void startWorker();
    void run();

    const unsigned int m_nWorkers;
    const unsigned int m_nHeldAhead;
    std::mutex m_mutex;
    // Workers wait on it for something they may start.
    std::condition_variable m_startable;
    // Askers wait on it for a decoding to end.
    std::condition_variable m_decoded;
    Entries m_entries;
    std::vector<std::thread> m_workers;
    uint64_t m_nLastTicket = 0;
    bool m_bQuit = false;
};
} // namespace sg2d
