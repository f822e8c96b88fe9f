#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/match/CCardClashComp.h"
#include "classes/client/view/gui/match/CMatchEffortSlider.h"
#include "classes/client/view/gui/match/CMatchMainLayer.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/client/view/gui/match/CPowerMoveButton.h"
#include "classes/client/view/gui/team/CStrategySlot.h"
#include "classes/client/view/gui/tutorial/CTutorialConditionalInput.h"
#include "classes/client/view/gui/tutorial/CTutorialInput.h"
#include "classes/client/view/gui/tutorial/CTutorialPresenter.h"
#include "classes/client/view/gui/tutorial/CTutorialTooltip.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CMatchEvent.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/platform/SGCommon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/classes/client/view/gui/match/MatchTestSupport.h"
#include "tests/classes/common/data/DefTestSupport.h"

namespace
{
// Whether a step could not be played since the last look (other message boxes, such as art missing from the
// test bundle, are not the lessons' matter).
bool DesignErrorShown()
{
    for (const sg2d::SGMessageBoxRecord& box : sg2d::SGTakeRecordedMessageBoxes())
        if (box.strTitle == "Design error")
            return true;
    return false;
}

struct SLessonCase
{
    const char* name;
    int step; // a shipped step, started as its own sequence
    int tag;  // the tag the match screen gives the node it points at
};

// The live match screen of a player in a tutorial, with the game's presenter: the shipped match lessons find the
// panels and buttons the screen tags for them.
class CTutorialMatchLessonsGLTest : public match_test::CMatchGLTest, public ::testing::WithParamInterface<SLessonCase>
{
protected:
    void SetUp() override
    {
        match_test::CMatchGLTest::SetUp();
        if (HasFatalFailure())
            return;
        CTutorialPresenter::Install();
        (void)sg2d::SGTakeRecordedMessageBoxes();
    }
    void TearDown() override
    {
        CTutorialPresenter::Get().EndAll();
        if (m_pScreen != nullptr)
        {
            if (City() != nullptr && City()->IsInStack(m_pScreen))
            {
                (void)City()->RemoveLayer(m_pScreen);
                Frames(30);
            }
            m_pScreen->Release();
            m_pScreen->release();
        }
        CTutorialPresenter::Uninstall();
        match_test::CMatchGLTest::TearDown();
    }

    CMatchMainLayer* m_pScreen = nullptr;
};

TEST_P(CTutorialMatchLessonsGLTest, TheLessonPointsAtItsNode)
{
    const SLessonCase& c = GetParam();
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    // A tutorial runs when the screen opens (a step waiting off the scene), so the screen tags its nodes.
    DefTest::AddDef<CQuestTutorialActionDef>(*CGameContentMgr::GetInstance(),
                                             R"({"ID":57300,"label":"tW","type":5,"cond":3,"nextId":-1})");
    ASSERT_EQ(pTutorial->StartAction(57300, false), 57300);
    m_pScreen = CMatchMainLayer::Push(m_pChallenge);
    ASSERT_NE(m_pScreen, nullptr);
    m_pScreen->retain();
    ASSERT_TRUE(RunUntil([this] { return City()->GetTopLayer() == m_pScreen && !City()->IsTransitionRunning(); }, 120));
    // A player who has not had the lesson yet.
    const_cast<std::set<int>&>(pTutorial->GetTutorialMgrData()->GetDone()).erase(c.step);
    ASSERT_EQ(pTutorial->StartAction(c.step, false), c.step);
    Frames(10);
    EXPECT_FALSE(DesignErrorShown());
    ASSERT_TRUE(pTutorial->IsSequenceRunning(c.step));
    sg2d::SGNode* pTarget = nullptr;
    if (auto* pTooltip = dynamic_cast<CTutorialTooltip*>(City()->GetTopLayer()))
        pTarget = pTooltip->GetMainTarget();
    else if (auto* pInput = dynamic_cast<CTutorialConditionalInput*>(City()->GetTopLayer()))
        pTarget = pInput->GetLifted();
    ASSERT_NE(pTarget, nullptr);
    EXPECT_EQ(pTarget->getTag(), c.tag);
}

const SLessonCase kLessons[] = {
    {"skip", 56113, 511},         {"effort", 56118, 506},        {"change", 56107, 507},
    {"effortAttack", 56119, 512}, {"effortDefence", 56120, 512}, {"powerMove", 56191, 513},
};
INSTANTIATE_TEST_SUITE_P(Lessons, CTutorialMatchLessonsGLTest, ::testing::ValuesIn(kLessons),
                         [](const ::testing::TestParamInfo<SLessonCase>& info) { return info.param.name; });

// The live screen played through its lessons with the shipped steps: each lesson pauses the match, shows on the
// node the screen tagged for it, lets its press through, ends, and the match goes on.
class CTutorialMatchPlayGLTest : public match_test::CMatchGLTest
{
protected:
    void SetUp() override
    {
        match_test::CMatchGLTest::SetUp();
        if (HasFatalFailure())
            return;
        CTutorialPresenter::Install();
        (void)sg2d::SGTakeRecordedMessageBoxes();
    }
    void TearDown() override
    {
        CTutorialPresenter::Get().EndAll();
        if (m_pScreen != nullptr)
        {
            if (City() != nullptr && City()->IsInStack(m_pScreen))
            {
                (void)City()->RemoveLayer(m_pScreen);
                Frames(30);
            }
            m_pScreen->Release();
            m_pScreen->release();
        }
        CTutorialPresenter::Uninstall();
        match_test::CMatchGLTest::TearDown();
    }
    CTutorialMgr* Tutorial() const { return CGameWorld::GetTutorialMgr(); }

    void Undo(int nAction) { const_cast<std::set<int>&>(Tutorial()->GetTutorialMgrData()->GetDone()).erase(nAction); }
    bool Open()
    {
        m_pScreen = CMatchMainLayer::Push(m_pChallenge);
        if (m_pScreen == nullptr)
            return false;
        m_pScreen->retain();
        if (!RunUntil([this] { return City()->GetTopLayer() == m_pScreen && !City()->IsTransitionRunning(); }, 120))
            return false;
        m_pScreen->KickOff();
        return RunUntil([this] { return m_pMatch->IsRunning(); }, 120);
    }
    // Plays until the screen runs the step with its lesson on show, the match held.
    bool PlayUntilStep(int nStep, int nFrames)
    {
        return RunUntil(
            [this, nStep]
            {
                return m_pScreen->GetTutorialStep() == nStep && City()->GetTopLayer() != m_pScreen &&
                       !City()->IsTransitionRunning();
            },
            nFrames);
    }
    sg2d::SGNode* LessonTarget() const
    {
        if (auto* pTooltip = dynamic_cast<CTutorialTooltip*>(City()->GetTopLayer()))
            return pTooltip->GetMainTarget();
        if (auto* pInput = dynamic_cast<CTutorialInput*>(City()->GetTopLayer()))
            return pInput->GetLifted();
        return nullptr;
    }
    void Tap(const sg2d::SGPoint& point)
    {
        Touch(0, point);
        Frames(1);
        Touch(2, point);
        Frames(2);
    }

    CMatchMainLayer* m_pScreen = nullptr;
};

TEST_F(CTutorialMatchPlayGLTest, AFirstMatchInTheTutorialTeachesTheEventTheClashAndTheSkip)
{
    DefTest::AddDef<CQuestTutorialActionDef>(*CGameContentMgr::GetInstance(),
                                             R"({"ID":57300,"label":"tW","type":5,"cond":3,"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57300, false), 57300);
    for (int nAction : {56100, 56101, 56113})
        Undo(nAction);
    ASSERT_TRUE(Open());
    ASSERT_EQ(m_pScreen->GetNextTutorialStep(), 1);

    // The first event's bar.
    ASSERT_TRUE(PlayUntilStep(1, 60 * 120));
    EXPECT_TRUE(Tutorial()->IsSequenceRunning(56100));
    ASSERT_NE(LessonTarget(), nullptr);
    EXPECT_EQ(LessonTarget()->getTag(), 500);
    EXPECT_GT(m_pMatch->GetPauseCount(), 0);
    Tap(sg2d::SGPoint(160, 240));
    EXPECT_FALSE(Tutorial()->IsSequenceRunning(56100));
    Frames(2);
    EXPECT_EQ(m_pScreen->GetNextTutorialStep(), 2);
    EXPECT_EQ(m_pMatch->GetPauseCount(), 0) << "the match goes on";

    // The next clash, held until its lesson ends; then the clash opens. Its bar is the newest, on show at the top
    // of the list (the list kept its first bars in view, so the lesson found no bar from the fourth on).
    ASSERT_TRUE(PlayUntilStep(2, 60 * 240));
    ASSERT_NE(LessonTarget(), nullptr);
    EXPECT_EQ(LessonTarget()->getTag(), 501);
    Tap(sg2d::SGPoint(160, 240));
    Frames(2);
    EXPECT_FALSE(Tutorial()->IsSequenceRunning(56101));
    EXPECT_NE(m_pScreen->GetClashComp(), nullptr);
    EXPECT_EQ(m_pScreen->GetNextTutorialStep(), 3);

    // From minute 16 the skip button comes with its lesson.
    ASSERT_TRUE(PlayUntilStep(3, 60 * 600));
    ASSERT_NE(LessonTarget(), nullptr);
    EXPECT_EQ(LessonTarget()->getTag(), 511);
    Tap(sg2d::SGPoint(160, 240));
    Frames(2);
    EXPECT_FALSE(Tutorial()->IsSequenceRunning(56113));
    EXPECT_EQ(m_pScreen->GetNextTutorialStep(), CMatchMainLayer::kNoStep);
    EXPECT_TRUE(m_pScreen->IsSkipButtonShown());
    const int nMinute = m_pMatch->GetStats().minute;
    ASSERT_TRUE(RunUntil([this, nMinute] { return m_pMatch->GetStats().minute > nMinute + 1; }, 60 * 60));
    EXPECT_FALSE(DesignErrorShown());
}

TEST_F(CTutorialMatchPlayGLTest, APlayerPastTheEffortLessonIsToldOfThePowerMoveAndTheMatchGoesOn)
{
    Undo(56189);
    Undo(56191);
    ASSERT_TRUE(Open());

    // The next event brings the power-move popup; a tap closes it and the screen waits for the charge.
    ASSERT_TRUE(PlayUntilStep(6, 60 * 120));
    EXPECT_TRUE(Tutorial()->IsSequenceRunning(56189));
    EXPECT_GT(m_pMatch->GetPauseCount(), 0);
    Tap(sg2d::SGPoint(160, 240));
    Frames(40);
    EXPECT_FALSE(Tutorial()->IsSequenceRunning(56189));
    EXPECT_EQ(m_pScreen->GetTutorialStep(), CMatchMainLayer::kNoStep);
    EXPECT_EQ(m_pScreen->GetNextTutorialStep(), 7);
    EXPECT_EQ(m_pMatch->GetPauseCount(), 0);
    const int nMinute = m_pMatch->GetStats().minute;
    ASSERT_TRUE(RunUntil([this, nMinute] { return m_pMatch->GetStats().minute > nMinute + 1; }, 60 * 60));
    EXPECT_FALSE(DesignErrorShown());
}

// A power move whose clash is staged while the power-move lesson is on show is part of the lesson: its clash runs in
// the lessons' mode.
TEST_F(CTutorialMatchPlayGLTest, APowerMoveStagedDuringItsLessonIsALessonClash)
{
    Undo(56189);
    Undo(56191);
    m_pScreen = CMatchMainLayer::Push(m_pChallenge);
    ASSERT_NE(m_pScreen, nullptr);
    m_pScreen->retain();
    ASSERT_TRUE(RunUntil([this] { return City()->GetTopLayer() == m_pScreen && !City()->IsTransitionRunning(); }, 120));
    m_pScreen->KickOff();
    ASSERT_EQ(m_pScreen->GetNextTutorialStep(), CMatchMainLayer::kStepPowerMoveIntro);
    m_pMatch->StartPowerMove(&m_pMatch->GetHome());
    ASSERT_NE(m_pMatch->GetPowerMove(), nullptr);
    ASSERT_TRUE(RunUntil(
        [this]
        {
            const CCardClashComp* pComp = m_pScreen->GetClashComp();
            return pComp != nullptr && pComp->GetEvent() != nullptr;
        },
        600));
    EXPECT_TRUE(m_pScreen->GetClashComp()->GetEvent()->IsPowerMoveStep());
    ASSERT_EQ(m_pScreen->GetTutorialStep(), CMatchMainLayer::kStepPowerMoveIntro);
    EXPECT_TRUE(m_pScreen->GetClashComp()->IsTutorial());
}

// The power-move lesson on a match whose home side charges its ball by play: once the ball can be used the match
// holds and the lesson lifts the ball; a short press is not enough, a held one ends the lesson and the match goes on.
TEST_F(CTutorialMatchPlayGLTest, AChargedBallTeachesTheHeldPressAndTheMatchGoesOn)
{
    for (int nAction : {56189, 56191, 56106})
        Undo(nAction);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PlayUntilStep(6, 60 * 120));
    Tap(sg2d::SGPoint(160, 240));
    Frames(40);
    ASSERT_EQ(m_pScreen->GetNextTutorialStep(), 7);

    // Nothing is forced: the match plays on until its own events charge the ball.
    ASSERT_TRUE(PlayUntilStep(7, 60 * 60 * 12)) << "charge " << m_pMatch->GetHome().GetPowerMoveCharge();
    EXPECT_TRUE(m_pMatch->GetHome().CanUsePowerMove());
    EXPECT_TRUE(Tutorial()->IsSequenceRunning(56191));
    EXPECT_GT(m_pMatch->GetPauseCount(), 0);
    auto* pInput = dynamic_cast<CTutorialConditionalInput*>(City()->GetTopLayer());
    ASSERT_NE(pInput, nullptr);
    ASSERT_NE(pInput->GetLifted(), nullptr);
    EXPECT_EQ(pInput->GetLifted()->getTag(), 513);
    ASSERT_NE(m_pScreen->GetPowerMoveButton(), nullptr);
    ASSERT_NE(m_pScreen->GetPowerMoveButton()->GetButton(), nullptr);
    EXPECT_TRUE(m_pScreen->GetPowerMoveButton()->GetButton()->IsLayoutEnabled()) << "the ball is ready for the press";
    const sg2d::SGPoint ball = CentreOf(m_pScreen->GetPowerMoveButton()->GetButton());

    // A tap on the ball ends nothing and launches nothing.
    Tap(ball);
    Frames(5);
    EXPECT_EQ(City()->GetTopLayer(), pInput);
    EXPECT_TRUE(Tutorial()->IsSequenceRunning(56191));
    EXPECT_TRUE(m_pMatch->GetStats().powerMoves.empty());

    // Held past the lesson's delay, then lifted: the lesson ends and gives the match back.
    Touch(0, ball);
    Frames(120);
    EXPECT_EQ(City()->GetTopLayer(), pInput) << "the lesson waits for the release";
    Touch(2, ball);
    ASSERT_TRUE(RunUntil([this] { return !Tutorial()->IsSequenceRunning(56191); }, 60));
    Frames(5);
    EXPECT_TRUE(m_pMatch->GetHome().GetPowerMoveState() == 2 || !m_pMatch->GetStats().powerMoves.empty())
        << "the release launches the move (2: in progress)";
    EXPECT_EQ(m_pScreen->GetTutorialStep(), CMatchMainLayer::kNoStep);
    EXPECT_EQ(m_pScreen->GetNextTutorialStep(),
              m_pMatch->GetHome().GetBench().empty() ? CMatchMainLayer::kNoStep : CMatchMainLayer::kStepSubstitution);
    EXPECT_FALSE(City()->IsInStack(pInput));
    EXPECT_FALSE(DesignErrorShown());
    if (m_pMatch->GetHome().GetBench().empty())
        return;

    // The move's clashes settle on their own clocks; the match's next event injures a home player and the injury
    // lesson shows on its bar.
    ASSERT_TRUE(PlayUntilStep(5, 60 * 60 * 4))
        << "queued " << m_pMatch->GetQueuedForcedType() << " next " << m_pScreen->GetNextTutorialStep() << " step "
        << m_pScreen->GetTutorialStep() << " pm " << m_pMatch->GetHome().GetPowerMoveState() << " moves "
        << m_pMatch->GetStats().powerMoves.size() << " running " << m_pMatch->IsRunning();
    EXPECT_TRUE(Tutorial()->IsSequenceRunning(56106));
    ASSERT_NE(LessonTarget(), nullptr);
    EXPECT_EQ(LessonTarget()->getTag(), 504);
}

// The effort lesson: its bubble, then the slider to the right and back to the left, each drag on the real slider;
// the match waits for each and goes on after the last.
TEST_F(CTutorialMatchPlayGLTest, TheEffortLessonWaitsForTheSliderOnEachSide)
{
    Undo(56118);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PlayUntilStep(4, 60 * 240));
    EXPECT_TRUE(m_pScreen->IsBottomPanelShown() || m_pScreen->GetNode("bottomPanel")->numberOfRunningActions() > 0);
    ASSERT_NE(LessonTarget(), nullptr);
    EXPECT_EQ(LessonTarget()->getTag(), 506);
    Tap(sg2d::SGPoint(160, 240));
    Frames(40);

    CMatchEffortSlider* pSlider = m_pScreen->GetEffortSlider();
    ASSERT_NE(pSlider, nullptr);
    struct SDrag
    {
        int dir;
        float dx;
    };
    for (const SDrag& drag : {SDrag{CMatchEffortSlider::kAttack, 60.0f}, SDrag{CMatchEffortSlider::kDefence, -60.0f}})
    {
        SCOPED_TRACE(drag.dir);
        auto* pInput = dynamic_cast<CTutorialConditionalInput*>(City()->GetTopLayer());
        ASSERT_NE(pInput, nullptr);
        EXPECT_EQ(pInput->GetLifted(), pSlider);
        EXPECT_EQ(pSlider->GetHintDirection(), drag.dir);
        EXPECT_GT(m_pMatch->GetPauseCount(), 1) << "the lesson's pause and the slider's";
        // A tap beside the slider does nothing; a drag to the wrong side keeps the step.
        Tap(sg2d::SGPoint(160, 300));
        EXPECT_EQ(City()->GetTopLayer(), pInput);
        const sg2d::SGPoint centre = CentreOf(pSlider->GetHandle());
        Drag(centre, -drag.dx, 0.0f, 6);
        Frames(2);
        EXPECT_EQ(City()->GetTopLayer(), pInput);
        EXPECT_EQ(pSlider->GetHintDirection(), drag.dir);
        Drag(CentreOf(pSlider->GetHandle()), 2.0f * drag.dx, 0.0f, 6);
        Frames(40);
        EXPECT_NE(City()->GetTopLayer(), pInput);
        EXPECT_EQ(pSlider->GetValue() > 0.0f, drag.dir == CMatchEffortSlider::kAttack);
    }
    Frames(5);
    EXPECT_EQ(pSlider->GetHintDirection(), 0);
    EXPECT_FALSE(Tutorial()->IsSequenceRunning(56118));
    EXPECT_EQ(City()->GetTopLayer(), m_pScreen);
    EXPECT_EQ(m_pScreen->GetNextTutorialStep(), 6);
    EXPECT_EQ(m_pMatch->GetPauseCount(), 0);
    EXPECT_LT(m_pMatch->GetHome().GetEffort(), 0.0f) << "the player's last drag steers the team";
    EXPECT_FALSE(DesignErrorShown());
}

// The strategy lesson from the match statistics: the team screen, its strategy button, and the row of the
// strategy that beats the rival of the match in hand (the list keeps its last row first); the pick ends it.
TEST_F(CTutorialMatchPlayGLTest, TheStrategyLessonLeadsToTheStrategyThatBeatsTheRival)
{
    const int nRival = m_pMatch->GetAway().GetStrategyType();
    ASSERT_GE(nRival, 0);
    const auto& strategies = CGameContentMgr::GetInstance()->GetStrategyDefs();
    const CStrategyDef* pBeating = nullptr;
    for (const CStrategyDef* pStrategy : strategies)
        if (pBeating == nullptr && CStrategyDef::GetMatchup(pStrategy->GetType(), nRival) == -1)
            pBeating = pStrategy;
    ASSERT_NE(pBeating, nullptr);

    ASSERT_NE(CMatchStatistics::Show(m_pChallenge), nullptr);
    ASSERT_TRUE(RunUntil(
        []
        {
            return dynamic_cast<CMatchStatistics*>(City()->GetTopLayer()) != nullptr && !City()->HasPendingRequests() &&
                   !City()->IsTransitionRunning();
        },
        120));
    Undo(56167);
    ASSERT_EQ(Tutorial()->StartAction(56167, false), 56167);
    Frames(30);
    Tap(sg2d::SGPoint(160, 240)); // the popup
    for (int nTag : {531, 532})
    {
        SCOPED_TRACE(nTag);
        ASSERT_TRUE(RunUntil([this] { return LessonTarget() != nullptr && !City()->IsTransitionRunning(); }, 180));
        ASSERT_EQ(LessonTarget()->getTag(), nTag);
        Tap(CentreOf(LessonTarget()));
        Frames(30);
    }
    ASSERT_TRUE(RunUntil([this] { return LessonTarget() != nullptr && !City()->IsTransitionRunning(); }, 180));
    auto* pRow = dynamic_cast<CStrategySlot*>(LessonTarget());
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pRow->GetStrategy(), pBeating);
    Tap(CentreOf(pRow));
    ASSERT_TRUE(RunUntil([this] { return !Tutorial()->IsSequenceRunning(56167); }, 180));
    EXPECT_EQ(CGameWorld::GetPlayer()->GetTeam()->GetTeamData()->GetStrategy(), pBeating);
    EXPECT_FALSE(DesignErrorShown());
}

class CTutorialNoMatchGLTest : public CTutorialMatchPlayGLTest
{
protected:
    bool PreparesMatch() const override { return false; }
};

TEST_F(CTutorialNoMatchGLTest, WithoutAMatchInHandTheStrategyStepKeepsItsSlot)
{
    ASSERT_EQ(CGameWorld::GetMatchMgr()->GetMatch(), nullptr);
    ASSERT_EQ(CGameWorld::GetMatchMgr()->GetChampionship(), nullptr);
    EXPECT_EQ(CTutorialInput::StrategySlot(3), 3);
    EXPECT_FALSE(LinesWith("keeps its slot 3").empty());
}
} // namespace
