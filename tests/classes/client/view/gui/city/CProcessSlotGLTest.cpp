/*
 * Follows the sparkle on a task bar row through its whole life: absent at first, added when the
 * time power-up becomes active, kept on a repeated event and gone once the task is finished. The
 * test changes only the player and task data, then fires the change event or refreshes the row,
 * and reads the result through the row's GetSpark.
 */
#include "classes/client/view/gui/city/CCityFooter.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/city/CCityTaskList.h"
#include "classes/client/view/gui/city/CProcessSlot.h"
#include "classes/client/view/gui/components/CPowerupSpark.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/game/CBuilding.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"

using city_test::CCityGLTest;

namespace
{
// The shipped research centre's first research and the power-up that cuts research times.
constexpr int32_t kResearchCentre = 402;
constexpr int32_t kFirstResearch = 4026;
constexpr int32_t kScientists = 321;

// A time power-up on a running research marks its row of the city task bar with a sparkle laid over the row's bar,
// once, and the sparkle goes back to its pool when the task ends.
TEST_F(CCityGLTest, ATimePowerUpSparklesOverTheRunningTaskRowsBar)
{
    CBuilding* pCentre = BuildOnFreePlot(kResearchCentre, 1);
    ASSERT_NE(nullptr, pCentre);
    CTaskData* pResearch = pCentre->GetBuildingData()->GetTaskForDef(kFirstResearch);
    ASSERT_NE(nullptr, pResearch);
    // The research has to be running before the tab opens, because the test looks for its row in
    // the list.
    ASSERT_TRUE(
        CityData()->GetTaskMgrData()->StartTask(pResearch, new CTaskData::TStartInfo(pResearch->GetDataID(), false)));
    auto* pFooter = dynamic_cast<CCityFooter*>(Layer()->GetFooter());
    ASSERT_NE(nullptr, pFooter);
    CCityTaskList* pBar = pFooter->GetTaskList();
    pBar->Open(CCityTaskList::kTabManagement);
    Frames(2);
    auto* pRow = dynamic_cast<CProcessSlot*>(pBar->GetList()->GetSlot(0));
    ASSERT_NE(nullptr, pRow);
    ASSERT_EQ(pResearch, pRow->GetTask());
    EXPECT_EQ(nullptr, pRow->GetSpark());
    // Counted before the sparkle exists, so the last check can prove that it left the frame and
    // that the row did not merely forget its pointer.
    const unsigned int uFrameChildren = pRow->GetBarFrame()->getChildrenCount();
    const CPowerupDef* pScientists = CGameContentMgr::FindDef<CPowerupDef>(kScientists);
    ASSERT_NE(nullptr, pScientists);
    Player()->ActivatePowerup(*pScientists);
    // The sparkle is expected as soon as the event returns, with no frame in between.
    CPlayerDataEvents::Get().OnChanged.Fire(Player());
    CPowerupSpark* pSpark = pRow->GetSpark();
    ASSERT_NE(nullptr, pSpark);
    EXPECT_TRUE(pSpark->IsInitialised());
    EXPECT_EQ(pRow->GetBarFrame(), pSpark->getParent());
    const sg2d::SGRect covered = pSpark->boundingBox();
    EXPECT_FLOAT_EQ(pRow->GetBarFrame()->getContentSize().width, covered.size.width);
    EXPECT_FLOAT_EQ(pRow->GetBarFrame()->getContentSize().height, covered.size.height);
    // A second event with the power-up still active must keep the same object, hence the pointer
    // comparison.
    CPlayerDataEvents::Get().OnChanged.Fire(Player());
    EXPECT_EQ(pSpark, pRow->GetSpark());
    CityData()->GetTaskMgrData()->FinishTask(pResearch);
    // The row is refreshed by hand after the task ends, and only then must it have let go of the
    // sparkle.
    pRow->Refresh();
    EXPECT_EQ(nullptr, pRow->GetSpark());
    EXPECT_EQ(uFrameChildren, pRow->GetBarFrame()->getChildrenCount());
}
} // namespace
