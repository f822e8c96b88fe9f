/*
 * Runs the configuration, the world list and the metrics against a loopback server that records
 * requests and serves seeded entities. A test seeds what the server should hold, starts a load,
 * waits for its capture and then checks the parsed values, the log or the recorded requests. The
 * configuration and the world list share the storage manager of the game data, so that data has to
 * be initialised first. The parameterised part feeds malformed configurations and expects defaults
 * and log lines in place of raised errors.
 */
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/CServersConfig.h"
#include "classes/client/system/platform/linux/CMetrics_linux.h"
#include "classes/common/SGameMetricDataLevelUp.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/game/CGameRandomizer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/RaiseCapture.h"
#include "tests/KeloFramework/classes/server/BrevServerFixture.h"
#include "tests/support/TestSupport.h"

namespace
{
// Reads in binary so that the bytes reach the server unchanged. A file that cannot be opened gives
// an empty string, not an error.
std::string BundleText(const char* szRelativePath)
{
    std::ifstream file(TestSupport::BundleDir() / szRelativePath, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The configuration and the worlds on the REST back end against the loopback peer: the player in "espana00",
// the server clock at kNow and a seeded randomizer.
class ServicesRestTest : public CBrevServerTest
{
protected:
    // The order matters: the fixture's server and the login come first, the entity types are
    // registered before the data is initialised, and the two configurations get their storage
    // manager from that data at the end.
    void SetUp() override
    {
        CBrevServerTest::SetUp();
        LogIn();
        CGameDataMgr::RegisterEntityTypes();
        ASSERT_TRUE(m_data.Init());
        m_data.CreateMainData("espana00");
        // A fixed state makes each run draw the same numbers.
        m_random.SetState(7);
        CGameRandomizer::SetInstance(&m_random);
        m_worlds.SetStorageMgr(m_data.GetStorageMgr());
        m_config.SetStorageMgr(m_data.GetStorageMgr());
        ASSERT_TRUE(m_worlds.Init());
    }
    // The randomizer is a member, so the global pointer to it is cleared before it goes away. The
    // data is released while the fixture's server still stands.
    void TearDown() override
    {
        CGameRandomizer::SetInstance(nullptr);
        m_data.Release();
        CBrevServerTest::TearDown();
    }

    CGameDataMgr m_data;
    CGameRandomizer m_random;
    CServersConfig m_worlds;
    CGlobalConfig m_config;
};

TEST_F(ServicesRestTest, TheApplicationConfigAndTheWorldsLoad)
{
    // Seeds the very files that ship with the game, so a change there that the client cannot parse
    // shows up here.
    ASSERT_TRUE(Loopback().Seed("plain", "appConfig", BundleText("server/appconfig.json")));
    ASSERT_TRUE(Loopback().Seed("plain", "serversConfig", BundleText("server/serversConfig.json")));
    m_config.m_localConfig.build_version = 100;
    CResultCapture config;
    config.Listen(m_config.LoadAppConfig());
    // Await() tells that an answer came, Done() on the next line that it was a success; both are
    // needed.
    ASSERT_TRUE(Await(config));
    EXPECT_TRUE(config.Done());
    EXPECT_EQ(m_config.m_appConfig.content_versions.versionID, 1);
    EXPECT_EQ(m_config.m_appConfig.client_versions.cur_build_version, 100);
    CResultCapture worlds;
    worlds.Listen(m_worlds.LoadServersConfig());
    ASSERT_TRUE(Await(worlds));
    EXPECT_TRUE(worlds.Done());
    EXPECT_TRUE(m_worlds.IsWorldListed("international00"));
}

// One malformed entity and what its load must leave behind: whether it still succeeds, and two log
// lines.
struct SUntrustedConfigCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    const char* szEntity;
    // True when just the bad members are dropped and the rest is read; false when the whole entity
    // is refused.
    bool bLoaded;
    // Two lines the load logs.
    const char* szLine;
    const char* szSecondLine;
};

// In the first row the number 7 and the text "many" are dropped, while duelMaxReports next to them
// is still read as 33. The second row holds the same 33, but the object is refused as a whole, so
// that value must not get through. The third fails on its data version before any setting counts.
const SUntrustedConfigCase kUntrustedConfigCases[] = {
    {"MembersOfAnotherType",
     R"({"id":"singleton","client_versions":7,"game_settings":{"default":{"chat_maxUsers":"many","duelMaxReports":33}}})",
     true, "WARN: CGlobalConfig::LoadSettings(): \"client_versions\" is not an object: its default is used",
     "WARN: CGlobalConfig::LoadSettings(): \"chat_maxUsers\" is not a number: its default is used"},
    {"AnotherObjectType", R"({"id":"singleton","OBJTYPE":12,"game_settings":{"default":{"duelMaxReports":33}}})", false,
     "FATAL: Invalid type [-1] for data key[app_config], expected [12]",
     "WARN: CKeloException::Raise(): skipped in a lenient read: CDataSnapshot::LoadKeyObject (code -1)"},
    {"DataVersionOfAnotherType", R"({"id":"singleton","VERSION_DATA":"new","game_settings":{}})", false,
     "ERROR: CDataSnapshot::SetStorageItem(): VERSION_DATA is not a number: key [app_config]",
     "WARN: CGlobalConfig::LoadAppConfig(): the application config could not be loaded: error 2"},
};

// Joins the REST fixture, which brings the server and the configuration, with the interface that
// supplies GetParam().
class CUntrustedConfigTest : public ServicesRestTest, public testing::WithParamInterface<SUntrustedConfigCase>
{
};

// The server writes the application configuration: what cannot be read keeps its default with a log line, and
// nothing is raised.
TEST_P(CUntrustedConfigTest, KeepsTheDefaultsWithALogLine)
{
    const SUntrustedConfigCase& c = GetParam();
    ASSERT_TRUE(Loopback().Seed("plain", "appConfig", c.szEntity));
    m_config.m_localConfig.build_version = 100;
    // Both captures have to exist before the load starts, or early log lines and raises would be
    // missed.
    CRaiseCapture raised;
    CLogCapture log;
    CResultCapture config;
    config.Listen(m_config.LoadAppConfig());
    ASSERT_TRUE(Await(config));
    EXPECT_EQ(config.Done(), c.bLoaded);
    EXPECT_TRUE(raised.Raises().empty());
    EXPECT_TRUE(log.Contains(c.szLine)) << testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains(c.szSecondLine)) << testing::PrintToString(log.Lines());
    // The local build version was set to 100 above, yet this stays 0: a missing server value is
    // not filled from the local configuration.
    EXPECT_EQ(m_config.m_appConfig.client_versions.cur_build_version, 0);
    EXPECT_EQ(m_config.m_appConfig.game_settings.chat_maxUsers, 100);
    // Tells the two outcomes apart: 33 comes from the entity, 20 is the default left by a refused
    // load.
    EXPECT_EQ(m_config.m_appConfig.game_settings.duelMaxReports, c.bLoaded ? 33 : 20);
}

// Names each instance after its row, which gives
// Entities/CUntrustedConfigTest.KeepsTheDefaultsWithALogLine/MembersOfAnotherType for the first.
INSTANTIATE_TEST_SUITE_P(Entities, CUntrustedConfigTest, testing::ValuesIn(kUntrustedConfigCases),
                         [](const testing::TestParamInfo<SUntrustedConfigCase>& info) { return info.param.name; });

TEST_F(ServicesRestTest, TheActivePlayersOfTheWorldAreCountedAndSaved)
{
    ASSERT_TRUE(Loopback().Seed("plain", "serversConfig",
                                R"({"id":"singleton","servers":[{"id":"espana00","language":1,"updatedAt":0}]})"));
    // Players carry updatedAt in thousandths of kNow's unit, hence the factor 1000. The cast comes
    // first so that the product is computed in 64 bits.
    const long long nRecent = (static_cast<long long>(kNow) - 1000) * 1000;
    // The limit is 1296000 before kNow, which is 15 times 86400; this player lies one unit beyond
    // it and must not count.
    const long long nOld = (static_cast<long long>(kNow) - 1296000 - 1) * 1000;
    // Two of the four count. The third is in the right world but too old, the fourth is recent but
    // in another world, so each filter is tested by one player.
    const std::pair<const char*, long long> players[] = {
        {"espana00", nRecent}, {"espana00", nRecent}, {"espana00", nOld}, {"english00", nRecent}};
    // Gives the entities the ids "m1" to "m4", so that none replaces another.
    int nPlayer = 0;
    for (const auto& [szWorld, nUpdatedAt] : players)
        ASSERT_TRUE(Loopback().Seed("plain", "mainData",
                                    R"({"id":"m)" + std::to_string(++nPlayer) + R"(","universe":")" + szWorld +
                                        R"(","updatedAt":)" + std::to_string(nUpdatedAt) + "}"));
    // The world list must be loaded before the refresh, which stores its count in the entry for
    // "espana00".
    CResultCapture loaded;
    loaded.Listen(m_worlds.LoadServersConfig());
    ASSERT_TRUE(Await(loaded) && loaded.Done());

    CResultCapture refreshed;
    refreshed.Listen(m_worlds.RefreshActiveUsers("espana00"));
    ASSERT_TRUE(Await(refreshed));
    EXPECT_TRUE(refreshed.Done());
    // Lets the remaining traffic finish before the recorded requests are read and the list is
    // loaded again.
    Drain();
    bool bCounted = false;
    for (const CLoopbackServer::SRequest& request : Requests())
        if (request.target.find("/mainData/count") != std::string::npos)
        {
            // Without this flag the loop would pass silently if no count request had been sent at
            // all.
            bCounted = true;
            EXPECT_EQ(request.body, CServersConfig::MakeActiveUsersQuery("espana00", kNow - 1296000));
        }
    EXPECT_TRUE(bCounted);
    EXPECT_EQ(m_worlds.FindServer("espana00")->activeUsers, 2);
    EXPECT_EQ(m_worlds.FindServer("espana00")->updatedAt, kNow);

    // A second, empty list: its count of 2 can come only from what the refresh saved on the
    // server, not from the memory of m_worlds.
    CServersConfig stored;
    stored.SetStorageMgr(m_data.GetStorageMgr());
    CResultCapture reloaded;
    reloaded.Listen(stored.LoadServersConfig());
    ASSERT_TRUE(Await(reloaded) && reloaded.Done());
    ASSERT_NE(stored.FindServer("espana00"), nullptr);
    EXPECT_EQ(stored.FindServer("espana00")->activeUsers, 2);
}

TEST_F(ServicesRestTest, ARecordReachesTheBackEndsEventsInItsSavedForm)
{
    CMetrics_linux metrics;
    metrics.TrackMetric(SGameMetricDataLevelUp(6, ""));
    // The event is sent by a worker with no answer to wait for: poll the peer's requests.
    auto posted = []
    {
        for (const CLoopbackServer::SRequest& request : Requests())
            if (request.method == "POST" && request.target.find("/events") != std::string::npos)
                return request;
        // An empty request stands for "not sent yet"; the polling loop and the assertion below
        // test its body.
        return CLoopbackServer::SRequest{};
    };
    // Ends as soon as the event is seen and gives up after 100 rounds. The list of requests is
    // searched afresh in each round.
    for (int i = 0; i < 100 && posted().body.empty(); ++i)
    {
        Server().Update();
        Server().WaitForReplies(200);
    }
    const CLoopbackServer::SRequest request = posted();
    ASSERT_FALSE(request.body.empty());
    EXPECT_NE(request.body.find(R"("type":"level_up")"), std::string::npos) << request.body;
    // The level given as the number 6 is sent as the text "6". The key is spelt this way in the
    // body, so the search has to keep that spelling.
    EXPECT_NE(request.body.find(R"("stardard_data":{"level_reached":"6"})"), std::string::npos) << request.body;
}
} // namespace
