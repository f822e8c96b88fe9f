/*
 * Checks the part of the view that needs no surface: design resolution scaling, the view name and
 * the translation of finger reports into touch sets. Screen pixels go in through the handleTouches
 * calls, are divided by the scale and reach the delegate as SGTouch objects numbered by slot, not
 * by the platform's finger id. SetRecorder turns each delivery into one line of text, which the
 * tests compare. The slots are shared by the views, so the touch fixture resets them after each
 * test.
 */
#include "sg2d/platform/SGEGLViewProtocol.h"

#include "sg2d/cocoa/SGSet.h"
#include "sg2d/touch_dispatcher/EGLTouchDelegate.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/sg2d/SGTestSupport.h"
#include "tests/sg2d/SGViewTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
struct DesignCase
{
    const char* name;
    float fScreenW, fScreenH;
    ResolutionPolicy ePolicy;
    // A single value is enough for both axes, because the policies in the table keep the aspect
    // ratio.
    float fScale;
    SGRect viewPort;
    SGSize visibleSize;
    SGPoint visibleOrigin;
};

class SGEGLViewProtocolDesignTest : public ::testing::TestWithParam<DesignCase>
{
};

TEST_P(SGEGLViewProtocolDesignTest, ScaleViewportAndVisibleArea)
{
    const DesignCase& c = GetParam();
    NoSurfaceView view;
    view.setFrameSize(c.fScreenW, c.fScreenH);
    view.setDesignResolutionSize(480, 320, c.ePolicy);
    EXPECT_FLOAT_EQ(c.fScale, view.getScaleX());
    EXPECT_FLOAT_EQ(c.fScale, view.getScaleY());
    EXPECT_NEAR(c.viewPort.origin.x, view.getViewPortRect().origin.x, 0.01f);
    EXPECT_NEAR(c.viewPort.origin.y, view.getViewPortRect().origin.y, 0.01f);
    EXPECT_NEAR(c.viewPort.size.width, view.getViewPortRect().size.width, 0.01f);
    EXPECT_NEAR(c.viewPort.size.height, view.getViewPortRect().size.height, 0.01f);
    EXPECT_NEAR(c.visibleSize.width, view.getVisibleSize().width, 0.01f);
    EXPECT_NEAR(c.visibleSize.height, view.getVisibleSize().height, 0.01f);
    EXPECT_NEAR(c.visibleOrigin.x, view.getVisibleOrigin().x, 0.01f);
    EXPECT_NEAR(c.visibleOrigin.y, view.getVisibleOrigin().y, 0.01f);
    EXPECT_EQ(c.ePolicy, view.getResolutionPolicy());
}

// A 1136 x 640 screen offers ratios of 2.367 and 2 against 480 x 320. ShowAll takes the smaller:
// the picture is 960 wide, with bars of (1136 - 960) / 2 = 88. NoBorder takes the larger: the
// picture is 757.33 high and starts at (640 - 757.33) / 2 = -58.67. Of the 320 design rows, 640 /
// 2.367 = 270.42 stay visible, starting at (320 - 270.42) / 2 = 24.79.
const DesignCase kDesignCases[] = {
    {"ShowAllExact", 960, 640, kResolutionShowAll, 2, SGRect(0, 0, 960, 640), SGSize(480, 320), SGPoint(0, 0)},
    {"ShowAllWide", 1136, 640, kResolutionShowAll, 2, SGRect(88, 0, 960, 640), SGSize(480, 320), SGPoint(0, 0)},
    {"NoBorderWide", 1136, 640, kResolutionNoBorder, 1136.0f / 480, SGRect(0, -58.67f, 1136, 757.33f),
     SGSize(480, 270.42f), SGPoint(0, 24.79f)},
};

INSTANTIATE_TEST_SUITE_P(Policies, SGEGLViewProtocolDesignTest, ::testing::ValuesIn(kDesignCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SGEGLViewProtocolTest : public SGEngineTest
{
};

TEST_F(SGEGLViewProtocolTest, FrameSizeBecomesTheDesignSizeUntilOneIsSet)
{
    NoSurfaceView view;
    EXPECT_EQ(kResolutionUnKnown, view.getResolutionPolicy());
    view.setFrameSize(320, 480);
    EXPECT_TRUE(view.getDesignResolutionSize().equals(SGSize(320, 480)));
    // A zero width is refused without an assertion, and neither the size nor the policy changes.
    view.setDesignResolutionSize(0, 240, kResolutionExactFit);
    EXPECT_TRUE(view.getDesignResolutionSize().equals(SGSize(320, 480)));
    EXPECT_EQ(kResolutionUnKnown, view.getResolutionPolicy());
    // ExactFit scales each axis on its own: 320 / 160 = 2 and 480 / 160 = 3.
    view.setDesignResolutionSize(160, 160, kResolutionExactFit);
    EXPECT_FLOAT_EQ(2.0f, view.getScaleX());
    EXPECT_FLOAT_EQ(3.0f, view.getScaleY());
    EXPECT_SG_ASSERT(view.setDesignResolutionSize(1, 1, kResolutionUnKnown), "resolutionPolicy != kResolutionUnKnown");
}

TEST_F(SGEGLViewProtocolTest, ViewNameKeepsFiftyCharactersAndIgnoresEmptyNames)
{
    NoSurfaceView view;
    view.setViewName("game");
    view.setViewName("");
    view.setViewName(nullptr);
    EXPECT_STREQ("game", view.getViewName());
    view.setViewName(std::string(60, 'n').c_str());
    // A longer name is cut to its first 50 characters and not refused.
    EXPECT_EQ(std::string(50, 'n'), view.getViewName());
}
} // namespace

namespace
{
// Records the touch sets the view hands on: "began 0@(10,20) 1@(..)".
class SetRecorder : public EGLTouchDelegate
{
public:
    void touchesBegan(SGSet* pSet, SGEvent*) override { note("began", pSet); }
    void touchesBeganWhileKeyboardShown(SGSet* pSet, SGEvent*) override { note("offered", pSet); }
    void touchesMoved(SGSet* pSet, SGEvent*) override { note("moved", pSet); }
    void touchesEnded(SGSet* pSet, SGEvent*) override { note("ended", pSet); }
    void touchesCancelled(SGSet* pSet, SGEvent*) override { note("cancelled", pSet); }

    std::vector<std::string> log;

private:
    void note(const char* szWhat, SGSet* pSet)
    {
        std::vector<std::string> touches;
        for (SGSetIterator it = pSet->begin(); it != pSet->end(); ++it)
        {
            // getID gives the slot number; the finger id passed in by a test does not appear in
            // the log.
            SGTouch* pTouch = static_cast<SGTouch*>(*it);
            char szText[64];
            std::snprintf(szText, sizeof(szText), " %d@(%g,%g)", pTouch->getID(), pTouch->getLocationInView().x,
                          pTouch->getLocationInView().y);
            touches.push_back(szText);
        }
        // Sorting makes the line independent of the order in which the set yields its touches.
        std::sort(touches.begin(), touches.end());
        std::string strLine = szWhat;
        for (const std::string& strTouch : touches)
            strLine += strTouch;
        log.push_back(strLine);
    }
};

class SGEGLViewTouchTest : public SGEngineTest
{
protected:
    void SetUp() override
    {
        SGEngineTest::SetUp();
        m_view.setFrameSize(960, 640);
        // The scale is 2 on both axes, so a reported pixel position is halved on its way to the
        // delegate.
        m_view.setDesignResolutionSize(480, 320, kResolutionShowAll);
        m_view.setTouchDelegate(&m_recorder);
    }
    void TearDown() override
    {
        // The slots are static and would otherwise keep fingers down into the next test.
        SGEGLViewProtocol::resetTouches();
        SGEngineTest::TearDown();
    }
    // Puts finger n down at pixel (20n, 40), which is logged as (10n, 20) once halved; finger 101
    // appears at (1010, 20).
    void begin(std::vector<int> ids, bool bKeyboard = false)
    {
        std::vector<float> xs(ids.size()), ys(ids.size());
        for (size_t i = 0; i < ids.size(); ++i)
        {
            xs[i] = 20.0f * ids[i];
            ys[i] = 40.0f;
        }
        m_view.handleTouchesBegin(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data(), bKeyboard);
    }
    // Lifts the fingers at pixel (2, 4), which is logged as (1, 2).
    void end(std::vector<int> ids)
    {
        std::vector<float> xs(ids.size(), 2.0f), ys(ids.size(), 4.0f);
        m_view.handleTouchesEnd(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }
    // Returns the lines logged so far and empties the log, so each check sees only what happened
    // since the last one.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(m_recorder.log);
        return taken;
    }

    NoSurfaceView m_view;
    SetRecorder m_recorder;
};

using Lines = std::vector<std::string>;

TEST_F(SGEGLViewTouchTest, PixelsBecomeDesignPointsAndASixthFingerIsIgnored)
{
    begin({101, 102, 103, 104, 105, 106});
    EXPECT_EQ((Lines{"began 0@(1010,20) 1@(1020,20) 2@(1030,20) 3@(1040,20) 4@(1050,20)"}), take());
    // One bit per slot in use: five fingers fill bits 0 to 4, and the sixth gets none.
    EXPECT_EQ(0x1Fu, SGEGLViewProtocol::getTouchIndexMask());

    // The ignored finger's later reports find no slot.
    int nId = 106;
    float x = 1, y = 1;
    m_view.handleTouchesMove(1, &nId, &x, &y);
    EXPECT_EQ(Lines{}, take());

    // Lifting the third finger frees slot 2, which the next new finger takes.
    end({103});
    EXPECT_EQ((Lines{"ended 2@(1,2)"}), take());
    // Binary 11011: bit 2 is clear after the lift, while the other four fingers keep their slots.
    EXPECT_EQ(0x1Bu, SGEGLViewProtocol::getTouchIndexMask());
    begin({107});
    EXPECT_EQ((Lines{"began 2@(1070,20)"}), take());
}

TEST_F(SGEGLViewTouchTest, AFingerAlreadyDownIsNotBegunAgainAndMovesKeepThePreviousPoint)
{
    begin({7});
    // The second report makes no call to the delegate at all, not even one with an empty set.
    begin({7});
    EXPECT_EQ((Lines{"began 0@(70,20)"}), take());
    int nId = 7;
    float x = 200, y = 100;
    m_view.handleTouchesMove(1, &nId, &x, &y);
    EXPECT_EQ((Lines{"moved 0@(100,50)"}), take());
}

TEST_F(SGEGLViewTouchTest, EndsOfUnknownFingersStillDeliverAnEmptySetAndTheKeyboardFlagOffersTouches)
{
    end({42});
    // The delegate is called even though no slot matches, so the line carries no touches.
    EXPECT_EQ((Lines{"ended"}), take());
    // The keyboard flag sends the begin to touchesBeganWhileKeyboardShown in place of
    // touchesBegan, yet the finger still takes a slot.
    begin({1}, true);
    EXPECT_EQ((Lines{"offered 0@(10,20)"}), take());
    int nId = 1;
    float x = 0, y = 0;
    m_view.handleTouchesCancel(1, &nId, &x, &y);
    EXPECT_EQ((Lines{"cancelled 0@(0,0)"}), take());
    // Cancelling frees the slot just as lifting does.
    EXPECT_EQ(0u, SGEGLViewProtocol::getTouchIndexMask());
}
} // namespace

namespace
{
// Keeps the set of an ended touch and throws from the end, as a button whose handler ends the game does.
class ThrowingDelegate : public SetRecorder
{
public:
    void touchesEnded(SGSet* pSet, SGEvent*) override
    {
        // Its own reference keeps the set alive past the throw, so the test can count the
        // remaining owners.
        pSet->retain();
        pKept = pSet;
        throw std::runtime_error("handler");
    }
    SGSet* pKept = nullptr;
};
} // namespace

// An exception passing through the view must neither leak the touch set nor leave the finger
// marked as down.
TEST_F(SGEGLViewTouchTest, ADelegateThatThrowsOnTheEndLeavesTheSetToItAloneAndTheFingerFree)
{
    ThrowingDelegate thrower;
    m_view.setTouchDelegate(&thrower);
    begin({1});
    EXPECT_THROW(end({1}), std::runtime_error);
    ASSERT_NE(thrower.pKept, nullptr);
    // A count of 1 is the delegate's reference alone; 2 would mean that the throw skipped the
    // view's release.
    EXPECT_EQ(thrower.pKept->retainCount(), 1u) << "the view let its reference go";
    thrower.pKept->release();
    // The same finger is accepted again in slot 0. Had the slot stayed taken, it would count as
    // already down and the second line would be missing.
    begin({1});
    EXPECT_EQ(thrower.log, (Lines{"began 0@(10,20)", "began 0@(10,20)"}));
    // The view outlives the local delegate, so it must not keep pointing to it.
    m_view.setTouchDelegate(&m_recorder);
}
