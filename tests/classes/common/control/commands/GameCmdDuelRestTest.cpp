/*
 * Plays the duel commands and managers of a game against a loopback server, from the search for
 * rivals to the revenge for a reported loss. The fixture logs in a rival and then the player,
 * builds a game environment and seeds records of other users. Its helpers add a command or take a
 * pending result, then turn server and game in steps until it completes. The checks look at the
 * game's duel book, the requests since the last clearing and the text the server stores. A duel
 * passes through search, update, start, finish and collect in that order, and time stamps are
 * compared with the server clock, set to kNow.
 */
#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/Encrypt.h"
#include "KeloFramework/classes/core/KeloStoredText.h"
#include "classes/common/IGameAgeCheck.h"
#include "classes/common/IGameDeviceStore.h"
#include "classes/common/control/commands/GameCmdCollectDuelReportReward.h"
#include "classes/common/control/commands/GameCmdCollectDuelReward.h"
#include "classes/common/control/commands/GameCmdDuelSearchByNick.h"
#include "classes/common/control/commands/GameCmdFinishDuelMatch.h"
#include "classes/common/control/commands/GameCmdSearchDuelOpponents.h"
#include "classes/common/control/commands/GameCmdSearchDuelReports.h"
#include "classes/common/control/commands/GameCmdSetStrategySeen.h"
#include "classes/common/control/commands/GameCmdStartDuelMatch.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CDuel.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CSocialNotificationMgr.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "tests/KeloFramework/classes/server/BrevServerFixture.h"
#include "tests/classes/common/data/DuelTestSupport.h"
#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
// Universe written into the seeded records and expected in the search filters, so a seeded rival
// counts as a member of the player's own world.
constexpr const char* kWorld = "international00";
// Keys of the reward maps, in the game as in the report's JSON: a reward of 17 coins and 100
// prestige is {100: 17, 106: 100} here and [[100,17],[106,100]] there.
constexpr int kCoins = 100;
constexpr int kPrestige = 106;

// Configuration 0 holds nobody; 1 and 2 overlap between -25 and -20 percent; 4 is above 3.
constexpr RecordTest::TDuelWindows kWindows = {{{-100, -90}, {-60, -20}, {-25, 20}, {20, 60}, {60, 100}}};

// Age check whose answer a test can flip while the game runs. It is registered by pointer, so the
// fixture unregisters it before the object goes away.
class CVerifiedAge : public IGameAgeCheck
{
public:
    bool IsAgeVerificationPending() override { return false; }
    bool IsAgeVerified() override { return bVerified; }
    bool bVerified = true;
};

// Counts the commands announced through a signal and ignores which command it was.
struct SCounter
{
    void On(CGameCommand* /*pCommand*/) { ++n; }
    int n = 0;
};

// The members a reward command reports lost.
template <typename Cmd> struct SMembersLost : public CResultCapture
{
    // The capture listens to a command result, so the static cast holds as long as it is used
    // through Run. The dynamic cast then tells whether the command really delivered the result
    // type of Cmd.
    void OnComplete(CKeloLatentResult* pResult) override
    {
        CResultCapture::OnComplete(pResult);
        const auto* pCmdResult =
            dynamic_cast<const typename Cmd::TCmdResult*>(*static_cast<CGameCommand::TResult*>(pResult)->GetResult());
        nLost = pCmdResult ? pCmdResult->membersLost : -1;
    }
    // Stays -1 when the command never completed, and is -1 too when it completed with a result of
    // another type, so a missing answer differs from a loss of 0 members.
    int nLost = -1;
};

// Writes a record as JSON text through the snapshot handler, so a test can seed the server with
// what the game itself holds.
std::string Text(const CGameObjectData& record)
{
    CDataSnapshot::CObjectItemHandler handler(record);
    std::string strText;
    handler.ToString(strText, false);
    return strText;
}

// Fixture for one logged-in player with a running game and one rival account. StartGame and
// EndGame can be called again inside a test, which is how a second player takes over the same
// server.
class GameCmdDuelRestTest : public CBrevServerTest
{
protected:
    void SetUp() override
    {
        CBrevServerTest::SetUp();
        // The server clock takes milliseconds while kNow is in seconds. Widening first makes the
        // multiplication run in 64 bits.
        ASSERT_TRUE(Loopback().SetTimeMillis(int64_t{kNow} * 1000));
        IGameAgeCheck::Register(&m_age);
        // The rival logs in first just to get an account and its id. The second login is the one
        // that stays, so User() is the player when the game starts.
        m_strRivalB = LogIn("devB", "tokB");
        m_strUser = LogIn();
        StartGame("main-a");
    }
    void TearDown() override
    {
        // The game ends while the server and the registered age check still exist. The base class
        // takes its part down last.
        EndGame();
        IGameAgeCheck::Register(nullptr);
        CBrevServerTest::TearDown();
    }

    // A new game of the logged-in user whose main record has the id, with its shared records on the server.
    void StartGame(const std::string& strMainID)
    {
        // Has to be set before the game data is initialised: the id shows up later in the request
        // paths, as in mpBlackBoard/main-a.
        Server().GetLoggedUser()->custom["mainDataID"] = strMainID;
        CGameDataMgr::RegisterEntityTypes();
        std::map<std::string, std::string> files = RecordTest::DuelFiles(0.5f, 0.5f, kWindows);
        std::string strPlayer = GameTest::CGameEnvironment::ReplacedFiles().at("PlayerDefs.json");
        // Adds a field to the player definition. The 10 is the length of the replaced text,
        // "ID":5000, with its quotes and comma; if the definitions stop containing that text, find
        // returns npos and replace throws.
        strPlayer.replace(strPlayer.find(R"("ID":5000,)"), 10, R"("ID":5000,"prestigePerSupporter":10,)");
        files["PlayerDefs.json"] = strPlayer;
        m_pEnv = std::make_unique<GameTest::CGameEnvironment>(files);
        IGameServerInfo::Register(nullptr);
        ASSERT_TRUE(m_pEnv->m_data.Init());
        m_pEnv->NewGame();
        m_pEnv->MakeWorld();
        // Both keys are emptied so that a second game in the same test does not begin with the
        // reports or the check time of the first. Tests compare the second key with kNow or with
        // an empty string.
        IGameDeviceStore::Get().SetStringAndSave("duelReports", "");
        IGameDeviceStore::Get().SetStringAndSave("lastDuelReportsCheckedTS", "");
        m_pEnv->m_data.CreateSharedProfile()->SetNick("nick-" + strMainID);
        m_pEnv->m_data.CreateSharedTeam();
        // The player's blackboard is also put on the server, under the player as owner. The local
        // record gets version 1 only when that seeding succeeded.
        CMPBlackBoardData* pOwn = m_pEnv->m_data.CreateBlackBoard(true);
        pOwn->SetQuality(Quality());
        // A user met before as a rival has a blackboard on the back end already.
        if (Loopback().Seed("occ", "mpBlackBoard", WithOwner(Text(*pOwn), User()), User()))
            pOwn->SetVersion(1);
        CSocialNotificationMgr::Create();
    }
    void EndGame()
    {
        // The matches were initialised with the player's team, which belongs to the environment,
        // so they go first. The notification manager is destroyed before the environment too.
        m_matches.clear();
        CSocialNotificationMgr::Destroy();
        m_pEnv.reset();
    }

    std::string User() { return Server().GetLoggedUser()->id; }
    static int Quality() { return CDuelData::OwnQuality(); }
    // A quality the given percentage away from the player's own, in integer arithmetic that
    // truncates toward zero. With an own quality of 150, At(-25) is 150 + (-3750 / 100) = 150 - 37
    // = 113.
    static int At(int nPercent) { return Quality() + Quality() * nPercent / 100; }
    // Puts an owner in front of the other fields by cutting off the opening brace: {"id":"x"}
    // becomes {"userID":"u","id":"x"}. The text must start with the brace and hold at least one
    // field, or the result is no valid JSON.
    static std::string WithOwner(std::string strJson, const std::string& strUser)
    {
        return "{\"userID\":\"" + strUser + "\"," + strJson.substr(1);
    }

    // Another user of the world: blackboard (unless bBlackBoard is false), profile and, when asked, the
    // player's own team published as theirs.
    void SeedRival(const std::string& strUser, const std::string& strNick, int nQuality, bool bTeam = false,
                   bool bBlackBoard = true, int nShield = 0, int nDayReports = 0)
    {
        // Blackboard, profile and team of a rival share this id. Tests rely on the "m-" prefix in
        // request paths and when they later start a game as the rival.
        const std::string strID = "m-" + strUser;
        if (bBlackBoard)
        {
            // Names the owner under both spellings, userID and userId. A test that needs just one
            // of them seeds its own blackboard.
            ASSERT_TRUE(Loopback().Seed(
                "occ", "mpBlackBoard",
                R"({"id":")" + strID + R"(","userID":")" + strUser + R"(","userId":")" + strUser + R"(","universe":")" +
                    kWorld + R"(","quality":)" + std::to_string(nQuality) + R"(,"dayReports":)" +
                    std::to_string(nDayReports) + R"(,"activeShield":)" + std::to_string(nShield) + "}",
                strUser));
        }
        // Prestige and members are fixed, so rivals differ here in nick and id alone.
        ASSERT_TRUE(Loopback().Seed("plain", "sharedProfile",
                                    R"({"id":")" + strID + R"(","userID":")" + strUser + R"(","nick":")" + strNick +
                                        R"(","universe":")" + kWorld + R"(","prestige":50,"members":10})",
                                    strUser));
        if (bTeam)
        {
            ASSERT_TRUE(Loopback().Seed("plain", "sharedTeam", TeamOf(strID), strUser));
        }
    }

    // The player's published team as the entity of the id.
    std::string TeamOf(const std::string& strID)
    {
        std::string strTeam = Text(*m_pEnv->m_data.GetSharedTeam());
        // The search text includes the key and both quotes, so another field that happens to hold
        // the same id is not replaced. If the id is not found, the team is returned unchanged.
        const std::string strOwnID = R"("id":")" + m_pEnv->m_data.GetSharedTeam()->GetOwnerID() + "\"";
        const size_t nAt = strTeam.find(strOwnID);
        if (nAt != std::string::npos)
            strTeam.replace(nAt, strOwnID.size(), R"("id":")" + strID + "\"");
        return strTeam;
    }
    // Defined further down, beside the tests of collected reports that use it.
    void FindReportOfRivalB(const std::string& strID);
    void Pump(const CResultCapture& capture)
    {
        // Gives up after 400 steps instead of hanging. The capture then still has no calls, and
        // the check in Run or the Done() of the caller reports it.
        for (int i = 0; i < 400 && capture.nCalls == 0; ++i)
            Step();
    }
    // One turn of the loop: the server's side first, then a frame of the game, then a limited wait
    // for replies to what was sent.
    void Step()
    {
        Server().Update();
        m_pEnv->Frame();
        Server().WaitForReplies(50);
    }
    // Adds a command and steps until it has completed. A null return means the manager refused the
    // command at once, which tests compare with nullptr; a command that was accepted and then
    // failed returns a capture. Completing twice is an error as well.
    template <typename Cmd, typename Capture = CResultCapture, typename Info>
    std::unique_ptr<Capture> Run(const Info& info)
    {
        CGameCommand::TResult* pResult = m_pEnv->m_cmdMgr.AddCommand<Cmd>(info);
        if (pResult == nullptr)
            return nullptr;
        auto pCapture = std::make_unique<Capture>();
        pCapture->Listen(pResult);
        Pump(*pCapture);
        EXPECT_EQ(pCapture->nCalls, 1);
        return pCapture;
    }
    // Steps until the result is there and returns its value. The value is read after a failure
    // too, so bDone has to be checked before it is used. The name hides the Await of the base
    // class, which must be called with its class name.
    template <typename T> T Await(TKeloLatentResult<T>* pResult, bool& bDone)
    {
        CResultCapture capture;
        capture.Listen(pResult);
        Pump(capture);
        bDone = capture.Done();
        return *pResult->GetResult();
    }

    // The requests of the kind since the last clearing: "GET" queries and loads, "PUT" saves and so on.
    std::vector<CLoopbackServer::SRequest> RequestsOf(const std::string& strMethod, const std::string& strPart)
    {
        std::vector<CLoopbackServer::SRequest> found;
        // The part is looked for anywhere in the target, so an empty part matches every request of
        // the method.
        for (const CLoopbackServer::SRequest& request : Loopback().Requests())
            if (request.method == strMethod && request.target.find(strPart) != std::string::npos)
                found.push_back(request);
        return found;
    }
    // How often the text appears in the targets and bodies of the requests since the last clearing.
    int Mentions(const std::string& strText)
    {
        int nCount = 0;
        // Counting restarts one character after each hit, so overlapping occurrences would count
        // separately. A text in both target and body of one request counts twice.
        for (const CLoopbackServer::SRequest& request : Loopback().Requests())
            for (const std::string* pPart : {&request.target, &request.body})
                for (size_t n = pPart->find(strText); n != std::string::npos; n = pPart->find(strText, n + 1))
                    ++nCount;
        return nCount;
    }
    // Reads what the server holds through its control interface, not through the game, so it shows
    // the effect of a save and not merely that one was sent.
    std::string Stored(const std::string& strFamily, const std::string& strType)
    {
        std::string strStored;
        EXPECT_TRUE(Loopback().Control("GET", "entities/" + strFamily + "/" + strType, "", &strStored));
        return strStored;
    }

    // These three reach into the running game and must not be called between EndGame and the next
    // StartGame.
    CDuelMgr& Duels() { return *CGameWorld::GetDuelMgr(); }
    CDuelMgrData& Book() { return *Duels().GetDuelMgrData(); }
    CGamePlayerData& Player() { return *m_pEnv->m_data.GetWorldData()->GetPlayerData(); }

    // The live duel against the rival (made through the manager).
    CDuel* MakeDuel(int nType, const std::string& strNick, const std::string& strUser, int nRevengeReportID = -1)
    {
        bool bDone = false;
        // The manager wants the rival's profile to make a duel, and the nick search delivers it. A
        // nick may match several users, so the wanted one is picked by user id, and null is
        // returned if it is missing.
        const auto found = Await(CGameWorld::GetChampionshipMgr()->DuelSearchByNick(strNick), bDone);
        EXPECT_TRUE(bDone);
        const auto it = found.find(strUser);
        if (it == found.end())
            return nullptr;
        CDuel* pDuel = Await(Duels().UpdateDuel(nType, it->second.pProfile, nRevengeReportID), bDone);
        EXPECT_TRUE(bDone);
        return pDuel;
    }

    // A started duel of the type against B.
    CDuelData* StartedDuel(int nType)
    {
        CDuel* pDuel = MakeDuel(nType, "Bee", m_strRivalB, -1);
        if (pDuel == nullptr)
            return nullptr;
        CGameCmdStartDuelMatch::TInitInfo start;
        start.duelDataID = pDuel->GetDuelData()->GetDataID();
        auto pStarted = Run<CGameCmdStartDuelMatch>(start);
        EXPECT_TRUE(pStarted && pStarted->Done());
        // The record comes from the book and not from the duel made above, so the caller gets the
        // duel the game itself regards as current.
        return Book().GetCurrentDuel();
    }
    // A finished match of the player with the score.
    int FinishedMatch(int nHome, int nAway)
    {
        // The match is not played: its result is set directly. It is made non-transient with the
        // player's selected team as the local one.
        auto* pMatch = new CMatchData();
        CMatchData::TMatchInitInfo info;
        info.transient = false;
        info.localTeam = Player().GetSelectedTeam();
        (void)pMatch->Init(info);
        TMatchResult result;
        result.homeGoals = nHome;
        result.awayGoals = nAway;
        pMatch->SetResult(result);
        // The vector owns the match from here on. The finish command gets just the id, so the
        // record has to stay alive after this method returns.
        m_matches.emplace_back(pMatch);
        return pMatch->GetDataID();
    }
    // A match id of -1 finishes the duel without a match record, the way a recovery does.
    std::unique_ptr<CResultCapture> Finish(const CDuelData& duel, int nMatchID, int nAttendance)
    {
        CGameCmdFinishDuelMatch::TInitInfo finish;
        finish.duelDataID = duel.GetDataID();
        finish.matchDataID = nMatchID;
        finish.attendance = nAttendance;
        return Run<CGameCmdFinishDuelMatch>(finish);
    }

    std::vector<std::unique_ptr<CMatchData>> m_matches;
    // Registered by the notice test alone, for its last part; the other tests run without it.
    RecordTest::CSettingsTable m_settings;
    CVerifiedAge m_age;
    std::unique_ptr<GameTest::CGameEnvironment> m_pEnv;
    std::string m_strUser;
    std::string m_strRivalB;
};

// The seeded percentages against the windows: -50, -40 and -30 fall in window 1, -22 in windows 1
// and 2, 5 in window 2 and 40 in window 3. The player's own board lies at 0 and so answers to
// window 2.
TEST_F(GameCmdDuelRestTest, RivalsComeFromThreeWindowsTwoAtMostEachOnceSortedAndThenFromTheCache)
{
    // Window 1 holds three rivals, "both" lies where windows 1 and 2 overlap, window 3 one rival; the own
    // blackboard answers too.
    SeedRival("w1a", "Alpha", At(-50));
    SeedRival("w1b", "Bravo", At(-40));
    SeedRival("w1c", "Charlie", At(-30));
    SeedRival("both", "Delta", At(-22));
    SeedRival("w2", "Echo", At(5));
    SeedRival("w3", "Foxtrot", At(40));
    // The requests of login and game start are dropped, so the counts below belong to the search.
    ASSERT_TRUE(Loopback().ClearRequests());
    bool bDone = false;
    const CDuelMgr::TOpponentList picks = Await(Duels().SearchDuelOpponents(), bDone);
    ASSERT_TRUE(bDone);

    const auto queries = RequestsOf("POST", "mpBlackBoard/query");
    ASSERT_EQ(queries.size(), 3u);
    const CDuelDef& def = *CGameContentMgr::GetInstance()->GetDuelDef();
    for (size_t i = 0; i < 3; ++i)
    {
        // Query i belongs to configuration i + 1, since configuration 0 is not asked for. The
        // limits expected are 20 reports a day and a shield that ended before kNow.
        const auto [nLow, nHigh] = def.GetConfigs()[i + 1].GetQualityWindow(Quality());
        EXPECT_EQ(queries[i].body, CGameCmdSearchDuelOpponents::MakeFilter(kWorld, nLow, nHigh, 20, kNow));
    }
    // Pins the text of the filter, which the comparison above cannot do because it uses the same
    // function on both sides. The lower bound is exclusive and the upper inclusive, so a quality
    // exactly on the border of two adjoining windows belongs to the lower one. The quote in the
    // world's name is escaped.
    EXPECT_EQ(CGameCmdSearchDuelOpponents::MakeFilter("w\"x", 1, 2, 3, 4),
              R"({"universe":"w\"x","quality":{$gt:1,$lte:2},"dayReports":{$lt:3},"activeShield":{$lt:4}})");
    // The user of two windows had its profile asked for once.
    EXPECT_EQ(Mentions("sharedProfile/m-both"), 1);

    std::set<std::string> users;
    std::map<int, int> perWindow;
    for (size_t i = 0; i < picks.size(); ++i)
    {
        // Inserting returns false for a user already in the set, so a rival offered twice fails
        // here.
        EXPECT_TRUE(users.insert(picks[i].profile->GetUserID()).second);
        ++perWindow[picks[i].configIndex];
        if (i > 0)
        {
            EXPECT_LE(picks[i - 1].blackboard->GetQuality(), picks[i].blackboard->GetQuality());
        }
    }
    EXPECT_EQ(users.count(User()), 0u);
    // Window 1 has four candidates and gives two. Window 2 is left unchecked because its number
    // depends on the choice: if window 1 took "both", just "w2" remains for it.
    EXPECT_EQ(perWindow[1], 2);
    EXPECT_EQ(perWindow[3], 1);
    EXPECT_EQ(users.count("w3"), 1u);

    // Again: from the cache, with no blackboard query; the busy manager refuses a second search meanwhile.
    ASSERT_TRUE(Loopback().ClearRequests());
    // The result is deliberately not awaited yet, so the manager is still busy when the next line
    // asks again. That second request must be in the failed state at once, without a step in
    // between.
    TKeloLatentResult<CDuelMgr::TOpponentList>* pAgain = Duels().SearchDuelOpponents();
    EXPECT_EQ(Duels().SearchDuelOpponents()->GetState(), CKeloLatentObject::STATE_FAILED);
    const CDuelMgr::TOpponentList again = Await(pAgain, bDone);
    EXPECT_TRUE(bDone);
    EXPECT_FALSE(again.empty());
    EXPECT_TRUE(RequestsOf("POST", "mpBlackBoard/query").empty());

    // A rival shielded since, or at its day's limit, is dropped from the cache and never offered.
    for (const auto& [nIndex, list] : Duels().GetCache())
        for (const CDuelMgr::TCachedOpponent& cached : list)
        {
            // One second past now is the smallest shield that counts, as the filter wants the
            // shield below the current time.
            if (cached.profile->GetUserID() == "w3")
                cached.blackboard->SetActiveShield(kNow + 1);
            // The rival was seeded with no reports today, so 20 calls bring it exactly to the
            // limit, which the filter's "less than 20" already excludes.
            if (cached.profile->GetUserID() == "w2")
                for (int i = 0; i < 20; ++i)
                    cached.blackboard->AddDayReport();
        }
    const CDuelMgr::TOpponentList purged = Await(Duels().SearchDuelOpponents(), bDone);
    EXPECT_TRUE(bDone);
    for (const CDuelMgr::TDuelOpponent& pick : purged)
        EXPECT_TRUE(pick.profile->GetUserID() != "w3" && pick.profile->GetUserID() != "w2");
    // The cache itself must have lost them; leaving them out of the picks would not be enough.
    for (const auto& [nIndex, list] : Duels().GetCache())
        for (const CDuelMgr::TCachedOpponent& cached : list)
            EXPECT_TRUE(cached.profile->GetUserID() != "w3" && cached.profile->GetUserID() != "w2");
}

// Blackboards as clients write them name their owner "userId" only: such a rival is found and offered, and the
// player's own blackboard, written the same way, is not.
TEST_F(GameCmdDuelRestTest, ARivalsBlackBoardAsClientsWriteItIsFound)
{
    SeedRival("plain", "Golf", At(0), true, false);
    // Seeded by hand, since SeedRival would write both owner fields. At the player's own quality
    // it lies in window 2, beside the player's board.
    ASSERT_TRUE(Loopback().Seed("occ", "mpBlackBoard",
                                R"({"id":"m-plain","userId":"plain","universe":")" + std::string(kWorld) +
                                    R"(","quality":)" + std::to_string(At(0)) + R"(,"dayReports":0,"activeShield":0})",
                                "plain"));
    bool bDone = false;
    const CDuelMgr::TOpponentList picks = Await(Duels().SearchDuelOpponents(), bDone);
    ASSERT_TRUE(bDone);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].profile->GetUserID(), "plain");
    EXPECT_EQ(picks[0].blackboard->GetUserId(), "plain");
    EXPECT_GT(picks[0].configIndex, 0);

    TDuelOpponents users;
    // Of the four entries one remains: "me" is the player, "m-old" has no userId, and "noid" has
    // no id. Such entries are passed over and the reading as a whole still succeeds.
    ASSERT_TRUE(CGameCmdSearchDuelOpponents::ReadBlackBoards(
        R"([{"id":"m-own","userId":"me"},{"id":"m-plain","userId":"plain"},{"id":"m-old","userID":"old"},)"
        R"({"userId":"noid"}])",
        "me", users));
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users.count("plain"), 1u);
}

// "MAXXPOWER" would match if the dot counted as a wildcard, and "max.power.x" matches because the
// nick may go on after the typed text.
TEST_F(GameCmdDuelRestTest, TheNickSearchMatchesAsTypedIgnoringCaseAndSkipsThePlayer)
{
    SeedRival("u1", "Max.Power", 10);
    SeedRival("u2", "MAXXPOWER", 10);
    SeedRival("u3", "max.power.x", 10, false, false);
    // The player's own profile matches the search exactly, so its absence from the result shows
    // that it is filtered out and not merely missed.
    ASSERT_TRUE(Loopback().Seed(
        "plain", "sharedProfile",
        R"({"id":"main-a","userID":")" + User() + R"(","nick":"max.power","universe":")" + kWorld + "\"}", User()));
    bool bDone = false;
    const auto found = Await(CGameWorld::GetChampionshipMgr()->DuelSearchByNick("max.POWER"), bDone);
    ASSERT_TRUE(bDone);
    std::vector<std::string> users;
    for (const auto& [strUser, entry] : found)
        users.push_back(strUser);
    // "u3" has no blackboard and is still found: the nick search needs the profile alone.
    EXPECT_EQ(users, (std::vector<std::string>{"u1", "u3"}));
    EXPECT_EQ(found.at("u1").pBlackBoard->GetQuality(), 10);
    // Two layers of escaping: the quote is escaped for the JSON string, while dot and star get a
    // backslash for the expression, which is doubled again inside the string.
    EXPECT_EQ(CGameCmdDuelSearchByNick::MakeFilter("w", "a\"b.*"),
              R"({"universe":"w","nick":{$regex:"a\"b\\.\\*",$options: "i"}})");
}

TEST_F(GameCmdDuelRestTest, UpdateDuelKeepsTheObjectForTheSameRivalAndMakesOneForANewRival)
{
    SeedRival(m_strRivalB, "Bee", At(0), true);
    SeedRival("c", "Cee", At(0), true);
    CDuel* pDuel = MakeDuel(CDuelData::kTypeList, "Bee", m_strRivalB);
    ASSERT_NE(pDuel, nullptr);
    EXPECT_EQ(pDuel->GetTitleTextId(), "##IDS_DUELS_HEADER_BTN##");
    EXPECT_EQ(pDuel->GetRivalNick(), "Bee");
    EXPECT_EQ(pDuel->GetTicketCost(), 2);
    EXPECT_EQ(pDuel->IsTeamBoosted(), CDuel::IsBoost(CDuel::Quality(Player().GetSelectedTeam(), true),
                                                     CDuel::Quality(Player().GetSelectedTeam(), false)));
    // A bench worth exactly 5 percent is no boost, anything more is; no bench, none.
    for (const auto& [nWith, nWithout, bBoost] : std::vector<std::tuple<int, int, bool>>{{105, 100, false},
                                                                                         {106, 100, true},
                                                                                         {210, 200, false},
                                                                                         {211, 200, true},
                                                                                         {63, 60, false},
                                                                                         {100, 100, false},
                                                                                         {0, 0, false}})
        EXPECT_EQ(CDuel::IsBoost(nWith, nWithout), bBoost) << nWith << " " << nWithout;
    ASSERT_EQ(Book().GetPendingDuel(m_strRivalB), pDuel->GetDuelData());
    const int nDataID = pDuel->GetDuelData()->GetDataID();

    // Asking again for the same rival returns the same object even when the type changes. The type
    // is updated on the existing record, whose data id stays, so ids held elsewhere remain valid.
    EXPECT_EQ(MakeDuel(CDuelData::kTypeList, "Bee", m_strRivalB), pDuel);
    EXPECT_EQ(MakeDuel(CDuelData::kTypeDirect, "Bee", m_strRivalB), pDuel);
    EXPECT_EQ(pDuel->GetDuelData()->GetType(), CDuelData::kTypeDirect);
    EXPECT_EQ(pDuel->GetDuelData()->GetDataID(), nDataID);

    CDuel* pOther = MakeDuel(CDuelData::kTypeDirect, "Cee", "c");
    ASSERT_NE(pOther, nullptr);
    EXPECT_NE(pOther, pDuel);
    EXPECT_EQ(Book().GetPendingDuels().size(), 2u);

    // The strategy is marked seen on the record; a missing record is refused.
    CGameCmdSetStrategySeen::TInitInfo seen;
    seen.duelDataID = nDataID;
    ASSERT_NE(Run<CGameCmdSetStrategySeen>(seen), nullptr);
    EXPECT_TRUE(pDuel->GetDuelData()->IsStrategySeen());
    seen.duelDataID = 9999;
    EXPECT_EQ(Run<CGameCmdSetStrategySeen>(seen), nullptr);

    // One update command per change of the player's team; the duels stay.
    SCounter updates;
    TEventListener<CGameCommand*> added;
    added.Connect(CGameCmdMgr::OnCommandAdded, &updates, &SCounter::On);
    // The change is fired by hand. Two duels are pending, against Bee and Cee, so two update
    // commands are expected.
    Player().GetSelectedTeam()->OnChanged.Fire(Player().GetSelectedTeam());
    EXPECT_EQ(updates.n, 2);
    EXPECT_EQ(Duels().GetDuel(m_strRivalB), pDuel);
}

// Covers the three ways a blackboard save can go at the start: not needed, refused by a conflict,
// and impossible because the rival has none.
TEST_F(GameCmdDuelRestTest, StartShieldsBothSidesOnlyWhenNeededAndResolvesAConflictByReloading)
{
    SeedRival(m_strRivalB, "Bee", At(0), true);
    SeedRival("nobb", "Nobody", At(0), true, false);
    CDuel* pDuel = MakeDuel(CDuelData::kTypeDirect, "Bee", m_strRivalB);
    ASSERT_NE(pDuel, nullptr);
    CGameCmdStartDuelMatch::TInitInfo start;
    start.duelDataID = pDuel->GetDuelData()->GetDataID();
    // The player's own shield already reaches further: no own save. The rival's first save meets another
    // client's save (409) and is made again on the reloaded record.
    m_pEnv->m_data.GetBlackBoard()->SetActiveShield(kNow + 100000);
    // The rule gives no number of times and answers one request, so the second save gets through
    // to the store.
    ASSERT_TRUE(Loopback().AddRule(R"({"method":"PUT","path":"/v1/entities-occ/mpBlackBoard/m-)" + m_strRivalB +
                                   R"(","action":"status","status":409,"body":"{\"code\":22}"})"));
    ASSERT_TRUE(Loopback().ClearRequests());
    auto pStarted = Run<CGameCmdStartDuelMatch>(start);
    ASSERT_NE(pStarted, nullptr);
    EXPECT_TRUE(pStarted->Done());
    EXPECT_TRUE(RequestsOf("PUT", "mpBlackBoard/main-a").empty());
    // Two saves with one load between them: the command does not send its old copy again, which
    // would overwrite the other client's save.
    EXPECT_EQ(RequestsOf("PUT", "mpBlackBoard/m-" + m_strRivalB).size(), 2u);
    EXPECT_EQ(RequestsOf("GET", "mpBlackBoard/m-" + m_strRivalB).size(), 1u);
    const std::string strStored = Stored("occ", "mpBlackBoard");
    // One report although the save was made twice: the count is raised on the freshly loaded
    // record and not on top of the refused attempt.
    EXPECT_NE(strStored.find(R"("dayReports":1)"), std::string::npos) << strStored;
    // The shield set on the rival lasts 3600 seconds from now. The player's own board was not
    // saved in this start and its shield has another value, so the match comes from the rival's
    // record.
    EXPECT_NE(strStored.find(std::to_string(kNow + 3600)), std::string::npos);
    EXPECT_EQ(Book().GetCurrentDuel(), pDuel->GetDuelData());
    EXPECT_EQ(Book().GetCurrentDuel()->GetState(), CDuelData::kStateStarted);
    EXPECT_EQ(Book().GetTimesPlayedAgainst(m_strRivalB), 1);
    EXPECT_EQ(Book().GetDuelsPlayed(), 1);
    // A started duel is not started again, nor collected.
    EXPECT_EQ(Run<CGameCmdStartDuelMatch>(start), nullptr);
    CGameCmdCollectDuelReward::TInitInfo collect;
    collect.duelDataID = start.duelDataID;
    EXPECT_EQ(Run<CGameCmdCollectDuelReward>(collect), nullptr);

    // A rival without a blackboard: the duel starts without touching rival data; the own shield is saved.
    m_pEnv->m_data.GetBlackBoard()->SetActiveShield(0);
    CDuel* pFree = MakeDuel(CDuelData::kTypeList, "Nobody", "nobb");
    ASSERT_NE(pFree, nullptr);
    start.duelDataID = pFree->GetDuelData()->GetDataID();
    ASSERT_TRUE(Loopback().ClearRequests());
    auto pFreeStart = Run<CGameCmdStartDuelMatch>(start);
    ASSERT_NE(pFreeStart, nullptr);
    EXPECT_TRUE(pFreeStart->Done());
    EXPECT_EQ(RequestsOf("PUT", "mpBlackBoard/main-a").size(), 1u);
    EXPECT_TRUE(RequestsOf("PUT", "mpBlackBoard/m-nobb").empty());
    // The duel against B was started but never finished, and the new start takes its place as the
    // current one.
    EXPECT_EQ(Book().GetCurrentDuel(), pFree->GetDuelData());
}

// A save answered with 404 is treated as a rival without a blackboard: no second try, and the duel
// starts all the same.
TEST_F(GameCmdDuelRestTest, ARivalBlackBoardDeletedDuringTheStartDoesNotStopIt)
{
    SeedRival(m_strRivalB, "Bee", At(0), true);
    CDuel* pDuel = MakeDuel(CDuelData::kTypeDirect, "Bee", m_strRivalB);
    ASSERT_NE(pDuel, nullptr);
    CGameCmdStartDuelMatch::TInitInfo start;
    start.duelDataID = pDuel->GetDuelData()->GetDataID();
    m_pEnv->m_data.GetBlackBoard()->SetActiveShield(kNow + 100000);
    ASSERT_TRUE(Loopback().AddRule(R"({"method":"PUT","path":"/v1/entities-occ/mpBlackBoard/m-)" + m_strRivalB +
                                   R"(","action":"status","status":404,"body":"{\"code\":404}"})"));
    ASSERT_TRUE(Loopback().ClearRequests());
    auto pStarted = Run<CGameCmdStartDuelMatch>(start);
    ASSERT_NE(pStarted, nullptr);
    EXPECT_TRUE(pStarted->Done());
    EXPECT_EQ(RequestsOf("PUT", "mpBlackBoard/m-" + m_strRivalB).size(), 1u);
    EXPECT_EQ(Book().GetCurrentDuel(), pDuel->GetDuelData());
    EXPECT_EQ(Book().GetCurrentDuel()->GetState(), CDuelData::kStateStarted);
}

// One row of the outcome table. Values starting with "duel" are the player's own, those starting
// with "report" are what the rival gets.
struct SOutcomeCase
{
    const char* name;
    int type;
    int home; // -1: no match record
    int away;
    int duelCoins; // -1: none
    int duelPrestige;
    int reportCoins;
    int reportPrestige;
    // The goals as the report must carry them. The player is the local side and the rival the
    // visitor, so these equal home and away except without a match record, when 0:3 is reported.
    int localResult;
    int visitorResult;
    // Lower bound, not the exact number: the test accepts a greater loss as long as the command
    // reports the loss that really happened.
    int membersLost;
};

class GameCmdDuelOutcomeTest : public GameCmdDuelRestTest, public testing::WithParamInterface<SOutcomeCase>
{
};

TEST_P(GameCmdDuelOutcomeTest, BothSidesAreSettledAndTheRivalGetsTheReportAndANotice)
{
    const SOutcomeCase& c = GetParam();
    SeedRival(m_strRivalB, "Bee", At(0), true);
    if (c.type == CDuelData::kTypeRevenge)
    {
        // A revenge needs an earlier report in which the player was the visitor and B the local
        // side. It records a loss of 30 prestige, half of which is the bonus: a win pays 100 + 15
        // = 115.
        auto* pReport = new CDuelReportData();
        CDuelReportData::TDRDInitInfo info;
        info.transient = true;
        info.duelTS = kNow;
        info.visitorID = User();
        (void)pReport->Init(info);
        pReport->localID = m_strRivalB;
        pReport->SetReward(kPrestige, -30);
        Book().AddReport(pReport);
    }
    Player().AddFans(1000);
    // Brings the members to exactly 50 whatever the new game started with, so there are enough to
    // lose in the cases with a loss.
    Player().AddMembers(50 - Player().GetMembers());
    CDuelData* pDuel = StartedDuel(c.type);
    ASSERT_NE(pDuel, nullptr);
    const int nDataID = pDuel->GetDataID();
    // Without a match record the duel is finished with 10 spectators, which makes 10 * 1.5 = 15
    // coins for the rival. With one, 11 spectators make 16.5, rounded up to 17, and a draw halves
    // that to 8 for either side.
    const int nMatch = c.home < 0 ? -1 : FinishedMatch(c.home, c.away);
    auto pFinished = Finish(*pDuel, nMatch, c.home < 0 ? 10 : 11);
    ASSERT_NE(pFinished, nullptr);
    EXPECT_TRUE(pFinished->Done());
    EXPECT_EQ(pDuel->GetState(), CDuelData::kStateFinished);

    // Prestige is in the map in every case, while coins are left out altogether when there are
    // none, and not stored as 0.
    std::map<int, int> expected{{kPrestige, c.duelPrestige}};
    if (c.duelCoins >= 0)
        expected[kCoins] = c.duelCoins;
    EXPECT_EQ(pDuel->GetRewards(), expected);
    // A prize is picked for a won duel of the list type and for no other case; a rareness of -1
    // stands for no prize.
    EXPECT_EQ(pDuel->GetSelectedPrize().nRareness != -1, c.type == CDuelData::kTypeList && c.home > c.away);

    // The rewards are compared as text, coins before prestige. The draw gives [[100,8],[106,-50]],
    // the win just [[106,-100]].
    const std::string strReport = Stored("plain", "duelReport");
    std::string strRewards = "[";
    if (c.reportCoins >= 0)
        strRewards += "[100," + std::to_string(c.reportCoins) + "],";
    strRewards += "[106," + std::to_string(c.reportPrestige) + "]]";
    EXPECT_NE(strReport.find(R"("rewards":)" + strRewards), std::string::npos) << strReport;
    EXPECT_NE(strReport.find(R"("localResult":)" + std::to_string(c.localResult)), std::string::npos);
    EXPECT_NE(strReport.find(R"("visitorResult":)" + std::to_string(c.visitorResult)), std::string::npos);
    // The rival is entered as admin of the report. The player writes the report, but the rival
    // later has to save it as collected or revenged.
    EXPECT_NE(strReport.find(R"("_acl":{"admin":{"user":[")" + m_strRivalB + "\"]"), std::string::npos) << strReport;
    EXPECT_NE(strReport.find(R"("localID":")" + User() + "\""), std::string::npos);
    EXPECT_NE(strReport.find(R"("localNick":"nick-main-a")"), std::string::npos);
    const std::string strNotice = Stored("plain", "socialNotification");
    EXPECT_NE(strNotice.find(m_strRivalB), std::string::npos) << strNotice;
    // The notice expires 43200 seconds, or 12 hours, after the finish. The value is stored as a
    // string in milliseconds, hence the 64-bit product.
    EXPECT_NE(strNotice.find(R"("expireAt":")" + std::to_string((int64_t{kNow} + 43200) * 1000)), std::string::npos)
        << strNotice;
    // Type 2 is the one the notification manager fires as a duel notice.
    EXPECT_NE(strNotice.find(R"("data":{"type":2,"relatedEntityId":"5e)"), std::string::npos) << strNotice;

    // Taken after the finish and before the collect, so the differences below come from the
    // collect alone.
    const int32_t nPrestige = Player().GetPrestige();
    const int32_t nMembers = Player().GetMembers();
    CGameCmdCollectDuelReward::TInitInfo collect;
    collect.duelDataID = nDataID;
    auto pCollected = Run<CGameCmdCollectDuelReward, SMembersLost<CGameCmdCollectDuelReward>>(collect);
    ASSERT_NE(pCollected, nullptr);
    // Prestige stops at 0: a loss of 100 from 40 would leave 0, not -60.
    EXPECT_EQ(Player().GetPrestige(), std::max(nPrestige + c.duelPrestige, 0));
    EXPECT_EQ(pCollected->nLost, nMembers - Player().GetMembers());
    EXPECT_GE(pCollected->nLost, c.membersLost);
    // Collecting ends the duel's life: neither the book's current record nor the manager's live
    // duel remains.
    EXPECT_EQ(Book().GetCurrentDuel(), nullptr);
    EXPECT_EQ(Duels().GetDuel(m_strRivalB), nullptr);
}

// Pot 100: win 100, draw 50, loss -100; 11 spectators at 1.5 coins give 17; a revenge of a loss of 30 adds 15.
INSTANTIATE_TEST_SUITE_P(Cases, GameCmdDuelOutcomeTest,
                         testing::Values(SOutcomeCase{"Win", 0, 2, 1, 17, 100, -1, -100, 2, 1, 0},
                                         SOutcomeCase{"DrawWithAnOddPrize", 1, 1, 1, 8, 50, 8, -50, 1, 1, 0},
                                         SOutcomeCase{"Loss", 1, 0, 2, -1, -100, 17, 100, 0, 2, 9},
                                         SOutcomeCase{"RevengeWin", 2, 3, 0, 17, 115, -1, -115, 3, 0, 0},
                                         SOutcomeCase{"NoMatchRecord", 1, -1, 0, -1, -100, 15, 100, 0, 3, 9}),
                         [](const auto& info) { return info.param.name; });

// Settling the duel and sending its report are two steps. If the second fails, the first must not
// be repeated with other numbers.
TEST_F(GameCmdDuelRestTest, AReportThatDidNotReachTheBackEndIsSentAgainWithTheScoreItWasSettledWith)
{
    SeedRival(m_strRivalB, "Bee", At(0), true);
    CDuelData* pDuel = StartedDuel(CDuelData::kTypeDirect);
    ASSERT_NE(pDuel, nullptr);
    ASSERT_TRUE(
        Loopback().AddRule(R"({"method":"POST","path":"/v1/entities/duelReport","action":"status","status":403})"));
    auto pFailed = Finish(*pDuel, FinishedMatch(2, 1), 11);
    ASSERT_NE(pFailed, nullptr);
    EXPECT_TRUE(pFailed->Failed(-1));
    // The duel stays in the started state although its rewards are already fixed. That state is
    // what lets the finish run again, and it also keeps the reward from being collected before the
    // report is out.
    EXPECT_EQ(pDuel->GetState(), CDuelData::kStateStarted);
    EXPECT_EQ(pDuel->GetRewards(), (std::map<int, int>{{kCoins, 17}, {kPrestige, 100}}));
    CGameCmdCollectDuelReward::TInitInfo collect;
    collect.duelDataID = pDuel->GetDataID();
    EXPECT_EQ(Run<CGameCmdCollectDuelReward>(collect), nullptr);

    // The recovery without a match record sends the won score, not 0:3, and keeps the player's rewards.
    auto pRecovered = Finish(*pDuel, -1, 10);
    ASSERT_NE(pRecovered, nullptr);
    EXPECT_TRUE(pRecovered->Done());
    // Unchanged although this finish came with 10 spectators and no match; settled anew, it would
    // have been a 0:3 loss with -100 prestige.
    EXPECT_EQ(pDuel->GetRewards(), (std::map<int, int>{{kCoins, 17}, {kPrestige, 100}}));
    const std::string strReport = Stored("plain", "duelReport");
    EXPECT_NE(strReport.find(R"("localResult":2)"), std::string::npos) << strReport;
    EXPECT_NE(strReport.find(R"("rewards":[[106,-100]])"), std::string::npos) << strReport;
}

// The notices the manager fired.
struct SNotices
{
    // Keeps just the related id, in the order of firing, which is enough to tell the seeded
    // notices apart.
    void On(const CSocialNotificationMgr::SNotification& notice) { related.push_back(notice.relatedEntityId); }
    std::vector<std::string> related;
};

// Runs once with a verified age and once without, then checks the deletion of many notices and the
// polling intervals.
TEST_F(GameCmdDuelRestTest, NoticesAreFiredByTypeAndAgeAndAllDeletedInBatchesOfTheServersSize)
{
    for (const bool bVerified : {true, false})
    {
        SCOPED_TRACE(bVerified);
        m_age.bVerified = bVerified;
        for (const auto& [nType, strRelated] :
             std::vector<std::pair<int, std::string>>{{1, "mail"}, {2, "duel"}, {5, "odd"}})
            ASSERT_TRUE(Loopback().Seed("plain", "socialNotification",
                                        R"({"receiverId":")" + User() + R"(","data":{"type":)" + std::to_string(nType) +
                                            R"(,"relatedEntityId":")" + strRelated + "\"}}"));
        // A notice for somebody else, which must be neither fired nor deleted.
        ASSERT_TRUE(Loopback().Seed("plain", "socialNotification", R"({"receiverId":"someone","data":{"type":2}})"));
        CSocialNotificationMgr* pNotices = CSocialNotificationMgr::Create();
        SNotices mails;
        SNotices duels;
        TEventListener<const CSocialNotificationMgr::SNotification&> mailListener;
        TEventListener<const CSocialNotificationMgr::SNotification&> duelListener;
        mailListener.Connect(pNotices->m_OnMailNotification, &mails, &SNotices::On);
        duelListener.Connect(pNotices->m_OnDuelNotification, &duels, &SNotices::On);
        // The first poll fetches; the next one only counts down.
        EXPECT_EQ(pNotices->Poll(), 1800);
        // Lets the query and the deletion it causes finish before the next poll and the checks.
        Drain();
        EXPECT_EQ(pNotices->Poll(), 1799);
        Drain();
        // Without a verified age the mail notice is held back, while the duel notice is fired
        // either way. Type 5 reaches neither listener.
        EXPECT_EQ(mails.related, bVerified ? std::vector<std::string>{"mail"} : std::vector<std::string>{});
        EXPECT_EQ(duels.related, std::vector<std::string>{"duel"});
        const std::string strLeft = Stored("plain", "socialNotification");
        // Notices are deleted whether or not they were fired, so the held-back mail and the
        // unknown type do not come back at the next fetch.
        EXPECT_EQ(strLeft.find(User()), std::string::npos) << strLeft;
        EXPECT_NE(strLeft.find("someone"), std::string::npos);
    }

    // More notices than a batch holds are deleted in two batches.
    for (int i = 0; i < 51; ++i)
        ASSERT_TRUE(
            Loopback().Seed("plain", "socialNotification", R"({"receiverId":")" + User() + R"(","data":{"type":0}})"));
    ASSERT_TRUE(Loopback().ClearRequests());
    CSocialNotificationMgr* pNotices = CSocialNotificationMgr::Create();
    (void)pNotices->Poll();
    Drain();
    EXPECT_EQ(RequestsOf("PUT", "/batch").size(), 2u);
    EXPECT_EQ(Stored("plain", "socialNotification").find(User()), std::string::npos);

    // An interval of 0 fetches on every poll; a negative one never again after the first.
    IGameSettings::Register(&m_settings);
    // Three polls per entry: an interval of 0 gives three queries, -2 gives just the first. The
    // setting is written before the manager is created.
    for (const auto& [nInterval, nFetches] : std::vector<std::pair<int, size_t>>{{0, 3}, {-2, 1}})
    {
        m_settings.values["socialNotifications_UpdateTicks"] = nInterval;
        pNotices = CSocialNotificationMgr::Create();
        ASSERT_TRUE(Loopback().ClearRequests());
        for (int i = 0; i < 3; ++i)
        {
            (void)pNotices->Poll();
            Drain();
        }
        EXPECT_EQ(RequestsOf("POST", "socialNotification/query").size(), nFetches) << nInterval;
    }
    // The settings table is a member of the fixture, so it is unregistered before the fixture
    // ends.
    IGameSettings::Register(nullptr);
}

// Plays both sides in one test: A wins against B, then B logs in on the same server, receives the
// notice and the report, pays the loss once and challenges A.
TEST_F(GameCmdDuelRestTest, TwoPlayersPlayADuelAndTheRivalIsPaidOnceAndTakesRevenge)
{
    SeedRival(m_strRivalB, "Bee", At(0), true);
    // A's own records as B will read them.
    const std::string strUserA = User();
    // A's id was taken before the login changes, as User() means B afterwards.
    ASSERT_TRUE(Loopback().Seed("plain", "sharedProfile", WithOwner(Text(*m_pEnv->m_data.GetSharedProfile()), strUserA),
                                strUserA));
    ASSERT_TRUE(Loopback().Seed("plain", "sharedTeam", TeamOf("main-a"), strUserA));

    CDuelData* pDuel = StartedDuel(CDuelData::kTypeList);
    ASSERT_NE(pDuel, nullptr);
    auto pFinished = Finish(*pDuel, FinishedMatch(2, 0), 11);
    ASSERT_TRUE(pFinished && pFinished->Done());

    // The game of A has to be gone before the login replaces the user its records belong to.
    EndGame();
    TValueCapture<CKeloServer::SLoginInfo> login;
    login.Listen(Server().Login({"internal", "devB", "tokB"}));
    // Named with its class because the fixture's own Await, which steps the game as well, hides
    // it; there is no game to step at this point.
    ASSERT_TRUE(CBrevServerTest::Await(login) && login.Done());
    ASSERT_EQ(User(), m_strRivalB);
    // The id is the one SeedRival gave to B's records, so B's game continues with the blackboard
    // that A's duel has already changed.
    StartGame("m-" + m_strRivalB);
    SNotices duels;
    TEventListener<const CSocialNotificationMgr::SNotification&> duelListener;
    // StartGame creates the notification manager anew, so the listener can be connected only after
    // it and must be before the first poll.
    duelListener.Connect(CSocialNotificationMgr::GetInstance()->m_OnDuelNotification, &duels, &SNotices::On);
    (void)CSocialNotificationMgr::GetInstance()->Poll();
    Drain();
    ASSERT_EQ(duels.related.size(), 1u);

    CResultCapture searched;
    searched.Listen(Duels().SearchDuelReports());
    Pump(searched);
    ASSERT_TRUE(searched.Done());
    ASSERT_EQ(Book().GetReports().size(), 1u);
    CDuelReportData* pReport = Book().GetReports().front();
    // The related id in the notice is the id of the report, which is how the one leads to the
    // other.
    EXPECT_EQ(pReport->id, duels.related.front());
    EXPECT_EQ(pReport->localID, strUserA);
    EXPECT_TRUE(Duels().HasPendingReports());
    EXPECT_EQ(IGameDeviceStore::Get().GetString("lastDuelReportsCheckedTS", ""), std::to_string(kNow));

    // Gives B enough prestige that the loss of 100 is not cut off at 0 and can be checked exactly.
    Player().AddPrestige(500);
    const int32_t nPrestige = Player().GetPrestige();
    ASSERT_TRUE(Run<CGameCmdCollectDuelReportReward>(CGameCommand::TInitInfoBase())->Done());
    EXPECT_EQ(Player().GetPrestige(), nPrestige - 100);
    EXPECT_TRUE(pReport->collected);
    EXPECT_FALSE(Duels().HasPendingReports());
    // Collecting again completes normally but changes nothing: the prestige is still 100 lower,
    // not 200.
    ASSERT_TRUE(Run<CGameCmdCollectDuelReportReward>(CGameCommand::TInitInfoBase())->Done());
    EXPECT_EQ(Player().GetPrestige(), nPrestige - 100);
    EXPECT_NE(Stored("plain", "duelReport").find(R"("collected":true)"), std::string::npos);

    // A second search after the start asks nothing; a new foreground search finds no report twice.
    CResultCapture again;
    // Done without a single step, so the answer cannot have come from the server.
    again.Listen(Duels().SearchDuelReports());
    EXPECT_TRUE(again.Done());
    // Setting the check time back to 0 makes the refresh ask for the known report again; the book
    // must recognise it and keep one.
    IGameDeviceStore::Get().SetStringAndSave("lastDuelReportsCheckedTS", "0");
    Duels().RefreshDuelReports();
    EXPECT_TRUE(Duels().IsRefreshingReports());
    for (int i = 0; i < 400 && Duels().IsRefreshingReports(); ++i)
        Step();
    EXPECT_EQ(Book().GetReports().size(), 1u);

    // Revenge: the bonus comes from the report's loss, and starting marks the report revenged.
    CDuel* pRevenge = MakeDuel(CDuelData::kTypeRevenge, "nick-main-a", strUserA, pReport->GetDataID());
    ASSERT_NE(pRevenge, nullptr);
    // Half of the 100 prestige that B lost according to the report.
    EXPECT_EQ(pRevenge->GetDuelData()->GetPrestigeBetRev(), 50);
    CGameCmdStartDuelMatch::TInitInfo start;
    start.duelDataID = pRevenge->GetDuelData()->GetDataID();
    ASSERT_TRUE(Run<CGameCmdStartDuelMatch>(start)->Done());
    EXPECT_TRUE(pReport->revenged);
    EXPECT_NE(Stored("plain", "duelReport").find(R"("revenged":true)"), std::string::npos);
}

// A rival's client wrote a report the player cannot read: it is skipped, the others are kept, the search succeeds
// and the time from which reports are asked for moves on, so the report is not fetched at every start. Nothing
// reaches the data exception, which ends the game (here it throws, as the headless game's handler does).
TEST_F(GameCmdDuelRestTest, AMalformedReportOfARivalIsSkippedAndTheSearchMovesOn)
{
    // Turns the signal for fatal data errors into a C++ exception, so a malformed report that
    // reaches it cannot go unnoticed.
    struct SThrowOnRaise
    {
        void On(const CKeloException& exception) { throw exception; }
    } thrower;
    TEventListener<const CKeloException&> raises;
    raises.Connect(CKeloException::GetExceptionSignal(), &thrower, &SThrowOnRaise::On);
    const std::string strSides = R"("localProfile":{},"localPlayer":{},"visitorPlayer":{})";
    // Ends right after the key duelTS, so the time stamp has to be the next thing appended.
    const std::string strHead = R"({"visitorID":")" + User() + R"(","localID":")" + m_strRivalB + R"(","duelTS":)";
    ASSERT_TRUE(Loopback().Seed("plain", "duelReport",
                                strHead + std::to_string(kNow - 100) + R"(,"id":"rep-good",)" + strSides +
                                    R"(,"rewards":[[100,10]]})",
                                m_strRivalB));
    // Broken in several ways: localProfile is missing, localPlayer is an array, and the rewards
    // are strings. The log line expected below names localProfile.
    ASSERT_TRUE(Loopback().Seed("plain", "duelReport",
                                strHead + std::to_string(kNow - 50) +
                                    R"(,"id":"rep-bad","localPlayer":[],"rewards":[["a","b"]]})",
                                m_strRivalB));
    // Created before the search, since it has to be listening when the warning is written.
    CLogCapture log;
    CResultCapture searched;
    searched.Listen(Duels().SearchDuelReports());
    Pump(searched);
    ASSERT_TRUE(searched.Done());
    ASSERT_EQ(Book().GetReports().size(), 1u);
    EXPECT_EQ(Book().GetReports().front()->id, "rep-good");
    EXPECT_TRUE(log.Contains("WARN: CDuelReportData: report \"rep-bad\" skipped: \"localProfile\" is malformed"))
        << testing::PrintToString(log.Lines());
    EXPECT_EQ(IGameDeviceStore::Get().GetString("lastDuelReportsCheckedTS", ""), std::to_string(kNow));
}

// The parameter tells whether the device manages to keep the game.
class GameCmdDuelKeptTest : public GameCmdDuelRestTest, public testing::WithParamInterface<bool>
{
};

// A report of the second rival's duel against the player, worth 40 coins, found by a search.
void GameCmdDuelRestTest::FindReportOfRivalB(const std::string& strID)
{
    // The player is the visitor in this report and B the local side, and it holds no prestige, so
    // collecting it changes the coins by 40 and nothing else is at stake.
    ASSERT_TRUE(Loopback().Seed("plain", "duelReport",
                                R"({"visitorID":")" + User() + R"(","localID":")" + m_strRivalB +
                                    R"(","localProfile":{},"localPlayer":{},"visitorPlayer":{},"duelTS":)" +
                                    std::to_string(kNow - 100) + R"(,"id":")" + strID + R"(","rewards":[[100,40]]})",
                                m_strRivalB));
    CResultCapture searched;
    searched.Listen(Duels().SearchDuelReports());
    Pump(searched);
    ASSERT_EQ(Book().GetPendingReports().size(), 1u);
}

// The back end learns that a report is collected only once the device holds it collected with its reward: a run
// cut in between leaves it to be collected again, never collected on the back end with nothing paid. A device that
// cannot keep it tells the back end nothing, and the collect fails.
TEST_P(GameCmdDuelKeptTest, AReportIsCollectedOnTheBackEndOnlyOnceTheDeviceHoldsItsReward)
{
    const bool bKept = GetParam();
    FindReportOfRivalB("rep-kept");
    const int32_t nCoins = Player().GetCoins();
    // Started but left open, this result stands for a device that is still writing. The test
    // decides when it ends and how.
    CKeloLatentResult keep;
    (void)keep.Start();
    m_pEnv->m_service.pKeep = &keep;
    ASSERT_TRUE(Loopback().ClearRequests());
    CResultCapture collected;
    collected.Listen(m_pEnv->m_cmdMgr.AddCommand<CGameCmdCollectDuelReportReward>(CGameCommand::TInitInfoBase()));
    // Ten steps would be ample for a save to go out, if the command did not wait for the device.
    for (int i = 0; i < 10; ++i)
        Step();
    // In memory the coins are paid at once, yet the command is still running and the server has
    // not heard of the report.
    EXPECT_EQ(Player().GetCoins(), nCoins + 40);
    EXPECT_EQ(collected.nCalls, 0);
    EXPECT_EQ(Mentions("rep-kept"), 0);
    // Ends the write with success or failure. The saving of the report and the outcome of the
    // command must follow it.
    keep.Complete(bKept, -1);
    Pump(collected);
    // The service holds a pointer to a local variable, so it is cleared before that goes out of
    // scope.
    m_pEnv->m_service.pKeep = nullptr;
    EXPECT_EQ(collected.Done(), bKept);
    EXPECT_EQ(Mentions("rep-kept") > 0, bKept);
    EXPECT_EQ(Stored("plain", "duelReport").find(R"("collected":true)") != std::string::npos, bKept);
}

INSTANTIATE_TEST_SUITE_P(Keeps, GameCmdDuelKeptTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Kept" : "NotKept"; });

// The device store over the game's own key-value store, as the game service gives it: a save inside a batch waits
// for the batch's end.
class CStoreOverKeyValues : public IGameDeviceStore
{
public:
    // Registers itself as the device store by address, which is why copying is deleted.
    explicit CStoreOverKeyValues(CKeloKeyValueStore& store) : m_store(store) { Register(this); }
    // Leaves no store registered; one that was there before is not put back.
    ~CStoreOverKeyValues() override { Register(nullptr); }
    CStoreOverKeyValues(const CStoreOverKeyValues&) = delete;
    CStoreOverKeyValues& operator=(const CStoreOverKeyValues&) = delete;

    std::string GetString(const std::string& strKey, const std::string& strDefault) override
    {
        return m_store.GetString(strKey, strDefault);
    }
    void SetStringAndSave(const std::string& strKey, const std::string& strValue) override
    {
        m_store.SetString(strKey, strValue);
        (void)m_store.SaveToFile();
    }
    std::string GetLoginId() override { return {}; }

private:
    // Not owned: the key-value store has to outlive this object.
    CKeloKeyValueStore& m_store;
};

// A duel report collected over the game's own store and keep of the game.
class GameCmdDuelCollectedTest : public GameCmdDuelRestTest
{
protected:
    void SetUp() override
    {
        GameCmdDuelRestTest::SetUp();
        // The base class has to build the environment first, as its store is used here. The report
        // is searched for after the swap, so that it is written to this store.
        m_pDevice = std::make_unique<CStoreOverKeyValues>(m_pEnv->m_settings.store);
        m_pEnv->m_service.keep = [this] { return m_pEnv->m_data.KeepOnDevice(); };
        FindReportOfRivalB("rep-told");
    }
    void TearDown() override
    {
        // The keep function and the device store both refer to the environment, so they go before
        // the base class destroys it.
        m_pEnv->m_service.keep = nullptr;
        m_pDevice.reset();
        GameCmdDuelRestTest::TearDown();
    }

    // Collects the report, true when the command ended well.
    bool Collect()
    {
        CResultCapture collected;
        collected.Listen(m_pEnv->m_cmdMgr.AddCommand<CGameCmdCollectDuelReportReward>(CGameCommand::TInitInfoBase()));
        Pump(collected);
        return collected.Done();
    }
    // The requests since the last clearing that save the report on the back end.
    int SavesOfTheReport()
    {
        int nSaves = 0;
        // Looks at the body and not the target, because the report is saved inside a batch whose
        // path does not name it. A request counts once however often it mentions the report.
        for (const CLoopbackServer::SRequest& request : RequestsOf("PUT", ""))
            nSaves += request.body.find("rep-told") != std::string::npos ? 1 : 0;
        return nSaves;
    }
    // The mark is set for a report that is collected here but not yet acknowledged by the server,
    // and is expected to be gone after a successful save.
    bool MarkedOnTheDevice() const
    {
        const std::string strCache = IGameDeviceStore::Get().GetString("duelReports", "");
        return strCache.find(R"("collectedUntold":true)") != std::string::npos;
    }

    std::unique_ptr<CStoreOverKeyValues> m_pDevice;
};

// Every write of the store that holds the report collected holds the game with its reward, and none holds one
// without the other: a run cut at any of them neither loses the reward nor pays it again.
TEST_F(GameCmdDuelCollectedTest, TheReportsMarkAndItsRewardReachTheStoreInTheSameWrite)
{
    const int32_t nPaid = Player().GetCoins() + 40;
    // Writes made during setup are skipped; the check starts with the first one of the collect.
    const size_t nBefore = m_pEnv->m_settings.disk.written.size();
    ASSERT_TRUE(Collect());
    EXPECT_EQ(Player().GetCoins(), nPaid);
    int nHoldingBoth = 0;
    for (size_t i = nBefore; i < m_pEnv->m_settings.disk.written.size(); ++i)
    {
        std::string strPlain;
        // Two layers: the whole store is decrypted here and the saved game inside it once more
        // below, while the reports are readable after the first step.
        DecryptString(m_pEnv->m_settings.disk.written[i].second, strPlain);
        KeloStringMap values;
        ASSERT_TRUE(ParseStoredTextJson(strPlain, values));
        std::string strGame;
        DecryptString(values[CGameDataMgr::kLocalKey], strGame);
        // The comma closes the number, so a balance of 140 is not found in 1400.
        const bool bPaid = strGame.find(R"("coins":)" + std::to_string(nPaid) + ",") != std::string::npos;
        const bool bCollected = values["duelReports"].find(R"("collected":true)") != std::string::npos;
        EXPECT_EQ(bPaid, bCollected) << "write " << i - nBefore;
        nHoldingBoth += bPaid && bCollected ? 1 : 0;
    }
    // Without this the loop would also pass if nothing had been written, or no write held either
    // of the two.
    EXPECT_GE(nHoldingBoth, 1);
    EXPECT_NE(Stored("plain", "duelReport").find(R"("collected":true)"), std::string::npos);
    EXPECT_FALSE(MarkedOnTheDevice());
}

// A report collected on the device whose save the back end refused (or never got) is told at the next search,
// once; a search after that tells nothing again.
TEST_F(GameCmdDuelCollectedTest, AReportCollectedOnlyOnTheDeviceIsToldAtTheNextSearchOnce)
{
    const int32_t nPaid = Player().GetCoins() + 40;
    // Report saves go out through the batch path, so this refuses the save after the device has
    // already kept the reward.
    ASSERT_TRUE(Loopback().AddRule(R"({"action":"status","status":400,"method":"PUT","pathPrefix":"/v1/batch"})"));
    (void)Collect();
    EXPECT_EQ(Player().GetCoins(), nPaid);
    EXPECT_EQ(Stored("plain", "duelReport").find(R"("collected":true)"), std::string::npos);
    ASSERT_TRUE(MarkedOnTheDevice());
    // The next start reads the reports from the device.
    Book().LoadReportsLocally();
    ASSERT_EQ(Book().GetUntoldReports().size(), 1u);
    for (int nSearch = 0; nSearch < 2; ++nSearch)
    {
        ASSERT_TRUE(Loopback().ClearRequests());
        Duels().RefreshDuelReports();
        // Waits for the refresh and also for the list of untold reports to become empty, since the
        // telling may end after the search itself.
        for (int i = 0; i < 400 && (Duels().IsRefreshingReports() || !Book().GetUntoldReports().empty()); ++i)
            Step();
        // The first search sends the one missing save. The second must send none, which shows that
        // the mark was cleared once the server had accepted it.
        EXPECT_EQ(SavesOfTheReport(), nSearch == 0 ? 1 : 0) << "search " << nSearch;
    }
    EXPECT_NE(Stored("plain", "duelReport").find(R"("collected":true)"), std::string::npos);
    EXPECT_FALSE(MarkedOnTheDevice());
    EXPECT_TRUE(Book().GetPendingReports().empty());
    // Telling the server later must not pay the 40 coins a second time.
    EXPECT_EQ(Player().GetCoins(), nPaid);
}

TEST_F(GameCmdDuelRestTest, WhenTheBackEndAnswersNothingSearchesFailAndNothingIsLost)
{
    SeedRival(m_strRivalB, "Bee", At(0), true);
    // With "times" at 0 the rule keeps answering, so every request below the path fails for the
    // rest of the test.
    ASSERT_TRUE(Loopback().AddRule(R"({"pathPrefix":"/v1/entities","action":"status","status":404,"times":0})"));
    // Starts as true so that the false checked below can only have been set by Await.
    bool bDone = true;
    (void)Await(Duels().SearchDuelOpponents(), bDone);
    EXPECT_FALSE(bDone);
    (void)Await(CGameWorld::GetChampionshipMgr()->DuelSearchByNick("Bee"), bDone);
    EXPECT_FALSE(bDone);
    CResultCapture reports;
    reports.Listen(Duels().SearchDuelReports());
    Pump(reports);
    EXPECT_TRUE(reports.Failed(-1));
    // A failed search keeps the time from which reports are asked for.
    EXPECT_EQ(IGameDeviceStore::Get().GetString("lastDuelReportsCheckedTS", ""), "");
    EXPECT_TRUE(Book().GetReports().empty());
}
} // namespace
