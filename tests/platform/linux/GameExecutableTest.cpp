#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <regex>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/BrevCore/loopback/CLoopbackServer.h"
#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/RestGameRun.h"
#include "tests/support/TestSupport.h"

namespace
{
using GameRun::Has;
using GameRun::RunGame;
using GameRun::SRunResult;

// The first text the pattern's group catches in the output, or "".
std::string Find(const std::string& text, const std::string& pattern)
{
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : "";
}
} // namespace

TEST(GameExecutableTest, HelpListsOptions)
{
    SRunResult run = RunGame(TestSupport::MakeTempDir("home").string(), "--help");
    EXPECT_EQ(run.nExit, 0) << run.strOutput;
    for (const char* option : {"--frames N", "--seed N", "--skip-first-run", "--window", "FRAME wait CLASSNAME"})
        EXPECT_TRUE(Has(run.strOutput, option)) << option << "\n" << run.strOutput;
}

TEST(GameExecutableTest, BadOptionExitsWithUsage)
{
    SRunResult run = RunGame(TestSupport::MakeTempDir("home").string(), "--frames x");
    EXPECT_EQ(run.nExit, 2);
    EXPECT_TRUE(Has(run.strOutput, "--frames takes a whole number, not 'x'")) << run.strOutput;
}

namespace
{
// The lines of the summary printed under "game loaded:" or "game saved:", the digest line apart.
std::vector<std::string> Summary(const std::string& text, const std::string& strWhat)
{
    std::vector<std::string> lines;
    const size_t nAt = text.find("game " + strWhat + ":\n");
    if (nAt == std::string::npos)
        return lines;
    // The block ends with its digest line; the transport's worker threads may print lines of their own in between.
    size_t nLine = text.find('\n', nAt) + 1;
    while (nLine < text.size())
    {
        const size_t nEnd = std::min(text.find('\n', nLine), text.size());
        const std::string line = text.substr(nLine, nEnd - nLine);
        nLine = nEnd + 1;
        if (line.find(" digest: ") != std::string::npos)
            break;
        if (line.compare(0, 2, "  ") == 0)
            lines.push_back(line.substr(2));
    }
    return lines;
}
} // namespace

TEST(GameExecutableTest, ReachesTheCityAndTheNextRunLoadsTheSameGame)
{
    const std::string home = TestSupport::MakeTempDir("home").string();
    SRunResult first = RunGame(home, "--skip-first-run");
    ASSERT_EQ(first.nExit, 0) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "city scene reached\n")) << first.strOutput;
    const std::vector<std::string> saved = Summary(first.strOutput, "saved");
    ASSERT_GE(saved.size(), 7u) << first.strOutput;
    EXPECT_EQ(saved[0], "user: 8001");
    EXPECT_EQ(saved[2], "world: international00");
    EXPECT_EQ(Summary(first.strOutput, "loaded"), saved);
    // The scenes go while the GL surface is still there: no texture is made after it.
    EXPECT_FALSE(Has(first.strOutput, "SGTexture2D")) << first.strOutput;
    const std::string savedDigest = Find(first.strOutput, "  saved digest: (\\w+)\n");
    ASSERT_FALSE(savedDigest.empty()) << first.strOutput;

    SRunResult second = RunGame(home, "--skip-first-run");
    ASSERT_EQ(second.nExit, 0) << second.strOutput;
    EXPECT_EQ(Summary(second.strOutput, "loaded"), saved) << second.strOutput;
    EXPECT_EQ(Find(second.strOutput, "  loaded digest: (\\w+)\n"), savedDigest) << second.strOutput;
}

TEST(GameExecutableTest, AFrameCountEndsTheRunThroughTheBackgroundPath)
{
    SRunResult run = RunGame(TestSupport::MakeTempDir("home").string(), "--frames 30");
    EXPECT_EQ(run.nExit, 0) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "frames: 30\n")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "city scene reached")) << run.strOutput;
}

TEST(GameExecutableTest, AFailedSystemManagerNamesTheStepAndEndsWithOne)
{
    const std::filesystem::path bundle = TestSupport::MakeTempDir("bundle");
    std::filesystem::copy(TestSupport::BundleDir(), bundle, std::filesystem::copy_options::recursive);
    std::filesystem::remove(bundle / "common/config.json");
    SRunResult run = RunGame(TestSupport::MakeTempDir("home").string(), "--data '" + bundle.string() + "'");
    EXPECT_EQ(run.nExit, 1) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "ERROR: CSystemMgr::Init(): global configuration failed\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "the game cannot start")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "Sanitizer")) << run.strOutput;
}

// The splash's timeline starts the start-up: a splash layout that cannot be read ends the run at once, naming it.
TEST(GameExecutableTest, ADamagedSplashLayoutIsNamedAndEndsTheRunWithOne)
{
    const std::filesystem::path bundle = TestSupport::MakeTempDir("bundle");
    std::filesystem::copy(TestSupport::BundleDir(), bundle, std::filesystem::copy_options::recursive);
    std::ofstream(bundle / "common/resources/layout/splashScreen.sgbi", std::ios::trunc) << "damaged";
    SRunResult run = RunGame(TestSupport::MakeTempDir("home").string(), "--data '" + bundle.string() + "'");
    EXPECT_EQ(run.nExit, 1) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "the game cannot start; last step: splash (the layout "
                                   "common/resources/layout/splashScreen.sgbi cannot be read)\n"))
        << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "frames: 1\n")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "last step: none")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "Sanitizer")) << run.strOutput;
}

// The issue's packager: a design file whose required inner array is missing ends the start at its step with the file,
// the entry and the member named, and status 1, through the normal teardown; no error popup, no exception.
TEST(GameExecutableTest, ARefusedDesignFileEndsTheStartAtItsStepWithoutTheErrorPopup)
{
    const std::filesystem::path bundle = TestSupport::MakeTempDir("bundle");
    std::filesystem::copy(TestSupport::BundleDir(), bundle, std::filesystem::copy_options::recursive);
    {
        std::ofstream file(bundle / "common/content/design/CardLevels.json", std::ios::binary | std::ios::trunc);
        file << R"([{"ID":9500,"label":"cardLevels"}])";
    }
    SRunResult run = RunGame(TestSupport::MakeTempDir("home").string(), "--data '" + bundle.string() + "'");
    EXPECT_EQ(run.nExit, 1) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "ERROR: CGameContentMgr::LoadAll(): design file refused: CardLevels.json, entry 0 "
                                   "(ID 9500): levels: no array\n"))
        << run.strOutput;
    EXPECT_TRUE(
        Has(run.strOutput, "the city scene was not reached within 30 seconds (1800 frames); last step: download\n"))
        << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "error popup: ")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "fatal error: ")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "INFO: CSystemMgr::Shutdown(): every service is shut down\n")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "Sanitizer")) << run.strOutput;
}

namespace
{
using RestGameRun::CGameRestTest;
using RestGameRun::kEnvironmentAppID;

TEST_F(CGameRestTest, ReachesTheCityOverHttpsAndTheNextRunLoadsTheSameGame)
{
    const std::string home = TestSupport::MakeTempDir("home").string();
    const std::string args = RestArgs(CLoopbackServer::CaFile().string()) + " --skip-first-run";
    SRunResult first = RunGame(home, args);
    ASSERT_EQ(first.nExit, 0) << first.strOutput;
    const std::vector<std::string> saved = Summary(first.strOutput, "saved");
    ASSERT_GE(saved.size(), 7u) << first.strOutput;
    const std::string savedDigest = Find(first.strOutput, "  saved digest: (\\w+)\n");

    SRunResult second = RunGame(home, args);
    ASSERT_EQ(second.nExit, 0) << second.strOutput;
    EXPECT_EQ(Summary(second.strOutput, "loaded"), saved) << second.strOutput;
    EXPECT_EQ(Find(second.strOutput, "  loaded digest: (\\w+)\n"), savedDigest) << second.strOutput;
    EXPECT_EQ(m_pServer->UserIds().size(), 1u);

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
        const std::string token = Find(request.body, "\"accessToken\":\"(\\w+)\"");
        if (!token.empty())
            secrets.push_back(token);
    }
    ASSERT_FALSE(secrets.empty());
    for (const std::string& secret : secrets)
    {
        EXPECT_FALSE(Has(first.strOutput + second.strOutput, secret)) << secret;
    }
}

// Duel reports larger in all than the transport takes (other players' long nicks) no longer stop every start at
// the refreshes: the search fails alone with a log line, the connection stays, and the start reaches the city.
TEST_F(CGameRestTest, ARefreshWhoseReplyIsTooLargeIsSkippedAndTheStartGoesOn)
{
    ASSERT_TRUE(m_pServer->AddRule(
        R"({"action":"huge","method":"POST","pathPrefix":"/v1/entities/duelReport/query","bytes":17000000,"times":0})"));
    const std::string home = TestSupport::MakeTempDir("home").string();
    SRunResult run = RunGame(home, RestArgs(CLoopbackServer::CaFile().string()) + " --skip-first-run");
    EXPECT_EQ(run.nExit, 0) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "city scene reached\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, ": reply too large: the read fails, the connection stays\n")) << run.strOutput;
    EXPECT_TRUE(
        Has(run.strOutput, "INFO: CStartupScene: the duel reports refresh failed: skipped, the start goes on\n"))
        << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "LoseConnection")) << run.strOutput;
}

struct SRefreshFaultCase
{
    const char* name;
    // What the loopback back end does to every read of the refresh, and the start of the read's path.
    const char* action;
    const char* path;
    // The refresh the log names as skipped, and the cause its failed transfer is logged with ("": it has an
    // answer, a refusal).
    const char* refresh;
    const char* cause;
};

class CGameRefreshFaultTest : public CGameRestTest, public testing::WithParamInterface<SRefreshFaultCase>
{
};

// A refresh the start may do without is skipped whatever its read meets (a dropped connection, no answer in time,
// a server error, a refusal): the start reaches the city with status 0, without the connection-lost popup.
TEST_P(CGameRefreshFaultTest, IsSkippedAndTheStartReachesTheCity)
{
    const SRefreshFaultCase& c = GetParam();
    ASSERT_TRUE(m_pServer->AddRule(std::string("{") + c.action + R"(,"method":"POST","pathPrefix":")" + c.path +
                                   R"(","times":0})"));
    const std::string home = TestSupport::MakeTempDir("home").string();
    SRunResult run = RunGame(home, RestArgs(CLoopbackServer::CaFile().string()) + " --skip-first-run --timeout 2");
    EXPECT_EQ(run.nExit, 0) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "city scene reached\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, std::string("INFO: CStartupScene: the ") + c.refresh +
                                       " refresh failed: skipped, the start goes on\n"))
        << run.strOutput;
    EXPECT_EQ(Has(run.strOutput, std::string(": ") + c.cause + ": the read fails, the connection stays\n"),
              *c.cause != '\0')
        << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "LoseConnection")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "error popup: ")) << run.strOutput;
}

// The ranking is a versioned entity; the duel reports' query carries its page in parameters after the path.
const char* const kRankingRead = "/v1/entities-occ/ranking/query";
const char* const kDuelReportsRead = "/v1/entities/duelReport/query";

const SRefreshFaultCase kRefreshFaultCases[] = {
    {"RankingDropped", R"("action":"drop")", kRankingRead, "ranking", "connection dropped"},
    {"RankingTooSlow", R"("action":"delay","seconds":5)", kRankingRead, "ranking", "no answer in time"},
    {"RankingServerError", R"("action":"status","status":500)", kRankingRead, "ranking", "HTTP status 500"},
    {"DuelReportsDropped", R"("action":"drop")", kDuelReportsRead, "duel reports", "connection dropped"},
    {"DuelReportsTooSlow", R"("action":"delay","seconds":5)", kDuelReportsRead, "duel reports", "no answer in time"},
    {"DuelReportsServerError", R"("action":"status","status":500)", kDuelReportsRead, "duel reports",
     "HTTP status 500"},
    {"DuelReportsRefused", R"("action":"status","status":404)", kDuelReportsRead, "duel reports", ""},
};

INSTANTIATE_TEST_SUITE_P(Refreshes, CGameRefreshFaultTest, testing::ValuesIn(kRefreshFaultCases),
                         [](const testing::TestParamInfo<SRefreshFaultCase>& info) { return info.param.name; });

// The timeout the player sets is the one a request runs to: a ranking that answers every try after six seconds,
// within the twenty given, is read, not abandoned after a few seconds without bytes.
TEST_F(CGameRestTest, ARequestSlowerThanAFewSecondsIsAnsweredWithinThePlayersTimeout)
{
    ASSERT_TRUE(m_pServer->AddRule(std::string(R"({"action":"delay","seconds":6,"times":0,"method":"POST",)") +
                                   R"("pathPrefix":")" + kRankingRead + "\"}"));
    const std::string home = TestSupport::MakeTempDir("home").string();
    SRunResult run = RunGame(home, RestArgs(CLoopbackServer::CaFile().string()) + " --skip-first-run --timeout 20");
    EXPECT_EQ(run.nExit, 0) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "city scene reached\n")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "the ranking refresh failed")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "no answer in time")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "LoseConnection")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "error popup: ")) << run.strOutput;
    // The read the server held back is the ranking's.
    size_t nRankingReads = 0;
    for (const CLoopbackServer::SRequest& request : m_pServer->Requests())
        nRankingReads += request.target.rfind(kRankingRead, 0) == 0 ? 1 : 0;
    EXPECT_GE(nRankingReads, 1u);
}

// A content version from the server whose design file is refused is not applied: the start goes on with the content
// the build ships, and the version is fetched once at each start, never again within one.
TEST_F(CGameRestTest, ARefusedContentVersionLeavesTheShippedContentAndIsFetchedAgainAtTheNextStart)
{
    cJSON* pConfig = cJSON_Parse(ReadBundleFile("server/appconfig.json").c_str());
    ASSERT_NE(pConfig, nullptr);
    cJSON_ReplaceItemInObject(pConfig, "content_versions", cJSON_Parse(R"({"100":{"versionID":2}})"));
    cJSON* pSettings = cJSON_GetObjectItem(cJSON_GetObjectItem(pConfig, "game_settings"), "default");
    cJSON_ReplaceItemInObject(pSettings, "content_link", cJSON_CreateString(m_pServer->ContentUrl("", true).c_str()));
    char* szConfig = cJSON_PrintUnformatted(pConfig);
    const std::string config = szConfig;
    cJSON_free(szConfig);
    cJSON_Delete(pConfig);
    // The configuration of the fixture is replaced.
    ASSERT_TRUE(m_pServer->Reset());
    ASSERT_TRUE(m_pServer->Seed("plain", "appConfig", config));
    ASSERT_TRUE(m_pServer->Seed("plain", "serversConfig", ReadBundleFile("server/serversConfig.json")));
    ASSERT_TRUE(m_pServer->PutFile("gameContent2.json.gz",
                                   R"({"updates":[{"name":"CardLevels.json","content":[{"ID":9500,"levels":"x"}]}]})"));

    const std::string home = TestSupport::MakeTempDir("home").string();
    const std::string args = RestArgs(CLoopbackServer::CaFile().string());
    for (int nStart = 1; nStart <= 2; ++nStart)
    {
        SRunResult run = RunGame(home, args);
        EXPECT_EQ(run.nExit, 0) << run.strOutput;
        EXPECT_TRUE(Has(run.strOutput, "ERROR: CGameContentMgr::OnContentDownloaded(): refused content version 2 "
                                       "(fetched again at the next start): CardLevels.json, entry 0 (ID 9500): "
                                       "levels: no array\n"))
            << run.strOutput;
        EXPECT_TRUE(Has(run.strOutput, "city scene reached\n")) << run.strOutput;
        size_t nFetches = 0;
        for (const CLoopbackServer::SRequest& request : m_pServer->Requests())
            nFetches += request.target.rfind("/content/gameContent2.json.gz?", 0) == 0 ? 1 : 0;
        EXPECT_EQ(nFetches, static_cast<size_t>(nStart));
    }
}

struct FaultCase
{
    const char* name;
    // A fault rule of the loopback back end; none when empty.
    const char* rule;
    // The step the failed run names.
    const char* line;
    // Without --ca-file (the system's bundle does not know the test CA), or on a port nobody listens on.
    bool bSystemCa = false;
    bool bClosedPort = false;
    bool bTimeoutMayFollow = false;
    // Seconds a request may take: a long body must be read up to the client's cap within them, even on a busy
    // machine.
    int nTimeoutSeconds = 2;
};

class CGameFaultTest : public CGameRestTest, public testing::WithParamInterface<FaultCase>
{
};

// A start-up whose back end fails ends naming the step it stopped at, with status 1 and without a sanitizer report;
// the next run against the good back end reaches the city as the guest the first one made, and the server holds
// that one user only.
TEST_P(CGameFaultTest, EndsWithTheCauseAndTheNextRunKeepsTheGuest)
{
    const FaultCase& fault = GetParam();
    if (*fault.rule)
    {
        ASSERT_TRUE(m_pServer->AddRule(fault.rule));
    }
    int nClosed = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(bind(nClosed, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(getsockname(nClosed, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string closedUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/v1";

    const std::string home = TestSupport::MakeTempDir("home").string();
    const std::string ca = " --ca-file '" + CLoopbackServer::CaFile().string() + "'";
    const std::string args = "--backend rest --timeout " + std::to_string(fault.nTimeoutSeconds) + " --server " +
                             (fault.bClosedPort ? closedUrl : m_pServer->BaseUrl(true)) + (fault.bSystemCa ? "" : ca);
    SRunResult failed = RunGame(home, args);
    close(nClosed);
    EXPECT_EQ(failed.nExit, 1) << failed.strOutput;
    // A stalled or trickling reply may outlast the frames or time out first, so its cause may follow or not.
    const std::string notReached =
        "the city scene was not reached within 30 seconds (1800 frames); " + std::string(fault.line);
    EXPECT_TRUE(Has(failed.strOutput, notReached + "\n") ||
                (fault.bTimeoutMayFollow && Has(failed.strOutput, notReached + " (no answer in time)\n")))
        << failed.strOutput;
    for (const char* report : {"Sanitizer", "runtime error"})
    {
        EXPECT_FALSE(Has(failed.strOutput, report)) << failed.strOutput;
    }
    const std::vector<std::string> usersBefore = m_pServer->UserIds();

    ASSERT_TRUE(m_pServer->ClearRules());
    SRunResult next = RunGame(home, RestArgs(CLoopbackServer::CaFile().string()));
    ASSERT_EQ(next.nExit, 0) << next.strOutput;
    const std::string user = Find(next.strOutput, "  user: (\\w+)\n");
    if (!usersBefore.empty())
    {
        EXPECT_EQ(std::vector<std::string>{user}, usersBefore) << next.strOutput;
    }
    EXPECT_EQ(m_pServer->UserIds(), std::vector<std::string>{user});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CGameFaultTest,
    testing::Values(
        FaultCase{"ClosedPort", "", "last step: controller start (connection refused)", false, true},
        FaultCase{"UntrustedCertificate", "", "last step: controller start (certificate refused)", true, false, false,
                  10},
        FaultCase{"DroppedCreation", R"({"action":"drop","method":"POST","path":"/v1/users","times":0})",
                  "last step: connect (connection dropped)"},
        FaultCase{"HugeCreation", R"({"action":"huge","method":"POST","path":"/v1/users","times":0})",
                  "last step: connect (reply too large)", false, false, false, 30},
        FaultCase{"ServerErrorAtLogin",
                  R"({"action":"status","status":500,"path":"/v1/session/internalToken","times":0})",
                  "last step: connect (HTTP status 500)"},
        FaultCase{"StalledLogin", R"({"action":"stall","path":"/v1/session/internalToken","seconds":10,"times":0})",
                  "last step: connect", false, false, true},
        FaultCase{"TricklingLogin", R"({"action":"trickle","path":"/v1/session/internalToken","seconds":10,"times":0})",
                  "last step: connect", false, false, true},
        FaultCase{"GzipBombAtLogin", R"({"action":"gzipbomb","path":"/v1/session/internalToken","times":0})",
                  "last step: connect (reply too large)"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST_F(CGameRestTest, StopsWhenTheCaFileCannotBeRead)
{
    SRunResult run = RunGame(TestSupport::MakeTempDir("home").string(), RestArgs("/nonexistent/ca.pem"));
    EXPECT_EQ(run.nExit, 2) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "the CA file cannot be read: /nonexistent/ca.pem")) << run.strOutput;
}
} // namespace

namespace
{
struct BadFileCase
{
    const char* name;
    // Spoils a copy of the bundle, or the user data folder, before the run.
    std::function<void(const std::filesystem::path& bundle, const std::filesystem::path& data)> spoil;
    int nExit;
    // A line of the output; "%b" stands for the bundle copy's design folder, "%d" for the user data folder.
    const char* line;
};

class CGameBadFileTest : public testing::TestWithParam<BadFileCase>
{
};

// A bad file of the bundle or of the player's data is named in the output and ends the run with a clean status.
TEST_P(CGameBadFileTest, IsNamedAndEndsTheRunCleanly)
{
    const std::filesystem::path bundle = TestSupport::MakeTempDir("bundle");
    std::filesystem::copy(TestSupport::BundleDir(), bundle, std::filesystem::copy_options::recursive);
    const std::filesystem::path home = TestSupport::MakeTempDir("home");
    const std::filesystem::path data = home / "KeloFootball";
    std::filesystem::create_directories(data);
    GetParam().spoil(bundle / "common/content/design", data);
    SRunResult run = RunGame(home.string(), "--data '" + bundle.string() + "'");
    EXPECT_EQ(run.nExit, GetParam().nExit) << run.strOutput;
    std::string line = GetParam().line;
    for (const auto& [mark, path] : {std::pair{std::string("%b"), (bundle / "common/content/design").string()},
                                     std::pair{std::string("%d"), data.string()}})
        if (line.find(mark) != std::string::npos)
            line.replace(line.find(mark), 2, path);
    EXPECT_TRUE(Has(run.strOutput, line)) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "error popup: ")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "Sanitizer")) << run.strOutput;
}

void Write(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CGameBadFileTest,
    testing::Values(
        BadFileCase{"CardFileMissing",
                    [](const std::filesystem::path& design, const std::filesystem::path&)
                    { std::filesystem::remove(design / "CardDefs.json"); },
                    1, "ERROR: CGameContentMgr::LoadAll(): design file is no JSON array: CardDefs.json\n"},
        BadFileCase{"CardFileBroken",
                    [](const std::filesystem::path& design, const std::filesystem::path&)
                    { Write(design / "CardDefs.json", "[{\"ID\":"); },
                    1, "ERROR: CGameContentMgr::LoadAll(): design file is no JSON array: CardDefs.json\n"},
        BadFileCase{"DesignFileAFolder",
                    [](const std::filesystem::path& design, const std::filesystem::path&)
                    {
                        std::filesystem::remove(design / "LevelDefs.json");
                        std::filesystem::create_directory(design / "LevelDefs.json");
                    },
                    1, "ERROR: CKeloSafeFile::Read(): not a regular file: %b/LevelDefs.json\n"},
        BadFileCase{"DesignFileAFifo",
                    [](const std::filesystem::path& design, const std::filesystem::path&)
                    {
                        std::filesystem::remove(design / "LevelDefs.json");
                        ASSERT_EQ(mkfifo((design / "LevelDefs.json").c_str(), 0600), 0);
                    },
                    1, "ERROR: CKeloSafeFile::Read(): not a regular file: %b/LevelDefs.json\n"},
        BadFileCase{"WrongTypesInADesignFile",
                    [](const std::filesystem::path& design, const std::filesystem::path&)
                    { Write(design / "LevelDefs.json", R"([{"ID":"abc","lvl":"one"},{"ID":502,"lvl":1e999}])"); },
                    0,
                    "ERROR: CGameContentMgr::LoadAll(): design file LevelDefs.json: 3 values of a wrong type or out "
                    "of range took their defaults\n"},
        // A store that cannot be read is kept aside, and the game starts as a new guest's.
        BadFileCase{"StoreFileAFifo",
                    [](const std::filesystem::path&, const std::filesystem::path& data)
                    { ASSERT_EQ(mkfifo((data / "GameData.dat").c_str(), 0600), 0); },
                    0,
                    "WARN: CKeloSafeFile::KeepAside(): unreadable file kept aside: %d/GameData.dat -> "
                    "GameData.dat.unreadable-"},
        BadFileCase{"StoreFileHuge",
                    [](const std::filesystem::path&, const std::filesystem::path& data)
                    {
                        Write(data / "GameData.dat", "{");
                        std::filesystem::resize_file(data / "GameData.dat", 1u << 30);
                    },
                    0,
                    "WARN: CKeloSafeFile::KeepAside(): unreadable file kept aside: %d/GameData.dat -> "
                    "GameData.dat.unreadable-"}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });
} // namespace

namespace
{
struct SUnsavableCase
{
    const char* name;
    // The user data home of the run, made under the test's folder.
    std::function<std::filesystem::path(const std::filesystem::path& dir)> home;
    // How the temporary file of the save could not be made.
    const char* why;
    // A first run plays the tutorial, which keeps the game from being saved: its writes of the store still fail.
    const char* args;
};

class CGameUnsavableTest : public testing::TestWithParam<SUnsavableCase>
{
};

// A game whose saves cannot reach the data folder does not claim to be saved: the summary says why, and the run ends
// with status 1.
TEST_P(CGameUnsavableTest, SaysTheGameIsNotSavedAndWhyAndEndsWithOne)
{
    const std::filesystem::path home = GetParam().home(TestSupport::MakeTempDir("home"));
    SRunResult run = RunGame(home.string(), GetParam().args);
    EXPECT_EQ(run.nExit, 1) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "city scene reached\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "game not saved: cannot create a temporary file in: " +
                                       (home / "KeloFootball").string() + ": " + GetParam().why + "\n"))
        << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "game saved:")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "Sanitizer")) << run.strOutput;
}

INSTANTIATE_TEST_SUITE_P(Homes, CGameUnsavableTest,
                         testing::Values(SUnsavableCase{"DataHomeIsAFile",
                                                        [](const std::filesystem::path& dir)
                                                        {
                                                            std::ofstream(dir / "home") << "a file";
                                                            return dir / "home";
                                                        },
                                                        "Not a directory", "--skip-first-run"},
                                         SUnsavableCase{"PathTooLong",
                                                        [](const std::filesystem::path& dir)
                                                        { return dir / std::string(300, 'x'); },
                                                        "File name too long", "--skip-first-run"},
                                         SUnsavableCase{"FirstRunDataHomeIsAFile",
                                                        [](const std::filesystem::path& dir)
                                                        {
                                                            std::ofstream(dir / "home") << "a file";
                                                            return dir / "home";
                                                        },
                                                        "Not a directory", ""}),
                         [](const testing::TestParamInfo<SUnsavableCase>& info) { return info.param.name; });

#if GAME_DEVELOPER
struct SFullDiskCase
{
    const char* name;
    // The data files whose writes fail as on a full disk (GAME_FAIL_WRITES), and the one the summary names.
    const char* faults;
    const char* file;
};

class CGameFullDiskTest : public testing::TestWithParam<SFullDiskCase>
{
};

// Whichever file of the session could not be written last time it was (the store, the offline back end's user
// defaults, the reminders), the summary says the game is not saved and why, and the run ends with status 1.
TEST_P(CGameFullDiskTest, SaysTheGameIsNotSavedAndWhyAndEndsWithOne)
{
    const std::filesystem::path home = TestSupport::MakeTempDir("home");
    const std::string prefix = std::string("env GAME_FAIL_WRITES='") + GetParam().faults + "'";
    SRunResult run = RunGame(home.string(), "--skip-first-run", prefix);
    EXPECT_EQ(run.nExit, 1) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "city scene reached\n")) << run.strOutput;
    EXPECT_TRUE(
        Has(run.strOutput, "game not saved: cannot write: " + (home / "KeloFootball" / GetParam().file).string() +
                               ": No space left on device\n"))
        << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "game saved:")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "Sanitizer")) << run.strOutput;
}

INSTANTIATE_TEST_SUITE_P(Files, CGameFullDiskTest,
                         testing::Values(SFullDiskCase{"UserDefaults", "UserDefaults.json", "UserDefaults.json"},
                                         SFullDiskCase{"Store", "GameData.dat", "GameData.dat"},
                                         SFullDiskCase{"Reminders", "notifications.json", "notifications.json"},
                                         SFullDiskCase{"FirstOfTwo", "UserDefaults.json,notifications.json",
                                                       "UserDefaults.json"}),
                         [](const testing::TestParamInfo<SFullDiskCase>& info) { return info.param.name; });

// Writes that failed for a while and then held every value leave nothing unsaved: the files agree again, the
// summary says the game is saved and the next run loads the game it saved.
TEST(GameExecutableTest, AFullDiskThatFreesUpBeforeTheEndLeavesTheGameSaved)
{
    const std::string home = TestSupport::MakeTempDir("home").string();
    SRunResult first = RunGame(home, "--skip-first-run", "env GAME_FAIL_WRITES='UserDefaults.json:2'");
    ASSERT_EQ(first.nExit, 0) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, ": No space left on device\n")) << first.strOutput;
    const std::vector<std::string> saved = Summary(first.strOutput, "saved");
    ASSERT_GE(saved.size(), 7u) << first.strOutput;
    SRunResult second = RunGame(home, "--skip-first-run");
    ASSERT_EQ(second.nExit, 0) << second.strOutput;
    EXPECT_EQ(Summary(second.strOutput, "loaded"), saved) << second.strOutput;
    EXPECT_EQ(Find(second.strOutput, "  loaded digest: (\\w+)\n"), Find(first.strOutput, "  saved digest: (\\w+)\n"));
}
#endif

// A first run ends in the tutorial, which keeps saving off: the summary says so plainly and shows what the device
// holds, the game as it was last saved.
TEST(GameExecutableTest, AFirstRunSaysThatSavingIsOffWhileTheTutorialRuns)
{
    SRunResult run = RunGame(TestSupport::MakeTempDir("home").string(), "");
    EXPECT_EQ(run.nExit, 0) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "city scene reached\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "game not saved: saving is off while the tutorial runs\n")) << run.strOutput;
    EXPECT_TRUE(Has(run.strOutput, "game last saved:\n")) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "game saved:")) << run.strOutput;
    // The figures are those of the game the store holds, and a first run in the tutorial has stored none yet: the
    // block shows only the digest of the empty text, never the game in memory.
    EXPECT_EQ(Find(run.strOutput, "  saved digest: (\\w+)\n"),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855")
        << run.strOutput;
    EXPECT_TRUE(Summary(run.strOutput, "last saved").empty()) << run.strOutput;
    EXPECT_FALSE(Summary(run.strOutput, "loaded").empty()) << run.strOutput;
}

// A second game on a data folder another game holds says so and stops before it reads or tidies anything there.
TEST(GameExecutableTest, ASecondGameOnTheSameDataFolderStops)
{
    const std::filesystem::path home = TestSupport::MakeTempDir("home");
    const std::filesystem::path data = home / "KeloFootball";
    std::filesystem::create_directories(data);
    std::ofstream(data / ".GameData.dat.tmp-a1B2c3") << "the other game's write";
    const int fd = open((data / "game.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    SRunResult run = RunGame(home.string(), "");
    close(fd);
    EXPECT_EQ(run.nExit, 1) << run.strOutput;
    EXPECT_TRUE(
        Has(run.strOutput, "another game is running on the data folder " + data.string() + ": this one stops\n"))
        << run.strOutput;
    EXPECT_TRUE(std::filesystem::exists(data / ".GameData.dat.tmp-a1B2c3"));
    EXPECT_FALSE(std::filesystem::exists(data / "GameData.dat"));
}

// With the clock in 2040 a game reaches the city, saves (its reminders in 2040 too) and the next run loads the game
// it saved. The run's clock is set by libfaketime, which must come after the sanitizer's runtime.
TEST(GameExecutableTest, AfterTwentyThirtyEightTheGameIsSavedAndLoadedBack)
{
    if (!std::filesystem::exists("/usr/bin/faketime"))
        GTEST_SKIP() << "no faketime";
    const char* szAsan = std::getenv("ASAN_OPTIONS");
    const std::string prefix = "env ASAN_OPTIONS='" + std::string(szAsan ? szAsan : "") +
                               ":verify_asan_link_order=0' /usr/bin/faketime '2040-06-01 12:00:00'";
    const std::string home = TestSupport::MakeTempDir("home").string();
    SRunResult first = RunGame(home, "", prefix);
    ASSERT_EQ(first.nExit, 0) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "city scene reached\n")) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "WARN: StoredSeconds(): the time 22221")) << first.strOutput;
    EXPECT_TRUE(Has(first.strOutput, "ScheduleNotification(): notification 1 at 22225")) << first.strOutput;
    const std::string savedDigest = Find(first.strOutput, "  saved digest: (\\w+)\n");
    ASSERT_FALSE(savedDigest.empty()) << first.strOutput;
    SRunResult second = RunGame(home, "", prefix);
    ASSERT_EQ(second.nExit, 0) << second.strOutput;
    EXPECT_EQ(Find(second.strOutput, "  loaded digest: (\\w+)\n"), savedDigest) << second.strOutput;
    EXPECT_FALSE(Has(first.strOutput + second.strOutput, "runtime error")) << first.strOutput << second.strOutput;
}
} // namespace

namespace
{
// Starts the game on the offline back end and kills it once it has printed that many lines (or when it ends).
void RunAndKillAfterLines(const std::string& home, int nLines)
{
    const char* szExe = std::getenv("GAME_EXECUTABLE");
    ASSERT_NE(szExe, nullptr);
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    const std::string strEnv = "XDG_DATA_HOME=" + home;
    const std::string strBundle = TestSupport::BundleDir().string();
    std::vector<std::string> args = {szExe, "--data", strBundle, "--headless", "--skip-first-run"};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {strEnv};
    for (char** p = environ; *p; ++p)
        if (std::strncmp(*p, "XDG_DATA_HOME=", 14) != 0)
            env.emplace_back(*p);
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int nSpawned = posix_spawn(&pid, szExe, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    ASSERT_EQ(nSpawned, 0);
    FILE* pOut = fdopen(out[0], "r");
    char szLine[4096];
    for (int n = 0; n < nLines && std::fgets(szLine, sizeof(szLine), pOut) != nullptr; ++n)
    {
    }
    kill(pid, SIGKILL);
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    std::fclose(pOut);
}

// Killed at ever later moments of its run, the game always starts again as the same player, and no file is left
// unreadable or half-written.
TEST(GameExecutableTest, AKillAtAnyMomentLosesNothing)
{
    const std::string home = TestSupport::MakeTempDir("home").string();
    const std::filesystem::path data = std::filesystem::path(home) / "KeloFootball";
    for (int nLines : {2, 30, 120})
    {
        RunAndKillAfterLines(home, nLines);
        SRunResult next = RunGame(home, "--skip-first-run");
        ASSERT_EQ(next.nExit, 0) << "killed after " << nLines << " lines\n" << next.strOutput;
        ASSERT_TRUE(Has(next.strOutput, "  user: 8001\n")) << "killed after " << nLines << " lines\n" << next.strOutput;
        for (const auto& entry : std::filesystem::directory_iterator(data))
        {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".unreadable-"), std::string::npos) << name << " after a kill at line " << nLines;
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name << " after a kill at line " << nLines;
        }
    }
}
} // namespace
