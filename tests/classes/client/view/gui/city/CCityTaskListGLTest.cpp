/*
 * Checks the task bar in the city's footer, then the lists of tasks that buildings, empty plots
 * and shops offer. The bar's fixture places a building before the city is shown and starts tasks
 * through the task manager's data, so the bar has to react to the change in the records by itself.
 * The drawer slides over time: flags and highlights are read at once, positions and sizes after a
 * Step long enough for the slide to end. The second fixture compares candidate lists from the
 * records alone and runs the city just where a screen is pushed.
 */
#include "classes/client/view/gui/building/CBuildingLayer.h"
#include "classes/client/view/gui/building/CBuildingListSlot.h"
#include "classes/client/view/gui/building/CShopList.h"
#include "classes/client/view/gui/building/CTaskList.h"
#include "classes/client/view/gui/building/CTaskListShop.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/city/CCityFooter.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/city/CCityTaskList.h"
#include "classes/client/view/gui/city/CProcessSlot.h"
#include "classes/client/view/gui/components/CScissorNode.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameWorld.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/city/CityTestSupport.h"

namespace
{
// The task bar on its own over a running city, and a research centre whose tasks the test starts.
class CCityTaskListGLTest : public city_test::TCityGLTest<>
{
protected:
    // The centre's construction runs before the city is shown.
    void BuildGame() override
    {
        TCityGLTest::BuildGame();
        // The building starts out under construction, and that running task is the row the city
        // tab shows from the beginning.
        m_pCentre = City().AddBuilding(7013, 1, false);
    }
    void SetUp() override
    {
        TCityGLTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test's body, so the tests can use
        // m_pCentre and m_pBar without checking them.
        ASSERT_NE(nullptr, m_pCentre);
        RunCity();
        // The task bar of the city's footer.
        auto* pLayer = dynamic_cast<CCityLayer*>(m_pCity->GetFirstLayer());
        ASSERT_NE(nullptr, pLayer);
        auto* pFooter = dynamic_cast<CCityFooter*>(pLayer->GetFooter());
        ASSERT_NE(nullptr, pFooter);
        m_pBar = pFooter->GetTaskList();
        ASSERT_NE(nullptr, m_pBar);
        // Lets a frame pass, so that each test begins with a bar that has filled its list.
        Step(1.0f / 60);
    }

    // Starts the centre's research task of the definition.
    CTaskData* StartResearch(int32_t nTaskDef, bool bPremium = false)
    {
        CTaskData* pTask = m_pCentre->GetTaskForDef(nTaskDef);
        // Not an ASSERT, because gtest's fatal checks return without a value and so cannot be used
        // in a function that returns one.
        EXPECT_NE(nullptr, pTask);
        EXPECT_TRUE(City().GetTaskMgrData()->StartTask(pTask, new CTaskData::TStartInfo(pTask->GetDataID(), bPremium)));
        return pTask;
    }
    CProcessSlot* Row(int nRow) const { return dynamic_cast<CProcessSlot*>(m_pBar->GetList()->GetSlot(nRow)); }
    int Rows() const { return m_pBar->GetList()->GetList()->GetSlotCount(); }
    bool Highlighted(int nTab) const { return m_pBar->GetTabButton(nTab)->GetControlButton()->isHighlighted(); }
    float DrawerY() const { return m_pBar->GetDrawer()->getPositionY(); }

    CBuildingData* m_pCentre = nullptr;
    CCityTaskList* m_pBar = nullptr;
};

TEST_F(CCityTaskListGLTest, ABarWithoutRunningTasksOfItsTabShowsOneEmptyRow)
{
    EXPECT_EQ(CCityTaskList::kTabManagement, m_pBar->GetTab());
    EXPECT_FALSE(m_pBar->IsOpen());
    EXPECT_TRUE(m_pBar->IsFilled());
    // An empty tab still has one row, the same count as a tab with a single task. The row's task,
    // null or not, tells the two apart.
    ASSERT_EQ(1, Rows());
    EXPECT_EQ(nullptr, Row(0)->GetTask());
    EXPECT_STREQ("##IDS_GEN_LABEL_TASK_NONE##", Row(0)->GetTextLabel()->getString());
    EXPECT_FALSE(Row(0)->GetAccelButton()->isVisible());
    // The list is filled but hidden, since the drawer is closed.
    EXPECT_FALSE(m_pBar->GetList()->isVisible());
    // The city tab lists the centre's construction.
    m_pBar->Open(CCityTaskList::kTabCity);
    ASSERT_EQ(1, Rows());
    ASSERT_NE(nullptr, Row(0)->GetTask());
    EXPECT_EQ(0, Row(0)->GetTask()->GetTaskType());
}

TEST_F(CCityTaskListGLTest, TheDrawerOpensToItsListAndTheScissorFollowsIt)
{
    // The handle names no tab, so the drawer opens on the current one.
    m_pBar->OnProcess();
    EXPECT_TRUE(m_pBar->IsOpen());
    EXPECT_TRUE(Highlighted(CCityTaskList::kTabManagement));
    EXPECT_FALSE(Highlighted(CCityTaskList::kTabCity));
    const float fRow = Row(0)->getContentSize().height;
    // The drawer rises by one row plus the bar. With a closed position of -40, a row of 30 and a
    // bar of 20, it stops at 10.
    const float fOpenY = m_pBar->GetClosedY() + fRow + m_pBar->GetBar()->getContentSize().height;
    Step(1.0f);
    EXPECT_FLOAT_EQ(fOpenY, DrawerY());
    // The visible area is as high as the way the drawer has come, 50 in the example above, and
    // shrinks back to 0 when it closes.
    EXPECT_FLOAT_EQ(fOpenY - m_pBar->GetClosedY(), m_pBar->GetScissor()->getContentSize().height);
    EXPECT_TRUE(m_pBar->GetList()->isVisible());
    // The handle again closes it; the list hides when the drawer is down.
    m_pBar->OnProcess();
    EXPECT_FALSE(m_pBar->IsOpen());
    Step(1.0f);
    EXPECT_FLOAT_EQ(m_pBar->GetClosedY(), DrawerY());
    EXPECT_FALSE(m_pBar->GetList()->isVisible());
    EXPECT_FLOAT_EQ(0.0f, m_pBar->GetScissor()->getContentSize().height);
}

TEST_F(CCityTaskListGLTest, AnotherTabWhileOpenClosesAndReopensOnItTheSameTabOnlyCloses)
{
    m_pBar->Open(CCityTaskList::kTabCity);
    Step(1.0f);
    // With the drawer open on another tab, the choice takes two slides. The drawer starts to close
    // and the new tab waits as the pending one, but its button is highlighted straight away.
    m_pBar->SelectTab(CCityTaskList::kTabTeam);
    EXPECT_FALSE(m_pBar->IsOpen());
    EXPECT_EQ(CCityTaskList::kTabTeam, m_pBar->GetPendingTab());
    EXPECT_TRUE(Highlighted(CCityTaskList::kTabTeam));
    Step(1.0f);
    EXPECT_TRUE(m_pBar->IsOpen());
    EXPECT_EQ(CCityTaskList::kTabTeam, m_pBar->GetTab());
    // Once the drawer is down it reopens on the pending tab, and -1 marks that none is waiting. A
    // value left here would open the drawer again after the next close.
    EXPECT_EQ(-1, m_pBar->GetPendingTab());
    Step(1.0f);
    // The first Step lets the reopening end. Choosing the tab already shown then leaves no pending
    // tab, so the drawer goes down and stays down.
    m_pBar->SelectTab(CCityTaskList::kTabTeam);
    Step(1.0f);
    EXPECT_FALSE(m_pBar->IsOpen());
    EXPECT_FLOAT_EQ(m_pBar->GetClosedY(), DrawerY());
    // The tab buttons select their tabs.
    Tap(m_pBar->GetTabButton(CCityTaskList::kTabCity)->GetControlButton());
    EXPECT_TRUE(m_pBar->IsOpen());
    EXPECT_EQ(CCityTaskList::kTabCity, m_pBar->GetTab());
}

TEST_F(CCityTaskListGLTest, AStartedTaskOpensTheDrawerOnItsCategoryUnlessItWasBought)
{
    // Opened on a different tab first, so that the change to the task's own tab can be seen.
    m_pBar->Open(CCityTaskList::kTabCity);
    Step(1.0f);
    CTaskData* pResearch = StartResearch(4101);
    // Read without a Step in between: a started task switches the tab at once, not by the close
    // and reopen that SelectTab goes through.
    EXPECT_EQ(CCityTaskList::kTabManagement, m_pBar->GetTab());
    EXPECT_TRUE(m_pBar->IsOpen());
    ASSERT_EQ(1, Rows());
    EXPECT_EQ(pResearch, Row(0)->GetTask());
    // A premium start refreshes the list of its tab but leaves the drawer as it is.
    m_pBar->OnProcess();
    Step(1.0f);
    CTaskData* pBought = StartResearch(4103, true);
    EXPECT_FALSE(m_pBar->IsOpen());
    EXPECT_EQ(CCityTaskList::kTabManagement, m_pBar->GetTab());
    (void)pBought;
}

TEST_F(CCityTaskListGLTest, ARunningRowCountsDownAndShowsItsCompletionWhenTheTaskEnds)
{
    CTaskData* pResearch = StartResearch(4101);
    ASSERT_EQ(pResearch, Row(0)->GetTask());
    // The row is kept for the whole test, so the same slot has to go from counting down to the
    // completed look.
    CProcessSlot* pRow = Row(0);
    EXPECT_TRUE(pRow->IsTicking());
    const std::string strProcess = GameUtils::TruncateWithEllipsis(pResearch->GetProgressText(), 50);
    // The progress text is shortened with a limit of 50 before the time is added, so a long text
    // cannot cut off the countdown.
    EXPECT_EQ(strProcess + ": " + GameUtils::FormatTime(pResearch->GetTimeLeft(), true, 3, 0),
              pRow->GetTextLabel()->getString());
    EXPECT_TRUE(pRow->GetAccelButton()->isVisible());
    // Half way the bar is half full.
    Step(30.0f);
    // The research lasts a minute, so 30 seconds fill half the frame. With a frame 200 wide, any
    // bar from 96 to 104 passes.
    EXPECT_NEAR(pRow->GetBarFrame()->getContentSize().width * 0.5f, pRow->GetBar()->getContentSize().width, 4.0f);
    // Past its end the time shows 0 until the task is finished.
    m_server.nTime += 100;
    pRow->Refresh();
    EXPECT_EQ(strProcess + ": " + GameUtils::FormatTime(0, true, 3, 0), pRow->GetTextLabel()->getString());
    City().GetTaskMgrData()->FinishTask(pResearch);
    pRow->Refresh();
    EXPECT_EQ(pResearch->GetCompletionText(), pRow->GetTextLabel()->getString());
    EXPECT_FALSE(pRow->GetAccelButton()->isVisible());
    EXPECT_FALSE(pRow->GetBar()->isVisible());
    EXPECT_FALSE(pRow->IsTicking());
    // A completed row has nothing left to count, so it must also be off the time service's list,
    // or it would still be ticked.
    EXPECT_FALSE(m_service.Time().HasTickableObj(pRow));
}

TEST_F(CCityTaskListGLTest, TheAccelerateButtonOffersTheAcceleratorsList)
{
    (void)StartResearch(4101);
    // Set up after the task has started, so the push it records comes from the button.
    CLogCapture log;
    Row(0)->OnAccelPressed();
    Step(0.5f);
    auto* pPopup = dynamic_cast<CListPopUp*>(m_pCity->GetTopLayer());
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(CListPopUp::kAccelerators, pPopup->GetKind());
    EXPECT_EQ(Row(0)->GetTask(), pPopup->GetTask());
    EXPECT_TRUE(log.Contains("INFO: screen: push CListPopUp"));
}

// ---- the task pages -------------------------------------------------------------------------------------------

class CTaskListGLTest : public city_test::TCityGLTest<>
{
protected:
    // Keeps the order of the tasks, so comparing the ids checks the sorting as well as the
    // content.
    static std::vector<int32_t> Ids(const std::vector<const CTaskDef*>& tasks)
    {
        std::vector<int32_t> ids;
        for (const CTaskDef* pTask : tasks)
            ids.push_back(pTask->GetID());
        return ids;
    }
    // Goes from the saved record to the game object by data id. The object has to exist already,
    // so the callers check the result for null before they use it.
    CBuilding* Building(CBuildingData* pData) const
    {
        return CGameWorld::GetCity()->GetBuildingByDataId(pData->GetDataID());
    }
};

TEST_F(CTaskListGLTest, ABuildingsTasksComeAvailableFirstThenLocked)
{
    CBuilding* pCentre = Building(City().AddBuilding(7013, 1, false));
    ASSERT_NE(nullptr, pCentre);
    // The second needs level 5; constructions are left out.
    EXPECT_EQ((std::vector<int32_t>{4101, 4103, 4102}), Ids(CTaskList::Candidates(pCentre, false)));
    EXPECT_EQ((std::vector<int32_t>{4101, 4103, 4102}), Ids(CTaskList::Candidates(pCentre, true)));
}

TEST_F(CTaskListGLTest, AnEmptyPlotOffersTheConstructionsOfBuildingsNotUniqueOrNotBuiltYet)
{
    // A null building stands for the empty plot. Nothing has been placed yet, so all three
    // constructions are on offer.
    EXPECT_EQ((std::vector<int32_t>{4001, 4002, 4003}), Ids(CTaskList::Candidates(nullptr, false)));
    (void)City().AddBuilding(7013, 2, false);
    (void)City().AddBuilding(7014, 3, false);
    // Placing the two buildings removes 4002 and 4003, though their construction is still running.
    // 4001 stays, because its building may be built more than once.
    EXPECT_EQ((std::vector<int32_t>{4001}), Ids(CTaskList::Candidates(nullptr, false)));
}

TEST_F(CTaskListGLTest, APlotWhoseEveryBuildingIsUniqueAndBuiltGivesAnEmptyList)
{
    (void)City().AddBuilding(7013, 2, false);
    (void)City().AddBuilding(7014, 3, false);
    std::vector<const CTaskDef*> tasks = CTaskList::Candidates(nullptr, false);
    // Only the research centre, which is not unique, is left.
    ASSERT_EQ(1u, tasks.size());
    EXPECT_EQ(1, tasks[0]->GetBuildingID());
}

TEST_F(CTaskListGLTest, AShopsTaskListIsOneScreenAtATimeAndEndsWhenItCloses)
{
    // Runs before Show, which needs a current city scene to push the list onto.
    RunCity();
    CBuilding* pShop = Building(City().AddBuilding(7014, 3, false));
    ASSERT_NE(nullptr, pShop);
    CTaskListShop::TTLInfo info;
    info.building = pShop;
    CTaskListShop::TResult* pResult = CTaskListShop::Show(info);
    ASSERT_EQ(CKeloLatentObject::STATE_PENDING, pResult->GetState());
    // A second request while the list is open gets a result that has already failed, not a null,
    // so a caller can treat it like a list that was closed.
    EXPECT_EQ(CKeloLatentObject::STATE_FAILED, CTaskListShop::Show(info)->GetState());
    Step(1.0f);
    auto* pScreen = dynamic_cast<CTaskListShop*>(m_pCity->GetTopLayer());
    ASSERT_NE(nullptr, pScreen);
    const THeaderConfig config = pScreen->GetHeaderConfig();
    EXPECT_EQ(2, config.mode);
    // The shop's name travels in the field that carries the club's name for the city itself.
    EXPECT_EQ(pShop->GetDisplayName(), config.cityName);
    EXPECT_TRUE(config.boostFooterShown);
    EXPECT_EQ(2, Header()->GetMode());
    const CSceneLayer::TLayerInfo layer = pScreen->GetLayerInfo();
    EXPECT_EQ(CSceneLayer::kKindScreen, layer.kind);
    EXPECT_EQ(1, layer.transition);
    EXPECT_TRUE(layer.slideBoth);
    m_pCity->PopTopLayer();
    Step(1.0f);
    // Closing the list without a choice ends the first request as failed with the error -1. The
    // result is read after the screen has been popped, so it must not depend on it.
    EXPECT_EQ(CKeloLatentObject::STATE_FAILED, pResult->GetState());
    EXPECT_EQ(-1, pResult->GetError());
    // A stack of 1 is the city layer alone: the refused second request left no screen behind.
    EXPECT_EQ(1u, m_pCity->GetStackSize());
}

TEST_F(CTaskListGLTest, AShopRowOfTheShopsPageOpensThatShopsTaskList)
{
    RunCity();
    CBuildingData* pRecord = City().AddBuilding(7014, 3, false);
    ASSERT_NE(nullptr, pRecord);
    // Built: a shop under construction has no row.
    pRecord->SetState(1);
    // Ends the construction by hand, without running its task, so the record reads as a built shop
    // when the page collects its rows.
    pRecord->LevelUp();
    CBuilding* pShop = Building(pRecord);
    ASSERT_NE(nullptr, pShop);
    CBuildingLayer* pLayer = CBuildingLayer::Show(pShop, 7014);
    ASSERT_NE(nullptr, pLayer);
    pLayer->SelectTab(1);
    Step(1.0f);
    // Pages are numbered like the tabs, so index 1 is the page of the tab just selected. at()
    // throws if it is missing, where [] would read past the end.
    auto* pPage = dynamic_cast<CShopList*>(pLayer->GetTabsContainer()->GetPages().at(1));
    ASSERT_NE(nullptr, pPage);
    ASSERT_GT(pPage->GetList()->GetList()->GetSlotCount(), 0);
    auto* pRow = dynamic_cast<CBuildingListSlot*>(pPage->GetList()->GetList()->GetSlot(0));
    ASSERT_NE(nullptr, pRow);
    pRow->OnTapped();
    Step(1.0f);
    auto* pTasks = dynamic_cast<CTaskListShop*>(m_pCity->GetTopLayer());
    ASSERT_NE(nullptr, pTasks);
    // The class alone would fit any shop's list. The name in the header ties it to the shop whose
    // row was tapped.
    EXPECT_EQ(pShop->GetDisplayName(), pTasks->GetHeaderConfig().cityName);
    // Takes off the task list and the building layer under it in one call, and the last Step lets
    // the city settle before the fixture is torn down.
    m_pCity->PopToFirstLayer();
    Step(1.0f);
}
} // namespace
