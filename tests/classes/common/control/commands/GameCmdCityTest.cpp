/*
 * Exercises the city commands: creating, upgrading and demolishing buildings, starting, finishing
 * and accelerating tasks, power-ups and the collection of rewards. The helpers turn arguments into
 * an init info and report whether the command was accepted. Game time moves only through
 * Advance(), and a due task changes its building only when it is finished, by a command or by a
 * demolition. Buildings made with Build() are ready for use, while those added straight to the
 * city still have their construction task, which the accelerator tests need.
 */
#include "classes/common/control/commands/GameCmdCancelPromote.h"
#include "classes/common/control/commands/GameCmdCreateBuilding.h"
#include "classes/common/control/commands/GameCmdDemolishBuilding.h"
#include "classes/common/control/commands/GameCmdFinishTask.h"
#include "classes/common/control/commands/GameCmdGiveReward.h"
#include "classes/common/control/commands/GameCmdInitTask.h"
#include "classes/common/control/commands/GameCmdUpgradeBuilding.h"
#include "classes/common/control/commands/GameCmdUseAccelerator.h"
#include "classes/common/control/commands/GameCmdUsePowerup.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CTaskDef.h"

#include "tests/classes/common/data/CityTestSupport.h"

using namespace CityTest;

namespace
{
constexpr int32_t kDemolitionItem = 126;
constexpr int32_t kAccelerator = 300;

class GameCmdCityTest : public CCityGameTest
{
protected:
    // Gives the player ample means, so a refusal in these tests comes from the rule under test and
    // not from the price.
    GameCmdCityTest() { MakeRich(); }

    // Takes the first building of the city. That is the stadium a new city starts with, and the
    // tests rely on it staying first when others are built.
    CBuildingData* Stadium() { return City().GetBuildings().begin()->second; }

    bool Create(int32_t nSlot, int32_t nDefID, bool bPremium = false)
    {
        CGameCmdCreateBuilding::TInitInfo info;
        info.slotID = nSlot;
        info.buildingDefID = nDefID;
        info.premium = bPremium;
        return m_cmdMgr.AddCommand<CGameCmdCreateBuilding>(info) != nullptr;
    }
    bool Upgrade(const CBuildingData* pBuilding, bool bPremium = false)
    {
        CGameCmdUpgradeBuilding::TInitInfo info;
        // Null stands for a missing building: an ID that matches none is sent, so the command
        // itself has to refuse it.
        info.buildingDataID = pBuilding ? pBuilding->GetDataID() : 12345;
        info.premium = bPremium;
        return m_cmdMgr.AddCommand<CGameCmdUpgradeBuilding>(info) != nullptr;
    }
    bool Demolish(const CBuildingData* pBuilding, bool bUseItem)
    {
        CGameCmdDemolishBuilding::TInitInfo info;
        info.buildingDataID = pBuilding->GetDataID();
        info.useItem = bUseItem;
        return m_cmdMgr.AddCommand<CGameCmdDemolishBuilding>(info) != nullptr;
    }
    bool InitTask(const CTaskData* pTask, bool bPremium)
    {
        CGameCmdInitTask::TInitInfo info;
        // The command takes this object over, so each call has to make a new one.
        info.startInfo = std::make_unique<CTaskData::TStartInfo>(pTask ? pTask->GetDataID() : 12345, bPremium);
        return m_cmdMgr.AddCommand<CGameCmdInitTask>(info) != nullptr;
    }
    // The price matters when nItem is -1, which finishes the task outright for that amount of
    // premium; an accelerator bought with premium is priced by its shop pack.
    bool Accelerate(int32_t nItem, int32_t nTaskDataID, bool bPremium, int32_t nPrice = 0)
    {
        CGameCmdUseAccelerator::TInitInfo info;
        info.itemId = nItem;
        info.taskDataId = nTaskDataID;
        info.usePremium = bPremium;
        info.price = nPrice;
        return m_cmdMgr.AddCommand<CGameCmdUseAccelerator>(info) != nullptr;
    }
};

TEST_F(GameCmdCityTest, CreateBuildingRefusesPlotZeroAndUnknownBuildings)
{
    EXPECT_FALSE(Create(0, kShops));
    EXPECT_FALSE(Create(-3, kShops));
    EXPECT_FALSE(Create(kPlot, 77777));
    // The stadium alone: none of the three refused calls left a building behind.
    EXPECT_EQ(City().GetBuildings().size(), 1u);
    EXPECT_TRUE(Create(kPlot, kShops));
    EXPECT_EQ(City().GetBuildings().size(), 2u);
}

TEST_F(GameCmdCityTest, UpgradeIsRefusedWhileTheConstructionRunsAndForAMissingBuilding)
{
    ASSERT_TRUE(Upgrade(Stadium()));
    // Read after the accepted upgrade has been paid, so the three refused ones below must cost
    // nothing.
    const int32_t nCoins = Player().GetCoins();
    EXPECT_FALSE(Upgrade(Stadium()));
    EXPECT_FALSE(Upgrade(Stadium(), true));
    EXPECT_FALSE(Upgrade(nullptr));
    EXPECT_EQ(Player().GetCoins(), nCoins);
    // Makes the construction due, but the level changes only with the finish command that follows.
    Advance(600);
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdFinishTask>(
                  [&]
                  {
                      CGameCmdFinishTask::TInitInfo info;
                      // Type 0 is the building's construction task, which also carries out
                      // upgrades.
                      info.taskDataID = Stadium()->FindTaskOfType(0)->GetDataID();
                      return info;
                  }()),
              nullptr);
    EXPECT_EQ(Stadium()->GetLevel(), 2);
    // The finished task is idle: finishing it again changes nothing.
    CGameCmdFinishTask::TInitInfo again;
    again.taskDataID = Stadium()->FindTaskOfType(0)->GetDataID();
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdFinishTask>(again), nullptr);
    EXPECT_EQ(Stadium()->GetLevel(), 2);
}

TEST_F(GameCmdCityTest, DemolitionFinishesRunningTasksFirstAndWithTheItemIsAPremiumStart)
{
    CBuildingData* pShop = Build(kShops);
    ASSERT_TRUE(Upgrade(pShop));
    // Taken after the upgrade has started, so any gain seen later comes from its completion.
    const int32_t nXP = Player().GetXP();
    // The refusal must come before the running upgrade is touched, since the later check expects
    // that upgrade to be completed by the accepted demolition.
    EXPECT_FALSE(Demolish(pShop, true)) << "no demolition item held";
    // Two are given so that the count of 1 afterwards shows that exactly one was used.
    Player().ChangeResource(kDemolitionItem, 2);
    ASSERT_TRUE(Demolish(pShop, true));
    // The running upgrade was completed with its rewards (a level and experience).
    EXPECT_EQ(pShop->GetLevel(), 2);
    EXPECT_GT(Player().GetXP(), nXP);
    EXPECT_EQ(Player().GetItemCountById(kDemolitionItem), 1);
    // State 3 is a building under demolition, and its type 1 task has 2 seconds left because the
    // item makes it a premium start.
    EXPECT_EQ(pShop->GetState(), 3);
    EXPECT_EQ(pShop->FindTaskOfType(1)->GetTimeLeft(), 2);
    // A building being demolished is not demolished again.
    EXPECT_FALSE(Demolish(pShop, false));
    EXPECT_FALSE(Demolish(Stadium(), false)) << "the stadium may not be demolished";
}

TEST_F(GameCmdCityTest, InitTaskRefusesMissingRunningAndUnservedTasks)
{
    EXPECT_FALSE(InitTask(nullptr, false));
    // A task of a type no area serves: refused unless premium, and never listed as running.
    auto* pTravel = new CTaskDef();
    RecordTest::LoadDef(*pTravel, R"({"ID":4999,"type":11,"buildingID":0,"duration":600,
        "requisites":{"taskExtBuildReqs":[],"taskTechReqs":[],"itemsReqs":[]},"costs":{"items":[]},
        "rewards":{"items":[],"coins":5}})");
    ASSERT_TRUE(m_content.RegisterDef(pTravel));
    // Created by hand, so this test owns the task and has to delete it at the end.
    CTaskData* pTask = CTaskData::Create(CTaskData::TTaskInitInfo(4999, false, Stadium()->GetDataID()));
    ASSERT_NE(pTask, nullptr);
    EXPECT_FALSE(InitTask(pTask, false));
    // The refused start must leave no trace in the list of running tasks.
    EXPECT_TRUE(Tasks().GetRunningTasks().empty());
    EXPECT_TRUE(InitTask(pTask, true));
    EXPECT_EQ(Tasks().FindTaskOfType(11), pTask);
    EXPECT_FALSE(InitTask(pTask, true)) << "already running";
    // Finished before it is deleted, so the list of running tasks does not keep a pointer to a
    // dead object.
    Tasks().FinishTask(pTask);
    delete pTask;
}

// The start info passes from the init info to the command that takes it; one no command took goes with its info.
// The sanitizers' leak check sees a start info kept by neither, or freed by both.
TEST_F(GameCmdCityTest, InitTaskTakesTheStartInfoOverFromItsInitInfo)
{
    // The three ways a start info can end: taken by a command that is only vetted, taken by one
    // that is refused by the manager, or left with its init info.
    enum EUse
    {
        kVetted,
        kQueued,
        kNotUsed
    };
    struct Case
    {
        const char* name;
        EUse eUse;
    };
    const Case kCases[] = {
        {"vetted and refused", kVetted},
        {"refused when queued", kQueued},
        {"never given to a command", kNotUsed},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        CGameCmdInitTask::TInitInfo info;
        info.startInfo = std::make_unique<CTaskData::TStartInfo>(12345, false);
        if (c.eUse == kVetted)
        {
            // Vetting takes the start info over too, although nothing is started. An init info
            // that has been vetted this way needs a new start info before it can be added as a
            // command.
            EXPECT_EQ(CGameCmdMgr::CanExecute<CGameCmdInitTask>(info), CGameCommand::kCannotExecute);
        }
        else if (c.eUse == kQueued)
        {
            EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdInitTask>(info), nullptr);
        }
        // A null pointer shows that the command took it. In the unused case the info still holds
        // it and frees it at the end of this round.
        EXPECT_EQ(info.startInfo == nullptr, c.eUse != kNotUsed);
    }
}

TEST_F(GameCmdCityTest, FinishingASearchCountsItAndCancelDropsTheFoundCards)
{
    CBuildingData* pBase = Build(kPlayerBase);
    // A premium search finds three cards.
    CTaskData* pSearch = pBase->FindTaskOfType(6);
    ASSERT_TRUE(InitTask(pSearch, true));
    // A premium search takes 2 seconds, so it is due now and the finish command can deliver the
    // cards.
    Advance(2);
    CGameCmdFinishTask::TInitInfo info;
    info.taskDataID = pSearch->GetDataID();
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdFinishTask>(info), nullptr);
    EXPECT_EQ(Player().GetStats().pSearch, 1);
    EXPECT_EQ(Player().GetMarketCards().size(), 3u);
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdCancelPromote>(CGameCmdCancelPromote::TInitInfo()), nullptr);
    EXPECT_TRUE(Player().GetMarketCards().empty());
}

TEST_F(GameCmdCityTest, AcceleratorRules)
{
    // Added without finishing the construction, so its type 0 task is there to be accelerated.
    CBuildingData* pShop = City().AddBuilding(kPlot, kShops, false);
    CTaskData* pTask = pShop->FindTaskOfType(0);
    EXPECT_FALSE(Accelerate(kAccelerator, 12345, true)) << "missing task";
    EXPECT_FALSE(Accelerate(kAccelerator, pTask->GetDataID(), false)) << "no unit in the locker";
    // The task is valid and premium is allowed, so only the missing price leads to this refusal.
    EXPECT_FALSE(Accelerate(kDemolitionItem, pTask->GetDataID(), true)) << "no accelerator pack prices it";

    // The accelerator's 300 seconds, bought at its pack's price (1).
    const int32_t nPremium = Player().GetPremium();
    ASSERT_TRUE(Accelerate(kAccelerator, pTask->GetDataID(), true));
    EXPECT_EQ(pTask->GetAccelTime(), 300);
    EXPECT_EQ(Player().GetPremium(), nPremium - 1);
    // The statistic counts seconds gained and not units used, here the full 300.
    EXPECT_EQ(Player().GetStats().accsecs, 300);
    // Stops the test if nothing was sent, because back() must not be called on an empty list.
    ASSERT_FALSE(m_metrics.events.empty());
    EXPECT_EQ(m_metrics.events.back().strName, "Purchase Item");

    // More than the time left: only the time left counts.
    Advance(pTask->GetTimeLeft() - 10);
    Player().ChangeResource(kAccelerator, 1);
    ASSERT_TRUE(Accelerate(kAccelerator, pTask->GetDataID(), false));
    EXPECT_EQ(Player().GetStats().accsecs, 310);
    // The unit is used up in full, even though most of its seconds were not needed.
    EXPECT_EQ(Player().GetItemCountById(kAccelerator), 0);
}

TEST_F(GameCmdCityTest, ADueTaskGainsNoNegativeSecondsAndFinishingForPremiumChargesThePrice)
{
    CBuildingData* pShop = City().AddBuilding(kPlot, kShops, false);
    CTaskData* pTask = pShop->FindTaskOfType(0);
    // Goes past the end of the construction, which makes the time left negative.
    Advance(2200);
    ASSERT_LT(pTask->GetTimeLeft(), 0);
    ASSERT_TRUE(Accelerate(kAccelerator, pTask->GetDataID(), true));
    // The gain is limited to the time left, and below zero it must count as 0. Otherwise the
    // statistic and the task's accelerated time would go down.
    EXPECT_EQ(Player().GetStats().accsecs, 0);
    EXPECT_EQ(pTask->GetAccelTime(), 0);

    CBuildingData* pLab = City().AddBuilding(kPlot + 1, kResearch, false);
    CTaskData* pBuild = pLab->FindTaskOfType(0);
    // Read again here, so whatever the accelerator above cost does not enter the sum.
    const int32_t nPremium = Player().GetPremium();
    // Item -1 means no accelerator: the task is brought to its end for the 7 premium passed in.
    ASSERT_TRUE(Accelerate(-1, pBuild->GetDataID(), true, 7));
    EXPECT_EQ(Player().GetPremium(), nPremium - 7);
    EXPECT_EQ(pBuild->GetTimeLeft(), 0);
    EXPECT_GE(pBuild->GetProgress(), 1.0f);
}

TEST_F(GameCmdCityTest, PowerupRunsOnceExtendedAndRestartsAfterExpiry)
{
    constexpr int32_t kBuilders = 320;
    CGameCmdUsePowerup::TInitInfo info;
    info.powerupId = kBuilders;
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdUsePowerup>(info), nullptr) << "none in the locker";
    // Stays set for the rest of the test, so each later use is a purchase and not a unit from the
    // locker.
    info.usePremium = true;
    const int32_t nPremium = Player().GetPremium();
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdUsePowerup>(info), nullptr);
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdUsePowerup>(info), nullptr);
    // Two purchases at 12 each. The second extends the running modifier to two days instead of
    // adding another entry.
    EXPECT_EQ(Player().GetPremium(), nPremium - 24);
    ASSERT_EQ(Player().GetActiveModifiers().size(), 1u);
    EXPECT_EQ(Player().GetActiveModifiers()[0].nDuration, 2 * 86400);
    EXPECT_EQ(m_metrics.events.back().strName, "Use Power-up");
    EXPECT_EQ(m_metrics.events.back().strParamValue, "12");
    // Three days are more than the two bought, so the modifier has expired. The next use must
    // start from the present time with one day and not add to the old duration.
    Advance(3 * 86400);
    ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdUsePowerup>(info), nullptr);
    EXPECT_EQ(Player().GetActiveModifiers()[0].nStart, m_server.nTime);
    EXPECT_EQ(Player().GetActiveModifiers()[0].nDuration, 86400);
    // A power-up that no shop pack sells cannot be bought.
    info.powerupId = 331;
    EXPECT_EQ(m_cmdMgr.AddCommand<CGameCmdUsePowerup>(info), nullptr);
}

// Reads the coins of a reward command when its result completes (the command is gone afterwards).
struct SRewardReader
{
    // Stays -1 if the listener is never called and becomes -2 if the result is of another type, so
    // either failure can be told from a reward of 0 coins.
    int32_t nCoins = -1;
    void OnDone(CKeloLatentResult* pResult)
    {
        const auto* pReward = dynamic_cast<const CGameCmdGiveReward::TCmdResult*>(
            *static_cast<CGameCommand::TResult*>(pResult)->GetResult());
        nCoins = pReward ? pReward->coins : -2;
    }
};

TEST_F(GameCmdCityTest, GiveRewardCollectsOnlyFromShops)
{
    CBuildingData* pShop = Build(kShops);
    // Gives the shop time to earn the 30 coins expected below.
    Advance(120);
    // The stadium's command is accepted as well, but its reward is 0 coins, so the difference
    // shows only in the result.
    for (const auto& [pBuilding, nExpected] : {std::pair{pShop, 30}, std::pair{Stadium(), 0}})
    {
        CGameCmdGiveReward::TInitInfo info;
        info.buildingDataID = pBuilding->GetDataID();
        CGameCommand::TResult* pResult = m_cmdMgr.AddCommand<CGameCmdGiveReward>(info);
        ASSERT_NE(pResult, nullptr);
        SRewardReader reader;
        AddListener(pResult, &reader, &SRewardReader::OnDone);
        // Completes the result and calls the reader. It has to happen in this round, because the
        // reader is a local that goes away at its end.
        m_cmdMgr.Update();
        EXPECT_EQ(reader.nCoins, nExpected);
    }
}
} // namespace
