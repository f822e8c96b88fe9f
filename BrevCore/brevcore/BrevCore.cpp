/*
 * Moves HTTP jobs in a circle between the main thread and a pool of curl workers. addJob fills an
 * SJob and pushes it on mWorkQueue; finished jobs come back through mDoneList, from which update
 * either delivers them or parks them on mRetryList, and stepRetryList sends parked ones round
 * again. One unique_ptr holds a job at a time, so code that has pushed a job on must not touch it
 * afterwards. The retry list and default headers have no lock here and belong to the main thread.
 */
#include "BrevCore/brevcore/BrevCore.h"

#include "BrevCore/brevcore/BrevDiag.h"
#include "BrevCore/brevcore/BrevListener.h"
#include "BrevCore/curlworker/CurlWorker.h"

#include <curl/curl.h>

#include <cassert>
#include <filesystem>

namespace BrevCoreLib
{
BrevCore* BrevCore::mBrevCore = nullptr;

namespace
{
// A path with a slash is returned unchecked. A bare name is looked up in the working folder:
// "ca.pem" without such a file gives the system bundle, while "./ca.pem" is kept as it is.
std::string resolveCaFile(const std::string& path)
{
    if (path.empty())
        return BrevCore::kSystemCaFile;
    // The error_code overload does not throw; a failed lookup counts as a missing file.
    std::error_code ec;
    if (path.find('/') == std::string::npos && !std::filesystem::is_regular_file(path, ec))
    {
        diag("BrevCore: CA bundle %s not found here, using %s\n", path.c_str(), BrevCore::kSystemCaFile);
        return BrevCore::kSystemCaFile;
    }
    return path;
}
} // namespace

void BrevCore::init(bool globalInit, unsigned workerCount, const std::string& caPath)
{
    SSettings settings;
    settings.caFile = caPath;
    init(globalInit, workerCount, settings);
}

void BrevCore::init(bool globalInit, unsigned workerCount, const SSettings& settings)
{
    assert(!mBrevCore && "BrevCore instance already initialized!");
    mBrevCore = new BrevCore(globalInit, workerCount, settings);
}

void BrevCore::destroy()
{
    assert(mBrevCore && "BrevCore already destroyed!");
    delete mBrevCore;
    mBrevCore = nullptr;
}

bool BrevCore::isRetryable(int curlResult)
{
    // Success would fall into the default and count as retryable, so update tests for a non-zero
    // result first.
    switch (curlResult)
    {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return false;
    default:
        return true;
    }
}

std::string BrevCore::describeFailure(int curlResult, long httpStatus)
{
    switch (curlResult)
    {
    case CURLE_OK:
        // A completed exchange fails only by its status: 404 gives "HTTP status 404", 302 gives an
        // empty text.
        return httpStatus >= 400 ? "HTTP status " + std::to_string(httpStatus) : "";
    case CURLE_COULDNT_CONNECT:
        return "connection refused";
    case CURLE_COULDNT_RESOLVE_HOST:
        return "server name not found";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return "certificate refused";
    case CURLE_OPERATION_TIMEDOUT:
        return "no answer in time";
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return "connection dropped";
    case CURLE_FILESIZE_EXCEEDED:
        return "reply too large";
    default:
        return curl_easy_strerror(static_cast<CURLcode>(curlResult));
    }
}

BrevCore* BrevCore::getSingleton()
{
    assert(mBrevCore);
    return mBrevCore;
}

BrevCore::BrevCore(bool globalInit, unsigned workerCount, const SSettings& settings) : mSettings(settings)
{
    diag("brevcore 0.0.3\n");
    // Resolved before the workers are made, because they are handed mSettings.
    mSettings.caFile = resolveCaFile(settings.caFile);
    // Remembered so that shutdown calls the matching curl_global_cleanup; the global start must
    // come before any worker uses libcurl.
    mGlobalInit = globalInit;
    if (mGlobalInit)
        curl_global_init(CURL_GLOBAL_ALL);
    for (unsigned i = 0; i < workerCount; ++i)
    {
        auto pWorker = std::make_unique<CurlWorker>(&mWorkQueue, mSettings);
        if (pWorker->start() != 0)
        {
            // The pool just gets smaller; if no worker starts, jobs are still accepted but stay
            // queued.
            diag("BrevCore: worker thread %u did not start\n", i);
            continue;
        }
        mWorkers.push_back(std::move(pWorker));
    }
}

BrevCore::~BrevCore()
{
    // Must finish before the members are destroyed: the queues are declared after mWorkers and
    // would go first, under threads still using them.
    shutdown();
}

int BrevCore::addJob(BrevListener* pListener, const SRequestInfo& request, const std::string& body)
{
    auto pJob = std::make_unique<SJob>();
    // Copies only the request part of the job. Headers are fixed here too, so a later
    // setDefaultHeaders does not change a job already queued.
    static_cast<SRequestInfo&>(*pJob) = request;
    if (pJob->headers.empty())
        pJob->headers = mDefaultHeaders;
    pJob->replyStream = std::make_unique<std::stringstream>();
    pJob->owner = &mDoneList;
    pJob->jobId = ++mJobCounter;
    pJob->listener = pListener;
    pJob->body = body;
    // Read before the push, which empties pJob and lets a worker take the job at once.
    int jobId = pJob->jobId;
    mWorkQueue.push(std::move(pJob));
    return jobId;
}

void BrevCore::update()
{
    // Takes the whole batch out first, so jobs finishing while listeners run wait for the next
    // update.
    std::vector<std::unique_ptr<SJob>> finished = mDoneList.takeAll();
    for (std::unique_ptr<SJob>& pJob : finished)
    {
        // Only transfer errors are retried; an HTTP 500 has curlResult 0 and goes straight to the
        // listener.
        if (pJob->curlResult != 0 && pJob->retries != 0 && isRetryable(pJob->curlResult))
        {
            --pJob->retries;
            diag("Adding to retry list: %s retries left:%d\n", pJob->url.c_str(), pJob->retries);
            mRetryList.push_back(std::move(pJob));
            continue;
        }
        if (pJob->listener)
            pJob->listener->onResponse(pJob->jobId, pJob->curlResult, pJob->httpStatus, pJob->replyStream.get());
    }
    // Also counts jobs parked just above: with a retryDelay of 3 this update is tick 1, and the
    // job is queued again two updates later.
    stepRetryList();
}

void BrevCore::stepRetryList()
{
    for (auto it = mRetryList.begin(); it != mRetryList.end();)
    {
        SJob& job = **it;
        if (++job.retryTicks < job.retryDelay)
        {
            ++it;
            continue;
        }
        // Each retry waits its full pause, and the listener sees only the last attempt.
        job.retryTicks = 0;
        // A fresh stream keeps part of a failed reply from being mixed into the next one.
        job.replyStream = std::make_unique<std::stringstream>();
        job.curlResult = -1;
        job.httpStatus = 0;
        // The job reference must not be used after this line; the list node keeps only an empty
        // pointer, which the erase removes.
        mWorkQueue.push(std::move(*it));
        it = mRetryList.erase(it);
    }
}

void BrevCore::setDefaultHeaders(const std::vector<std::string>& headers)
{
    mDefaultHeaders = headers;
}

void BrevCore::shutdown()
{
    // All workers are told to stop and woken before the first join, so they wind down together
    // rather than one after another.
    mWorkQueue.setAbort(true);
    mDoneList.setShutdown();
    for (std::unique_ptr<CurlWorker>& pWorker : mWorkers)
        pWorker->wakeUp();
    for (std::unique_ptr<CurlWorker>& pWorker : mWorkers)
    {
        diag("deleting thread %lu\n", pWorker->getId());
        pWorker->join();
        pWorker.reset();
    }
    mWorkers.clear();
    // Cleared only once every worker is joined, so none can take up the jobs drained below.
    mWorkQueue.setAbort(false);
    while (std::unique_ptr<SJob> pJob = mWorkQueue.tryPop())
        diag("deleting queued work %d\n", pJob->jobId);
    mDoneList.takeAll();
    mRetryList.clear();
    if (mGlobalInit)
        curl_global_cleanup();
}
} // namespace BrevCoreLib
