/*
 * Checks how the list of game worlds is loaded, searched, saved and refreshed, against a scripted
 * server that answers with the text a test has set and records the calls it gets. A test sets the
 * reply, starts a request, runs frames, then reads the capture, the call log and the list. A
 * refresh asks the server to count the recently saved players of a world when that world's last
 * update is old enough, and then saves the number with the record of the player's own world. Ages
 * are given relative to a fixed test time, so whether a refresh is due does not depend on the real
 * clock.
 */
#include "classes/client/system/CServersConfig.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/game/CGameRandomizer.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/RaiseCapture.h"
#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/KeloFramework/classes/server/ScriptedServer.h"
#include "tests/classes/common/data/RecordTestSupport.h"

namespace
{
using KeloServer::CKeloServer;

// Cut off in front of the last number: LoadWorlds adds the update time of "espana00" and the
// closing brackets. LoadWorlds(0) ends the text with "updatedAt":0}]}.
const char kWorlds[] = R"({"servers":[{"id":"english00","language":0,"updatedAt":0},
    {"id":"espana00","language":1,"updatedAt":)";

// The worlds on a scripted back end, the clock and randomizer driven by the test, the player in "english00".
class CServersConfigTest : public testing::Test
{
protected:
    CServersConfigTest()
    {
        auto pServer = std::make_unique<CScriptedServer>();
        // The raw pointer is taken before the server is moved into Startup, which leaves pServer
        // empty. It can be used until the destructor calls Shutdown.
        m_pServer = pServer.get();
        m_pServer->RegisterEntityType("mainData", false, false);
        m_pServer->RegisterEntityType("serversConfig", false, true);
        EXPECT_TRUE(CKeloServer::Startup(std::move(pServer), CKeloServer::SStartupInfo{}));
        EXPECT_TRUE(m_data.Init());
        m_data.CreateMainData("english00");
        // A fixed state makes the random numbers the same in each run.
        m_random.SetState(7);
        CGameRandomizer::SetInstance(&m_random);
        m_config.SetStorageMgr(m_data.GetStorageMgr());
        EXPECT_TRUE(m_config.Init());
    }
    ~CServersConfigTest() override
    {
        // The instance points at a member of this fixture, so it is cleared before that member
        // goes away.
        CGameRandomizer::SetInstance(nullptr);
        m_data.Release();
        CKeloServer::Shutdown();
    }

    void Frames()
    {
        // Six updates are enough for a load, and also for a refresh with its count and the save
        // that follows it.
        for (int i = 0; i < 6; ++i)
            m_pServer->Update();
    }
    void LoadWorlds(int32_t nSpainUpdatedAt)
    {
        m_pServer->strStoreReply = kWorlds + std::to_string(nSpainUpdatedAt) + "}]}";
        CResultCapture loaded;
        loaded.Listen(m_config.LoadServersConfig());
        Frames();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(loaded.Done());
        // The load's own calls are dropped, so that a test counts only what it causes itself.
        m_pServer->calls.clear();
    }

    CScriptedServer* m_pServer = nullptr;
    RecordTest::CFakeServerInfo m_time;
    CGameDataMgr m_data;
    CGameRandomizer m_random;
    // Declared after m_data, whose storage manager it is given, so it is destroyed first.
    CServersConfig m_config;
};

TEST_F(CServersConfigTest, LoadsTheListAndFindsTheFirstRecordOfAnId)
{
    m_pServer->strStoreReply = R"({"servers":[{"id":"a","language":-1,"activeUsers":5,"priority":2,"updatedAt":9,
        "hidden":true,"newId":3,"newURL":"https://news.example/3"},{"id":"a","language":4},7,
        {"id":"b","language":"x","newURL":"http://news.example/4"}]})";
    CLogCapture log;
    CResultCapture loaded;
    loaded.Listen(m_config.LoadServersConfig());
    CResultCapture second;
    // Asked while the first load is still open: it is refused at once, before a frame runs, and
    // the server sees a single request.
    second.Listen(m_config.LoadServersConfig());
    EXPECT_TRUE(second.Failed(-1));
    Frames();
    EXPECT_TRUE(loaded.Done());
    EXPECT_EQ(m_pServer->CountCalls("GetEntity serversConfig singleton"), 1u);
    // Four entries were sent and three are kept: both records named "a" and the one named "b". The
    // 7 is skipped.
    ASSERT_EQ(m_config.m_servers.size(), 3u);
    const CServersConfig::SServerInfo* pA = m_config.FindServer("a");
    // FindServer returns a pointer into the list itself, and for a repeated id the first match,
    // which is why language is -1 here and not 4. The pointer must not be used after another load.
    ASSERT_EQ(pA, &m_config.m_servers[0]);
    EXPECT_EQ(pA->language, -1);
    EXPECT_EQ(pA->activeUsers, 5);
    EXPECT_EQ(pA->priority, 2);
    EXPECT_EQ(pA->updatedAt, 9);
    EXPECT_TRUE(pA->hidden);
    EXPECT_EQ(pA->newId, 3);
    EXPECT_EQ(pA->newURL, "https://news.example/3");
    // A bad field does not cost the record: the text in "language" becomes the default 0, and the
    // address that is not https is emptied.
    EXPECT_EQ(m_config.FindServer("b")->language, 0);
    EXPECT_TRUE(m_config.FindServer("b")->newURL.empty());
    EXPECT_TRUE(m_config.IsWorldListed("b"));
    EXPECT_FALSE(m_config.IsWorldListed("c"));
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "WARN: CServersConfig::LoadFromSnapshot(): a world that is not an object is skipped",
                  "WARN: CServersConfig::LoadFromSnapshot(): \"language\" is not a number: its default is "
                  "used",
                  "WARN: CServersConfig::LoadFromSnapshot(): the news address of b is not https: dropped"}));

    // An answer without a list is a successful load that leaves no worlds, so a load replaces the
    // old records and does not add to them.
    m_pServer->strStoreReply = "{}";
    CResultCapture empty;
    empty.Listen(m_config.LoadServersConfig());
    Frames();
    EXPECT_TRUE(empty.Done());
    EXPECT_TRUE(m_config.m_servers.empty());
}

// The list comes from the server: one of another type or that is no object fails the load with a logged line,
// never the framework's data exception.
TEST_F(CServersConfigTest, AMalformedListFailsTheLoad)
{
    LoadWorlds(0);
    // The first reply has a list but the wrong type mark, the second is an array where an object
    // is expected.
    for (const char* szReply : {R"({"OBJTYPE":7,"servers":[]})", "[1]"})
    {
        m_pServer->strStoreReply = szReply;
        CRaiseCapture raises;
        CLogCapture log;
        CResultCapture loaded;
        loaded.Listen(m_config.LoadServersConfig());
        Frames();
        EXPECT_TRUE(loaded.Failed(-1)) << szReply;
        EXPECT_TRUE(raises.Raises().empty()) << szReply;
        EXPECT_FALSE(log.Lines().empty()) << szReply;
    }
}

TEST_F(CServersConfigTest, SavesEveryKeyOfEveryRecord)
{
    // The fields are filled by position, and the numbers all differ, so that two swapped keys
    // would show in the text. The quote in the id makes the escaping part of the check.
    m_config.m_servers.push_back({"w\"1", 2, 30, 4, 50, true, 6, "https://n.example"});
    const CDataSnapshot::CObjectItemHandler handler(m_config);
    std::string strText;
    handler.ToString(strText, false);
    EXPECT_EQ(strText, R"({"servers":[{"id":"w\"1","language":2,"activeUsers":30,"priority":4,"updatedAt":50,)"
                       R"("hidden":true,"newId":6,"newURL":"https://n.example"}]})");
}

TEST(CServersConfigQueryTest, CountsThePlayersSavedAfterTheThresholdInMilliseconds)
{
    // The threshold is given in seconds and compared in milliseconds: 1700000000 becomes
    // 1700000000000, which no longer fits into 32 bits.
    EXPECT_EQ(CServersConfig::MakeActiveUsersQuery("english00", 1700000000),
              R"({"universe":"english00","updatedAt":{$gt:1700000000000}})");
    // Quotes inside the name are escaped, so the whole text stays one value and adds no condition
    // of its own to the query.
    EXPECT_EQ(CServersConfig::MakeActiveUsersQuery("x\",\"a\":{\"$ne\":1}", 5),
              R"({"universe":"x\",\"a\":{\"$ne\":1}","updatedAt":{$gt:5000}})");
}

// One refresh: what the world list, the player and the server look like before it, then the state
// it must end in and which requests it may cause.
struct SRefreshCase
{
    const char* szName;
    const char* szUniverse;
    int32_t nAgo; // seconds since "espana00" was refreshed
    const char* szPlayerWorld;
    bool bCountOk;
    int nCountStatus;
    int nState;
    bool bCounted;
    bool bSaved;
};

const int kDone = CKeloLatentObject::STATE_DONE;
const int kFailed = CKeloLatentObject::STATE_FAILED;

// A world refreshed 100 seconds ago is left alone, while 86401 seconds, one more than a day, make
// it due. An age of kNow gives an update time of 0. A count that fails with status 204 still ends
// as done without a save, and 503 ends as failed.
const SRefreshCase kRefreshCases[] = {
    {"RefreshedRecently", "espana00", 100, "espana00", true, 200, kDone, false, false},
    {"DueIsCountedAndSaved", "espana00", 86401, "espana00", true, 200, kDone, true, true},
    {"NeverRefreshed", "espana00", RecordTest::kNow, "espana00", true, 200, kDone, true, true},
    {"NoContentIsDone", "espana00", 90000, "espana00", false, 204, kDone, true, false},
    {"CountFailure", "espana00", 90000, "espana00", false, 503, kFailed, true, false},
    {"UnlistedWorld", "nowhere", 90000, "espana00", true, 200, kFailed, false, false},
    {"PlayerWorldWithoutRecord", "espana00", 90000, "gone00", true, 200, kDone, true, false},
};

class CServersConfigRefreshTest : public CServersConfigTest, public testing::WithParamInterface<SRefreshCase>
{
};

TEST_P(CServersConfigRefreshTest, RefreshesTheCountWhenDue)
{
    const SRefreshCase& c = GetParam();
    // The load comes before the count's outcome is scripted, because LoadWorlds itself needs a
    // request that succeeds.
    LoadWorlds(RecordTest::kNow - c.nAgo);
    m_data.GetMainData()->SetGameWorld(c.szPlayerWorld);
    m_pServer->bStoreOk = c.bCountOk;
    m_pServer->nStoreError = c.nCountStatus;
    m_pServer->strStoreReply = R"({"count":17})";
    CLogCapture log;
    CResultCapture refreshed;
    refreshed.Listen(m_config.RefreshActiveUsers(c.szUniverse));
    Frames();
    EXPECT_EQ(refreshed.nCalls, 1);
    EXPECT_EQ(refreshed.nState, c.nState);
    if (c.nState == kFailed)
    {
        // The caller gets -1 whatever status the server gave, 503 included.
        EXPECT_EQ(refreshed.nError, -1);
    }
    // 1296000 seconds are 15 days, so the query counts the players saved since then. Comparing the
    // whole call checks this threshold as well.
    const std::string strCount =
        "CountEntities mainData " + CServersConfig::MakeActiveUsersQuery(c.szUniverse, RecordTest::kNow - 1296000);
    EXPECT_EQ(m_pServer->CountCalls(strCount), c.bCounted ? 1u : 0u);
    EXPECT_EQ(m_pServer->CountCalls("ChangeEntity serversConfig singleton"), c.bSaved ? 1u : 0u);
    const CServersConfig::SServerInfo* pSpain = m_config.FindServer("espana00");
    // The loaded text gives no "activeUsers" for this world, so the value stays 0 unless the count
    // of 17 was taken over.
    EXPECT_EQ(pSpain->activeUsers, c.bSaved ? 17 : 0);
    // Made a std::string first, because comparing two char pointers would compare addresses.
    if (std::string(c.szPlayerWorld) == "gone00")
    {
        EXPECT_TRUE(log.Contains(
            "WARN: CServersConfig::RefreshActiveUsers(): the player's world gone00 has no record: nothing saved"));
    }
}

// The case names become parts of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CServersConfigRefreshTest, testing::ValuesIn(kRefreshCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The refresh answers its listeners when the count arrives; the save that follows sets its state once more.
TEST_F(CServersConfigTest, TheSavesOutcomeIsTheRefreshsLastState)
{
    for (const bool bSaved : {true, false})
    {
        // Loading again in each round puts the update time back to 90000 seconds ago; after the
        // first round's refresh the world might not be due.
        LoadWorlds(RecordTest::kNow - 90000);
        m_data.GetMainData()->SetGameWorld("espana00");
        m_pServer->bStoreOk = true;
        m_pServer->strStoreReply = R"({"count":17})";
        // The outcome is chosen by the call recorded last: the count succeeds in both rounds, and
        // the save that follows succeeds only when bSaved is true.
        m_pServer->onHook = [this, bSaved]
        { m_pServer->bStoreOk = bSaved || m_pServer->calls.back().rfind("CountEntities", 0) == 0; };
        CResultCapture refreshed;
        CKeloLatentResult* pRefresh = m_config.RefreshActiveUsers("espana00");
        refreshed.Listen(pRefresh);
        Frames();
        EXPECT_EQ(m_pServer->CountCalls("ChangeEntity serversConfig singleton"), 1u) << bSaved;
        EXPECT_EQ(refreshed.nCalls, 1) << bSaved;
        EXPECT_EQ(refreshed.nState, kDone) << bSaved;
        // The result is kept apart from its capture, because the listener is told once, at the
        // count, while the state can still turn from done to failed when the save ends.
        EXPECT_EQ(pRefresh->GetState(), bSaved ? kDone : kFailed) << bSaved;
        m_pServer->onHook = nullptr;
    }
}
} // namespace
