/*
 * Runs tasks inside a test city (constructions, research, searches, training and shop income)
 * against a fake server clock. Advance moves the clock and FinishDueTasks then completes what has
 * run out, so a test that wants a result calls them in that order. City text is loaded into fresh
 * main data to see what survives, what is dropped with a log line and what is filled in again. The
 * text tests register a fake localization that gives back the text IDs, so the expected strings
 * show which text was asked for and with which argument.
 */
#include "classes/common/data/CTaskData.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CTrainingTaskData.h"
#include "classes/common/data/GameUtils.h"

#include <tuple>

#include "tests/classes/common/data/CityTestSupport.h"

using namespace CityTest;
using RecordTest::SaveText;

namespace
{
// The shop's construction at level 0 lasts 2100 seconds before modifiers.
constexpr int32_t kShopBuild = 2100;

// One run of the shop's construction: the corrections applied, the seconds that pass, and what is
// left then. nTimeLeft goes negative once the run is overdue; bDue is true from 0 down.
struct TimingCase
{
    const char* name;
    int32_t nPermanentPercent;
    // A 50 % construction modifier ending this many seconds after the start (0: none).
    int32_t nTimedLength;
    bool bPremium;
    int32_t nAccelerate;
    int32_t nElapsed;
    int32_t nTimeLeft;
    bool bDue;
};

// A timed modifier shortens only the part of the run it covers: 50 % over the first 1000 seconds
// takes off 500, so 2100 becomes 1600; one that outlasts the run gives 1050. Acceleration is then
// subtracted in plain seconds, 1050 - 30 = 1020. A permanent 25 % leaves 2100 * 0.75 = 1575.
const TimingCase kTimingCases[] = {
    {"plain_one_second_early", 0, 0, false, 0, kShopBuild - 1, 1, false},
    {"plain_exactly_due", 0, 0, false, 0, kShopBuild, 0, true},
    {"past_due_is_negative", 0, 0, false, 0, kShopBuild + 100, -100, true},
    {"permanent_quarter_off", 25, 0, false, 0, 0, 1575, false},
    {"modifier_covers_the_whole_run", 0, 100000, false, 0, 0, 1050, false},
    {"modifier_then_acceleration", 0, 100000, false, 30, 0, 1020, false},
    {"modifier_ending_mid_run", 0, 1000, false, 0, 0, 1600, false},
    {"acceleration_to_the_end", 0, 0, false, kShopBuild, 0, 0, true},
    {"premium_start_lasts_two_seconds", 0, 0, true, 0, 2, 0, true},
};

class TaskTimingTest : public CCityTest, public testing::WithParamInterface<TimingCase>
{
};

TEST_P(TaskTimingTest, TimeLeftAndProgressFollowTheCorrections)
{
    const TimingCase& c = GetParam();
    MakeRich();
    // Declared before the modifiers that point to it, so it is destroyed after them.
    CModifierDef half;
    RecordTest::LoadDef(half, R"({"ID":1,"prop":1,"val":50,"type":1,"ambit":3})");
    CFakeModifiers modifiers;
    modifiers.nPermanentPercent = c.nPermanentPercent;
    modifiers.bTimed = c.nTimedLength > 0;
    modifiers.timed = {&half, m_server.nTime, c.nTimedLength};
    // AddBuilding also starts the construction, whose time is corrected by the modifiers in force,
    // so these must be filled in first.
    CBuildingData* pShop = City().AddBuilding(kPlot, kShops, c.bPremium);
    CTaskData* pTask = pShop->FindTaskOfType(0);
    if (c.nAccelerate > 0)
        pTask->Accelerate(c.nAccelerate);
    Advance(c.nElapsed);
    EXPECT_EQ(pTask->GetTimeLeft(), c.nTimeLeft);
    EXPECT_EQ(pTask->GetProgress() >= 1.0f, c.bDue) << pTask->GetProgress();
}

// gtest appends these names to the test's name, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TaskTimingTest, testing::ValuesIn(kTimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CCityTest, AModifierStartedMidRunShortensOnlyTheTasksStartedInThisRun)
{
    MakeRich();
    CModifierDef half;
    RecordTest::LoadDef(half, R"({"ID":1,"prop":1,"val":50,"type":1,"ambit":3})");
    CBuildingData* pShop = City().AddBuilding(kPlot, kShops, false);
    CTaskData* pRunning = pShop->FindTaskOfType(0);
    Advance(100);
    // The run began 100 seconds ago, so 2000 of the 2100 are left, and the modifier's 100000
    // seconds cover them all.
    Tasks().ApplyTimeModifier(half, m_server.nTime, 100000);
    // Half of what was left (2000 seconds) is taken off.
    EXPECT_EQ(pRunning->GetTimeLeft(), 1000);

    // The same task restored by a load is not in the running list.
    const std::string strSaved = SaveText(City());
    CLogCapture quiet;
    // The city is replaced here; pShop and pRunning belong to the old one and must not be used
    // below.
    m_data.DeleteMainData();
    m_data.CreateMainData(CGameDataMgr::kDefaultGameWorld);
    ASSERT_TRUE(RecordTest::LoadText(City(), strSaved));
    EXPECT_TRUE(Tasks().GetRunningTasks().empty());
    std::vector<CTaskData*> filed;
    // The loaded task is filed under area 0 although the running list is empty. A modifier applied
    // now reaches the tasks of the running list, so the time left below stays as it is.
    ASSERT_NE(Tasks().GetAreaTasks(0, &filed), nullptr);
    ASSERT_EQ(filed.size(), 1u);
    const int32_t nLeft = filed[0]->GetTimeLeft();
    Tasks().ApplyTimeModifier(half, m_server.nTime, 100000);
    EXPECT_EQ(filed[0]->GetTimeLeft(), nLeft);
}

TEST_F(CCityTest, StoredFormsKeepTheirOmissionsAndRoundTrip)
{
    MakeRich();
    CBuildingData* pShop = City().AddBuilding(kPlot, kShops, false);
    const std::string strSaved = SaveText(City());
    // An idle task writes only its identity; the stadium (state 1) writes no state.
    const CTaskData* pIdle = pShop->FindTaskOfType(1);
    EXPECT_NE(strSaved.find("{\"OBJTYPE\":102,\"dataID\":" + std::to_string(pIdle->GetDataID()) +
                            ",\"defID\":" + std::to_string(pIdle->GetDefID()) + "}"),
              std::string::npos)
        << strSaved;
    // The stadium leaves its state out, so this one belongs to the shop under construction.
    EXPECT_NE(strSaved.find("\"state\":0"), std::string::npos);
    // The area holds only the data ID of the running task; the record itself is written with its
    // building, so a load has to join the two again.
    EXPECT_NE(strSaved.find("\"taskAreas\":[{\"area\":0,\"active\":[" +
                            std::to_string(pShop->FindTaskOfType(0)->GetDataID()) + "]}]"),
              std::string::npos)
        << strSaved;

    CLogCapture quiet;
    m_data.DeleteMainData();
    m_data.CreateMainData(CGameDataMgr::kDefaultGameWorld);
    ASSERT_TRUE(RecordTest::LoadText(City(), strSaved));
    City().AfterLoad();
    EXPECT_EQ(SaveText(City()), strSaved);
    EXPECT_EQ(City().GetBuildings().size(), 2u);
}

struct BadCityCase
{
    const char* name;
    const char* szCity;
    const char* szLogLine;
    // Buildings left after AfterLoad: a building without a definition is set aside, while a bad
    // level, an unknown task or a lost card leaves its building in place.
    size_t nBuildings;
};

// A city record with the stadium (data ID 50) and its two tasks, made wrong in one place.
const BadCityCase kBadCityCases[] = {
    {"buildings_not_an_array", R"({"dataID":40,"buildings":{"a":1}})",
     "ERROR: CCityData::LoadFromSnapshot(): \"buildings\" is not an array", 0},
    {"manager_key_missing",
     R"({"dataID":40,"buildings":[],"champMgr":{"dataID":42},"questMgr":{"dataID":43},"tutoMgr":{"dataID":44},
        "hintsMgr":{"dataID":45},"eventMgr":{"dataID":46}})",
     "ERROR: CCityData::LoadFromSnapshot(): \"taskMgr\" missing or unreadable, a new record takes its place", 0},
    {"unknown_task_code",
     R"({"dataID":40,"buildings":[{"dataID":50,"defID":0,"slot":7011,"level":1,
        "tasks":[{"OBJTYPE":150,"dataID":51,"defID":4000}]}]})",
     "ERROR: CBuildingData::LoadFromSnapshot(): task 0 of building 50 dropped", 1},
    {"area_id_without_record",
     R"({"dataID":40,"buildings":[],"taskMgr":{"dataID":41,"taskAreas":[{"area":0,"active":[999]}]}})",
     "ERROR: CTaskMgrData::TTaskAreaData::LoadFromSnapshot(): no task record 999", 0},
    {"level_outside_the_definition",
     R"({"dataID":40,"buildings":[{"dataID":50,"defID":0,"slot":7011,"level":25,"tasks":[]}]})",
     "ERROR: CBuildingData::LoadFromSnapshot(): level 25 outside the definition's, clamped", 1},
    {"building_without_definition",
     R"({"dataID":40,"buildings":[{"dataID":50,"defID":77777,"slot":7011,"level":1,"tasks":[]}]})",
     "ERROR: CCityData::AfterLoad(): building 50 has no definition 77777, set aside", 0},
    {"training_whose_card_is_gone",
     R"({"dataID":40,"buildings":[{"dataID":50,"defID":403,"slot":600,"level":1,"tasks":[{"OBJTYPE":106,
        "dataID":51,"defID":4038,"startTS":100,"finishTS":900,"startInfo":{"OBJTYPE":108,"taskID":51,
        "cId":4242,"skillID":2,"inc":1}}]}]})",
     "ERROR: CTrainingTaskData::LoadFromSnapshot(): the trained card is gone: 4242", 1},
};

class BadCityTest : public CCityTest, public testing::WithParamInterface<BadCityCase>
{
};

TEST_P(BadCityTest, IsLoggedAndTheRestKept)
{
    const BadCityCase& c = GetParam();
    CLogCapture log;
    m_data.DeleteMainData();
    m_data.CreateMainData(CGameDataMgr::kDefaultGameWorld);
    // Discards what recreating the main data logged, so that the line found below comes from the
    // load or from AfterLoad.
    log.Clear();
    ASSERT_TRUE(RecordTest::LoadText(City(), c.szCity));
    // Part of what is tested: a missing building definition is noticed here, not in the load.
    City().AfterLoad();
    EXPECT_TRUE(log.Contains(c.szLogLine)) << testing::PrintToString(log.Lines());
    EXPECT_EQ(City().GetBuildings().size(), c.nBuildings);
    // Only one record names an event manager and only one a task manager; in the others new ones
    // must take their place.
    EXPECT_NE(City().GetTaskMgrData(), nullptr);
    EXPECT_NE(City().GetEventMgrData(), nullptr);
    for (const auto& [nDataID, pBuilding] : City().GetBuildings())
    {
        EXPECT_LE(pBuilding->GetLevel(), 10);
        // The records list one task or none, so a full count shows that the missing ones were
        // created; where no building is left the loop checks nothing.
        EXPECT_EQ(pBuilding->GetTasks().size(), m_content.GetTaskDefsByBuilding(pBuilding->GetDefID()).size())
            << "missing tasks are added after a load";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCityTest, testing::ValuesIn(kBadCityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CCityTest, CostRulesOfTasks)
{
    const CTaskDef* pShopBuild = m_content.GetDef<CTaskDef>(4012);
    // A new city has one building, the stadium, so the first entry is it.
    CBuildingData* pStadium = City().GetBuildings().begin()->second;
    const CTaskDef* pStadiumBuild = pStadium->FindTaskOfType(0)->GetTaskDef();
    ASSERT_NE(pShopBuild, nullptr);
    // A new player (level 1, 5000 coins) cannot build a shop (level 7 asked) but can pay its premium price.
    EXPECT_FALSE(Player().CanPayTaskCosts(pShopBuild, 0, false, nullptr));
    EXPECT_TRUE(Player().CanPayTaskCosts(pShopBuild, 0, true, nullptr));
    EXPECT_FALSE(Player().CanPayTaskCostsIfAny(nullptr, 0, true, nullptr));
    // Beyond the last level nothing is payable.
    EXPECT_FALSE(Player().CanPayTaskCosts(pStadiumBuild, pStadiumBuild->GetLevelCount(), true, nullptr));
    CTaskDef::SCosts cheap;
    cheap.nPremium = 100000;
    // Costs passed in replace the definition's own: the same premium purchase was payable above
    // and is refused at 100000.
    EXPECT_FALSE(Player().CanPayTaskCosts(pShopBuild, 0, true, &cheap));
    // The level requirement: without the building's task there is no answer but no.
    EXPECT_FALSE(Player().MeetsTaskLevelRequirement(pShopBuild, pStadium));
    EXPECT_FALSE(Player().MeetsTaskLevelRequirement(pShopBuild, nullptr));
    MakeRich();
    // The same question was answered with no before MakeRich: with no building given, the player's
    // own level decides.
    EXPECT_TRUE(Player().MeetsTaskLevelRequirement(pShopBuild, nullptr));
    EXPECT_TRUE(Player().MeetsTaskLevelRequirement(pStadiumBuild, pStadium));
    // A research needs its building's level: the lab at level 1 cannot start level 1 (building level 2 asked).
    CBuildingData* pLab = Build(kResearch);
    CTaskData* pResearch = pLab->GetTaskForDef(4026);
    pResearch->SetLevel(1);
    EXPECT_FALSE(pResearch->CanStart(CTaskData::TStartInfo(pResearch->GetDataID(), false)));
    // A premium start gets past the building level that stops the normal one.
    EXPECT_TRUE(pResearch->CanStart(CTaskData::TStartInfo(pResearch->GetDataID(), true)));

    // Payment: coins, prestige and items, or only the premium price, with their metric events.
    const int32_t nCoins = Player().GetCoins();
    const int32_t nPrestige = Player().GetPrestige();
    CTaskData* pUpgrade = pStadium->FindTaskOfType(0);
    Player().PayTaskCosts(*pUpgrade, false);
    EXPECT_EQ(Player().GetCoins(), nCoins - 1000);
    EXPECT_EQ(Player().GetPrestige(), nPrestige - 10);
    ASSERT_FALSE(m_metrics.events.empty());
    EXPECT_EQ(m_metrics.events.back().strName, "Do Task");
    EXPECT_EQ(m_metrics.events.back().strParamValue, "4000");
}

TEST_F(CCityTest, ShopIncomeIsCappedAndCarriesItsFraction)
{
    MakeRich();
    CBuildingData* pShop = Build(kShops);
    const int32_t nCoins = Player().GetCoins();
    // Level 1 earns 15 coins a minute with no members: half a minute gives 7 and carries a half.
    Advance(30);
    EXPECT_EQ(pShop->CollectShopIncome(), 7);
    EXPECT_FLOAT_EQ(pShop->GetRewardRemainder(), 0.5f);
    Advance(30);
    // 7.5 plus the carried 0.5 makes 8, so two collections lose nothing against one of a full
    // minute: 7 + 8 = 15.
    EXPECT_EQ(pShop->CollectShopIncome(), 8);
    EXPECT_EQ(Player().GetCoins(), nCoins + 15);
    // Ten days away pay the three days of the cap.
    Advance(10 * 86400);
    // 3 * 1440 minutes * 15 = 64800, where ten uncapped days would give 216000.
    EXPECT_EQ(pShop->CollectShopIncome(), 3 * 1440 * 15);
    // Only shops earn.
    Advance(600);
    EXPECT_EQ(City().GetBuildings().begin()->second->CollectShopIncome(), 0);
}
} // namespace

namespace
{
TEST_F(CCityTest, APremiumSearchFindsThreeCardsAndAnOfferExceptInTheTopCategory)
{
    MakeRich();
    auto* pTopSearch = new CTaskDef();
    RecordTest::LoadDef(*pTopSearch, R"({"ID":4998,"type":6,"buildingID":404,"CardCat":4,"duration":600,
        "requisites":{"taskExtBuildReqs":[],"taskTechReqs":[],"itemsReqs":[]},"costs":{"items":[]},
        "rewards":{"items":[]}})");
    // Has to come before Create, which is given only the ID 4998.
    ASSERT_TRUE(m_content.RegisterDef(pTopSearch));
    CBuildingData* pBase = Build(kPlayerBase);
    // The top-category search is a record of its own over the player base.
    std::unique_ptr<CTaskData> pTopRecord(CTaskData::Create(CTaskData::TTaskInitInfo(4998, false, pBase->GetDataID())));
    ASSERT_NE(pTopRecord, nullptr);
    // Both tuples must have the same type, CTaskData*, int and bool, or the braced list has no
    // type to loop over; hence get() on the unique pointer.
    for (const auto& [pSearch, nCategory, bOffer] :
         {std::tuple{pBase->GetTaskForDef(4032), 0, true}, std::tuple{pTopRecord.get(), 4, false}})
    {
        // The true asks for a premium start, which is over after two seconds; hence Advance(2).
        ASSERT_TRUE(Tasks().StartTask(pSearch, new CTaskData::TStartInfo(pSearch->GetDataID(), true)));
        Advance(2);
        FinishDueTasks();
        // The second search also ends with three cards, not six: its finds take the place of the
        // first ones.
        ASSERT_EQ(Player().GetMarketCards().size(), 3u);
        for (const CCardData* pCard : Player().GetMarketCards())
        {
            EXPECT_EQ(pCard->GetCardDef()->GetCategory(), nCategory);
            EXPECT_NE(pCard->GetPromoteTaskID(), -1);
        }
        // Also shows that the offer of the first search is gone after the second, which makes
        // none.
        EXPECT_EQ(Player().GetOfferCard() != nullptr, bOffer);
        if (bOffer)
        {
            // The offer comes from one category higher, here 1 for a search in 0; the top
            // category, 4, has none above it to offer from.
            EXPECT_EQ(Player().GetOfferCard()->GetCardDef()->GetCategory(), nCategory + 1);
        }
    }
}

TEST_F(CCityTest, TrainingEndsAtTheLastLadderStepAndItsCostsComeBackAfterALoad)
{
    MakeRich();
    CBuildingData* pField = Build(kTraining);
    // The static_cast relies on tasks of type 8 being created as CTrainingTaskData; it would not
    // check another type.
    auto* pTraining = static_cast<CTrainingTaskData*>(pField->FindTaskOfType(8));
    CCardData* pCard = Player().GetCards().begin()->second;
    const CTrainingTaskData::TTTDStartInfo info(pTraining->GetDataID(), false, pCard->GetDataID(), 1, 1);
    // Points equal to the step count are one past the last step, counted from 0.
    pCard->SetTrainingPoints(1, static_cast<int32_t>(m_content.GetTrainingStepCount()));
    EXPECT_FALSE(pTraining->CanStart(info)) << "no step beyond the ladder";
    pCard->SetTrainingPoints(1, 1);
    EXPECT_EQ(pTraining->GetBarText(), "") << "no skill trained yet";
    ASSERT_TRUE(Tasks().StartTask(pTraining, new CTrainingTaskData::TTTDStartInfo(info)));
    const CTaskDef::SCosts paid = pTraining->GetCosts();
    const int32_t nStep = pTraining->GetDuration();
    EXPECT_GT(paid.nCoins, 0);
    EXPECT_EQ(pTraining->GetBarText(), "##IDS_REQ_BAR_TRAIN_CONTROL##");

    const std::string strSaved = SaveText(*pTraining);
    // A record with no building or run of its own, so costs and duration must come from the load.
    CTrainingTaskData loaded;
    ASSERT_TRUE(RecordTest::LoadText(loaded, strSaved));
    EXPECT_EQ(loaded.GetCosts().nCoins, paid.nCoins);
    EXPECT_EQ(loaded.GetCosts().nPremium, paid.nPremium);
    EXPECT_EQ(loaded.GetDuration(), nStep);
    EXPECT_EQ(loaded.GetStartInfo().skillID, 1);
}
} // namespace

namespace
{
// Texts as "id" and "id(argument)", numbers with "," every three digits, so that a test reads what was asked.
class CMarkedTexts final : public IGameLocalization
{
public:
    // Registered for the object's lifetime; the destructor takes it out again so that no dangling
    // pointer stays registered.
    CMarkedTexts() { Register(this); }
    ~CMarkedTexts() override { Register(nullptr); }
    // The number separator is the one text with real content; other IDs come back as they are.
    std::string Localize(const std::string& strId) override { return strId == "##IDS_NUMBER_MIL##" ? "," : strId; }
    std::string LocalizeParam(const std::string& strId, const std::string& strArg) override
    {
        return strId + "(" + strArg + ")";
    }
    std::string LocalizeEnglish(const std::string& strId) override { return "en" + strId; }
    std::string LocalizeEnglishParam(const std::string& strId, const std::string& strArg) override
    {
        return "en" + strId + "(" + strArg + ")";
    }
    int GetLanguageType() override { return 0; }
};

struct STextCase
{
    const char* name;
    int32_t nBuilding;
    int32_t nTask;
    // Level set on the task before the texts are read. Research and construction name the next
    // one: 0 shows level 1, 2 shows level 3.
    int32_t nLevel;
    const char* szDescription;
    const char* szSummary;
    const char* szBar;
    const char* szBarEnglish;
    const char* szWait;
};

const STextCase kTextCases[] = {
    {"research_at_level_0", kResearch, 4026, 0, "##IDS_TASK_RESEARCH1_DESC##(0)", "##IDS_TASK_RESEARCH1_SUM##(-1)",
     "##IDS_REQ_BAR_TEC## ##IDS_BUILD_LVL##(1)", "en##IDS_REQ_BAR_TEC## en##IDS_BUILD_LVL##(1)",
     "##IDS_TASK_RESEARCH1## ##IDS_BUILD_LVL##(1)"},
    {"research_at_level_2", kResearch, 4027, 2, "##IDS_TASK_RESEARCH2_DESC##(0)", "##IDS_TASK_RESEARCH2_SUM##(-1)",
     "##IDS_REQ_BAR_TEC## ##IDS_BUILD_LVL##(3)", "en##IDS_REQ_BAR_TEC## en##IDS_BUILD_LVL##(3)",
     "##IDS_TASK_RESEARCH2## ##IDS_BUILD_LVL##(3)"},
    {"fan_party_members", kFanClub, 4039, 0, "##IDS_TASK_FANPARTY_DESC##(20)", "##IDS_TASK_FANPARTY_SUM##(20)",
     "##IDS_REQ_BAR_PARTNER_TASK##", "en##IDS_REQ_BAR_PARTNER_TASK##", "##IDS_TASK_FANPARTY##"},
    {"fan_campaign_members", kFanClub, 4040, 0, "##IDS_TASK_FANCAMPAIGN_DESC##(60)", "##IDS_TASK_FANCAMPAIGN_SUM##(60)",
     "##IDS_REQ_BAR_PARTNER_TASK##", "en##IDS_REQ_BAR_PARTNER_TASK##", "##IDS_TASK_FANCAMPAIGN##"},
    {"construction_first_upgrade", kStadium, 4000, 1, "##IDS_TASK_BUILD_STADIUM_DESC##(-1)",
     "##IDS_TASK_BUILD_STADIUM_SUM##(-1)", "##IDS_REQ_BAR_UPGRADE_BUILDING## ##IDS_BUILD_LVL##(2)",
     "en##IDS_REQ_BAR_UPGRADE_BUILDING## en##IDS_BUILD_LVL##(2)",
     "##IDS_PROCANDNOT_TEXT_UPGRADING_B##(##IDS_BLD_STADIUM##) ##IDS_BUILD_LVL##(2)"},
    {"demolition", kStadium, 4001, 0, "##IDS_TASK_DEMOLISH_DESC##(-1)", "##IDS_TASK_DEMOLISH_SUM##(-1)",
     "##IDS_BUILD_SMASH##", "en##IDS_BUILD_SMASH##", ""},
    {"search_has_no_wait_text", kPlayerBase, 4032, 0, "##IDS_TASK_SEARCH_DESC##(-1)", "##IDS_TASK_SEARCH_SUM##(-1)",
     "##IDS_REQ_BAR_SEARCH##", "en##IDS_REQ_BAR_SEARCH##", ""},
};

class TaskTextTest : public CCityTest, public testing::WithParamInterface<STextCase>
{
protected:
    // As a member it is registered before SetUp and removed after TearDown.
    CMarkedTexts m_texts;
};
} // namespace

TEST_P(TaskTextTest, DescriptionSummaryBarAndWaitTextsByKind)
{
    const STextCase& c = GetParam();
    MakeRich();
    // The stadium comes with the city, the other buildings are built for the case.
    CBuildingData* pBuilding = c.nBuilding == kStadium ? City().GetBuildings().begin()->second : Build(c.nBuilding);
    CTaskData* pTask = pBuilding->GetTaskForDef(c.nTask);
    ASSERT_NE(pTask, nullptr);
    pTask->SetLevel(c.nLevel);
    // Research 4026 logs a warning while its description is made; it lands here.
    CLogCapture log;
    EXPECT_EQ(pTask->GetDescriptionText(), c.szDescription);
    EXPECT_EQ(pTask->GetSummaryText(), c.szSummary);
    EXPECT_EQ(pTask->GetBarText(), c.szBar);
    EXPECT_EQ(pTask->GetBarTextEnglish(), c.szBarEnglish);
    EXPECT_EQ(pTask->GetWaitText(), c.szWait);
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskTextTest, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<STextCase>& info) { return std::string(info.param.name); });

// The note of a finished construction names the level the building reached, read after the run is over as the
// bulletin reads it; a first construction says the building is built.
TEST_F(CCityTest, AFinishedConstructionNamesTheLevelReached)
{
    CMarkedTexts texts;
    MakeRich();
    CBuildingData* pShops = City().AddBuilding(kPlot, kShops, false);
    CTaskData* pBuild = pShops->FindTaskOfType(0);
    EXPECT_EQ(pBuild->GetCompletionText(), "##IDS_PROCANDNOT_TEXT_BUILDING_COMPLETE##(##IDS_BLD_SHOPS##)");
    // Exactly the time left is enough, since a run is due at 0.
    Advance(pBuild->GetTimeLeft());
    FinishDueTasks();
    ASSERT_EQ(pShops->GetLevel(), 1);
    EXPECT_EQ(pBuild->GetCompletionText(), "##IDS_PROCANDNOT_TEXT_BUILDING_COMPLETE##(##IDS_BLD_SHOPS##)");
    for (int32_t nReached : {2, 3})
    {
        ASSERT_TRUE(Tasks().StartTask(pBuild, new CTaskData::TStartInfo(pBuild->GetDataID(), false)));
        const std::string strReached = "##IDS_PROCANDNOT_TEXT_UPGRADING_B_COMPLETE##(##IDS_BLD_SHOPS##) "
                                       "##IDS_BUILD_LVL##(" +
                                       std::to_string(nReached) + ")";
        EXPECT_EQ(pBuild->GetCompletionText(), strReached) << "running";
        Advance(pBuild->GetTimeLeft());
        FinishDueTasks();
        ASSERT_EQ(pShops->GetLevel(), nReached);
        // While the task ran, the building still had the old level and the text named the next
        // one. Now the level has already gone up, so adding one again would turn 2 into 3.
        EXPECT_EQ(pBuild->GetCompletionText(), strReached) << "finished";
    }
}

TEST_F(CCityTest, AResearchRewardingNoKnownModifierShowsZeroAndIsLogged)
{
    CMarkedTexts texts;
    MakeRich();
    CTaskData* pResearch = Build(kResearch)->GetTaskForDef(4026);
    CLogCapture log;
    EXPECT_EQ(pResearch->GetRewardModifier(), nullptr);
    EXPECT_EQ(pResearch->GetDescriptionText(), "##IDS_TASK_RESEARCH1_DESC##(0)");
    // The capture starts after Build, so the first line is the warning of the direct
    // GetRewardModifier call.
    EXPECT_EQ(log.Lines().front(), "WARN: CTaskData::GetRewardModifier(): task 4026 rewards no known modifier (0)");
}

TEST_F(CCityTest, AShopTaskDescribesItsWholeCoinRewardWithSeparators)
{
    CMarkedTexts texts;
    MakeRich();
    CTaskData* pShop = Build(kShops)->GetTaskForDef(4031);
    ASSERT_NE(pShop, nullptr);
    const int32_t nCoins = pShop->GetTotalRewardCoins();
    ASSERT_GE(nCoins, 800);
    // The expected number goes through FormatNumber too, with CMarkedTexts registered, so both
    // sides use the same separator.
    EXPECT_EQ(pShop->GetDescriptionText(), "##IDS_TASK_SHOPSALES_DESC##(" + GameUtils::FormatNumber(nCoins, 0) + ")");
    EXPECT_EQ(pShop->GetWaitText(), "##IDS_TASK_SHOPSALES##");
}
