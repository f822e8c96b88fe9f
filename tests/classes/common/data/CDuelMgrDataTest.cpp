/*
 * Exercises the duel book CDuelMgrData together with the duels and reports it holds, through
 * saving, loading and the checks on received reports. An offer enters by AddPendingDuel(), which
 * fixes its bets; StartDuel() moves it from pending to current, and FinishDuel() marks it
 * finished. Reports sit newest first in a list of limited length, feed the revenge bonus and are
 * cached as JSON in the device store. The game content comes from DuelFiles(), whose two arguments
 * are the jackpot share and the revenge share.
 */
#include "classes/common/data/CDuelMgrData.h"

#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/IGameDeviceStore.h"
#include "classes/common/control/commands/GameCmdSearchDuelReports.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CTeamData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DuelTestSupport.h"

using namespace RecordTest;

namespace
{
// Key of the prestige entry in a report's rewards; coins use key 100.
constexpr int kPrestige = 106;

// Describes an offer against strUser. The rival's data ID is derived from the user ID, so a test
// can tell whether a later offer replaced it.
CDuelData::TDDInitInfo Rival(const std::string& strUser, int nType, int nJackpot = 0)
{
    CDuelData::TDDInitInfo info;
    info.defID = 1900;
    info.type = nType;
    info.rivalUserID = strUser;
    info.rivalUserDataID = "data-" + strUser;
    info.rivalQuality = 60;
    info.jackpot = nJackpot;
    return info;
}

// A report of a duel the user played against the player, with its prestige reward (none when 0).
CDuelReportData* Report(const std::string& strLocalID, int nPrestige, int nDuelTS = kNow)
{
    // The caller owns the result: tests either hold it in a unique_ptr or hand it to AddReport(),
    // which takes it over.
    auto* pReport = new CDuelReportData();
    CDuelReportData::TDRDInitInfo info;
    info.transient = true;
    info.duelTS = nDuelTS;
    info.visitorID = kUser;
    (void)pReport->Init(info);
    // Init() can fill localID from the player's own profile, as a test below shows, so the other
    // user's ID is set after it.
    pReport->localID = strLocalID;
    if (nPrestige != 0)
        pReport->SetReward(kPrestige, nPrestige);
    return pReport;
}

// Rival user IDs of the duels an event carried ("null" for none).
struct SDuelRecorder
{
    // Stores the ID as text at the moment of the event, so the list does not depend on the duel
    // living on.
    void On(CDuelData* pDuel) { rivals.push_back(pDuel ? pDuel->GetRivalUserID() : "null"); }

    std::vector<std::string> rivals;
};

// One offer, the content values it is set up under and the four bets expected. minJackpot is the
// share of the jackpot that may raise the pot, and revengeBonus the share of an earlier loss that
// can be won back.
struct SSetupCase
{
    const char* name;
    int type;
    int jackpot;
    float minJackpot;
    float revengeBonus;
    int reportPrestige; // 0: no report of the rival
    int win;
    int draw;
    int lose;
    int rev;
};

class CDuelSetupTest : public testing::TestWithParam<SSetupCase>
{
};

TEST_P(CDuelSetupTest, PotAndBetsFollowTheJackpotTheTypeAndTheRevengedReport)
{
    const SSetupCase& c = GetParam();
    CRecordEnvironment env(DuelFiles(c.minJackpot, c.revengeBonus));
    env.NewGame();
    CDuelMgrData book;
    (void)book.Init(CGameObjectData::TInitInfo(-1, false));
    // The report has to be in the book before the offer, because AddPendingDuel() works out the
    // revenge bonus on the spot.
    if (c.reportPrestige != 0)
        book.AddReport(Report("rival", c.reportPrestige));
    CLogCapture log;
    const CDuelData* pDuel = book.AddPendingDuel(Rival("rival", c.type, c.jackpot));
    EXPECT_EQ(pDuel->GetPrestigeBetWin(), c.win);
    EXPECT_EQ(pDuel->GetPrestigeBetDraw(), c.draw);
    EXPECT_EQ(pDuel->GetPrestigeBetLose(), c.lose);
    EXPECT_EQ(pDuel->GetPrestigeBetRev(), c.rev);
    EXPECT_EQ(pDuel->GetState(), CDuelData::kStateSetUp);
    // The warning is expected exactly for a revenge without a report, so its absence is checked in
    // the other cases too.
    EXPECT_EQ(log.Contains("WARN: CDuelData::Setup(): no report of rival \"rival\" for the revenge bonus"),
              c.type == CDuelData::kTypeRevenge && c.reportPrestige == 0);
}

// The win is the larger of the base 100 and the jackpot share, which the direct case ignores: 300
// x 0.5 = 150 counts, 300 x 0.2 = 60 does not. A draw gives half the win and a defeat costs all of
// it. The revenge bonus turns a lost 30 into 30 x 0.5 = 15 and a lost 7 x 0.1 = 0.7 into 1; a
// report of a gain gives nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CDuelSetupTest,
                         testing::Values(SSetupCase{"JackpotAboveBase", 0, 300, 0.5f, 0.0f, 0, 150, 75, -150, 0},
                                         SSetupCase{"BaseAboveJackpot", 0, 300, 0.2f, 0.0f, 0, 100, 50, -100, 0},
                                         SSetupCase{"DirectIgnoresJackpot", 1, 1000, 0.5f, 0.0f, 0, 100, 50, -100, 0},
                                         SSetupCase{"RevengeSmallLossGivesOne", 2, 0, 0.5f, 0.1f, -7, 100, 50, -100, 1},
                                         SSetupCase{"RevengeHalfOfTheLoss", 2, 0, 0.5f, 0.5f, -30, 100, 50, -100, 15},
                                         SSetupCase{"RevengeOfAGain", 2, 0, 0.5f, 0.5f, 12, 100, 50, -100, 0},
                                         SSetupCase{"RevengeWithoutReport", 2, 0, 0.5f, 0.5f, 0, 100, 50, -100, 0}),
                         [](const auto& info) { return info.param.name; });

class CDuelMgrDataTest : public CRecordTest
{
protected:
    CDuelMgrDataTest() : CRecordTest(DuelFiles(0.5f, 0.5f))
    {
        NewGame();
        // Empties the cached reports so that those saved by an earlier test cannot be loaded in
        // the next one.
        IGameDeviceStore::Get().SetStringAndSave("duelReports", "");
        (void)m_book.Init(CGameObjectData::TInitInfo(-1, false));
    }

    // Serialises a record through the snapshot handler. The tests search the result for fragments
    // without spaces, such as "state":0, so they depend on the compact form.
    std::string SavedText(const CGameObjectData& record) const
    {
        CDataSnapshot::CObjectItemHandler handler(record);
        std::string strText;
        handler.ToString(strText, false);
        return strText;
    }

    CDuelMgrData m_book;
};

TEST_F(CDuelMgrDataTest, ASecondOfferToTheSameRivalIsSetUpAgainInPlace)
{
    CDuelData* pFirst = m_book.AddPendingDuel(Rival("rival", CDuelData::kTypeList, 300));
    const int nDataID = pFirst->GetDataID();
    // A copy, since the second offer changes the same object and a reference would compare the
    // prizes with themselves.
    const auto prizes = pFirst->GetCandidatePrizes();
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_FALSE(prizes.begin()->second.empty());
    CDuelData::TDDInitInfo again = Rival("rival", CDuelData::kTypeDirect);
    again.rivalUserDataID = "other";
    CDuelData* pSecond = m_book.AddPendingDuel(again);
    // Type and bets follow the new offer: the win drops from 300 x 0.5 = 150 to the base 100. The
    // object, its data ID, the rival's data ID and the candidate prizes stay as first offered, so
    // pointers and IDs handed out before remain usable.
    EXPECT_EQ(pSecond, pFirst);
    EXPECT_EQ(pSecond->GetDataID(), nDataID);
    EXPECT_EQ(pSecond->GetRivalUserDataID(), "data-rival");
    EXPECT_EQ(pSecond->GetType(), CDuelData::kTypeDirect);
    EXPECT_EQ(pSecond->GetPrestigeBetWin(), 100);
    EXPECT_EQ(pSecond->GetCandidatePrizes(), prizes);
    EXPECT_EQ(m_book.GetPendingDuels().size(), 1u);
}

TEST_F(CDuelMgrDataTest, OnlyDirectChallengesCountAgainstTheirRivalAndTheDayResetsBoth)
{
    const int nDirect = m_book.AddPendingDuel(Rival("a", CDuelData::kTypeDirect))->GetDataID();
    const int nList = m_book.AddPendingDuel(Rival("b", CDuelData::kTypeList))->GetDataID();
    const int nRevenge = m_book.AddPendingDuel(Rival("c", CDuelData::kTypeRevenge))->GetDataID();
    SDuelRecorder started;
    TEventListener<CDuelData*> listener;
    listener.Connect(CDuelMgrData::OnDuelStarted, TDelegate<CDuelData*>(&started, &SDuelRecorder::On));
    for (int nID : {nDirect, nList, nRevenge})
    {
        ASSERT_TRUE(m_book.StartDuel(nID));
        EXPECT_EQ(m_book.GetCurrentDuel()->GetState(), CDuelData::kStateStarted);
    }
    EXPECT_EQ(started.rivals, (std::vector<std::string>{"a", "b", "c"}));
    // Three duels count for the day whatever their type, but only the direct one raises its
    // rival's counter.
    EXPECT_EQ(m_book.GetTimesPlayedAgainst("a"), 1);
    EXPECT_EQ(m_book.GetTimesPlayedAgainst("b"), 0);
    EXPECT_EQ(m_book.GetTimesPlayedAgainst("c"), 0);
    EXPECT_EQ(m_book.GetDuelsPlayed(), 3);
    EXPECT_TRUE(m_book.GetPendingDuels().empty());
    CLogCapture log;
    // Starting took the duel off the pending list, so the same ID cannot be started twice.
    EXPECT_FALSE(m_book.StartDuel(nDirect));
    EXPECT_TRUE(log.Contains("WARN: CDuelMgrData::StartDuel(): no pending duel " + std::to_string(nDirect)));
    m_book.ResetDailyCounters();
    EXPECT_EQ(m_book.GetTimesPlayedAgainst("a"), 0);
    EXPECT_EQ(m_book.GetDuelsPlayed(), 0);
}

TEST_F(CDuelMgrDataTest, ClearingTellsTheCurrentDuelEvenWhenNoneThenEachPendingOne)
{
    SDuelRecorder removed;
    TEventListener<CDuelData*> listener;
    listener.Connect(CDuelMgrData::OnDuelRemoved, TDelegate<CDuelData*>(&removed, &SDuelRecorder::On));
    m_book.AddPendingDuel(Rival("b", CDuelData::kTypeList));
    m_book.AddPendingDuel(Rival("a", CDuelData::kTypeList));
    m_book.ClearDuels();
    // The current duel is announced first, as null when there is none. The pending ones follow as
    // a, b although b was added first.
    EXPECT_EQ(removed.rivals, (std::vector<std::string>{"null", "a", "b"}));
    removed.rivals.clear();
    m_book.AddPendingDuel(Rival("c", CDuelData::kTypeList));
    ASSERT_TRUE(m_book.StartDuel(m_book.GetPendingDuel("c")->GetDataID()));
    m_book.ClearDuels();
    // Once started, c is the current duel and no longer pending, so it is announced once and no
    // null precedes it.
    EXPECT_EQ(removed.rivals, (std::vector<std::string>{"c"}));
    EXPECT_EQ(m_book.GetCurrentDuel(), nullptr);
}

TEST_F(CDuelMgrDataTest, FinishingWithoutACurrentDuelDoesNothing)
{
    CLogCapture log;
    m_book.FinishDuel();
    EXPECT_TRUE(log.Contains("WARN: CDuelMgrData::FinishDuel(): no current duel"));
}

TEST_F(CDuelMgrDataTest, TheBookRoundTripsWithTypeStateAndSettledScore)
{
    m_book.AddReport(Report("r", -30));
    m_book.AddPendingDuel(Rival("p", CDuelData::kTypeList, 300));
    // Starting d and then r leaves r as the current duel; d survives only in the counters.
    ASSERT_TRUE(m_book.StartDuel(m_book.AddPendingDuel(Rival("d", CDuelData::kTypeDirect))->GetDataID()));
    CDuelData* pCurrent = m_book.AddPendingDuel(Rival("r", CDuelData::kTypeRevenge));
    ASSERT_TRUE(m_book.StartDuel(pCurrent->GetDataID()));
    m_book.FinishDuel();
    // pCurrent still points to the book's current duel here: starting and finishing do not replace
    // the object. The score is set after finishing and must be saved with it.
    pCurrent->SetScore(2, 1);
    pCurrent->SetReward(100, 40);
    const std::string strText = SavedText(m_book);
    EXPECT_NE(strText.find(R"("duelUsersPlayed":[["d",1]])"), std::string::npos);

    CDuelMgrData loaded;
    CJson::Ptr json = CJson::Parse(strText);
    CDataSnapshot::CObjectItemHandler handler(json.get());
    ASSERT_TRUE(loaded.LoadFromSnapshot(handler));
    // Equal texts show that loading loses nothing that was saved. The checks below add what this
    // cannot show, namely that the values were written in the first place.
    EXPECT_EQ(SavedText(loaded), strText);
    ASSERT_NE(loaded.GetCurrentDuel(), nullptr);
    const CDuelData& current = *loaded.GetCurrentDuel();
    EXPECT_EQ(current.GetRivalUserID(), "r");
    EXPECT_EQ(current.GetType(), CDuelData::kTypeRevenge);
    EXPECT_EQ(current.GetState(), CDuelData::kStateFinished);
    EXPECT_EQ(current.GetPrestigeBetRev(), 15);
    EXPECT_EQ(current.GetLocalResult(), 2);
    EXPECT_EQ(current.GetVisitorResult(), 1);
    EXPECT_EQ(current.GetRewards(), (std::map<int, int>{{100, 40}}));
    const CDuelData* pPending = loaded.GetPendingDuel("p");
    ASSERT_NE(pPending, nullptr);
    EXPECT_EQ(pPending->GetCandidatePrizes(), m_book.GetPendingDuel("p")->GetCandidatePrizes());
    EXPECT_EQ(pPending->GetSelectedPrize().nRareness, -1);
    EXPECT_EQ(loaded.GetDuelsPlayed(), 2);
}

TEST_F(CDuelMgrDataTest, ARevengeKeepsItsBonusAndScoreThroughTheStoredFormAndOlderRecordsReadMinusOne)
{
    m_book.AddReport(Report("r", -30));
    CDuelData* pDuel = m_book.AddPendingDuel(Rival("r", CDuelData::kTypeRevenge));
    pDuel->SetScore(3, 0);
    const std::string strDuel = SavedText(*pDuel);
    EXPECT_NE(strDuel.find(R"("prestigeBetRev":15)"), std::string::npos);
    EXPECT_NE(strDuel.find(R"("type":2,"state":0,"localResult":3,"visitorResult":0)"), std::string::npos);
    // A list duel without a revenge bonus leaves the key out of its record.
    const std::string strPlain = SavedText(*m_book.AddPendingDuel(Rival("x", CDuelData::kTypeList)));
    EXPECT_EQ(strPlain.find("prestigeBetRev"), std::string::npos);

    // A record without type, state, scores or prize still loads. The missing values read as -1 and
    // not as 0, because 0 is a real state and a real score.
    CJson::Ptr older = CJson::Parse(R"({"dataID":77,"rivalUserID":"o","rivalQuality":60})");
    CDataSnapshot::CObjectItemHandler handler(older.get());
    CDuelData loaded;
    ASSERT_TRUE(loaded.LoadFromSnapshot(handler));
    EXPECT_EQ(loaded.GetType(), -1);
    EXPECT_EQ(loaded.GetState(), -1);
    EXPECT_EQ(loaded.GetLocalResult(), -1);
    EXPECT_EQ(loaded.GetSelectedPrize().nRareness, -1);
}

TEST_F(CDuelMgrDataTest, TheReportCacheKeepsOnlyLiveReportsForThePlayer)
{
    const int nLife = CDuelReportData::MaxLifeTime();
    // This report expires exactly at kNow and counts as dead, while the next one has one second
    // left.
    m_book.AddReport(Report("gone", -5, kNow - nLife));
    m_book.AddReport(Report("alive", -5, kNow - nLife + 1));
    // New reports go to the front, so front() is the one just added.
    m_book.GetReports().front()->collected = true;
    m_book.AddReport(Report("stranger", -5));
    // Report() names the player as the visitor, so the name is changed afterwards; a report for
    // another visitor must not come back from the cache.
    m_book.GetReports().front()->visitorID = "user2";
    m_book.SaveReportsLocally();
    CDuelMgrData other;
    (void)other.Init(CGameObjectData::TInitInfo(-1, false));
    other.LoadReportsLocally();
    ASSERT_EQ(other.GetReports().size(), 1u);
    EXPECT_EQ(other.GetReports().front()->localID, "alive");
    EXPECT_TRUE(other.GetReports().front()->collected);
    EXPECT_EQ(other.GetReports().front()->GetRegistryUniverse(), "TRANSIENT");
    // The one report loaded is already collected, so none is pending.
    EXPECT_TRUE(other.GetPendingReports().empty());
}

// One received report and the verdict expected. The field ahead is in seconds after kNow, kept
// holds the rewards left after the check, and an empty log means that nothing may be logged.
struct SCheckCase
{
    const char* name;
    const char* visitor;
    int ahead;
    std::map<int, int> rewards;
    bool counted;
    std::map<int, int> kept;
    const char* log;
};

class CDuelReportCheckTest : public CRecordTest, public testing::WithParamInterface<SCheckCase>
{
protected:
    CDuelReportCheckTest() : CRecordTest(DuelFiles(0.5f, 0.5f)) {}
};

TEST_P(CDuelReportCheckTest, OnlyReportsForThePlayerWithBoundedCoinsAndPrestigeCount)
{
    // Pot 9999 x 0.5 = 4999.5, bet 5000, revenge bonus 2500.
    ASSERT_EQ(CDuelReportData::MaxPrestige(), 7500);
    // The best league's match value 1.5 times the largest stadium's 2000 seats.
    ASSERT_EQ(CDuelReportData::MaxCoins(), 3000);
    const SCheckCase& c = GetParam();
    // Prestige 0 leaves the rewards empty, so the report holds just those of the case.
    std::unique_ptr<CDuelReportData> pReport(Report("u", 0, kNow + c.ahead));
    pReport->visitorID = c.visitor;
    pReport->id = "e1";
    // -1000000 stands for one coin above the limit, and OVER in the log text for the same number.
    // The table is built before the fixture loads the content that MaxCoins() draws on, so the
    // value is filled in here.
    for (const auto& [nItem, nAmount] : c.rewards)
        pReport->SetReward(nItem, nAmount == -1000000 ? CDuelReportData::MaxCoins() + 1 : nAmount);
    CLogCapture log;
    EXPECT_EQ(pReport->CheckReceived(kUser, kNow), c.counted);
    // Rewards are compared only for a report that counts; for a refused one their content is left
    // open.
    if (c.counted)
    {
        EXPECT_EQ(pReport->rewards, c.kept);
    }
    std::string strLog = c.log;
    if (const size_t nAt = strLog.find("OVER"); nAt != std::string::npos)
        strLog.replace(nAt, 4, std::to_string(CDuelReportData::MaxCoins() + 1));
    if (!strLog.empty())
        EXPECT_TRUE(log.Contains(strLog)) << testing::PrintToString(log.Lines());
    else
        EXPECT_TRUE(log.Lines().empty());
}

// A wrong visitor or date refuses the whole report, while a bad reward is dropped alone: with
// coins -1 and prestige 3, the prestige remains. A date 3800 seconds ahead still counts and 3801
// is refused. A loss of 7500 prestige passes and a gain of 7501 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CDuelReportCheckTest,
    testing::Values(
        SCheckCase{"Sound", kUser, 3800, {{100, 40}, {106, -7500}}, true, {{100, 40}, {106, -7500}}, ""},
        SCheckCase{"OtherVisitor",
                   "user2",
                   0,
                   {},
                   false,
                   {},
                   "WARN: CDuelReportData::CheckReceived(): report \"e1\" names another visitor"},
        SCheckCase{"TooFarAhead",
                   kUser,
                   3801,
                   {},
                   false,
                   {},
                   "WARN: CDuelReportData::CheckReceived(): report \"e1\" is dated 1728039801, ahead of the server"},
        SCheckCase{"NegativeCoins",
                   kUser,
                   0,
                   {{100, -1}, {106, 3}},
                   true,
                   {{106, 3}},
                   "WARN: CDuelReportData::CheckReceived(): report \"e1\" reward 100 x -1 dropped"},
        SCheckCase{"TooManyCoins",
                   kUser,
                   0,
                   {{100, -1000000}},
                   true,
                   {},
                   "WARN: CDuelReportData::CheckReceived(): report \"e1\" reward 100 x OVER dropped"},
        SCheckCase{"TooMuchPrestige",
                   kUser,
                   0,
                   {{106, 7501}},
                   true,
                   {},
                   "WARN: CDuelReportData::CheckReceived(): report \"e1\" reward 106 x 7501 dropped"},
        SCheckCase{"OtherItem",
                   kUser,
                   0,
                   {{20001, 1}},
                   true,
                   {},
                   "WARN: CDuelReportData::CheckReceived(): report \"e1\" reward 20001 x 1 dropped"}),
    [](const auto& info) { return info.param.name; });

// Reports written by rivals' clients: a malformed one is skipped with a log line, the others are read, and nothing
// reaches the framework's data exception (which ends the game).
struct SReceivedCase
{
    const char* name;
    // Replaces the member of the report ("" keeps it, "-" removes it).
    const char* member;
    // JSON text for the new value, so a string carries its own quotes.
    const char* value;
    // Whether it contains the word skipped also decides which reports the test expects to be read.
    const char* log;
};

class CReceivedReportTest : public CDuelMgrDataTest, public testing::WithParamInterface<SReceivedCase>
{
public:
    // Has to be public: the test body is in a derived class, which could not form the pointer
    // &CReceivedReportTest::OnRaise to a protected member.
    void OnRaise(const CKeloException& exception) { m_raised.push_back(exception.GetWhere()); }

    // The reply holding a sound report "good" and the case's report "bad", both for the player.
    std::string Reply(const SReceivedCase& c) const
    {
        CJson::Ptr reply(cJSON_CreateArray());
        for (const char* szID : {"good", "bad"})
        {
            std::unique_ptr<CDuelReportData> pReport(Report("rival", -3));
            CJson::Ptr json = CJson::Parse(SavedText(*pReport));
            // A report whose ID is empty is saved without the key, so it has to be added here.
            cJSON_AddStringToObject(json.get(), "id", szID);
            if (std::string(szID) == "bad" && *c.member != '\0')
            {
                // cJSON_AddItemToObject() appends without replacing, so the old member goes first;
                // otherwise the object would hold the key twice. For "-" the removal is the whole
                // change.
                cJSON_DeleteItemFromObjectCaseSensitive(json.get(), c.member);
                if (std::string(c.value) != "-")
                    cJSON_AddItemToObject(json.get(), c.member, CJson::Parse(c.value).release());
            }
            cJSON_AddItemToArray(reply.get(), json.release());
        }
        return CJsonPrinter::Print(reply.get());
    }

protected:
    std::vector<std::string> m_raised;
};

TEST_P(CReceivedReportTest, AMalformedReportIsSkippedWithALogLineAndTheOthersAreRead)
{
    const SReceivedCase& c = GetParam();
    TEventListener<const CKeloException&> raises;
    // Connected before reading, so an exception raised over a malformed member is recorded and
    // fails the check on m_raised.
    raises.Connect(CKeloException::GetExceptionSignal(), this, &CReceivedReportTest::OnRaise);
    CLogCapture log;
    std::vector<std::unique_ptr<CDuelReportData>> reports;
    ASSERT_TRUE(CGameCmdSearchDuelReports::ReadReports(Reply(c), kUser, kNow, m_book, reports));
    // The IDs are copied out now because release() further down empties the pointers.
    std::vector<std::string> ids;
    for (const auto& pReport : reports)
        ids.push_back(pReport->id);
    // A member that is repaired, such as a colour element read as 0 or a nick cut short, keeps its
    // report; then both IDs are expected.
    const bool bSkipped = std::string(c.log).find("skipped") != std::string::npos;
    const std::vector<std::string> expected =
        bSkipped ? std::vector<std::string>{"good"} : std::vector<std::string>{"good", "bad"};
    EXPECT_EQ(ids, expected);
    EXPECT_TRUE(log.Contains(c.log)) << testing::PrintToString(log.Lines());
    EXPECT_TRUE(m_raised.empty()) << testing::PrintToString(m_raised);
    // The cache of what was read loads back the same reports.
    for (auto& pReport : reports)
        m_book.AddReport(pReport.release());
    m_book.SaveReportsLocally();
    CDuelMgrData reloaded;
    (void)reloaded.Init(CGameObjectData::TInitInfo(-1, false));
    reloaded.LoadReportsLocally();
    EXPECT_EQ(reloaded.GetReports().size(), ids.size());
}

// A missing member, a wrong type or a reward pair without its amount loses the report. The last
// two cases are only repaired: the first colour element becomes 0, and the nick of more than 64
// bytes is cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, CReceivedReportTest,
    testing::Values(SReceivedCase{"NoLocalProfile", "localProfile", "-",
                                  "WARN: CDuelReportData: report \"bad\" skipped: \"localProfile\" is malformed"},
                    SReceivedCase{"LocalPlayerANumber", "localPlayer", "5",
                                  "WARN: CDuelReportData: report \"bad\" skipped: \"localPlayer\" is malformed"},
                    SReceivedCase{"VisitorPlayerAText", "visitorPlayer", "\"x\"",
                                  "WARN: CDuelReportData: report \"bad\" skipped: \"visitorPlayer\" is malformed"},
                    SReceivedCase{"RewardsOfTexts", "rewards", "[[\"100\",\"5\"]]",
                                  "WARN: CDuelReportData: report \"bad\" skipped: \"rewards\" is malformed"},
                    SReceivedCase{"RewardsOfObjects", "rewards", "[{}]",
                                  "WARN: CDuelReportData: report \"bad\" skipped: \"rewards\" is malformed"},
                    SReceivedCase{"RewardsAnObject", "rewards", "{}",
                                  "WARN: CDuelReportData: report \"bad\" skipped: \"rewards\" is malformed"},
                    SReceivedCase{"ShortPair", "rewards", "[[106]]",
                                  "WARN: CDuelReportData: report \"bad\" skipped: \"rewards\" is malformed"},
                    SReceivedCase{"MistypedColourReadsZero", "localProfile", R"({"shirtBC":["red",0,0]})",
                                  "WARN: TProfileItem::LoadColor(): element 0 of \"shirtBC\" is no number; read as 0"},
                    SReceivedCase{"LongNickIsCut", "localNick",
                                  "\"0123456789012345678901234567890123456789012345678901234567890123456789\"",
                                  "WARN: CDuelReportData: report \"bad\": \"localNick\" cut to 64 bytes"}),
    [](const auto& info) { return info.param.name; });

TEST_F(CDuelMgrDataTest, OnlyTheNewestReportsTheScreensShowAreKept)
{
    CLogCapture log;
    // Three more than the limit of 20 gives r0 to r22, so r0, r1 and r2 fall out and r3 is the
    // oldest one left.
    const int nMore = static_cast<int>(CDuelMgrData::kMaxReports) + 3;
    for (int i = 0; i < nMore; ++i)
    {
        m_book.AddReport(Report("u" + std::to_string(i), -1));
        // The ID can be set after adding because a report is pushed out only by a later one; by
        // then the log line has an ID to name.
        m_book.GetReports().front()->id = "r" + std::to_string(i);
    }
    ASSERT_EQ(m_book.GetReports().size(), CDuelMgrData::kMaxReports);
    EXPECT_EQ(m_book.GetReports().front()->id, "r" + std::to_string(nMore - 1));
    EXPECT_EQ(m_book.GetReports().back()->id, "r3");
    EXPECT_TRUE(log.Contains("WARN: CDuelMgrData: report \"r0\" dropped: only the 20 newest reports are kept"));
    EXPECT_TRUE(log.Contains("WARN: CDuelMgrData: report \"r2\" dropped: only the 20 newest reports are kept"));
    // A cache written by an older client with more reports loads only the first ones (the newest).
    std::string strCache = "{\"duelReports\":[";
    // The cache lists the newest first, so c0 to c19 stay and c20 to c22 are dropped, the opposite
    // end of the numbering from the loop above.
    for (int i = 0; i < nMore; ++i)
    {
        std::unique_ptr<CDuelReportData> pReport(Report("v", -1));
        CJson::Ptr json = CJson::Parse(SavedText(*pReport));
        cJSON_AddStringToObject(json.get(), "id", ("c" + std::to_string(i)).c_str());
        strCache += (i > 0 ? "," : "") + CJsonPrinter::Print(json.get());
    }
    IGameDeviceStore::Get().SetStringAndSave("duelReports", strCache + "]}");
    log.Clear();
    m_book.LoadReportsLocally();
    ASSERT_EQ(m_book.GetReports().size(), CDuelMgrData::kMaxReports);
    // c0 in front and a size of 20 also show that loading replaces the reports already in the
    // book.
    EXPECT_EQ(m_book.GetReports().front()->id, "c0");
    EXPECT_EQ(m_book.GetReports().back()->id, "c19");
    EXPECT_TRUE(log.Contains("WARN: CDuelMgrData: report \"c22\" dropped: only the 20 newest reports are kept"));
}

TEST_F(CDuelMgrDataTest, TheOldestReportOfAUserIsFound)
{
    m_book.AddReport(Report("u", -1));
    m_book.AddReport(Report("v", -2));
    m_book.AddReport(Report("u", -3));
    // u has two reports, -1 and then -3; the search gives the one added first, which stands last
    // in the newest-first list.
    EXPECT_EQ(m_book.FindReportByUser("u")->rewards.at(kPrestige), -1);
    EXPECT_EQ(m_book.FindReportByUser("w"), nullptr);
    EXPECT_EQ(m_book.GetPendingReports().size(), 3u);
}

TEST_F(CDuelMgrDataTest, AReportRoundTripsItsFlagsSidesAndRewardsAndRecomputesAMissingExpiry)
{
    std::unique_ptr<CDuelReportData> pReport(Report("u", -4));
    pReport->revenged = true;
    // The quotes check that text is escaped on saving and restored on loading.
    pReport->localNick = "nick \"q\"";
    pReport->visitorPlayer.formation = "4-4-2";
    pReport->visitorPlayer.qAtk = 7;
    pReport->SetReward(100, 25);
    const std::string strText = SavedText(*pReport);
    EXPECT_EQ(strText.find(R"("id")"), std::string::npos);
    CJson::Ptr json = CJson::Parse(strText);
    // Without expireAt the expiry is worked out from the duel time plus the life time, in
    // milliseconds. A missing strategyType reads as -1.
    cJSON_DeleteItemFromObject(json.get(), "expireAt");
    cJSON_DeleteItemFromObject(cJSON_GetObjectItemCaseSensitive(json.get(), "localPlayer"), "strategyType");
    cJSON_AddStringToObject(json.get(), "id", "entity-1");
    CDataSnapshot::CObjectItemHandler handler(json.get());
    CDuelReportData loaded;
    ASSERT_TRUE(loaded.LoadFromSnapshot("TRANSIENT", handler));
    EXPECT_EQ(loaded.id, "entity-1");
    EXPECT_TRUE(loaded.revenged);
    EXPECT_FALSE(loaded.collected);
    EXPECT_EQ(loaded.localNick, "nick \"q\"");
    EXPECT_EQ(loaded.visitorPlayer.formation, "4-4-2");
    EXPECT_EQ(loaded.visitorPlayer.qAtk, 7);
    EXPECT_EQ(loaded.localPlayer.strategyType, -1);
    EXPECT_EQ(loaded.rewards, (std::map<int, int>{{100, 25}, {kPrestige, -4}}));
    EXPECT_DOUBLE_EQ(loaded.expireAt, (kNow + CDuelReportData::MaxLifeTime()) * 1000.0);
}

// Another player's time stamp may lie anywhere in the range: the expiry stays within it.
TEST_F(CDuelMgrDataTest, AReportStampedNearTheEndOfTimeExpiresAtTheEndOfTheRange)
{
    for (int nDuelTS : {std::numeric_limits<int>::max() - 10, std::numeric_limits<int>::min()})
    {
        std::unique_ptr<CDuelReportData> pReport(Report("u", 0, nDuelTS));
        // Near the upper end the sum exceeds an int, so it is formed in 64 bits and capped at the
        // largest int. From the smallest int the sum fits and is not capped.
        const int64_t nExpected = std::min<int64_t>(static_cast<int64_t>(nDuelTS) + CDuelReportData::MaxLifeTime(),
                                                    std::numeric_limits<int>::max());
        EXPECT_EQ(pReport->GetExpireTime(), nExpected) << nDuelTS;
    }
}

TEST_F(CDuelMgrDataTest, TheChampionshipRecordCarriesTheBook)
{
    CChampionshipMgrData champ;
    (void)champ.Init(CGameObjectData::TInitInfo(-1, false));
    // The book is saved as part of the championship record, so the pending duel has to come back
    // through the outer record alone.
    champ.GetDuelMgrData().AddPendingDuel(Rival("z", CDuelData::kTypeDirect));
    const std::string strText = SavedText(champ);
    CJson::Ptr json = CJson::Parse(strText);
    CDataSnapshot::CObjectItemHandler handler(json.get());
    CChampionshipMgrData loaded;
    ASSERT_TRUE(loaded.LoadFromSnapshot(handler));
    ASSERT_NE(loaded.GetDuelMgrData().GetPendingDuel("z"), nullptr);
    EXPECT_EQ(loaded.GetDuelMgrData().GetPendingDuel("z")->GetType(), CDuelData::kTypeDirect);
}

TEST_F(CDuelMgrDataTest, ThePlayingSideFillsTheLocalSideFromItsOwnProfileAndTeam)
{
    CSharedProfileData* pOwn = m_data.CreateSharedProfile();
    pOwn->SetNick("Me");
    // Unlike in Report(), transient is left unset. Init() then takes the ID, nick, data ID and
    // line strengths of the local side from the player's own data, while the visitor's values come
    // from info.
    CDuelReportData::TDRDInitInfo info;
    info.duelTS = kNow;
    info.visitorID = "rival";
    info.localResult = 2;
    info.visitorResult = 1;
    info.visitorPlayer.qDef = 4;
    CDuelReportData report;
    ASSERT_TRUE(report.Init(info));
    EXPECT_EQ(report.localID, pOwn->GetUserID());
    EXPECT_EQ(report.localNick, "Me");
    EXPECT_EQ(report.localDataID, "main-1");
    const CTeamData* pTeam = m_data.GetWorldData()->GetPlayerData()->GetSelectedTeamConst();
    ASSERT_NE(pTeam, nullptr);
    // The strengths are matched by position: index 0, 1 and 2 go to qDef, qMid and qAtk.
    const CTeamData::TLines lines = pTeam->ComputeStrength(true, true);
    EXPECT_EQ(report.localPlayer.qDef, lines[0]);
    EXPECT_EQ(report.localPlayer.qMid, lines[1]);
    EXPECT_EQ(report.localPlayer.qAtk, lines[2]);
    EXPECT_EQ(report.visitorID, "rival");
    EXPECT_EQ(report.visitorPlayer.qDef, 4);
    EXPECT_TRUE(report.rewards.empty());
}

TEST_F(CDuelMgrDataTest, ALossIsAffordableWhilePrestigeAndPartOfTheMembersCoverIt)
{
    CGamePlayerData& player = *m_data.GetWorldData()->GetPlayerData();
    CDuelData* pDuel = m_book.AddPendingDuel(Rival("r", CDuelData::kTypeDirect));
    ASSERT_EQ(pDuel->GetPrestigeBetLose(), -100);
    // A loss of 100 must be covered by prestige + 8 x members: 20 + 80 just reaches it, 20 + 72 =
    // 92 does not, and 13 members manage it alone with 104.
    struct Case
    {
        int prestige;
        int members;
        bool affordable;
    };
    // 10 prestige per supporter: the members cover 8 prestige each.
    const Case cases[] = {{100, 0, true}, {99, 0, false}, {20, 10, true}, {20, 9, false}, {0, 13, true}};
    player.AddFans(1000);
    for (const Case& c : cases)
    {
        // Adds the difference to the present value, so a case starts from its own totals whatever
        // the one before left.
        player.AddPrestige(c.prestige - player.GetPrestige());
        player.AddMembers(c.members - player.GetMembers());
        SCOPED_TRACE(testing::Message() << c.prestige << " " << c.members);
        EXPECT_EQ(pDuel->CanAffordLoss(), c.affordable);
    }
}
} // namespace
