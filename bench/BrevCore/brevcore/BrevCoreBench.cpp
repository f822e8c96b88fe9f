/*
 * Measures how fast requests travel through BrevCore to a loopback server and back, in batches of
 * 64 and one at a time. Both benchmarks build an SCore, which starts the library and its default
 * headers, then queue jobs with addJob and pump update until a CCounter has seen them delivered.
 * The server is started once and shared by the runs, while the core lives for one run only.
 */
#include "BrevCore/brevcore/BrevCore.h"
#include "BrevCore/brevcore/BrevCoreConfig.h"
#include "BrevCore/brevcore/BrevDiag.h"
#include "BrevCore/brevcore/BrevEntityRequests.h"
#include "BrevCore/brevcore/BrevListener.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/BenchSupport.h"
#include "tests/BrevCore/loopback/CLoopbackServer.h"

using BrevCoreLib::BrevCore;

// Requests through the work queue to the loopback back end and back to the main thread. The diagnostic lines are
// dropped so that the console does not weigh on the figures.
namespace
{
class CCounter : public BrevCoreLib::BrevListener
{
public:
    void onResponse(int, int curlResult, long httpStatus, std::stringstream*) override
    {
        // Failed requests count as delivered too, so PumpUntil does not wait for an answer that
        // has already come back as an error.
        ++delivered;
        failed += (curlResult != 0 || httpStatus != 200) ? 1 : 0;
    }
    int64_t delivered = 0;
    int64_t failed = 0;
};

void dropLine(const char*)
{
}

CLoopbackServer& Server()
{
    // Both statics are set up on the first call, in this order, so the server starts once. A
    // failed start is not reported here; SCore notices it by an HTTP port of 0.
    static CLoopbackServer server;
    static bool started = server.Start();
    (void)started;
    return server;
}

// Starts a core of three workers for the run and ends it afterwards.
struct SCore
{
    explicit SCore(benchmark::State& state)
    {
        BrevCoreLib::setDiagSink(&dropLine);
        // SkipWithError only marks the run and does not leave the constructor, so init is still
        // reached and the destructor's destroy has its counterpart.
        if (Server().HttpPort() == 0)
            state.SkipWithError(("loopback server: " + Server().Error()).c_str());
        BrevCore::SSettings settings;
        settings.caFile = CLoopbackServer::CaFile().string();
        BrevCore::init(true, 3, settings);
        // Each SCore reads the second argument, so a benchmark that builds one must register two.
        config.baseUrl = Server().BaseUrl(state.range(1) != 0);
        config.appID = "0123456789abcdef01234567";
        if (!setupDefaultHeaders(config))
            state.SkipWithError("no default headers");
    }
    ~SCore()
    {
        // The core ends before the sink is reset, so that lines written during the shutdown are
        // still dropped.
        BrevCore::destroy();
        BrevCoreLib::setDiagSink(nullptr);
    }
    void PumpUntil(const CCounter& counter, int64_t count)
    {
        // The first update delivers what has finished already. The 20 seconds bound each wait, not
        // the whole loop, and a wait that returns false ends it with fewer deliveries than asked
        // for.
        BrevCore* pCore = BrevCore::getSingleton();
        pCore->update();
        while (counter.delivered < count && pCore->waitForFinished(std::chrono::seconds(20)))
            pCore->update();
    }
    BrevCoreConfig config;
};

// range(0): 1 keeps connections open, 0 closes each; range(1): 1 for HTTPS.
void BM_RequestsPerSecond(benchmark::State& state)
{
    SCore core(state);
    BrevCoreLib::SRequestInfo request = buildCurrentTimeRequest(core.config);
    if (state.range(0) == 0)
    {
        // The assignment replaces the request's own header list, so the defaults go in first and
        // the closing header after them.
        request.headers = BrevCore::getSingleton()->getDefaultHeaders();
        request.headers.push_back("Connection:close");
    }
    const int batch = 64;
    CCounter counter;
    for (auto _ : state)
    {
        for (int i = 0; i < batch; ++i)
            BrevCore::getSingleton()->addJob(&counter, request, "");
        // The counter runs on over the iterations, so the target is relative: with 128 delivered
        // so far, this pumps until 192.
        core.PumpUntil(counter, counter.delivered + batch);
    }
    state.SetItemsProcessed(counter.delivered);
    state.counters["failed"] = static_cast<double>(counter.failed);
    BenchSupport::ReportWork(state, "delivered", static_cast<double>(counter.delivered - counter.failed));
}
BENCHMARK(BM_RequestsPerSecond)
    ->ArgNames({"keepAlive", "https"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One request at a time: the time from addJob to its delivery inside update.
void BM_QueuedToDelivered(benchmark::State& state)
{
    SCore core(state);
    BrevCoreLib::SRequestInfo request = buildCurrentTimeRequest(core.config);
    CCounter counter;
    for (auto _ : state)
    {
        BrevCore::getSingleton()->addJob(&counter, request, "");
        core.PumpUntil(counter, counter.delivered + 1);
    }
    state.SetItemsProcessed(counter.delivered);
    state.counters["failed"] = static_cast<double>(counter.failed);
    BenchSupport::ReportWork(state, "delivered", static_cast<double>(counter.delivered - counter.failed));
}
BENCHMARK(BM_QueuedToDelivered)
    ->ArgNames({"keepAlive", "https"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
} // namespace
