#pragma once

#include "BrevCore/brevcore/DoneList.h"
#include "BrevCore/brevcore/SRequestInfo.h"
#include "BrevCore/brevcore/WorkQueue.h"

#include <chrono>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace BrevCoreLib
{
class BrevListener;
class CurlWorker;

// The transport core: performs HTTP requests on a fixed pool of worker threads and hands every finished request
// back to its listener on the main thread, inside update. A failed transfer is retried after a pause counted in
// update calls. One instance, made by init and ended by destroy.
class BrevCore
{
public:
    // The system's CA bundle: peers are verified against it unless another file is given.
    static constexpr const char* kSystemCaFile = "/etc/ssl/certs/ca-certificates.crt";

    struct SSettings
    {
        // CA bundle file for peer verification. Empty, or a bare file name that does not exist in the working
        // folder, means the system bundle.
        std::string caFile;
        long connectTimeoutSeconds = 4;
        // A transfer slower than lowSpeedLimit bytes per second for lowSpeedTimeSeconds fails.
        long lowSpeedLimit = 256;
        long lowSpeedTimeSeconds = 4;
        // The longest a whole transfer may take, however fast its bytes come.
        long transferTimeoutSeconds = 30;
        // The largest reply body, counted after its content encoding is undone (a gzip bomb stops here).
        size_t maxReplyBytes = 16u * 1024u * 1024u;
        // How many times the REST back end sends one operation (each time with the transfer's own retry) before
        // a lost connection fails it instead of keeping it for the game's retry.
        int sendTries = 3;
    };

    // Creates the single core; globalInit asks it to run (and later end) libcurl's global initialisation.
    static void init(bool globalInit, unsigned workerCount, const std::string& caPath);
    static void init(bool globalInit, unsigned workerCount, const SSettings& settings);
    // Stops the workers (cutting running transfers short), drops every job unheard and deletes the core.
    static void destroy();
    static BrevCore* getSingleton();
    // Whether sending again could change a failed transfer's outcome (not for a refused certificate or a reply
    // too large).
    static bool isRetryable(int curlResult);
    // A short text for the user of a finished transfer's failure: "connection refused", "certificate refused",
    // "HTTP status 500", ...; empty for a success.
    static std::string describeFailure(int curlResult, long httpStatus);
    static bool exists() { return mBrevCore != nullptr; }

    // Queues a request with its body (sent for POST and PUT only); returns its job id (the first is 1).
    int addJob(BrevListener* pListener, const SRequestInfo& request, const std::string& body);
    // The main-thread pump: delivers finished jobs and re-queues failed ones whose pause has passed.
    void update();
    // Replaces the header lines given to jobs queued from now on with an empty header list.
    void setDefaultHeaders(const std::vector<std::string>& headers);

    // Blocks until a finished job waits for update, or the timeout passes; true when one waits. Lets a caller
    // that must wait for replies (a blocking flush, a test) do so without spinning.
    bool waitForFinished(std::chrono::milliseconds timeout) { return mDoneList.waitForJob(timeout); }

    const std::vector<std::string>& getDefaultHeaders() const { return mDefaultHeaders; }
    const std::string& getCaFile() const { return mSettings.caFile; }
    size_t getRetryCount() const { return mRetryList.size(); }
    // The id of the last job queued (0 before the first).
    int32_t getLastJobId() const { return mJobCounter; }

private:
    BrevCore(bool globalInit, unsigned workerCount, const SSettings& settings);
    ~BrevCore();
    void shutdown();
    void stepRetryList();

    static BrevCore* mBrevCore;

    bool mGlobalInit = false;
    std::list<std::unique_ptr<SJob>> mRetryList;
    std::vector<std::unique_ptr<CurlWorker>> mWorkers;
    WorkQueue mWorkQueue;
    DoneList mDoneList;
    int32_t mJobCounter = 0;
    std::vector<std::string> mDefaultHeaders;
    SSettings mSettings;
};
} // namespace BrevCoreLib
