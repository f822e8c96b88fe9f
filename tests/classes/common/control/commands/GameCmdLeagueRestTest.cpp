#include "KeloFramework/classes/core/CJson.h"
#include "classes/common/control/commands/GameCmdChangeMatchHour.h"
#include "classes/common/control/commands/GameCmdSendResult.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/game/CLeague.h"
#include "classes/common/game/CLeagueMgr.h"

#include <cjson/cJSON.h>

#include <set>

#include "tests/KeloFramework/classes/server/BrevServerFixture.h"
#include "tests/classes/common/game/LeaguePeerSupport.h"
#include "tests/classes/common/game/LeagueTestSupport.h"

namespace
{
using LeagueTest::CPeer;

// One member plays through the league commands on the loopback back end, the others through the peer.
class GameCmdLeagueRestTest : public CBrevServerTest
{
protected:
    void SetUp() override
    {
        CBrevServerTest::SetUp();
        m_strUser = LogIn();
        Server().GetLoggedUser()->custom["mainDataID"] = "main-rest";
        CGameDataMgr::RegisterEntityTypes();
        m_pEnv = std::make_unique<LeagueTest::CLeagueEnvironment>();
        IGameServerInfo::Register(nullptr);
        ASSERT_TRUE(m_pEnv->m_data.Init());
        m_pEnv->BuildWorld();
    }
    void TearDown() override
    {
        m_pEnv.reset();
        CBrevServerTest::TearDown();
    }

    CPeer NewPeer(const std::string& strDevice) { return CPeer(strDevice, Loopback().BaseUrl(false), kAppID); }
    int32_t Now() { return Server().GetServerTime(); }

    // Frames until the result is no longer pending.
    void Settle(const CKeloLatentResult* pResult)
    {
        for (int i = 0; i < 400 && pResult->GetState() == CKeloLatentObject::STATE_PENDING; ++i)
        {
            Server().Update();
            m_pEnv->Frame(0.0f);
            Server().WaitForReplies(50);
        }
        Drain();
        m_pEnv->Frame(0.0f);
    }

    // The league the creator makes now, joined through the peer by the others and then by the member; its id.
    std::string JoinLeagueOf(CPeer& creator, const std::vector<CPeer*>& others = {})
    {
        const std::string strID = creator.CreateLeague(Now(), LeagueTest::kDivision, CGameDataMgr::kDefaultGameWorld);
        for (CPeer* pOther : others)
            EXPECT_EQ(pOther->Join(strID, Now()), 200);
        CKeloLatentResult* pJoin = m_pEnv->LeagueObject().JoinLeague();
        Settle(pJoin);
        EXPECT_EQ(pJoin->GetState(), CKeloLatentObject::STATE_DONE);
        return strID;
    }

    // A running league: three peers, then the member.
    struct SFullLeague
    {
        CPeer a;
        CPeer b;
        CPeer c;
        std::string strID;
    };
    SFullLeague FullLeague()
    {
        SFullLeague full{NewPeer("a"), NewPeer("b"), NewPeer("c"), ""};
        full.strID = JoinLeagueOf(full.a, {&full.b, &full.c});
        return full;
    }

    // The stored league as JSON.
    CJson::Ptr Stored(const std::string& strID) { return LeagueTest::StoredLeague(Loopback(), strID); }

    // The writes of the league's data the server received (from everyone).
    static size_t CountWrites(const std::string& strID)
    {
        size_t n = 0;
        for (const CLoopbackServer::SRequest& request : Requests())
            n += request.method == "PUT" && request.target == "/v1/entities-occ/LEAGUE/" + strID ? 1 : 0;
        return n;
    }

    // Delays the next write of the league on the server, so that a peer's write goes first. The peer reads and
    // writes in that time, which takes well over half a second on a loaded machine: three seconds leave room.
    void DelayNextWrite(const std::string& strID, const char* szMethod = "PUT")
    {
        ASSERT_TRUE(AddRule(std::string(R"({"method":")") + szMethod + R"(","path":"/v1/entities-occ/LEAGUE/)" + strID +
                            R"(","action":"delay","seconds":3,"times":1})"));
    }

    std::unique_ptr<LeagueTest::CLeagueEnvironment> m_pEnv;
    std::string m_strUser;
};

TEST_F(GameCmdLeagueRestTest, AJoinThatFillsTheLeagueStartsIt)
{
    CPeer a = NewPeer("a");
    CPeer b = NewPeer("b");
    CPeer c = NewPeer("c");
    const std::string strID = a.CreateLeague(Now(), LeagueTest::kDivision, CGameDataMgr::kDefaultGameWorld);
    ASSERT_EQ(b.Join(strID, Now()), 200);
    ASSERT_EQ(c.Join(strID, Now()), 200);

    CKeloLatentResult* pJoin = m_pEnv->LeagueObject().JoinLeague();
    Settle(pJoin);
    ASSERT_EQ(pJoin->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(m_pEnv->Player().GetLeagueID(), strID);
    EXPECT_EQ(m_pEnv->League().GetState(), 1);
    EXPECT_EQ(m_pEnv->League().FindPlayerByUserId(m_strUser), 3);
    CJson::Ptr stored = Stored(strID);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(stored.get(), "state")->valueint, 1);
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(stored.get(), "numPlayers")->valueint, 4);
}

TEST_F(GameCmdLeagueRestTest, RacingJoinsMeetAConflictReloadAndKeepBothMembers)
{
    CPeer a = NewPeer("a");
    CPeer b = NewPeer("b");
    const std::string strID = a.CreateLeague(Now(), LeagueTest::kDivision, CGameDataMgr::kDefaultGameWorld);
    DelayNextWrite(strID);
    CKeloLatentResult* pJoin = m_pEnv->LeagueObject().JoinLeague();
    // The member's write waits on the server while the peer joins first.
    for (int i = 0; i < 200 && CountWrites(strID) == 0; ++i)
    {
        Server().Update();
        m_pEnv->Frame(0.0f);
        Server().WaitForReplies(20);
    }
    ASSERT_EQ(b.Join(strID, Now()), 200);
    Settle(pJoin);
    ASSERT_EQ(pJoin->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_EQ(CountWrites(strID), 3u);
    CLeagueData& league = m_pEnv->League();
    EXPECT_EQ(league.GetTakenRows(), 3);
    EXPECT_EQ(league.FindPlayerByUserId(b.User()), 1);
    EXPECT_EQ(league.FindPlayerByUserId(m_strUser), 2);
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(Stored(strID).get(), "numPlayers")->valueint, 3);
}

TEST_F(GameCmdLeagueRestTest, RacingResultsMeetAConflictReloadAndKeepBothResults)
{
    CPeer a = NewPeer("a");
    CPeer b = NewPeer("b");
    CPeer c = NewPeer("c");
    const std::string strID = JoinLeagueOf(a, {&b, &c});
    ASSERT_FALSE(HasFailure());
    CLeagueData& league = m_pEnv->League();
    const int nMe = league.FindPlayerByUserId(m_strUser);
    const int nRival = league.GetScheduleEntry(nMe, 0);
    int nOther = 0;
    while (nOther == nMe || nOther == nRival)
        ++nOther;
    const int nOtherRival = league.GetScheduleEntry(nOther, 0);
    ASSERT_NE(nOtherRival, nMe);

    DelayNextWrite(strID);
    CGameCmdSendResult::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    info.myGoals = 3;
    info.rivalGoals = 1;
    CGameCommand::TResult* pSend = m_pEnv->m_cmdMgr.AddCommand<CGameCmdSendResult>(info);
    ASSERT_NE(pSend, nullptr);
    CResultCapture sent;
    sent.Listen(pSend);
    const size_t nBefore = CountWrites(strID);
    for (int i = 0; i < 200 && CountWrites(strID) == nBefore; ++i)
    {
        Server().Update();
        m_pEnv->Frame(0.0f);
        Server().WaitForReplies(20);
    }
    ASSERT_EQ(a.Change(strID, Now(),
                       [&](CLeagueData& peerLeague)
                       { EXPECT_TRUE(peerLeague.RecordResult(nOther, nOtherRival, 0, 2, true, false)); }),
              200);
    for (int i = 0; i < 400 && sent.nCalls == 0; ++i)
    {
        Server().Update();
        m_pEnv->Frame(0.0f);
        Server().WaitForReplies(50);
    }
    ASSERT_TRUE(sent.Done());
    EXPECT_EQ(league.GetResult(nMe, nRival), (CLeagueData::TLeagueResult{3, 1, true, false}));
    EXPECT_EQ(league.GetResult(nOther, nOtherRival), (CLeagueData::TLeagueResult{0, 2, true, false}));
    EXPECT_EQ(league.GetPlayers()[nMe].points, 3);
    EXPECT_EQ(league.GetPlayers()[nMe].played, 1);
    EXPECT_EQ(m_pEnv->Player().GetNextLeagueDay(), 1);
    // The stored league holds both results, each once.
    CLeagueData stored;
    CJson::Ptr json = Stored(strID);
    CDataSnapshot::CObjectItemHandler handler(json.get());
    ASSERT_TRUE(stored.LoadFromSnapshot("CHECK", handler));
    EXPECT_EQ(stored.GetPlayers()[nMe].played, 1);
    EXPECT_EQ(stored.GetPlayers()[nOther].played, 1);
}

// A new match time the back end does not take (the entity is gone) fails the command and is taken back from the
// league record; the token stays.
TEST_F(GameCmdLeagueRestTest, AMatchTimeThatIsNotWrittenIsTakenBack)
{
    CPeer a = NewPeer("a");
    const std::string strID = JoinLeagueOf(a);
    ASSERT_FALSE(HasFailure());
    CLeagueData& league = m_pEnv->League();
    const int nMe = league.FindPlayerByUserId(m_strUser);
    const int nRival = league.GetScheduleEntry(nMe, 0);
    const int32_t nBefore = league.GetMatchTime(nMe, nRival);
    m_pEnv->Player().ChangeResource(CGamePlayerData::kMatchTimeTokens, 1);
    const int32_t nTokens = m_pEnv->Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens);
    ASSERT_TRUE(AddRule(R"({"method":"PUT","path":"/v1/entities-occ/LEAGUE/)" + strID +
                        R"(","action":"status","status":404,"times":0})"));

    CGameCmdChangeMatchHour::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    info.row = nMe;
    info.column = nRival;
    info.time = Now() + 300;
    CGameCommand::TResult* pChange = m_pEnv->m_cmdMgr.AddCommand<CGameCmdChangeMatchHour>(info);
    ASSERT_NE(pChange, nullptr);
    CResultCapture changed;
    changed.Listen(pChange);
    for (int i = 0; i < 400 && changed.nCalls == 0; ++i)
    {
        Server().Update();
        m_pEnv->Frame(0.0f);
        Server().WaitForReplies(50);
    }
    ASSERT_EQ(changed.nCalls, 1);
    EXPECT_FALSE(changed.Done());
    EXPECT_EQ(league.GetMatchTime(nMe, nRival), nBefore);
    EXPECT_EQ(m_pEnv->Player().GetItemCountById(CGamePlayerData::kMatchTimeTokens), nTokens);
}

TEST_F(GameCmdLeagueRestTest, TheCreatorGrantsTheMembersTheRights)
{
    CKeloLatentResult* pJoin = m_pEnv->LeagueObject().JoinLeague();
    Settle(pJoin);
    ASSERT_EQ(pJoin->GetState(), CKeloLatentObject::STATE_DONE);
    const std::string strID = m_pEnv->Player().GetLeagueID();
    ASSERT_FALSE(strID.empty());
    CPeer a = NewPeer("a");
    CPeer b = NewPeer("b");
    CPeer c = NewPeer("c");
    for (CPeer* pPeer : {&a, &b, &c})
        ASSERT_EQ(pPeer->Join(strID, Now()), 200);

    // The game load brings the full league back; the refresh grants the rights.
    TKeloLatentResult<IStorableObject*>* pLoad = CLeagueMgr::LoadLeague();
    ASSERT_NE(pLoad, nullptr);
    CResultCapture loaded;
    loaded.Listen(pLoad);
    for (int i = 0; i < 400 && loaded.nCalls == 0; ++i)
    {
        Server().Update();
        Server().WaitForReplies(50);
    }
    ASSERT_TRUE(loaded.Done());
    EXPECT_EQ(m_pEnv->LeagueObject().GetLeagueData(), &m_pEnv->League());
    ASSERT_EQ(m_pEnv->League().GetState(), 1);
    CKeloLatentResult* pRefresh = m_pEnv->LeagueObject().RefreshLeague();
    Settle(pRefresh);
    ASSERT_EQ(pRefresh->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_TRUE(m_pEnv->League().GetPermissions());
    // Admin for the four humans, and nothing wider.
    CJson::Ptr stored = Stored(strID);
    ASSERT_NE(stored, nullptr);
    const cJSON* pAcl = cJSON_GetObjectItemCaseSensitive(stored.get(), "_acl");
    std::set<std::string> admins;
    const cJSON* pUser = nullptr;
    cJSON_ArrayForEach(pUser, cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(pAcl, "admin"), "user"))
        admins.insert(cJSON_GetStringValue(pUser));
    EXPECT_EQ(admins, (std::set<std::string>{m_strUser, a.User(), b.User(), c.User()}));
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(pAcl, "rw"), nullptr);
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(pAcl, "read"), nullptr);
}

struct SRewriteCase
{
    const char* szName;
    // Sets the stored league's members to what a hostile member writes.
    std::function<void(cJSON*)> edit;
    const char* szRefusal;
};

void SetNumber(cJSON* pObject, const char* szKey, double fValue)
{
    cJSON_ReplaceItemInObjectCaseSensitive(pObject, szKey, cJSON_CreateNumber(fValue));
}

// Every match time of the schedule set to the value.
void SetEveryMatchTime(cJSON* pLeague, double fValue)
{
    cJSON* pRow = nullptr;
    cJSON_ArrayForEach(pRow, cJSON_GetObjectItemCaseSensitive(pLeague, "hours"))
    {
        for (int j = 0; j < cJSON_GetArraySize(pRow); ++j)
            cJSON_ReplaceItemInArray(pRow, j, cJSON_CreateNumber(fValue));
    }
}

const SRewriteCase kRewriteCases[] = {
    {"GoalsAtTheLimits",
     [](cJSON* pLeague)
     {
         cJSON* pResults = cJSON_GetObjectItemCaseSensitive(pLeague, "results");
         for (int i : {0, 1})
             cJSON_ReplaceItemInObjectCaseSensitive(cJSON_GetArrayItem(cJSON_GetArrayItem(pResults, i), 1 - i), "r",
                                                    cJSON_CreateString("2147483647,-2147483648,1,0"));
     },
     "the result of rows 0 and 1 has 2147483647 goals"},
    {"StartAtTheLimit", [](cJSON* pLeague) { SetNumber(pLeague, "start", 2147483000); },
     "\"start\" 2147483000 is out of range"},
    {"MatchTimesAtTheLimit", [](cJSON* pLeague) { SetEveryMatchTime(pLeague, 2147483647); },
     "the match time of rows 0 and 1 2147483647 lies outside the league's span"},
    {"DayAtTheLimit", [](cJSON* pLeague) { SetNumber(pLeague, "day", 2147483647); },
     "\"day\" 2147483647 is out of range"},
    {"StrikesAtTheLimit",
     [](cJSON* pLeague)
     {
         cJSON* pStrike = nullptr;
         cJSON_ArrayForEach(pStrike, cJSON_GetObjectItemCaseSensitive(pLeague, "strikes"))
         {
             SetNumber(pStrike, "matchsWon", 2147483647);
         }
     },
     "a strike's \"matchsWon\" 2147483647 is out of range"},
};

class GameCmdLeagueRewriteRestTest : public GameCmdLeagueRestTest, public testing::WithParamInterface<SRewriteCase>
{
};

// Another member rewrites the running league with values the table and the clock would overflow with: the next
// load refuses it with its log line and keeps the league as it was, and the refresh neither ends it nor pays a prize.
TEST_P(GameCmdLeagueRewriteRestTest, TheLeagueIsRefusedAndNoPrizeIsPaid)
{
    SFullLeague full = FullLeague();
    const std::string& strID = full.strID;
    ASSERT_FALSE(HasFailure());
    CLeagueData& league = m_pEnv->League();
    ASSERT_EQ(league.GetState(), 1);
    const int32_t nStart = league.GetStart();
    const int64_t nEnd = league.GetEndTime();
    ASSERT_EQ(full.b.Rewrite(strID, GetParam().edit), 200);

    const int32_t nCoins = m_pEnv->Player().GetItemCountById(CGamePlayerData::kCoins);
    const int32_t nPremium = m_pEnv->Player().GetPremium();
    const int32_t nPoints = m_pEnv->Player().GetLeaguePoints();
    CLogCapture log;
    TKeloLatentResult<IStorableObject*>* pLoad = CLeagueMgr::LoadLeague();
    ASSERT_NE(pLoad, nullptr);
    CResultCapture loaded;
    loaded.Listen(pLoad);
    for (int i = 0; i < 400 && loaded.nCalls == 0; ++i)
    {
        Server().Update();
        Server().WaitForReplies(50);
    }
    ASSERT_EQ(loaded.nCalls, 1);
    EXPECT_FALSE(loaded.Done());
    EXPECT_TRUE(
        log.Contains(std::string("ERROR: CLeagueData::LoadFromSnapshot(): league refused: ") + GetParam().szRefusal))
        << testing::PrintToString(log.Lines());
    EXPECT_EQ(league.GetStart(), nStart);
    EXPECT_EQ(league.GetEndTime(), nEnd);

    CKeloLatentResult* pRefresh = m_pEnv->LeagueObject().RefreshLeague();
    Settle(pRefresh);
    EXPECT_EQ(league.GetState(), 1);
    EXPECT_FALSE(league.IsOver());
    EXPECT_EQ(m_pEnv->Player().GetLeagueID(), strID);
    EXPECT_EQ(m_pEnv->Player().GetLeagueState(), 1);
    EXPECT_EQ(m_pEnv->Player().GetItemCountById(CGamePlayerData::kCoins), nCoins);
    EXPECT_EQ(m_pEnv->Player().GetPremium(), nPremium);
    EXPECT_EQ(m_pEnv->Player().GetLeaguePoints(), nPoints);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameCmdLeagueRewriteRestTest, testing::ValuesIn(kRewriteCases),
                         [](const auto& info) { return std::string(info.param.szName); });

struct SExitCase
{
    const char* szName;
    int nPeersGone;
    bool bDeleted;
};

class GameCmdLeagueExitRestTest : public GameCmdLeagueRestTest, public testing::WithParamInterface<SExitCase>
{
};

TEST_P(GameCmdLeagueExitRestTest, TheLastMemberToLeaveDeletesTheEntity)
{
    SFullLeague full = FullLeague();
    const std::string& strID = full.strID;
    ASSERT_FALSE(HasFailure());
    CPeer* peers[] = {&full.a, &full.b, &full.c};
    for (int i = 0; i < GetParam().nPeersGone; ++i)
        ASSERT_EQ(peers[i]->Change(strID, Now(),
                                   [&](CLeagueData& league)
                                   { league.MarkExited(league.FindPlayerByUserId(peers[i]->User())); }),
                  200);

    CKeloLatentResult* pExit = m_pEnv->LeagueObject().ExitLeague();
    Settle(pExit);
    ASSERT_EQ(pExit->GetState(), CKeloLatentObject::STATE_DONE);
    EXPECT_TRUE(m_pEnv->Player().GetLeagueID().empty());
    CJson::Ptr stored = Stored(strID);
    EXPECT_EQ(stored == nullptr, GetParam().bDeleted);
    if (stored != nullptr)
    {
        EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(stored.get(), "state")->valueint, 2);
        EXPECT_TRUE(cJSON_IsTrue(cJSON_GetArrayItem(cJSON_GetObjectItemCaseSensitive(stored.get(), "exited"), 3)));
    }
}

const SExitCase kExitCases[] = {{"OthersStay", 2, false}, {"LastOneOut", 3, true}};

INSTANTIATE_TEST_SUITE_P(Cases, GameCmdLeagueExitRestTest, testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.szName); });
} // namespace
