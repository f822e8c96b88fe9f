/*
 * Drives the quest, tutorial and hint managers of a small city game, partly through the game
 * commands and partly by direct calls, and checks the records, coins, log lines and presenter
 * calls that result. Commands are refused or accepted by the command manager, and the quest tests
 * listen to its added-command event to see which quest types an occurrence updates, and in what
 * order. Time moves only when a test asks for it, with Run() or Advance(). The presenter is
 * registered globally, so a test that swaps in its own has to take it out again before it goes out
 * of scope.
 */
#include "classes/common/control/commands/GameCmdCollectDaily.h"
#include "classes/common/control/commands/GameCmdCreateHint.h"
#include "classes/common/control/commands/GameCmdFinishChallenge.h"
#include "classes/common/control/commands/GameCmdGiveDailyBonus.h"
#include "classes/common/control/commands/GameCmdModifyHint.h"
#include "classes/common/control/commands/GameCmdModifyQuest.h"
#include "classes/common/control/commands/GameCmdSetTutoDone.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChallengeEpisodeDef.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/data/championship/CChallengeEpData.h"
#include "classes/common/data/championship/CChallengeMgrData.h"
#include "classes/common/data/quest/CDailyQuestData.h"
#include "classes/common/data/quest/CHintData.h"
#include "classes/common/data/quest/CHintsMgrData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CHintsMgr.h"
#include "classes/common/game/CMatch.h"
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
    // The presenter is registered before the world is made, so it is already in place for anything
    // the managers show from their first moment.
    CQuestManagersTest()
    {
        ITutorialPresenter::Register(&m_presenter);
        MakeWorld();
    }
    // m_presenter is destroyed before the base class destructor runs, so the global registration
    // is cleared here, while the object still exists.
    ~CQuestManagersTest() override { ITutorialPresenter::Register(nullptr); }

    CQuestMgrData& Quests() { return *City().GetQuestMgrData(); }
    CTutorialMgr& Tutorial() { return *CGameWorld::GetTutorialMgr(); }
    CHintsMgr& Hints() { return *CGameWorld::GetHintsMgr(); }

    // A refused command comes back as null, so false means that the command was not carried out.
    template <typename T, typename Info> bool Add(const Info& info) { return m_cmdMgr.AddCommand<T>(info) != nullptr; }
    // Operations 0 and 1 name a quest record by nDataId, and 1 collects the reward of a completed
    // quest. Operation 3 goes by the definition in nDefId and can leave the record at -1.
    // Operation 2 is the update that SQuestUpdates listens for.
    bool ModifyQuest(int nOperation, int32_t nDataId, int32_t nDefId = -1)
    {
        CGameCmdModifyQuest::SCQInitInfo info;
        info.operation = nOperation;
        info.questDataId = nDataId;
        info.questDefId = nDefId;
        return Add<CGameCmdModifyQuest>(info);
    }
    // Operation 1 starts the hint's timer, 0 sets its time back to 0 and 2 completes the hint. A
    // hint without a record is refused.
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
    // Without a daily quest the command is sent with an id that belongs to no record, so the
    // refusal comes from the command and not from a null pointer here. The 25 units of resource
    // 100 arrive as coins.
    bool CollectDaily()
    {
        CGameCmdCollectDaily::SGCCDInitInfo info;
        info.dailyDataId = Quests().GetDailyQuest() ? Quests().GetDailyQuest()->GetDataID() : 4242;
        info.resourceId = 100;
        info.amount = 25;
        return Add<CGameCmdCollectDaily>(info);
    }

    // The plain presenter keeps the steps and hints it is given, which is how the tests see what
    // would have been shown.
    ITutorialPresenter m_presenter;
};

// The quest types of the update commands, in the order they were added.
struct SQuestUpdates
{
    // Called for each command added, whatever its kind: the cast drops the other commands, and the
    // operation check drops quest commands that are not updates.
    void On(CGameCommand* pCommand)
    {
        if (const auto* pModify = dynamic_cast<const CGameCmdModifyQuest*>(pCommand);
            pModify && pModify->GetOperation() == 2)
            types.push_back(pModify->GetQuestType());
    }
    std::vector<int> types;
};

// ---- Commands ----

TEST_F(CQuestManagersTest, QuestCommandsRefuseWhatTheyCannotDo)
{
    // The quest is active but not completed, so collecting it is refused while operation 0 on the
    // same record is accepted. The later refusals use ids that exist nowhere and must name them in
    // the log.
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

// Visiting screen 4 is all quest 10015 needs. Completion itself is reported to the metrics, while
// the coins wait for the collect command.
TEST_F(CQuestManagersTest, ScreenVisitCompletesAndCollectionPaysOnce)
{
    CQuestData* pQuest = Quests().FindActiveQuest(10015);
    ASSERT_NE(pQuest, nullptr);
    const int32_t nDataId = pQuest->GetDataID();
    CQuestMgr::OnScreenVisited(4);
    ASSERT_EQ(pQuest->GetState(), CQuestData::kCompleted);
    EXPECT_FALSE(m_metrics.events.empty());
    EXPECT_EQ(m_metrics.events.back().strName, "Quest Completed");
    // Read after the completion, so the difference of 1000 is the collection's alone. The second
    // collection must be refused, or the reward could be taken repeatedly.
    const int32_t nCoins = Player().GetCoins();
    EXPECT_TRUE(ModifyQuest(1, nDataId));
    EXPECT_EQ(Player().GetCoins(), nCoins + 1000);
    EXPECT_FALSE(ModifyQuest(1, nDataId));
}

// Creation of hint 1601 is refused for two different reasons: first because its record exists, and
// at the end because it is completed, although the record is gone by then.
TEST_F(CQuestManagersTest, TutorialDoneCompletesItsHintOnlyOnce)
{
    ASSERT_TRUE(CreateHint(1601));
    EXPECT_FALSE(CreateHint(1601));
    ASSERT_TRUE(SetTutoDone(56010));
    EXPECT_TRUE(City().GetHintsMgrData()->IsHintCompleted(1601));
    EXPECT_EQ(City().GetHintsMgrData()->GetHintData(1601), nullptr);
    EXPECT_FALSE(SetTutoDone(56010));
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
    // Tried while the hint still has its record, so the refusal is due to the unknown operation
    // and not to a missing hint.
    EXPECT_FALSE(ModifyHint(1603, 3));
    EXPECT_TRUE(ModifyHint(1603, 2));
    EXPECT_TRUE(City().GetHintsMgrData()->IsHintCompleted(1603));
}

// Both grants follow the same pattern: refused before they are due, accepted once, and refused
// straight after.
TEST_F(CQuestManagersTest, DailyBonusAndDailyRewardAreGrantedOnce)
{
    EXPECT_FALSE(Add<CGameCmdGiveDailyBonus>(CGameCmdGiveDailyBonus::TInitInfo()));
    // A duel against "rival" is started before the days pass. Once the bonus is given, the duels
    // played and the count against this rival must both read 0.
    CDuelMgrData& book = City().GetChampionshipMgrData()->GetDuelMgrData();
    CDuelData::TDDInitInfo duel;
    duel.type = CDuelData::kTypeDirect;
    duel.rivalUserID = "rival";
    ASSERT_TRUE(book.StartDuel(book.AddPendingDuel(duel)->GetDataID()));
    Advance(3 * 86400);
    CLogCapture quiet;
    // The player goes through a save and a load after the three days, and the reward has to be
    // available on the reloaded data.
    RecordTest::LoadText(Player(), RecordTest::SaveText(Player()));
    ASSERT_TRUE(Player().IsDailyRewardAvailable());
    EXPECT_TRUE(Add<CGameCmdGiveDailyBonus>(CGameCmdGiveDailyBonus::TInitInfo()));
    EXPECT_EQ(book.GetDuelsPlayed(), 0);
    EXPECT_EQ(book.GetTimesPlayedAgainst("rival"), 0);
    EXPECT_FALSE(Add<CGameCmdGiveDailyBonus>(CGameCmdGiveDailyBonus::TInitInfo()));

    EXPECT_FALSE(CollectDaily());
    // A quest that has just been created is not finished, so there is still nothing to collect.
    // Only the finished state pays, and paying turns it into expired, which blocks the next
    // attempt.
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
    // Declared after updates and therefore destroyed before it, so the listener does not outlive
    // the object it calls.
    TEventListener<CGameCommand*> listener;
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&updates, &SQuestUpdates::On});
    CTaskData* pTask = City().GetBuildings().begin()->second->FindTaskOfType(0);
    CGameWorld::GetQuestMgr()->OnTaskFinished(pTask);
    CGameWorld::GetQuestMgr()->OnTaskStarted(pTask);
    // Finishing the task sends types 1 and 6, in that order; starting it adds only the last 1.
    EXPECT_EQ(updates.types, (std::vector<int>{1, 6, 1}));
}

// A daily quest appears only once the level allows it, and a finished one stays until its reward
// is collected. Replacing it earlier would cost the player the reward.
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
    // A whole day passes, and the same record must still be there, because its reward has not been
    // taken.
    Run(86400);
    EXPECT_EQ(Quests().GetDailyQuest(), pDaily);
    // Collecting frees the place: the next second of running brings a new quest in the running
    // state.
    ASSERT_NE(CGameWorld::GetQuestMgr()->CollectDailyReward(100, 10), nullptr);
    Run(1);
    ASSERT_NE(Quests().GetDailyQuest(), nullptr);
    EXPECT_EQ(Quests().GetDailyQuest()->GetState(), CDailyQuestData::kRunning);
}

// ---- Challenge and competition sources ----

class CQuestSourcesTest : public CQuestManagersTest
{
protected:
    // Adds a quest definition to the game's content. The requisites are pasted in as they are, so
    // they must be a complete JSON object; the fields the tests do not vary are fixed.
    const CQuestDef* AddQuest(int32_t nId, int nType, const std::string& strRequisites)
    {
        return DefTest::AddDef<CQuestDef>(
            m_content, "{\"ID\":" + std::to_string(nId) + ",\"label\":\"q\",\"type\":" + std::to_string(nType) +
                           ",\"fType\":0,\"catId\":50,\"requisites\":" + strRequisites + "}");
    }
    CQuestData* Activate(int32_t nId, int nType, const std::string& strRequisites)
    {
        return Quests().ActivateQuest(AddQuest(nId, nType, strRequisites));
    }
    // Looks for the challenge in the current episode only. One from another episode yields no
    // record, and the command is then sent with -1.
    bool FinishChallenge(int32_t nChallengeDefID, int nStars, bool bCompleted)
    {
        CChallengeMgrData& challenges = City().GetChampionshipMgrData()->GetChallengeMgrData();
        const CChallengeData* pChallenge = challenges.GetCurrentEpisode()->GetChallengeData(nChallengeDefID);
        CGameCmdFinishChallenge::SGCFCInitInfo info;
        info.challengeDataID = pChallenge ? pChallenge->GetDataID() : -1;
        info.stars = nStars;
        info.completed = bCompleted;
        return Add<CGameCmdFinishChallenge>(info);
    }
};

// One match end and what it must cause. For kind 0 the definition is the real challenge
// nChallenge; for the other kinds that field is not used and stays 0.
struct SChampionshipCase
{
    const char* szName;
    int nKind;
    // The challenge played when the kind is 0.
    int32_t nChallenge;
    int nHomeGoals;
    int nAwayGoals;
    // The quest types expected to be updated, in order: 3 for the match, then 4 for the
    // competition when the match was a challenge.
    std::vector<int> types;
    // A quest of won matches of the challenges whose "pId" is 700, and one of distinct challenges played.
    int nWonAfter700;
    int nChallengesPlayed;
};

class CChampionshipSourceTest : public CQuestSourcesTest, public testing::WithParamInterface<SChampionshipCase>
{
};

// Announces one match end with two quests active. The update types show which sources fired, and
// the two amounts show which of the quests accepted the match.
TEST_P(CChampionshipSourceTest, EveryKindSendsAMatchUpdateAndAChallengeAlsoACompetitionUpdate)
{
    const SChampionshipCase& c = GetParam();
    // The competition quest needs a win in a challenge whose parent is 700: 701 won 2-0 counts 1,
    // 701 drawn 1-1 counts 0, and 702 won 3-0 counts 0 because its parent is 701. The match quest
    // counts the challenge in all three cases. A quantity of 9 keeps both quests from completing,
    // so their amounts stay readable.
    CQuestData* pCompetition = Activate(30100, 4, R"({"compType":0,"challEpId":700,"matchCond":2,"quantity":9})");
    CQuestData* pMatches = Activate(30101, 3, R"({"compType":0,"qType":0,"difChall":true,"quantity":9})");
    ASSERT_NE(pCompetition, nullptr);
    ASSERT_NE(pMatches, nullptr);
    SQuestUpdates updates;
    TEventListener<CGameCommand*> listener;
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&updates, &SQuestUpdates::On});
    // Built for kind 0 as well, though not used there. It has to live until the match end is
    // announced, since pDef may point to it.
    const GameTest::CKindDef other(c.nKind);
    const CChampionshipDef* pDef = &other;
    if (c.nKind == 0)
        pDef = m_content.GetDef<CChallengeDef>(c.nChallenge);
    ASSERT_NE(pDef, nullptr);
    GameTest::AnnounceMatchEnd(*pDef, c.nHomeGoals, c.nAwayGoals);
    EXPECT_EQ(updates.types, c.types);
    EXPECT_EQ(pCompetition->GetAmount(), c.nWonAfter700);
    EXPECT_EQ(pMatches->GetAmount(), c.nChallengesPlayed);
}

// Challenge 701 follows 700 ("pId" 700), 702 follows 701.
const SChampionshipCase kChampionshipCases[] = {
    {"ChallengeWon", 0, 701, 2, 0, {3, 4}, 1, 1},
    {"ChallengeDrawn", 0, 701, 1, 1, {3, 4}, 0, 1},
    {"ChallengeOfAnotherParent", 0, 702, 3, 0, {3, 4}, 0, 1},
    {"League", 1, 0, 2, 0, {3}, 0, 0},
    {"Duel", 2, 0, 2, 0, {3}, 0, 0},
    {"EventChallenge", 3, 0, 2, 0, {3}, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Kinds, CChampionshipSourceTest, testing::ValuesIn(kChampionshipCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The amount is recounted from the stars held and not added up: 2 stars and then 3 on the same
// challenge give 3, not 5. That reaches the quantity of 3 and completes the quest.
TEST_F(CQuestSourcesTest, AChallengeCompletedRecountsTheStarsQuests)
{
    CQuestData* pStars = Activate(30102, 9, R"({"quantity":3})");
    ASSERT_NE(pStars, nullptr);
    ASSERT_EQ(pStars->GetAmount(), 0);
    SQuestUpdates updates;
    TEventListener<CGameCommand*> listener;
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&updates, &SQuestUpdates::On});
    // A lost match changes no episode: no update.
    ASSERT_TRUE(FinishChallenge(700, 0, false));
    EXPECT_EQ(updates.types, std::vector<int>());
    ASSERT_TRUE(FinishChallenge(700, 2, true));
    // A single update of type 9, sent because the challenge was completed this time.
    EXPECT_EQ(updates.types, std::vector<int>{9});
    EXPECT_EQ(pStars->GetAmount(), 2);
    EXPECT_EQ(pStars->GetState(), CQuestData::kActive);
    ASSERT_TRUE(FinishChallenge(700, 3, true));
    EXPECT_EQ(pStars->GetAmount(), 3);
    EXPECT_EQ(pStars->GetState(), CQuestData::kCompleted);
}

TEST_F(CQuestSourcesTest, ChallengeMatchQuestsCountFromTheEpisodeTheyWereGivenIn)
{
    // One star in each of the three challenges is enough to move the player on to episode 761. The
    // order matters, because FinishChallenge() searches the current episode only.
    for (int32_t nID : {700, 701, 702})
        ASSERT_TRUE(FinishChallenge(nID, 1, true));
    const CChallengeEpData* pCurrent = City().GetChampionshipMgrData()->GetChallengeMgrData().GetCurrentEpisode();
    ASSERT_EQ(pCurrent->GetDefID(), 761);
    CQuestData* pQuest = Activate(30104, 3, R"({"compType":0,"qType":0,"difChall":true,"vIndx":0,"quantity":9})");
    ASSERT_NE(pQuest, nullptr);
    // The quest takes the name of the episode that was current when it was activated, which shows
    // what it is tied to.
    EXPECT_EQ(pQuest->GetName(), m_content.GetDef<CChallengeEpisodeDef>(761)->GetName());
    // Challenge 700 belongs to the episode of order 1, 703 to that of order 2.
    GameTest::AnnounceMatchEnd(*m_content.GetDef<CChallengeDef>(700), 1, 0);
    EXPECT_EQ(pQuest->GetAmount(), 0);
    GameTest::AnnounceMatchEnd(*m_content.GetDef<CChallengeDef>(703), 1, 0);
    EXPECT_EQ(pQuest->GetAmount(), 1);
}

// Guards the difference between recounting and counting. With an amount of 1 and a quantity of 2,
// a single wrong count during a refresh or a load would complete the quest, so the active state
// after each of them is the proof.
TEST_F(CQuestSourcesTest, ALoadCountsNothingAndLiveUpdatesAfterItDo)
{
    // The player holds episode 760 from the start: every live update of the type counts one.
    CQuestData* pQuest = Activate(30103, 4, R"({"compType":0,"challEpId":760,"matchCond":0,"quantity":2})");
    ASSERT_NE(pQuest, nullptr);
    ASSERT_EQ(pQuest->GetAmount(), 1);
    // What a new game and every load run recounts from the game's state, and counts nothing.
    Quests().RefreshQuests();
    EXPECT_EQ(pQuest->GetAmount(), 1);
    const std::string strSaved = RecordTest::SaveText(*m_data.GetMainData());
    // The world goes before the main data is replaced, so that no manager is left working on
    // deleted records.
    DeleteWorld();
    // Two loads in a row, because a count added per load would build up: 1 would become 2 and
    // complete the quest.
    for (int nLoad = 0; nLoad < 2; ++nLoad)
    {
        m_data.DeleteMainData();
        CJson::Ptr json = CJson::Parse(strSaved);
        CDataSnapshot::CObjectItemHandler handler(json.get());
        ASSERT_NE(m_data.LoadMainData(handler, ""), nullptr);
    }
    // The earlier pointer belonged to the deleted main data, so the record has to be looked up
    // again.
    pQuest = Quests().FindActiveQuest(30103);
    ASSERT_NE(pQuest, nullptr);
    EXPECT_EQ(pQuest->GetAmount(), 1);
    EXPECT_EQ(pQuest->GetState(), CQuestData::kActive);
    MakeWorld();
    // The first live update after the load takes the amount from 1 to 2. That is the quantity, so
    // the quest leaves the active ones and turns up among the completed.
    CGameWorld::GetQuestMgr()->OnLeagueEntered(nullptr);
    EXPECT_EQ(Quests().FindActiveQuest(30103), nullptr);
    const auto& completed = Quests().GetCompletedQuests();
    EXPECT_TRUE(std::any_of(completed.begin(), completed.end(),
                            [](const CQuestData* pDone) { return pDone->GetDefID() == 30103; }));
}

// ---- Tutorial manager ----

TEST_F(CQuestManagersTest, MainTutorialRunsOnceWithSavingOffUntilItEnds)
{
    // Step 56000 gives 500 coins as it starts, so the balance is taken before the tutorial.
    const int32_t nCoins = Player().GetCoins();
    ASSERT_TRUE(Tutorial().StartFirstTutorial());
    ASSERT_FALSE(m_presenter.steps.empty());
    EXPECT_EQ(m_presenter.steps.back().pDef->GetID(), 56000);
    EXPECT_EQ(Player().GetCoins(), nCoins + 500);
    // The sequence is already running: a second start gives -1 instead of the action's id, and the
    // first tutorial cannot be started again either.
    EXPECT_EQ(Tutorial().StartAction(56000, true), -1);
    EXPECT_FALSE(Tutorial().StartFirstTutorial());
    EXPECT_FALSE(Tutorial().IsSaveGame());
    // The qualified name calls CGameWorld's own version directly, even if the test's world
    // overrides it.
    EXPECT_FALSE(m_pWorld->CGameWorld::GetSavingAllowed());
    EXPECT_TRUE(m_pWorld->CGameWorld::IsTutorialActionRunning());
    Tutorial().RunStep(56000, 56001);
    EXPECT_EQ(Tutorial().GetCurrentActionDef()->GetID(), 56001);
    // Step 0 ends the sequence. Only then is it recorded as done and saving allowed again, and the
    // record is what stops the last start below.
    Tutorial().RunStep(56000, 0);
    EXPECT_TRUE(Tutorial().IsSaveGame());
    EXPECT_TRUE(City().GetTutorialMgrData()->IsActionDone(56000));
    EXPECT_FALSE(Tutorial().StartFirstTutorial());
}

// A step's layer is shown before its items are given.
TEST_F(CQuestManagersTest, AStepIsShownBeforeItsItemsAreGiven)
{
    struct CCoinsAtShow : ITutorialPresenter
    {
        void ShowStep(const CQuestTutorialActionDef& def, int nSequence) override
        {
            // The balance is noted at the moment of showing: it must still be the old one here,
            // and 500 higher once StartAction() has returned. The base call keeps the step list
            // working.
            coins.push_back(pPlayer->GetCoins());
            ITutorialPresenter::ShowStep(def, nSequence);
        }
        const CGamePlayerData* pPlayer = nullptr;
        std::vector<int32_t> coins;
    } presenter;
    presenter.pPlayer = &Player();
    ITutorialPresenter::Register(&presenter);
    const int32_t nCoins = Player().GetCoins();
    ASSERT_EQ(Tutorial().StartAction(56000, false), 56000);
    ASSERT_EQ(presenter.coins.size(), 1u);
    EXPECT_EQ(presenter.coins[0], nCoins);
    EXPECT_EQ(Player().GetCoins(), nCoins + 500);
    // The local presenter is about to be destroyed, so the fixture's own takes its place again.
    ITutorialPresenter::Register(&m_presenter);
}

// Saving depends on all running sequences together: ending 56010 does not turn it on while 56000
// has not reached its saving step.
TEST_F(CQuestManagersTest, TwoSequencesTurnSavingOnOnlyWhenBothEnd)
{
    ASSERT_EQ(Tutorial().StartAction(56010, false), 56010);
    ASSERT_EQ(Tutorial().StartAction(56000, false), 56000);
    Tutorial().AbortSequence(56010);
    EXPECT_FALSE(Tutorial().IsSaveGame());
    Tutorial().RunStep(56000, 56003);
    // Step 56003 saves: its sequence counts as done from now on.
    EXPECT_TRUE(Tutorial().IsSaveGame());
    EXPECT_TRUE(City().GetTutorialMgrData()->IsActionDone(56000));
    // Ending a sequence that has already been counted as done leaves saving on.
    Tutorial().RunStep(56000, -1);
    EXPECT_TRUE(Tutorial().IsSaveGame());
}

// A conditional step waiting on an event needs no target: it is shown (its layer waits off the scene). One waiting
// on a release or the slider still ends its sequence. Forgetting drops running sequences unrecorded.
TEST_F(CQuestManagersTest, TaglessEventStepsWaitAndForgettingRecordsNothing)
{
    // A fresh presenter, so that its step list starts empty and a size of 1 means exactly the one
    // waiting step.
    ITutorialPresenter presenter;
    ITutorialPresenter::Register(&presenter);
    // The two definitions have the same type and no tags and differ in their condition: 3 waits on
    // an event and stays running, 8 ends its sequence at once.
    DefTest::AddDef<CQuestTutorialActionDef>(m_content, R"({"ID":57010,"label":"tev","type":5,"cond":3})");
    DefTest::AddDef<CQuestTutorialActionDef>(m_content, R"({"ID":57011,"label":"trel","type":5,"cond":8})");
    EXPECT_EQ(Tutorial().StartAction(57010, false), 57010);
    EXPECT_EQ(presenter.steps.size(), 1u);
    EXPECT_TRUE(Tutorial().IsSequenceRunning(57010));
    EXPECT_FALSE(Tutorial().IsSaveGame());
    // The start returns the action's id even though the sequence is over by the time it returns,
    // so the id alone does not tell whether it still runs.
    EXPECT_EQ(Tutorial().StartAction(57011, false), 57011);
    EXPECT_FALSE(Tutorial().IsSequenceRunning(57011));
    EXPECT_TRUE(City().GetTutorialMgrData()->IsActionDone(57011));
    // Forgetting differs from ending: 57010 stops and saving comes back on, but the action is not
    // recorded as done and can be started again, as the last start of the test shows.
    Tutorial().ForgetAll();
    EXPECT_FALSE(Tutorial().IsSequenceRunning());
    EXPECT_FALSE(City().GetTutorialMgrData()->IsActionDone(57010));
    EXPECT_TRUE(Tutorial().IsSaveGame());
    // A layer of the forgotten sequence ending later moves nothing on: no step shown or reported, nothing recorded.
    {
        CLogCapture log;
        // Late calls for a sequence that no longer runs must be harmless to the state. The size of
        // 1 also shows that step 57011 was not presented when it was started earlier.
        Tutorial().RunStep(57010, 57011);
        Tutorial().AbortSequence(57010);
        EXPECT_EQ(presenter.steps.size(), 1u);
        EXPECT_FALSE(Tutorial().IsSequenceRunning());
        EXPECT_FALSE(City().GetTutorialMgrData()->IsActionDone(57010));
        EXPECT_TRUE(log.Contains("WARN: CTutorialMgr::RunStep(): sequence 57010 is not running, step 57011 ignored"));
        EXPECT_FALSE(log.Contains("Tutorial Step"));
    }
    EXPECT_EQ(Tutorial().StartAction(57010, false), 57010);
    ITutorialPresenter::Register(nullptr);
}

// A step that cannot be shown must not leave its sequence running, because saving would then stay
// off. Both a step without tags and a step without a definition end the sequence and log an error.
TEST_F(CQuestManagersTest, BrokenStepsEndTheirSequenceWithALogLine)
{
    DefTest::AddDef<CQuestTutorialActionDef>(m_content, R"({"ID":57000,"label":"tbare","type":1})");
    CLogCapture log;
    EXPECT_EQ(Tutorial().StartAction(57000, false), 57000);
    EXPECT_TRUE(log.Contains("ERROR: CTutorialMgr::RunAction(): step 57000 has no tags, sequence 57000 ended"));
    EXPECT_FALSE(Tutorial().IsSequenceRunning());
    EXPECT_TRUE(Tutorial().IsSaveGame());
    ASSERT_EQ(Tutorial().StartAction(56010, false), 56010);
    Tutorial().RunStep(56010, 777777);
    EXPECT_TRUE(log.Contains("ERROR: CTutorialMgr::RunStep(): sequence 56010 names step 777777 without a definition, "
                             "ended"));
    EXPECT_FALSE(Tutorial().IsSequenceRunning());
}

// ---- Hints manager ----

TEST_F(CQuestManagersTest, AHintIsDueAfterItsTimeAndShowsAfterThePause)
{
    // The first run creates the hint's record and the second starts its timer. From there 120 more
    // are not yet enough for the hint to be due, and 122 are.
    Run(1);
    const CHintData* pHint = City().GetHintsMgrData()->GetHintData(1600);
    ASSERT_NE(pHint, nullptr);
    Run(1);
    EXPECT_TRUE(pHint->IsActive());
    Run(120);
    EXPECT_FALSE(Hints().IsHintDue(pHint));
    Run(2);
    EXPECT_TRUE(Hints().IsHintDue(pHint));
    // Being due is not sufficient: the pause between hints has to pass too, which takes the
    // further 300. Showing a hint begins a new pause, so the last check is false again.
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
    // Firing the event directly skips the waiting and leaves only the bulletin's reaction to test:
    // hint 1604 adds no note, hint 1603 adds one of type 17.
    Hints().OnHintShown.Fire(m_content.GetDef<CHintDef>(1604));
    EXPECT_EQ(bulletin.GetNotes().size(), nNotes);
    Hints().OnHintShown.Fire(m_content.GetDef<CHintDef>(1603));
    ASSERT_EQ(bulletin.GetNotes().size(), nNotes + 1);
    EXPECT_EQ(bulletin.GetNotes().back()->type, 17);
}

// Hint 1603 (type 3, "quant" 3): members at most 3 per cent of the fans, with a fan club and a building of type 8 in
// the city. Without fans the ratio is no number, which no "quant" reaches.
TEST_F(CQuestManagersTest, TheMembersHintNeedsFansToCompareWith)
{
    struct Case
    {
        const char* name;
        int32_t fans;
        int32_t members;
        bool met;
    };
    const Case cases[] = {
        {"no fans, no members", 0, 0, false},
        {"no fans", 0, 5, false},
        {"two per cent", 100, 2, true},
        {"five per cent", 100, 5, false},
    };
    const CHintDef& hint = *m_content.GetDef<CHintDef>(1603);
    (void)Build(405, kPlot);
    (void)Build(408, kPlot + 1);
    // The two buildings the hint asks for are up before the loop, so the ratio alone decides each
    // case: 2 members to 100 fans is 2 per cent and within the limit of 3, while 5 to 100 is above
    // it.
    for (const Case& c : cases)
    {
        // Both calls take a change and not a new value, so the difference to the present amount is
        // passed: going from 2 members to 5 adds 3.
        Player().AddFans(c.fans - Player().GetFans());
        Player().ChangeResource(CGamePlayerData::kMembers, c.members - Player().GetMembers());
        EXPECT_EQ(Hints().IsHintConditionMet(hint), c.met) << c.name;
    }
}

// Asking whether this hint's condition is met has a side effect: a yes uses up the growth in lost
// matches, and the same question is answered no until another match is lost. An extra call
// therefore changes what the next caller gets.
TEST_F(CQuestManagersTest, LostMatchesApplyOncePerGrowthAndNothingRunsInATutorial)
{
    const CHintDef& lost = *m_content.GetDef<CHintDef>(1608);
    EXPECT_FALSE(Hints().IsHintConditionMet(lost));
    ++Player().GetStats().lostMatches;
    EXPECT_TRUE(Hints().IsHintConditionMet(lost));
    EXPECT_FALSE(Hints().IsHintConditionMet(lost));
    ASSERT_EQ(Tutorial().StartAction(56010, false), 56010);
    // The count has grown again, so the no that follows is due to the running tutorial and not to
    // a missing loss.
    ++Player().GetStats().lostMatches;
    EXPECT_FALSE(Hints().IsHintConditionMet(lost));
    // Outside a tutorial the first run already creates hint records; here three runs must leave
    // the list empty.
    Run(3);
    EXPECT_TRUE(City().GetHintsMgrData()->GetHints().empty());
}
} // namespace
