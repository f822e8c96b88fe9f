#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "tests/BrevCore/loopback/CLoopbackServer.h"
#include "tests/platform/linux/GameRun.h"
#include "tests/support/TestSupport.h"

namespace
{
using GameRun::Has;
using GameRun::RunGame;
using GameRun::SRunResult;
} // namespace

TEST(GameExecutableTest, HelpListsOptions)
{
    SRunResult run = RunGame(TestSupport::MakeTempDir("home").string(), "--help");
    EXPECT_EQ(run.nExit, 0) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "--frames N")) << run.strOutput;
}

TEST(GameExecutableTest, BadOptionExitsWithUsage)
{
    SRunResult run = RunGame(TestSupport::MakeTempDir("home").string(), "--frames x");
    EXPECT_EQ(run.nExit, 2);
    EXPECT_TRUE(Has(run.strOutput, "--frames takes a whole number, not 'x'")) << run.strOutput;
}

TEST(GameExecutableTest, StartsTheFrameworkAndKeepsItsStoreAcrossRuns)
{
    const std::string home = TestSupport::MakeTempDir("home").string();
    SRunResult first = RunGame(home, "--frames 60");
    ASSERT_EQ(first.nExit, 0) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "key-value store \"GameData.dat\": new")) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "time manager: 60 frames, 3.000 simulated seconds, 3 ticks")) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "  CardDefs.json (CCardDef): ")) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, " definitions from 40 design files")) << first.strOutput;
    EXPECT_FALSE(Has(first.strOutput, "): skipped")) << first.strOutput;

    SRunResult second = RunGame(home, "--frames 20");
    ASSERT_EQ(second.nExit, 0) << second.strOutput;
    EXPECT_TRUE(Has(second.strOutput, "key-value store \"GameData.dat\": read from its file")) << second.strOutput;
    EXPECT_TRUE(Has(second.strOutput, "1 ticks")) << second.strOutput;
}

TEST(GameExecutableTest, LogsInAsTheSameGuestAndFindsTheEntityOfTheFirstRun)
{
    const std::string home = TestSupport::MakeTempDir("home").string();
    SRunResult first = RunGame(home, "--backend offline --frames 1");
    ASSERT_EQ(first.nExit, 0) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "server interface: offline back end started\n")) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "guest user created: 8001\n")) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "logged in as user 8001\n")) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "entity saved: mainData 8002 (saved on the first run)\n")) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "stores saved\n")) << first.strOutput;

    SRunResult second = RunGame(home, "--frames 1");
    ASSERT_EQ(second.nExit, 0) << second.strOutput;
    EXPECT_FALSE(Has(second.strOutput, "guest user created")) << second.strOutput;
    EXPECT_TRUE(Has(second.strOutput, "logged in as user 8001\n")) << second.strOutput;
    EXPECT_TRUE(Has(second.strOutput, "entity found: mainData 8002 (saved on the first run)\n")) << second.strOutput;
}

namespace
{
// The application id of the bundle's environment file, which the loopback back end is told to insist on.
const char* const kEnvironmentAppID = "5f0c3a9e1b7d4c2a8e6f0b1d";

// The first text the pattern's group catches in the output, or "".
std::string Find(const std::string& text, const std::string& pattern)
{
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : "";
}

class CGameRestTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CLoopbackServer::SOptions options;
        options.appId = kEnvironmentAppID;
        m_pServer = std::make_unique<CLoopbackServer>(options);
        ASSERT_TRUE(m_pServer->Start()) << m_pServer->Error();
    }

    std::string RestArgs(const std::string& strCaFile) const
    {
        return "--backend rest --server " + m_pServer->BaseUrl(true) + " --frames 1" +
               (strCaFile.empty() ? "" : " --ca-file '" + strCaFile + "'");
    }

    std::unique_ptr<CLoopbackServer> m_pServer;
};

TEST_F(CGameRestTest, LogsInOverHttpsAndFindsTheEntityOfTheFirstRun)
{
    const std::string home = TestSupport::MakeTempDir("home").string();
    const std::string args = RestArgs(CLoopbackServer::CaFile().string());
    SRunResult first = RunGame(home, args);
    ASSERT_EQ(first.nExit, 0) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "environment: KeloFootball, application " + std::string(kEnvironmentAppID)))
        << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "server interface: rest back end started (" + m_pServer->BaseUrl(true) + ")\n"))
        << first.strOutput;
    const std::string user = Find(first.strOutput, "guest user created: (\\w+)\n");
    const std::string entity = Find(first.strOutput, "entity saved: mainData (\\w+) \\(saved on the first run\\)\n");
    ASSERT_FALSE(user.empty()) << first.strOutput;
    ASSERT_FALSE(entity.empty()) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "logged in as user " + user + "\n")) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "stores saved\n")) << first.strOutput;

    SRunResult second = RunGame(home, args);
    ASSERT_EQ(second.nExit, 0) << second.strOutput;
    EXPECT_FALSE(Has(second.strOutput, "guest user created")) << second.strOutput;
    EXPECT_TRUE(Has(second.strOutput, "logged in as user " + user + "\n")) << second.strOutput;
    EXPECT_TRUE(Has(second.strOutput, "entity found: mainData " + entity + " (saved on the first run)\n"))
        << second.strOutput;

    // Everything went over HTTPS with the environment's application id; no secret was printed.
    const std::vector<CLoopbackServer::SRequest> requests = m_pServer->Requests();
    ASSERT_GE(requests.size(), 7u);
    std::vector<std::string> secrets;
    for (const CLoopbackServer::SRequest& request : requests)
    {
        EXPECT_EQ(request.scheme, "https");
        EXPECT_EQ(request.Header("Vantari-App-Id"), kEnvironmentAppID);
        if (request.HasHeader("Vantari-Session-Token"))
            secrets.push_back(request.Header("Vantari-Session-Token"));
    }
    secrets.push_back(Find(requests.front().body, "\"accessToken\":\"(\\w+)\""));
    for (const std::string& secret : secrets)
    {
        ASSERT_FALSE(secret.empty());
        EXPECT_FALSE(Has(first.strOutput + second.strOutput, secret)) << secret;
    }
}

TEST_F(CGameRestTest, RefusesAPeerThatItsCaFileDoesNotVouchFor)
{
    // Without --ca-file the system's bundle decides, and it does not know the test CA.
    SRunResult run = RunGame(TestSupport::MakeTempDir("home").string(), RestArgs(""));
    EXPECT_EQ(run.nExit, 1) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "creating the guest user: no answer")) << run.strOutput;
    EXPECT_TRUE(m_pServer->Requests().empty());
}

TEST_F(CGameRestTest, StopsWhenTheCaFileCannotBeRead)
{
    SRunResult run = RunGame(TestSupport::MakeTempDir("home").string(), RestArgs("/nonexistent/ca.pem"));
    EXPECT_EQ(run.nExit, 1) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "the CA file cannot be read: /nonexistent/ca.pem")) << run.strOutput;
}
} // namespace
