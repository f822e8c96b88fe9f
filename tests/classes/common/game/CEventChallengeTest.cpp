/*
 * Plays single stages of an event with stars, without the challenge manager. The fixture creates a
 * running event with three stages, and InitStage() binds a stage object to one of them by its
 * index. The stage takes its teams and stars from the event, so the tests prepare the event first
 * and read it again after the match.
 */
#include "classes/common/game/CEventChallenge.h"

#include "classes/common/data/CCityData.h"
#include "classes/common/data/CEventChallengeDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/event/CEventData.h"

#include "tests/classes/common/data/event/EventTestSupport.h"
#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
class CEventChallengeTest : public testing::Test, protected GameTest::CGameEnvironment
{
protected:
    CEventChallengeTest() : CGameEnvironment(EventTest::EventFiles())
    {
        NewGame();
        MakeWorld();
        CEventData::TEDInitInfo info;
        info.defID = 1800;
        info.start = RecordTest::kNow - 10;
        info.end = RecordTest::kNow + 1000;
        info.key = "rivals";
        m_pEvent.reset(CGameObjectData::Create<CEventData>(info));
    }

    // Returns the stage's own answer, so a test can also ask for an index that must be refused.
    // The definition is left at its defaults.
    bool InitStage(CEventChallenge& stage, int nIndex)
    {
        CEventChallenge::TInitInfo info;
        info.def = &m_def;
        info.eventData = m_pEvent.get();
        info.rivalIndex = nIndex;
        return stage.Init(info);
    }

    CEventChallengeDef m_def;
    std::unique_ptr<CEventData> m_pEvent;
};

TEST_F(CEventChallengeTest, AStagePlaysTheEventTeamAgainstItsRivalAndFillsTheStadium)
{
    // Set before the stage is initialised, which then reports the two stars as already held.
    m_pEvent->SetStageStars(1, 2);
    CEventChallenge stage;
    ASSERT_TRUE(InitStage(stage, 1));
    EXPECT_EQ(stage.GetHomeTeam(), m_pEvent->GetTeam());
    ASSERT_NE(stage.GetAwayTeam(), nullptr);
    EXPECT_EQ(stage.GetStarsHeld(), 2);
    EXPECT_EQ(stage.GetRivalEntry().nTeam, 8000);
    EXPECT_EQ(stage.GetAttendance(), CGameWorld::GetInstance()->GetStadiumCapacity());
    EXPECT_EQ(stage.GetTitleTextId(), "##IDS_EV_TAB##");
}

TEST_F(CEventChallengeTest, AStageOutsideTheEventIsRefused)
{
    CLogCapture log;
    CEventChallenge stage;
    // The stages are 0 to 2, so 3 is the first index outside.
    EXPECT_FALSE(InitStage(stage, 3));
    EXPECT_TRUE(log.Contains("ERROR: CEventChallenge::Init(): stage 3 is no stage of the event"));
}

TEST_F(CEventChallengeTest, ALostStageStoresNothingAndAnnouncesTheEndOnce)
{
    CEventChallenge stage;
    ASSERT_TRUE(InitStage(stage, 0));
    struct SCounter
    {
        int n = 0;
        void On(CChampionship*) { ++n; }
    } finished;
    TEventListener<CChampionship*> listener;
    listener.Connect(CChampionship::ms_OnMatchFinished, TDelegate<CChampionship*>(&finished, &SCounter::On));
    // Without a match there is no win to score: the end is announced, but the event's stars stay
    // untouched.
    stage.OnMatchFinished(nullptr);
    EXPECT_EQ(finished.n, 1);
    EXPECT_EQ(stage.GetLastStars(), 0);
    EXPECT_EQ(m_pEvent->GetStars(), (std::vector<int>{0, 0, 0}));
}
} // namespace
