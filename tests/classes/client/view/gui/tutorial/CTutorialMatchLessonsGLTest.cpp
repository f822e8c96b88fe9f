#include "classes/client/view/gui/match/CMatchMainLayer.h"
#include "classes/client/view/gui/tutorial/CTutorialConditionalInput.h"
#include "classes/client/view/gui/tutorial/CTutorialPresenter.h"
#include "classes/client/view/gui/tutorial/CTutorialTooltip.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/platform/SGCommon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/classes/client/view/gui/match/MatchTestSupport.h"
#include "tests/classes/common/data/DefTestSupport.h"

namespace
{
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
    EXPECT_TRUE(sg2d::SGTakeRecordedMessageBoxes().empty());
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
    {"skip", 56113, 511},
    {"effort", 56118, 506},
    {"change", 56107, 507},
    {"powerMove", 56191, 506},
};
INSTANTIATE_TEST_SUITE_P(Lessons, CTutorialMatchLessonsGLTest, ::testing::ValuesIn(kLessons),
                         [](const ::testing::TestParamInfo<SLessonCase>& info) { return info.param.name; });
} // namespace
