#include "sg2d/textures/SGImageDecodeQueue.h"

#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/platform/SGImage.h"

#include <algorithm>
#include <memory>
#include <new>

namespace sg2d
{
SGImageDecodeQueue::SGImageDecodeQueue(unsigned int nWorkers) : m_nWorkers(std::max(1u, nWorkers))
{
}

SGImageDecodeQueue::~SGImageDecodeQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bQuit = true;
    }
    m_queued.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
    for (Entry& entry : m_entries)
        if (entry.pImage)
            entry.pImage->release();
}

SGImageDecodeQueue::Entries::iterator SGImageDecodeQueue::find(const std::string& strPath)
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&strPath](const Entry& entry)
                        { return entry.eState != EState::kDropped && entry.strPath == strPath; });
}

void SGImageDecodeQueue::add(const std::string& strFullPath)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (find(strFullPath) != m_entries.end())
            return;
        m_entries.push_back({strFullPath});
        if (m_workers.size() < m_nWorkers)
            m_workers.emplace_back([this] { run(); });
    }
    m_queued.notify_one();
}

SGImage* SGImageDecodeQueue::take(const std::string& strFullPath)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        const auto it = find(strFullPath);
        if (it == m_entries.end())
            return nullptr;
        if (it->eState == EState::kDecoding)
        {
            m_decoded.wait(lock);
            continue;
        }
        SGImage* pImage = it->pImage;
        if (it->eState == EState::kQueued)
        {
            it->eState = EState::kDecoding;
            lock.unlock();
            pImage = decode(strFullPath);
            lock.lock();
        }
        m_entries.erase(it);
        m_decoded.notify_all();
        return pImage;
    }
}

void SGImageDecodeQueue::drop(const std::string& strFullPath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = find(strFullPath);
    if (it == m_entries.end())
        return;
    if (it->eState == EState::kDecoding)
    {
        it->eState = EState::kDropped;
        return;
    }
    if (it->pImage)
        it->pImage->release();
    m_entries.erase(it);
}

void SGImageDecodeQueue::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_decoded.wait(lock,
                   [this]
                   {
                       return std::all_of(m_entries.begin(), m_entries.end(),
                                          [](const Entry& entry) { return entry.eState == EState::kDone; });
                   });
}

size_t SGImageDecodeQueue::getCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                             [](const Entry& entry) { return entry.eState != EState::kDropped; }));
}

SGImage* SGImageDecodeQueue::decode(const std::string& strPath)
{
    // Memory running out for one image must neither end the process on a worker nor leave its asker waiting.
    try
    {
        std::vector<unsigned char> data;
        if (!SGFileUtils::readFile(strPath.c_str(), data))
            return nullptr;
        auto pImage = std::make_unique<SGImage>();
        std::string strError;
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
        m_queued.wait(lock,
                      [this, &it]
                      {
                          it = std::find_if(m_entries.begin(), m_entries.end(),
                                            [](const Entry& entry) { return entry.eState == EState::kQueued; });
                          return m_bQuit || it != m_entries.end();
                      });
        if (m_bQuit)
            return;
        it->eState = EState::kDecoding;
        lock.unlock();
        SGImage* pImage = decode(it->strPath);
        lock.lock();
        if (it->eState == EState::kDropped)
        {
            if (pImage)
                pImage->release();
            m_entries.erase(it);
        }
        else
        {
            it->eState = EState::kDone;
            it->pImage = pImage;
        }
        m_decoded.notify_all();
    }
}
} // namespace sg2d
