/*
 * Draws a green layer as large as the window through a CScissorNode and reads pixels to find where
 * the clip let it through. Tests cover an enclosing clip, a scaled node and a node with nothing to
 * show. The scissor stack of the view is shared state: each visit must leave it at depth 0. The
 * layer counts its visits, which separates content that was skipped from content that was drawn
 * and clipped away.
 */
#include "classes/client/view/gui/components/CScissorNode.h"
#include "sg2d/SGDirector.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/platform/SGEGLViewProtocol.h"
#include "sg2d/sgMacros.h"
#include "sg2d/shaders/SGQuadBatch.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/sg2d/SGWindowGLTestSupport.h"

using namespace sg2d;

namespace
{
using Rgba = std::array<int, 4>;

// A full-window green layer that counts its visits.
class CCountingLayer : public SGLayerColor
{
public:
    static CCountingLayer* create()
    {
        CCountingLayer* pLayer = new CCountingLayer();
        pLayer->initWithColor(sgColor4B{0, 255, 0, 255}, 64, 64);
        pLayer->autorelease();
        return pLayer;
    }
    void visit() override
    {
        ++m_nVisits;
        SGLayerColor::visit();
    }
    int m_nVisits = 0;
};

class CScissorNodeGLTest : public sg2d_test::SGWindowGLTest
{
protected:
    // Returns an entered node, so the caller owes it an onExit. The node owns pContent, which is
    // handed out for inspection.
    CScissorNode* Node(const SGRect& rect, CCountingLayer*& pContent)
    {
        CScissorNode* pNode = new CScissorNode();
        pNode->autorelease();
        pNode->setContentSize(rect.size);
        pNode->setPosition(rect.origin);
        pContent = CCountingLayer::create();
        // Moving the content back by the node's origin keeps it over the whole window, so wherever
        // green is missing the clip removed it.
        pContent->setPosition(SGPoint(-rect.origin.x, -rect.origin.y));
        pNode->addChild(pContent);
        pNode->onEnter();
        return pNode;
    }
    // Draws the node inside an enclosing clip, as a clipped scroll view does.
    static void DrawClipped(SGNode* pNode, const SGRect& clip)
    {
        SGEGLViewProtocol* pView = SGDirector::sharedDirector()->getOpenGLView();
        pView->pushScissor(sgScissorState(true, clip.origin, clip.size));
        pNode->visit();
        pView->popScissor();
        // A depth above 0 would mean the node pushed a clip it did not pop.
        EXPECT_EQ(0u, pView->getScissorDepth());
    }
};

TEST_F(CScissorNodeGLTest, InsideAClippedScrollViewOnlyTheOverlapIsDrawn)
{
    CCountingLayer* pContent = nullptr;
    CScissorNode* pNode = Node(SGRect(10, 10, 30, 30), pContent);
    // The node spans 10 to 40 on both axes and the clip starts at x = 20, so the overlap is x 20
    // to 40, y 10 to 40.
    DrawClipped(pNode, SGRect(20, 0, 44, 64));
    EXPECT_EQ((Rgba{0, 255, 0, 255}), PixelAt(25, 25)) << "in both";
    EXPECT_EQ((Rgba{0, 0, 0, 0}), PixelAt(15, 25)) << "in the node, outside the view";
    EXPECT_EQ((Rgba{0, 0, 0, 0}), PixelAt(45, 25)) << "in the view, outside the node";
    EXPECT_EQ((Rgba{0, 0, 0, 0}), PixelAt(25, 45));
    EXPECT_EQ(1, pContent->m_nVisits);
    pNode->onExit();
}

TEST_F(CScissorNodeGLTest, ANodeOutsideTheEnclosingClipIsNotDrawnChildrenIncluded)
{
    CCountingLayer* pContent = nullptr;
    CScissorNode* pNode = Node(SGRect(0, 0, 15, 15), pContent);
    DrawClipped(pNode, SGRect(30, 30, 30, 30));
    // A black pixel alone could come from clipping; a count of 0 proves the children were not
    // visited.
    EXPECT_EQ(0, pContent->m_nVisits);
    EXPECT_EQ((Rgba{0, 0, 0, 0}), PixelAt(5, 5));
    pNode->onExit();
}

TEST_F(CScissorNodeGLTest, AScaledNodeClipsToItsScaledRectangle)
{
    CCountingLayer* pContent = nullptr;
    CScissorNode* pNode = Node(SGRect(0, 0, 10, 10), pContent);
    pNode->setScale(2.0f);
    pNode->visit();
    // A layer scales about its centre: the 10-point square covers -5 to 15.
    EXPECT_EQ((Rgba{0, 255, 0, 255}), PixelAt(13, 13));
    EXPECT_EQ((Rgba{0, 0, 0, 0}), PixelAt(17, 17));
    EXPECT_EQ(0u, SGDirector::sharedDirector()->getOpenGLView()->getScissorDepth());
    pNode->onExit();
}
} // namespace

namespace
{
// A node with nothing shown sets no clip, so the quads drawn around it join one draw; once something shows, the clip
// is set (and the run split) as before.
TEST_F(CScissorNodeGLTest, ANodeShowingNothingLeavesTheRunAroundItWhole)
{
    struct Case
    {
        const char* szName;
        bool bNodeVisible;
        bool bChildVisible;
        // Draw calls for the whole tree: 1 when the red and blue quads share a batch, 3 when the
        // clipped green layer splits them.
        unsigned int uDraws;
    };
    const Case kCases[] = {
        {"child hidden", true, false, 1},
        {"node hidden", false, true, 1},
        {"child shown", true, true, 3},
    };
    // The single draw depends on batching being on.
    SGQuadBatch::shared().setEnabled(true);
    for (const Case& c : kCases)
    {
        SGNode* pRoot = SGNode::create();
        pRoot->onEnter();
        auto* pBelow = SGLayerColor::createWithColorAndSize(sgColor4B{255, 0, 0, 255}, 8, 8);
        CCountingLayer* pContent = nullptr;
        CScissorNode* pNode = Node(SGRect(10, 10, 30, 30), pContent);
        // Node() has already entered it, and addChild to the entered root enters it again; without
        // this exit it would be entered twice.
        pNode->onExit();
        auto* pAbove = SGLayerColor::createWithColorAndSize(sgColor4B{0, 0, 255, 255}, 8, 8);
        pAbove->setPosition(SGPoint(50, 50));
        pRoot->addChild(pBelow);
        pRoot->addChild(pNode);
        pRoot->addChild(pAbove);
        pNode->setVisible(c.bNodeVisible);
        pContent->setVisible(c.bChildVisible);
        // Quads still queued from before must go out now, or they would be counted in this case.
        sgFlushQueuedQuads();
        const unsigned int uBefore = g_uNumberOfDraws;
        pRoot->visit();
        // Sends the last batch, which the draw count and the pixel reads below both need.
        sgFlushQueuedQuads();
        EXPECT_EQ(c.uDraws, g_uNumberOfDraws - uBefore) << c.szName;
        EXPECT_EQ(0u, SGDirector::sharedDirector()->getOpenGLView()->getScissorDepth()) << c.szName;
        EXPECT_EQ(c.bNodeVisible && c.bChildVisible ? (Rgba{0, 255, 0, 255}) : (Rgba{0, 0, 0, 0}), PixelAt(25, 25))
            << c.szName;
        EXPECT_EQ((Rgba{255, 0, 0, 255}), PixelAt(4, 4)) << c.szName;
        EXPECT_EQ((Rgba{0, 0, 255, 255}), PixelAt(54, 54)) << c.szName;
        pRoot->onExit();
        // Wipes this case's colours, as the next case may expect an empty pixel where green was
        // drawn.
        glClear(GL_COLOR_BUFFER_BIT);
    }
}
} // namespace
