/*
 * Decodes image files on worker threads that share one list of entries under one mutex. An entry
 * moves from queued to decoding to done and leaves the list when its image is handed over. The
 * mutex is released while a file is decoded, so an entry in decoding may be erased only by the
 * thread decoding it; the others wait or mark it dropped. m_startable wakes workers and m_decoded
 * wakes those waiting for results, so a change that frees a place or ends a decoding must notify
 * both.
 */
#include "sg2d/textures/SGImageDecodeQueue.h"

#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/platform/SGImage.h"

#include <algorithm>
#include <memory>
#include <new>

namespace sg2d
{
// Both numbers are raised to at least 1: with no worker a request would never be decoded, and with
// no place a worker could never start a file ahead.
SGImageDecodeQueue::SGImageDecodeQueue(unsigned int nWorkers, unsigned int nHeldAhead)
    : m_nWorkers(std::max(1u, nWorkers)), m_nHeldAhead(std::max(1u, nHeldAhead))
{
}

SGImageDecodeQueue::~SGImageDecodeQueue()
{
    {
        // Set under the mutex, so a worker about to sleep cannot miss it between its test and its
        // wait.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bQuit = true;
    }
    m_startable.notify_all();
    // A worker finishes the decoding it is in before it sees the flag. Joining comes before the
    // images are released, since that worker still writes to its entry.
    for (std::thread& worker : m_workers)
        worker.join();
    for (Entry& entry : m_entries)
        if (entry.pImage)
            entry.pImage->release();
}

// Dropped entries are skipped, so a file dropped while being decoded can be added again as a new
// entry.
SGImageDecodeQueue::Entries::iterator SGImageDecodeQueue::findAhead(const std::string& strPath)
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&strPath](const Entry& entry)
                        { return entry.nTicket == 0 && entry.eState != EState::kDropped && entry.strPath == strPath; });
}

// Queued files and those that failed (done, without an image) hold no pixels and take no place. A
// dropped file still does until its worker finishes.
bool SGImageDecodeQueue::holdsAhead(const Entry& entry)
{
    if (entry.nTicket != 0)
        return false;
    return entry.eState == EState::kDecoding || entry.eState == EState::kDropped ||
           (entry.eState == EState::kDone && entry.pImage != nullptr);
}

// The mutex must be held. With a limit of 2 and two files held ahead, a third file ahead is passed
// over, but a request queued behind it may start.
SGImageDecodeQueue::Entries::iterator SGImageDecodeQueue::nextToStart()
{
    const auto nHeld = static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), holdsAhead));
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [this, nHeld](const Entry& entry)
                        { return entry.eState == EState::kQueued && (entry.nTicket != 0 || nHeld < m_nHeldAhead); });
}

// Threads are created as work arrives: with 3 workers allowed, the first three calls each start
// one and later calls none. The caller holds the mutex, so the new thread waits until the caller
// lets go.
void SGImageDecodeQueue::startWorker()
{
    if (m_workers.size() < m_nWorkers)
        m_workers.emplace_back([this] { run(); });
}

void SGImageDecodeQueue::add(const std::string& strFullPath)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (findAhead(strFullPath) != m_entries.end())
            return;
        m_entries.push_back({strFullPath});
        startWorker();
    }
    m_startable.notify_all();
}

SGImage* SGImageDecodeQueue::take(const std::string& strFullPath)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        const auto it = findAhead(strFullPath);
        if (it == m_entries.end())
            return nullptr;
        if (it->eState == EState::kDecoding)
        {
            // The wait releases the mutex, so the entry may be gone afterwards; the loop looks it
            // up again instead of keeping the iterator.
            m_decoded.wait(lock);
            continue;
        }
        SGImage* pImage = it->pImage;
        if (it->eState == EState::kQueued)
        {
            // Marked before unlocking so that no worker starts the same file. The iterator
            // survives other insertions and removals in a std::list, and a drop meanwhile only
            // marks the entry, leaving the erase to this call.
            it->eState = EState::kDecoding;
            lock.unlock();
            pImage = decode(strFullPath);
            lock.lock();
        }
        m_entries.erase(it);
        // A place among the files held ahead is free again.
        m_startable.notify_all();
        m_decoded.notify_all();
        return pImage;
    }
}

void SGImageDecodeQueue::drop(const std::string& strFullPath)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = findAhead(strFullPath);
        if (it == m_entries.end())
            return;
        // The decoding thread still uses this entry, so it is only marked; that thread erases it
        // when it is done.
        if (it->eState == EState::kDecoding)
        {
            it->eState = EState::kDropped;
            return;
        }
        if (it->pImage)
            it->pImage->release();
        m_entries.erase(it);
    }
    m_startable.notify_all();
    m_decoded.notify_all();
}

uint64_t SGImageDecodeQueue::request(const std::string& strFullPath)
{
    uint64_t nTicket = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Incremented before use, so the first ticket is 1 and 0 stays the mark of files decoded
        // ahead.
        nTicket = ++m_nLastTicket;
        m_entries.push_back({strFullPath, nTicket});
        startWorker();
    }
    m_startable.notify_all();
    return nTicket;
}

bool SGImageDecodeQueue::collect(uint64_t nTicket, SGImage*& pImage)
{
    pImage = nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The test for 0 keeps such a ticket from matching a file decoded ahead.
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [nTicket](const Entry& entry) { return nTicket != 0 && entry.nTicket == nTicket; });
    if (it == m_entries.end())
        return true;
    if (it->eState != EState::kDone)
        return false;
    // The caller now owns the image; erasing the entry does not release it.
    pImage = it->pImage;
    m_entries.erase(it);
    return true;
}

void SGImageDecodeQueue::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Dropped entries count as busy because a thread is still decoding them. Files waiting only
    // for a free place do not, or the wait could last until someone took an image.
    m_decoded.wait(lock,
                   [this]
                   {
                       return nextToStart() == m_entries.end() &&
                              std::none_of(m_entries.begin(), m_entries.end(),
                                           [](const Entry& entry) {
                                               return entry.eState == EState::kDecoding ||
                                                      entry.eState == EState::kDropped;
                                           });
                   });
}

size_t SGImageDecodeQueue::getCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                             [](const Entry& entry) { return entry.eState != EState::kDropped; }));
}

// Touches none of the queue's shared state, so it can run without the mutex.
SGImage* SGImageDecodeQueue::decode(const std::string& strPath)
{
    // Memory running out for one image must neither end the process on a worker nor leave its asker waiting.
    try
    {
        std::vector<unsigned char> data;
        std::string strError;
        if (!SGFileUtils::readFile(strPath.c_str(), data, &strError))
            return nullptr;
        auto pImage = std::make_unique<SGImage>();
        // On failure the unique_ptr destroys the image; on success its release gives the pointer
        // up to the caller without destroying it.
        return pImage->decodeImageData(data.data(), data.size(), strError) ? pImage.release() : nullptr;
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void SGImageDecodeQueue::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        auto it = m_entries.end();
        m_startable.wait(lock,
                         [this, &it]
                         {
                             // The entry is found under the same lock that the wait returns with,
                             // so it is still there when it is marked below.
                             it = nextToStart();
                             return m_bQuit || it != m_entries.end();
                         });
        if (m_bQuit)
            return;
        it->eState = EState::kDecoding;
        lock.unlock();
        // The path is read without the mutex: it is not changed after queueing, and the entry
        // cannot be erased by others while in decoding.
        SGImage* pImage = decode(it->strPath);
        lock.lock();
        // Read again after locking, since a drop may have come during the decoding; then nobody
        // will take the image and it is released here.
        if (it->eState == EState::kDropped)
        {
            if (pImage)
                pImage->release();
            m_entries.erase(it);
        }
        else
        {
            // A failed file is done too, with a null image, so that its asker stops waiting.
            it->eState = EState::kDone;
            it->pImage = pImage;
        }
        m_decoded.notify_all();
        // A file dropped, or one that gave nothing, frees its place among those held ahead.
        m_startable.notify_all();
    }
}
} // namespace sg2d
