#pragma once

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tests/BrevCore/loopback/CLoopbackServer.h"
#include "tests/support/TestSupport.h"

// Runs of the game executable on the REST back end against the loopback peer.
namespace RestGameRun
{
// The application id of the bundle's environment file, which the loopback back end is told to insist on.
inline const char* const kEnvironmentAppID = "5f0c3a9e1b7d4c2a8e6f0b1d";

// A peer holding the shipped configuration and worlds, with no content update to fetch.
class CGameRestTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CLoopbackServer::SOptions options;
        options.appId = kEnvironmentAppID;
        m_pServer = std::make_unique<CLoopbackServer>(options);
        ASSERT_TRUE(m_pServer->Start()) << m_pServer->Error();
        cJSON* pConfig = cJSON_Parse(ReadBundleFile("server/appconfig.json").c_str());
        ASSERT_NE(pConfig, nullptr);
        cJSON_ReplaceItemInObject(pConfig, "content_versions", cJSON_CreateObject());
        char* szConfig = cJSON_PrintUnformatted(pConfig);
        const std::string config = szConfig;
        cJSON_free(szConfig);
        cJSON_Delete(pConfig);
        ASSERT_TRUE(m_pServer->Seed("plain", "appConfig", config));
        ASSERT_TRUE(m_pServer->Seed("plain", "serversConfig", Worlds()));
    }

    // The worlds list the peer holds: the shipped one unless a test changes it.
    virtual std::string Worlds() const { return ReadBundleFile("server/serversConfig.json"); }

    static std::string ReadBundleFile(const std::string& name)
    {
        std::ifstream file(TestSupport::BundleDir() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::string RestArgs(const std::string& strCaFile) const
    {
        return "--backend rest --server " + m_pServer->BaseUrl(true) +
               (strCaFile.empty() ? "" : " --ca-file '" + strCaFile + "'");
    }

    std::unique_ptr<CLoopbackServer> m_pServer;
};
} // namespace RestGameRun
