#pragma once

#include "BrevCore/brevcore/BrevCore.h"
#include "BrevCore/brevcore/BrevCoreConfig.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/BrevCore/BrevTestSupport.h"
#include "tests/BrevCore/loopback/CLoopbackServer.h"

// Tests against one loopback back end per suite (forgotten between tests) and a fresh transport core per test.
class CBrevLoopbackTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ms_pServer = std::make_unique<CLoopbackServer>();
        ASSERT_TRUE(ms_pServer->Start()) << ms_pServer->Error();
    }
    static void TearDownTestSuite() { ms_pServer.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(Server().Reset());
        m_config.baseUrl = Server().BaseUrl();
        m_config.appID = "0123456789abcdef01234567";
    }
    void TearDown() override
    {
        if (BrevCoreLib::BrevCore::exists())
            BrevCoreLib::BrevCore::destroy();
    }

    static CLoopbackServer& Server() { return *ms_pServer; }

    // Starts the core with the test CA, short transport limits when asked, and the configuration's headers.
    void StartCore(unsigned workers = 3, BrevCoreLib::BrevCore::SSettings settings = TestSettings())
    {
        BrevCoreLib::BrevCore::init(true, workers, settings);
        ASSERT_TRUE(setupDefaultHeaders(m_config));
    }
    static BrevCoreLib::BrevCore::SSettings TestSettings()
    {
        BrevCoreLib::BrevCore::SSettings settings;
        settings.caFile = CLoopbackServer::CaFile().string();
        return settings;
    }
    static BrevCoreLib::BrevCore* Core() { return BrevCoreLib::BrevCore::getSingleton(); }

    // Queues the request and pumps until its response arrives.
    BrevTest::SResponse Exchange(const BrevCoreLib::SRequestInfo& request, const std::string& body = "")
    {
        size_t before = m_collector.responses.size();
        Core()->addJob(&m_collector, request, body);
        EXPECT_TRUE(BrevTest::PumpUntil(m_collector, before + 1));
        return m_collector.responses.size() > before ? m_collector.responses.back() : BrevTest::SResponse{};
    }

    // The last request the server received.
    static CLoopbackServer::SRequest LastRequest()
    {
        std::vector<CLoopbackServer::SRequest> requests = Server().Requests();
        return requests.empty() ? CLoopbackServer::SRequest{} : requests.back();
    }

    static inline std::unique_ptr<CLoopbackServer> ms_pServer;
    BrevCoreConfig m_config;
    BrevTest::CResponseCollector m_collector;
};
