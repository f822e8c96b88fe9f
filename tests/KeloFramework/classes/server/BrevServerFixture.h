#pragma once

#include "BrevCore/brevcore/BrevCore.h"
#include "KeloFramework/classes/server/CKeloServerBrev.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/BrevCore/BrevTestSupport.h"
#include "tests/BrevCore/loopback/CLoopbackServer.h"
#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/classes/server/ResultCapture.h"

// The REST back end as the server interface's instance, against one loopback back end per suite (forgotten
// between tests) over HTTPS with the test CA. Logs and the library's diagnostic lines are captured.
class CBrevServerTest : public ::testing::Test
{
public:
    static CLoopbackServer& Loopback() { return *ms_pLoopback; }

protected:
    using CKeloServer = KeloServer::CKeloServer;
    using CKeloServerBrev = KeloServer::CKeloServerBrev;

    static constexpr const char* kAppID = "0123456789abcdef01234567";
    // A fixed local clock, so that server times are known.
    static constexpr int32_t kNow = 1700000000;

    static void SetUpTestSuite()
    {
        ms_pLoopback = std::make_unique<CLoopbackServer>();
        ASSERT_TRUE(ms_pLoopback->Start()) << ms_pLoopback->Error();
    }
    static void TearDownTestSuite() { ms_pLoopback.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(Loopback().Reset());
        CKeloServer::SetLocalClock([]() -> int64_t { return kNow; });
        StartServer(Loopback().BaseUrl(true), TestTransport());
    }
    void TearDown() override
    {
        CKeloServer::Shutdown();
        CKeloServer::SetLocalClock(nullptr);
    }

    // Short transport limits, so that a stalled reply fails within a second.
    static BrevCoreLib::BrevCore::SSettings TestTransport()
    {
        BrevCoreLib::BrevCore::SSettings settings;
        settings.caFile = CLoopbackServer::CaFile().string();
        settings.lowSpeedTimeSeconds = 1;
        return settings;
    }

    // Replaces the instance with a new REST back end for the URL; false when it did not start.
    bool StartServer(const std::string& strURL, const BrevCoreLib::BrevCore::SSettings& transport,
                     const std::string& strAppID = kAppID, int nMaxBatchSize = 50)
    {
        CKeloServer::Shutdown();
        auto pServer = std::make_unique<CKeloServerBrev>(transport);
        m_pServer = pServer.get();
        CKeloServer::SStartupInfo info;
        info.serverType = KeloServer::SERVER_TYPE_REST;
        info.appId = strAppID;
        info.serverURL = strURL;
        info.maxBatchSize = nMaxBatchSize;
        const bool bStarted = CKeloServer::Startup(std::move(pServer), info);
        m_pServer->RegisterEntityType("mainData", false, false);
        m_pServer->RegisterEntityType("LEAGUE", true, false);
        m_pServer->RegisterEntityType("socialNotification", false, false);
        return bStarted;
    }

    CKeloServerBrev& Server() { return *m_pServer; }

    // Updates (waiting for the workers in between) until the capture was called; false after maxFrames.
    bool Await(const CResultCapture& capture, int nMaxFrames = 400)
    {
        for (int i = 0; i < nMaxFrames && capture.nCalls == 0; ++i)
        {
            Server().Update();
            Server().WaitForReplies(200);
        }
        return capture.nCalls > 0;
    }
    // Updates until the library holds no job of this back end (every reply handed over).
    void Drain(int nMaxFrames = 400)
    {
        for (int i = 0; i < nMaxFrames && m_pServer->HasPendingRequests(); ++i)
        {
            Server().Update();
            Server().WaitForReplies(200);
        }
    }

    // Creates the guest user dev1 with the token tok1 and logs it in; its user id.
    std::string LogIn(const std::string& strDevice = "dev1", const std::string& strToken = "tok1")
    {
        TValueCapture<KeloServer::CUserInfo> created;
        created.Listen(Server().CreateUser({"internal", strDevice, strToken}));
        EXPECT_TRUE(Await(created) && created.Done());
        TValueCapture<CKeloServer::SLoginInfo> login;
        login.Listen(Server().Login({"internal", strDevice, strToken}));
        EXPECT_TRUE(Await(login) && login.Done());
        EXPECT_EQ(login.value.nLoginResult, KeloServer::LOGIN_OK);
        return login.value.user.id;
    }

    // Stores a plain "mainData" entity {"k": value} under the id, owned by the user.
    static std::string SeedEntity(const std::string& strID, const std::string& strOwner, int nValue = 1)
    {
        EXPECT_TRUE(Loopback().Seed("plain", "mainData",
                                    R"({"id":")" + strID + R"(","k":)" + std::to_string(nValue) + "}", strOwner));
        return strID;
    }

    static std::vector<CLoopbackServer::SRequest> Requests() { return Loopback().Requests(); }
    static CLoopbackServer::SRequest LastRequest()
    {
        std::vector<CLoopbackServer::SRequest> requests = Requests();
        return requests.empty() ? CLoopbackServer::SRequest{} : requests.back();
    }
    [[nodiscard]] static bool AddRule(const std::string& strRule) { return Loopback().AddRule(strRule); }

    // Log lines that hold the text.
    size_t CountLog(const std::string& strText) const { return m_log.CountContaining(strText); }

    static inline std::unique_ptr<CLoopbackServer> ms_pLoopback;
    BrevTest::CDiagCapture m_diag;
    CLogCapture m_log;
    CKeloServerBrev* m_pServer = nullptr;
};
