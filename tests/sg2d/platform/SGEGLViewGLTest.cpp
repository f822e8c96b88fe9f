/*
 * Checks the shared GL view against real GL state: surface size, pixel reading, viewport and
 * scissor mapping, and the stack of nested clips. The tests go through SGEGLView and then ask GL
 * what it holds or read pixels back. The view outlives a single test, so its resolution policy,
 * scissor stack and current context have to be left as they were found. The SDL window test makes
 * another context current for a while and hands control back at the end.
 */
#include "sg2d/SGConfiguration.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGGLSurface.h"
#include "sg2d/platform/linux/SGWindowGLSurface.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/sg2d/SGGLTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
class SGEGLViewGLTest : public SGGLTest
{
};

TEST_F(SGEGLViewGLTest, TheHeadlessSurfaceGivesItsSizeAndGLLimits)
{
    SGEGLView* pView = SGEGLView::sharedOpenGLView();
    EXPECT_TRUE(pView->isOpenGLReady());
    EXPECT_TRUE(pView->getFrameSize().equals(SGSize(kGLTestWidth, kGLTestHeight)));
    EXPECT_TRUE(pView->getDesignResolutionSize().equals(SGSize(kGLTestWidth, kGLTestHeight)));
    SGConfiguration* pConfiguration = SGConfiguration::sharedConfiguration();
    EXPECT_GE(pConfiguration->getMaxTextureSize(), 2048);
    EXPECT_TRUE(pConfiguration->supportsNPOT());
    // Mesa has neither of the PowerVR extensions the engine checks for.
    EXPECT_FALSE(pConfiguration->supportsPVRTC());
    EXPECT_FALSE(pConfiguration->supportsBGRA8888());
    pView->swapBuffers();
    // Nothing is asserted for these calls; they only have to return on a surface without a window.
    pView->setIMEKeyboardState(true);
    pView->setIMEKeyboardState(false);
}

TEST_F(SGEGLViewGLTest, PixelsAreReadBackTopRowFirst)
{
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so this limits the red clear to the lower half.
    glScissor(0, 0, kGLTestWidth, kGLTestHeight / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(SGEGLView::sharedOpenGLView()->readPixels(0, 0, kGLTestWidth, kGLTestHeight, pixels));
    ASSERT_EQ(static_cast<size_t>(kGLTestWidth * kGLTestHeight * 4), pixels.size());
    // The first byte belongs to the top row, which stayed black; the next check reads the start of
    // the last row, which is red. GL's own bottom-up order would swap the two.
    EXPECT_EQ(0, pixels[0]);
    EXPECT_EQ(255, pixels[(static_cast<size_t>(kGLTestHeight) - 1) * kGLTestWidth * 4]);
    EXPECT_TRUE(ColorNear(PixelAt(3, 3), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(3, kGLTestHeight - 3), {0, 0, 0, 0}, 0));
    // A rectangle that leaves the surface is refused as a whole and not cut to fit, whether it is
    // one pixel too wide or starts at -1.
    EXPECT_FALSE(SGEGLView::sharedOpenGLView()->readPixels(0, 0, kGLTestWidth + 1, 1, pixels));
    EXPECT_FALSE(SGEGLView::sharedOpenGLView()->readPixels(-1, 0, 1, 1, pixels));
}

TEST_F(SGEGLViewGLTest, ViewportAndScissorMapDesignPointsToPixels)
{
    SGEGLView* pView = SGEGLView::sharedOpenGLView();
    // The design size equals the frame size here, so points and pixels match and only the rounding
    // shows: 10.7 becomes 10, and below 1.9 becomes 1. Fractions are cut, not rounded.
    pView->setViewPortInPoints(10.7f, 2, 20, 30);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(10, viewport[0]);
    EXPECT_EQ(2, viewport[1]);
    EXPECT_EQ(20, viewport[2]);
    EXPECT_EQ(30, viewport[3]);
    pView->setScissorInPoints(1.9f, 3, 4, 5);
    GLint scissor[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EXPECT_EQ(1, scissor[0]);
    EXPECT_EQ(5, scissor[3]);
}

TEST_F(SGEGLViewGLTest, ContentScaleOnlyBeforeADesignPolicy)
{
    // The shared view keeps its unknown policy: the policy is chosen in the child process only.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test program afresh for the child, so the policy set there
    // never reaches this process. Within the child the first call succeeds and the second one
    // asserts.
    EXPECT_SG_ASSERT(
        {
            SGEGLView::sharedOpenGLView()->setDesignResolutionSize(32, 32, kResolutionShowAll);
            SGEGLView::sharedOpenGLView()->setContentScaleFactor(2);
        },
        "m_eResolutionPolicy == kResolutionUnKnown");
    EXPECT_EQ(kResolutionUnKnown, SGEGLView::sharedOpenGLView()->getResolutionPolicy());
}

// SDL's offscreen driver (set for the tests) stands in for a display: the window surface runs the same way.
TEST_F(SGEGLViewGLTest, WindowSurfaceDrawsThroughSDL)
{
    std::unique_ptr<SGGLSurface> pWindow = SGGLSurface::createWindow("test", 32, 16);
    // A machine on which SDL cannot open any video driver skips the test and does not fail it.
    if (pWindow == nullptr)
        GTEST_SKIP() << "SDL has no video driver here";
    EXPECT_EQ(32, pWindow->getPixelWidth());
    EXPECT_EQ(16, pWindow->getPixelHeight());
    ASSERT_TRUE(pWindow->makeCurrent());
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    uint8_t pixel[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(255, pixel[1]);
    pWindow->swapBuffers();
    pWindow.reset();
    // The window had made its own context current, and it is now gone. Later tests draw through
    // the shared view and need its context back.
    ASSERT_TRUE(SGEGLView::sharedOpenGLView()->makeCurrent());
}

// What GL holds after a scissor-stack step: enabled, then the box.
struct ScissorCase
{
    const char* name;
    sgScissorState outer;
    sgScissorState inner;
    // The expected result of pushing the inner state: false when the clip leaves no area.
    bool bInnerVisible;
    bool bInnerEnabled;
    // Compared only while the scissor test is on, as x, y, width and height.
    std::array<int, 4> innerBox;
};

class SGEGLViewScissorGLTest : public SGGLTest, public ::testing::WithParamInterface<ScissorCase>
{
protected:
    // Reads the box from GL itself, so the comparison does not depend on what the view remembers.
    static std::array<int, 4> Box()
    {
        GLint box[4] = {};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        return {box[0], box[1], box[2], box[3]};
    }
};

TEST_P(SGEGLViewScissorGLTest, NestedClipsIntersectAndPoppingRestoresTheEnclosingOne)
{
    const ScissorCase& c = GetParam();
    SGEGLView* pView = SGEGLView::sharedOpenGLView();
    EXPECT_TRUE(pView->pushScissor(c.outer));
    const std::array<int, 4> outerBox = Box();

    EXPECT_EQ(c.bInnerVisible, pView->pushScissor(c.inner));
    EXPECT_EQ(c.bInnerEnabled, glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE);
    if (c.bInnerEnabled)
    {
        EXPECT_EQ(c.innerBox, Box());
    }

    // Popping has to restore both the enabled flag and the box, even when the inner state had
    // switched clipping off.
    pView->popScissor();
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(outerBox, Box());
    pView->popScissor();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // The stack belongs to the shared view; an entry left behind would clip the tests that follow.
    EXPECT_EQ(0u, pView->getScissorDepth());
}

// OverlapIsCut: the outer clip spans 10 to 50 on both axes, the inner one 30 to 70 by 0 to 20, so
// 30 to 50 by 10 to 20 remains. OutsideLeavesNothing collapses to a zero-sized box at the outer
// clip's corner (30, 30) with the test still on, so nothing can be drawn. A disabled inner state
// does not inherit the outer clip; it turns clipping off until it is popped.
const ScissorCase kScissorCases[] = {
    {"InsideKeepsItsRectangle",
     {true, SGPoint(10, 10), SGSize(40, 40)},
     {true, SGPoint(20, 20), SGSize(5, 6)},
     true,
     true,
     {20, 20, 5, 6}},
    {"OverlapIsCut",
     {true, SGPoint(10, 10), SGSize(40, 40)},
     {true, SGPoint(30, 0), SGSize(40, 20)},
     true,
     true,
     {30, 10, 20, 10}},
    {"OutsideLeavesNothing",
     {true, SGPoint(10, 10), SGSize(20, 20)},
     {true, SGPoint(40, 40), SGSize(5, 5)},
     false,
     true,
     {30, 30, 0, 0}},
    {"DisabledSwitchesClippingOff",
     {true, SGPoint(10, 10), SGSize(20, 20)},
     {false, SGPoint(15, 15), SGSize(5, 5)},
     true,
     false,
     {0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Stacks, SGEGLViewScissorGLTest, ::testing::ValuesIn(kScissorCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
