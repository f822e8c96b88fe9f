#include "sg2d/SGDirector.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/platform/SGEGLViewProtocol.h"
#include "sg2d/platform/SGHeadlessFrameLoopDriver.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/sg2d/SGGLTestSupport.h"
#include "tests/sg2d/SGViewTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// A 320-point window over the 64-pixel drawable: the drawable shows the window's bottom-left corner, where the
// statistics stack up.
class SGDirectorGLTest : public SGGLTest
{
protected:
    void SetUp() override
    {
        SGGLTest::SetUp();
        m_view.setFrameSize(320, 320);
        SGDirector::sharedDirector()->setOpenGLView(&m_view);
        SGDirector::sharedDirector()->runWithScene(SGScene::create());
    }
    void frame()
    {
        m_driver.advanceClock(m_driver.getStep());
        SGDirector::sharedDirector()->mainLoop();
    }
    // Pixels of the drawable that are not black.
    static int LitPixels()
    {
        std::vector<uint8_t> pixels;
        EXPECT_TRUE(SGEGLView::sharedOpenGLView()->readPixels(0, 0, kGLTestWidth, kGLTestHeight, pixels));
        int nLit = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            nLit += (pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0;
        return nLit;
    }

    SGHeadlessFrameLoopDriver m_driver;
    // Outlives the fixture's purge.
    NoSurfaceView m_view;
};

TEST_F(SGDirectorGLTest, StatisticsDrawTheirLabelsOverTheScene)
{
    frame();
    EXPECT_EQ(0, LitPixels());

    SGDirector::sharedDirector()->setDisplayStats(true);
    frame();
    EXPECT_GT(LitPixels(), 20);
    // Past the refresh time the texts change and the labels still draw.
    for (int i = 0; i < 8; ++i)
        frame();
    EXPECT_GT(LitPixels(), 20);

    SGDirector::sharedDirector()->setDisplayStats(false);
    frame();
    EXPECT_EQ(0, LitPixels());
}
} // namespace
