/*
 * Draws scroll views over a white layer larger than their window and reads pixels back to see
 * where the clip lets the white through. One test nests two views; the other draws under a clip
 * already set on a separate view. Both finish by checking that no clip is left behind, since it
 * would cut whatever is drawn next.
 */
#include "extensions/GUI/SGScrollView.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/shaders/SGQuadBatch.h"

#include <gtest/gtest.h>

#include "tests/sg2d/SGWindowGLTestSupport.h"
#include "tests/sg2d/sprite_nodes/SpriteTestSupport.h"

using namespace sg2d;
using namespace sg2d::extension;
using namespace sg2d_test;

using SGScrollViewGLTest = SGSpriteGLTest;
using SGScrollViewWindowGLTest = SGWindowGLTest;

TEST_F(SGScrollViewGLTest, ANestedClippedViewDrawsOnlyWhereBothWindowsOverlap)
{
    SGScrollView* pOuter = SGScrollView::create(SGSize(40, 40));
    SGScrollView* pInner = SGScrollView::create(SGSize(40, 40));
    pInner->setPosition(SGPoint(20, 20));
    pInner->addChild(SGLayerColor::createWithColorAndSize(sgColor4B{255, 255, 255, 255}, 64, 64));
    pOuter->addChild(pInner);
    DrawFrame(pOuter);
    // The outer window covers 0 to 40 and the inner 20 to 60 on both axes, so white may show only
    // from 20 to 40. Of the blank probes, (45, 30) and (50, 50) lie in the inner window alone and
    // (30, 10) in the outer alone.
    EXPECT_TRUE(ColorNear(PixelAt(30, 30), {255, 255, 255, 255}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(45, 30), {0, 0, 0, 0}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(30, 10), {0, 0, 0, 0}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(50, 50), {0, 0, 0, 0}, 0));
    EXPECT_EQ(0u, SGEGLView::sharedOpenGLView()->getScissorDepth());
}

// A frame drawn in part clips on the director's view, which may be another than the shared one: the view's own clip
// keeps within the part.
TEST_F(SGScrollViewWindowGLTest, AClippedViewKeepsWithinAFrameDrawnInPart)
{
    SGScrollView* pView = SGScrollView::create(SGSize(64, 64));
    pView->addChild(SGLayerColor::createWithColorAndSize(sgColor4B{255, 255, 255, 255}, 64, 64));
    (void)m_view.beginFrameClip(SGRect(0, 0, 32, 64));
    pView->visit();
    // Draws the waiting quads while the frame clip still holds; flushed after it ends, they could
    // colour the right half too.
    sgFlushQueuedQuads();
    m_view.endFrameClip();
    EXPECT_TRUE(ColorNear(PixelAt(10, 30), {255, 255, 255, 255}, 0));
    EXPECT_TRUE(ColorNear(PixelAt(50, 30), {0, 0, 0, 0}, 0));
    EXPECT_EQ(0u, m_view.getScissorDepth());
}
