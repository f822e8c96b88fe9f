#pragma once

#include "BrevCore/brevcore/BrevCore.h"
#include "BrevCore/brevcore/BrevDiag.h"
#include "BrevCore/brevcore/BrevListener.h"

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

// Helpers of the server-access library's tests.
namespace BrevTest
{
struct SResponse
{
    int jobId = 0;
    int curlResult = 0;
    long httpStatus = 0;
    std::string body;
};

// A listener that keeps every response it is given.
class CResponseCollector : public BrevCoreLib::BrevListener
{
public:
    void onResponse(int jobId, int curlResult, long httpStatus, std::stringstream* pReply) override
    {
        responses.push_back({jobId, curlResult, httpStatus, pReply->str()});
    }
    std::vector<SResponse> responses;
};

// Pumps the core until the collector holds that many responses, waiting for the workers in between (never for
// longer than the timeout per wait). False when the work did not finish.
inline bool PumpUntil(const CResponseCollector& collector, size_t count,
                      std::chrono::seconds timeout = std::chrono::seconds(20))
{
    BrevCoreLib::BrevCore* pCore = BrevCoreLib::BrevCore::getSingleton();
    pCore->update();
    while (collector.responses.size() < count)
    {
        if (!pCore->waitForFinished(timeout))
            return false;
        pCore->update();
    }
    return true;
}

// Captures the library's diagnostic lines while it lives (any thread may write them).
class CDiagCapture
{
public:
    CDiagCapture()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        Lines().clear();
        BrevCoreLib::setDiagSink(&CDiagCapture::Sink);
    }
    ~CDiagCapture() { BrevCoreLib::setDiagSink(nullptr); }
    CDiagCapture(const CDiagCapture&) = delete;
    CDiagCapture& operator=(const CDiagCapture&) = delete;

    std::vector<std::string> Snapshot() const
    {
        std::lock_guard<std::mutex> lock(Mutex());
        return Lines();
    }
    bool Contains(const std::string& line) const
    {
        for (const std::string& l : Snapshot())
            if (l == line)
                return true;
        return false;
    }
    // Lines holding the text anywhere.
    size_t Count(const std::string& text) const
    {
        size_t n = 0;
        for (const std::string& l : Snapshot())
            n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Sink(const char* szLine)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        Lines().push_back(szLine);
    }
};
} // namespace BrevTest
