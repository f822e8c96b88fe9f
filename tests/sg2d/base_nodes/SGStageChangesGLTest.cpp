/*
 * Checks that a frame redrawn only inside a box around what changed shows the same pixels as the
 * stage drawn whole. Each case changes a small stage, the director's main loop draws a frame
 * through a view that counts whole and partial frames, and the drawable is read. The stage is then
 * drawn whole over it, without time passing, and read once more for comparison. A last test
 * follows the view's frame clip through nested scissors.
 */
#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGStageChanges.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGHeadlessFrameLoopDriver.h"
#include "sg2d/shaders/SGQuadBatch.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sg2d/SGGLTestSupport.h"
#include "tests/sg2d/SGViewTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// A node that clips its children to its content, as a scroll view does.
class ClipNode : public SGNode
{
public:
    static ClipNode* create(const SGRect& clip)
    {
        auto* pNode = new ClipNode();
        pNode->init();
        pNode->autorelease();
        pNode->setPosition(clip.origin);
        pNode->setContentSize(clip.size);
        return pNode;
    }
    void visit() override
    {
        SGEGLViewProtocol* pView = SGDirector::sharedDirector()->getOpenGLView();
        const SGPoint origin = convertToWorldSpace(SGPointZero);
        // The origin is taken to world space but the size is used as it is, so the node must be
        // neither scaled nor turned, nor sit under such a parent.
        pView->pushScissor(sgScissorState(true, origin, getContentSize()));
        SGNode::visit();
        pView->popScissor();
    }
};

// An 8 x 8 texture of a pattern of its own, so that a sprite drawn between pixels shows its filtering.
SGTexture2D* PatternTexture(uint8_t seed)
{
    std::vector<uint8_t> pixels(8 * 8 * 4);
    // Every fourth byte is an opaque alpha; the others follow from seed and place, kept below 251
    // to fit a byte. Seed 1 begins 37, 48, 59, 255.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : (seed * 37 + i * 11) % 251);
    auto* pTexture = new SGTexture2D();
    pTexture->initWithData(pixels.data(), kSGTexture2DPixelFormat_RGBA8888, 8, 8, SGSize(8, 8));
    pTexture->autorelease();
    return pTexture;
}

// The stage of a case: a grey ground, two patterned sprites and a clip holding a third.
struct Stage
{
    // Borrowed pointers: the director keeps the scene, and each parent its children.
    SGScene* pScene = nullptr;
    SGSprite* pA = nullptr;
    SGSprite* pB = nullptr;
    ClipNode* pClip = nullptr;
    SGSprite* pClipped = nullptr;
};

// Eight changes are made per case. nPartFrames is a floor because a frame may also be drawn whole
// or not at all; 0 is checked as exactly none.
struct PartCase
{
    const char* name;
    // Changes the stage before the frame (frames count from 1).
    std::function<void(Stage& stage, int nFrame)> change;
    // The fewest frames drawn in part (none when the changes cover the screen).
    int nPartFrames;
};

// n runs from 1 to 8. HiddenThenShown hides at 1, 4 and 7 and shows otherwise, so frames 3 and 6
// change nothing. ComesOnFromOffTheScreen moves x from -16 to 12, GoesOffTheScreen from 46 to 88,
// past the 64 of the stage.
const PartCase kPartCases[] = {
    {"ASpriteMovesAcross", [](Stage& stage, int n) { stage.pA->setPosition(SGPoint(6.0f + 3.0f * n, 12)); }, 4},
    {"ASpriteMovesBetweenPixels",
     [](Stage& stage, int n) { stage.pA->setPosition(SGPoint(6.0f + 1.37f * n, 12.0f + 0.61f * n)); }, 4},
    {"ADriftUnderAPixelDrawnWithAChangeElsewhere",
     [](Stage& stage, int n)
     {
         // A moves by 0.3 a frame, too little to cross a pixel each time, while B's colour changes
         // with every frame and calls for a redraw elsewhere. The partial frame must still agree
         // with a whole one about where A stands.
         stage.pA->setPosition(SGPoint(6.0f + 0.3f * n, 12));
         stage.pB->setColor(n % 2 != 0 ? sgColor3B{255, 128, 128} : sgColor3B{255, 255, 255});
     },
     4},
    {"AChildAddedThenRemoved",
     [](Stage& stage, int n)
     {
         if (n == 2)
         {
             // The child at x 14 lies beyond the right edge of its 8-wide parent, so the redrawn
             // box has to take in descendants. Frames 2 and 5 bring the only changes, hence the
             // floor of 2.
             SGSprite* pChild = SGSprite::createWithTexture(PatternTexture(9));
             pChild->setPosition(SGPoint(14, -3));
             pChild->setTag(7);
             stage.pA->addChild(pChild);
         }
         if (n == 5)
             stage.pA->removeChildByTag(7, true);
     },
     2},
    {"HiddenThenShown", [](Stage& stage, int n) { stage.pB->setVisible(n % 3 != 1); }, 4},
    {"ScaledAndTurned",
     [](Stage& stage, int n)
     {
         stage.pB->setScale(1.0f + 0.1f * n);
         stage.pB->setRotation(11.0f * n);
     },
     4},
    {"AChildReorderedInFrontAndBehind",
     [](Stage& stage, int n)
     {
         if (n == 1)
         {
             SGSprite* pChild = SGSprite::createWithTexture(PatternTexture(5));
             pChild->setPosition(SGPoint(6, 3));
             pChild->setTag(8);
             stage.pA->addChild(pChild);
         }
         // Odd frames put the child in front of its parent, even ones behind. Nothing moves after
         // the first frame, so the order alone has to count as a change.
         stage.pA->reorderChild(stage.pA->getChildByTag(8), n % 2 != 0 ? 5 : -5);
     },
     4},
    {"MovedWithinAClipAndPastItsEdge",
     [](Stage& stage, int n) { stage.pClipped->setPosition(SGPoint(2.5f * n - 6.0f, 4.3f)); }, 4},
    {"TheClipMoved", [](Stage& stage, int n) { stage.pClip->setPosition(SGPoint(30.0f + 1.5f * n, 33)); }, 4},
    {"ComesOnFromOffTheScreen", [](Stage& stage, int n) { stage.pA->setPosition(SGPoint(-20.0f + 4.0f * n, 40)); }, 4},
    {"GoesOffTheScreen", [](Stage& stage, int n) { stage.pB->setPosition(SGPoint(40.0f + 6.0f * n, 40)); }, 4},
    {"TheGroundChanges",
     [](Stage& stage, int n)
     {
         // The ground fills the stage, so a new colour touches the whole screen and no frame is
         // expected to be drawn in part.
         auto* pGround = static_cast<SGLayerColor*>(stage.pScene->getChildByTag(1));
         pGround->setColor(sgColor3B{static_cast<GLubyte>(60 + n), 60, 60});
     },
     0},
};

// Frames of a 64-point stage on the 64-pixel drawable with tracking on: each frame drawn in part must show what a
// frame drawn whole shows.
class SGStageChangesPartGLTest : public SGGLTest, public ::testing::WithParamInterface<PartCase>
{
protected:
    void SetUp() override
    {
        SGGLTest::SetUp();
        m_view.setFrameSize(kGLTestWidth, kGLTestHeight);
        // A partial frame leaves the pixels outside its box from the frame before, which works
        // only on a view that keeps them.
        m_view.bKeepsPixels = true;
        SGDirector::sharedDirector()->setOpenGLView(&m_view);
        // Tracking is a global switch; TearDown turns it off again so that it does not reach other
        // tests.
        SGStageChanges::setTracking(true);
        m_stage.pScene = SGScene::create();
        SGLayerColor* pGround = SGLayerColor::createWithColorAndSize(sgColor4B{60, 60, 60, 255}, 64, 64);
        m_stage.pScene->addChild(pGround, -10, 1);
        m_stage.pA = sprite(m_stage.pScene, 1, SGPoint(6, 12));
        m_stage.pB = sprite(m_stage.pScene, 2, SGPoint(40, 10));
        m_stage.pClip = ClipNode::create(SGRect(30, 33, 20, 14));
        m_stage.pScene->addChild(m_stage.pClip);
        m_stage.pClipped = sprite(m_stage.pClip, 3, SGPoint(5, 4));
        SGDirector::sharedDirector()->runWithScene(m_stage.pScene);
    }
    void TearDown() override
    {
        SGStageChanges::setTracking(false);
        SGGLTest::TearDown();
    }
    static SGSprite* sprite(SGNode* pParent, uint8_t seed, const SGPoint& at)
    {
        SGSprite* pSprite = SGSprite::createWithTexture(PatternTexture(seed));
        pSprite->setPosition(at);
        pParent->addChild(pSprite);
        return pSprite;
    }
    // Runs a frame; true when it was drawn.
    bool frame()
    {
        const unsigned int uDrawn = SGDirector::sharedDirector()->getDrawnFrames();
        m_driver.advanceClock(m_driver.getStep());
        SGDirector::sharedDirector()->mainLoop();
        return SGDirector::sharedDirector()->getDrawnFrames() > uDrawn;
    }
    static std::vector<uint8_t> drawable()
    {
        std::vector<uint8_t> pixels;
        // The pixels come from the shared GL view, not m_view. EXPECT is used since GoogleTest's
        // ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(SGEGLView::sharedOpenGLView()->readPixels(0, 0, kGLTestWidth, kGLTestHeight, pixels));
        return pixels;
    }
    // Draws the stage as it stands, whole, without stepping anything.
    void drawWhole()
    {
        SGStageChanges::setDrawing(true);
        // glClear obeys the scissor, so the frame's clip must have ended by now or part of the old
        // picture would survive.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_stage.pScene->visit();
        // Quads still in the queue would be missing from the pixels read next.
        sgFlushQueuedQuads();
        SGStageChanges::setDrawing(false);
    }
    static std::string firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i] != b[i])
            {
                std::ostringstream out;
                // Four bytes make a pixel: index 1030 is in pixel 257, which at a width of 64 is x
                // 1, row 4.
                const size_t uPixel = i / 4;
                out << "first difference at x " << uPixel % kGLTestWidth << ", row " << uPixel / kGLTestWidth
                    << " from the top: " << int(a[i]) << " against " << int(b[i]);
                return out.str();
            }
        return "sizes differ";
    }

    SGHeadlessFrameLoopDriver m_driver;
    // Keeps its pixels, as a window presenting in part does.
    NoSurfaceView m_view;
    Stage m_stage;
};

TEST_P(SGStageChangesPartGLTest, EachFrameDrawnInPartShowsWhatAWholeFrameShows)
{
    ASSERT_TRUE(frame());
    EXPECT_EQ(1u, m_view.uWholeFrames) << "the first frame draws everything";
    for (int n = 1; n <= 8; ++n)
    {
        GetParam().change(m_stage, n);
        const unsigned int uPartBefore = m_view.uPartFrames;
        if (!frame() || m_view.uPartFrames == uPartBefore)
            continue;
        // Read first, because drawWhole paints over the same drawable. The next partial frame then
        // builds on the whole picture, which the check has just found equal.
        const std::vector<uint8_t> inPart = drawable();
        drawWhole();
        const std::vector<uint8_t> whole = drawable();
        ASSERT_TRUE(inPart == whole) << "frame " << n << ", drawn in the box " << m_view.lastPart.x << ", "
                                     << m_view.lastPart.y << ", " << m_view.lastPart.nWidth << " x "
                                     << m_view.lastPart.nHeight << ": " << firstDifference(inPart, whole);
    }
    if (GetParam().nPartFrames > 0)
        EXPECT_GE(m_view.uPartFrames, static_cast<unsigned int>(GetParam().nPartFrames));
    else
        EXPECT_EQ(0u, m_view.uPartFrames);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the frame's clip ends with the frame";
}

INSTANTIATE_TEST_SUITE_P(Changes, SGStageChangesPartGLTest, ::testing::ValuesIn(kPartCases),
                         [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

TEST_F(SGGLTest, AFramesClipHoldsUnderAClipButNotWhileTheScissorIsSwitchedOff)
{
    NoSurfaceView view;
    view.setFrameSize(kGLTestWidth, kGLTestHeight);
    // A design size equal to the frame size makes one point one pixel, so the boxes below compare
    // directly.
    view.setDesignResolutionSize(kGLTestWidth, kGLTestHeight, kResolutionExactFit);
    // From 10.4 to 40.6 becomes 10 to 41, a width of 31; from 20.6 to 30.7 becomes 20 to 31, a
    // height of 11.
    const sgPixelBox frameBox = view.beginFrameClip(SGRect(10.4f, 20.6f, 30.2f, 10.1f));
    // Rounded out to whole pixels.
    EXPECT_EQ(10, frameBox.x);
    EXPECT_EQ(20, frameBox.y);
    EXPECT_EQ(31, frameBox.nWidth);
    EXPECT_EQ(11, frameBox.nHeight);
    GLint box[4] = {};
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));

    view.pushScissor(sgScissorState(true, SGPoint(30, 0), SGSize(30, 64)));
    // The two boxes intersect: x 30 to 60 with 10 to 41 leaves 30 to 41, and y 0 to 64 with 20 to
    // 31 leaves 20 to 31.
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ((std::vector<GLint>{30, 20, 11, 11}), std::vector<GLint>(box, box + 4));
    // Drawing into a texture switches the scissor off, the frame's clip with it.
    view.pushScissor(sgScissorState());
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    view.popScissor();
    view.popScissor();
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ((std::vector<GLint>{10, 20, 31, 11}), std::vector<GLint>(box, box + 4));

    view.endFrameClip();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}
} // namespace
