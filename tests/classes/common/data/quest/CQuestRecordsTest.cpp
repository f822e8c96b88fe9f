/*
 * These tests run the quest records of a city: single quests, the quest book that holds them,
 * achievements, daily sets, tutorial and hint records. A quest is made from a definition, fed
 * typed update records, and moves from active to completed to collected, and the tests check the
 * lists, rewards and log lines at each step. Many cases add their own definitions to the shared
 * content first, because a quest reads its target from its definition. The stored forms are
 * checked as exact text, so the order of the fields and the defaults left out are part of what is
 * fixed here.
 */
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CDailyQuestDef.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/quest/CAcelTimeQuestData.h"
#include "classes/common/data/quest/CAchievementMgrData.h"
#include "classes/common/data/quest/CChangeProfileQuestData.h"
#include "classes/common/data/quest/CChangeStrategyQuestData.h"
#include "classes/common/data/quest/CCompetitionQuestData.h"
#include "classes/common/data/quest/CDailyQuestData.h"
#include "classes/common/data/quest/CHintData.h"
#include "classes/common/data/quest/CHintsMgrData.h"
#include "classes/common/data/quest/CItemsQuestData.h"
#include "classes/common/data/quest/CLineUpQuestData.h"
#include "classes/common/data/quest/CMatchQuestData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/data/quest/CTaskQuestData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/data/quest/CVisitScreenQuestData.h"

#include <functional>
#include <memory>

#include "tests/classes/common/data/CityTestSupport.h"
#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/sg2d/SGTestSupport.h"

using namespace CityTest;
using RecordTest::LoadText;
using RecordTest::SaveText;

namespace
{
using TInfo = std::shared_ptr<CQuestData::SUpdateInfo>;

// Counts the firings of an event.
template <typename T> struct SCounter
{
    // The argument is ignored, so one template serves any event that passes a single value.
    void On(T) { ++nCount; }
    int nCount = 0;
};

// The helpers work on the city of the base fixture, so definitions go in through m_content and
// quests through the book of that city.
class CQuestRecordsTest : public CCityTest
{
protected:
    CQuestMgrData& Quests() { return *City().GetQuestMgrData(); }

    // A quest definition of the kind with the requisites, family 0, category 50.
    const CQuestDef* AddQuest(int32_t nId, int nType, const std::string& strRequisites, int nFamily = 0,
                              int nParent = 9999)
    {
        // The rewards are the same for each quest made here: 7 coins, 3 XP and two of item 102.
        // The collection test checks exactly these numbers, so a change here has to be made there
        // too.
        return DefTest::AddDef<CQuestDef>(
            m_content,
            "{\"ID\":" + std::to_string(nId) + ",\"label\":\"q\",\"type\":" + std::to_string(nType) +
                ",\"fType\":" + std::to_string(nFamily) + ",\"catId\":50,\"parentID\":" + std::to_string(nParent) +
                ",\"requisites\":" + strRequisites + ",\"rewards\":{\"coins\":7,\"xp\":3,\"items\":[[102,2]]}}");
    }
};

// One row of the counting table: the kind and requisites build a quest, the updates are applied in
// order, and the amount and state are compared after the last one.
struct CountCase
{
    const char* name;
    int nType;
    const char* szRequisites;
    // A function rather than a ready list, so the update records are built when the test runs and
    // not during static initialisation. Shared pointers let one list hold the derived record types
    // and null entries.
    std::function<std::vector<TInfo>()> infos;
    int nAmount;
    // 0 while the quest is still running, 1 once the amount has reached the target.
    int nState;
};

// The rows mix matching updates with ones that differ in a single value, so a filter that lets too
// much through shows up as an amount that is too high.
const CountCase kCountCases[] = {
    {"VisitCountsOnlyItsScreen", 10, R"({"screenId":5,"quantity":2})",
     []
     {
         // Screen 3 and the null update add nothing, and the two visits to screen 5 reach the
         // quantity of 2.
         return std::vector<TInfo>{std::make_shared<CVisitScreenQuestData::TVSQInitInfo>(3), nullptr,
                                   std::make_shared<CVisitScreenQuestData::TVSQInitInfo>(5),
                                   std::make_shared<CVisitScreenQuestData::TVSQInitInfo>(5)};
     },
     2, 1},
    {"ItemsGainedIgnoresSpentAndOtherItems", 2, R"({"itemId":110,"adType":0,"quantity":9})",
     []
     {
         // Gains of 3 and 2 make 5. The 4 spent and the 9 of item 102 are left out, and 5 of 9
         // keeps the quest running.
         return std::vector<TInfo>{std::make_shared<CItemsQuestData::SHIQDupdateInfo>(110, 3, true),
                                   std::make_shared<CItemsQuestData::SHIQDupdateInfo>(110, 4, false),
                                   std::make_shared<CItemsQuestData::SHIQDupdateInfo>(102, 9, true),
                                   std::make_shared<CItemsQuestData::SHIQDupdateInfo>(110, 2, true)};
     },
     5, 0},
    {"ItemsSpentCountsSpending", 2, R"({"itemId":110,"adType":2,"quantity":2})",
     [] { return std::vector<TInfo>{std::make_shared<CItemsQuestData::SHIQDupdateInfo>(110, 2, false)}; }, 2, 1},
    {"FormationChangeCountsForKindZeroOnly", 12, R"({"sfcType":0,"quantity":3})",
     []
     {
         // Only the first record has the kind 0 of the requisites, so the amount is 1 of 3.
         return std::vector<TInfo>{std::make_shared<CChangeStrategyQuestData::TCSQInitInfo>(0),
                                   std::make_shared<CChangeStrategyQuestData::TCSQInitInfo>(1)};
     },
     1, 0},
    {"ProfileKindOutsideZeroAndOneNeverCounts", 13, R"({"cpType":5,"quantity":1})",
     [] { return std::vector<TInfo>{std::make_shared<CChangeProfileQuestData::TQuestUpdateInfo>(5)}; }, 0, 0},
    {"ProfileKindOneCounts", 13, R"({"cpType":1,"quantity":1})",
     [] { return std::vector<TInfo>{std::make_shared<CChangeProfileQuestData::TQuestUpdateInfo>(1)}; }, 1, 1},
    {"LineUpCountsItsKind", 11, R"({"luType":1,"quantity":5})",
     []
     {
         // The record of kind 0 is passed over and the two of kind 1 count, which gives 2 of 5.
         return std::vector<TInfo>{std::make_shared<CLineUpQuestData::TLUQInitInfo>(0),
                                   std::make_shared<CLineUpQuestData::TLUQInitInfo>(1),
                                   std::make_shared<CLineUpQuestData::TLUQInitInfo>(1)};
     },
     2, 0},
    {"AcceleratedSecondsAddUp", 5, R"({"quantity":60})",
     []
     {
         // 30 and 40 seconds give 70 against a target of 60: the amount is not cut back to the
         // target when it overshoots.
         return std::vector<TInfo>{std::make_shared<CAcelTimeQuestData::SATQInitInfo>(30),
                                   std::make_shared<CAcelTimeQuestData::SATQInitInfo>(40)};
     },
     70, 1},
    {"LeagueWonOfItsTypeOnly", 4, R"({"compType":1,"matchCond":2,"cardCat":2,"quantity":5})",
     []
     {
         // The first record fits all three conditions. The second differs in its result, 0 instead
         // of 2, and the third in its category, 1 instead of 2, so the amount is 1.
         return std::vector<TInfo>{std::make_shared<CCompetitionQuestData::SCCQInitInfo>(2, 1, 2, 0),
                                   std::make_shared<CCompetitionQuestData::SCCQInitInfo>(0, 1, 2, 0),
                                   std::make_shared<CCompetitionQuestData::SCCQInitInfo>(2, 1, 1, 0)};
     },
     1, 0},
    {"AnyChallengeMatchOfAnyResult", 4, R"({"compType":0,"challEpId":-1,"matchCond":0,"quantity":5})",
     []
     {
         // Condition 0 accepts the results 0 and 2 alike, and an episode of -1 accepts both 7 and
         // 3. The third record fails on its competition type, 1 instead of 0.
         return std::vector<TInfo>{std::make_shared<CCompetitionQuestData::SCCQInitInfo>(0, 0, -1, 7),
                                   std::make_shared<CCompetitionQuestData::SCCQInitInfo>(2, 0, -1, 3),
                                   std::make_shared<CCompetitionQuestData::SCCQInitInfo>(2, 1, -1, 3)};
     },
     2, 0},
    {"TaskTypeCountsItsEventOnly", 1, R"({"taskType":3,"cType":1,"quantity":5})",
     []
     {
         // Task 4030 has the wanted type 3, so its event 1 counts and its event 0 does not. Task
         // 4000 has another type and is passed over even with the right event.
         return std::vector<TInfo>{std::make_shared<CTaskQuestData::SHTUpdateInfo>(4030, 1),
                                   std::make_shared<CTaskQuestData::SHTUpdateInfo>(4030, 0),
                                   std::make_shared<CTaskQuestData::SHTUpdateInfo>(4000, 1)};
     },
     1, 0},
    {"ZeroTargetCompletesAtTheFirstUpdate", 10, R"({"screenId":5,"quantity":0})",
     [] { return std::vector<TInfo>{nullptr}; }, 0, 1},
};

// The parameter comes through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would add a second Test base.
class CQuestCountTest : public CQuestRecordsTest, public testing::WithParamInterface<CountCase>
{
};

// Each row gets a fresh quest that belongs to the test alone, so nothing is activated in the quest
// book and no list there plays a part in the result.
TEST_P(CQuestCountTest, CountsThroughApplyUpdate)
{
    const CountCase& c = GetParam();
    AddQuest(30000, c.nType, c.szRequisites);
    std::unique_ptr<CQuestData> pQuest(Quests().CreateQuestFromType(30000, c.nType));
    ASSERT_NE(pQuest, nullptr);
    SCounter<CQuestData*> progress;
    TEventListener<CQuestData*> listener;
    // The listener is connected before the first update, since earlier firings would be lost. It
    // is declared after the counter and so is destroyed before it.
    listener.Connect(pQuest->OnProgress, {&progress, &SCounter<CQuestData*>::On});
    // The temporary list lives until the loop ends, which keeps the raw pointers handed to
    // ApplyUpdate valid during each call.
    for (const TInfo& pInfo : c.infos())
        pQuest->ApplyUpdate(pInfo.get());
    EXPECT_EQ(pQuest->GetAmount(), c.nAmount);
    EXPECT_EQ(pQuest->GetState(), c.nState);
    // Progress has to be reported when something was counted and must stay silent otherwise. The
    // row with a target of 0 completes with an amount of 0, so it finishes without a progress
    // event.
    EXPECT_EQ(progress.nCount > 0, c.nAmount > 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CQuestCountTest, testing::ValuesIn(kCountCases),
                         [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(CQuestRecordsTest, TaskQuestFindsTheTaskTypeOfItsDefinition)
{
    // The count table above relies on these task types of the shipped content.
    EXPECT_EQ(m_content.GetDef<CTaskDef>(4030)->GetType(), 3);
    // Task 4000 only has to be of some other type than 3; its exact type does not matter to the
    // table.
    EXPECT_NE(m_content.GetDef<CTaskDef>(4000)->GetType(), 3);
}

// The update carries the same task id and event as the requisites, so the amount stays at 0 only
// because task 777 could not be found.
TEST_F(CQuestRecordsTest, TaskQuestWithoutItsTaskIsLoggedAndNeverCounts)
{
    AddQuest(30001, 1, R"({"taskId":777,"cType":1,"quantity":1})");
    // Capturing starts before the quest is created, so a message logged during its creation is
    // caught as well.
    CLogCapture log;
    std::unique_ptr<CQuestData> pQuest(Quests().CreateQuestFromType(30001, 1));
    const CTaskQuestData::SHTUpdateInfo info(777, 1);
    pQuest->ApplyUpdate(&info);
    EXPECT_EQ(pQuest->GetAmount(), 0);
    EXPECT_TRUE(log.Contains("ERROR: CTaskQuestData::Setup(): quest 30001 names no task, it makes no progress"));
}

// The engine log is compared as a whole list, so a second line would fail the test just as a
// missing one would. Callers of CreateQuestFromType have to expect null for a type it does not
// know.
TEST_F(CQuestRecordsTest, UnknownTypeIsLoggedAndCreatesNothing)
{
    sg2d_test::SGLogCapture engineLog;
    EXPECT_EQ(Quests().CreateQuestFromType(30002, 14), nullptr);
    EXPECT_EQ(engineLog.Lines(), std::vector<std::string>{"SG2D: CQuestMgrData::CreateQuestFromType -  type 14 not "
                                                          "found, basic QuestData will be created"});
}

// The target is not part of the stored form. A change of quantity in the definition therefore
// reaches quests that were saved earlier.
TEST_F(CQuestRecordsTest, StoredFormsOmitDefaultsAndReloadWithTheCurrentTarget)
{
    AddQuest(30003, 10, R"({"screenId":5,"quantity":4})");
    std::unique_ptr<CQuestData> pQuest(Quests().CreateQuestFromType(30003, 10));
    // The data id is handed out at run time, so the expected text is built from the quest itself.
    const std::string strId = std::to_string(pQuest->GetDataID());
    // An amount of 0 and an unset new flag are left out, while the state is written even when it
    // is 0.
    EXPECT_EQ(SaveText(*pQuest), "{\"dataID\":" + strId + ",\"defID\":30003,\"state\":0}");
    CVisitScreenQuestData loaded;
    // The record is loaded straight into the concrete class, so the text needs no type code to
    // choose one.
    ASSERT_TRUE(LoadText(loaded, R"({"dataID":4321,"defID":30003,"state":0,"new":true,"amount":3})"));
    EXPECT_EQ(loaded.GetAmount(), 3);
    // The 4 comes from definition 30003, which has to be in the content before the load.
    EXPECT_EQ(loaded.GetTarget(), 4);
    EXPECT_TRUE(loaded.IsNew());
    EXPECT_EQ(SaveText(loaded), R"({"dataID":4321,"defID":30003,"state":0,"new":true,"amount":3})");
}

// Both quests have priority 10 and an amount of 0. With 0 of 4 done the value stays 10, and with a
// target of 0, where no share of progress can be worked out, it is 5.
TEST_F(CQuestRecordsTest, SortPriorityBringsProgressForwardAndSurvivesAZeroTarget)
{
    DefTest::AddDef<CQuestDef>(m_content,
                               R"({"ID":30004,"label":"q","type":10,"priority":10,"requisites":{"quantity":4}})");
    DefTest::AddDef<CQuestDef>(m_content, R"({"ID":30005,"label":"q","type":10,"priority":10,"requisites":{}})");
    std::unique_ptr<CQuestData> pHalf(Quests().CreateQuestFromType(30004, 10));
    std::unique_ptr<CQuestData> pZero(Quests().CreateQuestFromType(30005, 10));
    EXPECT_EQ(pHalf->GetSortPriority(), 10);
    EXPECT_EQ(pZero->GetSortPriority(), 5);
}

// The streak is the growth of the player's MLWIN since a starting value kept in the quest, not a
// count of updates. That is why one win update can bring the amount to 2.
TEST_F(CQuestRecordsTest, MatchWinStreakRestartsAtALossOfItsKindOnly)
{
    AddQuest(30006, 3, R"({"matchCond":3,"compType":1,"qType":0,"quantity":5})");
    std::unique_ptr<CQuestData> pQuest(Quests().CreateQuestFromType(30006, 3));
    auto* pMatch = dynamic_cast<CMatchQuestData*>(pQuest.get());
    // The statistic has to rise after the quest is created, because the quest takes its starting
    // value before this and counts only what is added later.
    Player().GetStats().MLWIN += 2;
    const CMatchQuestData::SPMUpdateInfo win(1, 0, 0, 0, 2, 0);
    pQuest->ApplyUpdate(&win);
    EXPECT_EQ(pQuest->GetAmount(), 2);
    // The first value is the competition, 2 here against the wanted 1, so this loss leaves the
    // streak at 2.
    const CMatchQuestData::SPMUpdateInfo duelLost(2, 0, 0, 0, 0, 0);
    pQuest->ApplyUpdate(&duelLost);
    EXPECT_EQ(pQuest->GetAmount(), 2);
    const CMatchQuestData::SPMUpdateInfo leagueLost(1, 0, 0, 0, 0, 0);
    pQuest->ApplyUpdate(&leagueLost);
    EXPECT_EQ(pQuest->GetAmount(), 0);
    // The reset moves the starting value up to the present statistic. Without that, the next win
    // would bring the old wins back into the amount.
    EXPECT_EQ(pMatch->GetInitialAmount(), Player().GetStats().MLWIN);
}

// ---- Quest book ----

TEST_F(CQuestRecordsTest, TwoCompletionsOfOneCategoryInOnePassBothMove)
{
    // Both quests wait for the same screen and share category 50, so a single visit completes two
    // neighbours in one list.
    CQuestData* pFirst = Quests().ActivateQuest(AddQuest(30010, 10, R"({"screenId":4,"quantity":1})"));
    CQuestData* pSecond = Quests().ActivateQuest(AddQuest(30011, 10, R"({"screenId":4,"quantity":1})"));
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    const CVisitScreenQuestData::TVSQInitInfo visit(4);
    // Both completions happen inside this one pass, which takes quests out of the list it is
    // working through. Neither may be skipped because the other was removed.
    Quests().UpdateQuests(10, &visit, false);
    // The category stays in the map with an empty list; at() would throw if its key were gone.
    EXPECT_EQ(Quests().GetActiveQuests().at(50).size(), 0u);
    const auto& completed = Quests().GetCompletedQuests();
    ASSERT_GE(completed.size(), 2u);
    // Other completed quests may come earlier in the list, so only the last two places are
    // checked. They keep the order in which the quests were activated.
    EXPECT_EQ(completed[completed.size() - 2], pFirst);
    EXPECT_EQ(completed.back(), pSecond);
}

TEST_F(CQuestRecordsTest, CollectionPaysAndTheQuestNeverComesBack)
{
    const CQuestDef* pDef = AddQuest(30012, 10, R"({"screenId":4,"quantity":1})");
    CQuestData* pQuest = Quests().ActivateQuest(pDef);
    const CVisitScreenQuestData::TVSQInitInfo visit(4);
    Quests().UpdateQuests(10, &visit, false);
    ASSERT_EQ(pQuest->GetState(), CQuestData::kCompleted);
    // The balances are read after completion and before collection, so the differences below are
    // the reward of the collection alone.
    const int32_t nCoins = Player().GetCoins();
    const int32_t nXP = Player().GetXP();
    const int32_t nItems = Player().GetItemCountById(102);
    Quests().CollectQuest(pQuest);
    EXPECT_EQ(Player().GetCoins(), nCoins + 7);
    EXPECT_EQ(Player().GetXP(), nXP + 3);
    EXPECT_EQ(Player().GetItemCountById(102), nItems + 2);
    EXPECT_EQ(Quests().GetCollectedQuestIds().back(), 30012);
    // The id in the collected list outlives the quest, and activation returns null for it from
    // then on.
    EXPECT_EQ(Quests().ActivateQuest(pDef), nullptr);
}

// The child's release is tied to a state of the parent, so it must happen once at that state and
// not again at the next one.
TEST_F(CQuestRecordsTest, ChildrenComeAtTheirParentsCompletionState)
{
    // The shipped quest 10001 ("cstate" 1) counts the built stadium, so it completes on activation and releases
    // its child 10002 then; collecting it releases nothing more.
    CQuestData* pQuest = Quests().ActivateQuest(m_content.GetDef<CQuestDef>(10001));
    ASSERT_NE(pQuest, nullptr);
    EXPECT_EQ(pQuest->GetState(), CQuestData::kCompleted);
    CQuestData* pChild = Quests().FindActiveQuest(10002);
    ASSERT_NE(pChild, nullptr);
    Quests().CollectQuest(pQuest);
    // The same pointer as before shows that collecting the parent did not replace the child with a
    // new record.
    EXPECT_EQ(Quests().FindActiveQuest(10002), pChild);
    EXPECT_EQ(Quests().ActivateQuest(m_content.GetDef<CQuestDef>(10001)), nullptr);
}

// Here the quest is completed by a refresh instead of an update. The refresh also has to move it,
// or a completed quest would stay among the active ones.
TEST_F(CQuestRecordsTest, AQuestItsRefreshCompletesIsMovedAndCollectsCleanly)
{
    CQuestData* pQuest = Quests().ActivateQuest(AddQuest(30030, 2, R"({"itemId":110,"adType":1,"quantity":1})"));
    ASSERT_NE(pQuest, nullptr);
    // The quest must still be running here, otherwise the refresh below would have nothing to
    // complete.
    ASSERT_EQ(pQuest->GetState(), CQuestData::kActive);
    Player().ChangeResource(110, 1);
    Quests().RefreshQuests();
    EXPECT_EQ(Quests().GetCompletedQuests().back(), pQuest);
    EXPECT_EQ(Quests().FindActiveQuest(30030), nullptr);
    Quests().CollectQuest(pQuest);
    EXPECT_EQ(Quests().FindActiveQuest(30030), nullptr);
}

// The list of active quests in a snapshot may hold an unknown type code and a quest that is
// already completed. The load sorts both out and keeps the rest.
TEST_F(CQuestRecordsTest, LoadMovesCompletedRecordsAndDropsUnknownCodes)
{
    AddQuest(30040, 10, R"({"screenId":4,"quantity":1})");
    CLogCapture log;
    CQuestMgrData loaded;
    // Code 150 is unknown, so entry 0 is dropped with a log line. Record 5002 has state 1 and goes
    // to the completed list, and 5003 with state 0 remains active although both share definition
    // 30040.
    ASSERT_TRUE(LoadText(loaded, R"({"dataID":5000,"activeQuests":[{"OBJTYPE":150,"dataID":5001},
        {"OBJTYPE":119,"dataID":5002,"defID":30040,"state":1,"amount":1},
        {"OBJTYPE":119,"dataID":5003,"defID":30040,"state":0}],"collectedQuest":[7,8],"achievMgr":{"dataID":5004}})"));
    EXPECT_TRUE(log.Contains("ERROR: CQuestMgrData::LoadFromSnapshot(): active quest 0 dropped"));
    ASSERT_EQ(loaded.GetCompletedQuests().size(), 1u);
    EXPECT_EQ(loaded.GetCompletedQuests()[0]->GetDataID(), 5002);
    EXPECT_EQ(loaded.FindActiveQuest(30040)->GetDataID(), 5003);
    EXPECT_EQ(loaded.GetCollectedQuestIds(), (std::vector<int>{7, 8}));
    EXPECT_EQ(loaded.GetDailyQuest(), nullptr);
    // The one pending quest is the completed record 5002, which has not been collected yet.
    EXPECT_EQ(loaded.GetPendingQuestCount(), 1);
}

// ---- Achievements ----

TEST_F(CQuestRecordsTest, AnAchievementWhoseQuestCannotRunCountsAsEarned)
{
    // The quest is marked "depre" and is not activated. The achievement would wait for it without
    // end if it were not counted as earned.
    DefTest::AddDef<CQuestDef>(m_content, R"({"ID":30050,"label":"q","type":10,"fType":1,"depre":true})");
    const auto* pTrophy =
        DefTest::AddDef<CAchievementDef>(m_content, R"({"ID":31050,"label":"a","cat":-1,"qId":30050})");
    CAchievementMgrData& achievements = *Quests().GetAchievementMgr();
    achievements.ActivateAchievement(pTrophy);
    EXPECT_TRUE(achievements.IsTrophyCompleted(31050));
    EXPECT_TRUE(achievements.IsCompleted(pTrophy));
}

// Each entry begins with its key, here 4, followed by pairs of id and flag. Loading and saving
// must give back the same text, including false flags.
TEST_F(CQuestRecordsTest, AchievementStoredFormLoadsPendingFlags)
{
    CAchievementMgrData loaded;
    ASSERT_TRUE(LoadText(loaded, R"({"dataID":5100,"pending":[[4,[101,true],[102,false]]],"completed":[[4,[101]]],
        "questIds":[[9,102]]})"));
    EXPECT_EQ(loaded.GetPending().at(4), (std::map<int, bool>{{101, true}, {102, false}}));
    EXPECT_EQ(SaveText(loaded),
              R"({"dataID":5100,"pending":[[4,[101,true],[102,false]]],"completed":[[4,[101]]],"questIds":[[9,102]]})");
}

// ---- Daily sets ----

TEST_F(CQuestRecordsTest, DailyDayTurnsAtTheServersDayStart)
{
    m_server.nDayStartHours = 2;
    // 23:00 of the server's day: 21:00 UTC with days starting at 02:00.
    m_server.nTime = 20000 * 86400 + 21 * 3600;
    Quests().CreateDailyQuest(10500);
    const CDailyQuestData* pDaily = Quests().GetDailyQuest();
    ASSERT_NE(pDaily, nullptr);
    // The day start is added to the clock: 21 + 2 = 23 hours have passed, so 86400 - 82800 = 3600
    // seconds are left.
    EXPECT_EQ(pDaily->GetTimeToNextDay(), 3600);
    EXPECT_FALSE(pDaily->CanRenew());
    Advance(3600);
    // Exactly at the turn the set reports 0 and not a new full day, and it can be renewed from
    // that second on.
    EXPECT_EQ(pDaily->GetTimeToNextDay(), 0);
    EXPECT_TRUE(pDaily->CanRenew());
}

TEST_F(CQuestRecordsTest, RandomDailySetComesFromThePlayersTier)
{
    // An id of -1 asks for a random set, so the check below accepts either of the two sets of the
    // tier.
    Quests().CreateDailyQuest(-1);
    const CDailyQuestData* pDaily = Quests().GetDailyQuest();
    ASSERT_NE(pDaily, nullptr);
    EXPECT_TRUE(pDaily->GetDefID() == 10500 || pDaily->GetDefID() == 10504) << pDaily->GetDefID();
    // A step may complete as soon as it is activated, so the four steps are counted over both
    // lists.
    EXPECT_EQ(pDaily->GetActiveQuestDatas().size() + pDaily->GetCompletedQuestDatas().size(), 4u);
}

TEST_F(CQuestRecordsTest, DailyStepCompletedOnActivationFinishesTheSet)
{
    // The quest completes on activation, and as the only step of its set it takes the whole set to
    // finished while the set is still being created.
    AddQuest(30060, 8, R"({"quantity":1})", 2);
    DefTest::AddDef<CDailyQuestDef>(m_content, R"({"ID":30560,"label":"d","ids":[30060]})");
    // The new game may already have quests waiting, so the count is compared with this starting
    // value.
    const int nPendingBefore = Quests().GetPendingQuestCount();
    Quests().CreateDailyQuest(30560);
    CDailyQuestData* pDaily = Quests().GetDailyQuest();
    ASSERT_EQ(pDaily->GetCompletedQuestDatas().size(), 1u);
    EXPECT_EQ(pDaily->GetState(), CDailyQuestData::kFinished);
    // The finished step waits to be collected.
    EXPECT_EQ(Quests().GetPendingQuestCount(), nPendingBefore + 1);
    CQuestData* pStep = pDaily->GetCompletedQuestDatas()[0];
    EXPECT_NE(Quests().FindActiveQuest(30060), pStep);
    Quests().CollectQuest(pStep);
    // Collecting the last finished step closes the set as well, and the pending count falls back
    // to its start.
    EXPECT_EQ(pDaily->GetState(), CDailyQuestData::kCollected);
    EXPECT_EQ(Quests().GetPendingQuestCount(), nPendingBefore);
}

// A step without a definition is left out instead of stopping the creation. The set still exists,
// but with no steps it is expired from the start.
TEST_F(CQuestRecordsTest, DailySetWithoutRunnableStepsIsLoggedAndOver)
{
    DefTest::AddDef<CDailyQuestDef>(m_content, R"({"ID":30561,"label":"d","ids":[99999]})");
    CLogCapture log;
    Quests().CreateDailyQuest(30561);
    EXPECT_TRUE(log.Contains("ERROR: CQuestMgrData::CreateDailyQuest(): step 99999 of daily set 30561 cannot run, "
                             "left out"));
    EXPECT_EQ(Quests().GetDailyQuest()->GetState(), CDailyQuestData::kExpired);
}

TEST_F(CQuestRecordsTest, AStepLeftBehindByItsSetIsDeletedWhenItCompletes)
{
    AddQuest(30070, 10, R"({"screenId":4,"quantity":1})", 2);
    DefTest::AddDef<CDailyQuestDef>(m_content, R"({"ID":30570,"label":"d","ids":[30070]})");
    Quests().CreateDailyQuest(30570);
    // The second set takes the place of the first, while step 30070 stays active in the quest book
    // without a set that owns it.
    Quests().CreateDailyQuest(10500);
    ASSERT_NE(Quests().FindActiveQuest(30070), nullptr);
    CLogCapture log;
    const CVisitScreenQuestData::TVSQInitInfo visit(4);
    // The visit completes the step. With no daily set to take it, the book logs the case and
    // deletes it, so it does not land among the completed quests.
    Quests().UpdateQuests(10, &visit, false);
    EXPECT_EQ(Quests().FindActiveQuest(30070), nullptr);
    EXPECT_TRUE(log.Contains("ERROR: CQuestMgrData::OnQuestCompleted(): daily step 30070 has no daily set, deleted"));
}

// A set is of no more use after a load when it was already finished or when none of its step ids
// can be found. Both cases end as expired instead of failing the load.
TEST_F(CQuestRecordsTest, DailyStoredFormsExpireOnLoad)
{
    CDailyQuestData finished;
    ASSERT_TRUE(LoadText(finished, R"({"dataID":5200,"defID":10500,"state":1,"completedQuest":[]})"));
    EXPECT_EQ(finished.GetState(), CDailyQuestData::kExpired);
    CDailyQuestData orphan;
    ASSERT_TRUE(LoadText(orphan, R"({"dataID":5201,"defID":10500,"questIds":[987654]})"));
    EXPECT_EQ(orphan.GetState(), CDailyQuestData::kExpired);
    Quests().CreateDailyQuest(10500);
    const std::string strSaved = SaveText(*Quests().GetDailyQuest());
    // A running set writes no state of its own; its completed step is stored whole.
    EXPECT_NE(strSaved.find(",\"defID\":10500,\"ctime\":"), std::string::npos) << strSaved;
    // The type code is written with the step so that a load can create the right kind of quest for
    // it.
    EXPECT_NE(strSaved.find("\"completedQuest\":[{\"OBJTYPE\":113,"), std::string::npos) << strSaved;
}

// ---- Tutorial and hint records ----

TEST_F(CQuestRecordsTest, TutorialRecordCountsGivenActionsAsDoneAfterALoad)
{
    // An action that was given but not yet done when the record was saved is moved to the done set
    // by the load, and the given list is empty afterwards.
    CTutorialMgrData loaded;
    ASSERT_TRUE(LoadText(loaded, R"({"dataID":5300,"done":[56000],"given":[56003]})"));
    EXPECT_EQ(loaded.GetDone(), (std::set<int>{56000, 56003}));
    EXPECT_TRUE(loaded.IsActionDone(56003));
    // This id is in neither list and still counts as done.
    EXPECT_TRUE(loaded.IsActionDone(123456));
    EXPECT_EQ(SaveText(loaded), R"({"dataID":5300,"done":[56000,56003],"given":[]})");
}

TEST_F(CQuestRecordsTest, HintRecordsWriteOnlyWhatTheyHold)
{
    CHintsMgrData& hints = *City().GetHintsMgrData();
    hints.CreateHint(*m_content.GetDef<CHintDef>(1603));
    CHintData* pHint = hints.GetHintData(1603);
    // A new hint holds the server time of its creation, and the field is written only while a time
    // is set.
    EXPECT_EQ(SaveText(*pHint), "{\"dataID\":" + std::to_string(pHint->GetDataID()) +
                                    ",\"defID\":1603,\"time\":" + std::to_string(m_server.nTime) + "}");
    EXPECT_TRUE(hints.SetHintActive(1603, true));
    Advance(180);
    // The wait has to be exceeded: exactly 180 seconds are not enough, and 181 are.
    EXPECT_FALSE(pHint->CheckTime());
    Advance(1);
    EXPECT_TRUE(pHint->CheckTime());
    // Switching the hint off clears its time, which is why the field is gone from the text below.
    EXPECT_TRUE(hints.SetHintActive(1603, false));
    EXPECT_EQ(SaveText(*pHint), "{\"dataID\":" + std::to_string(pHint->GetDataID()) + ",\"defID\":1603}");
    SCounter<CHintData*> completed;
    TEventListener<CHintData*> listener;
    // The event is static and shared by the hints, so the counter sees a completion whichever hint
    // it comes from.
    listener.Connect(CHintData::ms_hintCompleted, {&completed, &SCounter<CHintData*>::On});
    // No record was created for 1604, so no event fires, but its id is still noted as completed
    // and appears in the final text.
    hints.CompleteHint(1604);
    EXPECT_EQ(completed.nCount, 0);
    hints.CompleteHint(1603);
    EXPECT_EQ(completed.nCount, 1);
    EXPECT_EQ(hints.GetHintData(1603), nullptr);
    EXPECT_EQ(SaveText(hints), "{\"dataID\":" + std::to_string(hints.GetDataID()) + ",\"completed\":[1603,1604]}");
}
} // namespace
