/*
 * Runs a whole city in simulated time: buildings, tasks, collections, powerups and the bulletin.
 * Tests act through commands or directly on the records, then let time pass and read the result
 * from records and live objects. Run() moves the clock with its ticks, while Advance() moves the
 * server clock alone, and several tests depend on that difference. Notifications are collected in
 * a list instead of being shown, so their texts and times can be compared.
 */
#include "classes/common/game/CCity.h"

#include "classes/common/INotificationSwitches.h"
#include "classes/common/control/commands/GameCmdCreateBuilding.h"
#include "classes/common/control/commands/GameCmdInitTask.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CPromoteTaskData.h"
#include "classes/common/data/CTrainingTaskData.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/COffersMgr.h"
#include "classes/common/game/CTaskMgr.h"

#include "tests/classes/common/data/CityTestSupport.h"

using namespace CityTest;

namespace
{
// The world is made in the constructor, so a test starts with live objects for the city's one
// building. A record made later by command gets its live building through the city.
class CCityObjectTest : public CCityGameTest
{
protected:
    CCityObjectTest()
    {
        MakeRich();
        MakeWorld();
    }

    // Goes through the command as the game does, then takes the record from the last live
    // building, which is where a new one is added. A second building in the same test needs
    // another slot, such as kPlot + 1.
    CBuildingData* CreateByCommand(int32_t nDefID, int32_t nSlot = kPlot)
    {
        CGameCmdCreateBuilding::TInitInfo info;
        info.slotID = nSlot;
        info.buildingDefID = nDefID;
        EXPECT_NE(m_cmdMgr.AddCommand<CGameCmdCreateBuilding>(info), nullptr);
        return CityObject().GetBuildings().back()->GetBuildingData();
    }
    // Takes ownership of pInfo, so callers pass a fresh object and don't delete it. The answer is
    // false when the command manager gave no command back.
    bool Start(CTaskData::TStartInfo* pInfo)
    {
        CGameCmdInitTask::TInitInfo info;
        info.startInfo.reset(pInfo);
        return m_cmdMgr.AddCommand<CGameCmdInitTask>(info) != nullptr;
    }
};

TEST_F(CCityObjectTest, TheWorldMakesTheCityWithItsBuildingsAndManagers)
{
    ASSERT_NE(CGameWorld::GetCity(), nullptr);
    EXPECT_EQ(CityObject().GetCityData(), &City());
    ASSERT_EQ(CityObject().GetBuildings().size(), 1u);
    EXPECT_NE(CGameWorld::GetTaskMgr(), nullptr);
    EXPECT_EQ(CGameWorld::GetTaskMgr()->GetTaskMgrData(), &Tasks());
    EXPECT_NE(CGameWorld::GetBulletinMgr(), nullptr);
    EXPECT_NE(CityObject().GetQuestMgr(), nullptr);
    ASSERT_NE(CGameWorld::GetChampionshipMgr(), nullptr);
    EXPECT_EQ(CGameWorld::GetChampionshipMgr(), CityObject().GetChampionshipMgr());
    EXPECT_EQ(CGameWorld::GetChampionshipMgr()->GetChampionshipMgrData(), City().GetChampionshipMgrData());
    // Without a vector the call only answers whether there is a match: type 0 is present, type 6
    // is not.
    EXPECT_TRUE(CityObject().GetBuildingsOfType(0));
    EXPECT_FALSE(CityObject().GetBuildingsOfType(6));
    // With a vector the matches are appended and the answer is whether it holds anything.
    std::vector<CBuilding*> found{nullptr};
    // The city has no shops yet, but the vector already held one null entry. So the answer is true
    // and the size stays 1, which shows that the vector is not cleared first.
    EXPECT_TRUE(CityObject().GetBuildingsByDefId(kShops, &found));
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(CityObject().GetBuildings()[0]->GetDisplayName(), "##IDS_BLD_STADIUM##");
    DeleteWorld();
    EXPECT_EQ(CGameWorld::GetCity(), nullptr);
}

TEST_F(CCityObjectTest, BuildingsFollowTheRecordsAndTheTickFinishesTasksAtTheirTime)
{
    CBuildingData* pShop = CreateByCommand(kShops);
    ASSERT_EQ(CityObject().GetBuildings().size(), 2u);
    // Construction takes 2100 seconds: after 2099 the shop is still in state 0, and the next tick
    // brings state 1 and level 1 together.
    Run(2100 - 1);
    EXPECT_EQ(pShop->GetState(), 0);
    Run(1);
    EXPECT_EQ(pShop->GetState(), 1);
    EXPECT_EQ(pShop->GetLevel(), 1);

    // Demolition: the live building is released and kept until the city goes.
    pShop->StartDemolition(true);
    Run(2);
    EXPECT_EQ(CityObject().GetBuildings().size(), 1u);
    EXPECT_EQ(CityObject().GetBuildingByDataId(pShop->GetDataID()), nullptr);
    // For a record the city no longer lists, the notice must leave the remaining building alone.
    CityObject().OnBuildingRemoved(pShop);
    EXPECT_EQ(CityObject().GetBuildings().size(), 1u);
}

TEST_F(CCityObjectTest, AnAccelerationToExactlyTheEndFinishesAtOnceAndLessWaitsForTheTick)
{
    CBuildingData* pShop = CreateByCommand(kShops);
    CTaskData* pTask = pShop->FindTaskOfType(0);
    // Between ticks: the server clock moves without the time manager.
    Advance(1000);
    // 1000 seconds have passed and 1099 are skipped, which makes 2099 of 2100. The second more in
    // the following call completes the task inside Accelerate() itself, without a tick.
    pTask->Accelerate(1099);
    EXPECT_EQ(pShop->GetState(), 0) << "one second short";
    pTask->Accelerate(1);
    EXPECT_EQ(pShop->GetState(), 1);
    EXPECT_FALSE(pTask->IsRunning());
}

TEST_F(CCityObjectTest, ThePlayerBaseGivesOneFreeSearchWhenFirstBuilt)
{
    CBuildingData* pBase = CreateByCommand(kPlayerBase);
    // Read after the construction was paid, so that the comparison below concerns the search
    // alone.
    const int32_t nCoins = Player().GetCoins();
    Run(1500);
    m_cmdMgr.Update();
    EXPECT_EQ(pBase->GetLevel(), 1);
    EXPECT_EQ(Player().GetStats().pSearch, 1);
    EXPECT_EQ(Player().GetMarketCards().size(), 3u);
    // The search's coins were given and paid.
    EXPECT_EQ(Player().GetCoins(), nCoins);

    // Hiring the first found card, then training it, each finished by the tick.
    CCardData* pFound = Player().GetMarketCards()[0];
    // Kept as a number because the card is looked up again by definition among the player's own
    // once it is hired.
    const int32_t nFoundDef = pFound->GetDefID();
    // The market card names the task that would hire it, and the player base turns that ID into
    // its task record.
    CTaskData* pHire = pBase->GetTaskForDef(pFound->GetPromoteTaskID());
    ASSERT_TRUE(Start(new CPromoteTaskData::SPTStartInfo(pHire->GetDataID(), false, pFound->GetDataID())));
    Run(1);
    ASSERT_NE(Player().FindCard(nFoundDef), nullptr);

    CBuildingData* pField = CreateByCommand(kTraining, kPlot + 1);
    Run(1200);
    ASSERT_EQ(pField->GetLevel(), 1);
    CCardData* pCard = Player().FindCard(nFoundDef);
    auto* pTraining = static_cast<CTrainingTaskData*>(pField->FindTaskOfType(8));
    ASSERT_TRUE(Start(new CTrainingTaskData::TTTDStartInfo(pTraining->GetDataID(), false, pCard->GetDataID(), 0, 1)));
    EXPECT_EQ(pTraining->GetSkillId(), 0);
    Run(600);
    EXPECT_EQ(pCard->GetTrainingPoints(0), 1);
    // -1 stands for no skill: the task goes back to idle and can be started for another card.
    EXPECT_EQ(pTraining->GetSkillId(), -1);

    // Upgrading the player base gives no second free search.
    ASSERT_TRUE(City().StartBuildingUpgrade(pBase, true));
    Run(2);
    EXPECT_EQ(pBase->GetLevel(), 2);
    EXPECT_EQ(Player().GetStats().pSearch, 1);
}

TEST_F(CCityObjectTest, AnIncomeBuildingCollectsByItselfOneCollectionAtATime)
{
    // Both shops are heard: each collection fires its building's event with the coins it gave.
    std::vector<int> collected;
    struct SListener
    {
        std::vector<int>* pOut;
        void On(int nCoins) { pOut->push_back(nCoins); }
    } listener{&collected};
    // One connection for each of the two shops in the loop below; a third shop would need a larger
    // array.
    TEventListener<int> connections[2];
    int nConnected = 0;
    // The reward event belongs to the live building, not to the record, so the shop is looked up
    // by its data ID. Having a listener is also what keeps the collecting flag set, unlike in the
    // test with nobody to show the coin.
    for (CBuildingData* pShop : {Build(kShops), Build(kShops, kPlot + 1)})
        connections[nConnected++].Connect(CityObject().GetBuildingByDataId(pShop->GetDataID())->RewardCollected,
                                          {&listener, &SListener::On});
    const int32_t nCoins = Player().GetCoins();
    Run(600);
    // The first collection holds the city's flag until the screen's animation ends: only one ran.
    ASSERT_TRUE(CityObject().IsCollectingReward());
    ASSERT_EQ(collected.size(), 1u);
    const int32_t nGained = Player().GetCoins() - nCoins;
    EXPECT_GT(nGained, 0);
    EXPECT_EQ(collected[0], nGained);
    Run(20);
    EXPECT_EQ(Player().GetCoins() - nCoins, nGained) << "no collection while the flag is held";
    EXPECT_EQ(collected.size(), 1u);
    // The test takes the part of the screen here, whose finished animation gives the flag back.
    CityObject().SetCollectingReward(false);
    Run(20);
    // The next collection takes the flag again: exactly one more, reporting what it gave.
    ASSERT_EQ(collected.size(), 2u);
    EXPECT_TRUE(CityObject().IsCollectingReward());
    EXPECT_GT(collected[1], 0);
    EXPECT_EQ(Player().GetCoins() - nCoins, collected[0] + collected[1]);
}

// Past 2038-01-19 the reminders still fall that many days after the server's now, not in 1970.
TEST_F(CCityObjectTest, RemindersAfterTwentyThirtyEightFallAfterNow)
{
    // Beyond 2147483647, the largest signed 32-bit number, so a time narrowed to 32 bits anywhere
    // on the way would miss the sums below.
    const int64_t nIn2040 = 2222222222;
    m_server.nTime64 = nIn2040;
    CGameWorld::GetBulletinMgr()->ScheduleLocalNotifications();
    const auto& scheduled = m_notifications.scheduled;
    const size_t nReminders = std::size(CBulletinMgr::kReminders);
    // Other notifications may stand before the reminders, which are the last entries. With five
    // entries and three reminders they are at indexes 2 to 4.
    ASSERT_GE(scheduled.size(), nReminders);
    for (size_t i = 0; i < nReminders; ++i)
        EXPECT_EQ(scheduled[scheduled.size() - nReminders + i].second, nIn2040 + CBulletinMgr::kReminders[i]) << i;
}

TEST_F(CCityObjectTest, WithNobodyToShowTheCoinTheCollectionLockIsGivenBackAtOnce)
{
    CBuildingData* pShop = Build(kShops);
    const int32_t nCoins = Player().GetCoins();
    Run(600);
    const int32_t nFirst = Player().GetCoins() - nCoins;
    // Proves that a collection took place. Otherwise the flag would be down merely because nothing
    // had happened.
    ASSERT_GT(nFirst, 0);
    // No map listens to the building: nothing would ever end the collection.
    EXPECT_FALSE(CityObject().IsCollectingReward());
    Run(20);
    EXPECT_GT(Player().GetCoins() - nCoins, nFirst) << "the shop collects again";
    (void)pShop;
}

TEST_F(CCityObjectTest, ATimeModifierActivatedNowShortensTheRunningConstruction)
{
    CBuildingData* pShop = CreateByCommand(kShops);
    CTaskData* pTask = pShop->FindTaskOfType(0);
    const CPowerupDef* pBuilders = m_content.GetDef<CPowerupDef>(320);
    ASSERT_NE(pBuilders, nullptr);
    // Activated after the task was started, so the running task itself has to be shortened, not
    // just those started later.
    Player().ActivatePowerup(*pBuilders);
    // A 20 % modifier over the whole run of 2100 seconds.
    EXPECT_EQ(pTask->GetTimeLeft(), 2100 - 420);
}

TEST_F(CCityObjectTest, BulletinReportsEveryTaskOnceAndSchedulesNotifications)
{
    CBulletinMgr& bulletin = *CGameWorld::GetBulletinMgr();
    CBuildingData* pShop = CreateByCommand(kShops);
    CBuildingData* pLab = CreateByCommand(kResearch, kPlot + 1);
    // Both constructions are watched: the shop needs 2100 seconds and the lab 900.
    EXPECT_EQ(bulletin.GetWatchedTasks().size(), 2u);

    bulletin.ScheduleLocalNotifications();
    // One notification per task type at the earliest finish, all tasks at the latest, three reminders.
    const int32_t nNow = m_server.nTime;
    const auto& scheduled = m_notifications.scheduled;
    // Two tasks of one type share a single notification at the earlier finish, 900. Adding the one
    // for all tasks at 2100 and three reminders makes five.
    ASSERT_EQ(scheduled.size(), 5u);
    EXPECT_EQ(scheduled[0].second, nNow + 900);
    EXPECT_EQ(scheduled[1], std::make_pair(std::string("##IDS_ALLTASKS_COMPLETE##"), int64_t{nNow} + 2100));
    EXPECT_EQ(scheduled[2].second, nNow + CBulletinMgr::kReminders[0]);
    // Back in the foreground, the player sees the results in the game, so everything scheduled is
    // withdrawn.
    bulletin.OnEnterForeground();
    EXPECT_TRUE(m_notifications.scheduled.empty());

    Run(900);
    Run(1);
    ASSERT_EQ(bulletin.GetNotes().size(), 1u);
    EXPECT_EQ(bulletin.GetNotes()[0]->type, 0);
    EXPECT_EQ(bulletin.GetNotes()[0]->relevance, 1);
    // 901 seconds have gone by, and 1300 more make 2201, past the shop's 2100.
    Run(1300);
    EXPECT_EQ(bulletin.GetNotes().size(), 2u);
    EXPECT_TRUE(bulletin.GetWatchedTasks().empty());
    EXPECT_EQ(bulletin.GetNewNotes().size(), 2u);
    // Seen notes leave the list of new ones but stay in GetNotes().
    bulletin.MarkNewNotesSeen();
    EXPECT_TRUE(bulletin.GetNewNotes().empty());
    EXPECT_TRUE(bulletin.GetNotes()[1]->seen);
    (void)pShop;
    (void)pLab;

    // A task with a minute or less left is not announced; the reminders always are.
    CBuildingData* pBase = CreateByCommand(kPlayerBase, kPlot + 2);
    // Leaves exactly 60 seconds, the largest rest that is still not announced.
    Advance(pBase->FindTaskOfType(0)->GetTimeLeft() - 60);
    bulletin.ScheduleLocalNotifications();
    EXPECT_EQ(m_notifications.scheduled.size(), 3u);
}

TEST_F(CCityObjectTest, ActiveOffersLeaveABulletinNoteAtStart)
{
    // Asks the world for its manager on every call, because MakeWorld() below replaces the one
    // used first.
    const auto offerNotes = []
    {
        const auto& notes = CGameWorld::GetBulletinMgr()->GetNotes();
        return std::count_if(notes.begin(), notes.end(), [](const auto& pNote) { return pNote->type == 15; });
    };
    EXPECT_EQ(offerNotes(), 0);
    COffersMgr::SOffer offer;
    offer.itemId = 1000;
    offer.offerPrice = 5;
    // The offer runs from ten seconds before now to ten seconds after, so it is active when the
    // world is made again.
    offer.startTime = m_server.nTime - 10;
    offer.endTime = m_server.nTime + 10;
    m_data.GetOffersMgr()->AddOffer(offer);
    // Active offers are noted when the world is made, so adding one to the running game isn't
    // enough.
    MakeWorld();
    ASSERT_EQ(offerNotes(), 1);
    const CBulletinMgr::TNoteInfo& note = *CGameWorld::GetBulletinMgr()->GetNotes().front();
    EXPECT_EQ(note.text, "##IDS_NOTIF_ACTIVE_OFFERS##");
    EXPECT_EQ(note.relevance, 1);
}

TEST_F(CCityObjectTest, TheTeamSwitchKeepsInjuriesAndTeamTasksQuiet)
{
    struct CSwitches : INotificationSwitches
    {
        bool IsCityOn() override { return true; }
        bool IsManageOn() override { return true; }
        bool IsTeamOn() override { return false; }
    } switches;
    // Registered by pointer to a local object, so it is taken out again before the test ends.
    INotificationSwitches::Register(&switches);
    CBulletinMgr& bulletin = *CGameWorld::GetBulletinMgr();
    CCardData* pCard = Player().GetCards().begin()->second;
    bulletin.OnCardInjured(pCard);
    // The switch silences the notification only: the injured card is still listed. The three
    // entries counted below are the reminders.
    EXPECT_EQ(bulletin.GetInjuredCards().size(), 1u);
    m_notifications.scheduled.clear();
    bulletin.ScheduleLocalNotifications();
    EXPECT_EQ(m_notifications.scheduled.size(), 3u);
    INotificationSwitches::Register(nullptr);
    // Healed announced by the card: relevance 0; for a card not in the list the list stays.
    bulletin.OnCardHealed(pCard);
    bulletin.OnCardHealed(pCard);
    EXPECT_TRUE(bulletin.GetInjuredCards().empty());
    EXPECT_EQ(bulletin.GetNotes().back()->relevance, 0);
    bulletin.ClearNotes();
    EXPECT_TRUE(bulletin.GetNotes().empty());
}
} // namespace

namespace
{
TEST_F(CCityObjectTest, ThePlayerUsesPowerupsAndAcceleratorsAndPurgesExpiredModifiersEveryMinute)
{
    CGamePlayer& player = *CGameWorld::GetPlayer();
    // The last argument decides whether the locker is asked: with false a missing powerup is
    // refused, with true the same one works without a stock.
    EXPECT_FALSE(player.UsePowerup(320, false)) << "none in the locker";
    ASSERT_TRUE(player.UsePowerup(320, true));
    ASSERT_EQ(Player().GetActiveModifiers().size(), 1u);

    CBuildingData* pShop = CreateByCommand(kShops);
    CTaskData* pTask = pShop->FindTaskOfType(0);
    EXPECT_FALSE(player.UseAccelerator(300, 12345, true)) << "missing task";
    ASSERT_TRUE(player.UseAccelerator(300, pTask->GetDataID(), true));
    EXPECT_EQ(pTask->GetAccelTime(), 300);

    // The modifier runs out after a day; the purge comes with the next whole minute of ticks.
    Advance(86400 + 1);
    // The clock jumped past the day without ticks, so the minute is counted in ticks: 59 leave the
    // expired modifier in the list and the 60th removes it.
    Run(59);
    EXPECT_EQ(Player().GetActiveModifiers().size(), 1u);
    Run(1);
    EXPECT_TRUE(Player().GetActiveModifiers().empty());
}
} // namespace

namespace
{
TEST_F(CCityObjectTest, TheWorldAnswersTheStadiumCapacityOfItsLevel)
{
    CGameWorld& world = *m_pWorld;
    // The shipped stadium holds 7500 at level 1 and 10000 at level 2.
    EXPECT_EQ(world.GetStadiumCapacity(), 7500);
    // The stadium is the one building a new city has, so the first entry is the right one.
    ASSERT_TRUE(City().StartBuildingUpgrade(City().GetBuildings().begin()->second, true));
    Run(2);
    EXPECT_EQ(world.GetStadiumCapacity(), 10000);
}
} // namespace
