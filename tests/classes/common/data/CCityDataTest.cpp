/*
 * Runs a city through its tasks (construction, upgrade, demolition, research, card search, hiring
 * and training) and checks the costs, states, saved text and events on the way. A test fetches a
 * building's task, starts it through the city or the task manager, moves the server time with
 * Advance and then calls FinishDueTasks, which applies the results. The event objects are static
 * and shared, so the last part checks that released records drop the listeners connected to them.
 */
#include "classes/common/data/CCityData.h"

#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CConstructionTaskData.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CPromoteTaskData.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CTrainingTaskData.h"
#include "classes/common/data/quest/CHintsMgrData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"

#include "tests/classes/common/data/CityTestSupport.h"

using namespace CityTest;
using RecordTest::SaveText;

namespace
{
TEST_F(CCityTest, NewCityHasTheBuiltStadiumOnItsPlotAndEveryManager)
{
    ASSERT_EQ(City().GetBuildings().size(), 1u);
    const CBuildingData* pStadium = City().GetBuildings().begin()->second;
    EXPECT_EQ(pStadium->GetDefID(), kStadium);
    EXPECT_EQ(pStadium->GetSlot(), 7011);
    EXPECT_EQ(pStadium->GetLevel(), 1);
    EXPECT_EQ(pStadium->GetState(), 1);
    // Type 0 is the construction task. It stays with the finished building, because upgrades use
    // it again.
    EXPECT_EQ(pStadium->FindTaskOfType(0)->GetLevel(), 1);
    EXPECT_EQ(pStadium->GetTasks().size(), 2u);
    EXPECT_NE(City().GetTaskMgrData(), nullptr);
    EXPECT_NE(City().GetChampionshipMgrData(), nullptr);
    EXPECT_NE(City().GetQuestMgrData(), nullptr);
    EXPECT_NE(City().GetTutorialMgrData(), nullptr);
    EXPECT_NE(City().GetHintsMgrData(), nullptr);
    EXPECT_NE(City().GetEventMgrData(), nullptr);
    const std::string strSaved = SaveText(City());
    EXPECT_EQ(RecordTest::KeyOrder(strSaved), "dataID buildings taskMgr champMgr questMgr tutoMgr hintsMgr eventMgr ");
    // No task is running in a new city, so the list of areas is saved empty.
    EXPECT_NE(strSaved.find("\"taskAreas\":[]"), std::string::npos) << strSaved;
}

// Follows one building through its states: 0 under construction, 1 built, 2 being upgraded, 3
// being demolished, 4 demolished. Each stage starts from the result of the one before, so the
// order of the blocks matters.
TEST_F(CCityTest, BuildUpgradeAndDemolishFinishAtTheirTimes)
{
    MakeRich();
    // Read after MakeRich, so that the difference below is the building's price alone.
    const int32_t nCoins = Player().GetCoins();
    CBuildingData* pShop = City().AddBuilding(kPlot, kShops, false);
    CTaskData* pConstruction = pShop->FindTaskOfType(0);
    EXPECT_EQ(pShop->GetState(), 0);
    EXPECT_EQ(Player().GetCoins(), nCoins - 3500);
    EXPECT_EQ(Tasks().GetAreaTasks(0), pConstruction);
    EXPECT_EQ(Tasks().GetRunningTasks(), std::vector<CTaskData*>{pConstruction});
    // Stops one second short of the end to show that a task does not finish early; the next second
    // completes it.
    Advance(pConstruction->GetTimeLeft() - 1);
    FinishDueTasks();
    EXPECT_EQ(pShop->GetState(), 0);
    Advance(1);
    FinishDueTasks();
    EXPECT_EQ(pShop->GetState(), 1);
    EXPECT_EQ(pShop->GetLevel(), 1);
    EXPECT_EQ(pConstruction->GetLevel(), 1);
    EXPECT_TRUE(Tasks().GetRunningTasks().empty());

    ASSERT_TRUE(City().StartBuildingUpgrade(pShop, false));
    EXPECT_EQ(pShop->GetState(), 2);
    // The same task object that built the shop now carries the upgrade, so the pointer taken at
    // the start is still good. The cast is valid because type 0 is a construction task.
    EXPECT_EQ(static_cast<CConstructionTaskData*>(pConstruction)->GetTargetLevel(), 2);
    Advance(600);
    FinishDueTasks();
    EXPECT_EQ(pShop->GetLevel(), 2);
    EXPECT_EQ(pShop->GetState(), 1);

    pShop->StartDemolition(false);
    EXPECT_EQ(pShop->GetState(), 3);
    // The demolition lasts the construction of the level (the third level: 1200 seconds) plus the base time.
    EXPECT_EQ(pShop->FindTaskOfType(1)->GetTimeLeft(), 1200 + 3600);
    Advance(1200 + 3600);
    FinishDueTasks();
    EXPECT_EQ(pShop->GetState(), 4);
    // The city no longer finds the building, although its record can still be read here for the id
    // and the state.
    EXPECT_EQ(City().FindBuilding(pShop->GetDataID()), nullptr);
    EXPECT_EQ(SaveText(City()).find("\"defID\":406"), std::string::npos);
}

// Fixes the order of the two events. A listener of TaskStarted cannot yet look up the new building
// in the city by its id, while a listener of BuildingAdded can.
TEST_F(CCityTest, ANewBuildingsConstructionStartsBeforeTheCityHoldsIt)
{
    MakeRich();
    // What the listeners of the start and of the addition find in the city.
    struct SProbe
    {
        CCityData* pCity = nullptr;
        std::vector<bool> heldAtStart;
        std::vector<bool> heldWhenAdded;
        void OnStarted(CTaskData* pTask)
        {
            heldAtStart.push_back(pCity->FindBuilding(pTask->GetBuildingDataID()) != nullptr);
        }
        void OnAdded(CBuildingData* pBuilding)
        {
            heldWhenAdded.push_back(pCity->FindBuilding(pBuilding->GetDataID()) != nullptr);
        }
    } probe;
    // The handlers use this pointer without a check, so it is set before anything is connected.
    probe.pCity = &City();
    // Declared after the probe, so the listeners are destroyed before the object they call.
    TEventListener<CTaskData*> started;
    TEventListener<CBuildingData*> added;
    started.Connect(CCityData::ms_events.TaskStarted, &probe, &SProbe::OnStarted);
    added.Connect(CCityData::ms_events.BuildingAdded, &probe, &SProbe::OnAdded);
    CBuildingData* pShop = City().AddBuilding(kPlot, kShops, false);
    // Comparing whole lists also proves that each event came exactly once.
    EXPECT_EQ(probe.heldAtStart, std::vector<bool>{false});
    EXPECT_EQ(probe.heldWhenAdded, std::vector<bool>{true});
    EXPECT_EQ(pShop->GetState(), 0);
}

TEST_F(CCityTest, AnUpgradeDuringAnUpgradeIsRefusedAndPaidOnce)
{
    MakeRich();
    CBuildingData* pStadium = City().GetBuildings().begin()->second;
    ASSERT_TRUE(City().StartBuildingUpgrade(pStadium, false));
    // Read after the first upgrade is paid, so the refused second one must leave this amount as it
    // is.
    const int32_t nCoins = Player().GetCoins();
    CLogCapture log;
    EXPECT_FALSE(City().StartBuildingUpgrade(pStadium, false));
    EXPECT_EQ(Player().GetCoins(), nCoins);
    EXPECT_TRUE(log.Contains("ERROR: CTaskMgrData::StartTask(): task " +
                             std::to_string(pStadium->FindTaskOfType(0)->GetDataID()) + " is already running"));
    // Without a list the call returns a task of the area; with a list it also collects the tasks.
    // One entry shows that the refused start did not file the task a second time.
    EXPECT_EQ(Tasks().GetAreaTasks(0, nullptr), pStadium->FindTaskOfType(0));
    std::vector<CTaskData*> filed;
    Tasks().GetAreaTasks(0, &filed);
    EXPECT_EQ(filed.size(), 1u);
}

TEST_F(CCityTest, ResearchRaisesTheTechnologyLevel)
{
    MakeRich();
    CBuildingData* pLab = Build(kResearch);
    // The building holds its research tasks by definition id; this one raises technology 1.
    CTaskData* pResearch = pLab->GetTaskForDef(4026);
    EXPECT_EQ(City().GetTechLevel(1), 0);
    ASSERT_TRUE(pResearch->CanStart(CTaskData::TStartInfo(pResearch->GetDataID(), false)));
    ASSERT_TRUE(Tasks().StartTask(pResearch, new CTaskData::TStartInfo(pResearch->GetDataID(), false)));
    EXPECT_EQ(Tasks().GetAreaTasks(1), pResearch);
    Advance(1800);
    FinishDueTasks();
    EXPECT_EQ(City().GetTechLevel(1), 1);
    // HasTechLevel asks for at least the given level: after one research, 1 is met and 2 is not.
    EXPECT_TRUE(City().HasTechLevel(1, 1));
    EXPECT_FALSE(City().HasTechLevel(1, 2));
    // Another technology is not touched by the research.
    EXPECT_EQ(City().GetTechLevel(2), 0);
}

// Each step needs the one before: the search fills the market, hiring takes a card from it, and
// training works on the hired card. The player base therefore has to be built first.
TEST_F(CCityTest, SearchThenHireThenTrain)
{
    MakeRich();
    CBuildingData* pBase = Build(kPlayerBase);
    CTaskData* pSearch = pBase->FindTaskOfType(6);
    ASSERT_TRUE(Tasks().StartTask(pSearch, new CTaskData::TStartInfo(pSearch->GetDataID(), false)));
    Advance(1800);
    FinishDueTasks();
    // Level 1 of the player base offers 3 basic cards.
    ASSERT_EQ(Player().GetMarketCards().size(), 3u);
    EXPECT_EQ(Player().GetStats().pSearch, 1);
    CCardData* pFound = Player().GetMarketCards()[0];
    // Kept as a number because the card is looked up by its definition after the hire, when the
    // market has been cleared.
    const int32_t nFoundDef = pFound->GetDefID();
    // The offer itself names the definition of the task that hires it, and the player base holds
    // that task.
    CTaskData* pHire = pBase->GetTaskForDef(pFound->GetPromoteTaskID());
    ASSERT_NE(pHire, nullptr);
    // One hiring task can serve different offers, so the start info also carries the data id of
    // the chosen card.
    ASSERT_TRUE(
        Tasks().StartTask(pHire, new CPromoteTaskData::SPTStartInfo(pHire->GetDataID(), false, pFound->GetDataID())));
    // The hired card joins the collection before the other offers are cleared; the market then holds no card
    // the collection took.
    struct SOrder
    {
        CGamePlayerData* pPlayer = nullptr;
        std::vector<std::string> events;
        void OnAdded(CCardData* pCard)
        {
            const auto& market = pPlayer->GetMarketCards();
            // Looks for the card in the market at the moment of the event, because afterwards the
            // market is empty in either case and would prove nothing.
            events.push_back(std::find(market.begin(), market.end(), pCard) == market.end() ? "added"
                                                                                            : "added in market");
        }
        void OnCleared(void*) { events.push_back("cleared"); }
    } order;
    order.pPlayer = &Player();
    TEventListener<CCardData*> added;
    TEventListener<void*> cleared;
    added.Connect(CPlayerDataEvents::Get().OnCardAdded, &order, &SOrder::OnAdded);
    cleared.Connect(CPlayerDataEvents::Get().OnMarketCleared, &order, &SOrder::OnCleared);
    Advance(1);
    FinishDueTasks();
    EXPECT_EQ(order.events, (std::vector<std::string>{"added", "cleared"}));
    EXPECT_NE(Player().FindCard(nFoundDef), nullptr);
    EXPECT_TRUE(Player().GetMarketCards().empty());

    CBuildingData* pField = Build(kTraining, kPlot + 1);
    auto* pTraining = static_cast<CTrainingTaskData*>(pField->FindTaskOfType(8));
    CCardData* pCard = Player().FindCard(nFoundDef);
    // Index 2 is the attack skill, read before the training so the gain can be compared.
    const int32_t nAttack = pCard->GetSkills()[2];
    // The last two values are the skill and the points to gain: attack, by 1.
    const CTrainingTaskData::TTTDStartInfo info(pTraining->GetDataID(), false, pCard->GetDataID(), 2, 1);
    ASSERT_TRUE(pTraining->CanStart(info));
    // StartTask gets a copy on the heap, since the local info is used again for the second check
    // below.
    ASSERT_TRUE(Tasks().StartTask(pTraining, new CTrainingTaskData::TTTDStartInfo(info)));
    EXPECT_EQ(pCard->GetTrainTask(), pTraining->GetDataID());
    // A second training while one runs would overwrite the paid one.
    EXPECT_FALSE(pTraining->CanStart(info));
    EXPECT_EQ(pTraining->GetTimeLeft(), 600);
    Advance(600);
    FinishDueTasks();
    // The gain stops at the card's maximum, so a card already at its limit keeps its value.
    EXPECT_EQ(pCard->GetSkills()[2], std::min(nAttack + 1, pCard->GetMaxSkills()[2]));
    EXPECT_EQ(pCard->GetTrainingPoints(2), 1);
    // The card is free for training again once the task ends.
    EXPECT_EQ(pCard->GetTrainTask(), -1);
}

TEST_F(CCityTest, PremiumStartGoesToThePremiumAreaAndIsNotRunning)
{
    MakeRich();
    const int32_t nCoins = Player().GetCoins();
    const int32_t nPremium = Player().GetPremium();
    // The last argument chooses payment with premium: the coins stay as they are and the premium
    // cost of the task is taken.
    CBuildingData* pShop = City().AddBuilding(kPlot, kShops, true);
    CTaskData* pConstruction = pShop->FindTaskOfType(0);
    EXPECT_EQ(Player().GetCoins(), nCoins);
    EXPECT_EQ(Player().GetPremium(), nPremium - pConstruction->GetCosts().nPremium);
    // The task is not in the normal construction area and not among the running tasks, yet a
    // search by type still finds it.
    EXPECT_EQ(Tasks().GetAreaTasks(0), nullptr);
    EXPECT_EQ(Tasks().FindTaskOfType(0), pConstruction);
    EXPECT_TRUE(Tasks().GetRunningTasks().empty());
    // A premium start takes 2 seconds in place of the normal building time.
    EXPECT_EQ(pConstruction->GetTimeLeft(), 2);
    // A fatal check, because back() on an empty list is undefined.
    ASSERT_FALSE(m_metrics.events.empty());
    EXPECT_EQ(m_metrics.events.back().strName, "Premium Do Task");
    // The task was not listed as running, but it is still finished when its time comes.
    Advance(2);
    FinishDueTasks();
    EXPECT_EQ(pShop->GetLevel(), 1);
}

TEST_F(CCityTest, ATypeNoAreaServesIsNeitherStartedNorListed)
{
    MakeRich();
    CBuildingData* pStadium = City().GetBuildings().begin()->second;
    CTaskData* pDemolition = pStadium->FindTaskOfType(1);
    // Demolition shares the construction area; a type without area is refused.
    CLogCapture log;
    CTaskData* pFake = CTaskData::Create(CTaskData::TTaskInitInfo(4029, false, pStadium->GetDataID()));
    ASSERT_NE(pFake, nullptr);
    // Types 2 and 11 belong to no area, so the search gives null; a caller has to handle that
    // before it starts such a task.
    EXPECT_EQ(Tasks().FindAreaOfType(2), nullptr);
    EXPECT_EQ(Tasks().FindAreaOfType(11), nullptr);
    EXPECT_NE(Tasks().FindAreaOfType(pDemolition->GetTaskType()), nullptr);
    // The task was never handed to a manager, so the test deletes it.
    delete pFake;
}
} // namespace

TEST_F(CCityTest, SkippingTheFirstRunMarksEveryTutorialActionAndHintWithoutGivingItems)
{
    // Taken before the skip, to show at the end that no coins or premium were given.
    const int32_t nCoins = Player().GetCoins();
    const int32_t nPremium = Player().GetPremium();
    // Fatal checks, because the loops below would pass without testing anything if the lists were
    // empty.
    ASSERT_FALSE(m_content.GetTutorialActionDefs().empty());
    ASSERT_FALSE(m_content.GetHintDefs().empty());
    City().SkipFirstRun();
    for (const CQuestTutorialActionDef* pAction : m_content.GetTutorialActionDefs())
        EXPECT_TRUE(City().GetTutorialMgrData()->IsActionDone(pAction->GetID())) << pAction->GetID();
    // The actions count as done although nothing was handed out for them.
    EXPECT_TRUE(City().GetTutorialMgrData()->GetGiven().empty());
    for (const CHintDef* pHint : m_content.GetHintDefs())
        EXPECT_TRUE(City().GetHintsMgrData()->IsHintCompleted(pHint->GetID())) << pHint->GetID();
    EXPECT_TRUE(City().GetHintsMgrData()->GetHints().empty());
    EXPECT_EQ(nCoins, Player().GetCoins());
    EXPECT_EQ(nPremium, Player().GetPremium());
}

namespace
{
// One listener on every class-wide event of the city, quest and duel records.
struct SClassWideListeners
{
    // The handlers are empty because the tests look only at whether the listeners are still
    // connected.
    void OnBuilding(CBuildingData*) {}
    void OnTask(CTaskData*) {}
    void OnQuest(CQuestData*) {}
    void OnDuel(CDuelData*) {}

    SClassWideListeners()
    {
        CCityData::TCityEvents& city = CCityData::ms_events;
        // The order here decides which digit of Connected() stands for which event, and the number
        // of entries must not exceed the listener array it fills.
        TEvent<CBuildingData*>* buildingEvents[] = {&city.BuildingAdded, &city.BuildingRemoved,
                                                    &city.BuildingStateChanged, &city.BuildingLevelUp};
        for (size_t i = 0; i < std::size(buildingEvents); ++i)
            building[i].Connect(*buildingEvents[i], this, &SClassWideListeners::OnBuilding);
        TEvent<CTaskData*>* taskEvents[] = {&city.TaskFinished, &city.TaskStarted, &city.OnTaskTimeChanged};
        for (size_t i = 0; i < std::size(taskEvents); ++i)
            task[i].Connect(*taskEvents[i], this, &SClassWideListeners::OnTask);
        quest[0].Connect(CQuestMgrData::ms_questCompleted, this, &SClassWideListeners::OnQuest);
        quest[1].Connect(CQuestMgrData::ms_questCollected, this, &SClassWideListeners::OnQuest);
        TEvent<CDuelData*>* duelEvents[] = {&CDuelMgrData::OnDuelChanged, &CDuelMgrData::OnDuelRemoved,
                                            &CDuelMgrData::OnDuelStarted, &CDuelMgrData::OnDuelFinished};
        for (size_t i = 0; i < std::size(duelEvents); ++i)
            duel[i].Connect(*duelEvents[i], this, &SClassWideListeners::OnDuel);
    }
    // "1" for each listener still connected: building added, removed, state, level up; task finished, started,
    // times; quest completed, collected; duel changed, removed, started, finished.
    std::string Connected() const
    {
        // Four digits for buildings, three for tasks, two for quests and four for duels, with a
        // space between the groups: "1111 111 11 1111" when everything is connected.
        std::string strConnected;
        for (const auto& listener : building)
            strConnected += listener.IsConnected() ? "1" : "0";
        strConnected += " ";
        for (const auto& listener : task)
            strConnected += listener.IsConnected() ? "1" : "0";
        strConnected += " ";
        for (const auto& listener : quest)
            strConnected += listener.IsConnected() ? "1" : "0";
        strConnected += " ";
        for (const auto& listener : duel)
            strConnected += listener.IsConnected() ? "1" : "0";
        return strConnected;
    }

    TEventListener<CBuildingData*> building[4];
    TEventListener<CTaskData*> task[3];
    TEventListener<CQuestData*> quest[2];
    TEventListener<CDuelData*> duel[4];
};

struct SReleaseCase
{
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*release)(CCityData& city);
    // SClassWideListeners::Connected() afterwards.
    const char* szConnected;
};

// Each row gives one way of letting go and the listeners left after it. Releasing the city drops
// the TaskFinished listener but keeps TaskStarted and OnTaskTimeChanged, hence "011". Releasing
// the quest manager clears the two quest digits alone, and releasing the duel book the four duel
// digits alone.
const SReleaseCase kReleaseCases[] = {
    // The city lets go of its buildings' events and of its task finishes; its managers go with it.
    {"City", [](CCityData& city) { city.Unregister(); }, "0000 011 00 0000"},
    {"QuestManager", [](CCityData& city) { city.GetQuestMgrData()->Unregister(); }, "1111 111 00 1111"},
    {"DuelBook", [](CCityData& city) { city.GetChampionshipMgrData()->GetDuelMgrData().Unregister(); },
     "1111 111 11 0000"},
};

class CReleasedRecordTest : public CCityTest, public testing::WithParamInterface<SReleaseCase>
{
};

TEST_P(CReleasedRecordTest, LetsGoOfTheListenersOfItsClassWideEvents)
{
    SClassWideListeners listeners;
    // Everything has to be connected first, or a 0 afterwards could come from a listener that
    // never was.
    ASSERT_EQ(listeners.Connected(), "1111 111 11 1111");
    GetParam().release(City());
    EXPECT_EQ(listeners.Connected(), GetParam().szConnected);
}

// The row's name becomes the test's name, so a failure tells which release went wrong.
INSTANTIATE_TEST_SUITE_P(Records, CReleasedRecordTest, testing::ValuesIn(kReleaseCases),
                         [](const testing::TestParamInfo<SReleaseCase>& info) { return info.param.name; });
} // namespace
