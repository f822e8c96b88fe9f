/*
 * Runs events and rankings against a loopback back end, from the query to what is stored at the
 * end. A test seeds entities, starts a refresh or a tick, serves the connection until the answer
 * is in, and then compares the records, the requests sent and the entities kept. Device and back
 * end share a clock that is moved by hand, because most repeats depend on elapsed time. Rules
 * added to the back end make single requests fail, which shows how a chain recovers without
 * storing anything twice.
 */
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/data/event/CRankingData.h"
#include "classes/common/data/event/CRankingEventData.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CEventMgr.h"
#include "classes/common/game/CRankingMgr.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/classes/server/BrevServerFixture.h"
#include "tests/classes/common/data/event/EventTestSupport.h"
#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
// A global because the clock is given to the server as a lambda that captures nothing.
int32_t g_nClock = 0;

// A new game with its world against the loopback back end, whose batches hold at most ten operations, on a
// clock the test moves by hand.
class CEventsRestTest : public CBrevServerTest
{
protected:
    void SetUp() override
    {
        CBrevServerTest::SetUp();
        g_nClock = kNow;
        CKeloServer::SetLocalClock([]() -> int64_t { return g_nClock; });
        // The back end counts in milliseconds. The widening comes before the multiplication, as
        // the product doesn't fit into 32 bits.
        ASSERT_TRUE(Loopback().SetTimeMillis(int64_t{kNow} * 1000));
        // The last argument is the batch limit of ten, from which the profile test gets its
        // batches of 10, 10 and 5.
        ASSERT_TRUE(StartServer(Loopback().BaseUrl(true), TestTransport(), kAppID, 10));
        m_strUser = LogIn();
        // Names the player's own profile. The position test seeds a profile with this ID so that
        // the player is found in the list.
        Server().GetLoggedUser()->custom["mainDataID"] = "main-me";
        CGameDataMgr::RegisterEntityTypes();
        m_pEnv = std::make_unique<GameTest::CGameEnvironment>(EventTest::EventFiles());
        m_pSettings = std::make_unique<RecordTest::CSettingsTable>();
        IGameServerInfo::Register(nullptr);
        m_pEnv->NewGame();
        m_pEnv->MakeWorld();
    }
    void TearDown() override
    {
        // The world goes first, while the settings and the server it uses are still there, and the
        // server last.
        m_pEnv.reset();
        m_pSettings.reset();
        CBrevServerTest::TearDown();
    }

    // Asks the world on every call, so the answer stays right after a test makes a new world.
    CEventMgrData& Events() { return *CGameWorld::GetEventMgr()->GetEventMgrData(); }
    CRankingMgr& Rankings() { return *CGameWorld::GetRankingMgr(); }
    CKeloKeyValueStore& Store() { return m_pEnv->m_settings.store; }

    // Serves the back end (and the command manager) until the capture was called.
    bool Run(const CResultCapture& capture)
    {
        // The limit ends the loop when no answer ever comes. The result is then false and the test
        // fails instead of hanging.
        for (int i = 0; i < 400 && capture.nCalls == 0; ++i)
        {
            Server().Update();
            m_pEnv->m_cmdMgr.Update();
            Server().WaitForReplies(100);
        }
        return capture.nCalls > 0;
    }
    // One tick of the event manager record, then the back end until it is quiet.
    void Tick()
    {
        Events().Tick();
        Drain();
        Server().Update();
    }
    // Moves the device's and the back end's clocks together.
    static void MoveClock(int32_t nTime)
    {
        g_nClock = nTime;
        ASSERT_TRUE(Loopback().SetTimeMillis(int64_t{nTime} * 1000));
    }
    // True only when the result arrived and was a success. A refused request gives false, which
    // the test of the failed creation expects.
    bool Refresh(CKeloLatentResult* pResult)
    {
        CResultCapture capture;
        capture.Listen(pResult);
        return Run(capture) && capture.Done();
    }

    static std::string Ms(int32_t nSeconds) { return std::to_string(int64_t{nSeconds} * 1000); }
    // The start is an hour before kNow, whatever the clock says now, so a seeded event is already
    // running unless nEnd has passed. An empty universe makes it an event of every world.
    static void SeedEvent(const std::string& strID, const std::string& strUniverse, int32_t nDefID, int32_t nEnd)
    {
        ASSERT_TRUE(Loopback().Seed("plain", "gameEvent",
                                    R"({"id":")" + strID + R"(","universe":")" + strUniverse + R"(","eventDefID":)" +
                                        std::to_string(nDefID) + R"(,"startTime":)" + Ms(kNow - 3600) +
                                        R"(,"endTime":)" + Ms(nEnd) + "}"));
    }
    // The nick is derived from the ID, "n-" and then the ID, so that a row can be traced back to
    // its profile.
    static void SeedProfile(const std::string& strID, int32_t nPoints)
    {
        ASSERT_TRUE(Loopback().Seed("plain", "sharedProfile",
                                    R"({"id":")" + strID + R"(","nick":"n-)" + strID +
                                        R"(","universe":"international00","leaguePoints":)" + std::to_string(nPoints) +
                                        "}"));
    }
    // The first stored entity of a type as the back end keeps it (with "_owner" and "_acl").
    // Of the owner only, when one is given.
    static CJson::Ptr Stored(const char* szFamily, const char* szType, const std::string& strOwner = "")
    {
        std::string strReply;
        EXPECT_TRUE(Loopback().Control("GET", std::string("entities/") + szFamily + "/" + szType, "", &strReply));
        CJson::Ptr reply = CJson::Parse(strReply);
        const cJSON* pEntity = nullptr;
        cJSON_ArrayForEach(pEntity, cJSON_GetObjectItemCaseSensitive(reply.get(), "entities"))
        {
            // Null for an entity without an owner, so it is tested before the comparison.
            const char* szOwner = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pEntity, "_owner"));
            if (strOwner.empty() || (szOwner && strOwner == szOwner))
                return CJson::Ptr(cJSON_Duplicate(pEntity, true));
        }
        // Null when nothing matches. A match is returned as a copy, because the parsed reply is
        // freed on leaving.
        return nullptr;
    }
    static double StoredNumber(const char* szFamily, const char* szType, const char* szKey,
                               const std::string& strOwner = "")
    {
        CJson::Ptr entity = Stored(szFamily, szType, strOwner);
        // For a missing entity or key cJSON answers NaN, which equals nothing, so a comparison
        // fails instead of passing on a zero.
        return cJSON_GetNumberValue(cJSON_GetObjectItemCaseSensitive(entity.get(), szKey));
    }
    // The users of the access lists of the first stored entity, as "list:user ...".
    static std::string StoredAcl(const char* szFamily, const char* szType, const std::string& strOwner = "")
    {
        CJson::Ptr entity = Stored(szFamily, szType, strOwner);
        std::string strAcl;
        const cJSON* pList = nullptr;
        // Each access list is an object whose "user" array holds the names. A list "read" with ALL
        // becomes "read:ALL ", and the space at the end belongs to the expected texts.
        cJSON_ArrayForEach(pList, cJSON_GetObjectItemCaseSensitive(entity.get(), "_acl"))
        {
            const cJSON* pUser = nullptr;
            cJSON_ArrayForEach(pUser, cJSON_GetObjectItemCaseSensitive(pList, "user")) strAcl +=
                std::string(pList->string) + ":" + cJSON_GetStringValue(pUser) + " ";
        }
        return strAcl;
    }
    // Counts by prefix, so "/v1/entities/gameEventData" includes the queries and counts below that
    // path as well. The log goes back to the last ClearRequests().
    static int Requests(const std::string& strPrefix)
    {
        int n = 0;
        for (const auto& request : Loopback().Requests())
            if (request.target.rfind(strPrefix, 0) == 0)
                ++n;
        return n;
    }

    std::unique_ptr<GameTest::CGameEnvironment> m_pEnv;
    std::unique_ptr<RecordTest::CSettingsTable> m_pSettings;
    std::string m_strUser;
};

TEST_F(CEventsRestTest, TheRefreshFindsTheEventsOfTheWorldAndOfEveryWorld)
{
    SeedEvent("ev-world", "international00", 1810, kNow + 3600);
    SeedEvent("ev-all", "", 1811, kNow + 3600);
    // Of the five events two remain: this one belongs to another world, the next has ended, and
    // the last names a definition the content lacks.
    SeedEvent("ev-other", "es01", 1810, kNow + 3600);
    SeedEvent("ev-ended", "international00", 1810, kNow - 10);
    SeedEvent("ev-unknown", "international00", 4242, kNow + 3600);
    struct SCounter
    {
        int n = 0;
        void On(CEventMgrData*) { ++n; }
    } refreshed;
    TEventListener<CEventMgrData*> listener;
    listener.Connect(Events().OnEventsRefreshed, TDelegate<CEventMgrData*>(&refreshed, &SCounter::On));
    CLogCapture log;
    CKeloLatentResult* pFirst = CGameWorld::GetEventMgr()->RefreshEvents();
    // A refresh asked for while one is running joins it: the same result comes back, and one query
    // is sent for both.
    EXPECT_EQ(Events().RefreshActiveEvents(), pFirst);
    ASSERT_TRUE(Refresh(pFirst));
    EXPECT_EQ(Requests("/v1/entities/gameEvent/query"), 1);
    EXPECT_EQ(refreshed.n, 1);
    std::vector<std::string> keys;
    for (const auto& [strKey, pRecord] : Events().GetEvents())
        keys.push_back(strKey);
    EXPECT_EQ(keys, (std::vector<std::string>{"ev-all", "ev-world"}));
    EXPECT_EQ(Events().GetActiveEvents().size(), 2u);
    EXPECT_TRUE(
        log.Contains("WARN: CEventMgrData::AddActiveEvent(): event ev-unknown names no definition 4242; skipped"));
    // Once there are events, the record is ticked by the time manager.
    EXPECT_TRUE(m_pEnv->m_service.Time().HasTickableObj(&Events()));
}

TEST_F(CEventsRestTest, NoEventIsADoneRefreshAndGoalsMoveOncePerTick)
{
    // An empty answer is a success, not an error.
    ASSERT_TRUE(Refresh(Events().RefreshActiveEvents()));
    EXPECT_TRUE(Events().GetEvents().empty());
    SeedEvent("a", "international00", 1810, kNow + 3600);
    SeedEvent("b", "international00", 1810, kNow + 3600);
    ASSERT_TRUE(Refresh(Events().RefreshActiveEvents()));
    ASSERT_EQ(Events().GetActiveEvents().size(), 2u);
    struct SCounter
    {
        int n = 0;
        void On(CEventMgrData*) { ++n; }
    } changed;
    TEventListener<CEventMgrData*> listener;
    listener.Connect(Events().OnEventsChanged, TDelegate<CEventMgrData*>(&changed, &SCounter::On));
    // Two events reach a step before the same tick, and the listeners are still told once.
    Events().GetEventData("a")->AddAmount(100);
    Events().GetEventData("b")->AddAmount(100);
    Tick();
    EXPECT_EQ(changed.n, 1);
    EXPECT_EQ(Events().GetCompletedEvents().size(), 2u);
    // Nothing has changed since, so this tick tells nobody.
    Tick();
    EXPECT_EQ(changed.n, 1);
    // The bulletin marks the change once while unseen events are there.
    const auto& notes = CGameWorld::GetBulletinMgr()->GetNotes();
    EXPECT_EQ(std::count_if(notes.begin(), notes.end(), [](const auto& pNote) { return pNote->type == 20; }), 1);
    // An event that ends with a step reached is collectable; one without moves to the past.
    SeedEvent("c", "international00", 1810, kNow + 10);
    ASSERT_TRUE(Refresh(Events().RefreshActiveEvents()));
    // Exactly the end time of "c", which counts as ended. It has gathered no amount, so there is
    // nothing to collect.
    MoveClock(kNow + 10);
    Tick();
    EXPECT_EQ(changed.n, 2);
    ASSERT_EQ(Events().GetPastEvents().size(), 1u);
    EXPECT_EQ(Events().GetPastEvents()[0]->GetKey(), "c");
}

TEST_F(CEventsRestTest, HappeningsCountForTheEventsOfTheirKind)
{
    const std::pair<const char*, int32_t> events[] = {{"e-goals", 1812}, {"e-gain", 1813},  {"e-spend", 1814},
                                                      {"e-shop", 1815},  {"e-train", 1816}, {"e-play", 1817}};
    for (const auto& [szKey, nDefID] : events)
        SeedEvent(szKey, "international00", nDefID, kNow + 3600);
    ASSERT_TRUE(Refresh(Events().RefreshActiveEvents()));
    CGamePlayerData& player = *m_pEnv->m_data.GetWorldData()->GetPlayerData();
    struct Case
    {
        const char* szName;
        std::function<void()> fnHappen;
        const char* szKey;
        int32_t nAmount;
    };
    // The amounts add up from row to row, so the order counts. Coins gained leave "e-gain" at its
    // 7, while 3 gems and then 2 coins bring "e-spend" to 5.
    const Case cases[] = {
        {"gems gained", [&] { player.ChangeResource(101, 7); }, "e-gain", 7},
        {"coins gained are not listed", [&] { player.ChangeResource(100, 7); }, "e-gain", 7},
        {"gems spent", [&] { player.ChangeResource(101, -3); }, "e-spend", 3},
        {"coins spent", [&] { player.ChangeResource(100, -2); }, "e-spend", 5},
    };
    for (const Case& c : cases)
    {
        c.fnHappen();
        Drain();
        EXPECT_EQ(Events().GetEventData(c.szKey)->GetAmount(), c.nAmount) << c.szName;
    }
    EXPECT_EQ(Events().GetEventData("e-goals")->GetAmount(), 0);
    EXPECT_EQ(Events().GetEventData("e-shop")->GetAmount(), 0);
}

TEST_F(CEventsRestTest, ARankedEventCreatesItsEntrySavesItsAmountAndCountsItsPosition)
{
    SeedEvent("ranked", "international00", 1811, kNow + 36000);
    // A rival's entry with 30 points, which will stand above the player's 10.
    ASSERT_TRUE(
        Loopback().Seed("plain", "gameEventData",
                        R"({"universe":"international00","eventDataId":"ranked","amount":30,"userDataID":"x"})"));
    ASSERT_TRUE(Refresh(Events().RefreshActiveEvents()));
    CEventData& event = *Events().GetEventData("ranked");
    // This one tick creates the player's entry; the event is ready as soon as the answer has been
    // served.
    Tick();
    ASSERT_TRUE(event.IsRankingEntityReady());
    const std::string strEntryID = event.GetRankingEntityID();
    EXPECT_FALSE(strEntryID.empty());
    EXPECT_EQ(StoredAcl("plain", "gameEventData", m_strUser), "read:ALL admin:" + m_strUser + " ");
    event.AddAmount(10);
    // Far enough ahead for the next save and count to be due.
    MoveClock(kNow + 1300);
    Tick();
    // Asks for the entry by owner, because the first entity of this type is the rival's with 30.
    EXPECT_EQ(StoredNumber("plain", "gameEventData", "amount", m_strUser), 10);
    // One entry is higher, so the position is 2. It is also kept on the device, together with the
    // time of the count.
    EXPECT_EQ(event.GetPosition(), 2);
    EXPECT_EQ(Store().GetInt(std::string(CEventData::kPositionKey) + "ranked", 0), 2);
    EXPECT_EQ(Store().GetInt(std::string(CEventData::kPositionTimeKey) + "ranked", 0), kNow + 1300);
    // Within the refresh period no second count is sent.
    const int nCounts = Requests("/v1/entities/gameEventData/count");
    Tick();
    EXPECT_EQ(Requests("/v1/entities/gameEventData/count"), nCounts);
}

TEST_F(CEventsRestTest, AStoredEntryIsFoundOrLoadedAndMadeAgainWhenGone)
{
    SeedEvent("ranked", "international00", 1811, kNow + 36000);
    ASSERT_TRUE(Refresh(Events().RefreshActiveEvents()));
    // Saved before any tick, so the entry's ID is still empty in the text.
    const std::string strSaved = RecordTest::SaveText(Events());
    struct Case
    {
        const char* szName;
        const char* szFrom;
        const char* szTo;
        const char* szFirstRequest;
    };
    const Case cases[] = {
        {"without an id: found (204), then created", R"("rankingEntityID":"")", R"("rankingEntityID":"")",
         "/v1/entities/gameEventData/query"},
        {"with an id that is gone: loaded (404), then created", R"("rankingEntityID":"")",
         R"("rankingEntityID":"gone")", "/v1/entities/gameEventData/gone"},
    };
    for (const Case& c : cases)
    {
        std::string strText = strSaved;
        // The first case replaces the text by itself and keeps the ID empty; the second plants an
        // ID the back end doesn't know.
        GameUtils::ReplaceAll(strText, c.szFrom, c.szTo);
        ASSERT_TRUE(RecordTest::LoadText(Events(), strText)) << c.szName;
        ASSERT_TRUE(Refresh(Events().RefreshActiveEvents()));
        // Fetched again in each round, after the record was loaded anew from its text.
        CEventData& event = *Events().GetEventData("ranked");
        ASSERT_TRUE(Loopback().ClearRequests());
        // The first tick only looks for the entry. The second creates it, so "ready" must be false
        // between the two.
        Tick();
        EXPECT_FALSE(event.IsRankingEntityReady()) << c.szName;
        ASSERT_FALSE(Loopback().Requests().empty());
        EXPECT_EQ(Loopback().Requests()[0].target.rfind(c.szFirstRequest, 0), 0u) << c.szName;
        Tick();
        EXPECT_TRUE(event.IsRankingEntityReady()) << c.szName;
        EXPECT_FALSE(event.GetRankingEntityID().empty()) << c.szName;
    }
}

TEST_F(CEventsRestTest, AFailedCreationFreesTheEntryAndLooksBeforeCreatingAgain)
{
    SeedEvent("ranked", "international00", 1811, kNow + 36000);
    ASSERT_TRUE(Refresh(Events().RefreshActiveEvents()));
    CEventData& event = *Events().GetEventData("ranked");
    // Refuses the creation. The path is given in full, so the query below it isn't affected.
    ASSERT_TRUE(
        Loopback().AddRule(R"({"method":"POST","path":"/v1/entities/gameEventData","action":"status","status":403})"));
    Tick();
    EXPECT_FALSE(event.IsRankingBusy());
    EXPECT_FALSE(event.IsRankingEntityReady());
    ASSERT_TRUE(Loopback().ClearRequests());
    // Before the waiting time is over a tick sends nothing at all, neither query nor creation.
    Tick();
    EXPECT_EQ(Requests("/v1/entities/gameEventData"), 0);
    MoveClock(kNow + 1201);
    // The search comes first, since an entry could exist despite the error; only the next tick
    // creates one.
    Tick();
    EXPECT_EQ(Requests("/v1/entities/gameEventData/query"), 1);
    Tick();
    EXPECT_TRUE(event.IsRankingEntityReady());
}

TEST_F(CEventsRestTest, TheLeagueRankingIsCreatedOnceAndReadFromTheDeviceTheSameDay)
{
    for (int i = 0; i < 3; ++i)
        SeedProfile("p" + std::to_string(i), 30 - i);
    // A profile without points gets no row, so three of the four are listed.
    SeedProfile("zero", 0);
    ASSERT_TRUE(Refresh(Rankings().RefreshRanking()));
    ASSERT_NE(Rankings().GetRanking(), nullptr);
    EXPECT_EQ(Rankings().GetRanking()->GetRows().size(), 3u);
    EXPECT_EQ(Rankings().GetRanking()->GetUpdateTime(), GameUtils::DayStart(kNow));
    // 0 means that the player has no place in the list.
    EXPECT_EQ(Rankings().GetPlayerPosition(), 0);
    EXPECT_EQ(StoredAcl("occ", "ranking"), "rw:ALL ");
    EXPECT_EQ(Rankings().GetRanking()->GetVersion(), 1);
    ASSERT_TRUE(Loopback().ClearRequests());
    // A new world holds no ranking in memory, so the list can come only from the copy on the
    // device, and no request is sent.
    m_pEnv->MakeWorld();
    ASSERT_TRUE(Refresh(Rankings().RefreshRanking()));
    EXPECT_TRUE(Loopback().Requests().empty());
    EXPECT_EQ(Rankings().GetRanking()->GetRows().size(), 3u);
}

TEST_F(CEventsRestTest, AStaleRankingIsSavedWithItsVersionOrReadBackWhenAnotherClientWon)
{
    SeedProfile("p1", 12);
    // Last updated two days ago, so the refresh has to rebuild the rows and store them over this
    // entity.
    const std::string strStale =
        R"({"universe":"international00","update":)" + std::to_string(kNow - 2 * 86400) + R"(,"rankingDatas":[]})";
    ASSERT_TRUE(Loopback().Seed("occ", "ranking", strStale));
    ASSERT_TRUE(Refresh(Rankings().RefreshRanking()));
    EXPECT_EQ(Rankings().GetRanking()->GetRows().size(), 1u);
    // The seeded entity had version 1 and the accepted save made it 2.
    EXPECT_EQ(StoredNumber("occ", "ranking", "version"), 2);

    // Takes away the device's copy, so that the next refresh must ask the back end.
    Store().Remove("rankingJson");
    MoveClock(kNow + 2 * 86400);
    // 409 is the answer to a save with an outdated version, as if another client had stored first.
    ASSERT_TRUE(Loopback().AddRule(
        R"({"method":"PUT","pathPrefix":"/v1/entities-occ/ranking/","action":"status","status":409})"));
    // With this profile the client's own list would have two rows, so the single row below can
    // only come from the stored copy.
    SeedProfile("p2", 50);
    ASSERT_TRUE(Refresh(Rankings().RefreshRanking()));
    // The copy read back is the other client's: one row.
    EXPECT_EQ(Rankings().GetRanking()->GetRows().size(), 1u);
}

TEST_F(CEventsRestTest, RankingEntitiesFetchTheirProfilesInBatchesOfTheBackEndsSize)
{
    // Switches to ranking entities, which hold ID and points but no nick. The profiles are fetched
    // afterwards in batches.
    m_pSettings->values["flagUseNewRankingEntity"] = 1;
    for (int i = 0; i < 25; ++i)
    {
        // Counting from 100 keeps the IDs at equal length. Points fall from 200 to 176, so "m124"
        // must end up in the last row.
        const std::string strID = "m" + std::to_string(100 + i);
        SeedProfile(strID, 200 - i);
        ASSERT_TRUE(Loopback().Seed("plain", "rankingEntity",
                                    R"({"id":")" + strID + R"(","universe":"international00","leaguePoints":)" +
                                        std::to_string(200 - i) + "}"));
    }
    ASSERT_TRUE(Refresh(Rankings().RefreshRanking()));
    std::vector<int> batches;
    for (const auto& request : Loopback().Requests())
        if (request.target.rfind("/v1/batch", 0) == 0)
        {
            CJson::Ptr body = CJson::Parse(request.body);
            batches.push_back(cJSON_GetArraySize(body.get()));
        }
    EXPECT_EQ(batches, (std::vector<int>{10, 10, 5}));
    ASSERT_EQ(Rankings().GetRanking()->GetRows().size(), 25u);
    // The order of points must survive the split into batches: index 24 comes from the third one.
    EXPECT_EQ(Rankings().GetRanking()->GetRows()[24].first->GetNick(), "n-m124");
}

TEST_F(CEventsRestTest, ThePlayersPositionIsFoundInTheList)
{
    CSharedProfileData* pShared = m_pEnv->m_data.CreateSharedProfile();
    // With two places the list is 90 and 80, and the player's profile takes the second.
    m_pSettings->values["ranking_maxUsers"] = 2;
    SeedProfile("a", 90);
    SeedProfile("main-me", 80);
    SeedProfile("c", 70);
    pShared->SetLeaguePoints(80);
    ASSERT_TRUE(Refresh(Rankings().RefreshRanking()));
    EXPECT_EQ(Rankings().GetPlayerPosition(), 2);
}

TEST_F(CEventsRestTest, APlayerOutOfTheListIsCountedOnlyWithPoints)
{
    CSharedProfileData* pShared = m_pEnv->m_data.CreateSharedProfile();
    m_pSettings->values["ranking_maxUsers"] = 2;
    SeedProfile("a", 90);
    SeedProfile("b", 85);
    SeedProfile("c", 70);
    // Without points the player isn't worth a request: the position is 0 and no count is sent.
    pShared->SetLeaguePoints(0);
    ASSERT_TRUE(Refresh(Rankings().RefreshRanking()));
    EXPECT_EQ(Rankings().GetPlayerPosition(), 0);
    EXPECT_EQ(Requests("/v1/entities/sharedProfile/count"), 0);

    CGamePlayerData& player = *m_pEnv->m_data.GetWorldData()->GetPlayerData();
    // Adds the difference, so the player has exactly 5 whatever the new game started with.
    player.AddLeaguePoints(5 - player.GetLeaguePoints());
    pShared->SetLeaguePoints(5);
    ASSERT_TRUE(Refresh(Rankings().RefreshRanking()));
    EXPECT_EQ(Requests("/v1/entities/sharedProfile/count"), 1);
    // Three profiles have more than 5 points, which makes 3 + 1 = 4, although the list itself ends
    // after two rows.
    EXPECT_EQ(Rankings().GetPlayerPosition(), 4);
    EXPECT_EQ(Store().GetInt("posRanking", -1), 4);
}

TEST_F(CEventsRestTest, AFailedCreationOfOneChainMakesNoSecondEntityInEither)
{
    SeedEvent("ranked", "international00", 1811, kNow + 3000);
    ASSERT_TRUE(Refresh(Events().RefreshActiveEvents()));
    // Leaves the event's leaderboard created and in memory before the league's creation is made to
    // fail.
    ASSERT_TRUE(Refresh(Rankings().RefreshEventRanking("ranked")));
    SeedProfile("p1", 12);
    ASSERT_TRUE(
        Loopback().AddRule(R"({"method":"POST","path":"/v1/entities-occ/ranking","action":"status","status":403})"));
    // The refused creation is reported as a failed refresh and no half-made ranking is kept.
    EXPECT_FALSE(Refresh(Rankings().RefreshRanking()));
    EXPECT_EQ(Rankings().GetRanking(), nullptr);
    // The event chain still saves its one leaderboard; the league chain looks again before it creates.
    MoveClock(kNow + 1201);
    ASSERT_TRUE(Loopback().ClearRequests());
    ASSERT_TRUE(Refresh(Rankings().RefreshEventRanking("ranked")));
    ASSERT_TRUE(Refresh(Rankings().RefreshRanking()));
    // The event leaderboard is kept between refreshes: one store, no query, no creation.
    EXPECT_EQ(Requests("/v1/entities-occ/rankingEvent"), 1);
    EXPECT_EQ(Requests("/v1/entities-occ/ranking/query"), 1);
    for (const char* szType : {"ranking", "rankingEvent"})
    {
        std::string strReply;
        ASSERT_TRUE(Loopback().Control("GET", std::string("entities/occ/") + szType, "", &strReply));
        CJson::Ptr reply = CJson::Parse(strReply);
        // However many attempts were made, the back end holds one entity of each type.
        EXPECT_EQ(cJSON_GetArraySize(cJSON_GetObjectItemCaseSensitive(reply.get(), "entities")), 1) << szType;
    }
}

TEST_F(CEventsRestTest, AnEventRankingIsCreatedRefreshedWhileRunningAndNeverAfter)
{
    SeedEvent("ranked", "international00", 1811, kNow + 3000);
    ASSERT_TRUE(Refresh(Events().RefreshActiveEvents()));
    // The entry names this profile through userDataID, and the nick of the row comes from here.
    SeedProfile("x1", 0);
    ASSERT_TRUE(
        Loopback().Seed("plain", "gameEventData",
                        R"({"universe":"international00","eventDataId":"ranked","amount":30,"userDataID":"x1"})"));
    ASSERT_TRUE(Refresh(Rankings().RefreshEventRanking("ranked")));
    const CRankingEventData* pRanking = Rankings().GetEventRanking("ranked");
    ASSERT_NE(pRanking, nullptr);
    ASSERT_EQ(pRanking->GetRows().size(), 1u);
    EXPECT_EQ(pRanking->GetRows()[0].amount, 30);
    EXPECT_EQ(pRanking->GetRows()[0].nick, "n-x1");
    EXPECT_EQ(StoredAcl("occ", "rankingEvent"), "rw:ALL ");

    ASSERT_TRUE(Loopback().ClearRequests());
    // Asked again within the refresh period, so the answer comes from memory without a request.
    ASSERT_TRUE(Refresh(Rankings().RefreshEventRanking("ranked")));
    EXPECT_TRUE(Loopback().Requests().empty());
    // Past the refresh period, but well before the event's end at 3000 seconds.
    MoveClock(kNow + 1201);
    SeedProfile("x2", 0);
    ASSERT_TRUE(
        Loopback().Seed("plain", "gameEventData",
                        R"({"universe":"international00","eventDataId":"ranked","amount":50,"userDataID":"x2"})"));
    ASSERT_TRUE(Refresh(Rankings().RefreshEventRanking("ranked")));
    EXPECT_EQ(Requests("/v1/entities/gameEventData/query"), 1);
    // The version of the creation's answer is kept: the store succeeds and nothing is read back.
    EXPECT_EQ(Requests("/v1/entities-occ/rankingEvent/query"), 0);
    EXPECT_EQ(StoredNumber("occ", "rankingEvent", "version"), 2);
    EXPECT_EQ(Rankings().GetEventRanking("ranked")->GetVersion(), 2);
    EXPECT_EQ(Rankings().GetEventRanking("ranked")->GetRows().size(), 2u);

    ASSERT_TRUE(Loopback().ClearRequests());
    // The event has ended, so the refresh succeeds at once and the final ranking is left as it is.
    MoveClock(kNow + 5000);
    ASSERT_TRUE(Refresh(Rankings().RefreshEventRanking("ranked")));
    EXPECT_TRUE(Loopback().Requests().empty());
}
} // namespace
