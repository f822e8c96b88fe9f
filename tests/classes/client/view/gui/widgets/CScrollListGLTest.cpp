/*
 * Exercises the scrolling lists inside a live scene: what is shown and drawn, how drags, flings
 * and taps are told apart, and how slots come from and go back to their pools. MakeList puts a
 * list of fixed size on the first layer and Fill adds the rows; the tests then move it by touch or
 * through its container's position and read both back after some frames. Several tests remove
 * slots at awkward moments, such as inside their own tap, during an animation or in the frame
 * walk. Whatever happens, the scene's input must be free again at TearDown.
 */
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/widgets/CHList.h"
#include "classes/client/view/gui/widgets/CLineSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CScrollListVHandler.h"
#include "classes/client/view/gui/widgets/CTextSlot.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"

namespace
{
// The view covers x from 10 to 310 and y from 100 to 300 in the scene. Touch points and expected
// offsets are worked out from these.
constexpr float kViewX = 10, kViewY = 100, kViewW = 300, kViewH = 200;

struct CSlotCounter
{
    void OnTouched(CBaseSGBSlot* pSlot) { touched.push_back(pSlot); }
    std::vector<CBaseSGBSlot*> touched;
};

class CScrollListGLTest : public widgets_test::WidgetsGLTest
{
protected:
    void TearDown() override
    {
        // Whatever a test did, nothing holds the scene's input.
        if (m_pList != nullptr)
            m_pList->removeFromParentAndCleanup(true);
        Frame();
        EXPECT_EQ(0, m_pScene->GetInputBlockCount());
        widgets_test::WidgetsGLTest::TearDown();
    }

    // Size and the discrete flag are set before Init, and the list joins the scene after it. The
    // layer's child list keeps it alive after autorelease; m_pList is a plain pointer for
    // TearDown.
    template <class TList = CVList> TList* MakeList(int nTouchMode, bool bDiscrete = false)
    {
        auto* pList = new TList();
        pList->autorelease();
        pList->setContentSize(sg2d::SGSize(kViewW, kViewH));
        pList->setPosition(sg2d::SGPoint(kViewX, kViewY));
        pList->OnSGBPropertyCheck("discrete", bDiscrete);
        CGenericScrollList::TGLInitInfo info;
        info.touchMode = nTouchMode;
        EXPECT_TRUE(pList->Init(info));
        m_pScene->GetFirstLayer()->addChild(pList);
        m_pList = pList;
        return pList;
    }
    // Rows go in without animation. The text is filled in for line slots too, so one info serves
    // both types. A failed ASSERT leaves this function, not the test that called it.
    void Fill(CGenericScrollList* pList, int nCount, const char* szType = TLayoutClassName<CLineSlot>::kName)
    {
        CTextSlot::STSInitInfo info;
        info.slotType = szType;
        for (int i = 0; i < nCount; ++i)
        {
            info.text = "Row " + std::to_string(i);
            ASSERT_NE(nullptr, pList->AddSlot(info, false)) << i;
        }
    }
    // The scroll offset. With the top of the content in view it is the view's height less the
    // content's, so it is negative for a long list and grows as the content moves up.
    static float Y(CGenericScrollList* pList) { return pList->GetList()->getContainer()->getPosition().y; }
    static int VisibleSlots(CGenericScrollList* pList)
    {
        int n = 0;
        for (int i = 0; i < pList->GetList()->GetSlotCount(); ++i)
            n += pList->GetSlot(i)->isVisible() ? 1 : 0;
        return n;
    }

    CGenericScrollList* m_pList = nullptr;
};

TEST_F(CScrollListGLTest, AThousandsLongListShowsOnlyWhatOverlapsItsViewAndDragsGlidesAndBounces)
{
    CVList* pList = MakeList(CScrollList::kTouchScroll);
    Fill(pList, 3000);
    // Each line slot is 6 points high: 3000 of them make 18000, and 200 - 18000 gives an offset of
    // -17800.
    const float fTop = kViewH - 3000 * 6; // the top of the content shows
    EXPECT_FLOAT_EQ(fTop, Y(pList));
    EXPECT_FLOAT_EQ(18000.0f, pList->GetList()->getContentSize().height);
    Frame();
    const int nVisible = VisibleSlots(pList);
    // 200 / 6 is 33.3, so 34 rows meet the view when one starts at its edge, and 35 when both ends
    // cut a row.
    EXPECT_GE(nVisible, 34);
    EXPECT_LE(nVisible, 35);

    // Dragged up by 100 points: the content follows in whole points.
    Drag(160, 150, 0, 100, 10, false);
    EXPECT_FLOAT_EQ(fTop + 100, Y(pList));
    End(160, 250);
    // Flung: it keeps going, by at most 10 points a frame (the glide starts on the frame after the release), then
    // stops.
    Frame();
    Frame();
    const float fAfterOne = Y(pList);
    EXPECT_GT(fAfterOne, fTop + 100);
    // Two frames at no more than 10 points each: 100 + 20.
    EXPECT_LE(fAfterOne, fTop + 120);
    Frames(3.0f);
    const float fRest = Y(pList);
    Frame();
    EXPECT_FLOAT_EQ(fRest, Y(pList));
    EXPECT_EQ(VisibleSlots(pList), nVisible);

    // Pulled past the top end, it gives less than the finger and springs back.
    pList->GetList()->getContainer()->setPosition(sg2d::SGPoint(0, fTop));
    Drag(160, 250, 0, -60, 12);
    // The finger goes 60 points past the end, so the content must have moved by more than 0 and
    // less than 60.
    EXPECT_GT(Y(pList), fTop - 60);
    EXPECT_LT(Y(pList), fTop);
    Frames(3.0f);
    // At rest the list may be up to 6 points short of the end, the height of one row, or half a
    // point over it.
    EXPECT_GE(Y(pList), fTop - 6.0f);
    EXPECT_LE(Y(pList), fTop + 0.5f);
}

TEST_F(CScrollListGLTest, ClearedSlotsGoBackToTheirPoolAndRefillWithoutALayout)
{
    // The pool has room for as many slots as the list holds, so that clearing the list can give
    // all 3000 back.
    m_pDirector->RegisterPool(TLayoutClassName<CLineSlot>::kName, 3000);
    CVList* pList = MakeList(CScrollList::kTouchScroll);
    Fill(pList, 3000);
    pList->RemoveAllSlots();
    EXPECT_EQ(0u, pList->GetList()->getContainer()->getChildrenCount());
    EXPECT_EQ(3000u, m_pDirector->GetPools().at(TLayoutClassName<CLineSlot>::kName).nodes.size());
    // No layout can be read now: every slot comes from the pool.
    sg2d::SGFileUtils::setBundlePath("/nonexistent");
    Fill(pList, 3000);
    EXPECT_EQ(3000, pList->GetList()->GetSlotCount());
    // An empty pool shows that the refill took each of the 3000 nodes and that none was handed out
    // twice.
    EXPECT_EQ(0u, m_pDirector->GetPools().at(TLayoutClassName<CLineSlot>::kName).nodes.size());
    pList->RemoveAllSlots();
    m_pDirector->ClearPools();
    EXPECT_EQ(0u, pList->GetList()->getContainer()->getChildrenCount());
}

TEST_F(CScrollListGLTest, NothingIsDrawnOutsideTheView)
{
    CVList* pList = MakeList(CScrollList::kTouchScroll);
    Fill(pList, 100);
    Frame();
    // The hundred rows are 600 points high, so the content reaches from y 300 down to -300 in the
    // scene. Without clipping or hiding, rows would appear below y 100.
    gui_test::CPicture picture(m_pScene->GetFirstLayer(), 320, 480);
    int nInside = 0;
    for (int y = 0; y < 480; ++y)
    {
        const bool bInView = y >= kViewY && y < kViewY + kViewH;
        // One column of pixels is enough: x 150 lies well within the view, and alpha 0 means
        // nothing was drawn there.
        const int nAlpha = picture.At(150, y)[3];
        if (bInView)
            nInside += nAlpha > 0 ? 1 : 0;
        else
            EXPECT_EQ(0, nAlpha) << y;
    }
    EXPECT_GT(nInside, 40);
}

TEST_F(CScrollListGLTest, ATapReachesTheSlotAndADragDoesNot)
{
    CVList* pList = MakeList(CScrollList::kTouchSlotsAndScroll);
    Fill(pList, 20, TLayoutClassName<CTextSlot>::kName);
    CSlotCounter counter;
    TEventListener<CBaseSGBSlot*> listener;
    listener.Connect(pList->GetList()->OnSlotTouched, &counter, &CSlotCounter::OnTouched);
    // The point (15, 295) is 5 points inside the view's top left corner, where the slot with the
    // highest index, 19, stands.
    Tap(kViewX + 5, kViewY + kViewH - 5);
    ASSERT_EQ(1u, counter.touched.size());
    EXPECT_EQ(pList->GetSlot(19), counter.touched[0]);
    // Three points of finger movement make it a scroll.
    Begin(kViewX + 5, kViewY + kViewH - 5);
    // From y 295 to 298: still inside the view, so it is the movement and not the place that stops
    // the tap.
    Move(kViewX + 5, kViewY + kViewH - 2);
    End(kViewX + 5, kViewY + kViewH - 2);
    EXPECT_EQ(1u, counter.touched.size());
}

TEST_F(CScrollListGLTest, ASlotRemovedByItsOwnTapOrMidTouchIsNeverReachedOnceFreed)
{
    CVList* pList = MakeList(CScrollList::kTouchSlotsAndScroll);
    Fill(pList, 5, TLayoutClassName<CTextSlot>::kName);
    struct CRemover
    {
        CScrollList* pList;
        int nCalls = 0;
        void OnTouched(CBaseSGBSlot* pSlot)
        {
            ++nCalls;
            // The slot is removed while the list is still sending the event about it, so the list
            // must not touch the slot after its listeners return.
            pList->RemoveSlot(pSlot, false);
        }
    } remover{pList->GetList()};
    TEventListener<CBaseSGBSlot*> listener;
    listener.Connect(pList->GetList()->OnSlotTouched, &remover, &CRemover::OnTouched);
    Tap(kViewX + 5, kViewY + kViewH - 5);
    EXPECT_EQ(1, remover.nCalls);
    EXPECT_EQ(4, pList->GetList()->GetSlotCount());
    // Removed by a timer while the finger is down: the end reaches nobody.
    Begin(kViewX + 5, kViewY + kViewH - 5);
    CBaseSGBSlot* pTouched = pList->GetList()->GetTouchedSlot();
    ASSERT_NE(nullptr, pTouched);
    // The animated removal gets half a second to finish, so the slot is gone by the time the
    // finger lifts. The remover's count must stay at 1, while the slot count goes from 4 to 3.
    pList->GetList()->RemoveSlot(pTouched, true);
    Frames(0.5f);
    End(kViewX + 5, kViewY + kViewH - 5);
    EXPECT_EQ(1, remover.nCalls);
    EXPECT_EQ(3, pList->GetList()->GetSlotCount());
}

// What may happen to a list while an animated insertion runs.
struct MidAnimationCase
{
    const char* name;
    void (*act)(CGenericScrollList*);
};

class MidAnimationTest : public CScrollListGLTest, public ::testing::WithParamInterface<MidAnimationCase>
{
};

// Starts an animated insertion and an animated removal, lets one frame pass, then does something
// to the list. That act has to finish the running animation at once: input is free and the removed
// slot is back in its pool before another frame runs.
TEST_P(MidAnimationTest, TheRunningCompletionFinishesTheSlotGoesBackAndInputIsFree)
{
    m_pDirector->RegisterPool(TLayoutClassName<CLineSlot>::kName, 10);
    CVList* pList = MakeList(CScrollList::kTouchScroll);
    Fill(pList, 3);
    CBaseSGBSlot::TSlotInitInfoBase info;
    info.slotType = TLayoutClassName<CLineSlot>::kName;
    pList->AddSlot(info, true);
    pList->GetList()->RemoveSlot(pList->GetSlot(1), true);
    EXPECT_GT(m_pScene->GetInputBlockCount(), 0);
    Frame();
    GetParam().act(pList);
    EXPECT_EQ(0, m_pScene->GetInputBlockCount());
    EXPECT_GE(m_pDirector->GetPools().at(TLayoutClassName<CLineSlot>::kName).nodes.size(), 1u);
    Frames(0.5f);
    // Checked again after the animation's time is over: a completion that still ran late would
    // release input a second time.
    EXPECT_EQ(0, m_pScene->GetInputBlockCount());
}

const MidAnimationCase kMidAnimationCases[] = {
    {"Cleared", [](CGenericScrollList* p) { p->RemoveAllSlots(); }},
    {"Reset", [](CGenericScrollList* p) { p->Release(); }},
    {"AnotherInsertion",
     [](CGenericScrollList* p)
     {
         // An insertion without animation must also finish the one still running, not just add to
         // it.
         CBaseSGBSlot::TSlotInitInfoBase info;
         info.slotType = TLayoutClassName<CLineSlot>::kName;
         p->AddSlot(info, false);
     }},
};
INSTANTIATE_TEST_SUITE_P(CScrollList, MidAnimationTest, ::testing::ValuesIn(kMidAnimationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A row that, on its next frame, removes the row after it and adds one at the front.
class CChurningRow : public CBaseSGBSlot
{
public:
    static CChurningRow* Make()
    {
        auto* pRow = new CChurningRow();
        pRow->autorelease();
        (void)pRow->Init(CBaseSGBSlot::TSlotInitInfoBase());
        pRow->setContentSize(sg2d::SGSize(300, 20));
        return pRow;
    }
    void update(float) override
    {
        // Acts once, and not before it is in a list. The row needs another one after it, as that
        // is the row it removes.
        if (m_bDone || GetList() == nullptr)
            return;
        m_bDone = true;
        CScrollList* pList = GetList();
        pList->RemoveSlot(pList->GetSlot(pList->GetSlotIndex(this) + 1), false);
        // The new row at the front churns in its turn on a later frame, so the list changes under
        // the walk more than once.
        pList->InsertSlot(Make(), false, 0);
    }
    bool m_bDone = false;
};

TEST_F(CScrollListGLTest, TheFrameWalkSurvivesARowThatAddsAndRemovesRows)
{
    CVList* pList = MakeList(CScrollList::kTouchScroll);
    Fill(pList, 3);
    pList->GetList()->InsertSlot(CChurningRow::Make(), false, 1);
    Frame();
    Frame();
    // Each churn takes one row and adds one, so the three filled rows and the churning one still
    // make 4.
    EXPECT_EQ(4, pList->GetList()->GetSlotCount());
}

TEST_F(CScrollListGLTest, PagingStaysWithinTheSlots)
{
    CVList* pList = MakeList(CScrollList::kTouchScroll, true);
    CScrollList* pInner = pList->GetList();
    // Paging an empty list must do nothing: there is no slot to become the current one.
    pInner->OnNextPressed();
    pInner->OnPrevPressed();
    EXPECT_EQ(nullptr, pInner->GetCurrentSlot());
    Fill(pList, 2);
    // Four steps over two slots: the index stops at 1, the last slot, and does not run on to 4.
    for (int i = 0; i < 4; ++i)
        pInner->OnNextPressed();
    EXPECT_EQ(pInner->GetSlot(1), pInner->GetCurrentSlot());
    EXPECT_EQ(nullptr, pInner->GetSlot(2));
    Frames(0.3f);
    // Slot 1 rests one row height along, which is 6 points.
    EXPECT_FLOAT_EQ(-6.0f, Y(pList));
}

TEST_F(CScrollListGLTest, ASlotTypeThatGivesNoSlotIsLoggedAndAddsNothing)
{
    CVList* pList = MakeList(CScrollList::kTouchScroll);
    CLogCapture log;
    CBaseSGBSlot::TSlotInitInfoBase info;
    info.slotType = "basicPopUp"; // a layer, not a slot
    EXPECT_EQ(nullptr, pList->AddSlot(info, false));
    EXPECT_EQ(0, pList->GetList()->GetSlotCount());
    EXPECT_TRUE(log.Contains("WARN: CScrollList::AddSlot(): \"basicPopUp\" gives no slot"));
}

TEST_F(CScrollListGLTest, AnEndWhileTheListIsHiddenStillLetsItsTouchGo)
{
    CVList* pList = MakeList(CScrollList::kTouchScroll);
    Fill(pList, 100);
    Begin(160, 200);
    EXPECT_EQ(1u, pList->GetList()->getTrackedTouchCount());
    pList->setVisible(false);
    // The end must be handled though the list is hidden, or the touch would stay tracked and be
    // counted along with the next finger.
    End(160, 200);
    EXPECT_EQ(0u, pList->GetList()->getTrackedTouchCount());
    pList->setVisible(true);
    Drag(160, 150, 0, 40, 4);
    // The top of 100 rows is at 200 - 600 = -400, and a drag of 40 points brings it to -360.
    EXPECT_FLOAT_EQ(kViewH - 600 + 40, Y(pList));
}

TEST_F(CScrollListGLTest, AHorizontalListLeavesAGapWhereASlotWasRemoved)
{
    CHList* pList = MakeList<CHList>(CScrollList::kTouchScroll);
    Fill(pList, 3);
    // Placed in the order they came, whatever their index: the last one added stands at the right.
    CBaseSGBSlot* pThird = pList->GetSlot(0);
    EXPECT_FLOAT_EQ(600.0f, pThird->getPosition().x);
    pList->GetList()->RemoveSlot(pList->GetSlot(1), false);
    EXPECT_FLOAT_EQ(600.0f, pThird->getPosition().x);
    // The width counts the slots that are left, 2 of 300 points, while the last slot keeps its
    // place at 600.
    EXPECT_FLOAT_EQ(600.0f, pList->GetList()->getContentSize().width);
}

// A horizontal list of ten slots 300 points wide, its content moved by fScrolled: a list that clips to its view
// shows only the slots that meet the view (their places listed), an unclipped one every slot.
struct HorizontalViewCase
{
    const char* name;
    bool bClipping;
    float fScrolled;
    std::vector<float> shownPlaces;
};

class HorizontalViewTest : public CScrollListGLTest, public ::testing::WithParamInterface<HorizontalViewCase>
{
};

TEST_P(HorizontalViewTest, OnlyTheSlotsThatMeetAClippedViewAreShown)
{
    const HorizontalViewCase& c = GetParam();
    CHList* pList = MakeList<CHList>(CScrollList::kTouchScroll);
    pList->GetList()->setClippingToBounds(c.bClipping);
    Fill(pList, 10);
    pList->GetList()->getContainer()->setPosition(sg2d::SGPoint(c.fScrolled, 0));
    // The container was moved directly, so a frame is needed for the list to decide again which
    // slots to show.
    Frame();
    std::vector<float> shown;
    for (int i = 0; i < pList->GetList()->GetSlotCount(); ++i)
        if (pList->GetSlot(i)->isVisible())
            shown.push_back(pList->GetSlot(i)->getPosition().x);
    // Index order runs against place order, with the last slot added at index 0, so the places are
    // sorted before comparing.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(c.shownPlaces, shown);
}

// Meeting the view includes touching its edge. Unmoved, the view covers 0 to 300, and the slot
// that starts at 300 is shown too. Moved by -450 it covers 450 to 750, which cuts the slots at 300
// and 600. Moved by -2700 it covers 2700 to 3000, and the slot at 2400 still touches it with its
// right edge.
const HorizontalViewCase kHorizontalViewCases[] = {
    {"AtTheStart", true, 0, {0, 300}},
    {"ScrolledHalfASlotPastTheSecond", true, -450, {300, 600}},
    {"ScrolledToTheEnd", true, -2700, {2400, 2700}},
    {"Unclipped", false, -450, {0, 300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700}},
};
INSTANTIATE_TEST_SUITE_P(CScrollList, HorizontalViewTest, ::testing::ValuesIn(kHorizontalViewCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
