#include "BrevCore/curlworker/CurlWorker.h"

#include "BrevCore/brevcore/BrevDiag.h"
#include "BrevCore/brevcore/SJob.h"
#include "BrevCore/brevcore/WorkQueue.h"
#include "BrevCore/curlworker/GzipDeflate.h"

#include <curl/curl.h>

namespace BrevCoreLib
{
namespace
{
const char* const kUserAgent = "brevcore 0.0.3";
const size_t kGzipMinimum = 2048;
const int kPollMilliseconds = 1000;

// Runs the transfer through the worker's multi handle, so that a shutdown can wake it while it waits for data.
CURLcode performInterruptibly(CURLM* pMulti, CURL* pCurl, const DoneList& done)
{
    if (curl_multi_add_handle(pMulti, pCurl) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode result = CURLE_RECV_ERROR;
    bool finished = false;
    while (!finished)
    {
        int running = 0;
        if (curl_multi_perform(pMulti, &running) != CURLM_OK)
            break;
        if (running == 0)
        {
            int left = 0;
            while (CURLMsg* pMessage = curl_multi_info_read(pMulti, &left))
                if (pMessage->msg == CURLMSG_DONE)
                    result = pMessage->data.result;
            finished = true;
        }
        else if (done.isShutdown() || curl_multi_poll(pMulti, nullptr, 0, kPollMilliseconds, nullptr) != CURLM_OK)
        {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
    }
    curl_multi_remove_handle(pMulti, pCurl);
    return result;
}
} // namespace

CurlWorker::CurlWorker(WorkQueue* pQueue, const BrevCore::SSettings& settings)
    : mQueue(pQueue), mSettings(settings), mCurl(curl_easy_init()), mMulti(curl_multi_init())
{
}

CurlWorker::~CurlWorker()
{
    if (mCurl)
        curl_easy_cleanup(static_cast<CURL*>(mCurl));
    if (mMulti)
        curl_multi_cleanup(static_cast<CURLM*>(mMulti));
}

void CurlWorker::wakeUp()
{
    if (mMulti)
        curl_multi_wakeup(static_cast<CURLM*>(mMulti));
}

void* CurlWorker::run()
{
    while (std::unique_ptr<SJob> pJob = mQueue->pop())
    {
        perform(*pJob);
        DoneList* pDone = pJob->owner;
        if (pDone->isShutdown())
        {
            diag("shared aborting work: %s\n", pJob->url.c_str());
            pDone->append(std::move(pJob));
            return nullptr;
        }
        diag("CurlWorker finished work: %s\n", pJob->url.c_str());
        pDone->append(std::move(pJob));
    }
    diag("queue aborting works\n");
    return nullptr;
}

void CurlWorker::perform(SJob& job)
{
    CURL* pCurl = static_cast<CURL*>(mCurl);
    if (!pCurl || !mMulti)
    {
        diag("CurlWorker::perform(): no libcurl handle: %s\n", job.url.c_str());
        job.curlResult = CURLE_FAILED_INIT;
        return;
    }
    curl_easy_reset(pCurl);
    curl_easy_setopt(pCurl, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(pCurl, CURLOPT_CONNECTTIMEOUT, mSettings.connectTimeoutSeconds);
    curl_easy_setopt(pCurl, CURLOPT_LOW_SPEED_LIMIT, mSettings.lowSpeedLimit);
    curl_easy_setopt(pCurl, CURLOPT_LOW_SPEED_TIME, mSettings.lowSpeedTimeSeconds);
    curl_easy_setopt(pCurl, CURLOPT_TIMEOUT, mSettings.transferTimeoutSeconds);
    curl_easy_setopt(pCurl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(mSettings.maxReplyBytes));
    job.replyBytes = 0;
    job.maxReplyBytes = mSettings.maxReplyBytes;
    job.replyTooLarge = false;
    curl_easy_setopt(pCurl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(pCurl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(pCurl, CURLOPT_CAINFO, mSettings.caFile.c_str());
    curl_easy_setopt(pCurl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(pCurl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(pCurl, CURLOPT_URL, job.url.c_str());

    curl_slist* pHeaders = nullptr;
    for (const std::string& line : job.headers)
        pHeaders = curl_slist_append(pHeaders, line.c_str());
    // No "Expect: 100-continue" round trip before larger bodies.
    pHeaders = curl_slist_append(pHeaders, "Expect:");

    const bool hasBody = job.method == SRequestInfo::POST || job.method == SRequestInfo::PUT;
    std::string compressed;
    const std::string* pPayload = &job.body;
    if (job.gzip && hasBody && job.body.size() >= kGzipMinimum)
    {
        if (gzipDeflate(job.body, compressed))
        {
            pHeaders = curl_slist_append(pHeaders, "Content-Encoding: gzip");
            pHeaders = curl_slist_append(pHeaders, ("Content-Length: " + std::to_string(compressed.size())).c_str());
            pPayload = &compressed;
            diag("Sending compressed gzip length: %d\n", static_cast<int>(compressed.size()));
        }
        else
            diag("CurlWorker::perform(): compression failed, sending the body plain: %s\n", job.url.c_str());
    }
    curl_easy_setopt(pCurl, CURLOPT_HTTPHEADER, pHeaders);
    curl_easy_setopt(pCurl, CURLOPT_WRITEFUNCTION, &CurlWorker::writeCallback);
    curl_easy_setopt(pCurl, CURLOPT_WRITEDATA, &job);

    if (job.method == SRequestInfo::PUT)
        curl_easy_setopt(pCurl, CURLOPT_CUSTOMREQUEST, "PUT");
    else if (job.method == SRequestInfo::DELETE)
        curl_easy_setopt(pCurl, CURLOPT_CUSTOMREQUEST, "DELETE");
    if (hasBody)
    {
        curl_easy_setopt(pCurl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(pPayload->size()));
        curl_easy_setopt(pCurl, CURLOPT_POSTFIELDS, pPayload->data());
    }

    CURLcode result = performInterruptibly(static_cast<CURLM*>(mMulti), pCurl, *job.owner);
    if (job.replyTooLarge)
    {
        diag("CurlWorker::perform(): reply larger than %zu bytes refused: %s\n", mSettings.maxReplyBytes,
             job.url.c_str());
        result = CURLE_FILESIZE_EXCEEDED;
        job.replyStream = std::make_unique<std::stringstream>();
    }
    diag("curl perform for %s returned: %d\n", job.url.c_str(), static_cast<int>(result));
    job.curlResult = result;
    long status = 0;
    curl_easy_getinfo(pCurl, CURLINFO_RESPONSE_CODE, &status);
    job.httpStatus = status;
    curl_easy_setopt(pCurl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(pHeaders);
}

size_t CurlWorker::writeCallback(char* pData, size_t size, size_t count, void* pJob)
{
    SJob* job = static_cast<SJob*>(pJob);
    if (job->owner->isShutdown())
    {
        diag("terminate on writeCallback: %s\n", job->url.c_str());
        return 0;
    }
    const size_t bytes = size * count;
    if (bytes > job->maxReplyBytes - job->replyBytes)
    {
        job->replyTooLarge = true;
        return 0;
    }
    job->replyBytes += bytes;
    job->replyStream->write(pData, static_cast<std::streamsize>(bytes));
    return bytes;
}
} // namespace BrevCoreLib
