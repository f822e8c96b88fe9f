#include "classes/common/control/commands/GameCmdCollectDaily.h"
#include "classes/common/control/commands/GameCmdCreateHint.h"
#include "classes/common/control/commands/GameCmdGiveDailyBonus.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/control/commands/GameCmdModifyHint.h"
#include "classes/common/control/commands/GameCmdModifyQuest.h"
#include "classes/common/control/commands/GameCmdSetTutoDone.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/quest/CDailyQuestData.h"
#include "classes/common/data/quest/CHintData.h"
#include "classes/common/data/quest/CHintsMgrData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CHintsMgr.h"
#include "classes/common/game/CQuestMgr.h"
#include "classes/common/game/CTutorialMgr.h"
#include "classes/common/game/ITutorialPresenter.h"

#include "tests/classes/common/data/CityTestSupport.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace CityTest;

namespace
{
class CQuestManagersTest : public CCityGameTest
{
protected:
    CQuestManagersTest()
    {
        ITutorialPresenter::Register(&m_presenter);
        MakeWorld();
    }
    ~CQuestManagersTest() override { ITutorialPresenter::Register(nullptr); }

    CQuestMgrData& Quests() { return *City().GetQuestMgrData(); }
    CTutorialMgr& Tutorial() { return *CGameWorld::GetTutorialMgr(); }
    CHintsMgr& Hints() { return *CGameWorld::GetHintsMgr(); }

    template <typename T, typename Info> bool Add(const Info& info) { return m_cmdMgr.AddCommand<T>(info) != nullptr; }
    bool ModifyQuest(int nOperation, int32_t nDataId, int32_t nDefId = -1)
    {
        CGameCmdModifyQuest::SCQInitInfo info;
        info.operation = nOperation;
        info.questDataId = nDataId;
        info.questDefId = nDefId;
        return Add<CGameCmdModifyQuest>(info);
    }
    bool ModifyHint(int nHintId, int nOperation)
    {
        CGameCmdModifyHint::TInitInfo info;
        info.hintId = nHintId;
        info.operation = nOperation;
        return Add<CGameCmdModifyHint>(info);
    }
    bool CreateHint(int nHintId)
    {
        CGameCmdCreateHint::TInitInfo info;
        info.hintId = nHintId;
        return Add<CGameCmdCreateHint>(info);
    }
    bool SetTutoDone(int nAction)
    {
        CGameCmdSetTutoDone::TInitInfo info;
        info.actionId = nAction;
        return Add<CGameCmdSetTutoDone>(info);
    }
    bool CollectDaily()
    {
        CGameCmdCollectDaily::SGCCDInitInfo info;
        info.dailyDataId = Quests().GetDailyQuest() ? Quests().GetDailyQuest()->GetDataID() : 4242;
        info.resourceId = 100;
        info.amount = 25;
        return Add<CGameCmdCollectDaily>(info);
    }

    ITutorialPresenter m_presenter;
};

// The quest types of the update commands, in the order they were added.
struct SQuestUpdates
{
    void On(CGameCommand* pCommand)
    {
        if (const auto* pModify = dynamic_cast<const CGameCmdModifyQuest*>(pCommand); pModify && pModify->GetOperation() == 2)
            types.push_back(pModify->GetQuestType());
    }
    std::vector<int> types;
};

// ---- Commands ----

TEST_F(CQuestManagersTest, QuestCommandsRefuseWhatTheyCannotDo)
{
    CQuestData* pRunning = Quests().FindActiveQuest(10015);
    ASSERT_NE(pRunning, nullptr);
    EXPECT_FALSE(ModifyQuest(1, pRunning->GetDataID()));
    EXPECT_TRUE(ModifyQuest(0, pRunning->GetDataID()));
    CLogCapture log;
    EXPECT_FALSE(ModifyQuest(3, -1, 777777));
    EXPECT_TRUE(log.Contains("ERROR: CGameCmdModifyQuest::CanExecute(): no quest definition 777777"));
    EXPECT_FALSE(ModifyQuest(0, 888888));
    EXPECT_TRUE(log.Contains("ERROR: CGameCmdModifyQuest::CanExecute(): no quest record 888888"));
}

TEST_F(CQuestManagersTest, ScreenVisitCompletesAndCollectionPaysOnce)
{
    CQuestData* pQuest = Quests().FindActiveQuest(10015);
    ASSERT_NE(pQuest, nullptr);
    const int32_t nDataId = pQuest->GetDataID();
    CQuestMgr::OnScreenVisited(4);
    ASSERT_EQ(pQuest->GetState(), CQuestData::kCompleted);
    EXPECT_FALSE(m_metrics.events.empty());
    EXPECT_EQ(m_metrics.events.back().strName, "Quest Completed");
    const int32_t nCoins = Player().GetCoins();
    EXPECT_TRUE(ModifyQuest(1, nDataId));
    EXPECT_EQ(Player().GetCoins(), nCoins + 1000);
    EXPECT_FALSE(ModifyQuest(1, nDataId));
}

TEST_F(CQuestManagersTest, TutorialDoneCompletesItsHintOnlyOnce)
{
    ASSERT_TRUE(CreateHint(1601));
    EXPECT_FALSE(CreateHint(1601));
    ASSERT_TRUE(SetTutoDone(56002));
    EXPECT_TRUE(City().GetHintsMgrData()->IsHintCompleted(1601));
    EXPECT_EQ(City().GetHintsMgrData()->GetHintData(1601), nullptr);
    EXPECT_FALSE(SetTutoDone(56002));
    EXPECT_FALSE(CreateHint(1601));
}

TEST_F(CQuestManagersTest, HintTimerCommandsNeedTheRecordOnly)
{
    CLogCapture log;
    EXPECT_FALSE(ModifyHint(1603, 1));
    EXPECT_TRUE(log.Contains("ERROR: CGameCmdModifyHint::CanExecute(): no hint record 1603"));
    ASSERT_TRUE(CreateHint(1603));
    const CHintData* pHint = City().GetHintsMgrData()->GetHintData(1603);
    ASSERT_FALSE(pHint->IsActive());
    EXPECT_TRUE(ModifyHint(1603, 1));
    EXPECT_TRUE(pHint->IsActive());
    EXPECT_TRUE(ModifyHint(1603, 0));
    EXPECT_EQ(pHint->GetTime(), 0);
    EXPECT_FALSE(ModifyHint(1603, 3));
    EXPECT_TRUE(ModifyHint(1603, 2));
    EXPECT_TRUE(City().GetHintsMgrData()->IsHintCompleted(1603));
}

TEST_F(CQuestManagersTest, DailyBonusAndDailyRewardAreGrantedOnce)
{
    EXPECT_FALSE(Add<CGameCmdGiveDailyBonus>(CGameCmdGiveDailyBonus::TInitInfo()));
    CDuelMgrData& book = City().GetChampionshipMgrData()->GetDuelMgrData();
    CDuelData::TDDInitInfo duel;
    duel.type = CDuelData::kTypeDirect;
    duel.rivalUserID = "rival";
    ASSERT_TRUE(book.StartDuel(book.AddPendingDuel(duel)->GetDataID()));
    Advance(3 * 86400);
    CLogCapture quiet;
    RecordTest::LoadText(Player(), RecordTest::SaveText(Player()));
    ASSERT_TRUE(Player().IsDailyRewardAvailable());
    EXPECT_TRUE(Add<CGameCmdGiveDailyBonus>(CGameCmdGiveDailyBonus::TInitInfo()));
    EXPECT_EQ(book.GetDuelsPlayed(), 0);
    EXPECT_EQ(book.GetTimesPlayedAgainst("rival"), 0);
    EXPECT_FALSE(Add<CGameCmdGiveDailyBonus>(CGameCmdGiveDailyBonus::TInitInfo()));

    EXPECT_FALSE(CollectDaily());
    Quests().CreateDailyQuest(10500);
    EXPECT_FALSE(CollectDaily());
    Quests().GetDailyQuest()->SetState(CDailyQuestData::kFinished);
    const int32_t nCoins = Player().GetCoins();
    EXPECT_TRUE(CollectDaily());
    EXPECT_EQ(Player().GetCoins(), nCoins + 25);
    EXPECT_EQ(Quests().GetDailyQuest()->GetState(), CDailyQuestData::kExpired);
    EXPECT_FALSE(CollectDaily());
}

// ---- Quest manager ----

TEST_F(CQuestManagersTest, AFinishedTaskUpdatesTaskQuestsThenTechQuests)
{
    SQuestUpdates updates;
    TEventListener<CGameCommand*> listener;
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&updates, &SQuestUpdates::On});
    CTaskData* pTask = City().GetBuildings().begin()->second->FindTaskOfType(0);
    CGameWorld::GetQuestMgr()->OnTaskFinished(pTask);
    CGameWorld::GetQuestMgr()->OnTaskStarted(pTask);
    EXPECT_EQ(updates.types, (std::vector<int>{1, 6, 1}));
}

TEST_F(CQuestManagersTest, DailySetsRenewOnlyWhenAllowed)
{
    ASSERT_LT(Player().GetLevel(), 3);
    Run(2);
    EXPECT_EQ(Quests().GetDailyQuest(), nullptr);
    Player().AddXP(100000);
    Run(1);
    CDailyQuestData* pDaily = Quests().GetDailyQuest();
    ASSERT_NE(pDaily, nullptr);
    pDaily->SetState(CDailyQuestData::kFinished);
    Run(86400);
    EXPECT_EQ(Quests().GetDailyQuest(), pDaily);
    ASSERT_NE(CGameWorld::GetQuestMgr()->CollectDailyReward(100, 10), nullptr);
    Run(1);
    ASSERT_NE(Quests().GetDailyQuest(), nullptr);
    EXPECT_EQ(Quests().GetDailyQuest()->GetState(), CDailyQuestData::kRunning);
}

// ---- Tutorial manager ----

TEST_F(CQuestManagersTest, MainTutorialRunsOnceWithSavingOffUntilItEnds)
{
    const int32_t nCoins = Player().GetCoins();
    ASSERT_TRUE(Tutorial().StartFirstTutorial());
    ASSERT_FALSE(m_presenter.steps.empty());
    EXPECT_EQ(m_presenter.steps.back().pDef->GetID(), 56000);
    EXPECT_EQ(Player().GetCoins(), nCoins + 500);
    EXPECT_EQ(Tutorial().StartAction(56000, true), -1);
    EXPECT_FALSE(Tutorial().StartFirstTutorial());
    EXPECT_FALSE(Tutorial().IsSaveGame());
    EXPECT_FALSE(m_pWorld->CGameWorld::GetSavingAllowed());
    EXPECT_TRUE(m_pWorld->CGameWorld::IsTutorialActionRunning());
    Tutorial().RunStep(56000, 56001);
    EXPECT_EQ(Tutorial().GetCurrentActionDef()->GetID(), 56001);
    Tutorial().RunStep(56000, 0);
    EXPECT_TRUE(Tutorial().IsSaveGame());
    EXPECT_TRUE(City().GetTutorialMgrData()->IsActionDone(56000));
    EXPECT_FALSE(Tutorial().StartFirstTutorial());
}

TEST_F(CQuestManagersTest, TwoSequencesTurnSavingOnOnlyWhenBothEnd)
{
    ASSERT_EQ(Tutorial().StartAction(56002, false), 56002);
    ASSERT_EQ(Tutorial().StartAction(56006, false), 56006);
    Tutorial().AbortSequence(56002);
    EXPECT_FALSE(Tutorial().IsSaveGame());
    Tutorial().RunStep(56006, 56007);
    // Step 56007 saves: its sequence counts as done from now on.
    EXPECT_TRUE(Tutorial().IsSaveGame());
    EXPECT_TRUE(City().GetTutorialMgrData()->IsActionDone(56006));
    Tutorial().RunStep(56006, -1);
    EXPECT_TRUE(Tutorial().IsSaveGame());
}

TEST_F(CQuestManagersTest, BrokenStepsEndTheirSequenceWithALogLine)
{
    DefTest::AddDef<CQuestTutorialActionDef>(m_content, R"({"ID":57000,"label":"tbare","type":1})");
    CLogCapture log;
    EXPECT_EQ(Tutorial().StartAction(57000, false), 57000);
    EXPECT_TRUE(log.Contains("ERROR: CTutorialMgr::RunAction(): step 57000 has no tags, sequence 57000 ended"));
    EXPECT_FALSE(Tutorial().IsSequenceRunning());
    EXPECT_TRUE(Tutorial().IsSaveGame());
    ASSERT_EQ(Tutorial().StartAction(56002, false), 56002);
    Tutorial().RunStep(56002, 777777);
    EXPECT_TRUE(log.Contains("ERROR: CTutorialMgr::RunStep(): sequence 56002 names step 777777 without a definition, "
                             "ended"));
    EXPECT_FALSE(Tutorial().IsSequenceRunning());
}

// ---- Hints manager ----

TEST_F(CQuestManagersTest, AHintIsDueAfterItsTimeAndShowsAfterThePause)
{
    Run(1);
    const CHintData* pHint = City().GetHintsMgrData()->GetHintData(1600);
    ASSERT_NE(pHint, nullptr);
    Run(1);
    EXPECT_TRUE(pHint->IsActive());
    Run(120);
    EXPECT_FALSE(Hints().IsHintDue(pHint));
    Run(2);
    EXPECT_TRUE(Hints().IsHintDue(pHint));
    EXPECT_FALSE(Hints().CanShowHint());
    Run(300);
    ASSERT_TRUE(Hints().CanShowHint());
    Hints().ShowNextHint();
    ASSERT_FALSE(m_presenter.hints.empty());
    EXPECT_EQ(m_presenter.hints.back()->GetID(), 1600);
    EXPECT_FALSE(Hints().CanShowHint());
}

TEST_F(CQuestManagersTest, ShownHintsOfDisplayKindZeroLeaveABulletinNote)
{
    const CBulletinMgr& bulletin = *CGameWorld::GetBulletinMgr();
    const size_t nNotes = bulletin.GetNotes().size();
    Hints().OnHintShown.Fire(m_content.GetDef<CHintDef>(1604));
    EXPECT_EQ(bulletin.GetNotes().size(), nNotes);
    Hints().OnHintShown.Fire(m_content.GetDef<CHintDef>(1603));
    ASSERT_EQ(bulletin.GetNotes().size(), nNotes + 1);
    EXPECT_EQ(bulletin.GetNotes().back()->type, 17);
}

TEST_F(CQuestManagersTest, LostMatchesApplyOncePerGrowthAndNothingRunsInATutorial)
{
    const CHintDef& lost = *m_content.GetDef<CHintDef>(1608);
    EXPECT_FALSE(Hints().IsHintConditionMet(lost));
    ++Player().GetStats().lostMatches;
    EXPECT_TRUE(Hints().IsHintConditionMet(lost));
    EXPECT_FALSE(Hints().IsHintConditionMet(lost));
    ASSERT_EQ(Tutorial().StartAction(56002, false), 56002);
    ++Player().GetStats().lostMatches;
    EXPECT_FALSE(Hints().IsHintConditionMet(lost));
    Run(3);
    EXPECT_TRUE(City().GetHintsMgrData()->GetHints().empty());
}
} // namespace
