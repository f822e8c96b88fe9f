/*
 * Checks how a match outcome becomes objectives and stars, and how the challenge manager hands out
 * rivals, challenges and event stages. The first two groups call static functions with plain
 * outcomes, so they need neither a game nor a world. The manager tests share a fixture that adds
 * its own definitions, makes the world over them and then borrows the manager from it. Their
 * results are mostly compared by pointer, because what is kept, shared or replaced matters as much
 * as the values.
 */
#include "classes/common/game/CChallenge.h"

#include "classes/common/data/CCardData.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CTeamDef.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CEventChallenge.h"

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/championship/ChallengeTestSupport.h"
#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
using SOutcome = CChallenge::SOutcome;

// One row of the condition table: nCondition and nValue go to IsObjectiveMet() together with the
// outcome, and bMet is the answer expected. szName becomes part of the test's name, so it must be
// unique in the table and hold only letters, digits and underscores.
struct SObjectiveCase
{
    const char* szName;
    int nCondition;
    int nValue;
    SOutcome outcome;
    bool bMet;
};

// Parameterised on a row, so every row runs and is reported as a test of its own, and one that
// fails doesn't hide those after it.
class CChallengeObjectiveTest : public testing::TestWithParam<SObjectiveCase>
{
};

// The win is asked for before the condition itself. A 1-1 draw stays within the five goals that
// condition 3 would allow against, and a 0-2 defeat was played without changes as condition 5
// wants, yet both rows expect false.
TEST_P(CChallengeObjectiveTest, TheConditionTableNeedsTheWin)
{
    const SObjectiveCase& c = GetParam();
    // Conditions 0 to 2 are lower bounds: 3-1 is a difference of 2, which reaches 2 but not 3.
    // Condition 3 is an upper bound: one goal against meets 1 but not 0. Conditions 6 and 7
    // compare the ID in nValue with the outcome's formation or strategy.
    EXPECT_EQ(CChallenge::IsObjectiveMet(c.nCondition, c.nValue, c.outcome), c.bMet);
}

// Outcomes: home goals, away goals, no line-up change, formation, strategy.
const SObjectiveCase kObjectiveCases[] = {
    {"DrawMeetsNothing", 3, 5, {1, 1, true, 7200, 7100}, false},
    {"DefeatMeetsNothing", 5, 0, {0, 2, true, 7200, 7100}, false},
    {"DifferenceReached", 0, 2, {3, 1, true, 7200, 7100}, true},
    {"DifferenceShort", 0, 3, {3, 1, true, 7200, 7100}, false},
    {"GoalsScored", 1, 3, {3, 1, true, 7200, 7100}, true},
    {"GoalsScoredShort", 2, 4, {3, 1, true, 7200, 7100}, false},
    {"GoalsConceded", 3, 1, {3, 1, true, 7200, 7100}, true},
    {"GoalsConcededTooMany", 3, 0, {3, 1, true, 7200, 7100}, false},
    {"StreakNever", 4, 0, {9, 0, true, 7200, 7100}, false},
    {"NoChanges", 5, 0, {1, 0, true, 7200, 7100}, true},
    {"ChangesMade", 5, 0, {1, 0, false, 7200, 7100}, false},
    {"Formation", 6, 7200, {1, 0, true, 7200, 7100}, true},
    {"OtherFormation", 6, 7201, {1, 0, true, 7200, 7100}, false},
    {"Strategy", 7, 7100, {1, 0, true, 7200, 7100}, true},
    {"UnknownCondition", 8, 0, {1, 0, true, 7200, 7100}, false},
};
// The last argument names each test after its row instead of its index, so adding a row in the
// middle renames no other test.
INSTANTIATE_TEST_SUITE_P(Conditions, CChallengeObjectiveTest, testing::ValuesIn(kObjectiveCases),
                         [](const testing::TestParamInfo<SObjectiveCase>& info) { return info.param.szName; });

TEST(CChallengeStarsTest, StarsAreSequentialAndNeedTheMainObjective)
{
    // Main objective: win by two. Then star 1 asks for three goals, star 2 for no line-up change
    // and star 3 for no goal against.
    CChallengeDef def;
    RecordTest::LoadDef(def, R"({"ID":1,"pId":0,"epId":1,"rivId":1,"cond":0,"condVal":2,
        "star1":[1,3,100,1,1],"star2":[5,0,100,1,1],"star3":[3,0,100,1,1]})");
    // A difference of 2 meets the main objective, and stars 1 and 2 follow. The goal against stops
    // the count before star 3.
    EXPECT_EQ(CChallenge::CountStars(def, {3, 1, true, 0, 0}), 2);
    EXPECT_EQ(CChallenge::CountStars(def, {3, 1, false, 0, 0}), 1);
    // Two goals miss star 1, so the count ends at 0 even though stars 2 and 3 would be met by
    // themselves.
    EXPECT_EQ(CChallenge::CountStars(def, {2, 0, true, 0, 0}), 0);
    // A win by one goal fails the main objective, and no star is looked at without it.
    EXPECT_EQ(CChallenge::CountStars(def, {2, 1, true, 0, 0}), 0);
    EXPECT_EQ(CChallenge::CountStars(def, {4, 0, true, 0, 0}), 3);
}

// Every test gets a world made over two rivals: 8001 with three strategies and 8002 with none.
// Challenges 730 and 731 play them in that order, and so do stages 0 and 1 of event 1890.
class CChallengeMgrTest : public GameTest::CGameTest
{
protected:
    CChallengeMgrTest()
    {
        // The order matters: the game comes first, then the definitions, and the world last, so
        // that the manager finds every ID the tests ask for.
        NewGame();
        AddDef<CStrategyDef>(R"({"ID":7101,"type":1})");
        AddDef<CStrategyDef>(R"({"ID":7102,"type":2})");
        AddDef<CTeamDef>(R"({"ID":8001,"name":"Rivals","formId":7200,"straIds":[7100,7101,7102],
            "players":[20000,20001,20002,20003,20004,20005,20006,20007,20008,20009,20010],"bench":[]})");
        // The empty strategy list is the edge case for NextRivalStrategy().
        AddDef<CTeamDef>(R"({"ID":8002,"name":"Plain","formId":7200,"straIds":[],
            "players":[20000,20001,20002,20003,20004,20005,20006,20007,20008,20009,20010],"bench":[]})");
        AddDef<CChallengeDef>(R"({"ID":730,"pId":0,"epId":760,"rivId":8001,
            "star1":[0,1,-1,0,0],"star2":[0,1,-1,0,0],"star3":[0,1,-1,0,0]})");
        AddDef<CEventDef>(R"({"ID":1890,"type":0,"duration":100,"rivalTeams":[
            {"idTeam":8001,"winCondition":0,"winValue":1},{"idTeam":8002,"winCondition":0,"winValue":1}]})");
        AddDef<CChallengeDef>(R"({"ID":731,"pId":0,"epId":760,"rivId":8002,
            "star1":[0,1,-1,0,0],"star2":[0,1,-1,0,0],"star3":[0,1,-1,0,0]})");
        MakeWorld();
        m_pChallenges = CGameWorld::GetChallengeMgr();
    }

    // Borrowed from the world and never deleted here.
    CChallengeMgr* m_pChallenges = nullptr;
};

TEST_F(CChallengeMgrTest, RivalTeamsShareTheirCardsAndALaterCallRestartsFromTheDefinition)
{
    ASSERT_NE(m_pChallenges, nullptr);
    // The second argument raises the skills of the rival's cards; 0 leaves them as the definition
    // gives them.
    CTeamData* pTeam = m_pChallenges->GetRivalTeam(8001, 20);
    ASSERT_NE(pTeam, nullptr);
    ASSERT_EQ(pTeam->GetLineup().size(), 11u);
    CCardData* pCard = pTeam->GetLineup().begin()->second;
    // The line-up and GetRivalCard() lead to the same card object, so a change made through one
    // shows in the other.
    EXPECT_EQ(pCard, m_pChallenges->GetRivalCard(pCard->GetDefID()));
    // Kept as a number, because the next call changes this same card in place.
    const int32_t nTrained = pCard->GetTotalSkill();
    // The same team object comes back, reset. Whoever still holds the pointer from the first call
    // now sees the untrained rival.
    EXPECT_EQ(m_pChallenges->GetRivalTeam(8001, 0), pTeam);
    EXPECT_LT(pCard->GetTotalSkill(), nTrained);
    EXPECT_EQ(pCard->GetTotalSkill(), 10 + 20 + 30);
}

TEST_F(CChallengeMgrTest, TheRivalStrategyTurnsFromTheSecondAndAChallengeIsMadeOncePerRecord)
{
    ASSERT_NE(m_pChallenges, nullptr);
    CChallengeData record;
    ASSERT_TRUE(record.Init(CGameObjectData::TInitInfo(730, false)));
    CChallenge* pChallenge = m_pChallenges->GetChallenge(&record);
    ASSERT_NE(pChallenge, nullptr);
    // Asking again with the same record must not build a second challenge, or the rival's turn of
    // strategies would begin anew.
    EXPECT_EQ(m_pChallenges->GetChallenge(&record), pChallenge);
    EXPECT_EQ(m_pChallenges->GetCurrentChallenge(), pChallenge);
    std::vector<int32_t> turns;
    // Four calls over the list 7100, 7101, 7102 show both the start and the wrap: the first call
    // already moves on to 7101, and after 7102 comes 7100 again.
    for (int i = 0; i < 4; ++i)
    {
        pChallenge->NextRivalStrategy();
        turns.push_back(pChallenge->GetAwayTeam()->GetStrategy()->GetID());
    }
    EXPECT_EQ(turns, (std::vector<int32_t>{7101, 7102, 7100, 7101}));

    // A rival without strategies keeps the one it has.
    CChallengeData plain;
    ASSERT_TRUE(plain.Init(CGameObjectData::TInitInfo(731, false)));
    CChallenge* pPlain = m_pChallenges->GetChallenge(&plain);
    ASSERT_NE(pPlain, nullptr);
    const CStrategyDef* pBefore = pPlain->GetAwayTeam()->GetStrategy();
    pPlain->NextRivalStrategy();
    EXPECT_EQ(pPlain->GetAwayTeam()->GetStrategy(), pBefore);
    EXPECT_EQ(pPlain->GetTitleTextId(), "##IDS_GEN_LAB_GHALLENGE##");
}
TEST_F(CChallengeMgrTest, OnlyTheLastEventStageIsKeptUntilTheNextOrTheRelease)
{
    ASSERT_NE(m_pChallenges, nullptr);
    CEventData::TEDInitInfo info;
    info.defID = 1890;
    info.key = "stages";
    // The test owns the event; the manager is only given the raw pointer for each stage.
    std::unique_ptr<CEventData> pEvent(CGameObjectData::Create<CEventData>(info));
    ASSERT_NE(pEvent, nullptr);
    CEventChallenge* pFirst = m_pChallenges->MakeEventChallenge(pEvent.get(), 0);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(m_pChallenges->GetEventChallenge(), pFirst);
    // Each new stage takes the place of the last (the leak checker holds the pairs given up).
    CEventChallenge* pSecond = m_pChallenges->MakeEventChallenge(pEvent.get(), 1);
    // From here on pFirst must not be used, as its stage has been replaced.
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(m_pChallenges->GetEventChallenge(), pSecond);
    EXPECT_EQ(pSecond->GetRivalIndex(), 1);
    // Index 1 is the second entry of the event's rivalTeams, team 8002, and the stage plays the
    // manager's shared team object rather than a copy.
    EXPECT_EQ(pSecond->GetAwayTeam(), m_pChallenges->GetRivalTeam(8002, 0));
    // A stage the event lacks keeps none, the last one given up too.
    CLogCapture log;
    EXPECT_EQ(m_pChallenges->MakeEventChallenge(pEvent.get(), 2), nullptr);
    EXPECT_EQ(m_pChallenges->GetEventChallenge(), nullptr);
    EXPECT_TRUE(log.Contains("WARN: CChallengeMgr::MakeEventChallenge(): stage 2 of the event cannot be played"));
    EXPECT_EQ(m_pChallenges->MakeEventChallenge(nullptr, 0), nullptr);
    // A stage is made again first, since after the refusals there is none and the check behind
    // Release() would hold without any release.
    ASSERT_NE(m_pChallenges->MakeEventChallenge(pEvent.get(), 0), nullptr);
    m_pChallenges->Release();
    EXPECT_EQ(m_pChallenges->GetEventChallenge(), nullptr);
}
} // namespace
