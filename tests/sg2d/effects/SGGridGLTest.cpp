/*
 * Checks the deformable grid that a node can be drawn through, and the action that gives a node
 * its grid. A grid splits a rectangle into cells and keeps a current and an undeformed position
 * for each vertex; drawing uses the current ones while the grid is active. A reuse count decides
 * how often the undeformed positions are restored and whether a following action may take over the
 * existing grid. The tests need a window with a GL context, as they create textures, read matrices
 * and compare drawn pixels.
 */
#include "sg2d/SGDirector.h"
#include "sg2d/actions/SGGrid3DAction.h"
#include "sg2d/effects/SGGrid3D.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/sg2d/SGWindowGLTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
using SGGridGLTest = SGWindowGLTest;

struct FigureCase
{
    const char* name;
    float contentScale;
    float sAt320;
};

class GridFigureTest : public SGGridGLTest, public ::testing::WithParamInterface<FigureCase>
{
};

TEST_P(GridFigureTest, AGridOverARectangleHasItsVerticesIndicesAndTextureCoordinates)
{
    SGDirector::sharedDirector()->setContentScaleFactor(GetParam().contentScale);
    // 320 / 20 and 480 / 30 both give a step of 16, so the cells are square.
    SGGrid3D* pGrid = SGGrid3D::create(sgGridSize{20, 30}, SolidTexture(1024, 1024, 0), false, SGRect(0, 0, 320, 480));
    EXPECT_TRUE(pGrid->getStep().equals(SGPoint(16, 16)));
    sgVertex3F v = pGrid->vertex(sgGridSize{1, 0});
    EXPECT_TRUE(v.x == 16 && v.y == 0 && v.z == 0);
    // Vertices are stored column by column. 30 cells need 31 positions in a column, so (x, y) is
    // vertex x * 31 + y, with three floats each.
    EXPECT_EQ(16, pGrid->getVertices()[31 * 3]) << "grid position (1, 0) is vertex 31";
    const GLushort* pIndices = pGrid->getIndices();
    // Cell (0, 0) has the corners 0, 31, 32 and 1, going round from the origin. Its two triangles
    // share the diagonal from 31 to 1.
    EXPECT_EQ((std::vector<GLushort>{0, 31, 1, 31, 32, 1}), std::vector<GLushort>(pIndices, pIndices + 6));
    // 20 * 30 cells with 6 indices each make 3,600. The last cell is (19, 29), and its upper left
    // corner is vertex 19 * 31 + 30 = 619.
    EXPECT_EQ(619, pIndices[3599]) << "3,600 indices, the last cell's last corner";
    sgVertex3F last = pGrid->vertex(sgGridSize{20, 30});
    EXPECT_TRUE(last.x == 320 && last.y == 480);
    // Vertex 20 * 31 is grid position (20, 0), at x 320. Texture coordinates take two floats per
    // vertex, so this reads its horizontal one.
    EXPECT_FLOAT_EQ(GetParam().sAt320, pGrid->getTexCoordinates()[(20 * 31) * 2]);
}

// The expected value is 320 * scale / 1024, the texture being 1024 wide: 320 / 1024 = 0.3125, and
// 640 / 1024 = 0.625.
const FigureCase kFigureCases[] = {{"OnePixelPerUnit", 1, 0.3125f}, {"TwoPixelsPerUnit", 2, 0.625f}};
INSTANTIATE_TEST_SUITE_P(Grid, GridFigureTest, ::testing::ValuesIn(kFigureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SGGridGLTest, ReuseRestoresTheUndeformedVerticesAsManyTimesAsAsked)
{
    SGGrid3D* pGrid = SGGrid3D::create(sgGridSize{2, 2}, SGRect(0, 0, 20, 20));
    ASSERT_NE(nullptr, pGrid);
    // Two restores are granted. Calls 0 and 1 bring vertex (1, 1) back to x 10 and use up the
    // count; call 2 finds 0 and leaves the moved x of 3.
    pGrid->setReuseGrid(2);
    for (int i = 0; i < 3; ++i)
    {
        pGrid->setVertex(sgGridSize{1, 1}, sgVertex3F{3, 4, 5});
        pGrid->reuse();
        sgVertex3F v = pGrid->vertex(sgGridSize{1, 1});
        EXPECT_EQ(i < 2 ? 10.0f : 3.0f, v.x) << "call " << i;
    }
    EXPECT_EQ(0, pGrid->getReuseGrid());
    EXPECT_EQ(10, pGrid->undeformedVertex(sgGridSize{1, 1}).x);
}

TEST_F(SGGridGLTest, SwitchingOffPutsTheDirectorsProjectionBack)
{
    vmMat4 expected;
    vmGLGetMatrix(VM_GL_PROJECTION, &expected);
    SGGrid3D* pGrid = SGGrid3D::create(sgGridSize{1, 1}, SGRect(0, 0, 8, 8));
    // Replaces the projection with the identity, so a restored matrix can be told from one that
    // was left alone. The expected matrix has to be read before this.
    vmGLMatrixMode(VM_GL_PROJECTION);
    vmGLLoadIdentity();
    pGrid->setActive(true);
    vmMat4 now;
    vmGLGetMatrix(VM_GL_PROJECTION, &now);
    EXPECT_EQ(1.0f, now.mat[0]) << "switching on changes nothing else";
    pGrid->setActive(false);
    vmGLGetMatrix(VM_GL_PROJECTION, &now);
    EXPECT_EQ(0, std::memcmp(expected.mat, now.mat, sizeof(now.mat)));
}

TEST_F(SGGridGLTest, AMovedVertexDrawsTheNodeDisplacedAndAnInactiveGridDrawsItPlainly)
{
    SGLayerColor* pLayer = SGLayerColor::createWithColorAndSize(sgColor4B{255, 0, 0, 255}, 16, 16);
    pLayer->setPosition(SGPoint(8, 8));
    SGGrid3D* pGrid = SGGrid3D::create(sgGridSize{1, 1}, SGRect(0, 0, 16, 16));
    pLayer->setGrid(pGrid);
    // Moves all four corners of the single cell 20 units to the right, so the whole picture shifts
    // without being distorted.
    for (int x = 0; x <= 1; ++x)
        for (int y = 0; y <= 1; ++y)
        {
            sgVertex3F v = pGrid->undeformedVertex(sgGridSize{x, y});
            pGrid->setVertex(sgGridSize{x, y}, sgVertex3F{v.x + 20, v.y, 0});
        }

    pGrid->setActive(true);
    // Clearing before each visit keeps pixels of an earlier drawing from deciding the checks.
    // Without the grid x 12 lies on the layer and x 36 beside it; with the moved mesh it is the
    // other way round.
    glClear(GL_COLOR_BUFFER_BIT);
    pLayer->visit();
    EXPECT_TRUE(ColorNear(PixelAt(36, 16), {255, 0, 0, 255}, 1));
    EXPECT_TRUE(ColorNear(PixelAt(12, 16), {0, 0, 0, 0}, 0));

    pGrid->setActive(false);
    glClear(GL_COLOR_BUFFER_BIT);
    pLayer->visit();
    EXPECT_TRUE(ColorNear(PixelAt(12, 16), {255, 0, 0, 255}, 1));
    EXPECT_TRUE(ColorNear(PixelAt(36, 16), {0, 0, 0, 0}, 0));
}

// A grid action that leaves the mesh alone.
class StillGridAction : public SGGrid3DAction
{
public:
    static StillGridAction* create(sgGridSize size)
    {
        StillGridAction* pAction = new StillGridAction();
        pAction->initWithSize(size, 1.0f);
        pAction->autorelease();
        return pAction;
    }
};

TEST_F(SGGridGLTest, ASecondGridActionReusesTheGridLeftForIt)
{
    SGNode* pNode = SGNode::create();
    pNode->setContentSize(SGSize(32, 32));
    StillGridAction* pFirst = StillGridAction::create(sgGridSize{4, 4});
    pFirst->startWithTarget(pNode);
    SGGridBase* pGrid = pNode->getGrid();
    ASSERT_NE(nullptr, pGrid);
    EXPECT_TRUE(pGrid->isActive());
    EXPECT_TRUE(pGrid->getGridSize().x == 4 && pGrid->getGridSize().y == 4);

    // Allows one takeover. The next action asks for the same 4 by 4 size, so it keeps this grid
    // and brings the count down to 0.
    pGrid->setReuseGrid(1);
    StillGridAction::create(sgGridSize{4, 4})->startWithTarget(pNode);
    EXPECT_EQ(pGrid, pNode->getGrid());
    EXPECT_EQ(0, pGrid->getReuseGrid());

    // The count is used up, so the node gets another grid and the old one is switched off.
    StillGridAction::create(sgGridSize{4, 4})->startWithTarget(pNode);
    EXPECT_NE(pGrid, pNode->getGrid()) << "without a reuse count a new grid is made";
    EXPECT_FALSE(pGrid->isActive());
}
} // namespace
