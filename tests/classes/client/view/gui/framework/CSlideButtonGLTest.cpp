/*
 * Drives finger touches through a button inside a scroll view and checks who receives them: the
 * button, the list, or neither. The fixture builds a screen, a scroll view and a button, then has
 * the screen's SetupButton lay a proxy over the button. Touches go to the proxy, which presses the
 * button at once and turns the press into a scroll when the finger travels too far. The tests read
 * the outcome from the event log and from the container's y position. The fixture's log is not
 * cleared within a test unless the test does so, so counts add up over successive touches.
 */
#include "classes/client/view/gui/framework/CSlideButton.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "extensions/GUI/SGScrollView.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/extensions/GUI/GUITestSupport.h"

using framework_test::CProbeLayer;
using sg2d::SGPoint;
using sg2d::SGSize;
using sg2d::extension::SGControlButton;
using sg2d::extension::SGScrollView;

namespace
{
// Keeps control events in the order they arrive. It derives from SGObject so that a control can
// take it as an action target.
class CEventLog : public sg2d::SGObject
{
public:
    void OnEvent(sg2d::SGObject*, unsigned int uEvent) { m_events.push_back(uEvent); }
    // Compares the whole value, not single bits, so an event is counted only when it arrives as
    // exactly that flag.
    int Count(unsigned int uEvent) const
    {
        int n = 0;
        for (unsigned int u : m_events)
            n += u == uEvent ? 1 : 0;
        return n;
    }
    std::vector<unsigned int> m_events;
};

// A pushed screen holding a 200 x 100 vertical scroll view over a 200 x 400 container; a 36 x 18 button sits in
// the container at (50, 50), proxied through SetupButton.
class CSlideButtonGLTest : public framework_test::FrameworkGLTest
{
protected:
    void SetUp() override
    {
        framework_test::FrameworkGLTest::SetUp();
        CGameScene* pScene = RunScene();
        m_pScreen = CProbeLayer::Make();
        pScene->PushLayer(m_pScreen);
        Frame();
        m_pScroll = SGScrollView::create(SGSize(200, 100));
        m_pScroll->setDirection(sg2d::extension::kSGScrollViewDirectionVertical);
        m_pScroll->setContentSize(SGSize(200, 400));
        m_pButton = SGControlButton::create();
        ASSERT_TRUE(m_pButton->initWithLabelAndBackgroundSprite(gui_test::FixedLabel::create(20, 14, "Go"),
                                                                sg2d::extension::SGScale9Sprite::create()));
        m_pButton->setPosition(SGPoint(50, 50));
        // The log must listen before any finger goes down, since the tests count the touch-down as
        // well as the outcome.
        m_pButton->addTargetWithActionForControlEvents(&m_log, sgcontrol_selector(CEventLog::OnEvent), 0x1FF);
        m_pScroll->getContainer()->addChild(m_pButton);
        m_pScreen->addChild(m_pScroll);
        // The engine's view claims every touch at priority 0 without swallowing; the game's lists take theirs in
        // their band, below the proxies. Here the view hears only what the proxy hands over.
        m_pScroll->setTouchEnabled(false);
        m_pProxy = m_pScreen->SetupButton(m_pButton, "", m_pScroll);
        ASSERT_NE(m_pProxy, nullptr);
    }

    // The scroll shows as the container's own position: 0 at rest, negative once the list is
    // dragged down.
    float ContainerY() const { return m_pScroll->getContainer()->getPosition().y; }

    CProbeLayer* m_pScreen = nullptr;
    SGScrollView* m_pScroll = nullptr;
    SGControlButton* m_pButton = nullptr;
    CSlideButton* m_pProxy = nullptr;
    CEventLog m_log;
    gui_test::Finger m_finger;
};

TEST_F(CSlideButtonGLTest, TheProxyCoversTheButtonAndTakesItsTouches)
{
    EXPECT_EQ(m_pProxy->getParent(), m_pButton->getParent());
    EXPECT_EQ(m_pProxy->getPosition().x, 50);
    EXPECT_EQ(m_pProxy->getContentSize().width, m_pButton->getContentSize().width);
    EXPECT_EQ(m_pProxy->getAnchorPoint().x, m_pButton->getAnchorPoint().x);
    EXPECT_FALSE(m_pProxy->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(m_pButton->isTouchEnabled());
    EXPECT_TRUE(m_pProxy->isTouchEnabled());
    EXPECT_LT(m_pProxy->getTouchPriority(), m_pScroll->getTouchPriority());
    EXPECT_EQ(m_pScreen->GetComponents(), (std::vector<CSceneLayer*>{m_pProxy}));
    // A button that already has a proxy is refused a second one, and the caller gets null.
    EXPECT_EQ(m_pScreen->SetupButton(m_pButton, "", nullptr), nullptr);
}

// Moves from (50, 50) by the given steps, then lifts the finger.
struct TDragCase
{
    const char* szName;
    // Absolute finger positions, not offsets from the previous one. An empty list is a tap that
    // lifts where it began.
    std::vector<SGPoint> moves;
    bool bClicks;
    float fScrolled;
};

// Travel of exactly 10 points still counts as a click. (56, 42) lies 6 across and 8 down from (50,
// 50), which is also 10, so that case clicks too. Moving to (50, 39) is 11 points and hands the
// touch to the list. Those 11 points do not scroll it: only the next move, from y 39 to 29, does,
// leaving the container at -10.
TEST_F(CSlideButtonGLTest, ShortMovesPressTheButtonLongerOnesScrollTheList)
{
    const TDragCase cases[] = {
        {"tap", {}, true, 0},
        {"exactly ten points", {SGPoint(60, 50)}, true, 0},
        {"ten points sideways and back", {SGPoint(56, 42), SGPoint(50, 50)}, true, 0},
        {"eleven points, then ten more", {SGPoint(50, 39), SGPoint(50, 29)}, false, -10},
    };
    for (const TDragCase& test : cases)
    {
        SCOPED_TRACE(test.szName);
        m_log.m_events.clear();
        // Puts the list back at the top without animation, because the previous case may have
        // scrolled it and the expected positions count from 0.
        m_pScroll->setContentOffset(SGPoint(0, 0), false);
        m_finger.touch("began", 50, 50);
        for (const SGPoint& move : test.moves)
            m_finger.touch("moved", move.x, move.y);
        m_finger.touch("ended", test.moves.empty() ? 50 : test.moves.back().x,
                       test.moves.empty() ? 50 : test.moves.back().y);
        EXPECT_EQ(m_log.Count(sg2d::extension::SGControlEventTouchDown), 1);
        EXPECT_EQ(m_log.Count(sg2d::extension::SGControlEventTouchUpInside), test.bClicks ? 1 : 0);
        // Touch-down comes in every case, since the button is pressed before the distance is
        // known. A scroll therefore has to take the press back with one cancel instead of a
        // touch-up inside.
        EXPECT_EQ(m_log.Count(sg2d::extension::SGControlEventTouchCancel), test.bClicks ? 0 : 1);
        EXPECT_FLOAT_EQ(ContainerY(), test.fScrolled);
        // Holds after a tap as well as after a scroll, so it does not tell the two outcomes apart.
        EXPECT_TRUE(m_pProxy->IsHandedOver());
        // Runs a second's worth of timers and actions, so that movement still under way from this
        // case does not leak into the next.
        Frames(1.0f);
    }
}

TEST_F(CSlideButtonGLTest, ATouchOnTheClippedPartOfTheButtonIsRefused)
{
    // The button's box runs from y 91 to 109; the view ends at 100.
    m_pScroll->getContainer()->setPosition(SGPoint(0, 50));
    m_pProxy->setPosition(m_pButton->getPosition());
    // y 105 is inside the button's box but above the view, so not even a touch-down may be logged.
    // y 95 lies in both and clicks.
    m_finger.touch("began", 50, 105);
    m_finger.touch("ended", 50, 105);
    EXPECT_TRUE(m_log.m_events.empty());
    m_finger.touch("began", 50, 95);
    m_finger.touch("ended", 50, 95);
    EXPECT_EQ(m_log.Count(sg2d::extension::SGControlEventTouchUpInside), 1);
}

// Visibility set on the proxy is passed on to the button, and a hidden pair takes no touches.
TEST_F(CSlideButtonGLTest, HidingThroughTheProxyHidesBothAndACancelReachesBoth)
{
    m_pProxy->setVisible(false);
    EXPECT_FALSE(m_pButton->isVisible());
    EXPECT_FALSE(m_pProxy->isVisible());
    m_finger.touch("began", 50, 50);
    m_finger.touch("ended", 50, 50);
    EXPECT_TRUE(m_log.m_events.empty());
    m_pProxy->setVisible(true);
    EXPECT_TRUE(m_pButton->isVisible());
    m_finger.touch("began", 50, 50);
    m_finger.touch("moved", 50, 30);
    m_finger.touch("cancelled", 50, 30);
    // The 20 point move passes the 10 point limit, so handing the touch to the list cancels the
    // button once. The cancelled touch itself then adds the second.
    EXPECT_EQ(m_log.Count(sg2d::extension::SGControlEventTouchCancel), 2);
    EXPECT_FALSE(m_pButton->isPushed());
}

TEST_F(CSlideButtonGLTest, ReleasingTheLayerTakesTheProxyAwayAndAClickMayReleaseIt)
{
    // Keeps the proxy alive past the screen's Release, which drops it, so that its cleared state
    // can still be read.
    m_pProxy->retain();
    m_pScreen->Release();
    EXPECT_TRUE(m_pScreen->GetComponents().empty());
    EXPECT_EQ(m_pProxy->getParent(), nullptr);
    EXPECT_EQ(m_pProxy->GetButton(), nullptr);
    EXPECT_FALSE(m_pProxy->IsInitialised());
    m_pProxy->release();
    Frame();

    // A button whose click re-initialises its screen drops its own proxy inside the click.
    (void)m_pScreen->Init(CSceneLayer::TInitInfo(false, true));
    // The same button may be set up again now that its former proxy is gone.
    m_pProxy = m_pScreen->SetupButton(m_pButton, "", m_pScroll);
    struct CReInit : public sg2d::SGObject
    {
        CProbeLayer* pScreen = nullptr;
        // Runs while the proxy is still handling the finger's lift, so the proxy has to survive
        // being dropped by its screen in the middle of its own touch.
        void OnClick(sg2d::SGObject*, unsigned int) { (void)pScreen->Init(CSceneLayer::TInitInfo(false, true)); }
    } reInit;
    reInit.pScreen = m_pScreen;
    m_pButton->addTargetWithActionForControlEvents(&reInit, sgcontrol_selector(CReInit::OnClick),
                                                   sg2d::extension::SGControlEventTouchUpInside);
    m_finger.touch("began", 50, 50);
    m_finger.touch("ended", 50, 50);
    EXPECT_TRUE(m_pScreen->GetComponents().empty());
    // The button outlives this local target, so the target must be taken off before it goes out of
    // scope.
    m_pButton->removeTargetWithActionForControlEvents(&reInit, sgcontrol_selector(CReInit::OnClick),
                                                      sg2d::extension::SGControlEventTouchUpInside);
    Frame();
}

// The edges of the view belong to it: (200, 100) hits, while x 201 or y 101 misses. A point at y
// 101 would still hit if the 400 point content were measured instead.
TEST_F(CSlideButtonGLTest, HitTestUsesTheNodesOwnFlagAndAScrollViewsViewSize)
{
    sg2d::SGTouch* pTouch = new sg2d::SGTouch();
    pTouch->autorelease();
    const float fWinHeight = sg2d::SGDirector::sharedDirector()->getWinSize().height;
    struct TCase
    {
        float x, y;
        bool bInside;
    };
    // The view is 200 x 100 at the origin of a visible screen, though its content is 400 high.
    for (const TCase& test : {TCase{0, 0, true}, TCase{200, 100, true}, TCase{100, 101, false}, TCase{201, 50, false}})
    {
        // Touch info counts y from the top of the window, while the cases count from the bottom,
        // hence the flip.
        pTouch->setTouchInfo(0, test.x, fWinHeight - test.y);
        EXPECT_EQ(CSceneLayer::HitTest(m_pScroll, pTouch), test.bInside) << test.x << "," << test.y;
    }
    pTouch->setTouchInfo(0, 10, fWinHeight - 10);
    m_pScreen->setVisible(false);
    // Hiding the parent screen does not matter to the hit test; only the tested node's own flag
    // does.
    EXPECT_TRUE(CSceneLayer::HitTest(m_pScroll, pTouch));
    m_pScroll->setVisible(false);
    EXPECT_FALSE(CSceneLayer::HitTest(m_pScroll, pTouch));
    EXPECT_FALSE(CSceneLayer::HitTest(nullptr, pTouch));
    EXPECT_FALSE(CSceneLayer::HitTest(m_pScroll, nullptr));
}
} // namespace
