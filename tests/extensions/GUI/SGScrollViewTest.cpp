/*
 * Moves a scroll view with simulated fingers and checks where its content ends up, without
 * drawing. A drag shifts the content at once, but gliding and settling happen only as Frame()
 * steps the scheduler by a sixtieth of a second. A test calls RunningView() first, because the
 * parent, the view and the Offset() helper depend on it. Offsets are zero or negative while the
 * content is larger than the view.
 */
#include "extensions/GUI/SGScrollView.h"

#include "sg2d/SGScheduler.h"
#include "sg2d/sgMacros.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/extensions/GUI/GUITestSupport.h"
#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d::extension;
using namespace sg2d_test;
using namespace gui_test;

namespace
{
class DelegateLog : public SGScrollViewDelegate
{
public:
    void scrollViewDidScroll(SGScrollView*) override { ++m_nScrolls; }
    void scrollViewDidZoom(SGScrollView*) override { ++m_nZooms; }
    int m_nScrolls = 0;
    int m_nZooms = 0;
};

// A running 100 x 100 view at the origin of a parent node, over a container of the given size.
class SGScrollViewTest : public SGEngineTest
{
protected:
    void TearDown() override
    {
        // The parent is null until RunningView() has been called.
        if (m_pParent != nullptr)
        {
            m_pParent->onExit();
            m_pParent->release();
        }
        SGEngineTest::TearDown();
    }

    // The offset runs from view size minus content size up to 0: for 100 and 300 that is -200 to
    // 0. Call it once per test, as a second call would drop the first parent without releasing it.
    SGScrollView* RunningView(const SGSize& content = SGSize(300, 300))
    {
        m_pParent = new SGNode();
        m_pView = SGScrollView::create(SGSize(100, 100));
        m_pView->setContentSize(content);
        m_pView->setDelegate(&m_delegate);
        // The parent keeps the view alive; m_pView is only borrowed and ends with it.
        m_pParent->addChild(m_pView);
        m_pParent->onEnter();
        return m_pView;
    }
    SGPoint Offset() { return m_pView->getContentOffset(); }
    static void Frame() { scheduler()->update(1.0f / 60); }

    SGNode* m_pParent = nullptr;
    SGScrollView* m_pView = nullptr;
    DelegateLog m_delegate;
};
} // namespace

TEST_F(SGScrollViewTest, ADragPastAnEdgeStopsAFifthBeyondAndSettlesBackAfterTheGlide)
{
    RunningView();
    Finger finger;
    finger.touch("began", 10, 50);
    finger.touch("moved", 60, 50);
    // The finger went 50 to the right from an offset of 0, the maximum, but the view gives way by
    // a fifth of its own 100 points at most.
    EXPECT_TRUE(Offset().equals(SGPoint(20, 0)));
    finger.touch("ended", 60, 50);
    Frame(); // the glide reaches the bound at once and hands over to the settle
    EXPECT_TRUE(Offset().equals(SGPoint(20, 0)));
    // Twelve frames are 0.2 seconds, time enough for the settle to finish.
    for (int i = 0; i < 12; ++i)
        Frame();
    EXPECT_TRUE(Offset().equals(SGPointZero));
    EXPECT_FALSE(m_pView->isDragging());
}

TEST_F(SGScrollViewTest, AGlideDecaysByFivePercentAFrameAndStopsAtOnePoint)
{
    RunningView();
    Finger finger;
    finger.touch("began", 50, 50);
    // Drags the content to -10. The last movement, -10, is also the speed the glide starts with.
    finger.touch("moved", 40, 50);
    finger.touch("ended", 40, 50);
    // The positions after each frame that moved the content.
    std::vector<float> xs;
    float previous = Offset().x;
    // More frames than the glide needs, so that a move coming too late would be counted as well.
    for (int i = 0; i < 60; ++i)
    {
        Frame();
        if (Offset().x != previous)
            xs.push_back(Offset().x);
        previous = Offset().x;
    }
    // The steps are 10, 9.5, 9.025 and so on. The 45th is 10 * 0.95^44, about 1.05; the next would
    // be about 0.99, below one point, so the glide ends. By then the content is near -190, still
    // short of the bound at -200, so the decay alone has stopped it.
    ASSERT_EQ(45u, xs.size());
    EXPECT_FLOAT_EQ(-20.0f, xs[0]);
    EXPECT_FLOAT_EQ(-29.5f, xs[1]);
}

struct OffsetCase
{
    const char* name;
    SGSize content;
    SGPoint asked;
    SGPoint expected;
};

class ScrollOffsetTest : public SGScrollViewTest, public ::testing::WithParamInterface<OffsetCase>
{
};

TEST_P(ScrollOffsetTest, WithoutBounceTheOffsetStaysInRange)
{
    const OffsetCase& c = GetParam();
    // With bouncing on, the offset could go past its range for a while and the cases would not
    // hold.
    RunningView(c.content)->setBounceable(false);
    m_pView->setContentOffset(c.asked);
    EXPECT_TRUE(Offset().equals(c.expected)) << Offset().x << ", " << Offset().y;
}

// The last row turns the range round: content of 50 in a view of 100 has a minimum of 100 - 50 =
// 50, above the maximum of 0, and the minimum wins. The second row clamps each axis by itself,
// -500 and -250 both to -200.
const OffsetCase kOffsetCases[] = {
    {"PastTheMaximum", SGSize(300, 300), SGPoint(50, 50), SGPoint(0, 0)},
    {"PastTheMinimum", SGSize(300, 300), SGPoint(-500, -250), SGPoint(-200, -200)},
    {"InRange", SGSize(300, 300), SGPoint(-10, -20), SGPoint(-10, -20)},
    {"SmallContentAlignsToTheMinimumOffset", SGSize(50, 50), SGPoint(10, 10), SGPoint(50, 50)},
};
INSTANTIATE_TEST_SUITE_P(Scroll, ScrollOffsetTest, ::testing::ValuesIn(kOffsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGScrollViewTest, AVerticalViewIgnoresHorizontalMovesAndSettlesOnlyVertically)
{
    RunningView()->setDirection(kSGScrollViewDirectionVertical);
    Finger finger;
    finger.touch("began", 50, 50);
    finger.touch("moved", 80, 30);
    EXPECT_TRUE(Offset().equals(SGPoint(0, -20)));
    finger.touch("cancelled", 80, 30);
    // Places the container directly, past the maximum on both axes. Settling brings y from 10 back
    // to 0 and leaves x at 30, because the view scrolls only vertically.
    m_pView->getContainer()->setPosition(SGPoint(30, 10));
    m_pView->relocateContainer(false);
    EXPECT_TRUE(Offset().equals(SGPoint(30, 0)));
}

TEST_F(SGScrollViewTest, AnEndOrCancelWhileHiddenStillLetsTheTouchGo)
{
    RunningView();
    Finger finger;
    // Hiding the parent is enough: the view itself is still set visible, yet it must not take the
    // touch.
    m_pParent->setVisible(false);
    finger.touch("began", 50, 50);
    EXPECT_EQ(0u, m_pView->getTrackedTouchCount());
    m_pParent->setVisible(true);
    finger.touch("began", 50, 50);
    finger.touch("moved", 40, 50);
    m_pParent->setVisible(false);
    // A touch still tracked after this would make the next finger count as the second of a pinch.
    finger.touch("ended", 40, 50);
    EXPECT_EQ(0u, m_pView->getTrackedTouchCount());
    m_pParent->setVisible(true);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(Offset().equals(SGPoint(-10, 0))); // no glide started while hidden
    finger.touch("began", 50, 50);
    finger.touch("moved", 30, 50);
    // The second drag starts from -10 and adds its own -20.
    EXPECT_TRUE(Offset().equals(SGPoint(-30, 0)));
    m_pView->setVisible(false);
    finger.touch("cancelled", 30, 50);
    EXPECT_EQ(0u, m_pView->getTrackedTouchCount());
}

TEST_F(SGScrollViewTest, PinchesKeepTheDefaultScaleAndNeedTwoPointsApart)
{
    RunningView();
    Finger first(0);
    Finger second(1);
    first.touch("began", 50, 50);
    // Both fingers start on the same point, so the distance between them is 0 and gives no ratio
    // to zoom by. Moving one away must not report a zoom.
    second.touch("began", 50, 50);
    second.touch("moved", 70, 70);
    EXPECT_EQ(0, m_delegate.m_nZooms);
    first.touch("ended", 50, 50);
    second.touch("ended", 70, 70);

    first.touch("began", 40, 40);
    second.touch("began", 60, 60);
    // The distance doubles, from 20 to 40 on each axis. The delegate hears of one zoom, but the
    // scale stays at 1, as the test sets no other scale range.
    second.touch("moved", 80, 80);
    EXPECT_EQ(1, m_delegate.m_nZooms);
    EXPECT_GE(m_delegate.m_nScrolls, 1);
    EXPECT_FLOAT_EQ(1.0f, m_pView->getZoomScale());
    first.touch("cancelled", 40, 40);
    second.touch("cancelled", 80, 80);
    EXPECT_EQ(0u, m_pView->getTrackedTouchCount());
}

TEST_F(SGScrollViewTest, ChildrenGoToTheContainerAndANullContainerIsRefused)
{
    RunningView();
    SGNode* pContainer = m_pView->getContainer();
    SGNode* pChild = SGNode::create();
    m_pView->addChild(pChild, 3, 9);
    // The view passes children on to its container, so that they move with the content.
    EXPECT_EQ(pContainer, pChild->getParent());
    // The call must change nothing: the old container stays in use and stays a child of the view.
    m_pView->setContainer(nullptr);
    EXPECT_EQ(pContainer, m_pView->getContainer());
    EXPECT_EQ(m_pView, pContainer->getParent());
}
