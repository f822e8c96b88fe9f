#include "classes/client/view/gui/tutorial/CTutorialPopup.h"
#include "classes/client/view/gui/tutorial/CTutorialPresenter.h"
#include "classes/client/view/gui/tutorial/CTutorialTooltip.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"
#include "tests/classes/common/data/DefTestSupport.h"

namespace
{
using city_test::CCityGLTest;

// The city with the real presenter showing small step fixtures.
class CTutorialLayersGLTest : public CCityGLTest
{
protected:
    void SetUp() override
    {
        CCityGLTest::SetUp();
        if (HasFatalFailure())
            return;
        CTutorialPresenter::Install();
        (void)sg2d::SGTakeRecordedMessageBoxes();
    }
    void TearDown() override
    {
        CTutorialPresenter::Uninstall();
        CCityGLTest::TearDown();
    }

    static CTutorialMgr* Tutorial() { return CGameWorld::GetTutorialMgr(); }
    static void AddStep(const std::string& strJson)
    {
        DefTest::AddDef<CQuestTutorialActionDef>(*CGameContentMgr::GetInstance(), strJson);
    }
    static bool Done(int nSequence) { return Tutorial()->GetTutorialMgrData()->IsActionDone(nSequence); }
    template <class T> static T* Top() { return dynamic_cast<T*>(City()->GetTopLayer()); }
    void Settle() { Frames(10); }
};

// A popup step is pushed by the presenter; a tap removes it, its exit runs the next step, and the last step ends
// the sequence with nothing left held. A second tap in the same frame pops nothing else.
TEST_F(CTutorialLayersGLTest, APopupChainRunsToItsEndByTaps)
{
    AddStep(R"({"ID":57100,"label":"tA","type":0,"title":"##IDS_LBL_CONTINUE##","nextId":57101})");
    AddStep(R"({"ID":57101,"label":"tB","type":0,"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57100, false), 57100);
    Settle();
    auto* pFirst = Top<CTutorialPopup>();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetActionDef()->GetID(), 57100);
    EXPECT_FALSE(pFirst->GetLayerInfo().hidesPrevious);
    EXPECT_EQ(CTutorialPresenter::Get().GetLayers().size(), 1u);
    const size_t uStack = City()->GetStackSize();
    sg2d::SGTouch touch;
    pFirst->sgTouchEnded(&touch, nullptr);
    pFirst->sgTouchEnded(&touch, nullptr);
    Settle();
    auto* pSecond = Top<CTutorialPopup>();
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->GetActionDef()->GetID(), 57101);
    EXPECT_EQ(City()->GetStackSize(), uStack);
    pSecond->sgTouchEnded(&touch, nullptr);
    Settle();
    EXPECT_EQ(Top<CTutorialPopup>(), nullptr);
    EXPECT_TRUE(IsCityIdle());
    EXPECT_FALSE(Tutorial()->IsSequenceRunning(57100));
    EXPECT_TRUE(Done(57100));
    EXPECT_TRUE(CTutorialPresenter::Get().GetLayers().empty());
}

// A tag path that finds nothing shows the design error with the path, ends the tutorial and takes its layer away.
TEST_F(CTutorialLayersGLTest, ATargetNotFoundEndsTheTutorialAndRemovesItsLayer)
{
    AddStep(R"({"ID":57110,"label":"tC","type":1,"text":"##IDS_LBL_CONTINUE##","tags":[10,20,30]})");
    ASSERT_EQ(Tutorial()->StartAction(57110, false), 57110);
    Settle();
    const auto boxes = sg2d::SGTakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strTitle, "Design error");
    EXPECT_NE(boxes[0].strMessage.find("taget with tag 1020:30: not found for action 57110"), std::string::npos);
    EXPECT_FALSE(Tutorial()->IsSequenceRunning());
    EXPECT_TRUE(Tutorial()->IsSaveGame());
    EXPECT_EQ(Top<CTutorialTooltip>(), nullptr);
    EXPECT_TRUE(IsCityIdle());
    EXPECT_TRUE(CTutorialPresenter::Get().GetLayers().empty());
}

// A step of an unknown type takes the design-error path; a step that cannot be shown without a city is forgotten
// unrecorded with saving back on.
TEST_F(CTutorialLayersGLTest, StepsThatCannotShowEndOrAreForgotten)
{
    AddStep(R"({"ID":57120,"label":"tD","type":6,"sgame":false})");
    ASSERT_EQ(Tutorial()->StartAction(57120, false), 57120);
    EXPECT_EQ(sg2d::SGTakeRecordedMessageBoxes().size(), 1u);
    EXPECT_FALSE(Tutorial()->IsSequenceRunning());
    EXPECT_TRUE(Done(57120));

    AddStep(R"({"ID":57121,"label":"tE","type":0,"sgame":false})");
    ASSERT_EQ(Tutorial()->StartAction(57121, false), 57121);
    Settle();
    ASSERT_NE(Top<CTutorialPopup>(), nullptr);
    EXPECT_FALSE(Tutorial()->IsSaveGame());
    // The city going away ends its layers silently; the manager forgets the sequence as after a restart.
    CTutorialPresenter::Get().EndAll();
    EXPECT_FALSE(Tutorial()->IsSequenceRunning());
    EXPECT_FALSE(Done(57121));
    EXPECT_TRUE(Tutorial()->IsSaveGame());
    EXPECT_TRUE(CTutorialPresenter::Get().GetLayers().empty());
}

// A tooltip waiting on the header's home: the home signal before any tap removes the layer and ends the step.
TEST_F(CTutorialLayersGLTest, AWaitingTooltipEndsAtTheHomeSignalBeforeAnyTap)
{
    // The step points at the city layer itself.
    City()->GetFirstLayer()->setTag(57999);
    AddStep(R"({"ID":57130,"label":"tF","type":1,"cond":2,"text":"##IDS_LBL_CONTINUE##","tags":[57999],"nextId":-1})");
    ASSERT_EQ(Tutorial()->StartAction(57130, false), 57130);
    Settle();
    auto* pTooltip = Top<CTutorialTooltip>();
    ASSERT_NE(pTooltip, nullptr);
    EXPECT_EQ(pTooltip->GetMainTarget(), City()->GetFirstLayer());
    EXPECT_TRUE(pTooltip->IsWaitingEvent());
    City()->GetHeader()->GoHome();
    Settle();
    EXPECT_EQ(Top<CTutorialTooltip>(), nullptr);
    EXPECT_FALSE(Tutorial()->IsSequenceRunning(57130));
    EXPECT_TRUE(Done(57130));
    EXPECT_TRUE(CTutorialPresenter::Get().GetLayers().empty());
}
} // namespace
