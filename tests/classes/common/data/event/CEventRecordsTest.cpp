/*
 * Checks event records, the manager that holds them and the filter texts used to look up rankings.
 * Records are made around the test time kNow, given an amount, stage stars or a ranking position,
 * and often saved and loaded into a new object. Amount and stars are part of the record, while the
 * ranking position is put into the settings store under the event key. The player's event modifier
 * shifts the times of records that already exist.
 */
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/data/event/CServerActiveEventData.h"
#include "classes/common/data/event/RankingFilters.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/event/EventTestSupport.h"
#include "tests/classes/common/game/GameTestSupport.h"

using namespace RecordTest;

namespace
{
class CEventRecordsTest : public testing::Test, protected GameTest::CGameEnvironment
{
protected:
    // NewGame needs the finished environment and runs while m_player is initialised. Keep m_player
    // as the last member, so that m_values is in place by then.
    CEventRecordsTest() : CGameEnvironment(EventTest::EventFiles()), m_player(NewGame()) {}

    std::unique_ptr<CEventData> MakeEvent(int32_t nDefID, const std::string& strKey, int32_t nStart, int32_t nEnd)
    {
        CEventData::TEDInitInfo info;
        info.defID = nDefID;
        info.start = nStart;
        info.end = nEnd;
        info.key = strKey;
        return std::unique_ptr<CEventData>(CGameObjectData::Create<CEventData>(info));
    }

    CEventMgrData& Events() { return *m_data.GetWorldData()->GetCityData()->GetEventMgrData(); }
    CKeloKeyValueStore& Store() { return m_settings.store; }

    CSettingsTable m_values;
    CGamePlayerData& m_player;
};

TEST(RankingFiltersTest, OrdinaryValuesGiveThePlainFiltersAndOthersCannotBreakOut)
{
    struct Case
    {
        const char* szName;
        std::string strFilter;
        const char* szExpected;
    };
    // Times go in as seconds and come out as milliseconds, 1700000000 as 1700000000000.000000. The
    // key is spelled eventDataId for entries but eventDataID for leaderboards, and to JSON these
    // are different keys. In the last case the quotes inside the key are escaped, so the whole
    // input stays one string value.
    const Case cases[] = {
        {"active events", RankingFilters::ActiveEvents("es01", 1700000000),
         R"({$or:[{"universe":"es01"},{"universe":""}],"startTime":{$lt:1700000000000.000000},)"
         R"("endTime":{$gt:1700000000000.000000}})"},
        {"own entry", RankingFilters::OwnEventEntry("ev1", "main-1"), R"({"eventDataId":"ev1","userDataID":"main-1"})"},
        {"entries above", RankingFilters::EventEntriesAbove("es01", 7, "ev1"),
         R"({"universe":"es01","amount":{$gt:7},"eventDataId":"ev1"})"},
        {"event ranking", RankingFilters::EventRanking("es01", "ev1"), R"({"universe":"es01","eventDataID":"ev1"})"},
        {"league ranking", RankingFilters::LeagueRanking("es01"), R"({"universe":"es01"})"},
        {"points above", RankingFilters::LeaguePointsAbove("es01", 0), R"({"universe":"es01","leaguePoints":{$gt:0}})"},
        {"quote in a key", RankingFilters::EventRanking("es01", R"(x","universe":{$ne:""})"),
         R"({"universe":"es01","eventDataID":"x\",\"universe\":{$ne:\"\"}"})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.strFilter, c.szExpected) << c.szName;
}

TEST_F(CEventRecordsTest, AnActiveEventReadsWholeSecondsAndIsNeverWritten)
{
    CServerActiveEventData active;
    ASSERT_TRUE(LoadText(active, R"({"id":"e1","eventDefID":1810,"startTime":1999,"endTime":-1999.5})",
                         CGameDataMgr::kTransientUniverse));
    // Milliseconds are cut towards zero: 1999 gives 1, and -1999.5 gives -1, where rounding down
    // would give -2.
    EXPECT_EQ(active.GetServerStartTime(), 1);
    EXPECT_EQ(active.GetServerEndTime(), -1);
    EXPECT_EQ(active.GetEventDefID(), 1810);
    m_player.SetEventModifier(60);
    EXPECT_EQ(active.GetStartTime(), -59);
    CJson::Ptr json(cJSON_CreateObject());
    CDataSnapshot::CObjectItemHandler handler(json.get());
    EXPECT_FALSE(active.SaveToSnapshot(handler));
    EXPECT_EQ(json->child, nullptr);
}

TEST_F(CEventRecordsTest, RewardStepsAndGoalFollowAmountOrPosition)
{
    struct Case
    {
        const char* szName;
        int32_t nDefID;
        int32_t nAmount;
        int32_t nPosition;
        bool bEnded;
        int32_t nStep;
        bool bGoal;
    };
    // Event 1810 goes by amount: 60 has passed step 50 but not 100, and the goal needs the top
    // step. Event 1811 goes by ranking position, with 0 for none: with the same amount of 40,
    // position 5 gives step 1 and position 50 gives step 10. Its goal also needs the event to have
    // ended, as the two rows for position 5 show.
    const Case cases[] = {
        {"below every step", 1810, 9, 0, false, 0, false},
        {"between steps", 1810, 60, 0, false, 50, false},
        {"at the top step", 1810, 100, 0, false, 100, true},
        {"ranked without a position", 1811, 40, 0, true, 0, false},
        {"ranked fifth while running", 1811, 40, 5, false, 1, false},
        {"ranked fifth after the end", 1811, 40, 5, true, 1, true},
        {"ranked fiftieth", 1811, 40, 50, true, 10, true},
    };
    for (const Case& c : cases)
    {
        const int32_t nEnd = c.bEnded ? kNow - 10 : kNow + 1000;
        auto pEvent = MakeEvent(c.nDefID, "k", kNow - 2000, nEnd);
        pEvent->AddAmount(c.nAmount);
        Store().SetInt(std::string(CEventData::kPositionKey) + "k", c.nPosition);
        Store().SetInt(std::string(CEventData::kPositionTimeKey) + "k", kNow);
        const std::string strText = SaveText(*pEvent);
        pEvent.reset();
        CEventData loaded;
        ASSERT_TRUE(LoadText(loaded, strText)) << c.szName;
        EXPECT_EQ(loaded.GetReachedRewardStep(), c.nStep) << c.szName;
        EXPECT_EQ(loaded.IsGoalReached(), c.bGoal) << c.szName;
    }
}

TEST_F(CEventRecordsTest, EarnedRewardsAreThoseOfTheReachedStep)
{
    auto pEvent = MakeEvent(1810, "k", kNow - 10, kNow + 10);
    // The leftover entry shows that the map is cleared even when no step has been reached.
    std::map<int32_t, int32_t> rewards{{5, 5}};
    pEvent->GetEarnedRewards(rewards);
    EXPECT_TRUE(rewards.empty());
    pEvent->AddAmount(120);
    pEvent->GetEarnedRewards(rewards);
    EXPECT_EQ(rewards, (std::map<int32_t, int32_t>{{100, 7}, {101, 3}}));
}

TEST_F(CEventRecordsTest, StageStarsSumIntoTheAmountAndAStageOutsideIsRefused)
{
    auto pEvent = MakeEvent(1800, "rivals", kNow - 10, kNow + 10);
    ASSERT_NE(pEvent->GetTeam(), nullptr);
    EXPECT_TRUE(pEvent->GetTeam()->IsEvent());
    pEvent->SetStageStars(0, 2);
    pEvent->SetStageStars(2, 3);
    EXPECT_EQ(pEvent->GetStars(), (std::vector<int>{2, 0, 3}));
    EXPECT_EQ(pEvent->GetAmount(), 5);
    CLogCapture log;
    // Event 1800 has stages 0 to 2, so 3 is the first index past the end. Both refused calls leave
    // the sum at 2 + 0 + 3 = 5.
    pEvent->SetStageStars(3, 1);
    pEvent->SetStageStars(-1, 1);
    EXPECT_EQ(pEvent->GetAmount(), 5);
    EXPECT_TRUE(log.Contains("ERROR: CEventData::SetStageStars(): stage 3 outside the 3 stages of event rivals"));
}

TEST_F(CEventRecordsTest, AStoredRecordGrowsItsStarsToTheStagesTheContentHasNow)
{
    auto pEvent = MakeEvent(1800, "rivals", kNow - 10, kNow + 10);
    pEvent->SetStageStars(0, 2);
    std::string strText = SaveText(*pEvent);
    pEvent.reset();
    // Stored when the event had one stage.
    GameUtils::ReplaceAll(strText, R"("stars":[2,0,0])", R"("stars":[2])");
    CEventData loaded;
    ASSERT_TRUE(LoadText(loaded, strText));
    EXPECT_EQ(loaded.GetStars(), (std::vector<int>{2, 0, 0}));
    // The stored list had one star, so index 2 exists because loading filled the list up with
    // zeros. The amount becomes 2 + 0 + 1 = 3.
    loaded.SetStageStars(2, 1);
    EXPECT_EQ(loaded.GetAmount(), 3);
    ASSERT_NE(loaded.GetTeam(), nullptr);
}

TEST_F(CEventRecordsTest, TheStoredFormKeepsItsKeysInOrder)
{
    auto pEvent = MakeEvent(1800, "rivals", 100, 200);
    pEvent->SetStageStars(1, 1);
    const std::string strText = SaveText(*pEvent);
    // A staged event adds teamData and stars after the keys that the plain event below has too.
    // KeyOrder puts a space after each name, so the expected text ends in one.
    EXPECT_EQ(KeyOrder(strText), "dataID defID collec amount start end teamSaved isNew lastFindPos entityID "
                                 "rankingEntityID teamData stars ");
    auto pPlain = MakeEvent(1810, "plain", 100, 200);
    EXPECT_EQ(KeyOrder(SaveText(*pPlain)), "dataID defID collec amount start end teamSaved isNew lastFindPos "
                                           "entityID rankingEntityID ");
}

TEST_F(CEventRecordsTest, TheEventModifierBringsTheEndForwardOnce)
{
    auto pEvent = MakeEvent(1810, "k", kNow - 100, kNow + 3000);
    EXPECT_TRUE(pEvent->IsRunning());
    m_player.SetEventModifier(3600);
    EXPECT_FALSE(pEvent->IsRunning());
    // The end is kNow + 3000 - 3600 = kNow - 600. The later value of 2000 replaces 3600 instead of
    // adding to it, which puts the end at kNow + 1000 and lets the event run again.
    EXPECT_EQ(pEvent->GetEndTime(), kNow - 600);
    EXPECT_EQ(pEvent->GetTimeLeft(), -600);
    m_player.SetEventModifier(2000);
    EXPECT_TRUE(pEvent->IsRunning());
}

TEST_F(CEventRecordsTest, LoadingDropsExpiredRecordsWithTheirPositionCache)
{
    m_values.values["eventsMaxLifetime"] = 1000;
    std::string strItems;
    // With a lifetime of 1000 seconds, a record that ended exactly 1000 seconds ago is dropped and
    // one that ended 999 seconds ago is kept.
    const std::pair<const char*, int32_t> ends[] = {{"boundary", kNow - 1000}, {"kept", kNow - 999}};
    for (const auto& [szKey, nEnd] : ends)
    {
        auto pEvent = MakeEvent(1810, szKey, kNow - 5000, nEnd);
        Store().SetInt(std::string(CEventData::kPositionKey) + szKey, 3);
        Store().SetInt(std::string(CEventData::kPositionTimeKey) + szKey, kNow);
        // The manager's stored form is put together by hand, with the event key in eventID beside
        // the record's own text.
        strItems += std::string(strItems.empty() ? "" : ",") + R"({"eventID":")" + szKey + R"(","eventData":)" +
                    SaveText(*pEvent) + "}";
    }
    CEventMgrData loaded;
    ASSERT_TRUE(LoadText(loaded, R"({"dataID":900,"eventDatas":[)" + strItems + "]}"));
    EXPECT_EQ(loaded.GetEventData("boundary"), nullptr);
    ASSERT_NE(loaded.GetEventData("kept"), nullptr);
    EXPECT_FALSE(Store().HasKey(std::string(CEventData::kPositionKey) + "boundary"));
    EXPECT_FALSE(Store().HasKey(std::string(CEventData::kPositionTimeKey) + "boundary"));
    EXPECT_TRUE(Store().HasKey(std::string(CEventData::kPositionKey) + "kept"));
    // Lists wait for the first refresh; the new mark answers at once.
    EXPECT_TRUE(loaded.GetActiveEvents().empty() && loaded.GetCompletedEvents().empty() &&
                loaded.GetPastEvents().empty());
    // The kept event ended 999 seconds ago, so this answer comes from its new mark and not from a
    // running event. MarkAllSeen then clears the mark.
    EXPECT_TRUE(loaded.HasActiveEvent());
    loaded.MarkAllSeen();
    EXPECT_FALSE(loaded.HasActiveEvent());
}

TEST_F(CEventRecordsTest, CollectingAnEventThatIsNotHeldFiresNothing)
{
    struct SCounter
    {
        int n = 0;
        void On(CEventMgrData*) { ++n; }
    } changed;
    // Declared after the counter it points at, so it is destroyed first.
    TEventListener<CEventMgrData*> listener;
    listener.Connect(Events().OnEventsChanged, TDelegate<CEventMgrData*>(&changed, &SCounter::On));
    Events().CollectEvent("nobody");
    EXPECT_EQ(changed.n, 0);
}
} // namespace
