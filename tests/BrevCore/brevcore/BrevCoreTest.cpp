#include "BrevCore/brevcore/BrevCore.h"

#include "BrevCore/brevcore/BrevEntityRequests.h"
#include "BrevCore/brevcore/BrevUserRequests.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <map>
#include <netinet/in.h>
#include <random>
#include <set>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/BrevCore/BrevLoopbackFixture.h"

using BrevCoreLib::BrevCore;
using BrevCoreLib::SRequestInfo;

namespace
{
SRequestInfo Request(int32_t method, const std::string& url, int32_t retries = 1)
{
    SRequestInfo request;
    request.method = method;
    request.url = url;
    request.retries = retries;
    return request;
}

// A loopback socket that holds a port without ever answering.
struct SLoopbackSocket
{
    int fd = -1;
    int port = 0;
    explicit SLoopbackSocket(bool bListen)
    {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(fd, reinterpret_cast<sockaddr*>(&address), length);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        if (bListen)
            listen(fd, 0);
    }
    ~SLoopbackSocket() { close(fd); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/v1/currentTime"; }
};

std::string RandomBytes(size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xff);
    return bytes;
}
} // namespace

class BrevCoreTest : public CBrevLoopbackTest
{
};

TEST_F(BrevCoreTest, JobIdsCountFromOneAndResultsReachTheirListenerOnce)
{
    StartCore();
    std::string url = Server().BaseUrl() + "/currentTime";
    EXPECT_EQ(Core()->addJob(&m_collector, Request(SRequestInfo::GET, url), ""), 1);
    EXPECT_EQ(Core()->addJob(nullptr, Request(SRequestInfo::GET, url), ""), 2);
    EXPECT_EQ(Core()->addJob(&m_collector, Request(SRequestInfo::GET, url), ""), 3);
    ASSERT_TRUE(BrevTest::PumpUntil(m_collector, 2));
    ASSERT_TRUE(Server().WaitForRequests(3));
    while (Core()->waitForFinished(std::chrono::milliseconds(0)))
        Core()->update();

    ASSERT_EQ(m_collector.responses.size(), 2u);
    std::set<int> ids;
    for (const BrevTest::SResponse& response : m_collector.responses)
    {
        ids.insert(response.jobId);
        EXPECT_EQ(response.curlResult, 0);
        EXPECT_EQ(response.httpStatus, 200);
        EXPECT_EQ(response.body.rfind("{\"timeInMillisFrom1970\":", 0), 0u) << response.body;
    }
    EXPECT_EQ(ids, (std::set<int>{1, 3}));
}

TEST_F(BrevCoreTest, AFailedTransferIsSentAgainNineteenUpdatesLaterWithItsOwnHeaders)
{
    m_config.sessionToken = "old-token";
    StartCore(1);
    ASSERT_TRUE(Server().AddRule(R"({"action":"drop","path":"/v1/currentTime"})"));
    std::string url = Server().BaseUrl() + "/currentTime";
    BrevTest::CDiagCapture diag;
    Core()->addJob(&m_collector, buildCurrentTimeRequest(m_config), "");
    ASSERT_TRUE(Core()->waitForFinished(std::chrono::seconds(20)));
    Core()->update();
    EXPECT_TRUE(diag.Contains("Adding to retry list: " + url + " retries left:0\n"));
    EXPECT_EQ(Core()->getRetryCount(), 1u);

    // A new token changes neither the queued job nor its retry.
    m_config.sessionToken = "new-token";
    ASSERT_TRUE(setupDefaultHeaders(m_config));
    for (int update = 1; update < 19; ++update)
    {
        Core()->update();
        ASSERT_EQ(Core()->getRetryCount(), 1u) << "update " << update;
    }
    Core()->update();
    EXPECT_EQ(Core()->getRetryCount(), 0u);
    ASSERT_TRUE(BrevTest::PumpUntil(m_collector, 1));

    ASSERT_EQ(m_collector.responses.size(), 1u);
    EXPECT_EQ(m_collector.responses[0].jobId, 1);
    EXPECT_EQ(m_collector.responses[0].curlResult, 0);
    EXPECT_EQ(m_collector.responses[0].httpStatus, 200);
    std::vector<CLoopbackServer::SRequest> requests = Server().Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const CLoopbackServer::SRequest& request : requests)
        EXPECT_EQ(request.Header("Vantari-Session-Token"), "old-token");
}

TEST_F(BrevCoreTest, ASecondFailureReachesTheListenerWithItsResult)
{
    StartCore(1);
    ASSERT_TRUE(Server().AddRule(R"({"action":"drop","path":"/v1/currentTime","times":2})"));
    SRequestInfo request = buildCurrentTimeRequest(m_config);
    request.retryDelay = 2;
    Core()->addJob(&m_collector, request, "");
    ASSERT_TRUE(Core()->waitForFinished(std::chrono::seconds(20)));
    Core()->update();
    Core()->update();
    ASSERT_TRUE(BrevTest::PumpUntil(m_collector, 1));

    ASSERT_EQ(m_collector.responses.size(), 1u);
    EXPECT_EQ(m_collector.responses[0].curlResult, CURLE_GOT_NOTHING);
    EXPECT_EQ(m_collector.responses[0].httpStatus, 0);
    EXPECT_EQ(Server().Requests().size(), 2u);
}

TEST_F(BrevCoreTest, AnHttpErrorIsDeliveredAtOnceAndNeverRetried)
{
    StartCore();
    ASSERT_TRUE(Server().AddRule(R"({"action":"status","status":500,"body":"{\"code\":1}","path":"/v1/currentTime"})"));
    BrevTest::CDiagCapture diag;
    BrevTest::SResponse response = Exchange(buildCurrentTimeRequest(m_config));
    EXPECT_EQ(response.curlResult, 0);
    EXPECT_EQ(response.httpStatus, 500);
    EXPECT_EQ(response.body, "{\"code\":1}");
    EXPECT_EQ(diag.Count("Adding to retry list"), 0u);
    EXPECT_EQ(Core()->getRetryCount(), 0u);
    EXPECT_EQ(Server().Requests().size(), 1u);
}

TEST_F(BrevCoreTest, TransportFailuresEndWithTheirResult)
{
    SLoopbackSocket refusing(false);
    SLoopbackSocket silent(true);
    // The listening socket's one-place backlog is filled, so the next connection attempt is never answered.
    SLoopbackSocket filler(false);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(silent.port));
    ASSERT_EQ(connect(filler.fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_TRUE(Server().AddRule(R"({"action":"stall","path":"/v1/currentTime","seconds":30})"));

    BrevCore::SSettings settings = TestSettings();
    settings.connectTimeoutSeconds = 1;
    settings.lowSpeedTimeSeconds = 1;
    StartCore(3, settings);
    BrevTest::CDiagCapture diag;
    Core()->addJob(&m_collector, Request(SRequestInfo::GET, refusing.Url(), 0), "");
    Core()->addJob(&m_collector, Request(SRequestInfo::GET, silent.Url(), 0), "");
    Core()->addJob(&m_collector, Request(SRequestInfo::GET, Server().BaseUrl() + "/currentTime", 0), "");
    ASSERT_TRUE(BrevTest::PumpUntil(m_collector, 3));

    std::map<int, BrevTest::SResponse> byId;
    for (const BrevTest::SResponse& response : m_collector.responses)
        byId[response.jobId] = response;
    EXPECT_EQ(byId[1].curlResult, CURLE_COULDNT_CONNECT);
    EXPECT_EQ(byId[1].httpStatus, 0);
    EXPECT_EQ(byId[2].curlResult, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(byId[2].httpStatus, 0);
    // The slow reply had its status line and its first bytes: the low-speed limit ends it.
    EXPECT_EQ(byId[3].curlResult, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(byId[3].httpStatus, 200);
    EXPECT_EQ(byId[3].body.substr(0, 1), "[");
    EXPECT_TRUE(diag.Contains("curl perform for " + refusing.Url() + " returned: 7\n"));
}

struct GzipCase
{
    const char* name;
    int32_t method;
    size_t size;
    bool bRandom;
    bool bGzipFlag;
    bool bCompressed;
};

class BrevCoreGzipTest : public CBrevLoopbackTest, public ::testing::WithParamInterface<GzipCase>
{
};

TEST_P(BrevCoreGzipTest, TheServerReceivesExactlyTheBody)
{
    const GzipCase& c = GetParam();
    StartCore();
    std::string body = c.bRandom ? RandomBytes(c.size, 7) : std::string(c.size, 'a');
    for (size_t i = 0; !c.bRandom && i < body.size(); i += 97)
        body[i] = static_cast<char>('0' + i % 10);
    SRequestInfo request = Request(c.method, Server().BaseUrl() + "/events");
    request.gzip = c.bGzipFlag;
    BrevTest::CDiagCapture diag;
    BrevTest::SResponse response = Exchange(request, body);
    ASSERT_EQ(response.curlResult, 0);

    std::vector<CLoopbackServer::SRequest> requests = Server().Requests();
    ASSERT_EQ(requests.size(), 1u);
    const CLoopbackServer::SRequest& received = requests[0];
    EXPECT_EQ(received.method, c.method == SRequestInfo::PUT ? "PUT" : "POST");
    EXPECT_EQ(received.bGzip, c.bCompressed);
    EXPECT_EQ(received.gzipError, "");
    EXPECT_EQ(received.body, body);
    if (c.bCompressed)
    {
        EXPECT_EQ(received.Header("Content-Length"), std::to_string(received.rawLength));
        EXPECT_TRUE(diag.Contains("Sending compressed gzip length: " + std::to_string(received.rawLength) + "\n"));
    }
    else
    {
        EXPECT_EQ(received.rawLength, static_cast<long>(body.size()));
        EXPECT_FALSE(received.HasHeader("Content-Encoding"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BrevCoreGzipTest,
    ::testing::Values(GzipCase{"PlainBelowTheThreshold", SRequestInfo::POST, 2047, false, true, false},
                      GzipCase{"CompressedFromTheThreshold", SRequestInfo::POST, 2048, false, true, true},
                      GzipCase{"CompressedPut", SRequestInfo::PUT, 10000, false, true, true},
                      GzipCase{"IncompressibleBody", SRequestInfo::POST, 65536, true, true, true},
                      GzipCase{"PlainWithoutTheFlag", SRequestInfo::POST, 4096, false, false, false}),
    [](const ::testing::TestParamInfo<GzipCase>& info) { return info.param.name; });

TEST_F(BrevCoreTest, AnIncompressibleBodyArrivesWhole)
{
    StartCore();
    // Bytes that a JSON reply can show: random printable text, which deflate cannot shrink much.
    std::string body = RandomBytes(50000, 3);
    for (char& c : body)
        c = static_cast<char>('!' + static_cast<unsigned char>(c) % 90);
    SRequestInfo request = Request(SRequestInfo::POST, Server().BaseUrl() + "/events");
    request.gzip = true;
    ASSERT_EQ(Exchange(request, body).curlResult, 0);
    CLoopbackServer::SRequest received = LastRequest();
    EXPECT_TRUE(received.bGzip);
    EXPECT_EQ(received.body, body);
}

TEST_F(BrevCoreTest, MethodsSendTheirBodyOnlyWhenTheyCarryOne)
{
    StartCore();
    const std::string url = Server().BaseUrl() + "/events";
    struct
    {
        int32_t method;
        const char* szName;
        const char* szBody;
    } cases[] = {{SRequestInfo::GET, "GET", ""},
                 {SRequestInfo::DELETE, "DELETE", ""},
                 {SRequestInfo::POST, "POST", "[1]"},
                 {SRequestInfo::PUT, "PUT", "[1]"}};
    for (const auto& c : cases)
    {
        SRequestInfo request = Request(c.method, url);
        request.gzip = true;
        Exchange(request, "[1]");
        CLoopbackServer::SRequest received = LastRequest();
        EXPECT_EQ(received.method, c.szName);
        EXPECT_EQ(received.body, c.szBody) << c.szName;
    }
}

TEST_F(BrevCoreTest, CompressedRepliesAreDeliveredDecoded)
{
    StartCore();
    std::string text(5000, 'x');
    ASSERT_TRUE(Server().PutFile("big.json", text));
    BrevTest::SResponse response = Exchange(Request(SRequestInfo::GET, Server().ContentUrl("big.json") + "?rnd=3"));
    EXPECT_EQ(response.httpStatus, 200);
    EXPECT_EQ(response.body, text);
    EXPECT_NE(LastRequest().Header("Accept-Encoding").find("gzip"), std::string::npos);
}

TEST_F(BrevCoreTest, HttpsPeersAreVerifiedAgainstTheConfiguredCa)
{
    StartCore();
    BrevTest::SResponse response = Exchange(Request(SRequestInfo::GET, Server().BaseUrl(true) + "/currentTime"));
    EXPECT_EQ(response.curlResult, 0);
    EXPECT_EQ(response.httpStatus, 200);
    EXPECT_EQ(LastRequest().scheme, "https");
}

TEST_F(BrevCoreTest, AnHttpsPeerOutsideTheSystemBundleIsRefused)
{
    BrevTest::CDiagCapture diag;
    BrevCore::init(true, 1, "curl-ca-bundle.crt");
    EXPECT_EQ(Core()->getCaFile(), BrevCore::kSystemCaFile);
    EXPECT_TRUE(diag.Contains("BrevCore: CA bundle curl-ca-bundle.crt not found here, using "
                              "/etc/ssl/certs/ca-certificates.crt\n"));
    BrevTest::SResponse response = Exchange(Request(SRequestInfo::GET, Server().BaseUrl(true) + "/currentTime", 0));
    EXPECT_EQ(response.curlResult, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_EQ(Server().Requests().size(), 0u);
}

TEST_F(BrevCoreTest, OnlyHttpAndHttpsAreSpoken)
{
    StartCore();
    BrevTest::SResponse response = Exchange(Request(SRequestInfo::GET, "file:///etc/hostname", 0));
    EXPECT_EQ(response.curlResult, CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_EQ(response.body, "");
}

TEST_F(BrevCoreTest, AWorkerKeepsItsConnectionOpenUnlessTheRequestClosesIt)
{
    StartCore(1);
    SRequestInfo request = buildCurrentTimeRequest(m_config);
    Exchange(request);
    Exchange(request);
    request.headers = {"Vantari-App-Id:" + m_config.appID, "Connection:close"};
    Exchange(request);
    Exchange(request);
    std::vector<CLoopbackServer::SRequest> requests = Server().Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].connection, requests[1].connection);
    EXPECT_EQ(requests[1].connection, requests[2].connection);
    EXPECT_NE(requests[2].connection, requests[3].connection);
}

TEST_F(BrevCoreTest, ShutdownCutsARunningTransferShortAndDropsEveryOtherJobUnheard)
{
    StartCore(1);
    ASSERT_TRUE(Server().AddRule(R"({"action":"drop","path":"/v1/events"})"));
    ASSERT_TRUE(Server().AddRule(R"({"action":"stall","path":"/v1/currentTime","seconds":120})"));
    BrevTest::CDiagCapture diag;
    // Job 1 fails and waits in the retry list; job 2 stalls mid-reply; jobs 3 and 4 wait in the queue.
    Core()->addJob(&m_collector, Request(SRequestInfo::POST, Server().BaseUrl() + "/events"), "[]");
    ASSERT_TRUE(Core()->waitForFinished(std::chrono::seconds(20)));
    Core()->update();
    ASSERT_EQ(Core()->getRetryCount(), 1u);
    std::string stalled = Server().BaseUrl() + "/currentTime";
    Core()->addJob(&m_collector, Request(SRequestInfo::GET, stalled), "");
    Core()->addJob(&m_collector, Request(SRequestInfo::GET, stalled), "");
    Core()->addJob(&m_collector, Request(SRequestInfo::POST, Server().BaseUrl() + "/events"), "[]");
    ASSERT_TRUE(Server().WaitForRequests(2));

    BrevCore::destroy();
    EXPECT_FALSE(BrevCore::exists());
    EXPECT_TRUE(m_collector.responses.empty());
    EXPECT_TRUE(diag.Contains("shared aborting work: " + stalled + "\n"));
    EXPECT_TRUE(diag.Contains("deleting queued work 3\n"));
    EXPECT_TRUE(diag.Contains("deleting queued work 4\n"));
    EXPECT_EQ(diag.Count("deleting thread "), 1u);
    EXPECT_EQ(Server().Requests().size(), 2u);
}

TEST_F(BrevCoreTest, UpdateWithNothingFinishedChangesNothing)
{
    StartCore();
    BrevTest::CDiagCapture diag;
    Core()->update();
    Core()->update();
    EXPECT_TRUE(m_collector.responses.empty());
    EXPECT_EQ(Core()->getRetryCount(), 0u);
    EXPECT_TRUE(diag.Snapshot().empty());
}

TEST_F(BrevCoreTest, DiagnosticLinesNeverShowTheMailedAddress)
{
    StartCore();
    BrevTest::CDiagCapture diag;
    Exchange(buildSendEmailTokenRequest(m_config, "ana.garcia+1@example.com", "resetPassword", "t1", "es"));
    std::string expected =
        Server().BaseUrl() +
        "/users/auth/email/token?email=<redacted>&operation_type=resetPassword&template=t1&language=es";
    EXPECT_TRUE(diag.Contains("curl perform for " + expected + " returned: 0\n"));
    EXPECT_TRUE(diag.Contains("CurlWorker finished work: " + expected + "\n"));
    EXPECT_EQ(diag.Count("example.com"), 0u);
}

struct BadReplyCase
{
    const char* name;
    const char* rule;
    int curlResult;
    const char* description;
};

class BrevCoreBadReplyTest : public CBrevLoopbackTest, public ::testing::WithParamInterface<BadReplyCase>
{
};

// A reply past the size bound (counted after decoding) or the overall deadline ends the transfer; none of them is
// kept in memory whole, and a reply too large is not asked for again.
TEST_P(BrevCoreBadReplyTest, EndsTheTransferWithItsResult)
{
    ASSERT_TRUE(Server().AddRule(GetParam().rule));
    BrevCore::SSettings settings = TestSettings();
    settings.maxReplyBytes = 1u << 20;
    settings.transferTimeoutSeconds = 1;
    StartCore(1, settings);
    BrevTest::CDiagCapture diag;
    // A retry would be asked only of the refusals, which must not take it.
    const bool bTooLarge = GetParam().curlResult == CURLE_FILESIZE_EXCEEDED;
    Core()->addJob(&m_collector, Request(SRequestInfo::GET, Server().BaseUrl() + "/currentTime", bTooLarge ? 1 : 0),
                   "");
    ASSERT_TRUE(BrevTest::PumpUntil(m_collector, 1));
    const BrevTest::SResponse& response = m_collector.responses.front();
    EXPECT_EQ(response.curlResult, GetParam().curlResult);
    EXPECT_LE(response.body.size(), settings.maxReplyBytes);
    EXPECT_EQ(BrevCore::describeFailure(response.curlResult, response.httpStatus), GetParam().description);
    if (bTooLarge)
    {
        EXPECT_TRUE(response.body.empty());
        EXPECT_EQ(diag.Count("Adding to retry list"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BrevCoreBadReplyTest,
    ::testing::Values(
        BadReplyCase{"HugeBody", R"({"action":"huge","bytes":4000000,"path":"/v1/currentTime"})",
                     CURLE_FILESIZE_EXCEEDED, "reply too large"},
        BadReplyCase{"GzipBomb", R"({"action":"gzipbomb","bytes":67108864,"path":"/v1/currentTime"})",
                     CURLE_FILESIZE_EXCEEDED, "reply too large"},
        BadReplyCase{
            "Trickle",
            R"({"action":"trickle","bytes":2048,"interval":0.2,"seconds":30,"times":0,"path":"/v1/currentTime"})",
            CURLE_OPERATION_TIMEDOUT, "no answer in time"}),
    [](const ::testing::TestParamInfo<BadReplyCase>& info) { return info.param.name; });

TEST_F(BrevCoreTest, ARefusedCertificateIsNotAskedAgain)
{
    BrevTest::CDiagCapture diag;
    BrevCore::init(true, 1, "");
    BrevTest::SResponse response = Exchange(Request(SRequestInfo::GET, Server().BaseUrl(true) + "/currentTime", 3));
    EXPECT_EQ(response.curlResult, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_EQ(BrevCore::describeFailure(response.curlResult, 0), "certificate refused");
    EXPECT_EQ(diag.Count("Adding to retry list"), 0u);
}

TEST(BrevCoreDescribeTest, NamesTheCauseOfAFailure)
{
    EXPECT_EQ(BrevCore::describeFailure(CURLE_OK, 200), "");
    EXPECT_EQ(BrevCore::describeFailure(CURLE_OK, 500), "HTTP status 500");
    EXPECT_EQ(BrevCore::describeFailure(CURLE_COULDNT_CONNECT, 0), "connection refused");
    EXPECT_EQ(BrevCore::describeFailure(CURLE_GOT_NOTHING, 0), "connection dropped");
    EXPECT_EQ(BrevCore::describeFailure(CURLE_OPERATION_TIMEDOUT, 0), "no answer in time");
}
